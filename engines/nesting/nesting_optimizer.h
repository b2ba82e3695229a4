// The true-shape nester as the rest of the system sees it: one component that
// holds the nesting engine, its version text, its four callback slots and a
// cursor over the result sheets. The owner fills parameters, parts and stock
// through the setters, starts a run with optimize, and reads the result
// sheets and pieces through the getters from inside on_finished.
//
// Indexes are zero-based; results come back through output arguments, and a
// getter leaves its outputs untouched when an index is out of range (except
// where noted). No operation reports an error: a call that the run state or an
// index refuses does nothing.
//
// Run state. The component is idle when both run-state bytes of the engine
// are 1: after construction, after every completed or stopped run, and inside
// on_finished. Operations marked "idle only" do nothing while a run is under
// way.
#pragma once

#include <cstdint>

#include "engines/nesting/nesting_engine.h"
#include "foundation/engine_callback.h"
#include "foundation/list.h"

struct t_nesting_sheet;
struct t_nesting_piece;

struct t_nesting_optimizer {
    char version[16];              // "2020.10.30.0"
    t_nesting_engine engine;
    int32_t last_sheet_index;      // result cursor: sheet last looked up, -1 when none
    t_list_node* last_sheet_node;  // node of the result's sheet list that holds that sheet
    t_engine_callback on_progress; // whenever the search reports progress
    t_engine_callback on_finished; // once a run has produced its result; the getters answer inside it
    t_engine_value_callback on_prepared; // after the preparation of a run, with its seconds
    t_engine_callback on_part_prepared;  // at the end of prepare_parts

    // Idle, no parts, no stock, parameters at their defaults, empty slots,
    // no cursor.
    t_nesting_optimizer();
    ~t_nesting_optimizer();
    t_nesting_optimizer(const t_nesting_optimizer&) = delete;
    t_nesting_optimizer& operator=(const t_nesting_optimizer&) = delete;

    const char* get_version() const { return version; }
    bool is_idle() const { return engine.is_idle(); }

    // --- run control
    // Runs the engine with the step and end functions (either may be null) and
    // the slots on_progress, on_finished and on_prepared; returns when the run
    // is over and its result freed again. Refused while a run is under way
    // (also from inside one of its callbacks).
    void optimize(t_engine_step_function step_function, t_engine_step_function end_function);
    // Asks the running engine to stop; allowed at any time, also from inside a
    // callback of the running engine.
    void stop();
    // Prepares the parts and the stock without nesting, calls
    // on_part_prepared (inside which get_prepared_part and
    // get_prepared_part_vertex answer) and releases them. Idle only.
    void prepare_parts();

    // --- parameters
    void set_optimization_level(int32_t level);   // idle only; <= 0 becomes 1, at most 1000
    void set_precision(double value);             // always; <= 1e-8 (or not a number) becomes 1e-6
    void get_precision(double& value) const;
    void set_cutter_diameter(double value);       // idle only; a value that is not finite is ignored
    void set_rotation_center(uint8_t value);      // idle only; above 1 becomes 1
    void set_resolution(double value);            // idle only; <= 0 (or not finite) becomes 1
    void set_starting_corner(uint8_t value);      // idle only; above 3 becomes 0
    void set_starting_direction(uint8_t value);   // idle only; above 1 becomes 1
    void set_cutter_type(uint8_t value);          // idle only; 0 and 1 taken, others ignored
    void set_random_seed(int32_t value);          // always
    void set_num_threads(int32_t value);          // always; stored only

