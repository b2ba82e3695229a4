// Project files: the probes and every project loader on any bytes, with every
// section chosen.
//
// Contract: a loader and the probes answer false together, exactly when the
// file does not parse or has no "data", and false changes nothing; a section
// the probe did not find leaves its list empty; no list, layout or bar holds
// more entries than the input has elements for them; what was read writes
// out and reads back, and after that first pass saving and reading change
// nothing; ungrouping the layouts read keeps the list within its fixed
// limits, whatever quantities the file gives.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/adhesive_label_settings.h"
#include "data/bar.h"
#include "data/interface_settings_data.h"
#include "data/linear_material.h"
#include "data/parts_list.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/sheet_material.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "data/true_shape_sheet.h"
#include "fuzz_support.h"

namespace {

// The list holds untyped item pointers, so each is cast back to t_bar before delete; the
// destructor of t_targets uses this for the sentinel bar and for every bar a load put there.
void delete_bars(t_list& bars)
{
    for (t_list_node* node = bars.head; node != nullptr; node = node->next)
        delete static_cast<t_bar*>(node->item);
    bars.clear();
}

// Same as delete_bars, for the true-shape sheets of the nested list.
void delete_nested(t_list& sheets)
{
    for (t_list_node* node = sheets.head; node != nullptr; node = node->next)
        delete static_cast<t_true_shape_sheet*>(node->item);
    sheets.clear();
}

// Every target of the loaders, each holding something a failed load must keep.
struct t_targets {
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    t_sheet_bar_list materials;
    t_linear_material_list linear_materials;
    t_sheet_result_list sheets;
    // Both untyped lists are emptied by the destructor, which deletes their items as t_bar and
    // t_true_shape_sheet.
    t_list bars;
    t_list nested;
    t_interface_settings_data settings;
    // Passed to every save and load, but check_unchanged does not look at either label record.
    t_adhesive_label_settings demand_labels;
    t_adhesive_label_settings inventory_labels;
    t_project_info info;

    // One recognizable value in each target, read back by check_unchanged; because a list starts
    // with one entry, a count of zero after a load also proves the loader cleared it.
    t_targets()
    {
        t_part part;
        part.length = 10;
        part.width = 20;
        part.label = "sentinel";
        parts.push_back(part);
        t_stock_item item;
        item.length = 100;
        item.width = 200;
        stock.push_back(item);
        parameters.rectangular.optimization_level = 5;
        materials.add(t_sheet_bar("sentinel"));
        t_linear_material pipe;
        pipe.name = "sentinel";
        linear_materials.add(pipe);
        sheets.push_back(new t_sheet_result());
        bars.push_back(new t_bar());
        nested.push_back(new t_true_shape_sheet());
        settings.language = "Dutch";
        info.comments = "sentinel";
    }
    ~t_targets()
    {
        delete_bars(bars);
        delete_nested(nested);
    }
    // A copy would hold the same bar and sheet pointers and delete them a second time.
    t_targets(const t_targets&) = delete;
    t_targets& operator=(const t_targets&) = delete;

