#include "data/stock_list.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "data/csv_text.h"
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

bool uses(const t_stock_item& item) { return item.use_it != 0; }

}  // namespace

// ---------------------------------------------------------------- lifetime

t_stock_list::t_stock_list() : items(nullptr), count(0), saved(1), capacity(0) {}

t_stock_list::t_stock_list(const t_stock_list& other) : items(nullptr), count(0), saved(0), capacity(0)
{
    if (other.count > 0) {
        items = new t_stock_item[other.count];
        capacity = other.count;
        for (int i = 0; i < other.count; ++i)
            items[i] = other.items[i];
        count = other.count;
    }
}

t_stock_list& t_stock_list::operator=(const t_stock_list& other)
{
    if (this == &other)
        return *this;
    t_stock_item* copy = nullptr;
    int length = other.count > 0 ? other.count : 0;
    if (length > 0) {
        copy = new t_stock_item[length];
        for (int i = 0; i < length; ++i)
            copy[i] = other.items[i];
    }
    delete[] items;
    items = copy;
    capacity = length;
    count = length;
    saved = 0;
    return *this;
}

t_stock_list::~t_stock_list()
{
    delete[] items;
    items = nullptr;
    count = 0;
    capacity = 0;
}

void t_stock_list::clear()
{
    saved = (saved && count == 0) ? 1 : 0;
    delete[] items;
    items = nullptr;
    count = 0;
    capacity = 0;
}

void t_stock_list::reallocate(int length, int keep)
{
    t_stock_item* array = length > 0 ? new t_stock_item[length] : nullptr;
    for (int i = 0; i < keep && i < length; ++i)
        array[i] = items[i];
    delete[] items;
    items = array;
    capacity = length > 0 ? length : 0;
}

// ----------------------------------------------------------------- changes

void t_stock_list::append(const t_stock_list& other)
{
    if (&other == this) {
        t_stock_list copy(other);
        append(copy);
        return;
    }
    int added = other.count > 0 ? other.count : 0;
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
    for (int i = 0; i < count; ++i) {
        if (items[i] == item) {
            items[i].quantity = add_quantity(items[i].quantity, n);
            return i;
        }
    }
    if (count >= capacity) {
        // No free slot: grow. The item may lie in the old array, so it is
        // copied into the new one before that goes (reallocate copies first).
        if (count == INT32_MAX)
            return -1;
        t_stock_item copy(item);
        int grown = count < INT32_MAX - 10 ? count + 10 : INT32_MAX;
        reallocate(grown, count);
        items[count] = copy;
    } else {
        items[count] = item;
    }
    items[count].quantity = n;
    ++count;
    return count - 1;
}

void t_stock_list::push_back(const t_stock_item& item)
{
    if (count == INT32_MAX)
        return;
    t_stock_item copy(item);
    if (count >= capacity)
        reallocate(count + 1, count);
    items[count] = copy;
    ++count;
    saved = 0;
}

void t_stock_list::remove_at(int i)
{
    if (count <= 0 || i < 0 || i >= count)
        return;
    saved = 0;
    if (i == count - 1) {
        --count;  // the item stays allocated beyond the count
        return;
    }
    t_stock_item* array = new t_stock_item[count - 1];
    for (int k = 0, to = 0; k < count; ++k)
        if (k != i)
            array[to++] = items[k];
    delete[] items;
    items = array;
    --count;
    capacity = count;
}

void t_stock_list::reserve(int n)
{
    if (n <= 0 || n > INT32_MAX - count)
        return;
    reallocate(count + n, count);
}

bool t_stock_list::round_to_fraction(int n)
{
    bool changed = false;
    for (int i = 0; i < count; ++i)
        changed = items[i].round_to_fraction(n) || changed;
    if (changed)
        saved = 0;
    return changed;
}

// ----------------------------------------------------------------- queries

t_stock_item* t_stock_list::item_at(int row)
{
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
    for (int i = 0; i < count; ++i)
        if (uses(items[i]) && items[i].material == material && items[i].is_true_shape())
            return true;
    return false;
}

bool t_stock_list::has_any_true_shape_stock() const
{
    for (int i = 0; i < count; ++i)
        if (items[i].is_true_shape())
            return true;
    return false;
}

int64_t t_stock_list::count_units() const
{
    int64_t units = 0;
    for (int i = 0; i < count; ++i)
        if (uses(items[i]))
            units += items[i].quantity;
    return units;
}

int64_t t_stock_list::count_linear_units() const
{
    int64_t units = 0;
    for (int i = 0; i < count; ++i)
        if (uses(items[i]) && items[i].is_linear())
            units += items[i].quantity;
    return units;
}

int64_t t_stock_list::count_rectangular_units() const
{
    int64_t units = 0;
    for (int i = 0; i < count; ++i)
        if (uses(items[i]) && items[i].is_rectangular())
            units += items[i].quantity;
    return units;
}

// ---------------------------------------------------------------- XML rows

bool t_stock_list::write_xml(pugi::xml_node node) const
{
    for (int i = 0; i < count; ++i)
        items[i].write_xml(node.append_child("row"));
    return true;
}

bool t_stock_list::write_xml_true_shape(pugi::xml_node node) const
{
    for (int i = 0; i < count; ++i)
        items[i].write_xml_true_shape(node.append_child("row"));
    return true;
}

