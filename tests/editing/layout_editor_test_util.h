// Helpers of the layout editor tests: loading a layout into an engine and
// reading its cuts, wastes and pieces back as plain rectangles.
#ifndef TREVALO_TESTS_EDITING_LAYOUT_EDITOR_TEST_UTIL_H
#define TREVALO_TESTS_EDITING_LAYOUT_EDITOR_TEST_UTIL_H

#include <array>
#include <cstdint>
#include <vector>

#include "editing/layout_editor_engine.h"

namespace editor_test {

using t_rect = std::array<int32_t, 4>;  // x1, y1, x2, y2

// Trim widths per sheet side, all 0 by default. load hands them to set_sheet in the order top,
// left, bottom, right.
struct t_trims {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

// Loads the sheet and the layout the way the editing bridge does: sheet,
// pieces, wastes, cuts (every cut with the engine's kerf).
inline void load(t_layout_editor_engine& engine, int32_t length, int32_t width, const std::vector<t_rect>& pieces,
                 const std::vector<t_rect>& wastes, const std::vector<t_rect>& cuts, t_trims trims = t_trims())
{
    engine.set_sheet(length, width, trims.top, trims.left, trims.bottom, trims.right);
    engine.set_number_of_pieces(int32_t(pieces.size()));
    for (size_t i = 0; i < pieces.size(); i++)
        engine.set_piece(int32_t(i), pieces[i][0], pieces[i][1], pieces[i][2], pieces[i][3], 0, int64_t(100 + i));
    engine.set_number_of_wastes(int32_t(wastes.size()));
    for (size_t i = 0; i < wastes.size(); i++)
        engine.set_waste(int32_t(i), wastes[i][0], wastes[i][1], wastes[i][2], wastes[i][3]);
    engine.set_number_of_cuts(int32_t(cuts.size()));
    for (size_t i = 0; i < cuts.size(); i++)
        engine.set_cut(int32_t(i), cuts[i][0], cuts[i][1], cuts[i][2], cuts[i][3], engine.get_cutter_thickness());
}

// Only the extent is returned; tests that check a cut's thickness read layout->cuts directly.
inline std::vector<t_rect> cuts_of(const t_layout_editor_engine& engine)
{
    std::vector<t_rect> out;
    for (int32_t i = 0; i < engine.get_number_of_cuts(); i++) {
        t_rect r{};
        int32_t thickness = 0;
        engine.get_cut(i, r[0], r[1], r[2], r[3], thickness);
        out.push_back(r);
    }
    return out;
}

inline std::vector<t_rect> wastes_of(const t_layout_editor_engine& engine)
{
    std::vector<t_rect> out;
    for (int32_t i = 0; i < engine.get_number_of_wastes(); i++) {
        t_rect r{};
        engine.get_waste(i, r[0], r[1], r[2], r[3]);
        out.push_back(r);
    }
    return out;
}

// Rotation and user data are dropped; tests that need them read layout->pieces.
inline std::vector<t_rect> pieces_of(const t_layout_editor_engine& engine)
{
    std::vector<t_rect> out;
    for (int32_t i = 0; i < engine.get_number_of_pieces(); i++) {
        t_rect r{};
        uint8_t rotated = 0;
        int64_t user = 0;
        engine.get_piece(i, r[0], r[1], r[2], r[3], rotated, user);
        out.push_back(r);
    }
    return out;
}

// The outputs of one insertion.
struct t_insert_result {
    // -2 is never written by the engine, so it stands apart from -1, which the tests expect for
    // "none"; ok starts at 7 for the same reason.
    int32_t used_waste = -2;
    int32_t waste_a = -2;
    int32_t waste_b = -2;
    int32_t cut_a = -2;
    int32_t cut_b = -2;
    uint8_t ok = 7;
};

inline t_insert_result insert(t_layout_editor_engine& engine, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              uint8_t direction = 0, int64_t user_data = 42)
{
    t_insert_result r;
    engine.insert_piece(x1, y1, x2, y2, 0, direction, user_data, r.used_waste, r.waste_a, r.waste_b, r.cut_a,
                        r.cut_b, r.ok);
    return r;
}

inline uint8_t can_insert(t_layout_editor_engine& engine, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          uint8_t direction = 0)
{
    // Starts at 7 so a call that never writes ok is not read as 0 or 1.
    uint8_t ok = 7;
    engine.can_insert_piece(x1, y1, x2, y2, direction, ok);
    return ok;
}

} // namespace editor_test

#endif
