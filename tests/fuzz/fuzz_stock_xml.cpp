// Stock files ("stock.xml" and saved stock lists): load_stock_file on any
// bytes.
//
// Contract: false leaves the items and the saved flag as they were; true
// gives at most one item per "row" element with finite sizes and price;
// what was read writes out and reads back with the same count in each of the
// three row forms, and after that first pass saving and reading change
// nothing.
#include <cmath>
#include <cstdint>
#include <string>

#include "data/stock_list.h"
#include "fuzz_support.h"

namespace {

t_stock_item sentinel()
{
    t_stock_item item;
    item.length = 2800;
    item.width = 2070;
    item.quantity = 7;
    item.label = "sentinel";
    return item;
}

void check_items(const t_stock_list& list, size_t rows)
{
    FUZZ_CHECK(list.count >= 0);
    FUZZ_CHECK((size_t)list.count <= rows);
    FUZZ_CHECK(list.capacity >= list.count);
    FUZZ_CHECK(list.count == 0 || list.items != nullptr);
    for (int i = 0; i < list.count; ++i) {
        const t_stock_item& item = list.items[i];
        FUZZ_CHECK(std::isfinite(item.length.to_double()));
        FUZZ_CHECK(std::isfinite(item.width.to_double()));
        FUZZ_CHECK(std::isfinite(item.price));
        FUZZ_CHECK(item.label.c_str() != nullptr && item.material.c_str() != nullptr);
    }
}

// Saves in one form and reads back, keeping the count; from then on saving
// and reading change nothing.
void check_round_trip(t_stock_list& list, bool (*save)(t_stock_list&, const char*))
{
    const std::string first = fuzz_scratch_folder() + "first.xml";
    const std::string second = fuzz_scratch_folder() + "second.xml";
    const std::string third = fuzz_scratch_folder() + "third.xml";
    FUZZ_CHECK(save(list, first.c_str()));
    t_stock_list back;
    FUZZ_CHECK(load_stock_file(back, first.c_str()));
    FUZZ_CHECK(back.count == list.count);
    FUZZ_CHECK(save(back, second.c_str()));
    t_stock_list again;
    FUZZ_CHECK(load_stock_file(again, second.c_str()));
    FUZZ_CHECK(save(again, third.c_str()));
    FUZZ_CHECK(fuzz_read_file(second) == fuzz_read_file(third));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz_write_file("stock.xml", data, size);
    t_stock_list list;
    list.push_back(sentinel());
    list.saved = 0;
    bool ok;
    {
        t_allocation_budget budget("load_stock_file", size);
        ok = load_stock_file(list, path.c_str());
    }
    FUZZ_CHECK(list.saved == 0);
    if (!ok) {
        FUZZ_CHECK(list.count == 1);
        FUZZ_CHECK(list.items[0] == sentinel());
        FUZZ_CHECK(list.items[0].quantity == 7);
        return 0;
    }
    check_items(list, fuzz_count(data, size, "<row"));
    check_round_trip(list, save_stock_file);
    check_round_trip(list, save_stock_file_true_shape);
    check_round_trip(list, save_stock_file_linear);
    return 0;
}
