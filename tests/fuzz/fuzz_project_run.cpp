// An optimisation run on whatever a project file holds: the parts, stock and
// technical parameters are loaded as the application opens a project, the
// three optimisation levels are set to their lowest, and
// t_cutting_project::run_all_optimizations runs all three engines.
//
// A run on large input may legitimately take long, so the progress function
// cancels it after a fixed number of steps, as a user would; an engine that
// does not stop then shows up as a timeout.
//
// Contract: the run ends with `stopped` set and a known status; every 2-D
// layout lies within its board, its pieces do not overlap, and no more part
// units are placed than the parts ask for.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/parts_list.h"
#include "data/project_file.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "fuzz_support.h"
#include "project/cutting_project.h"

namespace {

// Progress steps after which the run is cancelled.
const int64_t steps_before_cancel = 5000;

int64_t g_steps = 0;

void on_progress()
{
    ++g_steps;
    if (g_steps == steps_before_cancel && g_project != nullptr)
        g_project->request_stop();
}

struct t_box {
    double min_x, min_y, max_x, max_y;
};

t_box box_of(const t_mixed_number& x1, const t_mixed_number& y1, const t_mixed_number& x2,
             const t_mixed_number& y2)
{
    double ax = x1.to_double(), ay = y1.to_double(), bx = x2.to_double(), by = y2.to_double();
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

void check_layout(const t_sheet_result& layout)
{
    const double tolerance = 1e-3;
    const t_box board = box_of(layout.board.corner_1.x, layout.board.corner_1.y, layout.board.corner_2.x,
                               layout.board.corner_2.y);
    const bool board_known = board.max_x > board.min_x || board.max_y > board.min_y;
    FUZZ_CHECK(layout.num_pieces >= 0);
    std::vector<t_box> boxes;
    for (int i = 0; i < layout.num_pieces; ++i) {
        const t_placed_part& piece = layout.pieces[i];
        const t_box box = box_of(piece.top_x, piece.top_y, piece.bottom_x, piece.bottom_y);
        FUZZ_CHECK(std::isfinite(box.min_x) && std::isfinite(box.min_y));
        FUZZ_CHECK(std::isfinite(box.max_x) && std::isfinite(box.max_y));
        if (board_known) {
            FUZZ_CHECK(box.min_x >= board.min_x - tolerance && box.max_x <= board.max_x + tolerance);
            FUZZ_CHECK(box.min_y >= board.min_y - tolerance && box.max_y <= board.max_y + tolerance);
        }
        boxes.push_back(box);
    }
    if (boxes.size() > 2000)
        return;
    for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const double overlap_x = std::min(boxes[a].max_x, boxes[b].max_x) - std::max(boxes[a].min_x, boxes[b].min_x);
            const double overlap_y = std::min(boxes[a].max_y, boxes[b].max_y) - std::max(boxes[a].min_y, boxes[b].min_y);
            FUZZ_CHECK(overlap_x <= tolerance || overlap_y <= tolerance);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz_write_file("project.xml", data, size);
    t_cutting_project project;
    g_project = &project;
    if (!load_project_file(path.c_str(), project.parts, true, project.stock, true, project.technical_parameters, true,
                           nullptr, false, nullptr, false, nullptr, false, nullptr, false, nullptr, nullptr,
                           nullptr)) {
        g_project = nullptr;
        return 0;
    }
    // The lowest effort of every engine, as the settings allow.
    project.technical_parameters->rectangular.optimization_level = 1;
    project.technical_parameters->linear.optimization_level = 1;
    project.technical_parameters->true_shape.optimization_level = 1;
    // Positions as the main window numbers them before a run.
    for (int i = 0; i < project.parts->count; ++i)
        project.parts->items[i].index = i;
    for (int i = 0; i < project.stock->count; ++i)
        project.stock->items[i].index = i;

    int64_t asked_units = 0;
    for (int i = 0; i < project.parts->count; ++i)
        if (project.parts->items[i].use_it && project.parts->items[i].quantity > 0)
            asked_units += project.parts->items[i].quantity;

    g_steps = 0;
    const t_run_summary summary = project.run_all_optimizations(on_progress);
    g_project = nullptr;

    FUZZ_CHECK(project.stopped.load() == 1);
    FUZZ_CHECK(!project.is_run_active());
    FUZZ_CHECK(summary.status == 0 || summary.status == 8 || summary.status == 9 || summary.status == 10);
    FUZZ_CHECK(summary == project.get_run_summary());

    int64_t placed = 0;
    for (t_list_node* node = project.rectangular_results->layouts.head; node != nullptr; node = node->next) {
        const t_sheet_result* layout = static_cast<const t_sheet_result*>(node->item);
        FUZZ_CHECK(layout != nullptr);
        check_layout(*layout);
        FUZZ_CHECK(layout->quantity >= 1);
        placed += (int64_t)layout->num_pieces * layout->quantity;
    }
    FUZZ_CHECK(placed <= asked_units);
    if (std::getenv("TREVALO_FUZZ_SHOW_RUN") != nullptr)
        std::fprintf(stderr, "status %d, %d layouts, %d bars, %d nested sheets, %lld of %lld units placed, %lld steps\n",
                     summary.status, project.rectangular_results->count(), project.linear_results->count,
                     project.true_shape_results->count, (long long)placed, (long long)asked_units,
                     (long long)g_steps);
    if (summary.status == 10)
        FUZZ_CHECK(project.rectangular_results->count() == 0 && project.linear_results->count == 0 &&
                   project.true_shape_results->count == 0);
    return 0;
}