    // --- parts (idle only; an index outside the current counts is ignored)
    // Destroys every part; for n > 0 makes n empty polygon parts.
    void set_number_of_parts(int32_t n);
    // type 0 polygon (vertex_count line edges), 1 circle; rotations every
    // rotation_step degrees (or {0}); hole_count empty holes.
    void set_part(int32_t k, uint8_t type, int32_t vertex_count, int32_t hole_count, uint8_t allow_mirror,
                  double center_x, double center_y, double radius, double rotation_step, double rot_center_x,
                  double rot_center_y, int64_t user_data);
    // As set_part with a rotation table of number_of_angles entries, filled by
    // set_part_rotation_angle.
    void set_part_with_rotation_table(int32_t k, uint8_t type, int32_t vertex_count, int32_t hole_count,
                                      int32_t number_of_angles, uint8_t allow_mirror, double center_x,
                                      double center_y, double radius, double rot_center_x, double rot_center_y,
                                      int64_t user_data);
    // Entry j of part k's rotation table (indexes checked, run state not).
    void set_part_rotation_angle(int32_t k, int32_t j, double angle);
    void set_part_vertex(int32_t k, int32_t j, int64_t tag, double x, double y);
    void set_part_arc(int32_t k, int32_t j, uint8_t direction, int64_t tag, double center_x, double center_y);
    // kind 0 polygon of vertex_count vertices, any other kind the circle.
    void set_part_hole(int32_t k, int32_t h, int kind, int32_t vertex_count, uint8_t allow_fill, double center_x,
                       double center_y, double radius, int64_t user_data);
    void set_part_hole_vertex(int32_t k, int32_t h, int32_t j, int64_t tag, double x, double y);
    void set_part_hole_arc(int32_t k, int32_t h, int32_t j, uint8_t direction, int64_t tag, double center_x,
                           double center_y);

    // --- stock (same rules)
    void set_number_of_stock(int32_t n);
    void set_stock(int32_t k, uint8_t type, int32_t vertex_count, int32_t hole_count, int32_t priority,
                   double center_x, double center_y, double radius, double trim_margin, int64_t user_data);
    void set_stock_vertex(int32_t k, int32_t j, int64_t tag, double x, double y);
    void set_stock_arc(int32_t k, int32_t j, uint8_t direction, int64_t tag, double center_x, double center_y);
    void set_stock_hole(int32_t k, int32_t h, int kind, int32_t vertex_count, int64_t user_data, double center_x,
                        double center_y, double radius, double trim);
    void set_stock_hole_vertex(int32_t k, int32_t h, int32_t j, int64_t tag, double x, double y);
    void set_stock_hole_arc(int32_t k, int32_t h, int32_t j, uint8_t direction, int64_t tag, double center_x,
                            double center_y);

    // --- read-back of the input
    // Always. Vertex count 0 for a circle, radius (and centre) 0 for a
    // polygon; reserved is always 0.
    void get_part(int32_t k, uint8_t& type, int32_t& vertex_count, double& center_x, double& center_y,
                  double& radius, int32_t& hole_count, double& rotation_step, double& rot_center_x,
                  double& rot_center_y, uint8_t& allow_mirror, int32_t& reserved, int64_t& user_data) const;
    void get_part_vertex(int32_t k, int32_t j, double& x, double& y, int64_t& tag) const; // always
    void get_part_arc(int32_t k, int32_t j, uint8_t& is_arc, double& center_x, double& center_y,
                      uint8_t& direction, int64_t& tag) const; // idle only
    void get_stock(int32_t k, uint8_t& type, int32_t& vertex_count, double& center_x, double& center_y,
                   double& radius, int32_t& hole_count, double& trim_margin, int32_t& priority,
                   int64_t& user_data) const; // always
    void get_stock_vertex(int32_t k, int32_t j, double& x, double& y, int64_t& tag) const; // always
    void get_stock_arc(int32_t k, int32_t j, uint8_t& is_arc, double& center_x, double& center_y,
                       uint8_t& direction, int64_t& tag) const; // idle only
    // Idle only: a polygon hole gives its vertex count, a circle hole its
    // centre and radius.
    void get_stock_hole(int32_t k, int32_t h, uint8_t& is_circle, int32_t& vertex_count, double& center_x,
                        double& center_y, double& radius, double& trim, int64_t& user_data) const;
    void get_stock_hole_vertex(int32_t k, int32_t h, int32_t j, double& x, double& y, int64_t& tag) const;
    void get_stock_hole_arc(int32_t k, int32_t h, int32_t j, uint8_t& is_arc, double& center_x, double& center_y,
                            uint8_t& direction, int64_t& tag) const;
    // Always: the stock item's area after a preparation; 0 for a bad index.
    void get_stock_area(int32_t k, double& area) const;

