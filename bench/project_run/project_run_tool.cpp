/*
 * Parses the command line into one path per option, loads the project into a local
 * t_cutting_project that is g_project for the whole call, times every optimisation, then writes
 * each requested output in a fixed order: the project, the results CSV, the sheets DXF, the bars
 * DXF, the statistics CSV, and last the PDF and picture through g_project_run_layout_output. The
 * first output that fails ends the call with 1, and later outputs are not tried. The summary line
 * is printed only once every output has been written, and report_status then explains a non-zero
 * run status on err.
 */
#include "bench/project_run/project_run_tool.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include <strings.h>

#include "data/bar.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/sheet_result.h"
#include "data/true_shape_sheet.h"
#include "drawing/bars_to_dxf.h"
#include "drawing/dxf_writer.h"
#include "drawing/results_to_dxf.h"
#include "drawing/statistics_csv.h"
#include "foundation/mixed_number.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"
#include "project/results_csv.h"
#include "project/run_summary.h"

namespace {

void print_usage(std::FILE* err)
{
    std::fprintf(err, "usage: project_run --project F [--save OUT.xml] [--csv OUT.csv] [--dxf OUT.dxf] "
                      "[--bars-dxf OUT.dxf] [--pdf OUT.pdf] [--picture OUT.png] [--statistics-csv OUT.csv]\n");
}

// The help text starts with the usage line, so --help and the error paths show the same synopsis.
void print_help(std::FILE* out)
{
    print_usage(out);
    std::fprintf(out,
                 "  --project F      the project to run (parts, stock, technical parameters)\n"
                 "  --save OUT.xml   save the project with its results\n"
                 "  --csv OUT.csv    write the results CSV\n"
                 "  --dxf OUT.dxf    write every sheet of the run as one DXF drawing: the nested sheets,\n"
                 "                   then the 2-D layouts, stacked (the name must end in .dxf)\n"
                 "  --bars-dxf OUT.dxf  write the cut bars as a DXF drawing, mitred pieces slanted\n"
                 "  --pdf OUT.pdf    print the 2-D layouts (toolkit, needs a display)\n"
                 "  --picture OUT    save layout 1 as a picture, or nested sheet 1 with its header when the\n"
                 "                   run made no 2-D layout (toolkit, needs a display)\n"
                 "  --statistics-csv OUT.csv  write the statistics CSV with every section on\n"
                 "  --help           this text\n"
                 "Prints status,layouts,sheets,placed,parts,utilisation,cpu_s,wall_s. Exit status: 0 done,\n"
                 "1 a file not read or written, 2 bad command line, 8 a size not representable,\n"
                 "9 not everything placed, 10 fractions and decimal sizes mixed.\n");
}

// A row number of the run summary: parts rows first, then stock rows,
// negative numbers for the technical parameters.
std::string summary_row(std::int32_t row, std::int32_t part_count)
{
    // Example: with 3 part rows, row 2 gives "part row 3" and row 4 gives "stock row 2" (4 - 3 +
    // 1).
    if (row < 0)
        return "a technical parameter";
    if (row < part_count)
        return "part row " + std::to_string(row + 1);
    return "stock row " + std::to_string(row - part_count + 1);
}

// Says on err why a run did not finish with status 0.
void report_status(const t_cutting_project& project, const t_run_summary& summary, std::int64_t placed,
                   std::int64_t part_units, std::FILE* err)
{
    // For this status, size_values[0] holds the size that has no whole-unit form.
    if (summary.status == run_status_size_not_scalable) {
        std::fprintf(err, "project_run: the size %s cannot be represented in whole engine units\n",
                     mixed_number_to_string(summary.size_values[0]).c_str());
        return;
    }
    if (summary.status == run_status_mixed_notation) {
        // The message treats int_values[1] as the row with the fraction and int_values[0] as the
        // row with the decimal size, which real_values[0] holds.
        std::fprintf(err,
                     "project_run: sizes with fractions and decimal sizes are mixed: %s has the fraction %s, "
                     "%s the decimal size %g\n",
                     summary_row(summary.int_values[1], project.parts->count).c_str(),
                     mixed_number_to_string(summary.size_values[0]).c_str(),
                     summary_row(summary.int_values[0], project.parts->count).c_str(), summary.real_values[0]);
        return;
    }
    // Only the not-all-placed status gets a diagnosis for each part; any other non-zero status
    // prints nothing more here.
    if (summary.status != run_status_not_all_placed)
        return;
    // Only rows in use with a positive quantity are checked, which are the same rows that make up
    // part_units.
    for (std::int32_t i = 0; i < project.parts->count; ++i) {
        const t_part& part = project.parts->items[i];
        if (!part.use_it || part.quantity <= 0)
            continue;
        const double l = part.length.to_double();
        const double w = part.width.to_double();
        const char* why = nullptr;
        // A width of 0 marks a bar piece.
        if (!t_cutting_project::part_size_usable(part)) {
            why = "a size is not positive";
        } else if (part.is_linear()) {
            // A bar piece starts out with no matching bar. A used bar of the same width and
            // material (compared without case) clears the reason when the piece fits its length,
            // and otherwise turns it into "longer". Example: a 2500 piece with bars of 2000 and
            // 3000 gets "longer" from the 2000 bar, then the 3000 bar clears it and the loop
            // stops.
            why = "no bar of its material";
            for (std::int32_t k = 0; k < project.stock->count; ++k) {
                const t_stock_item& item = project.stock->items[k];
                if (!item.use_it || item.quantity <= 0 || !item.is_linear() ||
                    item.width.to_double() != w || strcasecmp(item.material.c_str(), part.material.c_str()) != 0)
                    continue;
                if (l <= item.length.to_double()) {
                    why = nullptr;
                    break;
                }
                why = "longer than every bar of its material";
            }
        } else if (w > 0) {
            // Any used sheet of the same material that holds the part in either orientation clears
            // the reason; this test does not look at the part's rotation setting.
            why = "larger than every sheet of its material";
            for (std::int32_t k = 0; k < project.stock->count; ++k) {
                const t_stock_item& item = project.stock->items[k];
                const double sl = item.length.to_double();
                const double sw = item.width.to_double();
                if (item.use_it && item.quantity > 0 && sw > 0 &&
                    strcasecmp(item.material.c_str(), part.material.c_str()) == 0 &&
                    ((l <= sl && w <= sw) || (w <= sl && l <= sw)))
                    why = nullptr;
            }
        }
        // A part that fits some stock item gets no line, because it was left off for lack of room
        // rather than for lack of a matching item.
        if (why)
            std::fprintf(err, "project_run: part row %d (\"%s\", %s x %s): %s\n", i + 1, part.label.c_str(),
                         mixed_number_to_string(part.length).c_str(), mixed_number_to_string(part.width).c_str(),
                         why);
    }
    // A positive real_values[0] is read as the unit count of a material that is over the engines'
    // limit.
    if (summary.real_values[0] > 0)
        std::fprintf(err, "project_run: a material holds %.0f units, more than the engines take\n",
                     summary.real_values[0]);
    std::fprintf(err, "project_run: %lld of %lld part units placed\n", static_cast<long long>(placed),
                 static_cast<long long>(part_units));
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
    // Null items are skipped. The quantity is widened before the multiplication, so the product is
    // formed in 64 bits.
    std::int64_t placed = 0;
    for (t_list_node* node = results.head; node; node = node->next) {
        const T* result = static_cast<const T*>(node->item);
        if (result)
            placed += static_cast<std::int64_t>(result->quantity) * result->num_pieces;
    }
    return placed;
}

}  // namespace

