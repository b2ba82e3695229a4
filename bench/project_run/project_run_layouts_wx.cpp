// The toolkit side of the runner: --pdf prints every 2-D layout as Print
// does (A4 portrait paper, automatic direction, 300 dpi, no dialog) and
// --picture saves layout 1 as the picture command does (height 720), or
// nested sheet 1 with its header when the run made no 2-D layout. Needs a
// display (xvfb-run).

#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/init.h>

#include "bench/project_run/project_run_tool.h"
#include "data/interface_settings.h"
#include "drawing/drawing_wx/drawing_renderer.h"
#include "drawing/drawing_wx/printout_sheets.h"
#include "drawing/drawing_wx/text_measures.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_texts.h"
#include "drawing/layout_view.h"
#include "drawing/true_shape_drawing.h"
#include "project/cutting_project.h"
// The dialog-free PDF printing of the drawing tests.
#include "drawing/drawing_wx/pdf_printing.cpp"

namespace {

constexpr int k_picture_height = 720;

// A drawing as the picture command makes it: height 720, the width in the
// proportion length : width, the margin of the drawing font, the texts that
// add_texts(dc, picture width, picture height, margin) puts in, the lower
// left corner of the drawing's box at the margin. `what` names the drawing
// in the messages.
template <class F>
bool save_picture(t_drawing& drawing, double length, double width, const char* what, const char* path,
                  std::FILE* err, F add_texts)
{
    if (!(length > 0) || !(width > 0)) {
        std::fprintf(err, "project_run: %s has no area to draw\n", what);
        return false;
    }
    const double picture_width = k_picture_height * length / width;
    if (!(picture_width >= 1) || picture_width > 20000) {
        std::fprintf(err, "project_run: %s is too narrow for a picture\n", what);
        return false;
    }
    const t_interface_settings_data& settings = g_interface_settings.settings;
    wxBitmap bitmap(int(picture_width), k_picture_height, 24);
    {
        wxMemoryDC dc(bitmap);
        const int32_t margin = get_text_height(dc, t_drawing_text("W", settings.font), 1.0) + 2;
        double scale = 1;
        fit_drawing_scale(bitmap.GetWidth(), bitmap.GetHeight(), margin, scale, drawing);
        add_texts(dc, bitmap.GetWidth(), bitmap.GetHeight(), margin);
        const int32_t origin_x = margin - truncate_to_int32(drawing.bounds.min.x * scale);
        const int32_t origin_y = margin + truncate_to_int32(drawing.bounds.min.y * scale);
        render_drawing(drawing, dc, wxRect(0, 0, bitmap.GetWidth(), bitmap.GetHeight()), scale, 1.0, origin_x,
                       origin_y, true);
    }
    if (!bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path))) {
        std::fprintf(err, "project_run: cannot write the picture \"%s\"\n", path);
        return false;
    }
    return true;
}

// Layout 1 with its texts, as wide as the board's proportion asks.
bool save_layout_picture(const t_sheet_result& layout, const char* path, std::FILE* err)
{
    const t_interface_settings_data& settings = g_interface_settings.settings;
    t_drawing drawing;
    build_layout_drawing(layout, drawing, settings);
    return save_picture(drawing, layout.board.length.to_double(), layout.board.width.to_double(), "layout 1", path,
                        err, [&](wxDC& dc, int32_t width, int32_t height, int32_t margin) {
                            add_layout_texts(dc, layout, drawing, settings, settings.font, width, 1.0, 1.0, height,
                                             margin);
                        });
}

// Nested sheet 1 with its header, as wide as its drawing's proportion asks.
bool save_true_shape_picture(const t_true_shape_sheet& sheet, const char* path, std::FILE* err)
{
    const t_interface_settings_data& settings = g_interface_settings.settings;
    t_drawing drawing;
    build_true_shape_sheet_drawing(sheet, drawing, settings);
    return save_picture(drawing, drawing.bounds.max.x - drawing.bounds.min.x,
                        drawing.bounds.max.y - drawing.bounds.min.y, "nested sheet 1", path, err,
                        [&](wxDC& dc, int32_t width, int32_t height, int32_t margin) {
                            t_dc_text_measurer measurer(dc);
                            add_true_shape_sheet_header(measurer, sheet, drawing, settings.font, width, height, 1.0,
                                                        1.0, margin);
                        });
}

bool write_layouts(t_cutting_project& project, const char* pdf_path, const char* picture_path, std::FILE* err)
{
    static char name[] = "project_run";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(err, "project_run: the toolkit could not start (no display? run under xvfb-run)\n");
        return false;
    }
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();

    // As the main window: layout 1 shown, the screen resolution measured.
    t_cutting_project* previous_project = g_project;
    g_project = &project;
    g_layout_view.current_layout = project.rectangular_results->at(0);
    g_layout_view.current_layout_index = g_layout_view.current_layout ? 0 : -1;
    const wxSize ppi = wxScreenDC().GetPPI();
    g_layout_view.screen_ppi_x = ppi.x;
    g_layout_view.screen_ppi_y = ppi.y;

    bool written = true;
    if (pdf_path[0] != '\0') {
        t_printout_sheets printout("Print", k_print_automatic);
        std::string error;
        const int pages = print_to_pdf(printout, pdf_path, t_pdf_paper(), &error);
        if (pages < 0) {
            std::fprintf(err, "project_run: cannot print \"%s\": %s\n", pdf_path, error.c_str());
            written = false;
        }
    }
    if (written && picture_path[0] != '\0') {
        const t_true_shape_sheet* sheet = static_cast<const t_true_shape_sheet*>(project.true_shape_results->front());
        if (g_layout_view.current_layout == nullptr && sheet != nullptr) {
            written = save_true_shape_picture(*sheet, picture_path, err);
        } else if (g_layout_view.current_layout == nullptr) {
            std::fprintf(err, "project_run: no layout and no nested sheet for the picture\n");
            written = false;
        } else {
            written = save_layout_picture(*g_layout_view.current_layout, picture_path, err);
        }
    }

    g_layout_view.current_layout = nullptr;
    g_layout_view.current_layout_index = -1;
    g_project = previous_project;
    wxTheApp->OnExit();
    wxEntryCleanup();
    return written;
}

// Linked into the runner only: hands the toolkit side to run_project_tool.
const bool registered = [] {
    g_project_run_layout_output = write_layouts;
    return true;
}();

}  // namespace
