// The printout of the project's 2-D result layouts: one layout per page,
// fitted to the page upright or turned by 90 degrees.
#pragma once

#include <cstdint>

#include <wx/print.h>

// Print directions of the direction selector.
constexpr int32_t k_print_as_it_is = 0;
constexpr int32_t k_print_rotated = 1;
constexpr int32_t k_print_automatic = 2;

// Whether a page is printed turned: as it is never, automatic only when the
// turned fit scale is strictly larger, any other direction always.
bool print_page_turned(int32_t direction, double upright_scale, double turned_scale);

// The screen resolution that printouts scale fonts by: the measured one, or
// 96 when it is not known (0 or below).
int32_t printing_screen_ppi(int32_t measured);

// The page that a printout draws on, in the printer's pixels: the page size
// the framework gives it, or the dc's size when it gives none (0 x 0
// without a dc).
wxSize printer_page_size(const wxPrintout& printout);
// The same, with the dc scaled so that this page fills the device's page: on
// paper the scale stays 1, a preview's smaller picture of the page shrinks
// it, so preview and paper show the same page.
wxSize fit_printer_page(wxPrintout& printout);

// Reads g_project's 2-D results and the interface settings at print time and
// owns nothing. Page sizes and resolutions are those of the printout (page
// size in pixels, printer resolution); the screen resolution is the one the
// main window measured into g_layout_view.
class t_printout_sheets : public wxPrintout {
public:
    t_printout_sheets(const wxString& title, int32_t direction);

    bool OnBeginDocument(int start_page, int end_page) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) override;

    int32_t direction;  // k_print_as_it_is, k_print_rotated or k_print_automatic
};
