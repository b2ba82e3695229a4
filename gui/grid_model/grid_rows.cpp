/*
 * Maps the columns of a parts or stock grid onto one shape and applies the row rules through a
 * cell table. A row is an item when its trimmed length and width are both filled.
 * validate_grid_rows trims every cell, clears non-item rows, and normalises or refuses item cells.
 * The other functions set use-it texts and row colours, rewrite rows after sorting, and clamp
 * stored column widths. Functions that touch many rows open a change scope so the table repaints
 * once; the scopes nest, as when rewrite_sorted_rows wraps clear_grid_rows.
 */
#include "gui/grid_model/grid_rows.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/number_text.h"
#include "foundation/size_text.h"
#include "lang/ui_text.h"

namespace {

// ui_text entries of the column labels named in messages.
constexpr int length_label_entry = 156;
constexpr int width_label_entry = 396;
constexpr int quantity_label_entry = 253;
constexpr int price_label_entry = 233;
constexpr int priority_label_entry = 245;
constexpr int invalid_number_entry = 144;
constexpr int pieces_entry = 216;
constexpr int stock_entry = 148;

bool is_trailing_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Unchanged cells are not written, so a pass over an already clean grid sets no cell text.
void set_text_if_changed(t_cell_table& table, int row, int column, const std::string& text)
{
    if (table.cell_text(row, column) != text)
        table.set_cell_text(row, column, text);
}

t_cell_refusal refuse(t_cell_table& table, const t_grid_columns& columns, int row, int column, int label_entry)
{
    t_cell_refusal refusal;
    refusal.refused = true;
    refusal.row = row;
    refusal.column = column;
    // The cell is read after trimming, so the message shows what is left in the cell, not what was
    // typed.
    refusal.message = std::string(ui_text(invalid_number_entry)) + ": " + ui_text(columns.list_name_entry) + "| " +
                      ui_text(label_entry) + ": " + table.cell_text(row, column);
    return refusal;
}

// Empty text -> `empty_text`; else the canonical whole number check.
bool check_whole_number_cell(t_cell_table& table, int row, int column, const char* empty_text, int64_t minimum)
{
    std::string text = table.cell_text(row, column);
    // An empty cell gets its default ("1" for quantity, "0" for priority) and counts as valid.
    if (text.empty()) {
        table.set_cell_text(row, column, empty_text);
        return true;
    }
    int32_t value = 0;
    return read_canonical_whole_number(text, minimum, value);
}

bool check_price_cell(t_cell_table& table, int row, int column)
{
    std::string text = table.cell_text(row, column);
    if (text.empty()) {
        table.set_cell_text(row, column, "0");
        return true;
    }
    // The strict reader refuses "nan" and "inf", which are not below 0
    // either; the text stays as typed.
    double value = 0;
    return parse_double_strict(text.c_str(), value) && value >= 0.0;
}

}  // namespace

t_grid_columns parts_grid_columns(const t_parts_column_indices& indices)
{
    // Parts grids have no price or priority, and stock grids no customer or colour; -1 marks a
    // missing column for every function below.
    return t_grid_columns{indices.Length, indices.Width, indices.Quantity, indices.Grain, indices.Label,
                          indices.Customer, indices.Color, -1, -1, indices.use_it, pieces_entry};
}

t_grid_columns stock_grid_columns(const t_stock_column_indices& indices)
{
    return t_grid_columns{indices.Length, indices.Width, indices.Quantity, indices.Grain, indices.Label, -1, -1,
                          indices.Price, indices.Priority, indices.use_it, stock_entry};
}

int grid_column_count(int width_count, const t_grid_columns& columns)
{
    // Example: indices up to 8 need 9 columns, so a width list of 7 gives 9 and one of 12 gives
    // 12.
    int needed = std::max({columns.length, columns.width, columns.quantity, columns.grain, columns.label,
                           columns.customer, columns.color, columns.price, columns.priority, columns.use_it}) +
                 1;
    return std::max(width_count, needed);
}

std::string without_trailing_space(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && is_trailing_space(text[end - 1]))
        --end;
    return text.substr(0, end);
}

std::string trimmed_cell(const t_cell_table& table, int row, int column)
{
    // A missing column (-1) or a cell outside the table reads as empty.
    if (column < 0 || column >= table.column_count() || row < 0 || row >= table.row_count())
        return "";
    return without_trailing_space(table.cell_text(row, column));
}

