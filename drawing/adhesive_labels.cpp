/*
 * Works out what printing adhesive labels needs, short of the drawing itself. Labels are numbered
 * over the whole printout by walking the parts in list order, each part taking as many consecutive
 * numbers as its quantity, with negative quantities counted as 0. The count, page and per-page
 * functions all share this numbering. The geometry turns percentage margins into whole pixels and
 * splits the remaining area into equal cells. The text functions build one label's lines and
 * today's date.
 */
#include "drawing/adhesive_labels.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "data/adhesive_label_settings.h"
#include "data/parts_list.h"

namespace {

// Clamps the value: 0 becomes 1 and 250 becomes 100.
int within_1_to_100(int32_t value) { return std::min(100, std::max(1, int(value))); }

// `percent` of `size`, cut to a whole number within 0..size.
int margin_pixels(double size, double percent)
{
    if (!std::isfinite(percent))
        return 0;
    const double pixels = size * percent / 100;
    // Example: a size of 800 and 12.5 percent give 100. A negative percentage gives 0.
    if (!(pixels > 0))
        return 0;
    // 150 percent of 800 gives 1200, which is cut to 800, keeping the int cast in range.
    if (pixels >= size)
        return int(size);
    return int(pixels);
}

}  // namespace

int adhesive_label_rows(const t_adhesive_label_settings& settings) { return within_1_to_100(settings.num_rows); }

int adhesive_label_columns(const t_adhesive_label_settings& settings) { return within_1_to_100(settings.num_cols); }

int64_t adhesive_label_count(const t_parts_list& parts)
{
    int64_t count = 0;
    // The sum is held in 64 bits, so many quantities close to INT32_MAX cannot overflow it.
    for (int32_t i = 0; i < parts.count; ++i)
        count += std::max<int32_t>(0, parts.items[i].quantity);
    return count;
}

int32_t adhesive_label_page_count(int64_t label_count, int per_page)
{
    if (label_count <= 0 || per_page <= 0)
        return 0;
    // Rounds up: 25 labels at 12 a page give (25 + 11) / 12 = 3 pages.
    const int64_t pages = (label_count + per_page - 1) / per_page;
    return int32_t(std::min<int64_t>(pages, INT32_MAX));
}

std::vector<int> adhesive_labels_of_page(const t_parts_list& parts, int per_page, int32_t page)
{
    std::vector<int> labels;
    if (page < 1 || per_page <= 0)
        return labels;
    // Page 2 at 12 a page covers labels 12 up to 24. start_of_part holds the number of the current
    // part's first label, and the loop stops once a part starts at or after end.
    const int64_t first = int64_t(page - 1) * per_page;
    const int64_t end = first + per_page;
    int64_t start_of_part = 0;
    for (int32_t i = 0; i < parts.count && start_of_part < end; ++i) {
        const int64_t quantity = std::max<int32_t>(0, parts.items[i].quantity);
        const int64_t from = std::max(first, start_of_part);
        // With quantities 10 and 20: part 0 gives from 12 to 10, so no labels; part 1 starts at 10
        // and gives from 12 to 24, so 12 labels of index 1.
        const int64_t to = std::min(end, start_of_part + quantity);
        for (int64_t k = from; k < to; ++k)
            labels.push_back(i);
        start_of_part += quantity;
    }
    return labels;
}

bool t_adhesive_label_geometry::cells_have_room() const
{
    // The label margin is taken from the page width, yet it must fit inside both the width and the
    // height of a cell.
    return cell_width > 0 && cell_height > 0 && label_margin < cell_width && label_margin < cell_height;
}

void t_adhesive_label_geometry::text_origin(int k, int& x, int& y) const
{
    // columns comes from within_1_to_100 in adhesive_label_geometry, so it is at least 1. Example:
    // k = 7 with 3 columns gives column 1, row 2.
    const int column = k % columns;
    const int row = k / columns;
    x = column * cell_width + left + label_margin;
    y = row * cell_height + top + label_margin;
}

t_adhesive_label_geometry adhesive_label_geometry(const t_adhesive_label_settings& settings, int width, int height)
{
    t_adhesive_label_geometry g;
    width = std::max(0, width);
    height = std::max(0, height);
    g.rows = adhesive_label_rows(settings);
    g.columns = adhesive_label_columns(settings);
    g.top = margin_pixels(height, settings.paper_top_margin_percent);
    g.bottom = margin_pixels(height, settings.paper_bottom_margin_percent);
    g.left = margin_pixels(width, settings.paper_left_margin_percent);
    g.right = margin_pixels(width, settings.paper_right_margin_percent);
    g.label_margin = margin_pixels(width, settings.label_margin_percent);
    // Integer division drops leftover pixels, so 1000 pixels in 3 columns give cells of 333.
    // Margins can add up to twice the size, giving a negative cell that cells_have_room refuses.
    g.cell_width = (width - g.left - g.right) / g.columns;
    g.cell_height = (height - g.top - g.bottom) / g.rows;
    return g;
}

std::vector<std::string> adhesive_label_lines(const t_part& part, const t_adhesive_label_settings& settings,
                                              const std::string& date)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(mixed_number_to_new_text(part.length).c_str()) + " x " +
                    mixed_number_to_new_text(part.width).c_str());
    if (settings.show_label)
        lines.push_back(part.label.c_str());
    if (settings.show_date)
        lines.push_back(date);
    if (settings.show_custom_text1 && !settings.text1.is_empty())
        lines.push_back(settings.text1.c_str());
    return lines;
}

std::string adhesive_label_date()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // When the local time cannot be worked out, the date is empty.
    if (!localtime_r(&now, &local))
        return std::string();
    char text[128];
    // strftime answers 0 when the text does not fit, which gives an empty date.
    const size_t length = std::strftime(text, sizeof text, "%x", &local);
    return std::string(text, length);
}
