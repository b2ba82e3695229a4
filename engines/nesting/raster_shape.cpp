/*
 * Implements the raster shape's storage, its copies and mirror images, and the placement queries
 * on it. A raster owns its row and node arrays; copying and mirroring reset the search bounds to
 * -1, and find_first_fit writes them on success so a later search for the same raster resumes at
 * the place found. raster_collides is the inner test: it reports a collision with how far to jump,
 * and find_first_fit drives it x by x and row by row until a free place is found or the row limit
 * is passed. merge_part_raster then merges a placed part's rows into the sheet.
 */
#include "engines/nesting/raster_shape.h"

#include <cstddef>

t_raster_shape::t_raster_shape()
    : rows(nullptr), num_rows(0), nodes(nullptr), num_nodes(0), L(0), W(0), LowerBoundX(-1), LowerBoundY(-1),
      step(1.0), scale(1.0), max_row_end(0)
{
}

// Delegating to the default constructor first gives operator= null arrays and zero counts to
// compare against.
t_raster_shape::t_raster_shape(const t_raster_shape& other) : t_raster_shape() { *this = other; }

t_raster_shape::~t_raster_shape() { clear(); }

void t_raster_shape::clear()
{
    delete[] rows;
    rows = nullptr;
    num_rows = 0;
    delete[] nodes;
    nodes = nullptr;
    num_nodes = 0;
    step = 1.0;
}

void t_raster_shape::make_unusable()
{
    // After the storage is freed, the sentinel L makes is_usable false, which find_first_fit
    // checks before reading any row.
    clear();
    L = k_raster_unusable_length;
    W = 0;
    LowerBoundX = -1;
    LowerBoundY = -1;
    max_row_end = 0;
}

void t_raster_shape::allocate(int32_t n, int32_t m)
{
    // Both arrays are replaced even when the counts already match, so every row starts empty.
    delete[] rows;
    rows = nullptr;
    delete[] nodes;
    nodes = nullptr;
    num_rows = n > 0 ? n : 0;
    num_nodes = m > 0 ? m : 0;
    if (num_rows > 0)
        rows = new t_interval_list[size_t(num_rows)];
    if (num_nodes > 0)
        nodes = new t_raster_node[size_t(num_nodes)];
}

t_raster_shape& t_raster_shape::operator=(const t_raster_shape& other)
{
    // Guards self-assignment; without it the row and node copies below would read this raster's
    // own storage while writing it.
    if (&other == this)
        return *this;
    // Row storage is kept when the counts match, and each row is then refilled through assign.
    if (num_rows != other.num_rows) {
        delete[] rows;
        rows = nullptr;
        num_rows = other.num_rows;
        if (num_rows > 0)
            rows = new t_interval_list[size_t(num_rows)];
    }
    max_row_end = other.max_row_end;
    L = other.L;
    W = other.W;
    step = other.step;
    scale = other.scale;
    // Bounds are not copied, so the copy's next find_first_fit starts from row 0 and x 0.
    LowerBoundX = -1;
    LowerBoundY = -1;
    if (num_nodes != other.num_nodes) {
        delete[] nodes;
        nodes = nullptr;
        num_nodes = other.num_nodes;
        if (num_nodes > 0)
            nodes = new t_raster_node[size_t(num_nodes)];
    }
    for (int32_t i = 0; i < num_nodes; ++i)
        nodes[i] = other.nodes[i];
    for (int32_t r = 0; r < num_rows; ++r)
        rows[r].assign(other.rows[r]);
    return *this;
}

void t_raster_shape::assign_mirrored_x(const t_raster_shape& other)
{
    // allocate frees this raster's rows before they are read, so mirroring onto itself works from
    // a copy.
    if (&other == this) {
        const t_raster_shape copy(other);
        assign_mirrored_x(copy);
        return;
    }
    allocate(other.num_rows, other.num_nodes);
    L = other.L;
    W = other.W;
    step = other.step;
    scale = other.scale;
    LowerBoundX = -1;
    LowerBoundY = -1;
    // With L 10, the source row [1,3], [5,8] becomes [2,5], [7,9].
    for (int32_t r = 0; r < num_rows; ++r) {
        const t_interval_list& source = other.rows[r];
        t_interval_list& target = rows[r];
        target.reserve(source.count);
        // Each mirrored interval goes first, so the row comes out sorted.
        for (int32_t i = source.count - 1; i >= 0; --i)
            target.push_back(add_clamped(L, -source.items[i].end), add_clamped(L, -source.items[i].start));
    }
    for (int32_t i = 0; i < num_nodes; ++i) {
        nodes[i].row = other.nodes[i].row;
        nodes[i].x = add_clamped(L, -other.nodes[i].x);
    }
}

