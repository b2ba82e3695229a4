// Development runner of the true-shape nester: reads a small instance file,
// nests its parts on its sheets and prints the sheets used, the placed parts,
// the utilisation and the processor seconds; with --svg it also draws the
// result so that a person can look at it.
//
// Instance file: one outline per line, "part" or "sheet", the quantity and
// then the vertices as x,y pairs separated by blanks; "#" starts a comment:
//   part 12 0,0 40,0 40,40 0,40
//   sheet 3 0,0 100,0 100,100 0,100
// Usage: nesting_bench [--level N] [--seed S] [--gap D] [--step DEG]
//                      [--corner C] [--direction D] [--svg FILE] INSTANCE

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engines/nesting/nesting_optimizer.h"

namespace {

// More units than this in one instance are refused rather than allocated.
const int64_t max_units = 100000;
const int64_t max_vertices = 100000;
const double max_coordinate = 1e9;

struct t_outline_line {
    bool is_sheet = false;
    int64_t quantity = 0;
    std::vector<t_point> points;
};

struct t_options {
    int32_t level = 1;
    int32_t seed = 0;
    double gap = 0;
    double step = 90;
    int32_t corner = 0;
    int32_t direction = 0;
    std::string svg_path;
    std::string instance_path;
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

bool read_real(const char* text, double low, double high, double& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text, &end);
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(read) || read < low || read > high)
        return false;
    value = read;
    return true;
}

bool read_point(const std::string& word, t_point& point)
{
    const size_t comma = word.find(',');
    if (comma == std::string::npos)
        return false;
    const std::string x = word.substr(0, comma);
    const std::string y = word.substr(comma + 1);
    return read_real(x.c_str(), -max_coordinate, max_coordinate, point.x) &&
           read_real(y.c_str(), -max_coordinate, max_coordinate, point.y);
}

bool read_instance(const std::string& path, std::vector<t_outline_line>& lines, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string text;
    int line_number = 0;
    int64_t parts = 0;
    int64_t sheets = 0;
    int64_t vertices = 0;
    while (std::getline(in, text)) {
        ++line_number;
        const size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        std::string kind;
        if (!(words >> kind))
            continue;
        const std::string where = path + ":" + std::to_string(line_number) + ": ";
        t_outline_line line;
        if (kind == "sheet")
            line.is_sheet = true;
        else if (kind != "part") {
            error = where + "a line starts with \"part\" or \"sheet\"";
            return false;
        }
        std::string word;
        if (!(words >> word) || !read_integer(word.c_str(), 1, max_units, line.quantity)) {
            error = where + "the quantity is a whole number from 1 to " + std::to_string(max_units);
            return false;
        }
        while (words >> word) {
            t_point p;
            if (!read_point(word, p)) {
                error = where + "\"" + word + "\" is not an x,y pair";
                return false;
            }
            line.points.push_back(p);
        }
        if (line.points.size() < 3) {
            error = where + "an outline needs at least 3 vertices";
            return false;
        }
        vertices += int64_t(line.points.size());
        (line.is_sheet ? sheets : parts) += line.quantity;
        if (parts > max_units || sheets > max_units || vertices > max_vertices) {
            error = where + "the instance is too large";
            return false;
        }
        lines.push_back(line);
    }
    if (parts == 0 || sheets == 0) {
        error = path + ": the instance needs parts and sheets";
        return false;
    }
    return true;
}

// What on_finished reads: per sheet its stock index and the placed pieces.
struct t_drawn_sheet {
    int32_t stock_index = -1;
    double utilization = 0;
    std::vector<std::vector<t_point>> pieces;
};

struct t_run_result {
    t_nesting_optimizer* optimizer = nullptr;
    int32_t placed = 0;
    std::vector<t_drawn_sheet> sheets;
};

