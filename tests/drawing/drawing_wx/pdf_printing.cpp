/*
 * Prints a wxPrintout into a PDF file and reads PDF files back for the tests. print_to_pdf finds
 * the cairo functions it needs at run time, creates a PDF surface of the paper size and wraps it
 * in a wx graphics context behind a dc that reports the printer page size. It then calls the
 * printout's callbacks in the order a print run uses, one PDF page per printed page. The readers
 * run pdfinfo and pdftotext through a pipe and parse their text output. Failures give -1 or empty
 * results instead of throwing.
 */
#include "pdf_printing.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <regex>

#include <wx/dcgraph.h>
#include <wx/graphics.h>

namespace {

// The few cairo calls needed, taken from the cairo library that the toolkit
// has loaded (no cairo headers needed to build the tests).
struct t_cairo {
    // Each pointer stays null until load finds its symbol.
    void* (*pdf_surface_create)(const char*, double, double) = nullptr;
    int (*surface_status)(void*) = nullptr;
    void (*surface_finish)(void*) = nullptr;
    void (*surface_destroy)(void*) = nullptr;
    void* (*create)(void*) = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*scale)(void*, double, double) = nullptr;
    void (*show_page)(void*) = nullptr;
    void (*save)(void*) = nullptr;
    void (*restore)(void*) = nullptr;

    bool load()
    {
        // The && chain stops at the first missing symbol, so one false result can leave later
        // pointers null.
        return find(pdf_surface_create, "cairo_pdf_surface_create") && find(surface_status, "cairo_surface_status") &&
               find(surface_finish, "cairo_surface_finish") && find(surface_destroy, "cairo_surface_destroy") &&
               find(create, "cairo_create") && find(destroy, "cairo_destroy") && find(scale, "cairo_scale") &&
               find(show_page, "cairo_show_page") && find(save, "cairo_save") && find(restore, "cairo_restore");
    }

    template <typename F>
    static bool find(F& function, const char* name)
    {
        // RTLD_DEFAULT searches every library already loaded in the process.
        function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
        return function != nullptr;
    }
};

// Single quotes keep a path with spaces as one shell argument.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// A graphics-context dc that knows the size of its page, as a printer's dc
// does (the dc restores its clipping to that size).
class t_page_dc_impl : public wxGCDCImpl {
public:
    // The graphics context's own size is not used; pages are sized by the pixel and millimetre
    // values given here.
    t_page_dc_impl(wxDC* owner, wxGraphicsContext* context, int width_, int height_, double width_mm_,
                   double height_mm_)
        : wxGCDCImpl(owner, context), width(width_), height(height_), width_mm(width_mm_), height_mm(height_mm_)
    {
    }
    void DoGetSize(int* w, int* h) const override
    {
        if (w)
            *w = width;
        if (h)
            *h = height;
    }
    // Millimetres are truncated, as the integer interface requires; 210.5 is reported as 210.
    void DoGetSizeMM(int* w, int* h) const override
    {
        if (w)
            *w = int(width_mm);
        if (h)
            *h = int(height_mm);
    }

private:
    int width, height;
    double width_mm, height_mm;
};

class t_page_dc : public wxDC {
public:
    t_page_dc(wxGraphicsContext* context, int width, int height, double width_mm, double height_mm)
        : wxDC(new t_page_dc_impl(this, context, width, height, width_mm, height_mm))
    {
    }
};

}  // namespace

