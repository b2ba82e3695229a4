#include "data/parts_list.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "data/numeric_locale.h"
#include "data/xml_io.h"
#include "lang/ui_text.h"

namespace {

// Quantities are added without overflowing: the sum stops at the int range.
int32_t add_quantity(int32_t a, int32_t b)
{
    int64_t sum = (int64_t)a + (int64_t)b;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return (int32_t)sum;
}

bool uses(const t_part& part) { return part.use_it != 0; }

}  // namespace

// ---------------------------------------------------------------- lifetime

t_parts_list::t_parts_list() : items(nullptr), count(0), saved(1) {}

t_parts_list::t_parts_list(const t_parts_list& other) : items(nullptr), count(0), saved(0)
{
    if (other.count > 0) {
        items = new t_part[other.count];
        for (int i = 0; i < other.count; ++i)
            items[i] = other.items[i];
        count = other.count;
    }
}

t_parts_list& t_parts_list::operator=(const t_parts_list& other)
{
    if (this == &other)
        return *this;
    t_part* copy = nullptr;
    if (other.count > 0) {
        copy = new t_part[other.count];
        for (int i = 0; i < other.count; ++i)
            copy[i] = other.items[i];
    }
    delete[] items;
    items = copy;
    count = other.count > 0 ? other.count : 0;
    saved = 0;
    return *this;
}

t_parts_list::~t_parts_list()
{
    delete[] items;
    items = nullptr;
    count = 0;
}

void t_parts_list::clear()
{
    saved = (saved && count == 0) ? 1 : 0;
    delete[] items;
    items = nullptr;
    count = 0;
}

void t_parts_list::reallocate(int length, int keep)
{
    t_part* array = length > 0 ? new t_part[length] : nullptr;
    for (int i = 0; i < keep && i < length; ++i)
        array[i] = items[i];
    delete[] items;
    items = array;
}

// ----------------------------------------------------------------- changes

int t_parts_list::add_or_merge(const t_part& part, int n)
{
    saved = 0;
    for (int i = 0; i < count; ++i) {
        if (items[i] == part) {
            items[i].quantity = add_quantity(items[i].quantity, n);
            return i;
        }
    }
    append_copy(part);
    items[count - 1].quantity = n;
    return count - 1;
}

void t_parts_list::append(const t_parts_list& other)
{
    if (other.count <= 0)
        return;
    if (&other == this) {
        t_parts_list copy(other);
        append(copy);
        return;
    }
    int total = count + other.count;
    reallocate(total, count);
    for (int i = 0; i < other.count; ++i)
        items[count + i] = other.items[i];
    count = total;
    saved = 0;
}

void t_parts_list::remove_at(int i)
{
    if (count <= 0 || i < 0 || i >= count)
        return;
    saved = 0;
    if (i == count - 1) {
        --count;  // the part stays allocated beyond the count
        return;
    }
    t_part* array = new t_part[count - 1];
    for (int k = 0, to = 0; k < count; ++k)
        if (k != i)
            array[to++] = items[k];
    delete[] items;
    items = array;
    --count;
}

void t_parts_list::push_back(const t_part& part)
{
    append_copy(part);
    saved = 0;
}

void t_parts_list::append_copy(const t_part& part)
{
    // The part may lie in the old array, so it is copied before that goes.
    t_part* array = new t_part[count + 1];
    for (int i = 0; i < count; ++i)
        array[i] = items[i];
    array[count] = part;
    delete[] items;
    items = array;
    ++count;
}

bool t_parts_list::merge_duplicates()
{
    for (int i = 0; i < count; ++i) {
        int j = i + 1;
        while (j < count) {
            if (items[j] == items[i]) {
                items[i].quantity = add_quantity(items[i].quantity, items[j].quantity);
                for (int k = j; k + 1 < count; ++k)
                    items[k] = items[k + 1];
                --count;
            } else {
                ++j;
            }
        }
    }
    saved = 0;
    return true;
}

void t_parts_list::reserve(int n)
{
    if (n <= 0 || n > INT32_MAX - count)
        return;
    reallocate(count + n, count);
}

