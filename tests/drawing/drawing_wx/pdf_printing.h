// Prints a printout into a PDF file without any dialog: a graphics-context
// dc (wxGCDC's) over a cairo PDF surface (the renderer GTK printing uses), with a chosen paper size
// and resolution, calling the printout's overrides in the framework's order.
// Also reads PDFs back with pdfinfo and pdftotext.
#ifndef TREVALO_TESTS_DRAWING_DRAWING_WX_PDF_PRINTING_H
#define TREVALO_TESTS_DRAWING_DRAWING_WX_PDF_PRINTING_H

#include <string>
#include <vector>

#include <wx/print.h>

struct t_pdf_paper {
    double width_mm = 210;   // A4 portrait
    double height_mm = 297;
    int printer_ppi = 300;
    int screen_ppi = 96;     // what the printout is told the screen has
};

inline t_pdf_paper a4_landscape()
{
    t_pdf_paper paper;
    paper.width_mm = 297;
    paper.height_mm = 210;
    return paper;
}

// Answers the number of pages printed, or -1 when the PDF could not be
// made (`error` says why). The page range is the one GetPageInfo gives;
// printing stops at the first page HasPage refuses or OnPrintPage fails.
int print_to_pdf(wxPrintout& printout, const std::string& path, const t_pdf_paper& paper, std::string* error = nullptr);

// The output of a command (run through the shell; arguments quoted by the
// caller).
std::string command_output(const std::string& command);
// pdfinfo's "Pages:" value, -1 when the file is not a readable PDF.
int pdf_page_count(const std::string& path);
// pdftotext -layout of one page (1-based).
std::string pdf_page_text(const std::string& path, int page);

// A word of pdftotext -bbox with its box in points.
struct t_pdf_word {
    std::string text;
    double x_min, y_min, x_max, y_max;
};
std::vector<t_pdf_word> pdf_page_words(const std::string& path, int page);

#endif
