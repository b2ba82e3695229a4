/*
 * Checks size texts from the interface by converting them to UTF-8 and passing them to the
 * lower-level check_size_text with either a positive or a non-negative lower bound. The four
 * public validators differ only in that bound and in whether a refusal is reported. Reports go
 * through one replaceable function held in g_size_text_reporter, which shows a message box unless
 * set_size_text_reporter has installed another.
 */
#include "foundation/foundation_wx/size_text_checks.h"

#include <wx/msgdlg.h>

#include "lang/ui_text.h"

namespace {

// This is never null, because set_size_text_reporter replaces a null reporter with the message
// box.
t_size_text_reporter g_size_text_reporter = show_size_text_message_box;

enum t_lower_bound { non_negative, positive };

int check_size_text(const wxString& text, int round_to_fractional_index, t_mixed_number& number,
                    wxString& output, t_lower_bound bound)
{
    // A text that cannot be converted to UTF-8 counts as empty.
    wxScopedCharBuffer utf8 = text.utf8_str();
    t_string normal;
    // output is written only when the text is accepted; on refusal it keeps its previous contents.
    int result = check_size_text(utf8.data(), round_to_fractional_index, bound == positive, number, normal);
    if (result == size_text_accepted)
        output = wxString::FromUTF8(normal.c_str());
    return result;
}

int report_refusal(int result, const wxString& text)
{
    if (result != size_text_accepted) {
        // The message is interface text 144 followed by the text as typed, not its normalised
        // form.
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
    // Returning the previous reporter lets a caller install its own and restore the old one
    // afterwards.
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
