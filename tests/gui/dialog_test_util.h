// Helpers of the dialog tests: layout checks, a browser launcher that only
// records, and a font chooser that answers without a window.
#ifndef TREVALO_TESTS_GUI_DIALOG_TEST_UTIL_H
#define TREVALO_TESTS_GUI_DIALOG_TEST_UTIL_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/font.h>

#include "support_wx/wx_test_harness.h"

// Every shown control of the dialog (at any depth) lies wholly inside the
// dialog's client area and has room for its own best size.
void expect_contents_fit(wxDialog& dialog);

// While it lives, launch_browser records the addresses instead of starting a
// browser.
class t_browser_recorder {
public:
    t_browser_recorder();
    ~t_browser_recorder();
    t_browser_recorder(const t_browser_recorder&) = delete;
    t_browser_recorder& operator=(const t_browser_recorder&) = delete;

    const std::vector<std::string>& addresses() const;  // UTF-8, in order
};

// While it lives, choose_font answers like a user would: with `answer` (OK)
// or, when `answer` is not valid, as if cancelled. It records the initial
// fonts it was given.
class t_font_chooser_answer {
public:
    explicit t_font_chooser_answer(const wxFont& answer);
    ~t_font_chooser_answer();
    t_font_chooser_answer(const t_font_chooser_answer&) = delete;
    t_font_chooser_answer& operator=(const t_font_chooser_answer&) = delete;

    const std::vector<wxFont>& initial_fonts() const;
};

// A settings command's calling order: the record into the dialog, centred,
// shown modally with `action` inside its loop; on OK the dialog back into
// the record. Answers the modal result.
template <class t_window, class t_record>
int show_with_record(t_window& window, t_record& record, const t_modal_driver::t_action& action)
{
    window.set_values(record);
    window.Centre();
    const int result = show_modal_driven(window, action);
    if (result == wxID_OK)
        window.get_values(record);
    return result;
}

// A toolkit string as UTF-8, for readable comparisons.
inline std::string utf8(const wxString& text)
{
    return text.utf8_string();
}

#endif
