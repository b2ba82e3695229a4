/*
 * Keeps the dialog's four section boxes in step with a t_save_load_options record. set_options
 * must run before apply_results_rule can re-enable boxes, because that rule reads the record
 * set_options stores in g_save_load_options.
 */
#include "data/project_sections_choice.h"

t_project_sections_choice::t_project_sections_choice()
{
    for (t_box& box : boxes) {
        box.enabled = 1;
        box.ticked = 1;
    }
}

void t_project_sections_choice::set_options(const t_save_load_options& options)
{
    for (int i = 0; i < count; ++i) {
        // Availability comes from the found_parts flags, offset by the box index.
        const uint8_t available = options.flags[t_save_load_options::found_parts + i] != 0 ? 1 : 0;
        boxes[i].enabled = available;
        boxes[i].ticked = available;
    }
    // The record is stored before the rule runs, because the rule's unticked branch reads it.
    g_save_load_options = options;
    apply_results_rule();
}

void t_project_sections_choice::get_options(t_save_load_options& options) const
{
    for (int i = 0; i < count; ++i)
        options.flags[t_save_load_options::parts + i] = boxes[i].ticked ? 1 : 0;
}

void t_project_sections_choice::set_ticks(const t_save_load_options& options)
{
    for (int i = 0; i < count; ++i)
        boxes[i].ticked = options.flags[t_save_load_options::parts + i] != 0 ? 1 : 0;
}

void t_project_sections_choice::apply_results_rule()
{
    // Ticked results lock parts, stock and parameters, since i runs from parts up to but not
    // including results.
    if (boxes[results].ticked) {
        for (int i = parts; i < results; ++i) {
            boxes[i].ticked = boxes[i].enabled;
            boxes[i].enabled = 0;
        }
        return;
    }
    for (int i = parts; i < results; ++i)
        boxes[i].enabled = g_save_load_options.flags[t_save_load_options::found_parts + i] != 0 ? 1 : 0;
}
