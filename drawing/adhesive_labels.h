#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct t_adhesive_label_settings;
struct t_parts_list;
struct t_part;

// The adhesive labels of a parts list: one label per piece, every part
// repeated as often as its quantity, laid out as rows x columns on a page.

// Rows and columns as printing uses them: within 1..100.
int adhesive_label_rows(const t_adhesive_label_settings& settings);
int adhesive_label_columns(const t_adhesive_label_settings& settings);

// The number of labels: the sum of the quantities of all parts (every part,
// whatever its use-it flag) in 64 bits; a negative quantity counts 0.
int64_t adhesive_label_count(const t_parts_list& parts);
// The pages that hold `label_count` labels, `per_page` a page, rounded up and
// kept within the int32 range; 0 for no labels.
int32_t adhesive_label_page_count(int64_t label_count, int per_page);

// The part index of each label of page `page` (from 1), in order: the labels
// numbered (page - 1) x per_page up to the page's last. Empty for a page
// outside the printout.
std::vector<int> adhesive_labels_of_page(const t_parts_list& parts, int per_page, int32_t page);

// Where the labels of a page of width x height device pixels go.
struct t_adhesive_label_geometry {
    int left = 0, top = 0, right = 0, bottom = 0;  // paper margins in pixels
    int label_margin = 0;                          // in from the cell's corner, both directions
    int cell_width = 0, cell_height = 0;
    int columns = 1, rows = 1;

    // Whether a label's text has room in a cell: cells of positive size with
    // the label margin inside them.
    bool cells_have_room() const;
    // Text origin of label k of the page (rows filled left to right, then top
    // to bottom).
    void text_origin(int k, int& x, int& y) const;
};

// Margins are percent of the page: top and bottom of the height, left, right
// and the label margin of the width, each cut to a whole pixel. A percentage
// that is not finite counts 0 and each margin stays within 0 and the page's
// size, so absurd settings give cells without room, never undefined numbers.
t_adhesive_label_geometry adhesive_label_geometry(const t_adhesive_label_settings& settings, int width,
                                                   int height);

// The lines of one label, in order; every line is one size-line height below
// the one before, and an empty line is left blank (not drawn): the size
// "length x width"; when show_label is set the part's label (possibly
// empty); when show_date is set `date`; when show_custom_text1 is set and
// text1 is not empty the custom text.
std::vector<std::string> adhesive_label_lines(const t_part& part, const t_adhesive_label_settings& settings,
                                              const std::string& date);

// Today's local date in the short local form ("%x").
std::string adhesive_label_date();
