/*
 * Writes the true-shape sheets and the layouts of a run to DXF, either stacked into one drawing by
 * export_all_sheets_dxf or as one file per item through save_results_dxf. Both paths share one
 * writer: the one-file path fills it once and saves it, while the per-file path clears it before
 * each item. A shared save helper reports the path that could not be written.
 */
#include "drawing/results_to_dxf.h"

#include <string>

#include "data/sheet_result.h"
#include "data/true_shape_sheet.h"
#include "drawing/layout_to_dxf.h"
#include "drawing/true_shape_to_dxf.h"

void export_all_sheets_dxf(t_dxf_writer& writer, const t_list& true_shape_sheets, const t_list& layouts,
                           const t_dxf_export_options& options)
{
    writer.set_units(options.measurement_unit);
    double largest = 0;
    // Stacking starts at 0, and the returned top is where the layouts begin; `largest` is updated
    // by reference through both calls before it becomes the x limit of the extents.
    double top = stack_true_shape_sheets_dxf(writer, true_shape_sheets, options, 0, largest);
    top = stack_layouts_dxf(writer, layouts, options, top, largest);
    writer.set_extents(0, 0, largest, top);
}

bool save_results_dxf(const char* base_name, const t_list& true_shape_sheets, const t_list& layouts,
                      const t_dxf_export_options& options, t_string* failed_path)
{
    // A null base name gives an empty base, so the files are then named ".dxf" or "_1.dxf" and on.
    const std::string base = base_name != nullptr ? base_name : "";
    t_dxf_writer writer;
    // Returns the writer's result; only on failure, and only when a target was given, is the
    // attempted path copied into failed_path.
    auto save = [&](const std::string& path) {
        if (writer.save_file(path.c_str()))
            return true;
        if (failed_path != nullptr)
            *failed_path = path.c_str();
        return false;
    };
    if (options.export_all_diagrams_in_one_file) {
        export_all_sheets_dxf(writer, true_shape_sheets, layouts, options);
        return save(base + ".dxf");
    }
    // One file per item of a list, numbered on across both lists.
    int number = 0;
    // `number` is shared by both calls, so with two nested sheets the first layout is saved as
    // base_3.dxf; null items are skipped without taking a number.
    auto save_each = [&](const t_list& items, auto draw) {
        for (const t_list_node* node = items.head; node != nullptr; node = node->next) {
            if (node->item == nullptr)
                continue;
            // Cleared before each item so that a file does not carry the entities of the previous
            // item.
            writer.clear();
            draw(node->item);
            if (!save(base + "_" + std::to_string(++number) + ".dxf"))
                return false;
        }
        return true;
    };
    // The && stops after the first list that fails, so no layout file is written once a
    // nested-sheet file fails.
    return save_each(true_shape_sheets,
                     [&](const void* item) {
                         export_true_shape_sheet_dxf(writer, *static_cast<const t_true_shape_sheet*>(item), options);
                     }) &&
           save_each(layouts, [&](const void* item) {
               export_layout_dxf(writer, *static_cast<const t_sheet_result*>(item), options);
           });
}
