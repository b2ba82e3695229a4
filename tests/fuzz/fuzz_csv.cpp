// The parts CSV (full and plain readers) and the stock CSV on any bytes, read
// with the ";" separator that every caller passes.
//
// Contract: the readers never fail on a file that opens; each line longer
// than four characters becomes at most one entry, so a list never holds more
// entries than the input has such lines; the sizes read are finite; the plain
// and stock readers keep what they read before a line they refuse.
#include <cmath>
#include <cstdint>
#include <string>

#include "data/parts_list.h"
#include "data/stock_list.h"
#include "fuzz_support.h"

namespace {

// Lines of more than four characters, the line feed included.
size_t long_lines(const uint8_t* data, size_t size)
{
    size_t lines = 0;
    size_t length = 0;
    for (size_t i = 0; i < size; ++i) {
        ++length;
        if (data[i] == '\n') {
            if (length > 4)
                ++lines;
            length = 0;
        }
    }
    if (length > 4)
        ++lines;
    return lines;
}

void check_parts(const t_parts_list& list, int before, size_t lines)
{
    FUZZ_CHECK(list.count >= before);
    FUZZ_CHECK((size_t)(list.count - before) <= lines);
    for (int i = 0; i < list.count; ++i) {
        FUZZ_CHECK(std::isfinite(list.items[i].length.to_double()));
        FUZZ_CHECK(std::isfinite(list.items[i].width.to_double()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz_write_file("parts.csv", data, size);
    const size_t lines = long_lines(data, size);

    {
        t_parts_list list;
        {
            t_allocation_budget budget("read_parts_csv", size);
            FUZZ_CHECK(read_parts_csv(list, path.c_str(), ';'));
        }
        check_parts(list, 0, lines);
    }
    {
        t_parts_list list;
        t_part first;
        first.length = 1;
        first.width = 2;
        list.push_back(first);  // replaced: the file's parts take the list's place
        {
            t_allocation_budget budget("read_parts_csv_plain", size);
            read_parts_csv_plain(list, path.c_str(), ';');
        }
        check_parts(list, 0, lines);
    }
    {
        t_stock_list list;
        {
            t_allocation_budget budget("read_stock_csv", size);
            read_stock_csv(list, path.c_str(), ';');
        }
        FUZZ_CHECK(list.count >= 0 && (size_t)list.count <= lines);
        for (int i = 0; i < list.count; ++i) {
            FUZZ_CHECK(std::isfinite(list.items[i].length.to_double()));
            FUZZ_CHECK(std::isfinite(list.items[i].width.to_double()));
        }
    }
    return 0;
}
