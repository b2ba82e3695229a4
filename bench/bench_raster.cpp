// Copying and filling the nester's work raster.
//
// Every candidate layout starts from a fresh copy of the sheet raster and
// merges each placed part into it. The rows keep their intervals in arrays
// whose room survives between copies; the baseline below keeps one heap node
// per interval, as a linked row does, and frees and rebuilds them on every
// copy.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engines/nesting/raster_shape.h"

namespace {

// --- baseline: linked rows, one heap node per interval

struct t_linked_node {
    t_linked_node* next;
    int32_t start;
    int32_t end;
};

struct t_linked_row {
    t_linked_node* head = nullptr;
    t_linked_node* tail = nullptr;
    int32_t count = 0;

    ~t_linked_row() { clear(); }
    void clear()
    {
        while (head) {
            t_linked_node* n = head;
            head = n->next;
            delete n;
        }
        tail = nullptr;
        count = 0;
    }
    void push_back(int32_t s, int32_t e)
    {
        t_linked_node* n = new t_linked_node{nullptr, s, e};
        if (tail)
            tail->next = n;
        else
            head = n;
        tail = n;
        ++count;
    }
    void merge_overlapping()
    {
        t_linked_node* cur = head;
        while (cur && cur->next) {
            t_linked_node* succ = cur->next;
            if (succ->start > cur->end) {
                cur = succ;
                continue;
            }
            if (succ->end > cur->end)
                cur->end = succ->end;
            cur->next = succ->next;
            if (succ == tail)
                tail = cur;
            delete succ;
            --count;
        }
    }
    void merge_shifted(const t_linked_row& other, int32_t shift)
    {
        t_linked_node* prev = nullptr;
        t_linked_node* cur = head;
        const t_linked_node* o = other.head;
        while (cur && o) {
            if (o->start + shift < cur->start) {
                t_linked_node* n = new t_linked_node{cur, o->start + shift, o->end + shift};
                if (prev)
                    prev->next = n;
                else
                    head = n;
                prev = n;
                ++count;
                o = o->next;
            } else {
                prev = cur;
                cur = cur->next;
            }
        }
        for (; o; o = o->next)
            push_back(o->start + shift, o->end + shift);
        merge_overlapping();
    }
};

struct t_linked_raster {
    std::vector<t_linked_row> rows;
    explicit t_linked_raster(size_t n) : rows(n) {}
    void assign(const t_linked_raster& other)
    {
        for (size_t r = 0; r < rows.size(); ++r) {
            rows[r].clear();
            for (const t_linked_node* n = other.rows[r].head; n; n = n->next)
                rows[r].push_back(n->start, n->end);
        }
    }
};

// A sheet of the given rows whose every row holds `intervals` blocked
// intervals (its borders and obstacles between them).
void make_sheet(t_raster_shape& sheet, t_linked_raster& linked, int rows, int intervals)
{
    const int32_t length = 100000;
    sheet.allocate(rows, 0);
    sheet.L = length;
    for (int r = 0; r < rows; ++r) {
        const int32_t gap = length / intervals;
        for (int k = 0; k < intervals; ++k) {
            const int32_t s = k * gap + (r % 7) * 10;
            const int32_t e = k + 1 == intervals ? length : s + gap / 3;
            sheet.rows[r].push_back(k == 0 ? 0 : s, e);
            linked.rows[size_t(r)].push_back(k == 0 ? 0 : s, e);
        }
    }
}

// A part raster of 40 rows, 2000 units long, with a notch.
void make_part(t_raster_shape& part, t_linked_raster& linked)
{
    part.allocate(40, 0);
    part.L = 2000;
    for (int r = 0; r < 40; ++r) {
        if (r % 10 == 5) {
            part.rows[r].push_back(0, 600);
            part.rows[r].push_back(1400, 2000);
            linked.rows[size_t(r)].push_back(0, 600);
            linked.rows[size_t(r)].push_back(1400, 2000);
        } else {
            part.rows[r].push_back(0, 2000);
            linked.rows[size_t(r)].push_back(0, 2000);
        }
    }
}

const int k_rows = 1000;

void BM_CopySheetRaster(benchmark::State& state)
{
    t_raster_shape sheet;
    t_linked_raster unused(k_rows);
    make_sheet(sheet, unused, k_rows, int(state.range(0)));
    t_raster_shape work;
    for (auto _ : state) {
        work = sheet;
        benchmark::DoNotOptimize(work.rows);
    }
    state.SetItemsProcessed(state.iterations() * k_rows);
}
BENCHMARK(BM_CopySheetRaster)->Arg(2)->Arg(8)->Arg(32);

void BM_CopySheetRasterLinkedBaseline(benchmark::State& state)
{
    t_raster_shape unused;
    t_linked_raster sheet(k_rows);
    make_sheet(unused, sheet, k_rows, int(state.range(0)));
    t_linked_raster work(k_rows);
    for (auto _ : state) {
        work.assign(sheet);
        benchmark::DoNotOptimize(work.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * k_rows);
}
BENCHMARK(BM_CopySheetRasterLinkedBaseline)->Arg(2)->Arg(8)->Arg(32);

// One candidate fill: copy the sheet, then merge 60 parts along the sheet.
void BM_CopyAndMergeParts(benchmark::State& state)
{
    t_raster_shape sheet, part;
    t_linked_raster l1(k_rows), l2(40);
    make_sheet(sheet, l1, k_rows, int(state.range(0)));
    make_part(part, l2);
    t_raster_shape work;
    for (auto _ : state) {
        work = sheet;
        for (int k = 0; k < 60; ++k)
            merge_part_raster(work, part, (k * 3001) % 98000, (k * 97) % (k_rows - 40));
        benchmark::DoNotOptimize(work.rows);
    }
}
BENCHMARK(BM_CopyAndMergeParts)->Arg(2)->Arg(8)->Arg(32);

void BM_CopyAndMergePartsLinkedBaseline(benchmark::State& state)
{
    t_raster_shape s1, s2;
    t_linked_raster sheet(k_rows), part(40);
    make_sheet(s1, sheet, k_rows, int(state.range(0)));
    make_part(s2, part);
    t_linked_raster work(k_rows);
    for (auto _ : state) {
        work.assign(sheet);
        for (int k = 0; k < 60; ++k) {
            const int32_t x = (k * 3001) % 98000;
            const int row = (k * 97) % (k_rows - 40);
            for (int i = 0; i < 40; ++i)
                work.rows[size_t(row + i)].merge_shifted(part.rows[size_t(i)], x);
        }
        benchmark::DoNotOptimize(work.rows.data());
    }
}
BENCHMARK(BM_CopyAndMergePartsLinkedBaseline)->Arg(2)->Arg(8)->Arg(32);

// The first-fit scan of a part over a sheet that fills up: searches and
// merges until the part fits no more.
void BM_FillSheetByFirstFit(benchmark::State& state)
{
    t_raster_shape sheet, part;
    t_linked_raster l1(k_rows), l2(40);
    make_sheet(sheet, l1, k_rows, 2);
    make_part(part, l2);
    t_raster_shape work;
    for (auto _ : state) {
        work = sheet;
        part.LowerBoundX = 0;
        part.LowerBoundY = -1;
        int placed = 0;
        for (;;) {
            int32_t x, row, limit = work.num_rows - part.num_rows;
            if (!find_first_fit(work, part, x, row, limit))
                break;
            merge_part_raster(work, part, x, row);
            ++placed;
        }
        benchmark::DoNotOptimize(placed);
    }
}
BENCHMARK(BM_FillSheetByFirstFit);

} // namespace