void t_raster_shape::assign_mirrored_rows(const t_raster_shape& other)
{
    // As in assign_mirrored_x, allocate would free the source, so a copy is mirrored instead.
    if (&other == this) {
        const t_raster_shape copy(other);
        assign_mirrored_rows(copy);
        return;
    }
    allocate(other.num_rows, other.num_nodes);
    L = other.L;
    W = other.W;
    step = other.step;
    scale = other.scale;
    LowerBoundX = -1;
    LowerBoundY = -1;
    // With 5 rows, row 0 takes the source's row 4 and row 1 takes row 3.
    for (int32_t r = 0; r < num_rows; ++r)
        rows[r].assign(other.rows[num_rows - 1 - r]);
    for (int32_t i = 0; i < num_nodes; ++i) {
        nodes[i].row = num_rows - 1 - other.nodes[i].row;
        nodes[i].x = other.nodes[i].x;
    }
}

void t_raster_shape::update_max_row_end()
{
    bool found = false;
    int32_t best = 0;
    for (int32_t r = 0; r < num_rows; ++r) {
        // Empty rows are skipped, and found lets a negative end win over the initial 0.
        if (rows[r].count == 0)
            continue;
        const int32_t end = rows[r].last().end;
        if (!found || end > best) {
            best = end;
            found = true;
        }
    }
    max_row_end = found ? double(best) : 0.0;
}

namespace {

// The collision answer that gives up the rest of the row.
inline bool skip_row(int32_t& next_x, int32_t& skip_rows)
{
    // next_x 0 is no jump target: callers see skip_rows 1 and give up the row.
    next_x = 0;
    skip_rows = 1;
    return true;
}

} // namespace

bool raster_collides(const t_raster_shape& sheet, const t_raster_shape& part, int32_t x, int32_t row,
                     int32_t& next_x, int32_t& skip_rows)
{
    next_x = 0;
    skip_rows = 0;
    // int64 keeps row + num_rows from overflowing; a part reaching past the sheet's top cannot fit
    // in this row.
    if (row < 0 || int64_t(row) + part.num_rows > sheet.num_rows)
        return skip_row(next_x, skip_rows);

    // Node pre-test: every corner point of the part must lie on free sheet.
    if (part.num_nodes > 0 && part.num_nodes < part.num_rows) {
        // A node inside an occupied interval proves a collision without walking any row.
        for (int32_t k = 0; k < part.num_nodes; ++k) {
            const t_raster_node& node = part.nodes[k];
            const int64_t sheet_row = int64_t(row) + node.row;
            if (node.row < 0 || sheet_row >= sheet.num_rows)
                return skip_row(next_x, skip_rows);
            const t_interval_list& line = sheet.rows[sheet_row];
            if (line.count == 0)
                return skip_row(next_x, skip_rows);
            const int64_t p = int64_t(x) + node.x;
            bool decided = false;
            for (int32_t i = 0; i < line.count; ++i) {
                const t_interval& s = line.items[i];
                // The first sheet interval ending right of p decides: a node strictly inside it
                // jumps so that it lands on the interval's end, otherwise p lies in a gap or on an
                // edge and is free. Node x 4 at part x 8 gives p 12; against [10,20], next_x is 20
                // - 4 = 16.
                if (s.end > p) {
                    if (s.start < p) {
                        next_x = int32_t(int64_t(s.end) - node.x);
                        skip_rows = 0;
                        return true;
                    }
                    decided = true;
                    break;
                }
            }
            // A point at the start of a degenerate last interval (the sheet's
            // right border in stock mode) is still on the sheet.
            if (!decided && line.items[line.count - 1].start < p)
                return skip_row(next_x, skip_rows);
        }
    }

    // Row test: the part's intervals against the sheet row's, both in order.
    for (int32_t i = 0; i < part.num_rows; ++i) {
        const t_interval_list& part_row = part.rows[i];
        if (part_row.count == 0)
            continue;
        const t_interval_list& sheet_row = sheet.rows[row + i];
        if (sheet_row.count == 0)
            return skip_row(next_x, skip_rows);
        // k only moves forward: the part's intervals are in order and share the shift x, so sheet
        // intervals passed for one stay passed for the next.
        int32_t k = 0;
        for (int32_t j = 0; j < part_row.count; ++j) {
            const int64_t s = int64_t(part_row.items[j].start) + x;
            const int64_t e = int64_t(part_row.items[j].end) + x;
            // A sheet interval ending at or before the part interval's start cannot overlap it,
            // since touching ends are free.
            while (k < sheet_row.count && sheet_row.items[k].end <= s)
                ++k;
            // The part interval lies past the row's last interval; a larger x only moves it
            // further right, so the row is given up.
            if (k == sheet_row.count)
                return skip_row(next_x, skip_rows);
            if (sheet_row.items[k].start < e) {
                // The sheet interval [10,20] against part interval [2,5] at x 9, covering [11,14],
                // gives next_x 20 - 2 = 18, where it covers [20,23] and touches.
                next_x = int32_t(int64_t(sheet_row.items[k].end) - part_row.items[j].start);
                skip_rows = 0;
                return true;
            }
        }
    }
    // Every part row passed without overlap; empty part rows never collide.
    return false;
}

