// Development runner of the 1-D bar optimiser: reads cutting-stock instances
// in the common text layout (the number of piece types, the bar length, then
// one "length demand" pair per line), runs Optimize on each and prints one
// CSV line per instance:
//   instance,bars,lower_bound,placed,pieces,waste,cpu_s,wall_s
// Usage: linear_bench [--kerf K] [--level N] [--seed S] [--bars OUT] PATH...
// A PATH that is a folder stands for every .txt file in it, in name order.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engines/linear/linear_optimizer.h"

namespace {

// More pieces than this in one instance are refused rather than allocated.
const int64_t max_pieces = 5000000;

struct t_instance {
    std::string name;
    int64_t bar_length = 0;
    std::vector<std::pair<int64_t, int64_t>> types;  // length, demand
};

struct t_options {
    int32_t kerf = 0;
    int32_t level = 1;
    int32_t seed = 0;
    std::string bars_path;
    std::vector<std::string> paths;
};

bool read_integer(const char* text, int64_t low, int64_t high, int64_t& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(text, &end, 10);
    if (errno != 0 || !end || *end != '\0' || read < low || read > high)
        return false;
    value = read;
    return true;
}

// Reads one instance; false with a message when the file does not follow the
// layout.
bool read_instance(const std::string& path, t_instance& instance, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    instance.name = std::filesystem::path(path).stem().string();
    long long type_count = 0;
    long long bar_length = 0;
    if (!(in >> type_count >> bar_length) || type_count < 1 || bar_length < 1 || bar_length > INT32_MAX) {
        error = path + ": the first two lines must hold the number of piece types and the bar length";
        return false;
    }
    instance.bar_length = bar_length;
    int64_t pieces = 0;
    long long length = 0;
    long long demand = 0;
    while (in >> length >> demand) {
        if (length < 1 || length > INT32_MAX || demand < 0 || demand > max_pieces) {
            error = path + ": a piece length or demand is out of range";
            return false;
        }
        pieces += demand;
        if (pieces > max_pieces) {
            error = path + ": too many pieces";
            return false;
        }
        instance.types.push_back(std::make_pair(length, demand));
    }
    if (!in.eof()) {
        error = path + ": a line does not hold a length and a demand";
        return false;
    }
    if (static_cast<long long>(instance.types.size()) != type_count) {
        error = path + ": the number of piece types does not match the lines that follow";
        return false;
    }
    return true;
}

struct t_run_result {
    int32_t bars = 0;
    int32_t placed = 0;
    double waste = 0.0;
    std::vector<std::string> bar_lines;
    t_linear_optimizer* optimizer = nullptr;
    bool keep_bars = false;
};

void on_finished(int64_t user_data)
{
    t_run_result& result = *reinterpret_cast<t_run_result*>(user_data);
    t_linear_optimizer& o = *result.optimizer;
    o.get_NumberOfBars(result.bars);
    o.get_NumberOfCutPieces(result.placed);
    o.get_TotalWaste(result.waste);
    if (!result.keep_bars)
        return;
    for (int32_t b = 0; b < result.bars; ++b) {
        int32_t count = 0;
        int32_t stock_index = -1;
        int64_t stock_user = -1;
        o.GetBarNumberOfPieces(b, count, stock_index, stock_user);
        int32_t stock_length = 0;
        double price = 0.0;
        int32_t attribute = 0;
        int64_t user = 0;
        o.GetRepositoryPiece2(stock_index, stock_length, price, attribute, user);
        std::string line = std::to_string(b) + ";" + std::to_string(stock_length);
        for (int32_t j = 0; j < count; ++j) {
            int32_t repository_index = -1;
            int32_t demand_index = -1;
            uint8_t ox = 0, oy = 0, oz = 0;
            int64_t repository_user = 0;
            int64_t demand_user = 0;
            o.GetBarPiece(b, j, repository_index, demand_index, ox, oy, oz, repository_user, demand_user);
            int32_t length = 0;
            double a1 = 90.0, a2 = 90.0;
            int64_t piece_user = 0;
            o.GetDemandPiece(demand_index, length, a1, a2, piece_user);
            line += ";" + std::to_string(length);
        }
        result.bar_lines.push_back(line);
    }
}

void ignore_callback(int64_t) {}

bool parse_options(int argc, char** argv, t_options& options)
{
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        int64_t value = 0;
        if (arg == "--kerf" || arg == "--level" || arg == "--seed") {
            if (k + 1 >= argc || !read_integer(argv[k + 1], arg == "--seed" ? INT32_MIN : 0, INT32_MAX, value)) {
                std::fprintf(stderr, "%s needs an integer\n", arg.c_str());
                return false;
            }
            ++k;
            if (arg == "--kerf")
                options.kerf = static_cast<int32_t>(value);
            else if (arg == "--level")
                options.level = static_cast<int32_t>(value);
            else
                options.seed = static_cast<int32_t>(value);
        } else if (arg == "--bars") {
            if (k + 1 >= argc) {
                std::fprintf(stderr, "--bars needs a file name\n");
                return false;
            }
            options.bars_path = argv[++k];
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return false;
        } else {
            options.paths.push_back(arg);
        }
    }
    return !options.paths.empty();
}

