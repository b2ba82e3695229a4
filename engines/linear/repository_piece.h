#ifndef TREVALO_ENGINES_LINEAR_REPOSITORY_PIECE_H
#define TREVALO_ENGINES_LINEAR_REPOSITORY_PIECE_H

#include <cstdint>

#include "engines/linear/owned_list.h"

// One stock bar.
struct t_repository_piece {
    int32_t length;
    int32_t attribute;  // group key: stock of a smaller attribute is used first
    int64_t user_data;  // the owner's value, handed back with the results
    int32_t index;      // the piece's own position in the repository array
    double price;

    t_repository_piece() : length(0), attribute(0), user_data(0), index(0), price(1.0) {}
};

// The stock bars of a problem: an owned array with its count.
struct t_repository_piece_list : t_owned_list<t_repository_piece> {};

// Equal lengths, equal attributes and prices equal within 1e-6.
bool stock_pieces_equal(const t_repository_piece& a, const t_repository_piece& b);
bool stock_pieces_differ(const t_repository_piece& a, const t_repository_piece& b);

// In-place sorts of the items lo .. hi (inclusive); prices (and prices per
// length) compare within the given tolerance, so prices within it are equal
// and the next key decides. The sorts are not stable: the order of pieces
// with equal keys is the one the partition leaves. A range outside the list
// is cut to the list.
// attribute ascending, length ascending, price ascending
void sort_stock_by_attribute_length_price(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance);
// attribute ascending, length descending, price ascending
void sort_stock_by_attribute_longest_first(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance);
// length descending, price ascending
void sort_stock_by_length_and_price(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance);
// attribute ascending, price ascending, length ascending
void sort_stock_by_attribute_and_price(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance);
// attribute ascending, price per length ascending, length ascending; a bar
// of length 0 or less has an infinite price per length (all such bars are
// equal on that key and come after every bar with a length)
void sort_stock_by_attribute_and_unit_price(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance);

#endif
