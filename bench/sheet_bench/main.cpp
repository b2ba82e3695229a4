// sheet_bench: runs the sheet optimiser on one instance and prints one
// summary CSV line:
//   instance,variant,level,seed,parts,placed,sheets,lower_bound,utilisation,cpu_s,wall_s,progress_calls
//
// Input: --items F --bins F (CSV, ID,WIDTH,HEIGHT[,COPIES]) or
//        --parts F --stock F [--technical F] (the product's XML files).
// Options: see usage(). Exit status: 0 every part unit placed, 2 bad command
// line or input, 9 some part units not placed (each such item is named on
// standard error; the summary line is printed all the same).

#include "sheet_bench_input.h"
#include "sheet_bench_run.h"

#include "foundation/mixed_number.h"
#include "foundation/number_text.h"

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Some part units could not be placed.
constexpr int exit_not_all_placed = 9;

void usage(FILE* to)
{
    std::fprintf(to,
                 "usage: sheet_bench (--items F --bins F | --parts F --stock F [--technical F])\n"
                 "                   [--kerf K] [--variant 0|1|2] [--level N] [--seed S] [--no-rotation]\n"
                 "                   [--stages N] [--layouts OUT]\n"
                 "  --items F, --bins F  CSV files ID,WIDTH,HEIGHT[,COPIES] with one header line\n"
                 "  --parts F, --stock F, --technical F  parts, stock and technical parameters (XML)\n"
                 "  --kerf K        cutter thickness in input units, 0 to 1000000 (default: technical, 0)\n"
                 "  --variant V     engine 0, 1 or 2 (default: technical, 0)\n"
                 "  --level N       optimisation level, 1 to 100000 (default: technical, 100)\n"
                 "  --seed S        random seed, a 32-bit integer (default: technical, 0)\n"
                 "  --no-rotation   no part may turn\n"
                 "  --stages N      number of stages, 1 to 1000 (default: technical)\n"
                 "  --layouts OUT   write every layout to OUT\n"
                 "  --help          this text\n"
                 "Prints instance,variant,level,seed,parts,placed,sheets,lower_bound,utilisation,cpu_s,wall_s,\n"
                 "progress_calls. Exit status: 0 done, 2 bad command line or input, 9 not every part unit placed.\n");
}

// A null, empty, non-numeric or out-of-range text is refused. Callers act on the return value,
// because out can hold the parsed number even when the range check fails.
bool read_int(const char* text, long low, long high, long& out)
{
    return text && *text && parse_long_strict(text, out) && out >= low && out <= high;
}

// The range of every integer option, for its message.
const char* int_range(const std::string& flag)
{
    // --seed and any other flag fall through to the full 32-bit range.
    if (flag == "--variant")
        return "0, 1 or 2";
    if (flag == "--level")
        return "a whole number from 1 to 100000";
    if (flag == "--stages")
        return "a whole number from 1 to 1000";
    return "a whole number from -2147483648 to 2147483647";
}

// The turned orientation counts only when the part allows rotation. Example: a 3000 x 500 part on
// a 2500 x 3100 bin fits only when turned, since 500 <= 2500 and 3000 <= 3100.
bool fits_some_bin(const t_part& part, const t_stock_list& stock)
{
    const double l = part.length.to_double();
    const double w = part.width.to_double();
    for (int32_t k = 0; k < stock.count; ++k) {
        const t_stock_item& s = stock.items[k];
        // Stock that is unused or has no quantity cannot take the part.
        if (!s.use_it || s.quantity <= 0)
            continue;
        const double sl = s.length.to_double();
        const double sw = s.width.to_double();
        if ((l <= sl && w <= sw) || (part.allow_rotation != 0 && w <= sl && l <= sw))
            return true;
    }
    return false;
}

