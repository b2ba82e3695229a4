/*
 * Renders a printout's page the way a wxPrintPreview shows it, reads PDF pages back as pictures
 * through pdftoppm, and measures dark pixels in pictures as fractions of the page.
 * render_preview_page wraps the view printout in a recorder. Before each override, the recorder
 * hands the wrapped printout the dc, resolutions and page size that the preview set on the
 * recorder, and after each printed page it copies the dc's bitmap. The preview canvas is then
 * painted into a memory bitmap. find_ink counts the matching pixels and bounds them, and page_box
 * turns those bounds into page fractions so preview and paper pictures of different origins can be
 * compared.
 */
#include "print_preview_page.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/printdlg.h>

#include "pdf_printing.h"
#include <gtest/gtest.h>

#include "support/test_files.h"
#include "support_wx/wx_test_harness.h"

namespace {

// Stands between the preview and a printout: hands the printout the dc,
// page size and resolutions that the preview gives, and keeps a copy of
// each page it paints as it lies on the preview's page bitmap.
class t_page_recorder : public wxPrintout {
public:
    // The recorder owns inner and deletes it in its own destructor.
    explicit t_page_recorder(wxPrintout* inner_) : wxPrintout(inner_->GetTitle()), inner(inner_) {}
    ~t_page_recorder() override { delete inner; }

    void OnPreparePrinting() override
    {
        pass_on();
        inner->OnPreparePrinting();
    }
    void OnBeginPrinting() override
    {
        pass_on();
        inner->OnBeginPrinting();
    }
    void OnEndPrinting() override
    {
        pass_on();
        inner->OnEndPrinting();
    }
    bool OnBeginDocument(int start_page, int end_page) override
    {
        pass_on();
        return inner->OnBeginDocument(start_page, end_page);
    }
    void OnEndDocument() override
    {
        pass_on();
        inner->OnEndDocument();
    }
    bool HasPage(int page) override
    {
        pass_on();
        return inner->HasPage(page);
    }
    void GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) override
    {
        pass_on();
        inner->GetPageInfo(min_page, max_page, page_from, page_to);
    }
    bool OnPrintPage(int page) override
    {
        pass_on();
        // The copy is taken after inner has drawn; a second render of the same page replaces the
        // earlier copy.
        const bool printed = inner->OnPrintPage(page);
        if (GetDC() != nullptr)
            pages[page] = GetDC()->GetAsBitmap().ConvertToImage();
        return printed;
    }

    wxPrintout* inner;
    std::map<int, wxImage> pages;

private:
    // The preview only calls its setters on the printout it was handed, the recorder, so each
    // forwarded call first copies that state into inner so it draws with the current dc and sizes.
    void pass_on()
    {
        inner->SetDC(GetDC());
        int x = 0, y = 0;
        GetPPIScreen(&x, &y);
        inner->SetPPIScreen(x, y);
        GetPPIPrinter(&x, &y);
        inner->SetPPIPrinter(x, y);
        GetPageSizePixels(&x, &y);
        inner->SetPageSizePixels(x, y);
        GetPageSizeMM(&x, &y);
        inner->SetPageSizeMM(x, y);
        inner->SetPaperRectPixels(GetPaperRectPixels());
        inner->SetPreview(GetPreview());
    }
};

}  // namespace

bool render_preview_page(wxPrintout* view, wxPrintout* print, int page, t_preview_page& out, std::string& error,
                         int zoom)
{
    // The preview takes the recorder in place of view; view is reached only through it.
    t_page_recorder* recorder = new t_page_recorder(view);
    wxPrintDialogData data;
    wxPrintPreview* preview = new wxPrintPreview(recorder, print, &data);
    // The preview owns both printouts, so deleting it disposes of them as well.
    if (!preview->IsOk()) {
        delete preview;
        error = "the preview cannot be made";
        return false;
    }
    wxPreviewFrame* frame = new wxPreviewFrame(preview, nullptr, wxT("Print Preview"), wxPoint(100, 100),
                                               wxSize(600, 650), wxDEFAULT_FRAME_STYLE, wxT("frame"));
    // Builds the canvas and control bar without showing the frame.
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    // A zoom of 0 or below keeps the frame's own zoom.
    if (zoom > 0)
        preview->SetZoom(zoom);
    preview->SetCurrentPage(page);
    bool painted = false;
    wxPreviewCanvas* canvas = preview->GetCanvas();
    // A page counts only if the canvas exists, the preview rendered it and the recorder caught it
    // on the dc.
    if (canvas != nullptr && preview->RenderPage(page) && recorder->pages.count(page) != 0) {
        out.page = recorder->pages[page];
        // The canvas: the page on its paper, with room for the shadow.
        const wxSize size = canvas->GetVirtualSize();
        // At least the canvas's virtual size, and the page plus 80 pixels each way for paper
        // margin and shadow: a 400x566 page on a 300x300 canvas gives 480x646.
        wxBitmap bitmap(std::max(size.x, out.page.GetWidth() + 80), std::max(size.y, out.page.GetHeight() + 80), 24);
        {
            // The dc is scoped so it releases the bitmap before the bitmap is converted.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(canvas->GetBackgroundColour()));
            dc.Clear();
            painted = preview->PaintPage(canvas, dc);
        }
        out.canvas = bitmap.ConvertToImage();
        out.zoom = preview->GetZoom();
        // The recorder's page size is in the printer pixels the printout is told, not the shrunk
        // preview pixels.
        recorder->GetPageSizePixels(&out.page_width_pixels, &out.page_height_pixels);
        int ppi_y = 0;
        recorder->GetPPIPrinter(&out.printer_ppi, &ppi_y);
    }
    frame->Destroy();  // with the preview and both printouts
    // Lets the pending destroy run before the caller goes on.
    process_events(10);
    if (!painted)
        error = "the preview painted no page";
    return painted;
}