void collect_result(int64_t user)
{
    t_run_result& result = *reinterpret_cast<t_run_result*>(user);
    t_nesting_optimizer& opt = *result.optimizer;
    opt.get_number_of_placed_parts(result.placed);
    int32_t count = 0;
    opt.get_number_of_sheets(count);
    for (int32_t i = 0; i < count; ++i) {
        t_drawn_sheet sheet;
        int32_t pieces = 0;
        int64_t stock_user = 0;
        opt.get_sheet_number_of_pieces(i, pieces, sheet.stock_index, stock_user);
        opt.get_sheet_utilization(i, sheet.utilization, sheet.stock_index, stock_user);
        for (int32_t j = 0; j < pieces; ++j) {
            uint8_t type = 0, mirrored = 0;
            int32_t vertices = 0, holes = 0, stock_index = 0, part_index = 0;
            double cx = 0, cy = 0, r = 0, angle = 0, ox = 0, oy = 0;
            int64_t su = 0, pu = 0;
            opt.get_piece(i, j, type, vertices, cx, cy, r, angle, mirrored, holes, ox, oy, stock_index, part_index,
                          su, pu);
            std::vector<t_point> outline;
            for (int32_t v = 0; v < vertices; ++v) {
                uint8_t is_arc = 0, direction = 0;
                double x = 0, y = 0, ax = 0, ay = 0;
                int64_t tag = 0;
                opt.get_piece_vertex(i, j, v, is_arc, x, y, ax, ay, direction, stock_index, part_index, su, pu,
                                     tag);
                outline.push_back(t_point(x, y));
            }
            sheet.pieces.push_back(outline);
        }
        result.sheets.push_back(sheet);
    }
}

double polygon_area(const std::vector<t_point>& points)
{
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const t_point& a = points[i];
        const t_point& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum) / 2;
}

std::string svg_points(const std::vector<t_point>& points, double dx, double dy, double height)
{
    std::string text;
    char pair[64];
    for (const t_point& p : points) {
        // y grows downwards in SVG.
        std::snprintf(pair, sizeof pair, "%.4f,%.4f ", p.x + dx, height - (p.y + dy));
        text += pair;
    }
    return text;
}

bool write_svg(const std::string& path, const t_run_result& result, const std::vector<std::vector<t_point>>& stock)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    // The sheets one above the other, each in its own frame.
    double total_height = 0;
    double width = 0;
    std::vector<double> shift_y;
    std::vector<double> shift_x;
    const double margin = 10;
    for (const t_drawn_sheet& sheet : result.sheets) {
        const std::vector<t_point>& outline = stock[size_t(sheet.stock_index)];
        double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
        for (const t_point& p : outline) {
            min_x = std::min(min_x, p.x);
            min_y = std::min(min_y, p.y);
            max_x = std::max(max_x, p.x);
            max_y = std::max(max_y, p.y);
        }
        shift_x.push_back(margin - min_x);
        shift_y.push_back(total_height + margin - min_y);
        total_height += max_y - min_y + margin;
        width = std::max(width, max_x - min_x + 2 * margin);
    }
    total_height += margin;
    std::fprintf(file,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                 "viewBox=\"0 0 %.4f %.4f\">\n",
                 std::max(width, 1.0), std::max(total_height, 1.0), std::max(width, 1.0),
                 std::max(total_height, 1.0));
    for (size_t s = 0; s < result.sheets.size(); ++s) {
        const t_drawn_sheet& sheet = result.sheets[s];
        std::fprintf(file, "<polygon points=\"%s\" fill=\"#f4f1e8\" stroke=\"#555\" stroke-width=\"0.5\"/>\n",
                     svg_points(stock[size_t(sheet.stock_index)], shift_x[s], shift_y[s], total_height).c_str());
        for (size_t j = 0; j < sheet.pieces.size(); ++j)
            std::fprintf(file,
                         "<polygon points=\"%s\" fill=\"hsl(%zu,55%%,65%%)\" stroke=\"#222\" "
                         "stroke-width=\"0.3\"/>\n",
                         svg_points(sheet.pieces[j], shift_x[s], shift_y[s], total_height).c_str(),
                         (j * 47) % 360);
    }
    std::fprintf(file, "</svg>\n");
    return std::fclose(file) == 0;
}

void usage()
{
    std::fprintf(stderr, "usage: nesting_bench [--level N] [--seed S] [--gap D] [--step DEG] [--corner C] "
                         "[--direction D] [--svg FILE] INSTANCE\n");
}

