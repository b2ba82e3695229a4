/*
 * Keeps the inventory as a contiguous array of t_stock_item with a used count, a separate
 * capacity, and a saved flag that every change clears. Rows enter through push_back, add_or_merge,
 * append or the readers, and the record_array helpers do the allocation, so capacity is set again
 * to match the size they leave. The XML writers pick one of the three row forms of t_stock_item,
 * and the file functions wrap them under a "stock" root. The CSV functions write four column
 * layouts but read back only a three-field one.
 */
#include "data/stock_list.h"

#include <climits>
#include <string>
#include <vector>

#include "data/csv_text.h"
#include "data/record_list.h"
#include "data/xml_io.h"

// ---------------------------------------------------------------- lifetime

t_stock_list::t_stock_list() : items(nullptr), count(0), saved(1), capacity(0) {}

// A copy starts unsaved and holds exactly the source's rows, with capacity equal to count.
t_stock_list::t_stock_list(const t_stock_list& other) : items(nullptr), count(0), saved(0), capacity(0)
{
    exact_array_assign(items, count, other.items, other.count);
    capacity = count;
}

t_stock_list& t_stock_list::operator=(const t_stock_list& other)
{
    if (this == &other)
        return *this;
    exact_array_assign(items, count, other.items, other.count);
    capacity = count;
    saved = 0;
    return *this;
}

t_stock_list::~t_stock_list()
{
    exact_array_clear(items, count);
    capacity = 0;
}

void t_stock_list::clear()
{
    // saved survives only when it was set and the list was already empty; clearing rows that
    // existed counts as a change.
    saved = (saved && count == 0) ? 1 : 0;
    exact_array_clear(items, count);
    capacity = 0;
}

void t_stock_list::reallocate(int length, int keep)
{
    // Capacity follows the requested length, with a negative length counted as 0.
    record_array_reallocate(items, length, keep);
    capacity = length > 0 ? length : 0;
}

// ----------------------------------------------------------------- changes

void t_stock_list::append(const t_stock_list& other)
{
    // Appending a list to itself would read rows while their array is being replaced, so the rows
    // are copied out first and the copy is appended.
    if (&other == this) {
        t_stock_list copy(other);
        append(copy);
        return;
    }
    int added = other.count > 0 ? other.count : 0;
    // The clamp keeps count + added from passing INT32_MAX: with count at INT32_MAX - 5 and 8 rows
    // offered, only 5 are appended.
    if (added > INT32_MAX - count)
        added = INT32_MAX - count;
    int total = count + added;
    reallocate(total, count);
    for (int i = 0; i < added; ++i)
        items[count + i] = other.items[i];
    count = total;
    saved = 0;
}

int t_stock_list::add_or_merge(const t_stock_item& item, int n)
{
    saved = 0;
    // Rows match by t_stock_item::operator==, which ignores quantity, id and index, so a matching
    // row only has its quantity raised, and its index is returned.
    for (int i = 0; i < count; ++i) {
        if (items[i] == item) {
            items[i].quantity = add_quantity_clamped(items[i].quantity, n);
            return i;
        }
    }
    if (count >= capacity) {
        // No free slot: grow. The item may lie in the old array, so it is
        // copied into the new one before that goes (reallocate copies first).
        if (count == INT32_MAX)
            return -1;
        t_stock_item copy(item);
        // The array grows by ten slots at a time, or up to INT32_MAX when fewer than ten remain,
        // so repeated adds do not reallocate every time.
        int grown = count < INT32_MAX - 10 ? count + 10 : INT32_MAX;
        reallocate(grown, count);
        items[count] = copy;
    } else {
        items[count] = item;
    }
    // The new row's quantity is n, whatever quantity the item passed in held.
    items[count].quantity = n;
    ++count;
    return count - 1;
}

void t_stock_list::push_back(const t_stock_item& item)
{
    // A full list drops the item silently; there is no return value to report it.
    if (count == INT32_MAX)
        return;
    // The item is copied before any reallocate, as in add_or_merge, because it may be a row of
    // this same list.
    t_stock_item copy(item);
    if (count >= capacity)
        reallocate(count + 1, count);
    items[count] = copy;
    ++count;
    saved = 0;
}

void t_stock_list::remove_at(int i)
{
    t_record_removal removal = record_array_remove_at(items, count, i);
    if (removal == record_not_removed)
        return;
    saved = 0;
    // When the helper replaced the array, the new array holds exactly the remaining rows, so
    // capacity follows count.
    if (removal == record_array_replaced)
        capacity = count;
}

void t_stock_list::reserve(int n)
{
    // Requests of zero, of a negative number or that would pass INT32_MAX are ignored; otherwise
    // capacity becomes count + n.
    if (n <= 0 || n > INT32_MAX - count)
        return;
    reallocate(count + n, count);
}

bool t_stock_list::round_to_fraction(int n)
{
    bool changed = record_array_round_to_fraction(items, count, n);
    // Only an actual change marks the list unsaved.
    if (changed)
        saved = 0;
    return changed;
}

// ----------------------------------------------------------------- queries

t_stock_item* t_stock_list::item_at(int row)
{
    // Returns null for an empty list or for a row outside 0 to count - 1.
    if (items == nullptr || row < 0 || row >= count)
        return nullptr;
    return &items[row];
}

const t_stock_item* t_stock_list::item_at(int row) const
{
    if (items == nullptr || row < 0 || row >= count)
        return nullptr;
    return &items[row];
}

