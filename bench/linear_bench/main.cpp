// Development runner of the 1-D bar optimiser: reads cutting-stock instances
// in the common text layout (the number of piece types, the bar length, then
// one "length demand" pair per line), runs Optimize on each and prints one
// CSV line per instance:
//   instance,bars,lower_bound,placed,pieces,waste,cpu_s,wall_s
// Usage: see usage_text. A PATH that is a folder stands for every .txt file
// in it, in name order. Exit status: 0 done, 1 an instance could not be read,
// 2 bad command line, 9 some pieces not placed (each named on standard error,
// the instance's line printed all the same); 1 wins over 9.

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
#include <sstream>
#include <string>
#include <vector>

#include "engines/linear/linear_optimizer.h"

namespace {

// More pieces than this in one instance are refused rather than allocated.
const int64_t max_pieces = 5000000;

// Some pieces could not be placed.
constexpr int exit_not_all_placed = 9;

// One parsed instance. types and lines run in parallel: lines[t] is the file line where types[t]'s
// length was read, used in messages.
struct t_instance {
    std::string name;
    int64_t bar_length = 0;
    std::vector<std::pair<int64_t, int64_t>> types;  // length, demand
    std::vector<int> lines;                           // the file line of every type
};

// The defaults are used when no option is given. An empty bars_path means no bar file is written.
struct t_options {
    int32_t kerf = 0;
    int32_t level = 1;
    int32_t seed = 0;
    std::string bars_path;
    std::vector<std::string> paths;
};

// Succeeds only when the whole text is one base-10 number within [low, high]. Trailing characters
// ("12x" stops at 'x'), overflow (errno set) and an empty or null text all fail, and value is left
// untouched.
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

const char* const usage_text =
    "usage: linear_bench [--kerf K] [--level N] [--seed S] [--bars OUT] PATH...\n"
    "  --kerf K     blade width, 0 to 2147483647 (default 0)\n"
    "  --level N    optimisation level, 0 to 2147483647 (default 1)\n"
    "  --seed S     random seed, -2147483648 to 2147483647 (default 0)\n"
    "  --bars OUT   write every bar as bar;stock_length;piece_length;... to OUT\n"
    "  --help       this text\n"
    "  PATH         an instance file, or a folder: its .txt files in name order\n"
    "Prints instance,bars,lower_bound,placed,pieces,waste,cpu_s,wall_s. Exit status: 0 done,\n"
    "1 an instance could not be read, 2 bad command line, 9 not every piece placed.\n";

// One whitespace-separated number of an instance file and its line.
struct t_token {
    long long value = 0;
    int line = 0;
};

// Reads one instance; false with a message ("FILE line N: ...") when the
// file does not follow the layout.
bool read_instance(const std::string& path, t_instance& instance, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    instance.name = std::filesystem::path(path).stem().string();
    std::vector<t_token> tokens;
    std::string text;
    int number = 0;
    // Every number is collected first with its line, then paired by position, so a length and its
    // demand may sit on different lines. Any non-number fails at once.
    while (std::getline(in, text)) {
        ++number;
        std::istringstream words(text);
        std::string word;
        while (words >> word) {
            t_token token;
            token.line = number;
            int64_t value = 0;
            if (!read_integer(word.c_str(), INT64_MIN, INT64_MAX, value)) {
                error = path + " line " + std::to_string(number) + ": \"" + word + "\" is not a whole number";
                return false;
            }
            token.value = value;
            tokens.push_back(token);
        }
    }
    const auto at = [&](const t_token& token) { return path + " line " + std::to_string(token.line) + ": "; };
    // The first two numbers are the type count (at least 1) and the bar length, which must fit in
    // int32_t because it is passed to the optimiser as one.
    if (tokens.size() < 2 || tokens[0].value < 1 || tokens[1].value < 1 || tokens[1].value > INT32_MAX) {
        error = path + ": the first two lines must hold the number of piece types and the bar length "
                       "(1 to 2147483647)";
        return false;
    }
    instance.bar_length = tokens[1].value;
    int64_t pieces = 0;
    size_t k = 2;
    // Pairs start at the third number. A single leftover number ends the loop and is reported
    // below.
    for (; k + 1 < tokens.size(); k += 2) {
        const long long length = tokens[k].value;
        const long long demand = tokens[k + 1].value;
        if (length < 1 || length > INT32_MAX) {
            error = at(tokens[k]) + "a piece length must be from 1 to 2147483647";
            return false;
        }
        // A demand of 0 is allowed. Each demand is checked before it is added, so the running sum
        // never exceeds twice max_pieces and cannot overflow.
        if (demand < 0 || demand > max_pieces) {
            error = at(tokens[k + 1]) + "a demand must be from 0 to " + std::to_string(max_pieces);
            return false;
        }
        pieces += demand;
        if (pieces > max_pieces) {
            error = at(tokens[k + 1]) + "more than " + std::to_string(max_pieces) + " pieces";
            return false;
        }
        instance.types.push_back(std::make_pair(length, demand));
        instance.lines.push_back(tokens[k].line);
    }
    if (k < tokens.size()) {
        error = at(tokens[k]) + "a line does not hold a length and a demand";
        return false;
    }
    // The declared type count is only checked after every pair has been read, so a wrong count is
    // reported even when the pairs are well formed.
    if (static_cast<long long>(instance.types.size()) != tokens[0].value) {
        error = path + ": the number of piece types does not match the lines that follow";
        return false;
    }
    return true;
}

// Filled in by on_finished. optimizer must point at the running optimiser, and keep_bars decides
// whether bar_lines is built.
struct t_run_result {
    int32_t bars = 0;
    int32_t placed = 0;
    double waste = 0.0;
    std::vector<std::string> bar_lines;
    t_linear_optimizer* optimizer = nullptr;
    bool keep_bars = false;
};

// user_data carries the address of the t_run_result that main set up, converted to int64_t.
void on_finished(int64_t user_data)
{
    t_run_result& result = *reinterpret_cast<t_run_result*>(user_data);
    t_linear_optimizer& o = *result.optimizer;
    o.get_NumberOfBars(result.bars);
    o.get_NumberOfCutPieces(result.placed);
    o.get_TotalWaste(result.waste);
    if (!result.keep_bars)
        return;
    // Each bar becomes "bar;stock_length;piece_length;...". The stock length comes from the
    // repository piece the bar was cut from, and each piece length from its demand entry.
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

// The progress, method and length callbacks are given this no-op.
void ignore_callback(int64_t) {}

// 0 go on, 1 the help was asked for, 2 a bad command line (said on stderr).
int parse_options(int argc, char** argv, t_options& options)
{
    // --help returns at once, so later arguments go unchecked; an earlier bad option has already
    // returned 2.
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        int64_t value = 0;
        if (arg == "--help" || arg == "-h") {
            return 1;
        } else if (arg == "--kerf" || arg == "--level" || arg == "--seed") {
            // Only the seed may be negative; kerf and level start at 0.
            const int64_t low = arg == "--seed" ? INT32_MIN : 0;
            if (k + 1 >= argc || !read_integer(argv[k + 1], low, INT32_MAX, value)) {
                std::fprintf(stderr, "linear_bench: %s needs a whole number from %lld to %d%s%s\n", arg.c_str(),
                             static_cast<long long>(low), INT32_MAX, k + 1 < argc ? ": " : "",
                             k + 1 < argc ? argv[k + 1] : "");
                return 2;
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
                std::fprintf(stderr, "linear_bench: --bars needs a file name\n");
                return 2;
            }
            options.bars_path = argv[++k];
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "linear_bench: unknown option %s\n", arg.c_str());
            return 2;
        } else {
            options.paths.push_back(arg);
        }
    }
    if (options.paths.empty()) {
        std::fprintf(stderr, "linear_bench: no instance given\n");
        return 2;
    }
    return 0;
}

