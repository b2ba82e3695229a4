/*
 * Draws result layouts into a DXF writer. layout_to_dxf adds one sheet rectangle with its text
 * line and each piece's rectangle with its text lines, all shifted up by an offset. dxf_sheet_text
 * and dxf_piece_lines choose the lines from the options, and add_piece_lines_dxf positions them by
 * the offset table. stack_layouts_dxf draws a list upwards and tracks the longest board, so
 * export_layouts_dxf can set the extents once all are drawn.
 */
#include "drawing/layout_to_dxf.h"

namespace {

// Where the lines of a piece lie, in text heights from its middle.
const double line_offsets[3][3] = {{-0.5, 0, 0}, {0.1, -1.1, 0}, {0.6, -0.5, -1.6}};

}  // namespace

std::string dxf_size_text(const t_mixed_number& length, const t_mixed_number& width)
{
    return std::string(mixed_number_to_string(length).c_str()) + "x" + mixed_number_to_string(width).c_str();
}

std::string dxf_sheet_text(const std::string& size, const t_string& label, int32_t quantity,
                           const t_dxf_export_options& options)
{
    std::vector<std::string> parts;
    if (options.export_sheet_size && !size.empty())
        parts.push_back(size);
    if (options.export_sheet_label && !label.is_empty())
        parts.push_back(label.c_str());
    if (options.export_sheet_quantity)
        parts.push_back(std::to_string(quantity) + "x");
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : ":") + parts[i];
    return text;
}

std::vector<std::string> dxf_piece_lines(const std::string& size, const t_string& label, const t_string& customer,
                                         const t_dxf_export_options& options)
{
    std::vector<std::string> lines;
    if (options.export_parts_size)
        lines.push_back(size);
    if (options.export_parts_label && !label.is_empty())
        lines.push_back(label.c_str());
    if (options.export_customer_name && !customer.is_empty())
        lines.push_back(customer.c_str());
    return lines;
}

void add_piece_lines_dxf(t_dxf_writer& writer, const t_dxf_export_options& options,
                         const std::vector<std::string>& lines, double x, double middle, double width)
{
    // Capped at three so the row stays inside the table; with no lines n is 0 and the loop reads
    // no row.
    const size_t n = lines.size() < 3 ? lines.size() : 3;
    for (size_t k = 0; k < n; ++k)
        writer.add_text(options.text_layer_name.c_str(), lines[k].c_str(), 0, x,
                        middle + line_offsets[n - 1][k] * options.font_height, options.font_height, width, 0);
}

void layout_to_dxf(t_dxf_writer& writer, const t_sheet_result& layout, const t_dxf_export_options& options,
                   double offset, double sheet_text_factor)
{
    const double fh = options.font_height;
    const double length = layout.board.length.to_double();
    const double width = layout.board.width.to_double();
    if (options.export_sheet) {
        writer.add_rectangle(options.sheet_layer_name.c_str(), 0, width + offset, length, offset);
        const std::string text = dxf_sheet_text(dxf_size_text(layout.board.length, layout.board.width),
                                                layout.board.label, layout.quantity, options);
        if (!text.empty())
            writer.add_text(options.text_layer_name.c_str(), text.c_str(), 0, 0,
                            width + (sheet_text_factor - 1) * fh + offset, fh, width, 0);
    }
    // A null pieces array ends the loop even when num_pieces is positive.
    for (int32_t i = 0; i < layout.num_pieces && layout.pieces != nullptr; ++i) {
        const t_placed_part& piece = layout.pieces[i];
        const double top_x = piece.top_x.to_double();
        writer.add_rectangle(options.parts_layer_name.c_str(), top_x, piece.top_y.to_double() + offset,
                             piece.bottom_x.to_double(), piece.bottom_y.to_double() + offset);
        const std::vector<std::string> lines =
            dxf_piece_lines(dxf_size_text(piece.length, piece.width), piece.label, piece.customer, options);
        const double middle = 0.5 * (piece.top_y + piece.bottom_y).to_double();
        add_piece_lines_dxf(writer, options, lines, top_x, middle + offset, width);
    }
}

void export_layout_dxf(t_dxf_writer& writer, const t_sheet_result& layout, const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    writer.set_extents(0, 0, layout.board.length.to_double(), layout.board.width.to_double());
    layout_to_dxf(writer, layout, options, 0, dxf_sheet_text_factor);
}

double stack_layouts_dxf(t_dxf_writer& writer, const t_list& layouts, const t_dxf_export_options& options,
                         double offset, double& largest)
{
    for (t_list_node* node = layouts.head; node != nullptr; node = node->next) {
        const t_sheet_result* layout = static_cast<const t_sheet_result*>(node->item);
        if (layout == nullptr)
            continue;
        layout_to_dxf(writer, *layout, options, offset, dxf_sheet_text_factor);
        // Example: boards 50 and 30 wide with font height 10 give offsets 0 and 64, and 108 is
        // answered.
        offset += layout->board.width.to_double() + 1.4 * options.font_height;
        if (layout->board.length.to_double() > largest)
            largest = layout->board.length.to_double();
    }
    return offset;
}

void export_layouts_dxf(t_dxf_writer& writer, const t_list& layouts, const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    double largest = 0;
    const double top = stack_layouts_dxf(writer, layouts, options, 0, largest);
    // Set after stacking, since only then are the total height and the longest length known.
    writer.set_extents(0, 0, largest, top);
}
