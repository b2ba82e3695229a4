// Removing and moving pieces: a removed piece becomes waste and the cuts that
// only served it disappear; a moved piece is removed and inserted again, and
// the layout is put back as it was when the target does not take it.
#include "editing/layout_editor_engine.h"

#include <vector>

void erase_piece(t_sheet_layout& layout, int32_t index)
{
    if (index < 0 || index >= layout.num_pieces)
        return;
    erase_entry(layout.pieces, layout.num_pieces, index);
    // The pieces after it keep their part index equal to their position.
    for (int32_t i = index; i < layout.num_pieces; i++)
        layout.pieces[i].part_index--;
}

void t_layout_editor_engine::remove_piece(int32_t index)
{
    if (!layout)
        return;
    if (index >= 0 && index < layout->num_pieces) {
        const t_sheet_piece piece = layout->pieces[index];
        layout->covered_area_by_parts_full -= double(piece.length) * double(piece.width);

        // The candidates: cuts that border the piece or no piece at all (the
        // piece still counts as present).
        std::vector<t_sheet_cut> candidates;
        std::vector<int32_t> candidate_index;
        int32_t side = 0;
        for (int32_t i = 0; i < layout->num_cuts; i++) {
            const t_sheet_cut& cut = layout->cuts[i];
            if (cut_borders_piece(cut, piece, side) || cut_is_unused(cut)) {
                candidates.push_back(cut);
                candidate_index.push_back(i);
            }
        }

        // The removal order is fixed while the piece still counts as present.
        const std::vector<size_t> order = cut_removal_order(candidates);

        // The piece becomes a waste at the end of the waste array.
        layout->grow_wastes();
        t_sheet_waste& waste = layout->wastes[layout->num_wastes];
        waste.top_x = piece.top_x;
        waste.top_y = piece.top_y;
        waste.bottom_x = piece.bottom_x;
        waste.bottom_y = piece.bottom_y;
        waste.width = piece.length;
        waste.height = piece.width;
        layout->num_wastes++;
        erase_piece(*layout, index);

        if (!candidates.empty()) {
            remove_cuts_in_order(candidates, candidate_index, order);
            update_area_max1();
        }
    }
    finish_edit();
}

namespace {

template <typename T> T* copy_array(const std::vector<T>& saved)
{
    if (saved.empty())
        return nullptr;
    T* copy = new T[saved.size()];
    for (size_t i = 0; i < saved.size(); i++)
        copy[i] = saved[i];
    return copy;
}

} // namespace

void t_saved_layout::save(const t_sheet_layout& layout)
{
    pieces.assign(layout.pieces, layout.pieces + (layout.pieces ? layout.num_pieces : 0));
    cuts.assign(layout.cuts, layout.cuts + (layout.cuts ? layout.num_cuts : 0));
    wastes.assign(layout.wastes, layout.wastes + (layout.wastes ? layout.num_wastes : 0));
    covered_area = layout.covered_area_by_parts_full;
    area_max1 = layout.area_max1;
}

void t_saved_layout::restore(t_sheet_layout& layout) const
{
    delete[] layout.pieces;
    delete[] layout.cuts;
    delete[] layout.wastes;
    layout.pieces = copy_array(pieces);
    layout.cuts = copy_array(cuts);
    layout.wastes = copy_array(wastes);
    layout.num_pieces = int32_t(pieces.size());
    layout.num_cuts = int32_t(cuts.size());
    layout.num_wastes = int32_t(wastes.size());
    layout.covered_area_by_parts_full = covered_area;
    layout.area_max1 = area_max1;
}

void t_layout_editor_engine::move_piece(int32_t index, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                        uint8_t rotated, uint8_t direction, uint8_t& ok)
{
    notify = 0;
    if (!layout) {
        notify = 1;
        return;
    }
    ok = 0;
    bool restored = false;
    if (index >= 0 && index < layout->num_pieces) {
        t_saved_layout saved;
        saved.save(*layout);
        const int64_t user_data = layout->pieces[index].user_data;

        remove_piece(index);
        can_insert_piece(x1, y1, x2, y2, direction, ok);
        if (ok) {
            int32_t used = -1, waste_a = -1, waste_b = -1, cut_a = -1, cut_b = -1;
            insert_piece(x1, y1, x2, y2, rotated, direction, user_data, used, waste_a, waste_b, cut_a, cut_b, ok);
        }
        if (!ok) {
            // Put the layout back exactly as it was.
            saved.restore(*layout);
            restored = true;
        }
    }
    notify = 1;
    // A move that did not happen leaves every array exactly as it was, so
    // the clean-up (which would drop cuts that a loaded layout holds without
    // use) runs only after a move or for an index that names no piece.
    if (!restored)
        remove_unused_cuts();
    if (notify && ok) {
        on_change_first.call();
        on_change.call();
    }
}