std::vector<std::string> instance_files(const std::vector<std::string>& paths)
{
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            std::vector<std::string> inside;
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                if (entry.is_regular_file() && entry.path().extension() == ".txt")
                    inside.push_back(entry.path().string());
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else {
            files.push_back(path);
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv)
{
    t_options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr, "usage: linear_bench [--kerf K] [--level N] [--seed S] [--bars OUT] PATH...\n");
        return 2;
    }
    std::ofstream bars_out;
    if (!options.bars_path.empty()) {
        bars_out.open(options.bars_path);
        if (!bars_out) {
            std::fprintf(stderr, "cannot create %s\n", options.bars_path.c_str());
            return 1;
        }
    }

    int status = 0;
    std::printf("instance,bars,lower_bound,placed,pieces,waste,cpu_s,wall_s\n");
    for (const std::string& file : instance_files(options.paths)) {
        t_instance instance;
        std::string error;
        if (!read_instance(file, instance, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
            continue;
        }
        int64_t pieces = 0;
        int64_t total_length = 0;
        for (const auto& type : instance.types) {
            pieces += type.second;
            total_length += type.first * type.second;
        }
        const int64_t lower_bound = (total_length + instance.bar_length - 1) / instance.bar_length;

        t_linear_optimizer optimizer;
        t_run_result result;
        result.optimizer = &optimizer;
        result.keep_bars = bars_out.is_open();
        optimizer.on_finished.set(on_finished, reinterpret_cast<int64_t>(&result));
        optimizer.on_progress.set(ignore_callback, 0);
        optimizer.on_method_done.set(ignore_callback, 0);
        optimizer.on_length_done.set(ignore_callback, 0);
        optimizer.set_BladeWidth(options.kerf);
        optimizer.set_OptimizationLevel(options.level);
        optimizer.set_RandomSeed(options.seed);
        optimizer.set_NumberOfDemandPieces(static_cast<int32_t>(pieces));
        int32_t k = 0;
        for (size_t t = 0; t < instance.types.size(); ++t)
            for (int64_t q = 0; q < instance.types[t].second; ++q, ++k)
                optimizer.SetDemandPiece(k, static_cast<int32_t>(instance.types[t].first), 90.0, 90.0,
                                         static_cast<int64_t>(t));
        // As many bars as pieces: never fewer than a solution needs.
        optimizer.set_NumberOfRepositoryPieces(static_cast<int32_t>(pieces));
        for (int32_t s = 0; s < pieces; ++s)
            optimizer.SetRepositoryPiece2(s, static_cast<int32_t>(instance.bar_length), 1.0, 0, s);

        const std::clock_t cpu_start = std::clock();
        const auto wall_start = std::chrono::steady_clock::now();
        optimizer.Optimize();
        const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

        std::printf("%s,%d,%lld,%d,%lld,%.0f,%.3f,%.3f\n", instance.name.c_str(), result.bars,
                    static_cast<long long>(lower_bound), result.placed, static_cast<long long>(pieces), result.waste,
                    cpu, wall);
        std::fflush(stdout);
        for (const std::string& line : result.bar_lines)
            bars_out << line << "\n";
    }
    return status;
}
