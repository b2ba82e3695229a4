#ifndef TREVALO_ENGINES_SHEET_SHEET_FILLER_H
#define TREVALO_ENGINES_SHEET_SHEET_FILLER_H

#include "engines/sheet/factor_pair_table.h"
#include "engines/sheet/sheet_genetic_search.h"
#include "engines/sheet/sheet_genetic_search_2.h"
#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"
#include "engines/sheet/sheet_strip_search.h"
#include "engines/sheet/sheet_work_layout.h"
#include "foundation/engine_callback.h"

#include <cstdint>

// Fills one stock sheet at a time for the sheet optimiser. Before each sheet
// the driver hands it the run's parameters, the sheet's size and trims, the
// callbacks and the parts that may go on the sheet; then it calls one of the
// three per-sheet strategies:
//   0 genetic search 1 (fill_with_genetic_search),
//   1 strip filling (fill_with_strips),
//   2 genetic search 2 (fill_with_genetic_search_2).
// A strategy builds the sheet's layout, counts how many identical sheets it
// serves and calls the layout callback once; inside that callback the driver
// reads the layout through the getters. The layout is released as soon as the
// callback returns.
//
// layout_ready is 0 while a strategy works; the guarded setters then do
// nothing and the guarded getters answer nothing.
struct t_sheet_filler {
    // Strategy state.
    t_sheet_parameters parameters;          // the run's parameters
    t_sheet_genetic_search genetic_search;      // engine 0
    t_sheet_genetic_search_2 genetic_search_2;  // engine 2
    t_sheet_strip_search strip_search;          // engine 1
    t_sheet_stock sheet;                    // the sheet being filled
    double mutation_rate;                   // copied into the engine before every search
    uint8_t maximal_cut_length_given;       // 1: the parameters' maximal cut length is used as it is
    int32_t repetitions;                    // identical sheets the last layout serves
    uint8_t layout_ready;                   // 0 while a strategy works
    uint8_t genetic_search_2_running;
    uint8_t strip_search_running;
    uint8_t genetic_search_running;
    int32_t spare_work;                     // 0; no filler operation uses it
    int32_t spare_setting_1;                // four settings, 0 at construction, that no
    int32_t spare_setting_2;                // strategy reads; each has a getter and a
    int32_t spare_setting_3;                // (guarded) setter, see below
    int32_t spare_setting_4;
    t_sheet_work_layout layout;             // the layout a strategy builds and hands over
    t_sheet_work_layout spare_layout;       // kept beside it; no strategy fills it
    int32_t number_of_parts;                // parts offered for the sheet
    t_sheet_part* parts;                    // the run's parts; the first number_of_parts are offered
    int32_t parts_capacity;                 // allocated length of parts
    int32_t generations_without_improvement;  // copied into the engine before every search

    // Callbacks.
    t_engine_callback progress_callback;  // called by the searches once per generation or step
    t_engine_callback layout_callback;    // called once per finished layout

    t_sheet_filler();
    ~t_sheet_filler();
    t_sheet_filler(const t_sheet_filler&) = delete;
    t_sheet_filler& operator=(const t_sheet_filler&) = delete;

    // Preparation for a sheet.

    // Not guarded.
    void set_callbacks(int64_t user_data, t_engine_callback_function progress, t_engine_callback_function done);
    // Guarded: copies every field and notes whether a maximal cut length is given.
    void set_parameters(const t_sheet_parameters& values);
    // Not guarded: stored only when the new rate lies within [0, 1].
    void set_mutation_rate(double rate);
    // Guarded: a level <= 0 is stored as 1.
    void set_level(int32_t level);
    // Guarded: a negative value is stored as 0.
    void set_minimal_break_width(int32_t value);
    void set_minimal_break_length(int32_t value);
    // Not guarded, stored as given.
    void set_sheet_length(int32_t length);
    // Guarded: a negative value is stored as 0.
    void set_sheet_width(int32_t width);
    void set_trim_top(int32_t value);
    void set_trim_left(int32_t value);
    void set_trim_bottom(int32_t value);
    void set_trim_right(int32_t value);
    // Not guarded.
    void set_generations_limit(int32_t limit);
    // Guarded: n <= 0 frees the parts; otherwise the array holds n parts,
    // every one reset (sizes 0, no rotation, index its position, user data
    // -1, fit count 0), and number_of_parts is n.
    void allocate_parts(int32_t n);
    // Not guarded: number_of_parts := n, kept within the allocated parts.
    void set_number_of_parts(int32_t n);
    // Guarded, for 0 <= i < number_of_parts: part i gets these values and index i.
    void set_part(int32_t i, int32_t length, int32_t width, uint8_t allow_rotation, int64_t user_data,
                  int32_t fit_count, uint8_t stored_rotated);

    // Setters the driver does not use.
    void set_random_seed(int32_t seed);                     // not guarded
    void set_first_direction_multi_stages(uint8_t value);   // 0 and 1 stored, anything else as 0
    void set_maximal_cut_length(int32_t value);             // <= 0 as 0; a positive value is given
    void set_size_tolerance(int32_t value);                 // a negative value is ignored
    void set_cut_all_strips_first(uint8_t value);
    void set_number_of_stages(int32_t value);               // not guarded
    void set_only_pieces_of_the_same_size_in_a_strip(uint8_t value);  // above 1 ignored
    void set_waste_type(uint8_t value);                     // above 1 ignored
    // The four spare settings: the first is stored only while its current
    // value is 0 or 1; the second only when the new value is 0 or 1; the
    // third and the fourth only while the third is positive, 0 being stored
    // otherwise (so from construction both stay 0).
    void set_spare_setting_1(int32_t value);
    void set_spare_setting_2(int32_t value);
    void set_spare_setting_3(int32_t value);
    void set_spare_setting_4(int32_t value);

