/*
 * Renders a result layout's cuts as one compact text, built in a local string and copied into out
 * only at the end.
 */
#include "data/layout_cuts_text.h"

#include <cstdio>
#include <string>

void format_layout_cuts(const t_sheet_result& layout, int mode, t_string& out)
{
    std::string text;
    // The null test sits in the loop condition, so a null cuts array yields an empty text whatever
    // num_cuts says.
    for (int i = 0; i < layout.num_cuts && layout.cuts != nullptr; ++i) {
        const t_cut& cut = layout.cuts[i];
        text += '(';
        text += mixed_number_to_string(cut.top_x).c_str();
        text += '#';
        text += mixed_number_to_string(cut.top_y).c_str();
        text += '#';
        text += mixed_number_to_string(cut.bottom_x).c_str();
        text += '#';
        text += mixed_number_to_string(cut.bottom_y).c_str();
        text += ')';
        if (mode == 2) {
            char level[32];
            std::snprintf(level, sizeof level, "[%d]", cut.level);
            text += level;
        }
    }
    out = text.c_str();
}
