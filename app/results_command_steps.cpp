/*
 * Window-free helpers for the results commands: a picture width from a board's proportions, and
 * file names with a default extension or a layout number.
 */
#include "app/results_command_steps.h"

#include <cmath>

#include <wx/filename.h>

int32_t picture_width(int32_t height, double board_length, double board_width)
{
    if (height < 1 || !(board_width > 0.0))
        return 0;
    const double ratio = board_length / board_width;
    if (!std::isfinite(ratio) || !(ratio > 0.0))
        return 0;
    const double width = static_cast<double>(height) * ratio;
    // The comparison is made in double before the cast, so a very wide board cannot overflow
    // int32_t. For example, height 1000 for a 20000 x 1 board gives 16384.
    if (width >= static_cast<double>(k_max_picture_width))
        return k_max_picture_width;
    // For example, height 100 and a 2800 x 2070 board give a ratio of about 1.3527 and a width of
    // 135.27, truncated to 135. A width below 1 becomes 1.
    const int32_t truncated = static_cast<int32_t>(width);
    return truncated < 1 ? 1 : truncated;
}

wxString path_with_extension(const wxString& path, const wxString& extension)
{
    const wxFileName name(path);
    if (name.HasExt() || extension.empty())
        return path;
    return path + wxT(".") + extension;
}

wxString numbered_file_path(const wxString& path, int32_t number)
{
    wxFileName name(path);
    name.SetName(name.GetName() + wxString::Format(wxT("(%d)"), static_cast<int>(number)));
    return name.GetFullPath();
}
