// Shared helpers of the editing bridge tests and the bridge's random runner:
// the project, engine and view state made the globals the bridge works with,
// layouts built from rectangles, their text for failure reports and the
// figures of the material statistics. Plain code, no test framework.
#ifndef TREVALO_TESTS_EDITING_EDITING_BRIDGE_TEST_UTIL_H
#define TREVALO_TESTS_EDITING_EDITING_BRIDGE_TEST_UTIL_H

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/part.h"
#include "data/parts_list.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "data/statistics_lists.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "drawing/layout_view.h"
#include "editing/layout_editor_engine.h"
#include "project/cutting_project.h"

namespace bridge_test {

using t_box = std::array<double, 4>;  // x1, y1, x2, y2 in layout units

// Helpers that build a project the bridge can edit and read results back out of it.
// t_bridge_fixture points the globals g_project and g_layout_editor at its own members and resets
// the selection fields of g_layout_view. Its destructor clears the two pointers again. add_layout
// turns rectangles into a stored 2-D result and add_part adds a part row. Tests then drive the
// bridge on these objects. The remaining functions turn layouts and material statistics back into
// boxes, text or maps, so tests can compare them with literals or print them on failure.
inline t_mixed_number mixed(double v)
{
    t_mixed_number m;
    m = v;
    return m;
}

// The project, the engine and the view state of one test, made the globals
// the bridge works with.
struct t_bridge_fixture {
    t_cutting_project project;
    t_layout_editor_engine engine;

    t_bridge_fixture()
    {
        // The globals point into this object, so they are valid only while the fixture lives. A
        // second fixture takes them over, and either destructor sets them back to null.
        g_project = &project;
        g_layout_editor = &engine;
        project.first_fraction_row = -100;
        g_layout_view.editor_scale = 1.0;
        g_layout_view.editor_decimals = 3;
        // Each test starts with these indices at -1 and chooses a piece, waste or cut by setting
        // one of them before a bridge call.
        g_layout_view.dragged_piece_index = -1;
        g_layout_view.clicked_piece_index = -1;
        g_layout_view.clicked_waste_index = -1;
        g_layout_view.clicked_cut_index = -1;
    }
    ~t_bridge_fixture()
    {
        g_project = nullptr;
        g_layout_editor = nullptr;
    }

    // A layout in the project's 2-D results; pieces name the given rows.
    t_sheet_result& add_layout(double length, double width, int32_t quantity, const std::vector<t_box>& pieces,
                               const std::vector<int32_t>& rows, const std::vector<t_box>& wastes,
                               const std::vector<t_box>& cuts, double kerf)
    {
        // The result list keeps this raw pointer; the helper never deletes it. The returned
        // reference stays usable while the list holds it.
        t_sheet_result* layout = new t_sheet_result();
        layout->board.length = mixed(length);
        layout->board.width = mixed(width);
        layout->board.material = "wood";
        layout->quantity = quantity;
        // rows is read by the same index as pieces, so it needs at least pieces.size() entries.
        layout->resize_pieces(int(pieces.size()));
        double area = 0;
        for (size_t i = 0; i < pieces.size(); i++) {
            t_placed_part& p = layout->pieces[i];
            p.top_x = mixed(pieces[i][0]);
            p.top_y = mixed(pieces[i][1]);
            p.bottom_x = mixed(pieces[i][2]);
            p.bottom_y = mixed(pieces[i][3]);
            // Sizes come from the box corners. For example, {0, 12.5, 492.25, 112.5} gives 492.25
            // x 100, which adds 49225 to area.
            p.length = mixed(pieces[i][2] - pieces[i][0]);
            p.width = mixed(pieces[i][3] - pieces[i][1]);
            p.row_index = rows[i];
            area += p.length.to_double() * p.width.to_double();
        }
        // The covered area is the plain sum of the piece rectangles; the kerf is not counted.
        layout->area_covered = mixed(area);
        layout->resize_wastes(int(wastes.size()));
        double waste_area = 0;
        for (size_t i = 0; i < wastes.size(); i++) {
            t_waste& w = layout->wastes[i];
            w.top_x = mixed(wastes[i][0]);
            w.top_y = mixed(wastes[i][1]);
            w.bottom_x = mixed(wastes[i][2]);
            w.bottom_y = mixed(wastes[i][3]);
            w.length = mixed(wastes[i][2] - wastes[i][0]);
            w.width = mixed(wastes[i][3] - wastes[i][1]);
            waste_area += w.length.to_double() * w.width.to_double();
        }
        // The waste surface is likewise the sum of the waste rectangles, with overlaps counted
        // twice.
        layout->waste_surface = mixed(waste_area);
        layout->resize_cuts(int(cuts.size()));
        for (size_t i = 0; i < cuts.size(); i++) {
            t_cut& c = layout->cuts[i];
            c.top_x = mixed(cuts[i][0]);
            c.top_y = mixed(cuts[i][1]);
            c.bottom_x = mixed(cuts[i][2]);
            c.bottom_y = mixed(cuts[i][3]);
            // Every cut of the layout gets the same thickness.
            c.thickness = mixed(kerf);
        }
        // The project's kerf is overwritten, so the last layout added decides the value the whole
        // project uses.
        project.technical_parameters->rectangular.cutter_thickness = mixed(kerf);
        project.rectangular_results->push_back(layout);
        return *layout;
    }

