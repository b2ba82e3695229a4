/*
 * Shows three message boxes for file commands: an error naming a file not read, an error naming a
 * file not written, and an information box built by content_not_kept_message that appears only
 * when that message is non-empty.
 */
#include "app/file_messages.h"

#include <string>

#include <wx/msgdlg.h>

#include "app/content_not_kept.h"
#include "lang/ui_text.h"

void report_not_read(wxWindow* parent, const wxString& path)
{
    wxMessageBox(wxString::FromUTF8(ui_text(601)) + wxT(" ") + path, wxT("Error"), wxOK | wxICON_ERROR, parent);
}

void report_not_written(wxWindow* parent, const wxString& path)
{
    wxMessageBox(wxString::FromUTF8(ui_text(469)) + wxT(": ") + path, wxT("Error"), wxOK | wxICON_ERROR, parent);
}

void report_content_not_kept(wxWindow* parent, const wxString& path, const t_content_not_kept& content)
{
    // The path goes through UTF-8 because the message builder works on std::string.
    const std::string message = content_not_kept_message(content, path.utf8_string());
    if (!message.empty())
        wxMessageBox(wxString::FromUTF8(message), wxT("Info"), wxOK | wxICON_INFORMATION, parent);
}
