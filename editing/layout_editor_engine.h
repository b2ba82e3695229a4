// The layout editing engine: holds one 2-D guillotine layout in integer units
// (a sheet with its placed pieces, its cuts and its wastes) and changes it one
// step at a time while keeping it a valid guillotine layout.
//
// Coordinates: x runs along the sheet's length, y along its width, both from
// the corner (0, 0). Rectangles keep their smaller corner in top_x / top_y and
// their larger corner in bottom_x / bottom_y. A horizontal cut at y takes the
// band y .. y + thickness between its x ends; a vertical cut at x the band
// x .. x + thickness between its y ends.
//
// The engine reports no errors: guarded operations do nothing while the
// engine is disabled or busy, indices out of range are ignored, and the
// editing operations do nothing without a layout.
#ifndef TREVALO_EDITING_LAYOUT_EDITOR_ENGINE_H
#define TREVALO_EDITING_LAYOUT_EDITOR_ENGINE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engines/sheet/sheet_layout.h"
#include "engines/sheet/sheet_parameters.h"
#include "engines/sheet/sheet_stock.h"
#include "foundation/engine_callback.h"

struct t_layout_editor_engine {
    // The editing, loading and most setting operations act only while set.
    uint8_t enabled;
    // The editing and loading operations act only while clear.
    uint8_t busy;
    // The edited layout: made by the first loading operation, owned.
    t_sheet_layout* layout;
    // While 0 an edit ends without calling the change callbacks.
    uint8_t notify;
    // One mark per cut while an operation drops cuts; null otherwise.
    uint8_t* cut_marks;
    // Called at the end of every edit (after on_change_first).
    t_engine_callback on_change;
    // Set by a positive maximal cut length; nothing reads it.
    uint8_t cut_length_limited;
    char version[24];
    t_sheet_parameters parameters;
    // The sheet: length (= L), width (= W) and its four trims.
    t_sheet_stock sheet;
    // 0 free insertion, 1 every insertion refused, 2 staged insertion.
    int32_t insert_mode;
    // A second change callback, called before on_change.
    t_engine_callback on_change_first;

    t_layout_editor_engine();
    ~t_layout_editor_engine();
    t_layout_editor_engine(const t_layout_editor_engine&) = delete;
    t_layout_editor_engine& operator=(const t_layout_editor_engine&) = delete;

