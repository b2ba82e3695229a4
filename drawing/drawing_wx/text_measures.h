// Text extents measured on the device context that draws the texts, and the
// layout texts measured that way.
#pragma once

#include <cstdint>
#include <string>
#include <deque>
#include <unordered_map>

#include <wx/dc.h>
#include <wx/font.h>

#include "drawing/drawing_items.h"
#include "drawing/layout_texts.h"
#include "drawing/text_measurer.h"

// The toolkit fonts of one pass (a render, a measuring call): one font per
// distinct font record and scale, made on first use. A font stays at its
// address for the life of the cache.
class t_font_cache {
public:
    const wxFont& font_for(const t_font_info& record, double font_scale);

private:
    struct t_entry {
        std::string face;
        int32_t size;
        uint8_t italic;
        uint8_t bold;
        double scale;
        wxFont font;
    };
    std::deque<t_entry> entries;
};

// Selects the item's font at the font scale into the dc (it stays selected)
// and answers the height or width in pixels of the item's text in it.
int32_t get_text_height(wxDC& dc, const t_drawing_text& text, double font_scale);
int32_t get_text_width(wxDC& dc, const t_drawing_text& text, double font_scale);

// The measurer of a device context. It keeps its fonts and the extents it
// measured for its own life: make one per add_layout_texts call.
class t_dc_text_measurer : public t_text_measurer {
public:
    explicit t_dc_text_measurer(wxDC& dc_) : dc(dc_) {}
    int32_t text_width(const char* text, const t_font_info& font, double font_scale) override;
    int32_t text_height(const char* text, const t_font_info& font, double font_scale) override;

private:
    struct t_extent {
        int32_t width;
        int32_t height;
    };
    const t_extent& extent(const char* text, const t_font_info& font, double font_scale);

    wxDC& dc;
    t_font_cache fonts;
    // Extents by text, for the font and scale they were measured in.
    bool has_font = false;
    wxFont current_font;
    std::string measured_face;
    int32_t measured_size = 0;
    uint8_t measured_italic = 0;
    uint8_t measured_bold = 0;
    double measured_scale = 0;
    std::unordered_map<std::string, t_extent> extents;
};

// The layout texts (drawing/layout_texts.h) measured on the dc that will
// draw them.
void add_layout_texts(wxDC& dc, const t_sheet_result& layout, t_drawing& drawing,
                      const t_interface_settings_data& options, const t_font_info& font, int32_t area_width,
                      double zoom_ratio, double font_scale, int32_t area_height, int32_t margin);
