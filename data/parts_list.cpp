/*
 * Keeps a project's demand as a value array of t_part with a saved flag, and moves it to and from
 * XML rows, parts files and CSV. The array work (copying, growing, removing, sorting, XML rows)
 * goes through the record_array helpers, while each part's own methods supply equality, rounding
 * and the row contents. Most changes clear saved; read_xml leaves it alone, and the file savers
 * and loader set it. The CSV readers pass each line through read_csv_records to read_part_fields,
 * which fills one part by column position.
 */
#include "data/parts_list.h"

#include <climits>
#include <string>
#include <vector>

#include "data/csv_text.h"
#include "data/record_list.h"
#include "data/xml_io.h"

// ---------------------------------------------------------------- lifetime

t_parts_list::t_parts_list() : items(nullptr), count(0), saved(1) {}

// Starts from an empty array so exact_array_assign only has to copy; saved 0 marks the copy as not
// yet written anywhere.
t_parts_list::t_parts_list(const t_parts_list& other) : items(nullptr), count(0), saved(0)
{
    exact_array_assign(items, count, other.items, other.count);
}

t_parts_list& t_parts_list::operator=(const t_parts_list& other)
{
    // Returning early keeps a self-assignment from clearing saved.
    if (this == &other)
        return *this;
    exact_array_assign(items, count, other.items, other.count);
    saved = 0;
    return *this;
}

t_parts_list::~t_parts_list() { exact_array_clear(items, count); }

void t_parts_list::clear()
{
    // Clearing a non-empty list is a change: saved 1 with count 3 becomes 0, while saved 1 with
    // count 0 stays 1.
    saved = (saved && count == 0) ? 1 : 0;
    exact_array_clear(items, count);
}

void t_parts_list::reallocate(int length, int keep) { record_array_reallocate(items, length, keep); }

// ----------------------------------------------------------------- changes

int t_parts_list::add_or_merge(const t_part& part, int n)
{
    // saved is cleared before the search, so a merge counts as a change too. The match uses
    // t_part's operator==, which ignores quantity, kind, index and id, so the first part equal in
    // every other field takes the added quantity.
    saved = 0;
    for (int i = 0; i < count; ++i) {
        if (items[i] == part) {
            items[i].quantity = add_quantity_clamped(items[i].quantity, n);
            return i;
        }
    }
    append_copy(part);
    // The new row takes n, not the quantity carried by `part`: a part with quantity 5 added with n
    // 2 becomes a row of 2.
    items[count - 1].quantity = n;
    return count - 1;
}

void t_parts_list::append(const t_parts_list& other)
{
    if (other.count <= 0)
        return;
    // Appending a list to itself goes through a copy, because reallocate replaces items and would
    // otherwise replace the very array being read.
    if (&other == this) {
        t_parts_list copy(other);
        append(copy);
        return;
    }
    int total = count + other.count;
    // The first count parts are carried into the larger array; the loop then assigns into slots
    // count to total-1, which is why count is raised only afterwards.
    reallocate(total, count);
    for (int i = 0; i < other.count; ++i)
        items[count + i] = other.items[i];
    count = total;
    saved = 0;
}

void t_parts_list::remove_at(int i)
{
    // An index outside the list reports record_not_removed, and saved then keeps its value.
    if (record_array_remove_at(items, count, i) != record_not_removed)
        saved = 0;
}

void t_parts_list::push_back(const t_part& part)
{
    append_copy(part);
    saved = 0;
}

void t_parts_list::append_copy(const t_part& part) { exact_array_append(items, count, part); }

