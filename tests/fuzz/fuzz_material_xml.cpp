// Material list files (sheet and bar materials, edge bands, extra components,
// linear materials) and the library item files ("sheet_bar.xml",
// "edge_band.xml", "extra_component.xml") on any bytes. The material lists
// have no CSV reader: their CSV files are only written.
//
// Contract: a list load that answers false keeps the list; one that answers
// true holds no more entries and pictures than the input has elements for,
// and writes out and reads back; after that first pass saving and reading
// change nothing. An item load answers true
// only when the name read is the name asked for.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "data/edge_band.h"
#include "data/extra_component.h"
#include "data/linear_material.h"
#include "data/sheet_material.h"
#include "data/usage_lists.h"
#include "fuzz_support.h"

namespace {

struct t_bounds {
    size_t materials, bands, rows, images;
    t_bounds(const uint8_t* data, size_t size)
        : materials(fuzz_count(data, size, "<material")),
          bands(fuzz_count(data, size, "<edge_band")),
          rows(fuzz_count(data, size, "<row")),
          images(fuzz_count(data, size, "<image"))
    {
    }
};

void check_pictures(const t_embedded_file* images, int32_t count, const t_bounds& b)
{
    FUZZ_CHECK(count >= 0 && (size_t)count <= b.images);
    FUZZ_CHECK((count == 0) == (images == nullptr));
    for (int32_t i = 0; i < count; ++i)
        FUZZ_CHECK((images[i].data_length == 0) == (images[i].data == nullptr));
}

// Saves and reads back into a fresh list with the same count; after that
// first pass saving and reading change nothing.
template <class List>
void check_round_trip(List& list)
{
    const std::string first = fuzz_scratch_folder() + "first.xml";
    const std::string second = fuzz_scratch_folder() + "second.xml";
    FUZZ_CHECK(list.save_file(first.c_str()));
    List back;
    FUZZ_CHECK(back.load_file(first.c_str()));
    FUZZ_CHECK(back.count == list.count);
    FUZZ_CHECK(back.save_file(second.c_str()));
    List again;
    FUZZ_CHECK(again.load_file(second.c_str()));
    FUZZ_CHECK(again.save_file(first.c_str()));
    FUZZ_CHECK(fuzz_read_file(first) == fuzz_read_file(second));
}

void fuzz_lists(const std::string& path, const t_bounds& b, size_t size)
{
    {
        t_sheet_bar_list list;
        list.add(t_sheet_bar("sentinel"));
        bool ok;
        {
            t_allocation_budget budget("t_sheet_bar_list::load_file", size);
            ok = list.load_file(path.c_str());
        }
        if (!ok) {
            FUZZ_CHECK(list.count == 1 && list.items[0].name == t_string("sentinel"));
        } else {
            FUZZ_CHECK(list.count >= 0 && (size_t)list.count <= b.materials);
            for (int32_t i = 0; i < list.count; ++i)
                check_pictures(list.items[i].images, list.items[i].num_images, b);
            check_round_trip(list);
        }
    }
    {
        t_edge_band_list list;
        list.set_defaults();
        bool ok;
        {
            t_allocation_budget budget("t_edge_band_list::load_file", size);
            ok = list.load_file(path.c_str());
        }
        if (!ok) {
            FUZZ_CHECK(list.count == 2);
        } else {
            FUZZ_CHECK(list.count >= 0 && (size_t)list.count <= b.bands);
            for (int32_t i = 0; i < list.count; ++i)
                check_pictures(list.items[i].images, list.items[i].num_images, b);
            check_round_trip(list);
        }
    }
    {
        t_extra_component_list list;
        list.resize(3);
        bool ok;
        {
            t_allocation_budget budget("t_extra_component_list::load_file", size);
            ok = list.load_file(path.c_str());
        }
        FUZZ_CHECK(list.count >= 0 && list.count <= list.capacity);
        if (!ok) {
            FUZZ_CHECK(list.count == 3);
        } else {
            // One default entry stands for an empty list.
            FUZZ_CHECK((size_t)list.count <= (b.rows > 0 ? b.rows : 1));
            for (int32_t i = 0; i < list.count; ++i) {
                FUZZ_CHECK(list.items[i] != nullptr);
                check_pictures(list.items[i]->images, list.items[i]->num_images, b);
            }
            check_round_trip(list);
        }
    }
    {
        t_linear_material_list list;
        t_linear_material pipe;
        pipe.name = "sentinel";
        list.add(pipe);
        bool ok;
        {
            t_allocation_budget budget("t_linear_material_list::load_file", size);
            ok = list.load_file(path.c_str());
        }
        if (!ok) {
            FUZZ_CHECK(list.count == 1 && list.items[0].name == t_string("sentinel"));
        } else {
            FUZZ_CHECK(list.count >= 0 && (size_t)list.count <= b.materials);
            check_round_trip(list);
        }
    }
}

// An item load answers whether the name read equals the one asked for.
template <class Item>
void check_item(Item& item, bool answer, const char* asked)
{
    FUZZ_CHECK(answer == (std::string(item.name.c_str()) == asked));
}

void fuzz_library_items(const uint8_t* data, size_t size, const t_bounds& b)
{
    static const std::string folder = [] {
        std::string made = fuzz_scratch_folder() + "item/";
        ::mkdir(made.c_str(), 0777);
        return made;
    }();
    fuzz_write_file("item/sheet_bar.xml", data, size);
    fuzz_write_file("item/edge_band.xml", data, size);
    fuzz_write_file("item/extra_component.xml", data, size);

    t_allocation_budget budget("library item loads", 5 * size);
    const char* asked = "oak";
    {
        t_sheet_bar item;
        check_item(item, item.load_from_library_folder(folder.c_str(), asked), asked);
        check_pictures(item.images, item.num_images, b);
    }
    {
        t_edge_band item;
        check_item(item, item.load_from_library_folder(folder.c_str(), asked), asked);
        check_pictures(item.images, item.num_images, b);
    }
    {
        t_extra_component item;
        check_item(item, item.load_from_library_folder(folder.c_str(), asked), asked);
        check_pictures(item.images, item.num_images, b);
    }
    {
        t_edge_band_usage entry;
        check_item(entry, entry.load_from_library_folder(folder.c_str(), asked), asked);
    }
    {
        t_extra_component_usage entry;
        check_item(entry, entry.load_from_library_folder(folder.c_str(), asked), asked);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz_write_file("materials.xml", data, size);
    const t_bounds bounds(data, size);
    fuzz_lists(path, bounds, size);
    fuzz_library_items(data, size, bounds);
    return 0;
}
