#pragma once

#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

// Switches the numeric conventions of the calling thread to the "C" locale for
// as long as the guard lives, so that numbers in data files are always written
// and read with a decimal point, whatever the user's locale says. Only the
// calling thread is affected (uselocale), never the process: an optimisation
// running in the worker thread keeps its own settings. On destruction the
// thread's previous locale is restored.
//
// If the "C" numeric locale cannot be made the guard does nothing and
// `active` answers false; the I/O then runs under the locale in force.
class t_numeric_locale_guard {
public:
    t_numeric_locale_guard();
    ~t_numeric_locale_guard();

    t_numeric_locale_guard(const t_numeric_locale_guard&) = delete;
    t_numeric_locale_guard& operator=(const t_numeric_locale_guard&) = delete;

    bool active() const { return c_numeric != (locale_t)0; }

private:
    locale_t c_numeric;  // the thread locale with LC_NUMERIC "C", owned
    locale_t previous;   // the thread's locale before the guard, restored later
};