bool t_parts_list::round_to_fraction(int n)
{
    bool changed = false;
    for (int i = 0; i < count; ++i)
        changed = items[i].round_to_fraction(n) || changed;
    if (changed)
        saved = 0;
    return changed;
}

// ----------------------------------------------------------------- queries

bool t_parts_list::has_true_shape_part(const char* material) const
{
    for (int i = 0; i < count; ++i)
        if (uses(items[i]) && items[i].material.compare(material) == 0 && items[i].is_true_shape())
            return true;
    return false;
}

bool t_parts_list::has_any_true_shape_part() const
{
    for (int i = 0; i < count; ++i)
        if (items[i].is_true_shape())
            return true;
    return false;
}

int64_t t_parts_list::count_linear_units() const
{
    int64_t units = 0;
    for (int i = 0; i < count; ++i)
        if (uses(items[i]) && items[i].is_linear())
            units += items[i].quantity;
    return units;
}

int64_t t_parts_list::count_rectangular_units() const
{
    int64_t units = 0;
    for (int i = 0; i < count; ++i)
        if (uses(items[i]) && items[i].is_rectangular())
            units += items[i].quantity;
    return units;
}

// ---------------------------------------------------------------- XML rows

bool t_parts_list::write_xml(pugi::xml_node node) const
{
    for (int i = 0; i < count; ++i)
        items[i].write_xml(node.append_child("row"));
    return true;
}

bool t_parts_list::write_xml_true_shape(pugi::xml_node node) const
{
    for (int i = 0; i < count; ++i)
        items[i].write_xml_true_shape(node.append_child("row"));
    return true;
}

bool t_parts_list::write_xml_linear(pugi::xml_node node) const
{
    for (int i = 0; i < count; ++i)
        items[i].write_xml_linear(node.append_child("row"));
    return true;
}

bool t_parts_list::read_xml(pugi::xml_node node)
{
    delete[] items;
    items = nullptr;
    count = 0;

    int rows = 0;
    for (pugi::xml_node row = node.child("row"); row && rows < INT32_MAX; row = row.next_sibling("row"))
        ++rows;
    if (rows == 0)
        return true;

    items = new t_part[rows];
    int i = 0;
    for (pugi::xml_node row = node.child("row"); row && i < rows; row = row.next_sibling("row"), ++i) {
        items[i].read_xml(row);
        items[i].index = i;
    }
    count = rows;
    return true;
}

// --------------------------------------------------------------- XML files

namespace {

enum t_row_form { row_rectangular, row_true_shape, row_linear };

bool save_parts(t_parts_list& list, const char* path, t_row_form form)
{
    pugi::xml_document doc;
    pugi::xml_node parts = xml_new_data(doc).append_child("parts");
    {
        t_numeric_locale_guard c_numbers;
        if (form == row_true_shape)
            list.write_xml_true_shape(parts);
        else if (form == row_linear)
            list.write_xml_linear(parts);
        else
            list.write_xml(parts);
    }
    bool ok = xml_save_document(doc, path);
    list.saved = ok ? 1 : 0;
    return ok;
}

}  // namespace

bool save_parts_file(t_parts_list& list, const char* path) { return save_parts(list, path, row_rectangular); }

bool save_parts_file_true_shape(t_parts_list& list, const char* path)
{
    return save_parts(list, path, row_true_shape);
}

bool save_parts_file_linear(t_parts_list& list, const char* path) { return save_parts(list, path, row_linear); }

bool load_parts_file(t_parts_list& list, const char* path)
{
    list.saved = 1;
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    if (!data)
        return false;
    pugi::xml_node parts = data.child("parts");
    if (!parts)
        return false;
    t_numeric_locale_guard c_numbers;
    list.read_xml(parts);
    return true;
}

// --------------------------------------------------------------------- CSV

