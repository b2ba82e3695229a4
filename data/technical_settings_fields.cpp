/*
 * Moves the texts of the technical settings dialog to and from a parameters record and checks them
 * on OK. from_record fills the texts from the rectangular section and the rounding index.
 * check_technical_settings_fields normalizes the texts or refuses the first bad one. to_record
 * parses whatever the texts hold back into the record, keeping any field whose text it cannot
 * read.
 */
#include "data/technical_settings_fields.h"

#include "lang/ui_text.h"

namespace {

// Parses `text` into `field` through a copy, so a text that does not parse
// never leaves a half-read number behind.
void parse_into(t_mixed_number& field, const t_string& text)
{
    t_mixed_number number = field;
    if (parse_mixed_number(number, text.c_str()))
        field = number;
}

}  // namespace

t_technical_settings_fields::t_technical_settings_fields()
    : round_to_fractional_index(default_round_to_fractional_index)
{
    // Every text starts as "0", so fields shown without a record still hold a readable number.
    for (t_string& text : texts)
        text = "0";
}

void t_technical_settings_fields::from_record(const t_technical_parameters& record)
{
    const t_rectangular_parameters& sizes = record.rectangular;
    texts[cutter_thickness] = mixed_number_to_new_text(sizes.cutter_thickness);
    texts[minimal_break_size] = mixed_number_to_new_text(sizes.minimal_break_width);
    texts[maximal_cut_length] = mixed_number_to_new_text(sizes.maximal_cut_length);
    texts[usable_size] = mixed_number_to_new_text(sizes.minimal_useful_size);
    round_to_fractional_index = record.round_to_fractional_index;
}

void t_technical_settings_fields::to_record(t_technical_parameters& record) const
{
    t_rectangular_parameters& sizes = record.rectangular;
    parse_into(sizes.cutter_thickness, texts[cutter_thickness]);
    parse_into(sizes.minimal_break_width, texts[minimal_break_size]);
    // The single break-size text feeds both the 2-D break width and the break length, so both
    // leave the dialog equal.
    parse_into(sizes.minimal_break_length_2d, texts[minimal_break_size]);
    parse_into(sizes.maximal_cut_length, texts[maximal_cut_length]);
    parse_into(sizes.minimal_useful_size, texts[usable_size]);
    // An index outside 0..4 is ignored, and the record keeps its own index.
    if (round_to_fractional_index >= 0 && round_to_fractional_index <= 4)
        record.round_to_fractional_index = round_to_fractional_index;
}

t_technical_settings_check check_technical_settings_fields(t_technical_settings_fields& fields)
{
    t_technical_settings_check check;
    check.refused_field = -1;
    // The step comes from the fields' rounding choice, not from the record's; an index outside
    // 0..4 gives 16.
    const int64_t step = fraction_denominator(fields.round_to_fractional_index);
    for (int i = 0; i < t_technical_settings_fields::count; ++i) {
        t_string& text = fields.texts[i];
        // A blank becomes "0" before parsing, so an emptied field passes as zero and is written
        // back as "0".
        if (text.is_empty())
            text = "0";
        t_mixed_number number;
        if (!parse_mixed_number(number, text.c_str()) || number < 0.0) {
            check.refused_field = i;
            check.message = t_string(ui_text(144), ": ", text.c_str());
            return check;
        }
        // Example: with choice 3 the step is 1/16, so a typed 0.3 (4.8 sixteenths) rounds up to
        // 5/16, and the text becomes that normal form.
        round_up_to_fraction(number, step);
        text = mixed_number_to_new_text(number);
    }
    return check;
}