std::vector<std::string> instance_files(const std::vector<std::string>& paths)
{
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        // An error from is_directory counts as "not a directory". The path is then passed on as a
        // file, and read_instance reports that it cannot open it.
        if (std::filesystem::is_directory(path, error)) {
            std::vector<std::string> inside;
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                if (entry.is_regular_file() && entry.path().extension() == ".txt")
                    inside.push_back(entry.path().string());
            // The folder's .txt files are sorted by their full path strings.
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
    const int parsed = parse_options(argc, argv, options);
    if (parsed == 1) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (parsed != 0) {
        std::fputs(usage_text, stderr);
        return 2;
    }
    std::ofstream bars_out;
    if (!options.bars_path.empty()) {
        bars_out.open(options.bars_path);
        if (!bars_out) {
            std::fprintf(stderr, "linear_bench: cannot create %s\n", options.bars_path.c_str());
            return 1;
        }
    }

    int status = 0;
    std::printf("instance,bars,lower_bound,placed,pieces,waste,cpu_s,wall_s\n");
    // An unreadable instance sets status 1 and the loop goes on. Status 9 is only set while status
    // is still 0, so 1 is never replaced.
    for (const std::string& file : instance_files(options.paths)) {
        t_instance instance;
        std::string error;
        if (!read_instance(file, instance, error)) {
            std::fprintf(stderr, "linear_bench: %s\n", error.c_str());
            status = 1;
            continue;
        }
        // A piece longer than the bar cannot be cut: named, and left out of
        // the engine's demand.
        int64_t too_long = 0;
        // too_long counts the units of every type longer than the bar. Those units are named here
        // and never given to the engine.
        for (size_t t = 0; t < instance.types.size(); ++t) {
            if (instance.types[t].first <= instance.bar_length || instance.types[t].second == 0)
                continue;
            std::fprintf(stderr, "linear_bench: %s line %d: %lld pieces of length %lld not placed: longer than the bar (%lld)\n",
                         file.c_str(), instance.lines[t], static_cast<long long>(instance.types[t].second),
                         static_cast<long long>(instance.types[t].first), static_cast<long long>(instance.bar_length));
            too_long += instance.types[t].second;
        }
        int64_t pieces = 0;
        int64_t total_length = 0;
        for (const auto& type : instance.types) {
            pieces += type.second;
            total_length += type.first * type.second;
        }
        // Rounded-up total length over bar length, counting too-long pieces too. For example, a
        // total of 250 on bars of 100 gives 3.
        const int64_t lower_bound = (total_length + instance.bar_length - 1) / instance.bar_length;

        t_linear_optimizer optimizer;
        t_run_result result;
        result.optimizer = &optimizer;
        result.keep_bars = bars_out.is_open();
        // result's address is the callback's user data. result lives until the end of this loop
        // pass, after Optimize returns.
        optimizer.on_finished.set(on_finished, reinterpret_cast<int64_t>(&result));
        optimizer.on_progress.set(ignore_callback, 0);
        optimizer.on_method_done.set(ignore_callback, 0);
        optimizer.on_length_done.set(ignore_callback, 0);
        optimizer.set_BladeWidth(options.kerf);
        optimizer.set_OptimizationLevel(options.level);
        optimizer.set_RandomSeed(options.seed);
        optimizer.set_NumberOfDemandPieces(static_cast<int32_t>(pieces - too_long));
        // k numbers only the pieces given to the engine, from 0 to pieces - too_long - 1. Types
        // longer than the bar are skipped by the inner loop's condition, and each piece's user
        // value is its type index t.
        int32_t k = 0;
        for (size_t t = 0; t < instance.types.size(); ++t)
            for (int64_t q = 0; q < instance.types[t].second && instance.types[t].first <= instance.bar_length;
                 ++q, ++k)
                optimizer.SetDemandPiece(k, static_cast<int32_t>(instance.types[t].first), 90.0, 90.0,
                                         static_cast<int64_t>(t));
        // As many bars as pieces: never fewer than a solution needs.
        optimizer.set_NumberOfRepositoryPieces(static_cast<int32_t>(pieces));
        // Each stock bar has the instance's length, price 1.0 and its own index as user value.
        for (int32_t s = 0; s < pieces; ++s)
            optimizer.SetRepositoryPiece2(s, static_cast<int32_t>(instance.bar_length), 1.0, 0, s);

        const std::clock_t cpu_start = std::clock();
        const auto wall_start = std::chrono::steady_clock::now();
        // When every piece is too long, Optimize is skipped and the line reports the zero counts
        // result started with.
        if (pieces > too_long)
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
        // Any unplaced piece, too-long ones included, gives status 9. The extra message counts
        // only pieces that were given to the engine and not placed.
        if (result.placed < pieces) {
            if (result.placed + too_long < pieces)
                std::fprintf(stderr, "linear_bench: %s: %lld pieces not placed\n", file.c_str(),
                             static_cast<long long>(pieces - too_long - result.placed));
            if (status == 0)
                status = exit_not_all_placed;
        }
    }
    return status;
}