std::string screenshot_preview(wxPrintout* view, wxPrintout* print, const std::string& name)
{
    wxPrintDialogData data;
    // No recorder here: the preview drives view directly, as the print commands do.
    wxPrintPreview* preview = new wxPrintPreview(view, print, &data);
    if (!preview->IsOk()) {
        delete preview;
        ADD_FAILURE() << "the preview cannot be made";
        return "";
    }
    wxPreviewFrame* frame = new wxPreviewFrame(preview, nullptr, wxT("Print Preview"), wxPoint(100, 100),
                                               wxSize(600, 650), wxDEFAULT_FRAME_STYLE, wxT("frame"));
    frame->Centre(wxBOTH);
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    frame->Show(true);
    // Gives the window manager time to map the frame before its size is checked.
    process_events(300);
    // A window manager that has just started may map the frame at another
    // size first.
    if (frame->GetSize() != wxSize(600, 650)) {
        frame->SetSize(wxSize(600, 650));
        frame->Centre(wxBOTH);
    }
    preview->SetZoom(40);  // the whole page in sight
    // Keeps the control bar's zoom choice in step with the zoom just set.
    if (frame->GetControlBar() != nullptr)
        frame->GetControlBar()->SetZoomControl(40);
    // Lets the canvas repaint at the new zoom before the screenshot.
    process_events(500);
    const std::string path = take_screenshot(name);
    if (!path.empty())
        std::printf("screenshot: %s\n", path.c_str());
    frame->Destroy();
    process_events(20);
    return path;
}

std::string save_picture(const wxImage& image, const std::string& name)
{
    const std::string folder = screenshot_folder();
    // A failed mkdir is not checked; it shows up as a failed save below.
    wxFileName::Mkdir(wxString::FromUTF8(folder.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string path = folder + "/" + name + ".png";
    if (!image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG))
        return "";
    return path;
}

wxImage pdf_page_picture(const std::string& path, int page, int width, int height)
{
    const std::string stem = temp_path("pdf_page_picture");
    const std::string n = std::to_string(page);
    // -singlefile writes stem.png for the one page chosen by -f and -l; the path is single-quoted
    // for the shell, and stderr is dropped so a missing file only yields no png.
    command_output("pdftoppm -png -aa no -aaVector no -singlefile -f " + n + " -l " + n + " -scale-to-x " +
                   std::to_string(width) + " -scale-to-y " + std::to_string(height) + " '" + path + "' '" + stem +
                   "' 2>/dev/null");
    const std::string png = stem + ".png";
    wxImage image;
    if (wxFileExists(wxString::FromUTF8(png.c_str()))) {
        image.LoadFile(wxString::FromUTF8(png.c_str()), wxBITMAP_TYPE_PNG);
        // The png is removed once loaded; when it is absent, the image stays invalid.
        std::remove(png.c_str());
    }
    return image;
}

t_ink find_ink(const wxImage& image, int x0, int y0, int x1, int y1, int threshold)
{
    // Ink when the channel sum is below 3 × threshold: at 160, (100, 150, 200) sums to 450 < 480
    // and counts.
    return find_ink(image, x0, y0, x1, y1,
                    [threshold](const unsigned char* p) { return int(p[0]) + p[1] + p[2] < 3 * threshold; });
}

t_ink find_ink(const wxImage& image, int x0, int y0, int x1, int y1,
               const std::function<bool(const unsigned char* rgb)>& is_ink)
{
    t_ink ink;
    // Clamped to the image; a rectangle wholly outside leaves the loops empty and count 0.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.GetWidth() - 1);
    y1 = std::min(y1, image.GetHeight() - 1);
    const unsigned char* data = image.GetData();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Row-major RGB, 3 bytes a pixel; size_t keeps the offset from overflowing int on
            // large pictures.
            if (!is_ink(data + 3 * (size_t(y) * size_t(image.GetWidth()) + size_t(x))))
                continue;
            // The first ink pixel replaces the default empty box (max -1).
            if (ink.count == 0) {
                ink.min_x = ink.max_x = x;
                ink.min_y = ink.max_y = y;
            }
            ++ink.count;
            ink.min_x = std::min(ink.min_x, x);
            ink.max_x = std::max(ink.max_x, x);
            ink.min_y = std::min(ink.min_y, y);
            ink.max_y = std::max(ink.max_y, y);
        }
    return ink;
}

t_page_box page_box(const t_ink& ink, const wxImage& image)
{
    t_page_box box;
    // No ink gives the all-zero box.
    if (ink.empty())
        return box;
    box.left = double(ink.min_x) / image.GetWidth();
    box.top = double(ink.min_y) / image.GetHeight();
    // +1 makes the box cover the last pixel: ink at x 0..99 of 200 gives left 0, right 0.5.
    box.right = double(ink.max_x + 1) / image.GetWidth();
    box.bottom = double(ink.max_y + 1) / image.GetHeight();
    return box;
}

std::ostream& operator<<(std::ostream& out, const t_page_box& box) { return out << to_text(box); }

std::string to_text(const t_page_box& box)
{
    // Four %.4f values of page fractions fit well within 120 bytes.
    char text[120];
    std::snprintf(text, sizeof text, "(%.4f, %.4f) - (%.4f, %.4f)", box.left, box.top, box.right, box.bottom);
    return text;
}