    void add_part(double length, double width, int32_t quantity)
    {
        t_part part;
        part.length = mixed(length);
        part.width = mixed(width);
        part.quantity = quantity;
        part.material = "wood";
        project.parts->push_back(part);
    }
};

// The boxes come out in add_layout's x1, y1, x2, y2 order, so a test can compare them directly
// with the vectors it passed in.
inline std::vector<t_box> boxes_of_wastes(const t_sheet_result& layout)
{
    std::vector<t_box> out;
    for (int32_t i = 0; i < layout.num_wastes; i++) {
        const t_waste& w = layout.wastes[i];
        out.push_back({w.top_x.to_double(), w.top_y.to_double(), w.bottom_x.to_double(), w.bottom_y.to_double()});
    }
    return out;
}

inline std::vector<t_box> boxes_of_cuts(const t_sheet_result& layout)
{
    std::vector<t_box> out;
    for (int32_t i = 0; i < layout.num_cuts; i++) {
        const t_cut& c = layout.cuts[i];
        out.push_back({c.top_x.to_double(), c.top_y.to_double(), c.bottom_x.to_double(), c.bottom_y.to_double()});
    }
    return out;
}

// The string is copied out through c_str, so any null character ends it early.
inline std::string text_of(const t_mixed_number& m) { return mixed_number_to_string(m).c_str(); }

// The layout's board, pieces, wastes and cuts, one a line (for failures).
inline std::string layout_text(const t_sheet_result& layout)
{
    // Each box becomes one line. For example, corners 30, 20, 130, 120 give "(30, 20)-(130, 120)"
    // followed by a newline.
    auto box = [](const t_mixed_number& a, const t_mixed_number& b, const t_mixed_number& c,
                  const t_mixed_number& d) {
        return "(" + text_of(a) + ", " + text_of(b) + ")-(" + text_of(c) + ", " + text_of(d) + ")\n";
    };
    // Lines are ordered board first, then pieces, wastes and cuts, each in array order, so a
    // failure report shows indices by position.
    std::string text = "board " + text_of(layout.board.length) + " x " + text_of(layout.board.width) + "\n";
    for (int32_t i = 0; i < layout.num_pieces; i++) {
        const t_placed_part& p = layout.pieces[i];
        text += "  piece " + box(p.top_x, p.top_y, p.bottom_x, p.bottom_y);
    }
    for (int32_t i = 0; i < layout.num_wastes; i++) {
        const t_waste& w = layout.wastes[i];
        text += "  waste " + box(w.top_x, w.top_y, w.bottom_x, w.bottom_y);
    }
    for (int32_t i = 0; i < layout.num_cuts; i++) {
        const t_cut& c = layout.cuts[i];
        text += "  cut " + box(c.top_x, c.top_y, c.bottom_x, c.bottom_y);
    }
    return text;
}

// The figures of one material, read out of a statistics entry as plain numbers so that tests can
// compare them.
struct t_material_figures {
    double utilized, reused, garbage, stock, cuts, price;
    int32_t parts;
};

inline std::map<std::string, t_material_figures> figures_of(const t_material_statistics_list& list)
{
    std::map<std::string, t_material_figures> out;
    // The list is walked from head through next until a null node, so an empty list gives an empty
    // map.
    for (t_list_node* node = list.head; node; node = node->next) {
        const t_material_statistics* s = t_material_statistics_list::item_at(node);
        // Entries are keyed by material name; if two nodes share a name, the later node's figures
        // replace the earlier ones.
        out[s->material.c_str()] = {s->utilized_size.to_double(), s->reused_waste.to_double(),
                                    s->garbage_waste.to_double(),  s->size_of_stock.to_double(),
                                    s->length_of_cuts.to_double(), s->price,
                                    s->count_parts};
    }
    return out;
}

} // namespace bridge_test

#endif
