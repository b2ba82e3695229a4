#include "bench/project_run/project_run_tool.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "data/bar.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/sheet_result.h"
#include "data/true_shape_sheet.h"
#include "drawing/dxf_writer.h"
#include "drawing/layout_to_dxf.h"
#include "drawing/statistics_csv.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"
#include "project/results_csv.h"

namespace {

void print_usage(std::FILE* err)
{
    std::fprintf(err, "usage: project_run --project F [--save OUT.xml] [--csv OUT.csv] [--dxf OUT.dxf] "
                      "[--pdf OUT.pdf] [--picture OUT.png] [--statistics-csv OUT.csv]\n");
}

// Ticks of the run; nothing reads them but the run needs a progress function.
std::int64_t progress_ticks = 0;

void count_progress()
{
    ++progress_ticks;
}

// Pieces placed by an engine: the pieces of each result record (a 2-D
// layout, a bar, a nested sheet) times its quantity.
template <class T>
std::int64_t placed_units(const t_list& results)
{
    std::int64_t placed = 0;
    for (t_list_node* node = results.head; node; node = node->next) {
        const T* result = static_cast<const T*>(node->item);
        if (result)
            placed += static_cast<std::int64_t>(result->quantity) * result->num_pieces;
    }
    return placed;
}

}  // namespace

t_layout_output g_project_run_layout_output = nullptr;

int run_project_tool(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    std::string project_path;
    std::string save_path;
    std::string csv_path;
    std::string pdf_path;
    std::string picture_path;
    std::string dxf_path;
    std::string statistics_path;
    for (int k = 1; k < argc; ++k) {
        const char* option = argv[k];
        std::string* target = nullptr;
        if (std::strcmp(option, "--project") == 0)
            target = &project_path;
        else if (std::strcmp(option, "--save") == 0)
            target = &save_path;
        else if (std::strcmp(option, "--csv") == 0)
            target = &csv_path;
        else if (std::strcmp(option, "--pdf") == 0)
            target = &pdf_path;
        else if (std::strcmp(option, "--picture") == 0)
            target = &picture_path;
        else if (std::strcmp(option, "--dxf") == 0)
            target = &dxf_path;
        else if (std::strcmp(option, "--statistics-csv") == 0)
            target = &statistics_path;
        if (!target || k + 1 >= argc || argv[k + 1][0] == '\0') {
            std::fprintf(err, "project_run: bad argument \"%s\"\n", option);
            print_usage(err);
            return 2;
        }
        *target = argv[++k];
    }
    if (project_path.empty()) {
        print_usage(err);
        return 2;
    }

    apply_language("English");
    t_cutting_project project;
    t_cutting_project* previous = g_project;
    g_project = &project;
    struct t_restore {
        t_cutting_project* previous;
        ~t_restore() { g_project = previous; }
    } restore{previous};

    if (!load_project_file(project_path.c_str(), project.parts, true, project.stock, true,
                           project.technical_parameters, true, nullptr, false, nullptr, false, nullptr, false,
                           nullptr, false, nullptr, nullptr, nullptr)) {
        std::fprintf(err, "project_run: cannot read the project \"%s\"\n", project_path.c_str());
        return 1;
    }

    std::int64_t part_units = 0;
    for (int32_t i = 0; i < project.parts->count; ++i) {
        const t_part& part = project.parts->items[i];
        if (part.use_it && part.quantity > 0)
            part_units += part.quantity;
    }

    const std::clock_t cpu_start = std::clock();
    const auto wall_start = std::chrono::steady_clock::now();
    project.begin_run();
    const t_run_summary summary = project.run_all_optimizations(count_progress);
    const double cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

    std::int64_t sheets = 0;
    const std::int64_t placed = placed_units<t_sheet_result>(project.rectangular_results->layouts) +
                                placed_units<t_bar>(*project.linear_results) +
                                placed_units<t_true_shape_sheet>(*project.true_shape_results);
    double covered_area = 0.0;
    double sheet_area = 0.0;
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        sheets += layout.quantity;
        covered_area += layout.area_covered.to_double() * layout.quantity;
        sheet_area += layout.board.length.to_double() * layout.board.width.to_double() * layout.quantity;
    }

    if (!save_path.empty()) {
        t_project_info info;
        if (!save_project_file(save_path.c_str(), project.parts, project.stock, project.technical_parameters,
                               nullptr, project.rectangular_results, project.linear_results, &info, nullptr,
                               nullptr, nullptr, project.true_shape_results)) {
            std::fprintf(err, "project_run: cannot write the project \"%s\"\n", save_path.c_str());
            return 1;
        }
    }
    if (!csv_path.empty() && !write_results_csv(project, csv_path.c_str(), ';', true, true, true)) {
        std::fprintf(err, "project_run: cannot write the results CSV \"%s\"\n", csv_path.c_str());
        return 1;
    }

    if (!dxf_path.empty()) {
        // As the export command with its default options: every layout,
        // stacked in one drawing.
        t_dxf_writer writer;
        const t_dxf_export_options options;
        export_layouts_dxf(writer, project.rectangular_results->layouts, options);
        if (!writer.save_file(dxf_path.c_str())) {
            std::fprintf(err, "project_run: cannot write the DXF \"%s\"\n", dxf_path.c_str());
            return 1;
        }
    }
    if (!statistics_path.empty()) {
        // As the statistics window's Save with every section on.
        t_statistics_tables tables;
        fill_statistics_tables(tables, project);
        t_statistics_print_options sections;
        if (!write_statistics_csv(tables, statistics_path.c_str(), ';', sections)) {
            std::fprintf(err, "project_run: cannot write the statistics CSV \"%s\"\n", statistics_path.c_str());
            return 1;
        }
    }
    if (!pdf_path.empty() || !picture_path.empty()) {
        if (g_project_run_layout_output == nullptr) {
            std::fprintf(err, "project_run: --pdf and --picture need the runner built with the toolkit\n");
            return 1;
        }
        if (!g_project_run_layout_output(project, pdf_path.c_str(), picture_path.c_str(), err))
            return 1;
    }

    std::fprintf(out, "%d,%d,%lld,%lld,%lld,%.6f,%.3f,%.3f\n", summary.status,
                 project.rectangular_results->count(), static_cast<long long>(sheets),
                 static_cast<long long>(placed), static_cast<long long>(part_units),
                 sheet_area > 0 ? covered_area / sheet_area : 0.0, cpu_seconds, wall_seconds);
    return 0;
}
