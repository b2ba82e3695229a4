#include "drawing/layout_to_dxf.h"

#include <string>
#include <vector>

namespace {

std::string size_text(const t_mixed_number& length, const t_mixed_number& width)
{
    return std::string(mixed_number_to_string(length).c_str()) + "x" + mixed_number_to_string(width).c_str();
}

std::string sheet_text(const t_sheet_result& layout, const t_dxf_export_options& options)
{
    std::vector<std::string> parts;
    if (options.export_sheet_size)
        parts.push_back(size_text(layout.board.length, layout.board.width));
    if (options.export_sheet_label && !layout.board.label.is_empty())
        parts.push_back(layout.board.label.c_str());
    if (options.export_sheet_quantity)
        parts.push_back(std::to_string(layout.quantity) + "x");
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : ":") + parts[i];
    return text;
}

// Where the lines of a piece lie, in text heights from its middle.
const double line_offsets[3][3] = {{-0.5, 0, 0}, {0.1, -1.1, 0}, {0.6, -0.5, -1.6}};

}  // namespace

void layout_to_dxf(t_dxf_writer& writer, const t_sheet_result& layout, const t_dxf_export_options& options,
                   double offset, double sheet_text_factor)
{
    const double fh = options.font_height;
    const double length = layout.board.length.to_double();
    const double width = layout.board.width.to_double();
    const char* text_layer = options.text_layer_name.c_str();
    if (options.export_sheet) {
        writer.add_rectangle(options.sheet_layer_name.c_str(), 0, width + offset, length, offset);
        const std::string text = sheet_text(layout, options);
        if (!text.empty())
            writer.add_text(text_layer, text.c_str(), 0, 0, width + (sheet_text_factor - 1) * fh + offset, fh, width,
                            0);
    }
    for (int32_t i = 0; i < layout.num_pieces && layout.pieces != nullptr; ++i) {
        const t_placed_part& piece = layout.pieces[i];
        const double top_x = piece.top_x.to_double();
        writer.add_rectangle(options.parts_layer_name.c_str(), top_x, piece.top_y.to_double() + offset,
                             piece.bottom_x.to_double(), piece.bottom_y.to_double() + offset);
        std::vector<std::string> lines;
        if (options.export_parts_size)
            lines.push_back(size_text(piece.length, piece.width));
        if (options.export_parts_label && !piece.label.is_empty())
            lines.push_back(piece.label.c_str());
        if (options.export_customer_name && !piece.customer.is_empty())
            lines.push_back(piece.customer.c_str());
        if (lines.empty())
            continue;
        const double middle = 0.5 * (piece.top_y + piece.bottom_y).to_double();
        for (size_t k = 0; k < lines.size(); ++k)
            writer.add_text(text_layer, lines[k].c_str(), 0, top_x,
                            middle + line_offsets[lines.size() - 1][k] * fh + offset, fh, width, 0);
    }
}

void export_layout_dxf(t_dxf_writer& writer, const t_sheet_result& layout, const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    writer.set_extents(0, 0, layout.board.length.to_double(), layout.board.width.to_double());
    layout_to_dxf(writer, layout, options, 0, dxf_sheet_text_factor);
}

void export_layouts_dxf(t_dxf_writer& writer, const t_list& layouts, const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    double offset = 0;
    double largest = 0;
    for (t_list_node* node = layouts.head; node != nullptr; node = node->next) {
        const t_sheet_result* layout = static_cast<const t_sheet_result*>(node->item);
        if (layout == nullptr)
            continue;
        layout_to_dxf(writer, *layout, options, offset, dxf_sheet_text_factor);
        offset += layout->board.width.to_double() + 1.4 * options.font_height;
        if (layout->board.length.to_double() > largest)
            largest = layout->board.length.to_double();
    }
    writer.set_extents(0, 0, largest, offset);
}