int print_to_pdf(wxPrintout& printout, const std::string& path, const t_pdf_paper& paper, std::string* error)
{
    t_cairo cairo;
    if (!cairo.load()) {
        if (error)
            *error = "the cairo library is not loaded";
        return -1;
    }
    // For A4 at 600 printer ppi: 210 mm is about 595.28 points wide, and 210 / 25.4 * 600
    // truncates to 4960 pixels.
    const double points_per_mm = 72.0 / 25.4;
    void* surface = cairo.pdf_surface_create(path.c_str(), paper.width_mm * points_per_mm,
                                             paper.height_mm * points_per_mm);
    // cairo reports a failed surface creation through its status, and that surface is still
    // destroyed.
    if (cairo.surface_status(surface) != 0) {
        cairo.surface_destroy(surface);
        if (error)
            *error = "cannot create " + path;
        return -1;
    }
    void* context = cairo.create(surface);
    // One device pixel is one printer dot.
    cairo.scale(context, 72.0 / paper.printer_ppi, 72.0 / paper.printer_ppi);

    const int width_px = int(paper.width_mm / 25.4 * paper.printer_ppi);
    const int height_px = int(paper.height_mm / 25.4 * paper.printer_ppi);
    int pages = 0;
    {
        wxGraphicsContext* graphics = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context);
        t_page_dc dc(graphics, width_px, height_px, paper.width_mm, paper.height_mm);
        printout.SetPPIScreen(paper.screen_ppi, paper.screen_ppi);
        printout.SetPPIPrinter(paper.printer_ppi, paper.printer_ppi);
        printout.SetPageSizePixels(width_px, height_px);
        printout.SetPageSizeMM(int(paper.width_mm), int(paper.height_mm));
        printout.SetPaperRectPixels(wxRect(0, 0, width_px, height_px));
        printout.SetDC(&dc);

        printout.OnPreparePrinting();
        int min_page = 0, max_page = 0, from = 0, to = 0;
        printout.GetPageInfo(&min_page, &max_page, &from, &to);
        printout.OnBeginPrinting();
        if (printout.OnBeginDocument(from, to)) {
            // Stops at the first page the printout does not have or fails to print; the return
            // value counts only shown pages.
            for (int page = from; page <= to; ++page) {
                if (!printout.HasPage(page))
                    break;
                // Save and restore undo each page's own transforms and clipping, so every page
                // starts from the dot scale.
                cairo.save(context);
                const bool printed = printout.OnPrintPage(page);
                cairo.restore(context);
                if (!printed)
                    break;
                cairo.show_page(context);
                ++pages;
            }
            printout.OnEndDocument();
        }
        printout.OnEndPrinting();
        // The dc is a local that ends with this block, so the printout must let go of it first.
        printout.SetDC(nullptr);
    }
    cairo.destroy(context);
    // Finishing the surface writes the file, so the status is read afterwards to catch write
    // errors.
    cairo.surface_finish(surface);
    const int status = cairo.surface_status(surface);
    cairo.surface_destroy(surface);
    if (status != 0) {
        if (error)
            *error = "cairo could not write " + path;
        return -1;
    }
    return pages;
}

std::string command_output(const std::string& command)
{
    std::string output;
    // Returns whatever the command printed, or an empty string if it could not be started.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

int pdf_page_count(const std::string& path)
{
    const std::string info = command_output("pdfinfo " + quoted(path) + " 2>/dev/null");
    std::smatch match;
    // Returns -1 when no "Pages:" line appears, for example when pdfinfo is missing or cannot read
    // the file.
    static const std::regex pages("Pages:\\s+(\\d+)");
    if (!std::regex_search(info, match, pages))
        return -1;
    return std::atoi(match[1].str().c_str());
}

std::string pdf_page_text(const std::string& path, int page)
{
    const std::string n = std::to_string(page);
    // The first and last page are both set to the one page.
    return command_output("pdftotext -layout -f " + n + " -l " + n + " " + quoted(path) + " - 2>/dev/null");
}

std::vector<t_pdf_word> pdf_page_words(const std::string& path, int page)
{
    const std::string n = std::to_string(page);
    const std::string html =
        command_output("pdftotext -bbox -f " + n + " -l " + n + " " + quoted(path) + " - 2>/dev/null");
    std::vector<t_pdf_word> words;
    // The five groups are xMin, yMin, xMax, yMax and the word's text; the text goes first into
    // each t_pdf_word, followed by the four coordinates.
    static const std::regex word(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back({m[5].str(), std::atof(m[1].str().c_str()), std::atof(m[2].str().c_str()),
                         std::atof(m[3].str().c_str()), std::atof(m[4].str().c_str())});
    }
    return words;
}
