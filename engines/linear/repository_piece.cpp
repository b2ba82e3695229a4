/*
 * Compares and sorts stock bars. Two bars are equal when length and attribute match exactly and
 * prices agree within a fixed tolerance; that test is what groups stock into runs. Each sort hands
 * the Hoare sort a strict less-than lambda over attribute, length and price (or price per length)
 * in its own key order, comparing prices within the caller's tolerance, so prices within it fall
 * through to the next key. A bar of length 0 or less gets an infinite price per length instead of
 * a division by zero.
 */
#include "engines/linear/repository_piece.h"

#include "engines/linear/hoare_sort.h"
#include "foundation/tolerance.h"

namespace {

// Price tolerance of the equality test only; the sorts take the caller's tolerance instead.
const double piece_tolerance = 1e-6;

// Price per length of a bar; a bar without length has no finite price per
// length, which the caller tells by the flag instead of a division by 0.
struct t_unit_price {
    bool infinite;
    double value;
};

t_unit_price unit_price_of(const t_repository_piece& piece)
{
    // Any length of 0 or less gets the flag, so a negative length never yields a negative price
    // per length.
    if (piece.length <= 0)
        return t_unit_price{true, 0.0};
    return t_unit_price{false, piece.price / piece.length};
}

// -1, 0 or 1 like compare_within; every infinite price per length is equal to
// every other and greater than every finite one.
int compare_unit_prices(const t_repository_piece& a, const t_repository_piece& b, double tolerance)
{
    const t_unit_price ua = unit_price_of(a);
    const t_unit_price ub = unit_price_of(b);
    // Infinite prices are settled first, so compare_within never sees the placeholder 0.0.
    if (ua.infinite || ub.infinite) {
        if (ua.infinite && ub.infinite)
            return 0;
        return ua.infinite ? 1 : -1;
    }
    return compare_within(ua.value, ub.value, tolerance);
}

}  // namespace

bool stock_pieces_equal(const t_repository_piece& a, const t_repository_piece& b)
{
    // Length and attribute must match exactly; only the price allows the tolerance, so bars priced
    // 10.0 and 10.0000005 fall into one group.
    return a.length == b.length && a.attribute == b.attribute && equal_within(a.price, b.price, piece_tolerance);
}

bool stock_pieces_differ(const t_repository_piece& a, const t_repository_piece& b)
{
    return !stock_pieces_equal(a, b);
}

void sort_stock_by_attribute_length_price(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance)
{
    // A key decides only when it differs: two bars of attribute 1 and length 6000 priced 10.0 and
    // 10.0000001, with tolerance 1e-6, are not less than each other either way.
    hoare_sort_list(list, lo, hi, [tolerance](const t_repository_piece& a, const t_repository_piece& b) {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        if (a.length != b.length)
            return a.length < b.length;
        return compare_within(a.price, b.price, tolerance) < 0;
    });
}

void sort_stock_by_attribute_longest_first(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance)
{
    hoare_sort_list(list, lo, hi, [tolerance](const t_repository_piece& a, const t_repository_piece& b) {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        if (a.length != b.length)
            return a.length > b.length;
        return compare_within(a.price, b.price, tolerance) < 0;
    });
}

// The attribute is ignored, so bars of all attributes mix, ordered by length and then price alone.
void sort_stock_by_length_and_price(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance)
{
    hoare_sort_list(list, lo, hi, [tolerance](const t_repository_piece& a, const t_repository_piece& b) {
        if (a.length != b.length)
            return a.length > b.length;
        return compare_within(a.price, b.price, tolerance) < 0;
    });
}

// Price ranks before length: within an attribute a cheaper bar of 6000 comes before a dearer bar
// of 3000.
void sort_stock_by_attribute_and_price(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance)
{
    hoare_sort_list(list, lo, hi, [tolerance](const t_repository_piece& a, const t_repository_piece& b) {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        const int by_price = compare_within(a.price, b.price, tolerance);
        if (by_price != 0)
            return by_price < 0;
        return a.length < b.length;
    });
}

// A 6000 bar at 12.0 (0.002 per length) comes before a 3000 bar at 9.0 (0.003 per length) of the
// same attribute, though its price is higher.
void sort_stock_by_attribute_and_unit_price(t_repository_piece_list& list, int32_t lo, int32_t hi, double tolerance)
{
    hoare_sort_list(list, lo, hi, [tolerance](const t_repository_piece& a, const t_repository_piece& b) {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        const int by_unit_price = compare_unit_prices(a, b, tolerance);
        if (by_unit_price != 0)
            return by_unit_price < 0;
        return a.length < b.length;
    });
}
