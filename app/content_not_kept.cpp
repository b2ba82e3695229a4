/*
 * Records which kinds of content in a parts list, a stock list or a project file's results the
 * main window's grids would drop, and turns that record into the words of a message. The add_
 * functions only ever raise flags, so calling them in turn on several lists gathers every kind any
 * of them carries. add_results_not_kept reads the project file itself and keeps only the counts of
 * two result lists. content_not_kept_message then names each raised flag in a fixed order.
 */
#include "app/content_not_kept.h"

#include <vector>

#include "data/bar.h"
#include "data/parts_list.h"
#include "data/project_file.h"
#include "data/stock_list.h"
#include "data/true_shape_sheet.h"
#include "foundation/list.h"
#include "foundation/tolerance.h"

namespace {

// Compares against 90 with a tolerance of 1e-6, as equal_within judges it; an end at 89.9999 is
// therefore counted as a mitre.
bool right_angle(double angle) { return equal_within(angle, 90.0, 1e-6); }

bool has_bands(const t_edge_band_sides& bands) { return !bands.has_no_bands(); }

// Result lists read only to be counted.
struct t_other_results {
    // Owns every t_bar the load puts here, whichever way add_results_not_kept returns.
    t_list bars;        // t_bar*
    t_list nested;      // t_true_shape_sheet*
    // Deletes each item the load left in the lists, on the failing path as well as the succeeding
    // one.
    ~t_other_results()
    {
        for (t_list_node* node = bars.head; node != nullptr; node = node->next)
            delete static_cast<t_bar*>(node->item);
        for (t_list_node* node = nested.head; node != nullptr; node = node->next)
            delete static_cast<t_true_shape_sheet*>(node->item);
    }
};

}  // namespace

// True when at least one of the nine flags is raised.
bool t_content_not_kept::any() const
{
    return outlines || materials || mitre_angles || edge_bands || grinding || trims || bars || bar_results ||
           true_shape_results;
}

// Each flag is ORed, so once raised it stays raised; an empty list (count 0) changes nothing.
// Example: one part with angle_1 at 45 raises mitre_angles even if every other part is square.
void add_parts_not_kept(t_content_not_kept& content, const t_parts_list& parts)
{
    for (int32_t i = 0; i < parts.count; ++i) {
        const t_part& part = parts.items[i];
        content.outlines = content.outlines || part.has_outline();
        content.materials = content.materials || !part.material.is_empty();
        // Either end being off 90 degrees is enough.
        content.mitre_angles = content.mitre_angles || !right_angle(part.angle_1) || !right_angle(part.angle_2);
        content.edge_bands = content.edge_bands || has_bands(part.edge_band);
        content.grinding = content.grinding || !part.grinding.is_zero();
        content.bars = content.bars || part.is_linear();
    }
}

// Stock has no angles, bands or grinding to check; trims are its own extra.
void add_stock_not_kept(t_content_not_kept& content, const t_stock_list& stock)
{
    for (int32_t i = 0; i < stock.count; ++i) {
        const t_stock_item& item = stock.items[i];
        content.outlines = content.outlines || item.has_outline();
        content.materials = content.materials || !item.material.is_empty();
        content.trims = content.trims || !item.trim.is_zero();
        content.bars = content.bars || item.is_linear();
    }
}

// Flags are touched only after a successful load, so a false return leaves content as it was.
bool add_results_not_kept(t_content_not_kept& content, const char* project_path)
{
    t_other_results results;
    // Only the bar results and the nested true-shape sheets are requested; every other list slot
    // is null.
    if (!load_project_file(project_path, nullptr, false, nullptr, false, nullptr, false, nullptr, false, nullptr,
                           false, &results.bars, true, nullptr, false, nullptr, nullptr, nullptr, &results.nested,
                           true))
        return false;
    content.bar_results = content.bar_results || results.bars.count > 0;
    content.true_shape_results = content.true_shape_results || results.nested.count > 0;
    return true;
}

std::string content_not_kept_message(const t_content_not_kept& content, const std::string& path)
{
    // The order of this table is the order the kinds appear in the message.
    const struct {
        bool held;
        const char* words;
    } kinds[] = {
        {content.outlines, "free-form outlines"},
        {content.materials, "materials"},
        {content.mitre_angles, "mitre angles"},
        {content.edge_bands, "edge bands"},
        {content.grinding, "grinding"},
        {content.trims, "trims"},
        {content.bars, "bars and bar pieces (width 0)"},
        {content.bar_results, "bar results"},
        {content.true_shape_results, "true-shape results"},
    };
    std::string list;
    for (const auto& kind : kinds) {
        if (!kind.held)
            continue;
        // Example: outlines and trims raised give "free-form outlines, trims".
        if (!list.empty())
            list += ", ";
        list += kind.words;
    }
    // Nothing raised gives an empty string, which callers take as "show nothing".
    if (list.empty())
        return std::string();
    return path + "\nholds what this window does not keep: " + list +
           ".\nIts tables hold rectangular sizes only: a run or a save from this window leaves these out, and saving "
           "over the file loses them. project_run runs the file whole.";
}
