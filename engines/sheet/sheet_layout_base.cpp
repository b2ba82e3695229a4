/*
 * Holds one sheet's size and its owned arrays of pieces, cuts and wastes, and provides the
 * whole-layout operations on them. clear() is the single release path: the destructor calls it,
 * and assign() calls it after the new copies exist. equals() compares two layouts field by field.
 * shift_x() and shift_y() move every element together. print() writes a text dump.
 */
#include "engines/sheet/sheet_layout_base.h"

t_sheet_layout_base::t_sheet_layout_base()
    : L(0), W(0), part_count(0), pieces(nullptr), num_pieces(0), cuts(nullptr), num_cuts(0), wastes(nullptr),
      num_wastes(0)
{
}

t_sheet_layout_base::~t_sheet_layout_base()
{
    // The destructor only calls clear(), so the three arrays are freed in exactly one place.
    clear();
}

void t_sheet_layout_base::clear()
{
    // The pointers are nulled and the counts zeroed after the deletes, so a later clear(),
    // assign() or destructor call never frees the same array twice. L and W are kept on purpose.
    delete[] pieces;
    delete[] cuts;
    delete[] wastes;
    pieces = nullptr;
    cuts = nullptr;
    wastes = nullptr;
    num_pieces = 0;
    num_cuts = 0;
    num_wastes = 0;
    part_count = 0;
}

template <typename T>
static T* copy_array(const T* source, int32_t count)
{
    // A null source or a count of zero or less gives null rather than a zero-length array.
    // Elements are copied one at a time with T's assignment.
    if (!source || count <= 0)
        return nullptr;
    T* copy = new T[count];
    for (int32_t i = 0; i < count; ++i)
        copy[i] = source[i];
    return copy;
}

void t_sheet_layout_base::assign(const t_sheet_layout_base& other)
{
    if (this == &other)
        return;
    // Copy first, then release, so that a failed allocation leaves this layout whole.
    t_sheet_piece* new_pieces = copy_array(other.pieces, other.num_pieces);
    t_sheet_cut* new_cuts = copy_array(other.cuts, other.num_cuts);
    t_sheet_waste* new_wastes = copy_array(other.wastes, other.num_wastes);
    clear();
    pieces = new_pieces;
    cuts = new_cuts;
    wastes = new_wastes;
    // Each count follows its pointer, so an empty or null source array always pairs a null pointer
    // with a count of 0.
    num_pieces = new_pieces ? other.num_pieces : 0;
    num_cuts = new_cuts ? other.num_cuts : 0;
    num_wastes = new_wastes ? other.num_wastes : 0;
    part_count = other.part_count;
    L = other.L;
    W = other.W;
}

bool t_sheet_layout_base::equals(const t_sheet_layout_base& o) const
{
    // The counts are checked first, so the loops below index both layouts only within ranges they
    // share. Cuts are compared through t_sheet_cut::equals, while wastes and pieces are compared
    // by their two corners alone.
    if (num_cuts != o.num_cuts || num_wastes != o.num_wastes || num_pieces != o.num_pieces || L != o.L || W != o.W)
        return false;
    for (int32_t i = 0; i < num_cuts; ++i)
        if (!cuts[i].equals(o.cuts[i]))
            return false;
    for (int32_t i = 0; i < num_wastes; ++i) {
        const t_sheet_waste& a = wastes[i];
        const t_sheet_waste& b = o.wastes[i];
        if (a.top_x != b.top_x || a.top_y != b.top_y || a.bottom_x != b.bottom_x || a.bottom_y != b.bottom_y)
            return false;
    }
    for (int32_t i = 0; i < num_pieces; ++i) {
        const t_sheet_piece& a = pieces[i];
        const t_sheet_piece& b = o.pieces[i];
        if (a.top_x != b.top_x || a.top_y != b.top_y || a.bottom_x != b.bottom_x || a.bottom_y != b.bottom_y)
            return false;
    }
    return true;
}

void t_sheet_layout_base::shift_x(int32_t d)
{
    // Only positive offsets move anything, so shift_x(-5) and shift_x(0) both leave the layout
    // unchanged.
    if (d <= 0)
        return;
    for (int32_t i = 0; i < num_wastes; ++i) {
        wastes[i].top_x += d;
        wastes[i].bottom_x += d;
    }
    for (int32_t i = 0; i < num_pieces; ++i) {
        pieces[i].top_x += d;
        pieces[i].bottom_x += d;
    }
    for (int32_t i = 0; i < num_cuts; ++i) {
        cuts[i].top_x += d;
        cuts[i].bottom_x += d;
    }
}

void t_sheet_layout_base::shift_y(int32_t d)
{
    if (d <= 0)
        return;
    for (int32_t i = 0; i < num_wastes; ++i) {
        wastes[i].top_y += d;
        wastes[i].bottom_y += d;
    }
    for (int32_t i = 0; i < num_pieces; ++i) {
        pieces[i].top_y += d;
        pieces[i].bottom_y += d;
    }
    for (int32_t i = 0; i < num_cuts; ++i) {
        cuts[i].top_y += d;
        cuts[i].bottom_y += d;
    }
}

void t_sheet_layout_base::print(FILE* file) const
{
    if (!file)
        return;
    std::fprintf(file, "L = %d W = %d\n", L, W);
    std::fprintf(file, "num pieces = %d\n", num_pieces);
    std::fprintf(file, "num cuts = %d\n", num_cuts);
    // The loop also checks the cuts pointer, so a count without an array prints the header line
    // and no entries.
    for (int32_t i = 0; i < num_cuts && cuts; ++i)
        cuts[i].print(file);
    std::fprintf(file, "num wastes = %d\n", num_wastes);
    for (int32_t i = 0; i < num_wastes && wastes; ++i)
        wastes[i].print(file);
}