// The toolkit side sets this in a static initialiser when it is linked. When it stays null, --pdf
// and --picture end the run with 1.
t_layout_output g_project_run_layout_output = nullptr;

int run_project_tool(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    std::string project_path;
    std::string save_path;
    std::string csv_path;
    std::string pdf_path;
    std::string picture_path;
    std::string dxf_path;
    std::string bars_dxf_path;
    std::string statistics_path;
    // Each option takes the next argument as its value. An option given twice keeps its last
    // value.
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
        else if (std::strcmp(option, "--bars-dxf") == 0)
            target = &bars_dxf_path;
        else if (std::strcmp(option, "--statistics-csv") == 0)
            target = &statistics_path;
        // This is reached only in order, so an unknown option or a missing value earlier on the
        // line has already returned 2.
        if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
            print_help(out);
            return 0;
        }
        if (!target) {
            std::fprintf(err, "project_run: unknown option \"%s\"\n", option);
            print_usage(err);
            return 2;
        }
        // Any next argument that is not empty is taken as the file name, even one that starts with
        // "--".
        if (k + 1 >= argc || argv[k + 1][0] == '\0') {
            std::fprintf(err, "project_run: %s needs a file name\n", option);
            print_usage(err);
            return 2;
        }
        *target = argv[++k];
    }
    if (project_path.empty()) {
        std::fprintf(err, "project_run: --project is missing\n");
        print_usage(err);
        return 2;
    }
    // The drawing of every sheet is saved under a base name and ".dxf".
    const std::string dxf_extension = ".dxf";
    // The name has to be longer than ".dxf" and end in it exactly, with case counted: "a.dxf"
    // passes, while ".dxf" and "a.DXF" are refused.
    if (!dxf_path.empty() && (dxf_path.size() <= dxf_extension.size() ||
                              dxf_path.compare(dxf_path.size() - dxf_extension.size(), std::string::npos,
                                               dxf_extension) != 0)) {
        std::fprintf(err, "project_run: --dxf needs a file name ending in .dxf, not \"%s\"\n", dxf_path.c_str());
        print_usage(err);
        return 2;
    }

    apply_language("English");
    t_cutting_project project;
    t_cutting_project* previous = g_project;
    g_project = &project;
    // The destructor restores the caller's g_project on every return below, including the error
    // returns.
    struct t_restore {
        t_cutting_project* previous;
        ~t_restore() { g_project = previous; }
    } restore{previous};

    // Only parts, stock and technical parameters are asked for; every other slot is passed as null
    // or false.
    if (!load_project_file(project_path.c_str(), project.parts, true, project.stock, true,
                           project.technical_parameters, true, nullptr, false, nullptr, false, nullptr, false,
                           nullptr, false, nullptr, nullptr, nullptr)) {
        std::fprintf(err, "project_run: cannot read the project \"%s\"\n", project_path.c_str());
        return 1;
    }

    // The part units are counted before the run, so the "parts" column does not depend on what the
    // engines change.
    std::int64_t part_units = 0;
    for (int32_t i = 0; i < project.parts->count; ++i) {
        const t_part& part = project.parts->items[i];
        if (part.use_it && part.quantity > 0)
            part_units += part.quantity;
    }

    // std::clock measures the process's processor time and steady_clock the elapsed time. Only the
    // optimisation is timed, not the loading or the writing.
    const std::clock_t cpu_start = std::clock();
    const auto wall_start = std::chrono::steady_clock::now();
    project.begin_run();
    const t_run_summary summary = project.run_all_optimizations(count_progress);
    const double cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    const double wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

    // Sheets and utilisation come from the 2-D layouts only, while placed sums all three engines.
    std::int64_t sheets = 0;
    const std::int64_t placed = placed_units<t_sheet_result>(project.rectangular_results->layouts) +
                                placed_units<t_bar>(*project.linear_results) +
                                placed_units<t_true_shape_sheet>(*project.true_shape_results);
    double covered_area = 0.0;
    double sheet_area = 0.0;
    // Each layout is weighted by its quantity. Example: one layout of quantity 2 on a 2000 x 1000
    // board covering 1.5e6 gives 3e6 over 4e6, which is 0.75.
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
        // Every sheet of the run in one drawing: the nested sheets, then the
        // 2-D layouts, with the export's default options otherwise.
        t_dxf_export_options options;
        options.export_all_diagrams = 1;
        options.export_all_diagrams_in_one_file = 1;
        // Example: "out/run.dxf" is passed on as "out/run".
        const std::string base = dxf_path.substr(0, dxf_path.size() - dxf_extension.size());
        if (!save_results_dxf(base.c_str(), *project.true_shape_results, project.rectangular_results->layouts,
                              options)) {
            std::fprintf(err, "project_run: cannot write the DXF \"%s\"\n", dxf_path.c_str());
            return 1;
        }
    }
    if (!bars_dxf_path.empty()) {
        // The bars are drawn into the writer first and saved afterwards; only the save reports a
        // failure.
        t_dxf_writer writer;
        const t_dxf_export_options options;
        export_bars_dxf(writer, *project.linear_results, options);
        if (!writer.save_file(bars_dxf_path.c_str())) {
            std::fprintf(err, "project_run: cannot write the DXF \"%s\"\n", bars_dxf_path.c_str());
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
    // The toolkit outputs come last, and the missing toolkit side is an error only when one of
    // them was asked for.
    if (!pdf_path.empty() || !picture_path.empty()) {
        if (g_project_run_layout_output == nullptr) {
            std::fprintf(err, "project_run: --pdf and --picture need the runner built with the toolkit\n");
            return 1;
        }
        if (!g_project_run_layout_output(project, pdf_path.c_str(), picture_path.c_str(), err))
            return 1;
    }

    // The fields follow the header's column order. Utilisation is 0 when no 2-D sheet was cut, for
    // example in a run with bars only.
    std::fprintf(out, "%d,%d,%lld,%lld,%lld,%.6f,%.3f,%.3f\n", summary.status,
                 project.rectangular_results->count(), static_cast<long long>(sheets),
                 static_cast<long long>(placed), static_cast<long long>(part_units),
                 sheet_area > 0 ? covered_area / sheet_area : 0.0, cpu_seconds, wall_seconds);
    // out is flushed before the reasons go to err, so the summary line comes first when both
    // streams go to one terminal.
    if (summary.status != run_status_ok) {
        std::fflush(out);
        report_status(project, summary, placed, part_units, err);
        return summary.status;
    }
    return 0;
}
