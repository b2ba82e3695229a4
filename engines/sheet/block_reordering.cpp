#include "engines/sheet/sheet_work_layout.h"

// Reordering of the blocks between neighbouring cuts of one level, a
// finishing pass on a working layout (declared in sheet_work_layout.h).

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// A region of the layout with the lowest cut level looked at inside it.
struct t_block_region {
    int32_t x1;
    int32_t y1;
    int32_t x2;
    int32_t y2;
    int32_t level;
};

// The closed extent of a record along one axis.
struct t_extent {
    int64_t lo;
    int64_t hi;
};

enum t_record_kind { piece_record, cut_record, waste_record };

class t_block_reordering {
public:
    explicit t_block_reordering(t_sheet_work_layout& layout) : layout_(layout) {}

    int32_t run(const t_block_region& whole)
    {
        int32_t swaps = 0;
        std::vector<t_block_region> pending{whole};
        while (!pending.empty()) {
            const t_block_region region = pending.back();
            pending.pop_back();
            swaps += reorder_region(region, pending);
        }
        return swaps;
    }

private:
    t_sheet_work_layout& layout_;

    // Separators of the region being reordered: cut indices, position along
    // the axis across which the blocks lie, and thickness.
    int axis_ = 0;  // 0: the blocks lie side by side along x (vertical cuts), 1: along y
    std::vector<int32_t> separators_;
    std::vector<char> is_separator_;

    int32_t count_of(t_record_kind kind) const
    {
        switch (kind) {
        case piece_record: return layout_.pieces ? std::max(0, layout_.num_pieces) : 0;
        case cut_record: return layout_.cuts ? std::max(0, layout_.num_cuts) : 0;
        default: return layout_.wastes ? std::max(0, layout_.num_wastes) : 0;
        }
    }

    static t_extent extent(int32_t a, int32_t b) { return {std::min<int64_t>(a, b), std::max<int64_t>(a, b)}; }

    t_extent extent_of(t_record_kind kind, int32_t i, int axis) const
    {
        switch (kind) {
        case piece_record: {
            const t_sheet_piece& p = layout_.pieces[i];
            return axis == 0 ? extent(p.top_x, p.bottom_x) : extent(p.top_y, p.bottom_y);
        }
        case cut_record: {
            const t_sheet_cut& c = layout_.cuts[i];
            return axis == 0 ? extent(c.top_x, c.bottom_x) : extent(c.top_y, c.bottom_y);
        }
        default: {
            const t_sheet_waste& w = layout_.wastes[i];
            return axis == 0 ? extent(w.top_x, w.bottom_x) : extent(w.top_y, w.bottom_y);
        }
        }
    }

    void move(t_record_kind kind, int32_t i, int64_t d)
    {
        const auto shift = [d](int32_t& v) { v = int32_t(v + d); };
        switch (kind) {
        case piece_record: {
            t_sheet_piece& p = layout_.pieces[i];
            shift(axis_ == 0 ? p.top_x : p.top_y);
            shift(axis_ == 0 ? p.bottom_x : p.bottom_y);
            break;
        }
        case cut_record: {
            t_sheet_cut& c = layout_.cuts[i];
            shift(axis_ == 0 ? c.top_x : c.top_y);
            shift(axis_ == 0 ? c.bottom_x : c.bottom_y);
            break;
        }
        default: {
            t_sheet_waste& w = layout_.wastes[i];
            shift(axis_ == 0 ? w.top_x : w.top_y);
            shift(axis_ == 0 ? w.bottom_x : w.bottom_y);
            break;
        }
        }
    }

    // A cut running from edge to edge of the region across the given axis:
    // for axis 0 a vertical cut from y1 to y2 standing within x1..x2.
    static bool spans(const t_sheet_cut& c, const t_block_region& r, int axis)
    {
        if (axis == 0)
            return c.top_x == c.bottom_x && r.x1 <= c.top_x && c.top_x <= r.x2 &&
                   std::min(c.top_y, c.bottom_y) == r.y1 && std::max(c.top_y, c.bottom_y) == r.y2;
        return c.top_y == c.bottom_y && r.y1 <= c.top_y && c.top_y <= r.y2 &&
               std::min(c.top_x, c.bottom_x) == r.x1 && std::max(c.top_x, c.bottom_x) == r.x2;
    }

    int32_t position_of(int32_t cut) const
    {
        return axis_ == 0 ? layout_.cuts[cut].top_x : layout_.cuts[cut].top_y;
    }

    // Picks the separators of the region: the cuts from edge to edge of it
    // with the lowest level at or above the region's, in the direction of the
    // first of them, ordered by position. Answers their level, or -1.
    int32_t find_separators(const t_block_region& r)
    {
        separators_.clear();
        const int32_t cuts = count_of(cut_record);
        int32_t level = -1;
        int first = -1;
        for (int32_t i = 0; i < cuts; ++i) {
            const t_sheet_cut& c = layout_.cuts[i];
            if (c.level < r.level || (level >= 0 && c.level >= level))
                continue;
            if (spans(c, r, 0) || spans(c, r, 1)) {
                level = c.level;
                first = i;
            }
        }
        if (first < 0)
            return -1;
        axis_ = spans(layout_.cuts[first], r, 0) ? 0 : 1;
        for (int32_t i = 0; i < cuts; ++i)
            if (layout_.cuts[i].level == level && spans(layout_.cuts[i], r, axis_))
                separators_.push_back(i);
        std::stable_sort(separators_.begin(), separators_.end(),
                         [this](int32_t a, int32_t b) { return position_of(a) < position_of(b); });
        is_separator_.assign(size_t(cuts), 0);
        for (int32_t i : separators_)
            is_separator_[size_t(i)] = 1;
        return level;
    }

