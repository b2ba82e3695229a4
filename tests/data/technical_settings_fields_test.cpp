/*
 * Exercises the four text fields of the technical settings dialog and the rounding step chosen
 * alongside them. The dialog path runs from_record to fill the texts, then
 * check_technical_settings_fields, then to_record. The check rewrites each accepted text to its
 * normal form at the chosen step and stops at the first refused text. Its refusal message comes
 * from the active interface texts, so every test starts and ends with the English texts loaded.
 * The last test drives the whole path with random sizes from a fixed seed, so any failure repeats.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "data/technical_settings_fields.h"
#include "lang/ui_text.h"

namespace {

class TechnicalSettingsFields : public ::testing::Test {
protected:
    // Loading the English texts in both SetUp and TearDown keeps the replacement texts of one test
    // from reaching the expected message strings of the next.
    void SetUp() override { load_texts_english(); }
    void TearDown() override { load_texts_english(); }

    // The four texts go in field order: cutter thickness, break width, maximal cut length and
    // minimal useful size, as the record tests below map them.
    static t_technical_settings_fields fields_of(const char* a, const char* b, const char* c, const char* d,
                                                 int index)
    {
        t_technical_settings_fields fields;
        fields.texts[0] = a;
        fields.texts[1] = b;
        fields.texts[2] = c;
        fields.texts[3] = d;
        fields.round_to_fractional_index = index;
        return fields;
    }

    // mixed_number_to_string returns a t_string, so it goes through c_str() to compare with
    // std::string literals.
    static std::string text(const t_mixed_number& number) { return mixed_number_to_string(number).c_str(); }
};

TEST_F(TechnicalSettingsFields, EmptyFieldsBecomeZeroAndReachTheRecordAsZero)
{
    // An empty text is accepted: the check writes "0" into it and leaves refused_field at -1 with
    // an empty message.
    t_technical_settings_fields fields = fields_of("", "", "", "", 3);
    t_technical_settings_check check = check_technical_settings_fields(fields);
    EXPECT_EQ(check.refused_field, -1);
    EXPECT_STREQ(check.message.c_str(), "");
    for (const t_string& t : fields.texts)
        EXPECT_STREQ(t.c_str(), "0");

    // Every size in the record starts non-zero, so a zero afterwards can only come from to_record.
    t_technical_parameters record;
    t_rectangular_parameters& sizes = record.rectangular;
    sizes.cutter_thickness = t_mixed_number(3, 1, 8);
    sizes.minimal_break_width = 4;
    sizes.minimal_break_length_2d = 6;
    sizes.maximal_cut_length = 2500;
    sizes.minimal_useful_size = 9.5;
    fields.to_record(record);
    for (const t_mixed_number* size : {&sizes.cutter_thickness, &sizes.minimal_break_width,
                                       &sizes.minimal_break_length_2d, &sizes.maximal_cut_length,
                                       &sizes.minimal_useful_size}) {
        EXPECT_EQ(size->to_double(), 0.0);
        EXPECT_FALSE(size->has_fraction());
    }
}

TEST_F(TechnicalSettingsFields, AcceptedTextsTakeTheirNormalFormAtTheChosenStep)
{
    struct t_case {
        const char* typed;
        int index;
        const char* shown;
    };
    // Index 0 rounds up to halves, 1 to quarters, 2 to eighths, 3 to sixteenths and 4 to
    // thirty-seconds. For "2 1/3" at index 3, 1/3 is about 5.33/16, rounds up to 6/16 and reduces
    // to 3/8. For "15 31/32" at index 3, 31/32 is 15.5/16 and rounds up to 16/16, which carries
    // into the whole part.
    const t_case cases[] = {
        {"2 1/3", 3, "2 3/8"},   // rounded up to sixteenths, reduced
        {"2.3", 3, "2.3"},       // a decimal has no fraction to round
        {"1 1/8", 3, "1 1/8"},   {"1 1/8", 1, "1 1/4"},   {"1 1/8", 0, "1 1/2"},  {"5 1/32", 4, "5 1/32"},
        {"5 1/32", 2, "5 1/8"},  {"6/8", 3, "0 3/4"},     {"7/8", 0, "1"},        {"15 31/32", 3, "16"},
        {"  7 ", 3, "7"},        {"0", 3, "0"},           {"0.0000004", 3, "0"},  {"12.50", 3, "12.5"},
        {"3 0/4", 3, "3"},       {"1 1/3", 9, "1 3/8"},   // an index outside 0..4 counts as sixteenths
    };
    for (const t_case& c : cases) {
        // The same text goes into all four fields, so every field has to take the same normal
        // form.
        t_technical_settings_fields fields = fields_of(c.typed, c.typed, c.typed, c.typed, c.index);
        t_technical_settings_check check = check_technical_settings_fields(fields);
        EXPECT_EQ(check.refused_field, -1) << c.typed;
        for (const t_string& t : fields.texts)
            EXPECT_STREQ(t.c_str(), c.shown) << c.typed << " at index " << c.index;
    }
}

TEST_F(TechnicalSettingsFields, FirstRefusedFieldStopsTheCheckAndNamesTheTypedText)
{
    // These texts are refused: negative, non-numeric, a zero denominator, a decimal comma,
    // exponent notation, nan and inf, a signed fraction, and a sign with a space.
    const char* refused[] = {"-1", "-0.01", "abc", "1 1/0", "1/2/3", "1,5", "1e15", "nan", "inf", "2 -1/2", "- 1"};
    for (const char* bad : refused) {
        for (int at = 0; at < t_technical_settings_fields::count; ++at) {
            // The fourth field starts empty so that the test can tell fields the check reached,
            // which turn into "0", from fields it never touched, which stay "".
            t_technical_settings_fields fields = fields_of("1 1/3", "1 1/3", "1 1/3", "", 3);
            fields.texts[at] = bad;
            t_technical_settings_check check = check_technical_settings_fields(fields);
            ASSERT_EQ(check.refused_field, at) << bad;
            EXPECT_EQ(std::string(check.message.c_str()), std::string("Invalid number: ") + bad);
            // Fields before the refused one are already normalized, since "1 1/3" rounds up to "1
            // 3/8" at sixteenths. The refused text stays as typed and later fields stay unchanged.
            for (int i = 0; i < at; ++i)
                EXPECT_STREQ(fields.texts[i].c_str(), i == 3 ? "0" : "1 3/8") << bad << " field " << i;
            EXPECT_STREQ(fields.texts[at].c_str(), bad);
            for (int i = at + 1; i < t_technical_settings_fields::count; ++i)
                EXPECT_STREQ(fields.texts[i].c_str(), i == 3 ? "" : "1 1/3") << bad << " field " << i;
        }
    }
}

TEST_F(TechnicalSettingsFields, MessageUsesTheActiveInterfaceText)
{
    // This item replaces the text the message begins with. The message is that text, a colon, a
    // space and the typed text.
    const t_ui_text_item other[] = {{144, "Ungültige Zahl"}};
    store_ui_texts(other);
    t_technical_settings_fields fields = fields_of("x", "", "", "", 3);
    EXPECT_STREQ(check_technical_settings_fields(fields).message.c_str(), "Ungültige Zahl: x");
}

TEST_F(TechnicalSettingsFields, RecordShowsTheBreakWidthAndOkGivesBothBreakFieldsTheFieldValue)
{
    t_technical_parameters record;
    t_rectangular_parameters& sizes = record.rectangular;
    sizes.cutter_thickness = t_mixed_number(0, 1, 8);
    sizes.minimal_break_width = 5;
    sizes.minimal_break_length_2d = 7;
    sizes.maximal_cut_length = 2.75;
    sizes.minimal_useful_size = t_mixed_number(12, 3, 16);
    record.round_to_fractional_index = 3;

    t_technical_settings_fields fields;
    // from_record shows the break width in field 1 and does not show the 2D break length of 7.
    fields.from_record(record);
    EXPECT_STREQ(fields.texts[0].c_str(), "0 1/8");
    EXPECT_STREQ(fields.texts[1].c_str(), "5");
    EXPECT_STREQ(fields.texts[2].c_str(), "2.75");
    EXPECT_STREQ(fields.texts[3].c_str(), "12 3/16");
    EXPECT_EQ(fields.round_to_fractional_index, 3);

    ASSERT_EQ(check_technical_settings_fields(fields).refused_field, -1);
    // to_record writes the single break field into both break sizes, so the 2D break length goes
    // from 7 to 5.
    fields.to_record(record);
    EXPECT_EQ(text(sizes.minimal_break_width), "5");
    EXPECT_EQ(text(sizes.minimal_break_length_2d), "5");
    EXPECT_EQ(text(sizes.cutter_thickness), "0 1/8");
    EXPECT_EQ(text(sizes.maximal_cut_length), "2.75");
    EXPECT_EQ(text(sizes.minimal_useful_size), "12 3/16");
}

TEST_F(TechnicalSettingsFields, ToRecordKeepsFieldsWhoseTextDoesNotParseAndOtherParameters)
{
    t_technical_parameters record;
    record.rectangular.cutter_thickness = 4;
    record.rectangular.maximal_cut_length = t_mixed_number(10, 1, 2);
    record.rectangular.number_of_stages = 5;
    record.linear.cutter_thickness = 3;
    record.round_to_fractional_index = 2;
    // No check runs first, so "1 2/" reaches to_record unparsed and the cutter thickness keeps its
    // 4. Parseable texts are written, and members that have no field keep their values.
    t_technical_settings_fields fields = fields_of("1 2/", "", "2 1/4", "8", 7);
    fields.to_record(record);
    EXPECT_EQ(text(record.rectangular.cutter_thickness), "4");
    EXPECT_EQ(text(record.rectangular.maximal_cut_length), "2 1/4");
    EXPECT_EQ(text(record.rectangular.minimal_useful_size), "8");
    EXPECT_EQ(record.rectangular.number_of_stages, 5);
    EXPECT_EQ(text(record.linear.cutter_thickness), "3");
    EXPECT_EQ(record.round_to_fractional_index, 2);  // 7 is no choice
    fields.round_to_fractional_index = 4;
    fields.to_record(record);
    EXPECT_EQ(record.round_to_fractional_index, 4);
}

TEST_F(TechnicalSettingsFields, SizesAtTheStepSurviveRecordFieldsCheckRecord)
{
    // The fixed seed makes each of the 300 rounds the same on every run.
    std::mt19937 random(20211001);
    for (int round = 0; round < 300; ++round) {
        const int index = static_cast<int>(random() % 5);
        // fraction_denominator gives the step of the chosen index, so each random size is already
        // a multiple of that step and needs no rounding.
        const int64_t step = fraction_denominator(index);
        t_technical_parameters record;
        record.round_to_fractional_index = index;
        t_mixed_number* sizes[] = {&record.rectangular.cutter_thickness, &record.rectangular.minimal_break_width,
                                   &record.rectangular.maximal_cut_length, &record.rectangular.minimal_useful_size};
        for (t_mixed_number* size : sizes) {
            *size = t_mixed_number(static_cast<double>(random() % 5000), static_cast<int64_t>(random() % step),
                                   step);
        }
        // The break length equals the break width because only the width is shown and written back
        // into both.
        record.rectangular.minimal_break_length_2d = record.rectangular.minimal_break_width;
        const t_technical_parameters before = record;

        t_technical_settings_fields fields;
        fields.from_record(record);
        // The check runs on a copy, so the texts it may rewrite can be compared with the texts
        // from_record produced; they have to be in normal form already.
        t_technical_settings_fields checked = fields;
        ASSERT_EQ(check_technical_settings_fields(checked).refused_field, -1);
        for (int i = 0; i < t_technical_settings_fields::count; ++i)
            EXPECT_STREQ(checked.texts[i].c_str(), fields.texts[i].c_str());
        checked.to_record(record);
        EXPECT_EQ(text(record.rectangular.cutter_thickness), text(before.rectangular.cutter_thickness));
        EXPECT_EQ(text(record.rectangular.minimal_break_width), text(before.rectangular.minimal_break_width));
        // The 2D break length comes back as the break width, which it was set to above.
        EXPECT_EQ(text(record.rectangular.minimal_break_length_2d), text(before.rectangular.minimal_break_width));
        EXPECT_EQ(text(record.rectangular.maximal_cut_length), text(before.rectangular.maximal_cut_length));
        EXPECT_EQ(text(record.rectangular.minimal_useful_size), text(before.rectangular.minimal_useful_size));
        EXPECT_EQ(record.round_to_fractional_index, index);
    }
}

}  // namespace
