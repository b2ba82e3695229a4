#ifndef TREVALO_FOUNDATION_ENGINE_CALLBACK_H
#define TREVALO_FOUNDATION_ENGINE_CALLBACK_H

#include <cstdint>

// The callback slot of every engine: a plain function and the 64-bit user
// value it is called with. Engines report progress, the end of a run and
// single steps through such slots; the owner of the engine fills them.
typedef void (*t_engine_callback_function)(int64_t user_data);

struct t_engine_callback {
    t_engine_callback_function function;
    int64_t user_data;

    t_engine_callback() : function(nullptr), user_data(0) {}
    t_engine_callback(t_engine_callback_function f, int64_t u) : function(f), user_data(u) {}

    void set(t_engine_callback_function f, int64_t u)
    {
        function = f;
        user_data = u;
    }
    bool is_set() const { return function != nullptr; }

    // Calls the function with the user value; an empty slot does nothing.
    void call() const
    {
        if (function)
            function(user_data);
    }
};

// A slot whose function also receives one figure besides the user value
// (the nester reports the seconds of its preparation stage this way).
typedef void (*t_engine_value_callback_function)(int64_t user_data, double value);

struct t_engine_value_callback {
    t_engine_value_callback_function function;
    int64_t user_data;

    t_engine_value_callback() : function(nullptr), user_data(0) {}
    t_engine_value_callback(t_engine_value_callback_function f, int64_t u) : function(f), user_data(u) {}

    void set(t_engine_value_callback_function f, int64_t u)
    {
        function = f;
        user_data = u;
    }
    bool is_set() const { return function != nullptr; }

    void call(double value) const
    {
        if (function)
            function(user_data, value);
    }
};

// The step function of an engine run: a plain function without arguments and
// without user value that the engine calls between the steps of its run (the
// nester between parts, rasters, sheets and placements). It may ask the
// running engine to stop; a null function is skipped.
typedef void (*t_engine_step_function)();

inline void call_step_function(t_engine_step_function step)
{
    if (step)
        step();
}

#endif
