#ifndef TREVALO_ENGINES_SHEET_SHEET_OPTIMIZER_H
#define TREVALO_ENGINES_SHEET_SHEET_OPTIMIZER_H

#include "engines/sheet/factor_pair_table.h"
#include "engines/sheet/sheet_layout.h"
#include "engines/sheet/sheet_layout_set.h"
#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "foundation/engine_callback.h"
#include "foundation/list.h"
#include "foundation/own_string.h"

#include <cstdint>

struct t_sheet_filler;

// Called at the start of every single run of the multi-start driver with the
// run's level, order kind and random seed (a hook for tests and tools; empty
// by default).
typedef void (*t_sheet_run_hook_function)(int64_t user_data, int32_t level, int32_t order_kind, int32_t seed);

struct t_sheet_run_hook {
    t_sheet_run_hook_function function;
    int64_t user_data;

    t_sheet_run_hook() : function(nullptr), user_data(0) {}
};

// The sheet optimiser: cuts rectangular parts (one entry per unit of
// quantity, integer sizes) from rectangular stock sheets with guillotine
// cuts. The caller fills both callback slots, sets the parameters, feeds the
// parts and sheets and starts a run with one of the three entries. The run
// calls on_progress while it works and on_finished once at its end; inside
// on_finished the caller reads the result layouts with the getters, because
// the results are discarded as soon as that callback returns.
//
// While a run is active (idle 0) the guarded setters do nothing and the
// result getters answer nothing (0 for the counts). stop() may be called from
// inside the progress callback; the run then ends at its next look at the
// flag and still hands its best result to on_finished.
struct t_sheet_optimizer {
    // Run state of the multi-start driver.
    int32_t last_accept;         // 1 when the last finished layout was accepted
    uint8_t compare_by_area;     // comparison switch; cleared before every run
    int32_t sweep_start_count;   // layouts of run_set when the current sweep began
    int32_t current_sheet;       // position in run_stock of the sheet being filled, -1 none
    int32_t passes;              // passes of the first phase (5)
    t_sheet_layout_set run_set;  // result of the run in progress
    t_sheet_layout_set alternative_set;  // kept for the alternative run, which nothing reaches

    int32_t* candidate_to_run_part;  // candidate i of the filler -> position in run_parts
    int32_t* candidate_to_part;      // candidate i -> the part's index
    int32_t* stock_order;            // working_stock position -> input position
    int32_t* part_order;             // working_parts position -> input position
    int32_t* part_position;          // input position -> working_parts position (-1 skipped)
    t_sheet_filler* filler;          // owned
    t_sheet_layout* kept_layout;     // summary of the best layout accepted in the sweep
    t_sheet_layout* candidate_layout;  // summary of the layout just finished
    uint8_t* part_marks;             // run parts placed only tentatively in this sweep
    uint8_t* stock_marks;            // run sheets used only tentatively in this sweep
    int32_t copies;                  // result layouts made for the last accepted layout
    t_engine_callback run_progress;  // the progress slot of the running run

    t_sheet_parameters parameters;  // set by the setters
    t_sheet_layout_set results;     // the best result of the run; read by the getters

    t_sheet_part* parts;  // the caller's parts
    int32_t num_parts;
    t_sheet_part* working_parts;  // the parts of the run in search order
    int32_t num_working_parts;
    t_sheet_part* run_parts;  // a copy of working_parts for one run
    int32_t num_run_parts;

    t_sheet_stock* stock;  // the caller's sheets
    int32_t num_stock;
    t_sheet_stock* working_stock;  // the sheets of the run in search order
    int32_t num_working_stock;
    t_sheet_stock* run_stock;  // a copy of working_stock for one run
    int32_t num_run_stock;

    int32_t generations_without_improvement;  // set by the driver for each run
    uint8_t idle;                             // 1 when no run is active

    int32_t num_stock_groups;   // priority groups of working_stock
    int32_t* stock_group_ends;  // position of each group's last sheet
    int32_t* stock_group_of_sheet;

    int32_t total_placed_pieces;  // pieces on the result layouts of the last run
    double mutation_rate;         // handed to the filler before every sheet
    uint8_t cut_length_limited;   // set by a positive maximal cut length
    uint8_t engine_0;             // set while a run of engine 0 is active
    uint8_t engine_2;
    uint8_t engine_1;
    t_string version;             // "4.7.3.6"
    int32_t cursor_index;         // layout read last, -1 none
    t_list_node* cursor_node;

    t_engine_callback on_progress;
    t_engine_callback on_finished;

    t_sheet_run_hook run_hook;  // called at the start of every single run

    t_sheet_optimizer();
    ~t_sheet_optimizer();
    t_sheet_optimizer(const t_sheet_optimizer&) = delete;
    t_sheet_optimizer& operator=(const t_sheet_optimizer&) = delete;

