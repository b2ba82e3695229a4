// The cut bars of the linear optimiser drawn into a DXF writer, stacked
// upwards from the last bar of the list to the first. The writer is neither
// cleared nor saved here.
#pragma once

#include "data/bar.h"
#include "data/dxf_export_options.h"
#include "drawing/dxf_writer.h"
#include "foundation/list.h"

// The four corners of a piece on a bar of height `height` whose lower edge
// lies at y: it spans x to x + length, its leading end cut at angle a1 and
// its trailing end at a2 (degrees, the angle inside the piece at its lower
// corner; an angle that is not strictly between 0 and 180 counts as 90). An
// end below 90 degrees is cut back on the upper edge by height / tan(angle),
// one above 90 on the lower edge by height / tan(180 - angle); where the two
// cut-backs of one edge exceed the length they are shortened in proportion.
// Corners in order: lower left, lower right, upper right, upper left.
struct t_bar_piece_corners {
    t_point corners[4];
};
t_bar_piece_corners bar_piece_corners(double x, double y, double length, double height, double a1, double a2);

// Each bar as a rectangle of its length and width (the text height where the
// width is not positive) on the layer "0", its text (size, label and
// quantity as the sheet options choose them, joined by ":") starting at half
// its length, 1.2 text heights below it; the bars 1.4 text heights apart.
// Each piece starts at the bar's left trim plus its start: a piece with two
// 90-degree ends as a rectangle on the parts layer, any other as a closed
// four-vertex polyline with slanted ends (bar_piece_corners); its length,
// label and customer texts as the piece options choose them. Units from the
// options; extents from the lowest text to the top of the first bar.
void export_bars_dxf(t_dxf_writer& writer, const t_list& bars, const t_dxf_export_options& options);