namespace {

// A CSV file being written: every write is checked, and `finish` answers
// whether all of them and the close succeeded.
class t_csv_writer {
public:
    t_csv_writer(const char* path, char separator)
        : file(path != nullptr ? std::fopen(path, "w") : nullptr), separator_char(separator), ok(file != nullptr)
    {
    }
    ~t_csv_writer()
    {
        if (file != nullptr)
            std::fclose(file);
    }
    t_csv_writer(const t_csv_writer&) = delete;
    t_csv_writer& operator=(const t_csv_writer&) = delete;

    bool opened() const { return file != nullptr; }

    void raw(const char* text)
    {
        if (ok && std::fputs(text, file) < 0)
            ok = false;
    }
    void end_field() { put(separator_char); }
    void end_line() { put('\n'); }

    // A value followed by the separator.
    void size(const t_mixed_number& value)
    {
        raw(mixed_number_to_string(value).c_str());
        end_field();
    }
    void integer(int value)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d", value);
        raw(buffer);
        end_field();
    }
    void real(double value)
    {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%lf", value);
        raw(buffer);
        end_field();
    }
    // A free text; quoted when it holds the separator, a quote or a line break.
    void text(const t_string& value, bool with_separator = true)
    {
        t_string quoted(value);
        quoted.quote_for_csv(separator_char);
        raw(quoted.c_str());
        if (with_separator)
            end_field();
    }

    bool finish()
    {
        if (file == nullptr)
            return false;
        if (std::fflush(file) != 0 || std::ferror(file))
            ok = false;
        if (std::fclose(file) != 0)
            ok = false;
        file = nullptr;
        return ok;
    }

private:
    void put(char c)
    {
        if (ok && std::fputc(c, file) == EOF)
            ok = false;
    }

    std::FILE* file;
    char separator_char;
    bool ok;
};

}  // namespace

bool write_parts_csv_plain(const t_parts_list& list, const char* path, char separator)
{
    t_csv_writer out(path, separator);
    if (!out.opened())
        return false;
    for (int i = 0; i < list.count; ++i) {
        const t_part& part = list.items[i];
        out.size(part.length);
        out.size(part.width);
        out.integer(part.quantity);
        out.end_line();
    }
    return out.finish();
}

bool write_parts_csv(const t_parts_list& list, const char* path, char separator)
{
    t_csv_writer out(path, separator);
    if (!out.opened())
        return false;
    out.raw("\xEF\xBB\xBF");
    // Length, Width, Quantity, Material, Texture, Label, 4 x Edge bands,
    // 4 x Grinding, Customer.
    const int titles[15] = {156, 396, 253, 174, 433, 149, 91, 91, 91, 91, 1, 1, 1, 1, 59};
    for (int t = 0; t < 15; ++t) {
        out.raw(ui_text(titles[t]));
        if (t < 14)
            out.end_field();
    }
    out.end_line();
    for (int i = 0; i < list.count; ++i) {
        const t_part& part = list.items[i];
        out.size(part.length);
        out.size(part.width);
        out.integer(part.quantity);
        out.text(part.material);
        out.integer(part.grain);
        out.text(part.label);
        out.text(part.edge_band.top_name);
        out.text(part.edge_band.left_name);
        out.text(part.edge_band.bottom_name);
        out.text(part.edge_band.right_name);
        out.size(part.grinding.top);
        out.size(part.grinding.left);
        out.size(part.grinding.bottom);
        out.size(part.grinding.right);
        out.text(part.customer, false);
        out.end_line();
    }
    return out.finish();
}

bool write_parts_csv_true_shape(const t_parts_list& list, const char* path, char separator)
{
    t_csv_writer out(path, separator);
    if (!out.opened())
        return false;
    for (int i = 0; i < list.count; ++i) {
        const t_part& part = list.items[i];
        out.size(part.length);
        out.size(part.width);
        out.integer(part.quantity);
        out.text(part.material);
        out.real(part.rotation_step);
        out.integer(part.allow_mirror);
        out.text(part.label);
        out.text(part.customer);
        out.integer(part.color);
        out.end_line();
    }
    return out.finish();
}