    // Setters; all but set_random_seed and set_mutation_rate do nothing
    // while a run is active.
    void set_cutter_thickness(int32_t value);      // negative as 0
    void set_minimal_break_width(int32_t value);   // negative as 0
    void set_minimal_break_length(int32_t value);  // negative as 0
    void set_optimization_level(int32_t value);    // <= 0 as 1
    void set_random_seed(int32_t value);           // also during a run
    void set_cut_all_strips_first(uint8_t value);
    void set_first_direction_multi_stages(uint8_t value);  // above 1 as 2
    void set_only_pieces_of_the_same_size_in_a_strip(int32_t value);  // 1 when positive, else 0
    void set_single_piece_strips(uint8_t value);
    void set_waste_type(uint8_t value);            // 0 or 1; other values ignored
    void set_size_tolerance(int32_t value);        // negative as 0
    void set_maximal_cut_length(int32_t value);    // <= 0 as 0 (no limit)
    void set_minimal_useful_size(int32_t value);
    void set_number_of_stages(int32_t value);      // <= 0 as 2
    void set_mutation_rate(double value);

    // Input. An index outside 0 .. count - 1 makes a call do nothing.
    // n <= 0 frees the parts; otherwise n default parts.
    void set_number_of_parts(int32_t n);
    // Part k with a rotation flag; grain not set.
    void set_part_with_rotation(int32_t k, int32_t length, int32_t width, uint8_t allow_rotation, int64_t user_data);
    // Part k with a grain; its allow_rotation keeps its value (255, not set,
    // after set_number_of_parts).
    void set_part_with_grain(int32_t k, int32_t length, int32_t width, uint8_t grain, int64_t user_data);
    // n <= 0 frees the sheets; otherwise n default sheets.
    void set_number_of_stock(int32_t n);
    void set_stock(int32_t k, int32_t length, int32_t width, int32_t trim_top, int32_t trim_left, int32_t trim_bottom,
                   int32_t trim_right, double price, int64_t user_data, int32_t priority, uint8_t grain);

    // Runs: genetic search 1, strip filling, genetic search 2 (whose result
    // layouts also get their second cut lists). Both callback slots must hold
    // a function. A run without parts or without sheets does nothing.
    void optimize_engine_0();
    void optimize_engine_1();
    void optimize_engine_2();
    // A run with no strategy: it yields no layouts.
    void optimize_without_engine();
    // The alternative run by cutting patterns, for engines 0 and 1 only (the
    // engine flag of a run of engine 0 or 1 is set; otherwise, or while a run
    // is active, nothing happens). Nothing in the application calls it. The
    // pattern generation fills alternative_set from the working parts and
    // sheets; when parts and sheets are both left over, one level-1 run of
    // order kind 0 on copies of them (all sheets one priority group) fills
    // run_set, whose layouts are then appended to alternative_set. The result
    // stays in alternative_set (indexed by the input positions) until the
    // next call; no callback but the progress slot is called.
    void run_with_patterns();
    // Asks the active run to end.
    void stop();

    // Result getters; they answer only while idle is 1 (inside the finished
    // callback). Layouts are numbered in the order of results. The count
    // getters answer 0 for an index out of range; the others then answer
    // false and leave their outputs unchanged.
    int32_t get_number_of_layouts();
    int32_t get_number_of_placed_pieces() const;
    bool get_layout_stock(int32_t i, int32_t& stock_index, int64_t& stock_user_data);
    int32_t get_layout_number_of_pieces(int32_t i, int32_t& stock_index, int64_t& stock_user_data);
    int32_t get_layout_number_of_cuts(int32_t i, int32_t& stock_index, int64_t& stock_user_data);
    int32_t get_layout_number_of_wastes(int32_t i, int32_t& stock_index, int64_t& stock_user_data);
    bool get_layout_piece(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y, int32_t& bottom_x, int32_t& bottom_y,
                          uint8_t& rotated, int32_t& stock_index, int32_t& part_index, int64_t& stock_user_data,
                          int64_t& part_user_data);
    bool get_layout_cut(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y, int32_t& bottom_x, int32_t& bottom_y,
                        int32_t& thickness, int32_t& level, int32_t& stock_index, int64_t& stock_user_data);
    bool get_layout_waste(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y, int32_t& bottom_x, int32_t& bottom_y,
                          int32_t& stock_index, int64_t& stock_user_data);
    bool get_layout_waste_surface(int32_t i, double& waste_surface, int32_t& stock_index, int64_t& stock_user_data);
    bool get_layout_cut_length(int32_t i, double& cut_length, int32_t& stock_index, int64_t& stock_user_data);
    // Input sheet k as it was set (not guarded).
    bool get_stock(int32_t k, int32_t& length, int32_t& width, int32_t& trim_top, int32_t& trim_left,
                   int32_t& trim_bottom, int32_t& trim_right, int64_t& user_data, int32_t& priority, uint8_t& grain,
                   double& price) const;
    const char* get_version() const { return version.c_str(); }

