#pragma once

#include "data/sheet_result.h"
#include "foundation/own_string.h"

// The cut list of a 2-D result layout as one text: for each cut in order
// "(" top_x "#" top_y "#" bottom_x "#" bottom_y ")", each coordinate in the
// mixed-number text form, followed in mode 2 by "[" level "]". The texts
// follow each other without separator. `out` is emptied first.
void format_layout_cuts(const t_sheet_result& layout, int mode, t_string& out);
