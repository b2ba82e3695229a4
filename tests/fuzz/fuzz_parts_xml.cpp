// Parts files: load_parts_file on any bytes.
//
// Contract: false leaves the parts as they were; true gives at most one part
// per "row" element with finite sizes and marks the list saved; what was read
// writes out and reads back with the same count in each of the three row
// forms, and after that first pass saving and reading change nothing.
#include <cmath>
#include <cstdint>
#include <string>

#include "data/parts_list.h"
#include "fuzz_support.h"

namespace {

t_part sentinel()
{
    t_part part;
    part.length = 1234;
    part.width = 567;
    part.quantity = 3;
    part.label = "sentinel";
    return part;
}

void check_parts(const t_parts_list& list, size_t rows)
{
    FUZZ_CHECK(list.count >= 0);
    FUZZ_CHECK((size_t)list.count <= rows);
    FUZZ_CHECK(list.count == 0 || list.items != nullptr);
    for (int i = 0; i < list.count; ++i) {
        const t_part& part = list.items[i];
        FUZZ_CHECK(std::isfinite(part.length.to_double()));
        FUZZ_CHECK(std::isfinite(part.width.to_double()));
        FUZZ_CHECK(part.label.c_str() != nullptr && part.material.c_str() != nullptr);
        FUZZ_CHECK(part.rotation_table_count >= 0);
        FUZZ_CHECK(part.rotation_table_count == 0 || part.rotation_table != nullptr);
    }
}

// Saves in one form and reads back, keeping the count; from then on saving
// and reading change nothing. (The first pass may normalise: a row with a
// grain element reads its rotation flag as not set.)
void check_round_trip(t_parts_list& list, bool (*save)(t_parts_list&, const char*))
{
    const std::string first = fuzz_scratch_folder() + "first.xml";
    const std::string second = fuzz_scratch_folder() + "second.xml";
    const std::string third = fuzz_scratch_folder() + "third.xml";
    FUZZ_CHECK(save(list, first.c_str()));
    t_parts_list back;
    FUZZ_CHECK(load_parts_file(back, first.c_str()));
    FUZZ_CHECK(back.count == list.count);
    FUZZ_CHECK(save(back, second.c_str()));
    t_parts_list again;
    FUZZ_CHECK(load_parts_file(again, second.c_str()));
    FUZZ_CHECK(save(again, third.c_str()));
    FUZZ_CHECK(fuzz_read_file(second) == fuzz_read_file(third));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz_write_file("parts.xml", data, size);
    t_parts_list list;
    list.push_back(sentinel());
    bool ok;
    {
        t_allocation_budget budget("load_parts_file", size);
        ok = load_parts_file(list, path.c_str());
    }
    FUZZ_CHECK(list.saved == 1);
    if (!ok) {
        FUZZ_CHECK(list.count == 1);
        FUZZ_CHECK(list.items[0] == sentinel());
        FUZZ_CHECK(list.items[0].quantity == 3);
        return 0;
    }
    check_parts(list, fuzz_count(data, size, "<row"));
    check_round_trip(list, save_parts_file);
    check_round_trip(list, save_parts_file_true_shape);
    check_round_trip(list, save_parts_file_linear);
    return 0;
}