    // Both label records are left out of this check.
    void check_unchanged() const
    {
        FUZZ_CHECK(parts.count == 1 && parts.items[0].label == t_string("sentinel"));
        FUZZ_CHECK(stock.count == 1 && stock.items[0].width.to_double() == 200);
        FUZZ_CHECK(parameters.rectangular.optimization_level == 5);
        FUZZ_CHECK(materials.count == 1 && materials.items[0].name == t_string("sentinel"));
        FUZZ_CHECK(linear_materials.count == 1);
        FUZZ_CHECK(sheets.count() == 1);
        FUZZ_CHECK(bars.count == 1);
        FUZZ_CHECK(nested.count == 1);
        FUZZ_CHECK(settings.language == t_string("Dutch"));
        FUZZ_CHECK(info.comments == t_string("sentinel"));
    }
};

// Counts of each tag prefix in the raw bytes, used as upper bounds; the prefixes overlap, so one
// "<sheet_true_shape" counts toward both sheets and nested, which keeps the bounds loose but never
// too small.
struct t_bounds {
    size_t rows, sheets, pieces, cuts, wastes, bars, nested, materials;
    t_bounds(const uint8_t* data, size_t size)
        : rows(fuzz_count(data, size, "<row")),
          sheets(fuzz_count(data, size, "<sheet")),
          pieces(fuzz_count(data, size, "<piece")),
          cuts(fuzz_count(data, size, "<cut")),
          wastes(fuzz_count(data, size, "<waste")),
          bars(fuzz_count(data, size, "<bar")),
          nested(fuzz_count(data, size, "<sheet_true_shape")),
          materials(fuzz_count(data, size, "<material"))
    {
    }
};

void check_read(const t_targets& t, const t_bounds& b)
{
    FUZZ_CHECK(t.parts.count >= 0 && (size_t)t.parts.count <= b.rows);
    FUZZ_CHECK(t.stock.count >= 0 && (size_t)t.stock.count <= b.rows);
    // A material list is read only when the file has "materials"; otherwise
    // it keeps its entry.
    FUZZ_CHECK(t.materials.count >= 0 && (size_t)t.materials.count <= (b.materials > 0 ? b.materials : 1));
    FUZZ_CHECK(t.linear_materials.count >= 0 &&
               (size_t)t.linear_materials.count <= (b.materials > 0 ? b.materials : 1));
    FUZZ_CHECK((size_t)t.sheets.count() <= b.sheets);
    // The pieces, cuts and wastes of each single layout are bounded by the totals of the whole
    // file, not by the elements inside that layout.
    for (int i = 0; i < t.sheets.count(); ++i) {
        const t_sheet_result* layout = t.sheets.at(i);
        FUZZ_CHECK(layout != nullptr);
        FUZZ_CHECK(layout->num_pieces >= 0 && (size_t)layout->num_pieces <= b.pieces);
        FUZZ_CHECK(layout->num_cuts >= 0 && (size_t)layout->num_cuts <= b.cuts);
        FUZZ_CHECK(layout->num_wastes >= 0 && (size_t)layout->num_wastes <= b.wastes);
    }
    // A bar's pieces share the "<piece" bound with the layouts.
    FUZZ_CHECK(t.bars.count >= 0 && (size_t)t.bars.count <= b.bars);
    for (t_list_node* node = t.bars.head; node != nullptr; node = node->next) {
        const t_bar* bar = static_cast<const t_bar*>(node->item);
        FUZZ_CHECK(bar != nullptr);
        FUZZ_CHECK(bar->num_pieces >= 0 && (size_t)bar->num_pieces <= b.pieces);
    }
}

void check_nested(const t_targets& t, const t_bounds& b)
{
    FUZZ_CHECK(t.nested.count >= 0 && (size_t)t.nested.count <= b.nested);
    for (t_list_node* node = t.nested.head; node != nullptr; node = node->next) {
        const t_true_shape_sheet* sheet = static_cast<const t_true_shape_sheet*>(node->item);
        FUZZ_CHECK(sheet != nullptr);
        // A sheet has no piece array exactly when it has no pieces; holes are only checked for
        // sign since no tag is counted for them.
        FUZZ_CHECK(sheet->num_pieces >= 0 && (sheet->num_pieces == 0) == (sheet->pieces == nullptr));
        FUZZ_CHECK((size_t)sheet->num_pieces <= b.pieces);
        FUZZ_CHECK(sheet->num_holes >= 0);
    }
}

// Pieces, cuts and wastes of all layouts.
int64_t layout_entries(const t_sheet_result_list& sheets)
{
    // The cast of the first term makes each sum 64-bit, so three int counts per layout cannot
    // overflow.
    int64_t entries = 0;
    for (t_list_node* node = sheets.layouts.head; node != nullptr; node = node->next) {
        const t_sheet_result* layout = static_cast<const t_sheet_result*>(node->item);
        entries += (int64_t)layout->num_pieces + layout->num_cuts + layout->num_wastes;
    }
    return entries;
}

// The copies an ungrouping would make without any limit.
int64_t copies_asked(const t_sheet_result_list& sheets)
{
    // A layout of quantity q stands for q sheets, so ungrouping it adds q - 1 copies; quantities
    // of 3 and 1 ask for 2, and 0 or negative ask for none.
    int64_t copies = 0;
    for (t_list_node* node = sheets.layouts.head; node != nullptr; node = node->next) {
        const t_sheet_result* layout = static_cast<const t_sheet_result*>(node->item);
        if (layout->quantity > 1)
            copies += layout->quantity - 1;
    }
    return copies;
}

// Each input overwrites the same file name in the scratch folder, and the save itself must
// succeed.
std::string save(const t_targets& t, const char* name)
{
    const std::string path = fuzz_scratch_folder() + name;
    FUZZ_CHECK(save_project_file(path.c_str(), &t.parts, &t.stock, &t.parameters, &t.materials, &t.sheets, &t.bars,
                                 &t.info, &t.settings, &t.demand_labels, &t.inventory_labels));
    return path;
}

// Every section flag is true, so the full load is asked for each section.
bool load(t_targets& t, const char* path)
{
    return load_project_file(path, &t.parts, true, &t.stock, true, &t.parameters, true, &t.materials, true,
                             &t.sheets, true, &t.bars, true, &t.settings, true, &t.demand_labels, &t.inventory_labels,
                             &t.info);
}

void fuzz_full_load(const std::string& path, const uint8_t* data, size_t size)
{
    // Only the first four flags are checked below; comments starts as "untouched" to show whether
    // a failing probe wrote it.
    uint8_t flags[9];
    t_string comments("untouched");
    bool probed = probe_project_file(path.c_str(), &flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5],
                                     &flags[6], &flags[7], &flags[8], &comments);
    uint8_t sections[9];
    bool probed_sections = probe_project_file_sections(path.c_str(), &sections[0], &sections[1], &sections[2],
                                                       &sections[3], &sections[4], &sections[5], &sections[6],
                                                       &sections[7], &sections[8]);
    FUZZ_CHECK(probed == probed_sections);
    if (!probed)
        FUZZ_CHECK(comments == t_string("untouched"));

