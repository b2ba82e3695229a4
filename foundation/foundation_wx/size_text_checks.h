#pragma once

#include <wx/string.h>

#include "foundation/mixed_number.h"
#include "foundation/size_text.h"

// Checks of a size typed into a grid cell or a dialog field. Each reads the
// text as a mixed number into `number` (the caller passes zero; an empty text
// keeps it), rounds its fraction up to the step 1/2^(round_to_fractional_index
// + 1) and writes the number in normal form to `output`. The answer is 0
// (accepted), 1 (not a number) or 2 (out of range). An index outside 0..4
// counts as 3 (sixteenths). See check_size_text.
// Refuses values below 0 (within 1e-6).
int validate_non_negative_size_text(const wxString& text, int round_to_fractional_index, t_mixed_number& number,
                                    wxString& output);
// Refuses values at or below 0 (within 1e-6).
int validate_positive_size_text(const wxString& text, int round_to_fractional_index, t_mixed_number& number,
                                wxString& output);
// The same checks; a refused text is first reported as the "Invalid number"
// text of the interface, ": " and the typed text.
int validate_non_negative_size_text_with_message(const wxString& text, int round_to_fractional_index,
                                                 t_mixed_number& number, wxString& output);
int validate_positive_size_text_with_message(const wxString& text, int round_to_fractional_index,
                                             t_mixed_number& number, wxString& output);

// Where the messages of the checks go. The default shows a modal message box
// captioned "Message" with an OK button, centred. Tests install their own.
using t_size_text_reporter = void (*)(const wxString& message);
// Installs a reporter (null restores the message box) and answers the one it
// replaces.
t_size_text_reporter set_size_text_reporter(t_size_text_reporter reporter);
// Hands a message to the installed reporter; the grids report the cells that
// their checks refuse this way.
void report_size_text_message(const wxString& message);
void show_size_text_message_box(const wxString& message);