    // Running and stopping.

    void fill_with_genetic_search(int32_t order_kind, t_factor_pair_table& table);
    void fill_with_strips(int32_t order_kind, t_factor_pair_table& table);
    void fill_with_genetic_search_2(int32_t order_kind, t_factor_pair_table& table);
    // layout_ready := 1 and the stop bytes of the three searches set; the
    // running search ends when its progress callback returns.
    void stop();
    void stop_strategies();
    // 0 while genetic search 1 runs, 1 the strip search, 2 genetic search 2, else -1.
    int32_t running_strategy() const;
    // Covered area x 100 / sheet area of the finished layout, or of the best
    // individual of the running search; 0 when there is none.
    double coverage_percent() const;
    // Sets repetitions and the part identities of the layout's copies.
    void count_repetitions();

    // Reading the finished layout (guarded unless noted).

    int32_t get_sheet_length() const { return sheet.length; }  // not guarded
    int32_t get_sheet_width() const { return sheet.width; }    // not guarded
    int32_t get_number_of_parts() const { return number_of_parts; }  // not guarded
    int32_t get_number_of_pieces() const;
    int32_t get_number_of_cuts() const;
    int32_t get_number_of_wastes() const;
    const t_sheet_work_layout& result_layout() const { return layout; }
    int32_t get_last_x() const { return layout.last_x; }  // not guarded
    int32_t get_last_y() const { return layout.last_y; }  // not guarded
    // Corners, thickness, level and the pieces-across count of cut i.
    bool get_cut(int32_t i, int32_t& top_x, int32_t& top_y, int32_t& bottom_x, int32_t& bottom_y,
                 int32_t& thickness, int32_t& level, int32_t& pieces_across) const;
    bool get_waste(int32_t i, int32_t& top_x, int32_t& top_y, int32_t& bottom_x, int32_t& bottom_y) const;
    bool get_piece(int32_t i, int32_t& top_x, int32_t& top_y, int32_t& bottom_x, int32_t& bottom_y,
                   uint8_t& rotated, int32_t& part_index, int64_t& user_data) const;
    int32_t get_repetitions() const { return repetitions; }  // not guarded
    // part_repetition entry i: -1 not placed, 0 on the layout, k on copy k; 0
    // when there is no such entry.
    int32_t get_part_repetition(int32_t i) const;
    // The corners of piece i and the identity (part index, rotated, user data)
    // of its copy on repetition r; r = 0 is the layout itself.
    bool get_repeated_piece(int32_t i, int32_t r, int32_t& top_x, int32_t& top_y, int32_t& bottom_x,
                            int32_t& bottom_y, int32_t& part_index, uint8_t& rotated, int64_t& user_data) const;
    // 1 when part i lies on the layout itself.
    int32_t is_part_on_layout(int32_t i) const;

    // Getters the driver does not use.
    int32_t get_cutter_thickness() const { return parameters.cutter_thickness; }
    int32_t get_level() const { return parameters.optimization_level; }
    int32_t get_minimal_break_width() const { return parameters.minimal_break_width; }
    int32_t get_minimal_break_length() const { return parameters.minimal_break_length; }
    int32_t get_random_seed() const { return parameters.random_seed; }
    uint8_t get_first_direction_multi_stages() const { return parameters.first_direction_multi_stages; }
    int32_t get_maximal_cut_length() const { return parameters.maximal_cut_length; }
    int32_t get_size_tolerance() const { return parameters.size_tolerance; }
    uint8_t get_cut_all_strips_first() const { return parameters.cut_all_strips_first; }
    int32_t get_number_of_stages() const { return parameters.number_of_stages; }
    uint8_t get_only_pieces_of_the_same_size_in_a_strip() const
    {
        return parameters.only_pieces_of_the_same_size_in_a_strip;
    }
    uint8_t get_waste_type() const { return parameters.waste_type; }
    double get_mutation_rate() const { return mutation_rate; }
    bool get_part(int32_t i, int32_t& length, int32_t& width, uint8_t& allow_rotation, int64_t& user_data) const;
    int32_t get_trim_top() const { return sheet.trim.top_thick; }
    int32_t get_trim_left() const { return sheet.trim.left_thick; }
    int32_t get_trim_bottom() const { return sheet.trim.bottom_thick; }
    int32_t get_trim_right() const { return sheet.trim.right_thick; }
    bool is_running() const { return layout_ready == 0; }
    int32_t get_spare_setting_1() const { return spare_setting_1; }
    int32_t get_spare_setting_2() const { return spare_setting_2; }
    int32_t get_spare_setting_3() const { return spare_setting_3; }
    int32_t get_spare_setting_4() const { return spare_setting_4; }

private:
    // The common scheme of the three strategies (engine 0, 1 or 2).
    void run_strategy(int32_t engine, int32_t order_kind, t_factor_pair_table& table);
    void finish_cut_order(int32_t engine);
    void add_frame_cut();
    void free_parts();
};

#endif