bool t_parts_list::merge_duplicates()
{
    // After a match j is not advanced, since the shift has moved the next unchecked part into slot
    // j. Example: A2, B1, A3, A1 becomes A6, B1. Only count shrinks; the elements past it stay
    // allocated, and saved is cleared even when nothing merged.
    for (int i = 0; i < count; ++i) {
        int j = i + 1;
        while (j < count) {
            if (items[j] == items[i]) {
                items[i].quantity = add_quantity_clamped(items[i].quantity, items[j].quantity);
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
    // The second test stops count + n from overflowing: with count 10, n = INT32_MAX is ignored.
    if (n <= 0 || n > INT32_MAX - count)
        return;
    reallocate(count + n, count);
}

bool t_parts_list::round_to_fraction(int n)
{
    // Only a change clears saved; rounding that leaves every part as it was keeps the list saved.
    bool changed = record_array_round_to_fraction(items, count, n);
    if (changed)
        saved = 0;
    return changed;
}

// ----------------------------------------------------------------- queries

bool t_parts_list::has_true_shape_part(const char* material) const
{
    return any_record(items, count, [material](const t_part& part) {
        // Unused parts are skipped first, then the material must match exactly by compare, and
        // only then is the outline checked.
        return part.use_it != 0 && part.material.compare(material) == 0 && part.is_true_shape();
    });
}

bool t_parts_list::has_any_true_shape_part() const
{
    return any_record(items, count, [](const t_part& part) { return part.is_true_shape(); });
}

int64_t t_parts_list::count_linear_units() const
{
    return count_used_units(items, count, [](const t_part& part) { return part.is_linear(); });
}

int64_t t_parts_list::count_rectangular_units() const
{
    return count_used_units(items, count, [](const t_part& part) { return part.is_rectangular(); });
}

// ---------------------------------------------------------------- XML rows

bool t_parts_list::write_xml(pugi::xml_node node) const
{
    // The template argument picks which t_part writer fills each row, so the three forms share one
    // loop.
    record_array_write_xml<t_part, &t_part::write_xml>(items, count, node);
    return true;
}

bool t_parts_list::write_xml_true_shape(pugi::xml_node node) const
{
    record_array_write_xml<t_part, &t_part::write_xml_true_shape>(items, count, node);
    return true;
}

bool t_parts_list::write_xml_linear(pugi::xml_node node) const
{
    record_array_write_xml<t_part, &t_part::write_xml_linear>(items, count, node);
    return true;
}

bool t_parts_list::read_xml(pugi::xml_node node)
{
    // saved is left alone here; load_parts_file sets it.
    record_array_read_xml(items, count, node);
    return true;
}

// --------------------------------------------------------------- XML files

bool save_parts_file(t_parts_list& list, const char* path)
{
    return save_record_file(list, path, "parts", rows_rectangular);
}

bool save_parts_file_true_shape(t_parts_list& list, const char* path)
{
    return save_record_file(list, path, "parts", rows_true_shape);
}

bool save_parts_file_linear(t_parts_list& list, const char* path)
{
    return save_record_file(list, path, "parts", rows_linear);
}

bool load_parts_file(t_parts_list& list, const char* path)
{
    // saved is set before loading, so it is 1 afterwards even when the load answers false.
    list.saved = 1;
    return load_record_file(list, path, "parts");
}

// --------------------------------------------------------------------- CSV

bool write_parts_csv_plain(const t_parts_list& list, const char* path, char separator)
{
    return write_csv_file(path, separator, [&list](t_csv_out& out) {
        // Three columns per part, with no header or byte order mark; sizes go through out.size.
        for (int i = 0; i < list.count; ++i) {
            const t_part& part = list.items[i];
            out.size(part.length);
            out.size(part.width);
            out.integer(part.quantity);
            out.end_line();
        }
    });
}

bool write_parts_csv(const t_parts_list& list, const char* path, char separator)
{
    return write_csv_file(path, separator, [&list](t_csv_out& out) {
        // The UTF-8 byte order mark goes out raw, ahead of the header.
        out.raw("\xEF\xBB\xBF");
        // Length, Width, Quantity, Material, Texture, Label, 4 x Edge bands,
        // 4 x Grinding, Customer.
        write_csv_header(out, {156, 396, 253, 174, 433, 149, 91, 91, 91, 91, 1, 1, 1, 1, 59});
        // Each row writes the same 15 columns as the header, in its order.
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
    });
}

bool write_parts_csv_true_shape(const t_parts_list& list, const char* path, char separator)
{
    return write_csv_file(path, separator, [&list](t_csv_out& out) {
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
    });
}

bool write_parts_csv_linear(const t_parts_list& list, const char* path, char separator)
{
    return write_csv_file(path, separator, [&list](t_csv_out& out) {
        for (int i = 0; i < list.count; ++i) {
            const t_part& part = list.items[i];
            // Linear rows put quantity before width, unlike the other forms.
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
    });
}

namespace {

// Fields are taken by position and at most 15 are read; a line with fewer leaves the remaining
// members as they were, so 600;400;2 fills only length, width and quantity.
void read_part_fields(t_part& part, const std::vector<t_string>& fields)
{
    for (size_t f = 0; f < fields.size() && f < 15; ++f) {
        const char* text = fields[f].c_str();
        switch (f) {
        case 0: read_size_text(part.length, text); break;
        case 1: read_size_text(part.width, text); break;
        case 2: part.quantity = text_to_int(text); break;
        case 3: part.material = fields[f]; break;
        // Any value above 0 allows rotation; every other value stores 0, never -1.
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

}  // namespace

bool read_parts_csv(t_parts_list& list, const char* path, char separator)
{
    int32_t length = 0;
    // The lambda answers true for every line, so no line's content stops this read.
    return read_csv_records(path, list.items, list.count, length, [separator](t_part& part, const std::string& line) {
        read_part_fields(part, split_csv_line(line, separator));
        return true;
    });
}

bool read_parts_csv_plain(t_parts_list& list, const char* path, char separator)
{
    int32_t length = 0;
    return read_csv_records(path, list.items, list.count, length, [separator](t_part& part, const std::string& line) {
        std::vector<t_string> fields = split_csv_line_closed(line, separator);
        // Returning false for a line that does not split into exactly three fields stops the read
        // there.
        if (fields.size() != 3)
            return false;
        read_part_fields(part, fields);
        return true;
    });
}
