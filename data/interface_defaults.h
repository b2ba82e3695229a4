#pragma once

#include "data/interface_layout.h"
#include "data/interface_settings.h"

// Start-up values of the interface: which grid column shows what, and the
// column flags and width lists of the interface layout record before
// "interface.xml" is read (the file's values replace them).

// Parts and stock grids: Length 0, Width 1, Quantity 2, Grain 3, Label 4,
// then Customer 5, Color 6 (parts) or Price 5, Priority 6 (stock), use_it 7;
// the statistics window's records; every other field -1.
void init_column_indices(t_interface_settings& settings);
// The column flags and the counts and widths of the width lists.
void init_interface_layout_defaults(t_interface_layout& layout);

// The same on g_interface_settings and the layout record attached to it
// (nothing when none is attached).
void init_column_indices();
void init_interface_layout_defaults();