    // Further getters, answering like the ones above.
    int32_t get_cutter_thickness() const;
    int32_t get_number_of_parts() const;
    int32_t get_number_of_stock() const;
    int32_t get_optimization_level() const;
    int32_t get_random_seed() const;
    int32_t get_first_direction_multi_stages() const;
    int32_t get_maximal_cut_length() const;
    int32_t get_minimal_break_width() const;   // a break not set answers 0
    int32_t get_minimal_break_length() const;  // a break not set answers 0
    int32_t get_cut_all_strips_first() const;
    int32_t get_only_pieces_of_the_same_size_in_a_strip() const;
    int32_t get_size_tolerance() const;
    int32_t get_number_of_stages() const;
    int32_t get_minimal_useful_size() const;
    int32_t get_single_piece_strips() const;  // 0 or 1
    int32_t get_waste_type() const;
    // 0, 1 or 2 from the engine flag that is set; -1 when none is.
    int32_t get_which_optimization_engine() const;
    bool get_part_with_rotation(int32_t k, int32_t& length, int32_t& width, uint8_t& allow_rotation,
                                int64_t& user_data) const;
    bool get_part_with_grain(int32_t k, int32_t& length, int32_t& width, uint8_t& grain, int64_t& user_data) const;
    double get_layout_covered_area_percent(int32_t i);
    double get_layout_covered_area(int32_t i);
    double get_layout_cut_waste(int32_t i);
    double get_layout_garbage_waste(int32_t i);
    bool get_layout_cut_with_pieces_across(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y, int32_t& bottom_x,
                                           int32_t& bottom_y, int32_t& thickness, int32_t& level,
                                           int32_t& pieces_across, int32_t& stock_index, int64_t& stock_user_data);
    bool get_layout_waste_with_grain(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y, int32_t& bottom_x,
                                     int32_t& bottom_y, uint8_t& grain, int32_t& stock_index,
                                     int64_t& stock_user_data);
    int32_t get_layout_number_of_second_cuts(int32_t i);
    bool get_layout_second_cut(int32_t i, int32_t j, int32_t& top_x, int32_t& top_y, int32_t& bottom_x,
                               int32_t& bottom_y, int32_t& thickness, int32_t& level, int32_t& stock_index,
                               int64_t& stock_user_data);
    double get_total_waste() const;
    double get_total_covered_area() const;
    double get_total_covered_area_percent() const;
    double get_total_sheet_area() const;
    double get_waste_percent() const;  // waste x 100 / sheet area, 0 without sheet area
    // For part k: the position of its layout, its sheet's index and the two
    // user data; an unplaced part answers the number of input sheets for the
    // position, the sheet index and the sheet user data.
    bool get_part_placement(int32_t k, int32_t& layout_position, int32_t& stock_index, int64_t& part_user_data,
                            int64_t& stock_user_data);
    // For sheet k: the position of its layout (the number of input sheets
    // when no layout uses it) and its user data; for a k out of range the
    // number of layouts.
    int32_t get_stock_placement(int32_t k, int64_t& user_data);

    // Reserved entries of the component's interface: the three do nothing,
    // reserved_check answers true; none touches the optimiser.
    void reserved_operation_1() {}
    void reserved_operation_2() {}
    void reserved_operation_3() {}
    bool reserved_check() const { return true; }

    // The engine's own input file: root "data" with "parts", "stock" and
    // "technical_parameters"/"rectangular"; false when it cannot be written.
    bool write_input_file(const char* path) const;

    // The multi-start driver (sheet_driver.cpp).
    void optimize(const t_engine_callback& progress, const t_engine_callback& finished);
    // The start of a run on the caller's input: the input counts kept, the
    // working arrays made and filled in search order, unset minimal breaks
    // resolved; the caller's break values are handed back for the run's end.
    void begin_working_run(int32_t& caller_break_width, int32_t& caller_break_length);
    void restore_minimal_breaks(int32_t caller_break_width, int32_t caller_break_length);
    // Sizes run_set's maps to the input and makes the per-run arrays of
    // run_once for the current working arrays.
    void prepare_run_state();
    void make_stock_groups();
    void free_stock_groups();
    void run_multi_start(t_factor_pair_table& table);
    void run_once(int32_t level, int32_t order_kind, t_factor_pair_table& table);
    void prepare_filler_for_sheet(int32_t sheet, int32_t level);
    // Offers the free parts that fit sheet f to the filler; answers whether
    // any part is still free.
    bool offer_parts_for_sheet(int32_t f);
    void make_result_layout(t_sheet_layout& layout, int32_t repetition);
    void free_working_arrays();
    static void on_filler_progress(int64_t user_data);
    static void on_layout_done(int64_t user_data);

private:
    uint8_t in_run;  // 1 from the start of a run to its return (a nested run is refused)
    int32_t run_input_parts;  // num_parts and num_stock when the run began
    int32_t run_input_stock;

    // The cursor forgets its node whenever the results change.
    void reset_cursor()
    {
        cursor_index = -1;
        cursor_node = nullptr;
    }

    void run_entry(uint8_t* engine_flag);
    // Layout i of results through the cursor; null out of range or while a
    // run is active.
    t_sheet_layout* layout_for_getter(int32_t i);
    // user_data of the input sheet whose index is stock_index (0 when there
    // is none).
    int64_t stock_user_data_of(int32_t stock_index) const;
    void accept_layout();
    void free_run_copies();
};

#endif
