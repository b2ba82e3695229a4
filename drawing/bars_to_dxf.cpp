/*
 * Draws the bars of the linear optimiser into a DXF writer. The list is first gathered into a
 * vector so it can be walked backwards: the last bar sits at y 0 and each earlier bar is placed
 * higher. Each bar gets its outline, its caption and its pieces; a piece with an angled end
 * becomes a polyline through bar_piece_corners. Every angle passes through usable_angle before any
 * trigonometry, so a missing or absurd angle draws as a square end. The longest length and the
 * last top drawn become the writer's extents.
 */
#include "drawing/bars_to_dxf.h"

#include <cmath>
#include <string>
#include <vector>

#include "drawing/layout_to_dxf.h"

namespace {

constexpr double k_pi = 3.14159265358979323846;
constexpr double k_angle_tolerance = 1e-6;

double usable_angle(double angle)
{
    // NaN, 0, 180 and negative angles all become 90, as does 200.
    return std::isfinite(angle) && angle > 0 && angle < 180 ? angle : 90;
}

bool is_square(double angle) { return std::fabs(usable_angle(angle) - 90) <= k_angle_tolerance; }

// How far an end at the angle is cut back on the edge where its corner is
// acute.
double cut_back(double angle, double height)
{
    if (is_square(angle))
        return 0;
    // Folds the angle to the acute side: 120 becomes 60, so a height of 10 is cut back by 10 /
    // tan(60°), about 5.77.
    const double folded = angle > 90 ? 180 - angle : angle;
    return height / std::tan(folded * k_pi / 180);
}

// The bar's drawn height: its width, or the text height without one.
double bar_height(const t_bar& bar, double font_height)
{
    const double width = bar.width.to_double();
    // A width that is missing, negative or not finite falls back to the text height, so the bar
    // still has a visible height.
    return std::isfinite(width) && width > 0 ? width : font_height;
}

}  // namespace

t_bar_piece_corners bar_piece_corners(double x, double y, double length, double height, double a1, double a2)
{
    a1 = usable_angle(a1);
    a2 = usable_angle(a2);
    const double lead = cut_back(a1, height);
    const double trail = cut_back(a2, height);
    // Cut-backs on the lower and on the upper edge.
    double lower_lead = a1 > 90 ? lead : 0;
    double upper_lead = a1 < 90 ? lead : 0;
    double lower_trail = a2 > 90 ? trail : 0;
    double upper_trail = a2 < 90 ? trail : 0;
    // A negative length counts as 0.
    const double span = length > 0 ? length : 0;
    // Example: a span of 10 with cut-backs of 8 and 4 on one edge adds up to 12, so both are
    // scaled by 10/12 to about 6.67 and 3.33 and the corners meet instead of crossing. The sum > 0
    // test avoids dividing by zero.
    auto fit = [span](double& first, double& second) {
        const double sum = first + second;
        if (sum > span && sum > 0) {
            first *= span / sum;
            second *= span / sum;
        }
    };
    fit(lower_lead, lower_trail);
    fit(upper_lead, upper_trail);
    t_bar_piece_corners piece;
    piece.corners[0] = t_point(x + lower_lead, y);
    piece.corners[1] = t_point(x + span - lower_trail, y);
    piece.corners[2] = t_point(x + span - upper_trail, y + height);
    piece.corners[3] = t_point(x + upper_lead, y + height);
    return piece;
}

void export_bars_dxf(t_dxf_writer& writer, const t_list& bars, const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    const double fh = options.font_height;
    std::vector<const t_bar*> order;
    // Null list items are skipped.
    for (const t_list_node* node = bars.head; node != nullptr; node = node->next)
        if (node->item != nullptr)
            order.push_back(static_cast<const t_bar*>(node->item));

    const char* parts_layer = options.parts_layer_name.c_str();
    double offset = 0;
    double top = 0;
    double longest = 0;
    // Walking in reverse puts the last bar of the list at the bottom.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const t_bar& bar = **it;
        const double length = bar.length.to_double();
        const double height = bar_height(bar, fh);
        writer.add_rectangle("0", 0, offset, length, offset + height);
        const std::string text = dxf_sheet_text(dxf_size_text(bar.length, bar.width), bar.label, bar.quantity, options);
        if (!text.empty())
            writer.add_text(options.text_layer_name.c_str(), text.c_str(), 0, length / 2, offset - 1.2 * fh, fh,
                            height, 0);
        const double left = bar.trim.left.to_double();
        // A null pieces array draws no pieces, whatever num_pieces says.
        for (int32_t i = 0; i < bar.num_pieces && bar.pieces != nullptr; ++i) {
            const t_bar_piece& piece = bar.pieces[i];
            const double x = left + piece.start_x.to_double();
            const double piece_length = piece.length.to_double();
            if (is_square(piece.a1) && is_square(piece.a2)) {
                writer.add_rectangle(parts_layer, x, offset, x + piece_length, offset + height);
            } else {
                const t_bar_piece_corners corners =
                    bar_piece_corners(x, offset, piece_length, height, piece.a1, piece.a2);
                writer.add_polyline(parts_layer, 0);
                for (const t_point& corner : corners.corners)
                    writer.add_vertex(false, false, corner.x, corner.y, 0, 0);
            }
            const std::vector<std::string> lines =
                dxf_piece_lines(mixed_number_to_string(piece.length).c_str(), piece.label, piece.customer, options);
            // The piece texts are placed at the bar's vertical middle.
            add_piece_lines_dxf(writer, options, lines, x, offset + height / 2, height);
        }
        top = offset + height;
        // The next bar begins 1.4 text heights above this top, which leaves room for its caption
        // at 1.2 text heights below it.
        offset = top + 1.4 * fh;
        if (length > longest)
            longest = length;
    }
    // With no bars, top and longest stay 0 and the extents are all zero.
    writer.set_extents(0, order.empty() ? 0 : -1.2 * fh, longest, top);
}