// Names on err every part row with units left off the layouts, and why.
// item_lines: the CSV line of every row (empty for XML input).
void report_unplaced(const t_parts_list& parts, const t_stock_list& stock, const t_bench_result& result,
                     const char* parts_path, const std::vector<int>& item_lines)
{
    // Placed units are counted per part row from the 'P' rows of every layout, each times the
    // layout's quantity. Row indexes outside the parts list are ignored.
    std::vector<long long> placed(size_t(parts.count), 0);
    for (const t_bench_layout& layout : result.layouts)
        for (const t_bench_row& row : layout.rows)
            if (row.kind == 'P' && row.part >= 0 && row.part < parts.count)
                placed[size_t(row.part)] += layout.quantity;
    for (int32_t k = 0; k < parts.count; ++k) {
        const t_part& part = parts.items[k];
        // Rows not in use, rows with no quantity and rows placed in full are not reported.
        if (!part.use_it || part.quantity <= 0 || placed[size_t(k)] >= part.quantity)
            continue;
        std::string where = parts_path;
        std::string name;
        // CSV input records a line for every row, so the message gives the file line and numeric
        // id; XML input leaves item_lines empty, so the message gives the row number and the
        // label.
        if (size_t(k) < item_lines.size()) {
            where += " line " + std::to_string(item_lines[size_t(k)]);
            name = std::to_string(part.id);
        } else {
            where += " row " + std::to_string(k + 1);
            name = std::string("\"") + part.label.c_str() + "\"";
        }
        const std::string size = mixed_number_to_string(part.length).c_str() + std::string(" x ") +
                                 mixed_number_to_string(part.width).c_str();
        std::fprintf(stderr, "sheet_bench: %s: item %s (%s): %lld of %d not placed: %s\n", where.c_str(), name.c_str(),
                     size.c_str(), static_cast<long long>(part.quantity - placed[size_t(k)]), part.quantity,
                     fits_some_bin(part, stock) ? "no room left on the bins given (count, trims or kerf)"
                                                : "larger than every bin");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const char* items = nullptr;
    const char* bins = nullptr;
    const char* parts_file = nullptr;
    const char* stock_file = nullptr;
    const char* technical_file = nullptr;
    const char* layouts_file = nullptr;
    const char* kerf = nullptr;
    // -1 means the option was not given, which leaves the technical parameter as it is. The seed
    // has its own flag because every 32-bit value, -1 included, is a valid seed.
    long variant = -1, level = -1, seed = 0, stages = -1;
    bool seed_given = false;
    bool no_rotation = false;

    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        // --no-rotation takes no value, so it is handled before the check for a value.
        if (flag == "--no-rotation") {
            no_rotation = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            usage(stdout);
            return 0;
        }
        // Every other flag needs a following argument, even an unknown one, so an unknown flag at
        // the end is reported as needing a value.
        if (!value) {
            std::fprintf(stderr, "sheet_bench: %s needs a value\n", flag.c_str());
            usage(stderr);
            return 2;
        }
        // The value is consumed before the flag is matched, so a bad value for one flag is never
        // read as the next flag.
        ++i;
        if (flag == "--items")
            items = value;
        else if (flag == "--bins")
            bins = value;
        else if (flag == "--parts")
            parts_file = value;
        else if (flag == "--stock")
            stock_file = value;
        else if (flag == "--technical")
            technical_file = value;
        else if (flag == "--layouts")
            layouts_file = value;
        else if (flag == "--kerf")
            kerf = value;
        else if (flag == "--variant")
            ok = read_int(value, 0, 2, variant);
        else if (flag == "--level")
            ok = read_int(value, 1, 100000, level);
        else if (flag == "--seed")
            ok = seed_given = read_int(value, INT32_MIN, INT32_MAX, seed);
        else if (flag == "--stages")
            ok = read_int(value, 1, 1000, stages);
        else {
            std::fprintf(stderr, "sheet_bench: unknown option %s\n", flag.c_str());
            usage(stderr);
            return 2;
        }
        // The message for a bad number is picked by the flag's name through int_range.
        if (!ok) {
            std::fprintf(stderr, "sheet_bench: %s must be %s: %s\n", flag.c_str(), int_range(flag), value);
            return 2;
        }
    }

    // Exactly one input form is accepted, and it must be complete: mixing CSV and XML options,
    // giving neither, or giving only one of a required pair fails.
    const bool csv = items || bins;
    const bool xml = parts_file || stock_file || technical_file;
    if (csv == xml || (csv && !(items && bins)) || (xml && !(parts_file && stock_file))) {
        std::fprintf(stderr, "sheet_bench: give either --items and --bins or --parts and --stock\n");
        usage(stderr);
        return 2;
    }

    // The defaults are used unless a technical file is given. The command-line values below are
    // applied after it, so they win over the file.
    t_technical_parameters parameters;
    if (technical_file && !load_technical_parameters_file(parameters, technical_file)) {
        std::fprintf(stderr, "sheet_bench: cannot read the technical parameters %s\n", technical_file);
        return 2;
    }
    t_rectangular_parameters& r = parameters.rectangular;
    if (kerf) {
        double k = 0;
        // The empty-text check and the range of 0 to 1e6 are applied on top of the strict parse.
        if (!parse_double_strict(kerf, k) || !*kerf || k < 0 || k > 1e6) {
            std::fprintf(stderr, "sheet_bench: --kerf must be a number from 0 to 1000000: %s\n", kerf);
            return 2;
        }
        r.cutter_thickness = k;
    }
    if (variant >= 0)
        r.which_optimization_engine = int32_t(variant);
    if (level >= 0)
        r.optimization_level = int32_t(level);
    if (seed_given)
        r.random_seed = int32_t(seed);
    if (stages >= 0)
        r.number_of_stages = int32_t(stages);

    t_parts_list parts;
    t_stock_list stock;
    std::string error;
    std::vector<int> item_lines;
    // CSV input sets rotation while it reads. XML parts keep their own setting until --no-rotation
    // clears it just below.
    const bool read = csv ? read_bench_csv_instance(items, bins, !no_rotation, parts, stock, error, &item_lines)
                          : read_bench_xml_instance(parts_file, stock_file, parts, stock, error);
    if (!read) {
        std::fprintf(stderr, "sheet_bench: %s\n", error.c_str());
        return 2;
    }
    if (no_rotation && xml)
        for (int32_t k = 0; k < parts.count; ++k)
            parts.items[k].allow_rotation = 0;

    t_bench_result result;
    if (!run_sheet_bench(parts, stock, parameters, result)) {
        std::fprintf(stderr, "sheet_bench: %s\n", result.error.c_str());
        return 2;
    }

    if (layouts_file) {
        FILE* out = std::fopen(layouts_file, "w");
        // The file is always closed, and a close error counts as a failed write just as a failed
        // layout write does.
        if (!out) {
            std::fprintf(stderr, "sheet_bench: cannot write %s\n", layouts_file);
            return 2;
        }
        const bool written = write_bench_layouts(out, result);
        if (std::fclose(out) != 0 || !written) {
            std::fprintf(stderr, "sheet_bench: cannot write %s\n", layouts_file);
            return 2;
        }
    }

    const std::string instance = bench_instance_name(csv ? items : parts_file);
    // Utilisation is 0 when no sheet area was used, for example when nothing was placed.
    const double utilisation = result.used_sheet_area > 0 ? result.placed_area / result.used_sheet_area : 0.0;
    std::printf("%s,%d,%d,%d,%lld,%d,%d,%lld,%.4f,%.3f,%.3f,%lld\n", instance.c_str(), r.which_optimization_engine,
                r.optimization_level, r.random_seed, static_cast<long long>(result.part_units), result.placed,
                result.sheets, static_cast<long long>(bench_lower_bound(result)), utilisation, result.cpu_seconds,
                result.wall_seconds, static_cast<long long>(result.progress_calls));
    // stdout is flushed first, so the summary line comes before the list of unplaced items on
    // standard error.
    if (result.placed < result.part_units) {
        std::fflush(stdout);
        report_unplaced(parts, stock, result, csv ? items : parts_file, item_lines);
        return exit_not_all_placed;
    }
    return 0;
}
