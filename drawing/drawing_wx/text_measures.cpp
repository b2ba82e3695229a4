/*
 * Measures text on a wxDC for layout drawings. get_text_height and get_text_width build a fresh
 * scaled font on every call, while t_dc_text_measurer keeps one current font and a map of text
 * extents, clearing the map whenever the font record or scale changes. Its fonts come from a
 * t_font_cache, which builds each combination of face, size, style and scale once and then returns
 * the stored font. add_layout_texts wraps a dc in such a measurer and passes it to the
 * measurer-based overload.
 */
#include "drawing/drawing_wx/text_measures.h"

#include <cstring>

#include "foundation/foundation_wx/font_conversion.h"

namespace {

bool same_font(const t_font_info& record, const std::string& face, int32_t size, uint8_t italic, uint8_t bold)
{
    // A null font name compares as the empty face.
    return record.size == size && record.italic == italic && record.bold == bold &&
           std::strcmp(record.name ? record.name : "", face.c_str()) == 0;
}

void measure(wxDC& dc, const wxFont& font, const char* text, wxCoord& width, wxCoord& height)
{
    dc.SetFont(font);
    width = 0;
    height = 0;
    dc.GetTextExtent(wxString::FromUTF8(text ? text : ""), &width, &height);
}

}  // namespace

const wxFont& t_font_cache::font_for(const t_font_info& record, double font_scale)
{
    // A linear search; the scale must match exactly, so 1.0 and 1.0000001 build separate fonts.
    for (const t_entry& entry : entries)
        if (entry.scale == font_scale && same_font(record, entry.face, entry.size, entry.italic, entry.bold))
            return entry.font;
    // The face is copied into the entry, so later matching does not depend on the record's name
    // pointer.
    t_entry entry{record.name ? record.name : "", record.size, record.italic, record.bold, font_scale, wxFont()};
    font_info_to_wx_font_scaled(entry.font, record, font_scale);
    entries.push_back(entry);
    return entries.back().font;
}

namespace {

// The item's font at the scale, selected into the dc, and its text's extent.
wxSize measure_item(wxDC& dc, const t_drawing_text& text, double font_scale)
{
    wxFont font;
    font_info_to_wx_font_scaled(font, text.font, font_scale);
    wxCoord width, height;
    measure(dc, font, text.c_str(), width, height);
    return wxSize(width, height);
}

}  // namespace

int32_t get_text_height(wxDC& dc, const t_drawing_text& text, double font_scale)
{
    return measure_item(dc, text, font_scale).y;
}

int32_t get_text_width(wxDC& dc, const t_drawing_text& text, double font_scale)
{
    return measure_item(dc, text, font_scale).x;
}

const t_dc_text_measurer::t_extent& t_dc_text_measurer::extent(const char* text, const t_font_info& font,
                                                                double font_scale)
{
    // Any difference in face, size, style or scale invalidates every stored extent, because they
    // were measured with the previous font.
    if (!has_font || font_scale != measured_scale ||
        !same_font(font, measured_face, measured_size, measured_italic, measured_bold)) {
        extents.clear();
        has_font = true;
        measured_face = font.name ? font.name : "";
        measured_size = font.size;
        measured_italic = font.italic;
        measured_bold = font.bold;
        measured_scale = font_scale;
        current_font = fonts.font_for(font, font_scale);
        // The dc keeps this font selected until the measured font changes again.
        dc.SetFont(current_font);
    }
    // A null text is measured and keyed as the empty string.
    const std::string key(text ? text : "");
    auto found = extents.find(key);
    if (found != extents.end())
        return found->second;
    wxCoord width = 0, height = 0;
    // The font is also passed explicitly, so the extent is measured with it even if another call
    // has selected a different font into the dc.
    dc.GetTextExtent(wxString::FromUTF8(key.c_str()), &width, &height, nullptr, nullptr, &current_font);
    // Returns the stored extent, so repeated texts are measured only once per font.
    return extents.emplace(key, t_extent{width, height}).first->second;
}

int32_t t_dc_text_measurer::text_width(const char* text, const t_font_info& font, double font_scale)
{
    return extent(text, font, font_scale).width;
}

int32_t t_dc_text_measurer::text_height(const char* text, const t_font_info& font, double font_scale)
{
    return extent(text, font, font_scale).height;
}

void add_layout_texts(wxDC& dc, const t_sheet_result& layout, t_drawing& drawing,
                      const t_interface_settings_data& options, const t_font_info& font, int32_t area_width,
                      double zoom_ratio, double font_scale, int32_t area_height, int32_t margin)
{
    // The measurer is local, so its extent cache lasts only for this call.
    t_dc_text_measurer measurer(dc);
    add_layout_texts(measurer, layout, drawing, options, font, area_width, zoom_ratio, font_scale, area_height,
                     margin);
}
