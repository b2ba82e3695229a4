// "interface.xml" (and the older "trvl.xml"): load_interface_settings_file
// with a layout record attached, and load_interface_settings_data_file, on
// any bytes.
//
// Contract: false changes nothing; true keeps every column-width list within
// its capacity and every import order consistent, and the settings write out
// and read back; after that first pass saving and reading change nothing.
#include <cstdint>
#include <string>

#include "data/interface_layout.h"
#include "data/interface_settings.h"
#include "data/interface_settings_data.h"
#include "fuzz_support.h"

namespace {

std::string saved_text(const t_interface_settings& settings, const char* name)
{
    const std::string path = fuzz_scratch_folder() + name;
    FUZZ_CHECK(save_interface_settings_file(settings, path.c_str(), true, true, true));
    return fuzz_read_file(path);
}

std::string saved_data_text(const t_interface_settings_data& settings)
{
    const std::string path = fuzz_scratch_folder() + "data.xml";
    FUZZ_CHECK(save_interface_settings_data_file(settings, path.c_str()));
    return fuzz_read_file(path);
}

template <int N>
void check_widths(const t_column_widths<N>& list)
{
    FUZZ_CHECK(list.count >= 0 && list.count <= N);
}

void check_order(const t_import_order& order)
{
    FUZZ_CHECK(order.count >= 0);
    FUZZ_CHECK((order.count == 0) == (order.columns == nullptr));
}

void check_settings(const t_interface_settings& settings, const t_interface_layout& layout, size_t size)
{
    check_widths(layout.PartsColsWidth);
    check_widths(layout.StockColsWidth);
    check_widths(layout.edge_bands_cols_width);
    const t_import_order* orders[] = {&settings.import_parts_order, &settings.import_stock_order,
                                      &settings.import_edge_bands_order, &settings.import_extra_components_order,
                                      &settings.import_sheets_bars_order};
    int64_t columns = 0;
    for (const t_import_order* order : orders) {
        check_order(*order);
        columns += order->count;
    }
    // An order holds no more columns than its "iN" children allow, and each
    // of those needs at least "<i0/>".
    FUZZ_CHECK((size_t)columns <= size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz_write_file("interface.xml", data, size);

    t_interface_layout layout;
    layout.PartsColsWidth.count = 2;
    layout.PartsColsWidth.widths[0] = 30;
    layout.PartsColsWidth.widths[1] = 60;
    t_interface_settings settings;
    settings.layout = &layout;
    settings.settings.language = "Dutch";
    const std::string before = saved_text(settings, "before.xml");
    bool ok;
    {
        t_allocation_budget budget("load_interface_settings_file", size);
        ok = load_interface_settings_file(settings, path.c_str());
    }
    const std::string after = saved_text(settings, "after.xml");
    if (!ok) {
        FUZZ_CHECK(after == before);
    } else {
        check_settings(settings, layout, size);
        // Read back twice: after the first pass saving and reading change
        // nothing.
        t_interface_layout layout_back = layout;  // a width list reads at most the widths it holds
        t_interface_settings back;
        back.layout = &layout_back;
        FUZZ_CHECK(load_interface_settings_file(back, (fuzz_scratch_folder() + "after.xml").c_str()));
        const std::string once = saved_text(back, "back.xml");
        t_interface_layout layout_again = layout_back;
        t_interface_settings again;
        again.layout = &layout_again;
        FUZZ_CHECK(load_interface_settings_file(again, (fuzz_scratch_folder() + "back.xml").c_str()));
        FUZZ_CHECK(saved_text(again, "again.xml") == once);
    }

    t_interface_settings_data record;
    record.language = "Dutch";
    const std::string record_before = saved_data_text(record);
    {
        t_allocation_budget budget("load_interface_settings_data_file", size);
        ok = load_interface_settings_data_file(record, path.c_str());
    }
    const std::string record_after = saved_data_text(record);
    if (!ok) {
        FUZZ_CHECK(record_after == record_before);
    } else {
        t_interface_settings_data back;
        FUZZ_CHECK(load_interface_settings_data_file(back, (fuzz_scratch_folder() + "data.xml").c_str()));
        const std::string once = saved_data_text(back);
        t_interface_settings_data again;
        FUZZ_CHECK(load_interface_settings_data_file(again, (fuzz_scratch_folder() + "data.xml").c_str()));
        FUZZ_CHECK(saved_data_text(again) == once);
    }
    return 0;
}