bool find_first_fit(const t_raster_shape& sheet, t_raster_shape& part, int32_t& x, int32_t& row,
                    int32_t& row_limit)
{
    // An unusable raster, or a part longer than the sheet, fits nowhere.
    if (!sheet.is_usable() || !part.is_usable() || part.L > sheet.L)
        return false;
    // limit becomes the highest row at which the part's top stays inside the sheet; a part taller
    // than the sheet makes it negative and fails below.
    int32_t limit = row_limit;
    const int32_t highest = sheet.num_rows - part.num_rows;
    if (limit > highest)
        limit = highest;
    const int32_t r0 = part.LowerBoundY < 0 ? 0 : part.LowerBoundY;
    if (r0 > limit)
        return false;
    // last_x is the largest x keeping the part within the sheet's length, in int64 since both
    // lengths are 32-bit.
    const int64_t last_x = int64_t(sheet.L) - part.L;
    for (int32_t r = r0;; ++r) {
        // With no remembered row LowerBoundX is used on every row, clamped to 0 when negative.
        int64_t cx = (r == part.LowerBoundY || part.LowerBoundY < 0) ? part.LowerBoundX : 0;
        if (cx < 0)
            cx = 0;
        // next_x always lies right of cx, because the blocking interval ends right of the tested
        // point, so this x scan always ends.
        while (cx <= last_x) {
            int32_t next_x = 0;
            int32_t skip_rows = 0;
            if (!raster_collides(sheet, part, int32_t(cx), r, next_x, skip_rows)) {
                x = int32_t(cx);
                row = r;
                // The part remembers this place so that its next search starts here.
                part.LowerBoundX = int32_t(cx);
                part.LowerBoundY = r;
                // row_limit becomes the found row, so a later search given it looks no higher.
                row_limit = r;
                return true;
            }
            if (skip_rows > 0) {
                // skip_rows is 1 here, so r stays and the loop's own ++r moves to the next row.
                r += skip_rows - 1;
                break;
            }
            cx = next_x;
        }
        // Tested after the row, so the limit row itself is scanned.
        if (r >= limit)
            return false;
    }
}

void merge_part_raster(t_raster_shape& sheet, const t_raster_shape& part, int32_t x, int32_t row)
{
    for (int32_t i = 0; i < part.num_rows; ++i) {
        // int64 keeps row + i from overflowing near the 32-bit limits.
        const int64_t r = int64_t(row) + i;
        if (r < 0)
            continue;
        if (r >= sheet.num_rows)
            break;
        // Each part row is merged with offset x into the sheet row it lands on.
        sheet.rows[r].merge_shifted(part.rows[i], x);
    }
}
