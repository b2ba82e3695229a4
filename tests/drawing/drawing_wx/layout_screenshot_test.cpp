// A test-only frame that shows layout 1 of the sample results as the results
// panel does, and a screenshot of it for the developer to look at.

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "data/interface_settings.h"
#include "drawing/drawing_wx/drawing_renderer.h"
#include "drawing/drawing_wx/text_measures.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"
#include "drawing_wx_test_util.h"
#include "support_wx/wx_test_harness.h"

using namespace drawing_wx_test;

namespace {

// Paints g_layout_view's layout: shapes, fit, texts, render; the margin is
// the height of "W" in the drawing font plus 2 pixels.
class t_layout_panel : public wxPanel {
public:
    explicit t_layout_panel(wxWindow* parent) : wxPanel(parent)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &t_layout_panel::on_paint, this);
    }

private:
    void on_paint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        const t_interface_settings_data& settings = g_interface_settings.settings;
        const t_drawing_text w("W", settings.font);
        const int32_t margin = get_text_height(dc, w, 1.0) + 2;
        const wxSize size = GetClientSize();
        t_layout_view& view = g_layout_view;
        view.drawing.clear();
        if (view.current_layout != nullptr) {
            build_layout_drawing(*view.current_layout, view.drawing, settings);
            fit_drawing_scale(size.x, size.y, margin, view.fit_scale, view.drawing);
            view.scale = view.fit_scale * view.zoom / view.zoom_base;
            view.origin_x = margin;
            view.origin_y = margin;
            add_layout_texts(dc, *view.current_layout, view.drawing, settings, settings.font, size.x,
                             double(view.zoom) / view.zoom_base, 1.0, size.y, margin);
        }
        render_layout_view(view.drawing, dc, size.x, size.y, view.origin_x, view.origin_y, view.scale, 1.0, false);
    }
};

TEST(LayoutScreenshot, SampleLayoutOneAt1024x768)
{
    t_print_setting setting(sample_project(), 0);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Layout 1", wxPoint(0, 0), wxSize(1024, 768));
    new t_layout_panel(frame);
    frame->Show();
    frame->Raise();
    process_events(300);
    const std::string path = take_screenshot("drawing_layout_1");
    if (!path.empty()) {
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(path, wxBITMAP_TYPE_PNG));
        EXPECT_GE(shot.GetWidth(), 1024);
    }
    frame->Destroy();
    process_events(50);
    g_layout_view.drawing.clear();
}

}  // namespace