bool write_parts_csv_linear(const t_parts_list& list, const char* path, char separator)
{
    t_csv_writer out(path, separator);
    if (!out.opened())
        return false;
    for (int i = 0; i < list.count; ++i) {
        const t_part& part = list.items[i];
        out.size(part.length);
        out.integer(part.quantity);
        out.size(part.width);
        out.text(part.material);
        out.text(part.label);
        out.real(part.angle_1);
        out.real(part.angle_2);
        out.text(part.customer);
        out.end_line();
    }
    return out.finish();
}

namespace {

// The lines of a CSV file that are longer than 4 characters, the line feed
// included, each without its line end. Lines are read whole, however long.
// Answers false when the file cannot be opened or read.
bool read_csv_lines(const char* path, std::vector<std::string>& lines)
{
    if (path == nullptr)
        return false;
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return false;
    std::string line;
    bool at_end = false;
    while (!at_end) {
        int c = std::fgetc(file);
        if (c == EOF)
            at_end = true;
        else if (c != '\n') {
            line += (char)c;
            continue;
        }
        size_t counted = line.size() + (at_end ? 0 : 1);
        if (counted > 4) {
            // A carriage return of a CRLF line end is part of the line end.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        line.clear();
    }
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Splits one line into its fields at the separator. The text after the last
// separator is the last field (an empty one when the line ends with the
// separator). Quotes have no meaning; blanks belong to the fields.
std::vector<t_string> split_csv_line(const std::string& line, char separator)
{
    std::vector<t_string> fields;
    std::string text = line + '\n';
    const char* position = text.c_str();
    t_string field;
    int length = 0;
    while (*position != '\0' && next_csv_field(position, separator, field, length)) {
        fields.push_back(field);
        position += length + 1;
    }
    return fields;
}

void read_part_fields(t_part& part, const std::vector<t_string>& fields)
{
    for (size_t f = 0; f < fields.size() && f < 15; ++f) {
        const char* text = fields[f].c_str();
        switch (f) {
        case 0: read_size_text(part.length, text); break;
        case 1: read_size_text(part.width, text); break;
        case 2: part.quantity = text_to_int(text); break;
        case 3: part.material = fields[f]; break;
        case 4: part.allow_rotation = text_to_int(text) > 0 ? 1 : 0; break;
        case 5: part.label = fields[f]; break;
        case 6: part.edge_band.top_name = fields[f]; break;
        case 7: part.edge_band.left_name = fields[f]; break;
        case 8: part.edge_band.bottom_name = fields[f]; break;
        case 9: part.edge_band.right_name = fields[f]; break;
        case 10: read_size_text(part.grinding.top, text); break;
        case 11: read_size_text(part.grinding.left, text); break;
        case 12: read_size_text(part.grinding.bottom, text); break;
        case 13: read_size_text(part.grinding.right, text); break;
        case 14: part.customer = fields[f]; break;
        }
    }
}

// Replaces the list's parts by `n` default parts (count 0).
void reset_parts(t_parts_list& list, size_t n)
{
    delete[] list.items;
    list.items = n > 0 ? new t_part[n] : nullptr;
    list.count = 0;
}

}  // namespace

bool read_parts_csv(t_parts_list& list, const char* path, char separator)
{
    std::vector<std::string> lines;
    if (!read_csv_lines(path, lines) || lines.size() > (size_t)INT32_MAX)
        return false;
    reset_parts(list, lines.size());
    for (const std::string& line : lines) {
        read_part_fields(list.items[list.count], split_csv_line(line, separator));
        ++list.count;
    }
    return true;
}

bool read_parts_csv_plain(t_parts_list& list, const char* path, char separator)
{
    std::vector<std::string> lines;
    if (!read_csv_lines(path, lines) || lines.size() > (size_t)INT32_MAX)
        return false;
    reset_parts(list, lines.size());
    for (const std::string& line : lines) {
        std::vector<t_string> fields = split_csv_line(line, separator);
        // A separator at the end of the line closes the last field.
        if (!fields.empty() && fields.back().length() == 0 && !line.empty() && line.back() == separator)
            fields.pop_back();
        if (fields.size() != 3)
            return false;
        read_part_fields(list.items[list.count], fields);
        ++list.count;
    }
    return true;
}