    // ---- Loading (guarded; set_sheet first, then pieces, wastes, cuts) ----
    void set_sheet(int32_t length, int32_t width, int32_t trim_top, int32_t trim_left, int32_t trim_bottom,
                   int32_t trim_right);
    void set_number_of_pieces(int32_t n);
    void set_number_of_wastes(int32_t n);
    void set_number_of_cuts(int32_t n);
    // A piece or waste whose extent along x or y does not fit 32 bits is
    // refused (the slot keeps what it held).
    void set_piece(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                   int64_t user_data);
    void set_waste(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void set_cut(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness);

    // ---- Reading (not guarded; an index out of range leaves the outputs as they were) ----
    void get_sheet(int32_t& length, int32_t& width, int32_t& trim_top, int32_t& trim_left, int32_t& trim_bottom,
                   int32_t& trim_right) const;
    // 0 while the engine holds no layout.
    int32_t get_number_of_pieces() const;
    int32_t get_number_of_wastes() const;
    int32_t get_number_of_cuts() const;
    void get_piece(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, uint8_t& rotated,
                   int64_t& user_data) const;
    void get_waste(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    void get_cut(int32_t index, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t& thickness) const;
    // 0 while the engine holds no layout.
    double get_covered_area() const;
    // Copies the version text into out, cut short to capacity - 1 bytes and
    // always terminated (nothing is written when capacity is 0).
    void get_version(char* out, size_t capacity) const;

    // ---- Properties ----
    void set_insert_mode(int32_t mode);
    void set_cutter_thickness(int32_t value);
    void set_minimal_break_width(int32_t value);
    void set_minimal_break_length(int32_t value);
    void set_maximal_cut_length(int32_t value);
    void set_size_tolerance(int32_t value);
    void set_first_direction_multi_stages(uint8_t value);
    void set_number_of_stages(int32_t value);
    void set_minimal_useful_size(int32_t value);
    void set_single_piece_strips(uint8_t value);
    void set_cut_all_strips_first(uint8_t value);
    void set_only_pieces_of_the_same_size_in_a_strip(uint8_t value);

    int32_t get_insert_mode() const;
    int32_t get_cutter_thickness() const;
    int32_t get_maximal_cut_length() const;
    int32_t get_minimal_break_width() const;
    int32_t get_minimal_break_length() const;
    int32_t get_size_tolerance() const;
    uint8_t get_first_direction_multi_stages() const;
    int32_t get_number_of_stages() const;
    int32_t get_minimal_useful_size() const;
    uint8_t get_single_piece_strips() const;
    uint8_t get_cut_all_strips_first() const;
    uint8_t get_only_pieces_of_the_same_size_in_a_strip() const;

    // ---- Layout relations (kerf = parameters.cutter_thickness) ----
    // Whether the cut lies directly against the piece; side 0 top, 1 right,
    // 2 bottom, 3 left (the piece's side that faces the cut).
    bool cut_borders_piece(const t_sheet_cut& cut, const t_sheet_piece& piece, int32_t& side) const;
    // The piece faces the cut across a strip narrower than what insertion
    // cuts off (at most the kerf plus the larger minimal break): the rest
    // that insertion leaves beside a piece without a cut of its own, which
    // the cut beyond it separates from the rest of the sheet.
    bool cut_faces_piece_across_strip(const t_sheet_cut& cut, const t_sheet_piece& piece) const;
    // No piece of the layout borders the cut or faces it across such a strip.
    bool cut_is_unused(const t_sheet_cut& cut) const;
    // Cut a ends on cut b (they are perpendicular and a's end touches b's band).
    bool cut_ends_on_cut(const t_sheet_cut& a, const t_sheet_cut& b) const;
    // No piece borders the cut and no unmarked perpendicular cut ends on it.
    bool cut_is_removable(const t_sheet_cut& cut) const;
    // Whether the waste lies directly against the cut; code 0 waste below a
    // horizontal cut, 2 above it, 3 right of a vertical cut, 1 left of it.
    static bool cut_touches_waste(const t_sheet_cut& cut, const t_sheet_waste& waste, int32_t& code);
    // Both ends of the waste's extent along the cut lie within the cut's span.
    static bool waste_within_cut_span(const t_sheet_cut& cut, const t_sheet_waste& waste);
    // Joins the wastes on the two sides of the cut over its band (or grows
    // the single waste beside it over the band), but only into a rectangle
    // that lies in free area: over no piece, no other waste and no band of a
    // cut that stays (cuts marked in cut_marks are leaving). Where no such
    // rectangle exists the band stays an unlisted strip.
    void merge_wastes_beside_cut(const t_sheet_cut& cut);
    // Whether the rectangle meets no piece, no waste but the two given
    // (-1 none) and no band of a kept cut other than one equal to the given cut.
    bool rectangle_is_free(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t skip_a, int32_t skip_b,
                           const t_sheet_cut& leaving) const;
    // Removes waste i; the wastes after it move down one place.
    void remove_waste(int32_t index);
    // A waste may lie over a trim only where it reaches the sheet's edge
    // there (insertion then keeps the piece out of the trim by the edge's
    // allowance): a side of the rectangle that ends inside a trim, short of
    // the edge, is moved back to the trim's line.
    void keep_within_trims(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    // Drops every cut that no piece needs, joining the wastes beside it;
    // then joins the wastes of each free region (join_wastes_of_free_regions).
    void remove_unused_cuts();
    void drop_unused_cuts();
    // The order in which candidate cuts are tried for removal: repeatedly
    // the first candidate not yet taken on which no remaining candidate
    // ends. Candidates caught in a cycle are never taken.
    std::vector<size_t> cut_removal_order(const std::vector<t_sheet_cut>& candidates) const;
    // Tries the candidates in that order: each removable one is marked and
    // the wastes beside it are joined; then the marked cuts leave the layout.
    // candidate_index gives each candidate's position among the layout's
    // cuts. No candidates: nothing changes.
    void remove_cuts_in_order(const std::vector<t_sheet_cut>& candidates, const std::vector<int32_t>& candidate_index,
                              const std::vector<size_t>& order);

    // ---- Piece insertion ----
    // ok = 1 when a piece of the given rectangle (pointed corner x1, y1) can
    // be inserted with the given direction (0 chosen by the waste's shape,
    // 1 first cut horizontal, 2 first cut vertical).
    void can_insert_piece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t direction, uint8_t& ok);
    // Inserts the piece into the first waste that takes it. Outputs: the
    // waste used (its index before removal), the two new wastes and the two
    // new cuts (-1 for one not made), ok. A refused piece leaves the layout
    // unchanged with used_waste -1 and ok 0.
    void insert_piece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated, uint8_t direction,
                      int64_t user_data, int32_t& used_waste, int32_t& new_waste_a, int32_t& new_waste_b,
                      int32_t& new_cut_a, int32_t& new_cut_b, uint8_t& ok);
    // Insert mode 2: the piece goes only into a waste that fills a strip
    // across its breadth, and the direction follows from the strip.
    void insert_piece_staged(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated, int64_t user_data,
                             int32_t& used_waste, int32_t& new_waste_a, int32_t& new_waste_b, int32_t& new_cut_a,
                             int32_t& new_cut_b, uint8_t& ok);
    // Whether a piece of extent a in a waste of extent b along one axis gets a
    // cut beside it (axis 0 x, 1 y; near / far trim: the raw trims of the
    // waste's low and high edges along the axis, 0 where it does not reach the
    // sheet edge).
    bool decide_cut(int32_t a, int32_t b, int32_t near_trim, int32_t far_trim, bool piece_on_near_side,
                    int32_t axis) const;
    // Whether the waste fills a strip of the staged layout across its breadth.
    bool is_first_stage_waste(const t_sheet_waste& waste) const;

    // ---- Removing and moving pieces ----
    // The piece becomes waste; the cuts that only served it go, each joining
    // the wastes beside it over its band.
    void remove_piece(int32_t index);
    // Removes the piece and inserts it again at the target rectangle with
    // the given rotated flag and direction; ok = 1 when it moved. A target
    // that does not take it leaves pieces, wastes and cuts as they were.
    void move_piece(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                    uint8_t direction, uint8_t& ok);

    // ---- Deleting cuts and changing cut directions ----
    // ok = 1 when cut index can be deleted: no piece borders it and no cut
    // ends on it. 0 outside the cuts or without a layout.
    void can_delete_cut(int32_t index, uint8_t& ok);
    // Deletes a cut that can be deleted, joining the wastes beside it; then
    // removes unused cuts and calls back (also when nothing was deleted).
    void delete_cut(int32_t index);
    // ok = 1 when the first waste holding the point (borders included) can
    // be split there by a cut of the given thickness (direction 1 a
    // horizontal cut at y, 2 a vertical cut at x) leaving the minimal break
    // on both sides.
    void can_split_waste(int32_t x, int32_t y, int32_t direction, int32_t thickness, uint8_t& ok);
    // Splits that waste by a new cut across it (appended; its index in
    // new_cut, -1 when none) into two wastes appended after the others.
    // Calls back while notify is set; removes no cuts.
    void split_waste(int32_t x, int32_t y, int32_t direction, int32_t thickness, uint8_t& ok, int32_t& new_cut);
    // Of three cuts, the one perpendicular to the other two is K; P (the
    // second, or the first when K is the second) ends on one face of K and Q
    // on the other, on the same line: P then runs through K to Q's far end,
    // and K is split at P into K (before P) and Q (after P's band). ok = 1
    // and the indices of P, K and Q on success; the layout unchanged
    // otherwise. Ends with the clean-up and the callbacks.
    void make_cut_continuous(int32_t first, int32_t second, int32_t third, uint8_t& ok, int32_t& p_index,
                             int32_t& k_index, int32_t& q_index);
    // ok = 1 when the cut line that ends on cut index nearest to the click
    // can be made to run through it (a cross, or a T whose far-side waste can
    // be split on its line).
    void can_change_cut_direction(int32_t index, int32_t click_x, int32_t click_y, uint8_t& ok);
    // Makes that cut line run through cut index, splitting the far-side waste
    // first at a T. result = 1 when done. The callbacks run once, at the end.
    void change_cut_direction(int32_t index, int32_t click_x, int32_t click_y, uint8_t& result);
    // crossed = 1 when two cuts perpendicular to cut index, one ending on
    // each of its faces at the same place within its range, cross it. 0 in
    // insert modes other than free insertion, without a layout or outside
    // the cuts.
    void is_cut_crossed(int32_t index, uint8_t& crossed);
    // At every crossing of cut index, in turn from the first pair in cut
    // order, the crossing line is made to run through and the cut is split
    // there (each part of the old line is treated the same way). changed =
    // 1 when the first crossing was changed; a change that would leave the
    // cuts no guillotine tree is taken back. Ends with the clean-up and the
    // callbacks (once), also when nothing changed.
    void change_cut_line_direction(int32_t index, uint8_t& changed);

    // Removes unused cuts, then calls the change callbacks while notify is set.
    void finish_edit();

    // Whether the cuts form a guillotine tree over the sheet (some cut runs
    // from edge to edge of the sheet and every other cut lies on one side of
    // its band, each side cut the same way) that separates the pieces: no
    // region left undivided holds two. True without a layout.
    bool cuts_form_guillotine_tree() const;
    // Where the cuts form such a tree, each region that no cut divides and
    // that holds no piece is entirely free: its wastes become one waste
    // covering the whole region (so that a piece put into it is cut off by
    // cuts from edge to edge of the region). Part of every edit's clean-up.
    void join_wastes_of_free_regions();

private:
    bool guard_open() const { return enabled && !busy; }
    // Swaps the corners when both coordinates run backwards; the piece's
    // extents along x and y. False for a rectangle without area or with an
    // extent beyond the integer range.
    static bool normalise_rectangle(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t& plen,
                                    int32_t& pwid);
    void default_maximal_cut_length();
    bool piece_fits_waste(const t_sheet_waste& waste, int32_t plen, int32_t pwid) const;
    int32_t find_free_waste(int32_t x1, int32_t y1, int32_t plen, int32_t pwid) const;
    int32_t find_staged_waste(int32_t x1, int32_t y1, int32_t plen, int32_t pwid) const;
    int32_t staged_direction(const t_sheet_waste& waste) const;
    // The first cut direction in a free waste: the one asked for (1 or 2),
    // otherwise 1 when the waste is narrower than high, else 2.
    static int32_t free_direction(const t_sheet_waste& waste, uint8_t direction);
    // Clears the outputs of an insertion; false when nothing can be inserted
    // (a closed editor also finishes the edit).
    bool begin_insert(int32_t& used_waste, int32_t& new_waste_a, int32_t& new_waste_b, int32_t& new_cut_a,
                      int32_t& new_cut_b, uint8_t& ok);
    // Places the piece in waste index with the given direction and finishes
    // the edit; a piece whose cut would exceed the maximal cut length is
    // refused (the outputs stay as begin_insert left them).
    void complete_insert(int32_t index, int32_t x1, int32_t y1, int32_t plen, int32_t pwid, uint8_t rotated,
                         int64_t user_data, int32_t direction, bool staged, int32_t& used_waste,
                         int32_t& new_waste_a, int32_t& new_waste_b, int32_t& new_cut_a, int32_t& new_cut_b,
                         uint8_t& ok);
    bool cut_length_fits(const t_sheet_waste& waste, int32_t plen, int32_t pwid, int32_t direction) const;
    bool is_first_stage_cut(const t_sheet_cut& cut, bool rows) const;
    void place_piece(int32_t waste_index, int32_t x1, int32_t y1, int32_t plen, int32_t pwid, uint8_t rotated,
                     int64_t user_data, int32_t direction, bool staged, int32_t& new_waste_a, int32_t& new_waste_b,
                     int32_t& new_cut_a, int32_t& new_cut_b);
    int32_t append_cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    int32_t append_waste(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void update_area_max1();

    // The junction at cut index nearest to the click: P ends on the cut,
    // cross_index is the cut Q on P's line on the other face (-1 at a T),
    // and split_x / split_y / split_direction the point one unit inside the
    // far side where a T is split. False when no cut ends on it.
    struct t_junction {
        int32_t p_index;
        int32_t cross_index;
        int32_t split_x;
        int32_t split_y;
        int32_t split_direction;
    };
    bool find_junction(int32_t index, int32_t click_x, int32_t click_y, t_junction& junction) const;
    // The first cut in cut order (other than index and skip) perpendicular
    // to cut index that ends on its near face (side 0) or starts at its far
    // face (side 1) at position `at` along it; -1 none.
    int32_t cut_on_face(int32_t index, int32_t side, int32_t at, int32_t skip) const;
    // The first pair of cuts in cut order that cross cut index; false none.
    bool find_cross(int32_t index, int32_t& first, int32_t& second) const;
    // The crossings of change_cut_line_direction without the callbacks and
    // the check of the tree; answers whether the first one was changed.
    uint8_t change_crossings(int32_t index);
    // The first waste holding the point (borders included), -1 none.
    int32_t waste_at(int32_t x, int32_t y) const;
    bool waste_split_fits(const t_sheet_waste& waste, int32_t x, int32_t y, int32_t direction,
                          int32_t thickness) const;
    // Whether K, P and Q (by index) form a junction that
    // make_cut_continuous can join; gives the roles.
    bool continuous_roles(int32_t first, int32_t second, int32_t third, int32_t& k, int32_t& p, int32_t& q) const;
    // Calls the two change callbacks while notify is set.
    void notify_change();
    // The direction change's steps without the callbacks; answers whether
    // the line now runs through the cut.
    uint8_t apply_direction_change(int32_t index, int32_t click_x, int32_t click_y);
};

// A copy of a layout's three arrays and their totals, to put a layout back
// exactly as it was after an attempt that is not kept.
struct t_saved_layout {
    std::vector<t_sheet_piece> pieces;
    std::vector<t_sheet_cut> cuts;
    std::vector<t_sheet_waste> wastes;
    double covered_area = 0;
    double area_max1 = 0;

    void save(const t_sheet_layout& layout);
    // Replaces the three arrays by new ones holding the saved records.
    void restore(t_sheet_layout& layout) const;
};

// Whether two cuts have the same corners and thickness.
inline bool same_cut(const t_sheet_cut& a, const t_sheet_cut& b)
{
    return a.top_x == b.top_x && a.top_y == b.top_y && a.bottom_x == b.bottom_x && a.bottom_y == b.bottom_y &&
           a.thickness == b.thickness;
}

// Removes cut index from the layout's cut array; the cuts after it move down
// one place.
void erase_cut(t_sheet_layout& layout, int32_t index);

// Sets a waste's corners with its width and height; its other fields stay.
inline void set_waste_corners(t_sheet_waste& waste, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    waste.top_x = x1;
    waste.top_y = y1;
    waste.bottom_x = x2;
    waste.bottom_y = y2;
    waste.width = x2 - x1;
    waste.height = y2 - y1;
}

// Replaces the array by one entry shorter without entry index (the entries
// after it move down one place); an index outside the array changes nothing.
template <typename T> void erase_entry(T*& array, int32_t& count, int32_t index)
{
    if (index < 0 || index >= count)
        return;
    const int32_t left = count - 1;
    T* shorter = left > 0 ? new T[static_cast<size_t>(left)] : nullptr;
    for (int32_t i = 0; i < index; i++)
        shorter[i] = array[i];
    for (int32_t i = index + 1; i <= left; i++)
        shorter[i - 1] = array[i];
    delete[] array;
    array = shorter;
    count = left;
}

// Removes piece index from the layout's piece array; the pieces after it move
// down one place and their part indices follow.
void erase_piece(t_sheet_layout& layout, int32_t index);

// The single engine of the application, made at start-up and deleted at exit.
extern t_layout_editor_engine* g_layout_editor;

#endif