    t_targets t;
    bool ok;
    {
        // The budget is scoped to the load alone, so its destructor checks the peak before the
        // checks below allocate anything.
        t_allocation_budget budget("load_project_file", size);
        ok = load(t, path.c_str());
    }
    // Load and probe must agree, so a false load is exactly an input the probes refuse.
    FUZZ_CHECK(ok == probed);
    if (!ok) {
        t.check_unchanged();
        return;
    }
    // Bounds come from the raw bytes, since the loader saw exactly these bytes through the file.
    const t_bounds bounds(data, size);
    check_read(t, bounds);
    // Without its section the parts list must be empty, not still holding its sentinel.
    if (!flags[0])
        FUZZ_CHECK(t.parts.count == 0);
    if (!flags[1])
        FUZZ_CHECK(t.stock.count == 0);
    // One flag governs both the layouts and the bars.
    if (!flags[3])
        FUZZ_CHECK(t.sheets.count() == 0 && t.bars.count == 0);
    FUZZ_CHECK(flags[0] == sections[0] && flags[1] == sections[1] && flags[2] == sections[2]);

    // Written and read back with the same counts; after that first pass
    // saving and reading change nothing.
    const std::string first = save(t, "first.xml");
    // back and again start with sentinels, so a load that skipped a section would show up as a
    // count differing from t.
    t_targets back;
    FUZZ_CHECK(load(back, first.c_str()));
    FUZZ_CHECK(back.parts.count == t.parts.count && back.stock.count == t.stock.count);
    FUZZ_CHECK(back.sheets.count() == t.sheets.count() && back.bars.count == t.bars.count);
    const std::string second = save(back, "second.xml");
    t_targets again;
    FUZZ_CHECK(load(again, second.c_str()));
    const std::string third = save(again, "third.xml");
    // The second and third texts are compared rather than the first, since data read from
    // arbitrary bytes may be normalized by its first save.
    FUZZ_CHECK(fuzz_read_file(second) == fuzz_read_file(third));

