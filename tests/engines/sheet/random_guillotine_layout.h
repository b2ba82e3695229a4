#ifndef TREVALO_TESTS_ENGINES_SHEET_RANDOM_GUILLOTINE_LAYOUT_H
#define TREVALO_TESTS_ENGINES_SHEET_RANDOM_GUILLOTINE_LAYOUT_H

// Random guillotine layouts for the tests of the layout passes: a region is
// either split by a cut from edge to edge (kerf thick) into the part before
// the cut and the part behind its band, or it becomes a leaf that holds one
// piece in its first corner or stays waste. The cuts come in the order they
// were made (each cut before the cuts of its two parts).

#include "engines/sheet/sheet_cut.h"
#include "engines/sheet/sheet_piece.h"
#include "engines/sheet/sheet_waste.h"
#include "engines/sheet/sheet_work_layout.h"

#include <random>
#include <vector>

struct t_random_guillotine {
    int32_t length = 0;
    int32_t width = 0;
    int32_t kerf = 0;
    std::vector<t_sheet_piece> pieces;
    std::vector<t_sheet_cut> cuts;
    std::vector<t_sheet_waste> wastes;

    void split(std::mt19937& gen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t level)
    {
        const int32_t w = x2 - x1;
        const int32_t h = y2 - y1;
        std::uniform_int_distribution<int> coin(0, 99);
        const bool can_x = w > kerf + 2;
        const bool can_y = h > kerf + 2;
        if ((can_x || can_y) && level < 7 && coin(gen) < 80) {
            const bool along_y = can_x && can_y ? coin(gen) < 50 : can_y;  // a horizontal cut
            t_sheet_cut cut;
            cut.thickness = kerf;
            cut.level = level;
            if (along_y) {
                const int32_t p = std::uniform_int_distribution<int32_t>(y1 + 1, y2 - kerf - 1)(gen);
                cut.top_x = x1;
                cut.bottom_x = x2;
                cut.top_y = cut.bottom_y = p;
                cuts.push_back(cut);
                split(gen, x1, y1, x2, p, level + 1);
                split(gen, x1, p + kerf, x2, y2, level + 1);
            } else {
                const int32_t p = std::uniform_int_distribution<int32_t>(x1 + 1, x2 - kerf - 1)(gen);
                cut.top_y = y1;
                cut.bottom_y = y2;
                cut.top_x = cut.bottom_x = p;
                cuts.push_back(cut);
                split(gen, x1, y1, p, y2, level + 1);
                split(gen, p + kerf, y1, x2, y2, level + 1);
            }
            return;
        }
        if (w >= 1 && h >= 1 && coin(gen) < 85) {
            t_sheet_piece piece;
            piece.top_x = x1;
            piece.top_y = y1;
            piece.bottom_x = x1 + std::uniform_int_distribution<int32_t>((w + 1) / 2, w)(gen);
            piece.bottom_y = y1 + std::uniform_int_distribution<int32_t>((h + 1) / 2, h)(gen);
            piece.length = piece.bottom_x - piece.top_x;
            piece.width = piece.bottom_y - piece.top_y;
            piece.part_index = int32_t(pieces.size());
            pieces.push_back(piece);
            if (piece.bottom_x < x2)
                wastes.emplace_back(piece.bottom_x, y1, x2, y2);
        } else {
            wastes.emplace_back(x1, y1, x2, y2);
        }
    }

    static t_random_guillotine make(unsigned seed, int32_t length, int32_t width, int32_t kerf)
    {
        std::mt19937 gen(seed);
        t_random_guillotine g;
        g.length = length;
        g.width = width;
        g.kerf = kerf;
        g.split(gen, 0, 0, length, width, 0);
        return g;
    }

    // A working layout holding these pieces, cuts and wastes.
    void fill(t_sheet_work_layout& layout) const
    {
        layout.release();
        layout.part_count = int32_t(pieces.size()) + int32_t(cuts.size()) + int32_t(wastes.size()) + 1;
        layout.L = length;
        layout.W = width;
        layout.allocate();
        layout.reset();
        for (const t_sheet_piece& p : pieces)
            layout.pieces[layout.num_pieces++] = p;
        for (const t_sheet_cut& c : cuts)
            layout.cuts[layout.num_cuts++] = c;
        for (const t_sheet_waste& w : wastes)
            layout.wastes[layout.num_wastes++] = w;
    }
};

#endif
