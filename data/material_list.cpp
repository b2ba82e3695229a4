/*
 * Counts XML rows so list arrays can be sized, and writes the title line of the lists' CSV files.
 */
#include "data/material_list.h"

#include "lang/ui_text.h"

int32_t count_xml_rows(pugi::xml_node node, const char* row)
{
    int32_t rows = 0;
    // Counting stops at INT32_MAX so the result fits the lists' int32_t counts.
    for (pugi::xml_node child = node.child(row); child && rows < INT32_MAX; child = child.next_sibling(row))
        ++rows;
    return rows;
}

void write_csv_header(t_csv_out& out, const std::vector<int>& titles)
{
    for (size_t t = 0; t < titles.size(); ++t) {
        out.raw(ui_text(titles[t]));
        if (t + 1 < titles.size())
            out.end_field();
    }
    out.end_line();
}
