/*
 * Builds the first-start sample. Two file-local helpers each fill one record with whole-number
 * sizes and the material "wood" and append it. make_sample_data empties both lists, adds the
 * records in a fixed order and then resets both saved flags.
 */
#include "project/sample_data.h"

namespace {

void add_sample_part(t_parts_list& parts, int length, int width, int quantity, int grain, const char* label)
{
    t_part part;
    part.length = t_mixed_number(length);
    part.width = t_mixed_number(width);
    part.quantity = quantity;
    part.grain = static_cast<int8_t>(grain);
    part.material = "wood";
    part.label = label;
    parts.push_back(part);
}

void add_sample_stock(t_stock_list& stock, int length, int width, int quantity)
{
    t_stock_item item;
    item.length = t_mixed_number(length);
    item.width = t_mixed_number(width);
    item.quantity = quantity;
    // Every sample stock item gets grain 2 and the label "window"; only the parts' grain and label
    // vary from call to call.
    item.grain = 2;
    item.label = "window";
    item.material = "wood";
    stock.push_back(item);
}

}  // namespace

void t_cutting_project::make_sample_data()
{
    parts->clear();
    stock->clear();
    add_sample_part(*parts, 500, 800, 10, 1, "door");
    add_sample_part(*parts, 300, 700, 5, 1, "shelf");
    add_sample_part(*parts, 800, 700, 2, 0, "side");
    add_sample_stock(*stock, 1000, 2000, 10);
    add_sample_stock(*stock, 2000, 1500, 7);
    // Set after the clears and pushes, so whatever those calls did to saved, both lists end with
    // saved 0.
    parts->saved = 0;
    stock->saved = 0;
}
