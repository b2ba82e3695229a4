// What an opened parts, stock or project file holds that the main window's
// grids do not keep: the grids hold rectangular sizes, quantities, grain,
// texts and colours only, and every run and save from the window rebuilds
// the project's lists from them. Plain code: no window.
#pragma once

#include <string>

struct t_parts_list;
struct t_stock_list;

struct t_content_not_kept {
    bool outlines = false;            // free-form outlines of parts or stock
    bool materials = false;
    bool mitre_angles = false;        // a part end not cut at 90 degrees
    bool edge_bands = false;
    bool grinding = false;
    bool trims = false;               // of stock items
    bool bars = false;                // bar pieces and bars (a width of 0)
    bool bar_results = false;         // bars cut by an earlier run
    bool true_shape_results = false;  // sheets nested by an earlier run

    bool any() const;
};

// Adds what the parts or the stock items carry beyond the grids' columns.
void add_parts_not_kept(t_content_not_kept& content, const t_parts_list& parts);
void add_stock_not_kept(t_content_not_kept& content, const t_stock_list& stock);
// Adds the bar and true-shape results of a project file, which the window
// never reads. False, adding nothing, when the file cannot be read.
bool add_results_not_kept(t_content_not_kept& content, const char* project_path);

// The words of the "Info" box for the file at `path` (UTF-8): what the window
// does not keep, that a run or a save from the window leaves it out, and that
// project_run runs the file whole. Empty when nothing is left out.
std::string content_not_kept_message(const t_content_not_kept& content, const std::string& path);
