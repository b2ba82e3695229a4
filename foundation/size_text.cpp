/*
 * Checks a size typed by the user: parses it as a mixed number, refuses zero or negative values as
 * asked, rounds the fraction up to a power-of-two step and writes the result back as text.
 */
#include "foundation/size_text.h"

#include <cstdint>

int check_size_text(const char* text, int round_to_fractional_index, bool positive, t_mixed_number& number,
                    t_string& output)
{
    if (!parse_mixed_number(number, text != nullptr ? text : ""))
        return size_text_not_a_number;
    bool refused = positive ? number <= 0.0 : number < 0.0;
    if (refused)
        return size_text_out_of_range;
    // The index becomes a shift: only the steps 1/2 to 1/32 exist.
    if (round_to_fractional_index < 0 || round_to_fractional_index > 4)
        round_to_fractional_index = 3;
    // Example: index 3 gives 1 << 4 = 16 (sixteenths), and index 0 gives halves.
    round_up_to_fraction(number, (int64_t)1 << (round_to_fractional_index + 1));
    output = mixed_number_to_new_text(number);
    return size_text_accepted;
}