    // Where a record lies against the two blocks [a, c] and [cb, b] (cb = c
    // + the separator's thickness) of the region's stretch across r0 .. r1.
    enum t_side { side_none, side_first, side_second, side_blocking };

    t_side side_of(t_record_kind kind, int32_t i, int64_t a, int64_t c, int64_t cb, int64_t b, int64_t r0,
                   int64_t r1) const
    {
        const t_extent along = extent_of(kind, i, axis_);
        const t_extent across = extent_of(kind, i, 1 - axis_);
        const bool within_across = across.lo >= r0 && across.hi <= r1;
        bool first = false;
        bool second = false;
        const bool parallel_cut = kind == cut_record && along.lo == along.hi;
        if (within_across) {
            if (parallel_cut) {
                // A cut occupies the band from its position on: it belongs to
                // the block in which its position lies. One at the far edge b
                // belongs to what follows; one without thickness on the line
                // where a block begins is the edge of what lies before it.
                const bool on_start_line = layout_.cuts[i].thickness <= 0 && (along.lo == a || along.lo == cb);
                first = !on_start_line && along.lo >= a && along.lo < c;
                second = !on_start_line && along.lo >= cb && along.lo < b;
            } else {
                first = along.lo >= a && along.hi <= c;
                second = along.lo >= cb && along.hi <= b;
            }
        }
        if (first && second)
            return side_blocking;
        if (first)
            return side_first;
        if (second)
            return side_second;
        // Anything else reaching into the stretch holds the two blocks together.
        const bool inside = along.hi > a && along.lo < b && across.hi > r0 && across.lo < r1;
        return inside ? side_blocking : side_none;
    }

    // Exchanges the blocks on both sides of separator k when the first holds
    // a piece and is narrower than the second, and nothing else reaches into
    // them. Answers whether they changed places.
    bool try_swap(const t_block_region& r, size_t k)
    {
        const int64_t region_start = axis_ == 0 ? r.x1 : r.y1;
        const int64_t region_end = axis_ == 0 ? r.x2 : r.y2;
        const int64_t r0 = axis_ == 0 ? r.y1 : r.x1;
        const int64_t r1 = axis_ == 0 ? r.y2 : r.x2;
        const int32_t cut = separators_[k];
        const int64_t t = std::max(0, layout_.cuts[cut].thickness);
        const int64_t a = k == 0 ? region_start
                                 : int64_t(position_of(separators_[k - 1])) +
                                       std::max(0, layout_.cuts[separators_[k - 1]].thickness);
        const int64_t c = position_of(cut);
        const int64_t cb = c + t;
        const int64_t b = k + 1 < separators_.size() ? int64_t(position_of(separators_[k + 1])) : region_end;
        const int64_t first_width = c - a;
        const int64_t second_width = b - cb;
        if (first_width < 0 || second_width < 0 || first_width >= second_width)
            return false;

        std::vector<std::pair<t_record_kind, int32_t>> first;
        std::vector<std::pair<t_record_kind, int32_t>> second;
        bool holds_piece = false;
        for (t_record_kind kind : {piece_record, cut_record, waste_record}) {
            const int32_t count = count_of(kind);
            for (int32_t i = 0; i < count; ++i) {
                if (kind == cut_record && is_separator_[size_t(i)])
                    continue;
                switch (side_of(kind, i, a, c, cb, b, r0, r1)) {
                case side_blocking: return false;
                case side_first:
                    first.emplace_back(kind, i);
                    holds_piece = holds_piece || kind == piece_record;
                    break;
                case side_second: second.emplace_back(kind, i); break;
                case side_none: break;
                }
            }
        }
        if (!holds_piece)
            return false;

        for (const auto& record : first)
            move(record.first, record.second, second_width + t);
        for (const auto& record : second)
            move(record.first, record.second, -(first_width + t));
        t_sheet_cut& separator = layout_.cuts[cut];
        const int32_t moved_to = int32_t(a + second_width);
        if (axis_ == 0)
            separator.top_x = separator.bottom_x = moved_to;
        else
            separator.top_y = separator.bottom_y = moved_to;
        return true;
    }

    // Reorders one region at the lowest level it holds and queues its
    // blocks for the next level. Answers the number of exchanges.
    int32_t reorder_region(const t_block_region& r, std::vector<t_block_region>& pending)
    {
        if (r.x2 <= r.x1 || r.y2 <= r.y1 || r.level == INT32_MAX)
            return 0;
        const int32_t level = find_separators(r);
        if (level < 0)
            return 0;
        int32_t swaps = 0;
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t k = 0; k < separators_.size(); ++k) {
                if (try_swap(r, k)) {
                    changed = true;
                    ++swaps;
                }
            }
        }
        // The blocks between the separators, each with the next level.
        const int32_t next = level == INT32_MAX ? INT32_MAX : level + 1;
        int64_t start = axis_ == 0 ? r.x1 : r.y1;
        for (size_t k = 0; k <= separators_.size(); ++k) {
            const int64_t end =
                k < separators_.size() ? int64_t(position_of(separators_[k])) : (axis_ == 0 ? r.x2 : r.y2);
            if (end > start) {
                if (axis_ == 0)
                    pending.push_back({int32_t(start), r.y1, int32_t(end), r.y2, next});
                else
                    pending.push_back({r.x1, int32_t(start), r.x2, int32_t(end), next});
            }
            if (k < separators_.size())
                start = int64_t(position_of(separators_[k])) + std::max(0, layout_.cuts[separators_[k]].thickness);
        }
        return swaps;
    }
};

}  // namespace

int32_t t_sheet_work_layout::reorder_blocks_by_width(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t level)
{
    t_block_reordering reordering(*this);
    return reordering.run({x1, y1, x2, y2, level});
}