    // Inside on_part_prepared: part k's first offset outline.
    void get_prepared_part(int32_t k, uint8_t& is_circle, int32_t& vertex_count, double& center_x,
                           double& center_y, double& radius, double& inflated_min_x, double& inflated_min_y,
                           int64_t& user_data) const;
    void get_prepared_part_vertex(int32_t k, int32_t j, uint8_t& is_arc, double& x, double& y, double& center_x,
                                  double& center_y, uint8_t& direction, int64_t& user_data) const;

    // --- results (meaningful inside on_finished only)
    int32_t get_number_of_placed_parts(int32_t& count) const; // always; also returned
    void get_number_of_sheets(int32_t& count) const;          // always
    // Does nothing: the output keeps what the caller put there.
    void get_sheet_flag(int32_t i, uint8_t& flag) const;
    // Idle only; an i outside the sheets sets only stock_index, to the number
    // of stock items.
    void get_sheet_stock(int32_t i, uint8_t& stock_type, int32_t& stock_index, int64_t& stock_user_data);
    // Idle only; a bad i sets pieces to 0.
    void get_sheet_number_of_pieces(int32_t i, int32_t& pieces, int32_t& stock_index, int64_t& stock_user_data);
    // Always; placed area / stock area (0 for a stock without area); a bad i
    // sets the utilisation to 0.
    void get_sheet_utilization(int32_t i, double& utilization, int32_t& stock_index, int64_t& stock_user_data);
    // Idle only. Piece j of sheet i: the part's type, vertex count (0 for a
    // circle), the placed circle (0 for a polygon), the kept angle of the
    // piece's rotation, the mirror flag, the part's hole count, the offset,
    // the stock and part indexes and their user values.
    void get_piece(int32_t i, int32_t j, uint8_t& type, int32_t& vertex_count, double& center_x, double& center_y,
                   double& radius, double& angle, uint8_t& mirrored, int32_t& hole_count, double& offset_x,
                   double& offset_y, int32_t& stock_index, int32_t& part_index, int64_t& stock_user_data,
                   int64_t& part_user_data);
    // Idle only; nothing for a circle piece.
    void get_piece_vertex(int32_t i, int32_t j, int32_t v, uint8_t& is_arc, double& x, double& y,
                          double& center_x, double& center_y, uint8_t& direction, int32_t& stock_index,
                          int32_t& part_index, int64_t& stock_user_data, int64_t& part_user_data, int64_t& tag);
    void get_piece_hole(int32_t i, int32_t j, int32_t h, uint8_t& is_circle, int32_t& vertex_count,
                        double& center_x, double& center_y, double& radius, int32_t& stock_index,
                        int32_t& part_index, int64_t& stock_user_data, int64_t& part_user_data,
                        int64_t& hole_user_data);
    void get_piece_hole_vertex(int32_t i, int32_t j, int32_t h, int32_t v, uint8_t& is_arc, double& x, double& y,
                               double& center_x, double& center_y, uint8_t& direction, int32_t& stock_index,
                               int32_t& part_index, int64_t& stock_user_data, int64_t& part_user_data,
                               int64_t& hole_user_data, int64_t& tag);

private:
    uint8_t in_run; // 1 from the start of optimize or prepare_parts to their end

    // Sheet i of the result through the cursor, or null when i is out of
    // range.
    t_nesting_sheet* sheet_at(int32_t i);
    // Piece j of sheet i, or null.
    t_nesting_piece* piece_at(int32_t i, int32_t j, t_nesting_sheet*& sheet);
    void reset_cursor();
    // Stock index and user value of a sheet (left alone when its stock item
    // is gone).
    void sheet_stock(const t_nesting_sheet& sheet, int32_t& stock_index, int64_t& stock_user_data) const;
    void piece_owner(const t_nesting_sheet& sheet, const t_nesting_piece& piece, int32_t& stock_index,
                     int32_t& part_index, int64_t& stock_user_data, int64_t& part_user_data) const;
    t_nesting_part* part_at(int32_t k) const;
    t_stock_shape* stock_at(int32_t k) const;
};