bool is_item_row(const t_cell_table& table, const t_grid_columns& columns, int row)
{
    return !trimmed_cell(table, row, columns.length).empty() && !trimmed_cell(table, row, columns.width).empty();
}

std::vector<int> item_rows(const t_cell_table& table, const t_grid_columns& columns)
{
    std::vector<int> rows;
    for (int row = 0; row < table.row_count(); ++row)
        if (is_item_row(table, columns, row))
            rows.push_back(row);
    return rows;
}

// Indexed by grain value. grain_from_text reads the blank back as 0, because a trimmed blank is
// empty.
const char* const grain_texts[3] = {" ", "=", "||"};

const char* grain_to_text(int grain)
{
    if (grain == 1 || grain == 2)
        return grain_texts[grain];
    return grain_texts[0];
}

int8_t grain_from_text(const std::string& trimmed)
{
    if (trimmed == "=")
        return 1;
    if (trimmed == "||")
        return 2;
    return 0;
}

// Only an empty text or exactly "0" means not used; "00" or "no" both count as used.
uint8_t use_it_from_text(const std::string& trimmed) { return trimmed.empty() || trimmed == "0" ? 0 : 1; }

bool read_canonical_whole_number(const std::string& text, int64_t minimum, int32_t& value)
{
    // More than 10 characters cannot be an int32 in this form, and a leading zero is refused so
    // only canonical text passes: "0" and "7" pass, but "007", "+7" and " 7" do not.
    if (text.empty() || text.size() > 10)
        return false;
    if (text.size() > 1 && text[0] == '0')
        return false;
    int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    // Ten digits fit easily in int64, so the bound check sees the true value; for example,
    // "4294967296" is refused.
    if (number < minimum || number > std::numeric_limits<int32_t>::max())
        return false;
    value = (int32_t)number;
    return true;
}

int64_t leading_whole_number(const std::string& text)
{
    size_t i = 0;
    // Skips leading white space (space, and tab through carriage return) and one sign, then reads
    // digits up to the first other character.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Far beyond any int32, and a sum of two stays inside int64.
    const int64_t limit = (int64_t)1 << 60;
    int64_t number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = number >= limit / 10 ? limit : number * 10 + (text[i] - '0');
    return negative ? -number : number;
}

int32_t leading_whole_number_int32(const std::string& text)
{
    int64_t number = leading_whole_number(text);
    // The clamp turns a saturated 2^60 into the largest int32, and -2^60 into the smallest.
    return (int32_t)std::clamp<int64_t>(number, std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max());
}

t_cell_refusal validate_grid_rows(t_cell_table& table, const t_grid_columns& columns, int round_to_fractional_index)
{
    // Stops at the first refused cell: rows above it are already trimmed and normalised, and rows
    // below it are untouched.
    const int column_count = table.column_count();
    for (int row = 0; row < table.row_count(); ++row) {
        // The use-it column is kept as typed; every other cell loses its trailing white space.
        for (int column = 0; column < column_count; ++column)
            if (column != columns.use_it)
                set_text_if_changed(table, row, column, without_trailing_space(table.cell_text(row, column)));

        // A row lacking a length or width is emptied except for its use-it cell, and its colour
        // cell goes back to the plain background.
        if (!is_item_row(table, columns, row)) {
            for (int column = 0; column < column_count; ++column)
                if (column != columns.use_it)
                    set_text_if_changed(table, row, column, "");
            if (columns.color >= 0)
                table.reset_cell_colour(row, columns.color);
            continue;
        }

        const int size_columns[2] = {columns.length, columns.width};
        const int size_labels[2] = {length_label_entry, width_label_entry};
        for (int i = 0; i < 2; ++i) {
            t_mixed_number number;
            t_string normal;
            std::string text = table.cell_text(row, size_columns[i]);
            // An accepted size replaces the cell's text with the normal form held in `normal`.
            if (check_size_text(text.c_str(), round_to_fractional_index, true, number, normal) != size_text_accepted)
                return refuse(table, columns, row, size_columns[i], size_labels[i]);
            set_text_if_changed(table, row, size_columns[i], normal.c_str());
        }
        // Quantity, price and priority are checked only when the grid has those columns.
        if (columns.quantity >= 0 && !check_whole_number_cell(table, row, columns.quantity, "1", 1))
            return refuse(table, columns, row, columns.quantity, quantity_label_entry);
        if (columns.price >= 0 && !check_price_cell(table, row, columns.price))
            return refuse(table, columns, row, columns.price, price_label_entry);
        if (columns.priority >= 0 && !check_whole_number_cell(table, row, columns.priority, "0", 0))
            return refuse(table, columns, row, columns.priority, priority_label_entry);
    }
    return t_cell_refusal();
}

