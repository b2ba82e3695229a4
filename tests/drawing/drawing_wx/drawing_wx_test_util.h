// Helpers of the toolkit-side drawing tests: the sample project's results,
// the project and view set up for printing, pixels of a bitmap.
#ifndef TREVALO_TESTS_DRAWING_DRAWING_WX_TEST_UTIL_H
#define TREVALO_TESTS_DRAWING_DRAWING_WX_TEST_UTIL_H

#include <gtest/gtest.h>

#include <wx/image.h>

#include "drawing/layout_view.h"
#include "project/cutting_project.h"

namespace drawing_wx_test {

// The sample data optimised once for the whole test program.
inline t_cutting_project& sample_project()
{
    static t_cutting_project* project = [] {
        t_cutting_project* p = new t_cutting_project();
        p->make_sample_data();
        p->run_all_optimizations(nullptr);
        return p;
    }();
    return *project;
}

// Points g_project at a project and g_layout_view at one of its layouts for
// the life of the object, with the screen resolution the main window would
// have measured; puts both back afterwards.
class t_print_setting {
public:
    t_print_setting(t_cutting_project& project, int32_t shown_index = 0, int32_t screen_ppi = 96)
        : previous_project(g_project), previous_layout(g_layout_view.current_layout),
          previous_ppi_x(g_layout_view.screen_ppi_x), previous_ppi_y(g_layout_view.screen_ppi_y)
    {
        g_project = &project;
        g_layout_view.current_layout = project.rectangular_results->at(shown_index);
        g_layout_view.screen_ppi_x = screen_ppi;
        g_layout_view.screen_ppi_y = screen_ppi;
    }
    ~t_print_setting()
    {
        g_project = previous_project;
        g_layout_view.current_layout = previous_layout;
        g_layout_view.screen_ppi_x = previous_ppi_x;
        g_layout_view.screen_ppi_y = previous_ppi_y;
    }

private:
    t_cutting_project* previous_project;
    t_sheet_result* previous_layout;
    int32_t previous_ppi_x;
    int32_t previous_ppi_y;
};

struct t_rgb {
    int r, g, b;
    bool operator==(const t_rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& out, const t_rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline t_rgb pixel(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

}  // namespace drawing_wx_test

#endif
