#ifndef TREVALO_FOUNDATION_SIZE_TEXT_H
#define TREVALO_FOUNDATION_SIZE_TEXT_H

#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// Answers of the checks of a size typed by the user.
enum {
    size_text_accepted = 0,
    size_text_not_a_number = 1,
    size_text_out_of_range = 2,
};

// Reads the UTF-8 text (null counts as empty) as a mixed number into
// `number` (the caller passes zero; an empty text keeps it), refuses values
// below 0 or, when `positive`, at or below 0 (within 1e-6), rounds the
// fraction up to the step 1/2^(round_to_fractional_index + 1) (an index
// outside 0..4 counts as 3, sixteenths) and writes the number in normal form
// to `output`. `output` is only written when the text is accepted.
int check_size_text(const char* text, int round_to_fractional_index, bool positive, t_mixed_number& number,
                    t_string& output);

#endif
