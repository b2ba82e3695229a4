// sheet_bench: runs the sheet optimiser on one instance and prints one
// summary CSV line:
//   instance,variant,level,seed,parts,placed,sheets,lower_bound,utilisation,cpu_s,wall_s,progress_calls
//
// Input: --items F --bins F (CSV, ID,WIDTH,HEIGHT[,COPIES]) or
//        --parts F --stock F [--technical F] (the product's XML files).
// Options: --kerf K, --variant V (0, 1, 2), --level N, --seed S,
//          --no-rotation, --stages N, --layouts OUT.

#include "sheet_bench_input.h"
#include "sheet_bench_run.h"

#include "foundation/number_text.h"

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: sheet_bench (--items F --bins F | --parts F --stock F [--technical F])\n"
                 "                   [--kerf K] [--variant 0|1|2] [--level N] [--seed S] [--no-rotation]\n"
                 "                   [--stages N] [--layouts OUT]\n");
}

bool read_int(const char* text, long low, long high, long& out)
{
    return text && *text && parse_long_strict(text, out) && out >= low && out <= high;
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
    long variant = -1, level = -1, seed = 0, stages = -1;
    bool seed_given = false;
    bool no_rotation = false;

    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        if (flag == "--no-rotation") {
            no_rotation = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            usage();
            return 0;
        }
        if (!value) {
            std::fprintf(stderr, "sheet_bench: %s needs a value\n", flag.c_str());
            usage();
            return 2;
        }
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
            usage();
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "sheet_bench: bad value for %s: %s\n", flag.c_str(), value);
            return 2;
        }
    }

    const bool csv = items || bins;
    const bool xml = parts_file || stock_file || technical_file;
    if (csv == xml || (csv && !(items && bins)) || (xml && !(parts_file && stock_file))) {
        std::fprintf(stderr, "sheet_bench: give either --items and --bins or --parts and --stock\n");
        usage();
        return 2;
    }

    t_technical_parameters parameters;
    if (technical_file && !load_technical_parameters_file(parameters, technical_file)) {
        std::fprintf(stderr, "sheet_bench: cannot read the technical parameters %s\n", technical_file);
        return 2;
    }
    t_rectangular_parameters& r = parameters.rectangular;
    if (kerf) {
        double k = 0;
        if (!parse_double_strict(kerf, k) || !*kerf || k < 0 || k > 1e6) {
            std::fprintf(stderr, "sheet_bench: bad value for --kerf: %s\n", kerf);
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
    const bool read = csv ? read_bench_csv_instance(items, bins, !no_rotation, parts, stock, error)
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
    const double utilisation = result.used_sheet_area > 0 ? result.placed_area / result.used_sheet_area : 0.0;
    std::printf("%s,%d,%d,%d,%lld,%d,%d,%lld,%.4f,%.3f,%.3f,%lld\n", instance.c_str(), r.which_optimization_engine,
                r.optimization_level, r.random_seed, static_cast<long long>(result.part_units), result.placed,
                result.sheets, static_cast<long long>(bench_lower_bound(result)), utilisation, result.cpu_seconds,
                result.wall_seconds, static_cast<long long>(result.progress_calls));
    return 0;
}