bool t_stock_list::write_xml_linear(pugi::xml_node node) const
{
    for (int i = 0; i < count; ++i)
        items[i].write_xml_linear(node.append_child("row"));
    return true;
}

bool t_stock_list::read_xml(pugi::xml_node node)
{
    delete[] items;
    items = nullptr;
    count = 0;
    capacity = 0;

    int rows = 0;
    for (pugi::xml_node row = node.child("row"); row && rows < INT32_MAX; row = row.next_sibling("row"))
        ++rows;
    if (rows == 0)
        return true;

    items = new t_stock_item[rows];
    capacity = rows;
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

bool save_stock(t_stock_list& list, const char* path, t_row_form form)
{
    pugi::xml_document doc;
    pugi::xml_node stock = xml_new_data(doc).append_child("stock");
    {
        t_numeric_locale_guard c_numbers;
        if (form == row_true_shape)
            list.write_xml_true_shape(stock);
        else if (form == row_linear)
            list.write_xml_linear(stock);
        else
            list.write_xml(stock);
    }
    bool ok = xml_save_document(doc, path);
    list.saved = ok ? 1 : 0;
    return ok;
}

}  // namespace

bool save_stock_file(t_stock_list& list, const char* path) { return save_stock(list, path, row_rectangular); }

bool save_stock_file_true_shape(t_stock_list& list, const char* path)
{
    return save_stock(list, path, row_true_shape);
}

bool save_stock_file_linear(t_stock_list& list, const char* path) { return save_stock(list, path, row_linear); }

bool load_stock_file(t_stock_list& list, const char* path)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    if (!data)
        return false;
    pugi::xml_node stock = data.child("stock");
    if (!stock)
        return false;
    t_numeric_locale_guard c_numbers;
    list.read_xml(stock);
    return true;
}

// --------------------------------------------------------------------- CSV

namespace {

// A CSV file opened for writing in text mode, closed (and checked) by finish.
class t_csv_file {
public:
    explicit t_csv_file(const char* path) : file(path != nullptr ? std::fopen(path, "w") : nullptr) {}
    ~t_csv_file()
    {
        if (file != nullptr)
            std::fclose(file);
    }
    t_csv_file(const t_csv_file&) = delete;
    t_csv_file& operator=(const t_csv_file&) = delete;

    std::FILE* get() const { return file; }

    bool finish(t_csv_out& out)
    {
        bool ok = out.flush();
        if (std::fclose(file) != 0)
            ok = false;
        file = nullptr;
        return ok;
    }

private:
    std::FILE* file;
};

}  // namespace

bool write_stock_csv(const t_stock_list& list, const char* path, char separator)
{
    t_csv_file file(path);
    if (file.get() == nullptr)
        return false;
    t_csv_out out(file.get(), separator);
    out.raw("\xEF\xBB\xBF");
    // Length, Width, Quantity, Material, Texture, Label, Price, 4 x Trim, Priority.
    const int titles[12] = {156, 396, 253, 174, 433, 149, 233, 366, 366, 366, 366, 245};
    for (int t = 0; t < 12; ++t) {
        out.raw(ui_text(titles[t]));
        if (t < 11)
            out.end_field();
    }
    out.end_line();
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
    return file.finish(out);
}

bool write_stock_csv_plain(const t_stock_list& list, const char* path, char separator)
{
    t_csv_file file(path);
    if (file.get() == nullptr)
        return false;
    t_csv_out out(file.get(), separator);
    for (int i = 0; i < list.count; ++i) {
        const t_stock_item& item = list.items[i];
        out.size(item.length);
        out.size(item.width);
        out.integer(item.quantity);
        out.end_line();
    }
    return file.finish(out);
}

bool write_stock_csv_rectangular(const t_stock_list& list, const char* path, char separator)
{
    t_csv_file file(path);
    if (file.get() == nullptr)
        return false;
    t_csv_out out(file.get(), separator);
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
    return file.finish(out);
}

bool write_stock_csv_linear(const t_stock_list& list, const char* path, char separator)
{
    t_csv_file file(path);
    if (file.get() == nullptr)
        return false;
    t_csv_out out(file.get(), separator);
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
    return file.finish(out);
}

bool read_stock_csv(t_stock_list& list, const char* path, char separator)
{
    std::vector<std::string> lines;
    if (!read_csv_lines(path, lines) || lines.size() > (size_t)INT32_MAX)
        return false;
    delete[] list.items;
    list.items = lines.empty() ? nullptr : new t_stock_item[lines.size()];
    list.capacity = (int32_t)lines.size();
    list.count = 0;
    for (const std::string& line : lines) {
        std::vector<t_string> fields = split_csv_line(line, separator);
        // A separator at the end of the line closes the last field.
        if (!fields.empty() && fields.back().length() == 0 && !line.empty() && line.back() == separator)
            fields.pop_back();
        if (fields.size() != 3)
            return false;
        t_stock_item& item = list.items[list.count];
        read_size_text(item.length, fields[0].c_str());
        read_size_text(item.width, fields[1].c_str());
        item.quantity = text_to_int(fields[2].c_str());
        ++list.count;
    }
    return true;
}
