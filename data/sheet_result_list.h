#pragma once

#include <cstdint>

#include "data/sheet_result.h"
#include "foundation/list.h"

// A list of 2-D result layouts (t_sheet_result pointers) with the flag that
// tells whether equal layouts were merged into one of a higher quantity.
// The list owns its layouts: removing them from the list destroys them.
struct t_sheet_result_list {
    t_list layouts;   // items are t_sheet_result*, owned
    uint8_t grouped;  // 1 after a group that merged layouts

    t_sheet_result_list();
    ~t_sheet_result_list();
    t_sheet_result_list(const t_sheet_result_list&) = delete;
    t_sheet_result_list& operator=(const t_sheet_result_list&) = delete;

    // Destroys every layout; grouped 0.
    void clear();
    // Takes ownership of `layout` (null is ignored) and appends it.
    void push_back(t_sheet_result* layout);
    int count() const { return layouts.count; }
    // The layout at `index`, or null when the index lies outside the list.
    t_sheet_result* at(int index) const;

    // Replaces each layout of quantity n > 1 by the layout with quantity 1
    // followed by n - 1 copies of it; then grouped 0. A layout whose copies
    // would bring the list above ungroup_limit layouts, or above
    // ungroup_entry_limit pieces, cuts and wastes in all, is left as it is,
    // so that quantities read from a file cannot make the list grow without
    // bound.
    void ungroup();
    // Merges equal layouts (t_sheet_result::equals, 1e-6) in list order: a
    // layout equal to one already kept is destroyed and its quantity added to
    // the kept one's, and grouped becomes 1; any other layout is kept.
    void group();

    static const int ungroup_limit = 100000;
    static const int ungroup_entry_limit = 1000000;
};