    // What the main window does with the layouts of an opened project: the
    // quantities read may not make the list grow past its fixed limits. Up to
    // the limits a split is legitimately slow (a hundred thousand copies), so
    // while fuzzing only splits of a few thousand copies run; a replay of the
    // kept corpus (TREVALO_FUZZ_THOROUGH set) runs every one.
    const int64_t layouts_before = t.sheets.count();
    const int64_t entries_before = layout_entries(t.sheets);
    // Skipping returns before the ungroup checks only; everything above has already run.
    if (copies_asked(t.sheets) > 5000 && std::getenv("TREVALO_FUZZ_THOROUGH") == nullptr)
        return;
    t.sheets.ungroup();
    const int64_t layouts_after = t.sheets.count();
    // The bound is the larger of the count before and the fixed limit: a list already past the
    // limit may keep its length but must not grow.
    FUZZ_CHECK(layouts_after <= std::max<int64_t>(layouts_before, t_sheet_result_list::ungroup_limit));
    FUZZ_CHECK(layout_entries(t.sheets) <=
               std::max<int64_t>(entries_before, t_sheet_result_list::ungroup_entry_limit));
    // Regrouping what was ungrouped may merge layouts but never add one.
    t.sheets.group();
    FUZZ_CHECK(t.sheets.count() <= layouts_after);
}

// Three more loaders, each on fresh targets with their own sentinels; their answers are not
// compared with the probes, only failure must change nothing.
void fuzz_variants(const std::string& path, const uint8_t* data, size_t size)
{
    {
        t_targets t;
        bool ok;
        {
            t_allocation_budget budget("load_project_file_true_shape", size);
            ok = load_project_file_true_shape(path.c_str(), &t.parts, true, &t.stock, true, &t.parameters, true,
                                              &t.materials, true, &t.sheets, true, &t.bars, true, &t.nested, true,
                                              &t.settings, true, &t.demand_labels, &t.inventory_labels);
        }
        if (!ok) {
            t.check_unchanged();
        } else {
            const t_bounds bounds(data, size);
            check_read(t, bounds);
            check_nested(t, bounds);
        }
    }
    {
        t_targets t;
        bool ok;
        {
            t_allocation_budget budget("load_project_file_linear", size);
            // This loader takes no layout list, so its bounds are written inline: check_read would
            // also test the sentinel layout against a "<sheet" count that may be zero.
            ok = load_project_file_linear(path.c_str(), &t.parts, true, &t.stock, true, &t.parameters, true,
                                          &t.linear_materials, true, &t.bars, true, &t.settings, true,
                                          &t.demand_labels, &t.inventory_labels);
        }
        if (!ok) {
            t.check_unchanged();
        } else {
            const t_bounds b(data, size);
            FUZZ_CHECK(t.parts.count >= 0 && (size_t)t.parts.count <= b.rows);
            FUZZ_CHECK(t.stock.count >= 0 && (size_t)t.stock.count <= b.rows);
            FUZZ_CHECK(t.linear_materials.count >= 0 &&
                       (size_t)t.linear_materials.count <= (b.materials > 0 ? b.materials : 1));
            FUZZ_CHECK(t.bars.count >= 0 && (size_t)t.bars.count <= b.bars);
        }
    }
    {
        t_targets t;
        bool ok;
        {
            t_allocation_budget budget("load_project_parts_file", size);
            // On success the loader must also set the parts list's saved flag to 1.
            ok = load_project_parts_file(path.c_str(), t.parts);
        }
        if (ok)
            FUZZ_CHECK(t.parts.saved == 1);
        else
            t.check_unchanged();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Written once; both passes read the same path.
    const std::string path = fuzz_write_file("project.xml", data, size);
    fuzz_full_load(path, data, size);
    fuzz_variants(path, data, size);
    return 0;
}
