#include "foundation/foundation_wx/size_text_checks.h"

#include <wx/msgdlg.h>

#include "lang/ui_text.h"

namespace {

t_size_text_reporter g_size_text_reporter = show_size_text_message_box;

enum t_lower_bound { non_negative, positive };

int check_size_text(const wxString& text, int round_to_fractional_index, t_mixed_number& number,
                    wxString& output, t_lower_bound bound)
{
    // A text that cannot be converted to UTF-8 counts as empty.
    wxScopedCharBuffer utf8 = text.utf8_str();
    const char* bytes = utf8.data() != nullptr ? utf8.data() : "";
    if (!parse_mixed_number(number, bytes))
        return size_text_not_a_number;
    bool refused = bound == non_negative ? number < 0.0 : number <= 0.0;
    if (refused)
        return size_text_out_of_range;
    // The index becomes a shift: only the steps 1/2 to 1/32 exist.
    if (round_to_fractional_index < 0 || round_to_fractional_index > 4)
        round_to_fractional_index = 3;
    round_up_to_fraction(number, (int64_t)1 << (round_to_fractional_index + 1));
    t_string normal = mixed_number_to_new_text(number);
    output = wxString::FromUTF8(normal.c_str());
    return size_text_accepted;
}

int report_refusal(int result, const wxString& text)
{
    if (result != size_text_accepted) {
        wxString message = wxString::FromUTF8(ui_text(144)) + wxT(": ") + text;
        g_size_text_reporter(message);
    }
    return result;
}

}  // namespace

void show_size_text_message_box(const wxString& message)
{
    wxMessageBox(message, wxT("Message"), wxOK | wxCENTRE);
}

t_size_text_reporter set_size_text_reporter(t_size_text_reporter reporter)
{
    t_size_text_reporter previous = g_size_text_reporter;
    g_size_text_reporter = reporter != nullptr ? reporter : show_size_text_message_box;
    return previous;
}

void report_size_text_message(const wxString& message) { g_size_text_reporter(message); }

int validate_non_negative_size_text(const wxString& text, int round_to_fractional_index, t_mixed_number& number,
                                    wxString& output)
{
    return check_size_text(text, round_to_fractional_index, number, output, non_negative);
}

int validate_positive_size_text(const wxString& text, int round_to_fractional_index, t_mixed_number& number,
                                wxString& output)
{
    return check_size_text(text, round_to_fractional_index, number, output, positive);
}

int validate_non_negative_size_text_with_message(const wxString& text, int round_to_fractional_index,
                                                 t_mixed_number& number, wxString& output)
{
    return report_refusal(check_size_text(text, round_to_fractional_index, number, output, non_negative), text);
}

int validate_positive_size_text_with_message(const wxString& text, int round_to_fractional_index,
                                             t_mixed_number& number, wxString& output)
{
    return report_refusal(check_size_text(text, round_to_fractional_index, number, output, positive), text);
}
