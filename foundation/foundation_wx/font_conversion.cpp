/*
 * Converts between font records and toolkit fonts, keeping every point size handed to the toolkit
 * within range and repairing records whose face cannot be used. make_font builds each toolkit font
 * from a clamped size, and take_face_and_size copies a face and size back. validate_font_info uses
 * these with font_info_is_usable to fall back from the record's face to the system GUI font, then
 * to Times New Roman.
 */
#include "foundation/foundation_wx/font_conversion.h"

#include <cmath>

#include <wx/fontenum.h>
#include <wx/settings.h>

namespace {

// Truncates toward zero and clamps to 1..font_point_size_limit: 0.5 gives 1, 12.7 gives 12, 20000
// gives 10000.
int usable_point_size(double size)
{
    if (!(size >= 1))  // also catches a size that is not a number
        return 1;
    if (size > font_point_size_limit)
        return font_point_size_limit;
    return (int)size;
}

wxFont make_font(const t_font_info& record, int point_size)
{
    // A null name becomes an empty face name; bold and italic are applied afterwards over the
    // normal style and weight.
    wxFont font(wxFontInfo(point_size)
                    .FaceName(wxString::FromUTF8(record.name ? record.name : ""))
                    .Style(wxFONTSTYLE_NORMAL)
                    .Weight(wxFONTWEIGHT_NORMAL)
                    .Underlined(false));
    if (record.bold)
        font.SetWeight(wxFONTWEIGHT_BOLD);
    if (record.italic)
        font.SetStyle(wxFONTSTYLE_ITALIC);
    return font;
}

void take_face_and_size(t_font_info& record, const wxFont& font)
{
    // The record's bold and italic are left untouched, so each caller sets them itself.
    record.set_name(font.GetFaceName().utf8_str().data());
    record.size = font.GetPointSize();
}

}  // namespace

void font_info_to_wx_font(wxFont& font, const t_font_info& record)
{
    font = make_font(record, usable_point_size(record.size));
}

// The size is truncated before it is clamped: size 10 at scale 1.25 gives 12.5, then 12.
void font_info_to_wx_font_scaled(wxFont& font, const t_font_info& record, double scale)
{
    // Face names are UTF-8 in both conversions, so any face survives.
    font = make_font(record, usable_point_size(std::trunc(record.size * scale)));
}

void wx_font_to_font_info(const wxFont& font, t_font_info& record)
{
    if (!font.IsOk())
        return;
    take_face_and_size(record, font);
    record.bold = font.GetWeight() == wxFONTWEIGHT_BOLD ? 1 : 0;
    record.italic = font.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0;
}

bool font_info_is_usable(const t_font_info& record)
{
    if (record.name == nullptr || record.name[0] == '\0')
        return false;
    wxFont font;
    font_info_to_wx_font(font, record);
    // Some toolkits answer a valid font for any face name; only an installed
    // face is really usable.
    return font.IsOk() && wxFontEnumerator::IsValidFacename(wxString::FromUTF8(record.name));
}

void validate_font_info(t_font_info& record)
{
    wxFont system_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (record.name != nullptr && record.name[0] != '\0') {
        if (font_info_is_usable(record))
            return;
        if (system_font.IsOk())
            take_face_and_size(record, system_font);
        // The flags are cleared only when a named face failed; an empty face keeps its flags.
        record.bold = 0;
        record.italic = 0;
    } else if (system_font.IsOk()) {
        take_face_and_size(record, system_font);
    }
    // The system font may itself be unusable or not valid, so the record is checked again.
    if (font_info_is_usable(record))
        return;
    wxFont last_resort(wxFontInfo(12).FaceName(wxT("Times New Roman")));
    if (last_resort.IsOk() && !last_resort.GetFaceName().empty()) {
        take_face_and_size(record, last_resort);
    } else {
        // When the toolkit cannot make that face, the name and size are written without any
        // further check.
        record.set_name("Times New Roman");
        record.size = 12;
    }
}
