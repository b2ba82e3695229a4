/*
 * Turns a pair of ID,WIDTH,HEIGHT[,COPIES] CSV files, or a pair of product XML files, into the
 * parts and stock lists the bench runner consumes, and derives an instance name from a file path.
 * read_csv_rows checks one CSV file into csv_row records and stops at the first bad line with a
 * message naming file and line. read_bench_csv_instance calls it for items, then bins, and maps
 * each row onto a part or a stock item, capping total units at sheet_bench_unit_limit. Both
 * readers end by numbering each list's entries by position in their index field.
 */
#include "sheet_bench_input.h"

#include "foundation/number_text.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct csv_row {
    double id = 0;
    double width = 0;   // WIDTH: along x
    double height = 0;  // HEIGHT: along y
    long copies = -1;   // -1: no COPIES column
    // The physical line number, counting blank lines, used in messages and copied into item_lines.
    int line = 0;
};

// An all-blank string gives an empty one, because begin stops once it meets end.
std::string trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r' || text[begin] == '\n'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                           text[end - 1] == '\n'))
        --end;
    return text.substr(begin, end - begin);
}

// Reads every data line of one CSV file of the layout ID,WIDTH,HEIGHT[,COPIES].
bool read_csv_rows(const char* path, std::vector<csv_row>& rows, std::string& error)
{
    // Binary mode keeps the CR of CRLF files in each line; trim removes it, so both line endings
    // read the same.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot open ") + path;
        return false;
    }
    std::string line;
    int number = 0;
    bool header_seen = false;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the numbers in messages match the lines of
        // the file.
        ++number;
        line = trim(line);
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string field;
        while (std::getline(s, field, ','))
            fields.push_back(trim(field));
        // Only the first non-blank line can be a header. It is skipped when its first field is not
        // a number and otherwise falls through as data, so a file without a header loses no row.
        if (!header_seen) {
            header_seen = true;
            double ignored = 0;
            if (fields.empty() || !parse_double_strict(fields[0].c_str(), ignored))
                continue;  // the header line
        }
        std::ostringstream where;
        where << path << " line " << number;
        if (fields.size() != 3 && fields.size() != 4) {
            error = where.str() + ": expected ID,WIDTH,HEIGHT[,COPIES]";
            return false;
        }
        csv_row row;
        row.line = number;
        // Any failed parse ends the whole read; rows appended before it stay in the vector, so the
        // vector is meaningless on false.
        if (!parse_double_strict(fields[0].c_str(), row.id) || !parse_double_strict(fields[1].c_str(), row.width) ||
            !parse_double_strict(fields[2].c_str(), row.height) || fields[1].empty() || fields[2].empty()) {
            error = where.str() + ": not a number";
            return false;
        }
        // The negated comparisons also refuse NaN, which fails every comparison.
        if (!(row.width > 0) || !(row.height > 0) || row.width > 1e9 || row.height > 1e9) {
            error = where.str() + ": sizes must be positive and at most 1e9";
            return false;
        }
        // A COPIES of 0 is accepted, and the part or bin then has quantity 0.
        if (fields.size() == 4) {
            if (!parse_long_strict(fields[3].c_str(), row.copies) || fields[3].empty() || row.copies < 0 ||
                row.copies > sheet_bench_unit_limit) {
                error = where.str() + ": COPIES must be a whole number from 0 to 1000000";
                return false;
            }
        }
        rows.push_back(row);
    }
    if (rows.empty()) {
        error = std::string(path) + ": no rows";
        return false;
    }
    return true;
}

}  // namespace

// Items are read first, so a bad items file is reported without opening the bins file; both reads
// write into the same error string.
bool read_bench_csv_instance(const char* items_path, const char* bins_path, bool allow_rotation,
                             t_parts_list& parts, t_stock_list& stock, std::string& error,
                             std::vector<int>* item_lines)
{
    std::vector<csv_row> items;
    std::vector<csv_row> bins;
    if (!read_csv_rows(items_path, items, error) || !read_csv_rows(bins_path, bins, error))
        return false;

    long long units = 0;
    parts.clear();
    for (size_t k = 0; k < items.size(); ++k) {
        t_part part;
        part.kind = 2;
        part.length = items[k].width;
        part.width = items[k].height;
        // A missing COPIES (-1) means one unit; the cast cannot overflow because COPIES was capped
        // at sheet_bench_unit_limit.
        part.quantity = items[k].copies < 0 ? 1 : int32_t(items[k].copies);
        part.grain = -1;
        part.allow_rotation = allow_rotation ? 1 : 0;
        part.use_it = 1;
        part.id = int32_t(items[k].id);
        units += part.quantity;
        // Checked on the running sum, so the row that crosses the limit is refused; e.g. two rows
        // of 600000 copies fail on the second.
        if (units > sheet_bench_unit_limit) {
            error = std::string(items_path) + ": more than 1000000 part units";
            return false;
        }
        parts.push_back(part);
    }
    for (int32_t k = 0; k < parts.count; ++k)
        parts.items[k].index = k;
    if (item_lines) {
        item_lines->clear();
        for (const csv_row& row : items)
            item_lines->push_back(row.line);
    }

    long long sheet_units = 0;
    stock.clear();
    for (size_t k = 0; k < bins.size(); ++k) {
        t_stock_item item;
        item.kind = 2;
        item.length = bins[k].width;
        item.width = bins[k].height;
        // A bin without limit: as many sheets as there are part units.
        item.quantity = bins[k].copies < 0 ? int32_t(units) : int32_t(bins[k].copies);
        item.grain = -1;
        item.use_it = 1;
        item.priority = 0;
        item.price = 0;
        item.id = int32_t(bins[k].id);
        // units is the final part total here, so each unlimited bin adds that many sheets; with
        // 600000 part units, two unlimited bins reach 1200000 and are refused.
        sheet_units += item.quantity;
        if (sheet_units > sheet_bench_unit_limit) {
            error = std::string(bins_path) + ": more than 1000000 sheet units";
            return false;
        }
        stock.push_back(item);
    }
    for (int32_t k = 0; k < stock.count; ++k)
        stock.items[k].index = k;
    return true;
}

bool read_bench_xml_instance(const char* parts_path, const char* stock_path, t_parts_list& parts,
                             t_stock_list& stock, std::string& error)
{
    if (!load_parts_file(parts, parts_path)) {
        error = std::string("cannot read the parts file ") + parts_path;
        return false;
    }
    if (!load_stock_file(stock, stock_path)) {
        error = std::string("cannot read the stock file ") + stock_path;
        return false;
    }
    // Indexes are renumbered by position, as the CSV reader does, whatever the files held.
    for (int32_t k = 0; k < parts.count; ++k)
        parts.items[k].index = k;
    for (int32_t k = 0; k < stock.count; ++k)
        stock.items[k].index = k;
    return true;
}

// Only '/' separates folders. E.g. "data/gcut1_items.csv" gives "gcut1", "a/b.xml" gives "b", and
// ".cfg" stays ".cfg" because a dot at position 0 is kept.
std::string bench_instance_name(const char* path)
{
    std::string name = path ? path : "";
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    for (const char* suffix : {"_items.csv", "_bins.csv"}) {
        const std::string s(suffix);
        // The name must be longer than the suffix, so "_bins.csv" alone is not cut to an empty
        // name and loses only ".csv".
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
            return name.substr(0, name.size() - s.size());
    }
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    return name;
}