bool read_options(int argc, char** argv, t_options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int64_t n = 0;
        if (arg == "--level" && read_integer(value, 1, 1000, n)) {
            options.level = int32_t(n);
            ++i;
        } else if (arg == "--seed" && read_integer(value, INT32_MIN, INT32_MAX, n)) {
            options.seed = int32_t(n);
            ++i;
        } else if (arg == "--corner" && read_integer(value, 0, 3, n)) {
            options.corner = int32_t(n);
            ++i;
        } else if (arg == "--direction" && read_integer(value, 0, 1, n)) {
            options.direction = int32_t(n);
            ++i;
        } else if (arg == "--gap" && read_real(value, 0, 1e6, options.gap)) {
            ++i;
        } else if (arg == "--step" && read_real(value, 0, 360, options.step)) {
            ++i;
        } else if (arg == "--svg" && value) {
            options.svg_path = value;
            ++i;
        } else if (!arg.empty() && arg[0] != '-' && options.instance_path.empty()) {
            options.instance_path = arg;
        } else {
            return false;
        }
    }
    return !options.instance_path.empty();
}

} // namespace

int main(int argc, char** argv)
{
    t_options options;
    if (!read_options(argc, argv, options)) {
        usage();
        return 2;
    }
    std::vector<t_outline_line> lines;
    std::string error;
    if (!read_instance(options.instance_path, lines, error)) {
        std::fprintf(stderr, "nesting_bench: %s\n", error.c_str());
        return 1;
    }

    t_nesting_optimizer opt;
    opt.set_optimization_level(options.level);
    opt.set_random_seed(options.seed);
    opt.set_cutter_diameter(options.gap);
    opt.set_starting_corner(uint8_t(options.corner));
    opt.set_starting_direction(uint8_t(options.direction));

    int32_t part_units = 0;
    int32_t stock_units = 0;
    for (const t_outline_line& line : lines)
        (line.is_sheet ? stock_units : part_units) += int32_t(line.quantity);
    opt.set_number_of_parts(part_units);
    opt.set_number_of_stock(stock_units);
    std::vector<std::vector<t_point>> stock_outlines;
    int32_t part = 0;
    int32_t sheet = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const t_outline_line& line = lines[l];
        const int32_t n = int32_t(line.points.size());
        for (int64_t u = 0; u < line.quantity; ++u) {
            if (line.is_sheet) {
                opt.set_stock(sheet, 0, n, 0, 0, 0, 0, 0, 0, int64_t(l));
                for (int32_t j = 0; j < n; ++j)
                    opt.set_stock_vertex(sheet, j, j, line.points[size_t(j)].x, line.points[size_t(j)].y);
                stock_outlines.push_back(line.points);
                ++sheet;
            } else {
                opt.set_part(part, 0, n, 0, 0, 0, 0, 0, options.step, 0, 0, int64_t(l));
                for (int32_t j = 0; j < n; ++j)
                    opt.set_part_vertex(part, j, j, line.points[size_t(j)].x, line.points[size_t(j)].y);
                ++part;
            }
        }
    }

    t_run_result result;
    result.optimizer = &opt;
    opt.on_finished.set(collect_result, int64_t(reinterpret_cast<intptr_t>(&result)));
    const std::clock_t start = std::clock();
    opt.optimize(nullptr, nullptr);
    const double seconds = double(std::clock() - start) / double(CLOCKS_PER_SEC);

    double placed_area = 0;
    double sheet_area = 0;
    for (const t_drawn_sheet& s : result.sheets) {
        for (const std::vector<t_point>& piece : s.pieces)
            placed_area += polygon_area(piece);
        sheet_area += polygon_area(stock_outlines[size_t(s.stock_index)]);
    }
    std::printf("sheets used: %zu of %d\n", result.sheets.size(), stock_units);
    std::printf("placed parts: %d of %d\n", result.placed, part_units);
    std::printf("utilisation: %.4f\n", sheet_area > 0 ? placed_area / sheet_area : 0.0);
    std::printf("cpu seconds: %.3f\n", seconds);

    if (!options.svg_path.empty() && !write_svg(options.svg_path, result, stock_outlines)) {
        std::fprintf(stderr, "nesting_bench: cannot write %s\n", options.svg_path.c_str());
        return 1;
    }
    return 0;
}