void init_grid_rows(t_cell_table& table, const t_grid_columns& columns)
{
    t_cell_table_changes changes(table);
    for (int row = 0; row < table.row_count(); ++row) {
        if (columns.use_it >= 0)
            table.set_cell_text(row, columns.use_it, "1");
        if (columns.color >= 0)
            table.reset_cell_colour(row, columns.color);
    }
}

void append_grid_rows(t_cell_table& table, const t_grid_columns& columns, int count)
{
    // Only the new rows get use-it "1" and the plain colour; existing rows keep theirs.
    if (count <= 0)
        return;
    int first = table.row_count();
    table.append_rows(count);
    for (int row = first; row < table.row_count(); ++row) {
        if (columns.use_it >= 0)
            table.set_cell_text(row, columns.use_it, "1");
        if (columns.color >= 0)
            table.reset_cell_colour(row, columns.color);
    }
}

void clear_grid_rows(t_cell_table& table, const t_grid_columns& columns)
{
    t_cell_table_changes changes(table);
    const int column_count = table.column_count();
    for (int row = 0; row < table.row_count(); ++row) {
        for (int column = 0; column < column_count; ++column)
            set_text_if_changed(table, row, column, column == columns.use_it ? "1" : "");
        table.set_row_text_colour(row, row_text_normal);
    }
}

void set_use_it_cell(t_cell_table& table, const t_grid_columns& columns, int row, bool used)
{
    if (columns.use_it >= 0)
        table.set_cell_text(row, columns.use_it, used ? "1" : "");
    table.set_row_text_colour(row, used ? row_text_normal : row_text_grey);
}

void update_grid_row_colours(t_cell_table& table, const t_grid_columns& columns)
{
    t_cell_table_changes changes(table);
    for (int row = 0; row < table.row_count(); ++row) {
        // A missing or empty use-it cell greys the row, and so does "0".
        bool used = use_it_from_text(trimmed_cell(table, row, columns.use_it)) != 0;
        table.set_row_text_colour(row, used ? row_text_normal : row_text_grey);
    }
}

void rewrite_sorted_rows(t_cell_table& table, const t_grid_columns& columns, bool sorted, int column, bool ascending,
                         const std::function<void()>& write_items)
{
    t_cell_table_changes changes(table);
    // The sort mark is set before the rows are cleared and refilled by write_items, so the whole
    // rewrite repaints once.
    if (sorted)
        table.set_sorting_column(column, ascending);
    clear_grid_rows(table, columns);
    write_items();
}

t_grid_widths grid_widths_to_apply(const int32_t* widths, int count)
{
    t_grid_widths result;
    if (widths == nullptr || count < 1)
        return result;
    // widths[0] is the row label width, clamped to 0..max_grid_width; each later entry is a column
    // width, clamped from min_grid_column_width up. A negative row label width becomes 0.
    result.row_label = std::clamp<int32_t>(widths[0], 0, max_grid_width);
    for (int i = 1; i < count; ++i)
        result.columns.push_back(std::clamp<int32_t>(widths[i], min_grid_column_width, max_grid_width));
    return result;
}

void store_grid_widths(const t_grid_widths& shown, int32_t* widths, int count)
{
    if (widths == nullptr || count < 1)
        return;
    widths[0] = std::clamp<int32_t>(shown.row_label, 0, max_grid_width);
    // Column widths are stored with a floor of 0 rather than the column minimum, and entries
    // beyond the shown columns keep their old values.
    for (int i = 1; i < count && i - 1 < (int)shown.columns.size(); ++i)
        widths[i] = std::clamp<int32_t>(shown.columns[i - 1], 0, max_grid_width);
}