bool t_stock_list::has_true_shape_stock(const char* material) const
{
    return any_record(items, count, [material](const t_stock_item& item) {
        // Only rows with use_it set and of the given material count here; has_any_true_shape_stock
        // below checks neither condition.
        return item.use_it != 0 && item.material == material && item.is_true_shape();
    });
}

bool t_stock_list::has_any_true_shape_stock() const
{
    return any_record(items, count, [](const t_stock_item& item) { return item.is_true_shape(); });
}

int64_t t_stock_list::count_units() const
{
    return count_used_units(items, count, [](const t_stock_item&) { return true; });
}

int64_t t_stock_list::count_linear_units() const
{
    return count_used_units(items, count, [](const t_stock_item& item) { return item.is_linear(); });
}

int64_t t_stock_list::count_rectangular_units() const
{
    return count_used_units(items, count, [](const t_stock_item& item) { return item.is_rectangular(); });
}

// ---------------------------------------------------------------- XML rows

bool t_stock_list::write_xml(pugi::xml_node node) const
{
    record_array_write_xml<t_stock_item, &t_stock_item::write_xml>(items, count, node);
    return true;
}

bool t_stock_list::write_xml_true_shape(pugi::xml_node node) const
{
    record_array_write_xml<t_stock_item, &t_stock_item::write_xml_true_shape>(items, count, node);
    return true;
}

bool t_stock_list::write_xml_linear(pugi::xml_node node) const
{
    record_array_write_xml<t_stock_item, &t_stock_item::write_xml_linear>(items, count, node);
    return true;
}

bool t_stock_list::read_xml(pugi::xml_node node)
{
    record_array_read_xml(items, count, node);
    // Reading may replace the array, so capacity is set to the number of rows read.
    capacity = count;
    return true;
}

// --------------------------------------------------------------- XML files

bool save_stock_file(t_stock_list& list, const char* path)
{
    // The three savers differ only in the row form and all use the root name "stock", so the
    // loader takes any of them, since t_stock_item::read_xml reads all three forms.
    return save_record_file(list, path, "stock", rows_rectangular);
}

bool save_stock_file_true_shape(t_stock_list& list, const char* path)
{
    return save_record_file(list, path, "stock", rows_true_shape);
}

bool save_stock_file_linear(t_stock_list& list, const char* path)
{
    return save_record_file(list, path, "stock", rows_linear);
}

bool load_stock_file(t_stock_list& list, const char* path) { return load_record_file(list, path, "stock"); }

// --------------------------------------------------------------------- CSV

bool write_stock_csv(const t_stock_list& list, const char* path, char separator)
{
    return write_csv_file(path, separator, [&list](t_csv_out& out) {
        out.raw("\xEF\xBB\xBF");
        // Length, Width, Quantity, Material, Texture, Label, Price, 4 x Trim, Priority.
        write_csv_header(out, {156, 396, 253, 174, 433, 149, 233, 366, 366, 366, 366, 245});
        for (int i = 0; i < list.count; ++i) {
            const t_stock_item& item = list.items[i];
            out.size(item.length);
            out.size(item.width);
            out.integer(item.quantity);
            out.text(item.material);
            out.integer(item.grain);
            out.text(item.label);
            out.real(item.price);
            out.size(item.trim.top);
            out.size(item.trim.left);
            out.size(item.trim.bottom);
            out.size(item.trim.right);
            char priority[32];
            std::snprintf(priority, sizeof priority, "%d", item.priority);
            out.raw(priority);
            out.end_line();
        }
    });
}

// Writes only length, width and quantity, the one layout of three fields that read_stock_csv
// accepts.
bool write_stock_csv_plain(const t_stock_list& list, const char* path, char separator)
{
    return write_csv_file(path, separator, [&list](t_csv_out& out) {
        for (int i = 0; i < list.count; ++i) {
            const t_stock_item& item = list.items[i];
            out.size(item.length);
            out.size(item.width);
            out.integer(item.quantity);
            out.end_line();
        }
    });
}

bool write_stock_csv_rectangular(const t_stock_list& list, const char* path, char separator)
{
    return write_csv_file(path, separator, [&list](t_csv_out& out) {
        for (int i = 0; i < list.count; ++i) {
            const t_stock_item& item = list.items[i];
            out.size(item.length);
            out.size(item.width);
            out.integer(item.quantity);
            out.text(item.material);
            out.text(item.label);
            out.real(item.price);
            out.integer(item.priority);
            out.end_line();
        }
    });
}

// This layout puts quantity before width, unlike the other layouts.
bool write_stock_csv_linear(const t_stock_list& list, const char* path, char separator)
{
    return write_csv_file(path, separator, [&list](t_csv_out& out) {
        for (int i = 0; i < list.count; ++i) {
            const t_stock_item& item = list.items[i];
            out.size(item.length);
            out.integer(item.quantity);
            out.size(item.width);
            out.text(item.material);
            out.real(item.price);
            out.text(item.label);
            out.integer(item.priority);
            out.end_line();
        }
    });
}

bool read_stock_csv(t_stock_list& list, const char* path, char separator)
{
    // The list's array, count and capacity are handed over so read_csv_records fills them
    // directly.
    return read_csv_records(path, list.items, list.count, list.capacity,
                            [separator](t_stock_item& item, const std::string& line) {
                                std::vector<t_string> fields = split_csv_line_closed(line, separator);
                                // A line with any other number of fields makes the callback answer
                                // false, so only three-field lines are taken.
                                if (fields.size() != 3)
                                    return false;
                                read_size_text(item.length, fields[0].c_str());
                                read_size_text(item.width, fields[1].c_str());
                                item.quantity = text_to_int(fields[2].c_str());
                                return true;
                            });
}
