/*
 * Checks t_technical_parameters: constructor defaults, exact XML key order, reading files with
 * missing keys or sections, older flat keys, parsing rules for digits, flags, sizes and the
 * fraction index, number text under a comma locale, and rounding sizes to a fraction. Tests call
 * read_xml and write_xml directly on pugixml documents, or go through the save and load file
 * functions with temporary paths. Two sets of values matter: the constructor defaults, and the
 * values read_xml assigns when a key is missing from a section it reads. disturb_linear and
 * expect_linear_absent_values make the difference between these and the values read from a file
 * visible.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "comma_locale.h"
#include "data/numeric_locale.h"
#include "data/technical_parameters.h"
#include "settings_test_util.h"
#include "support/test_files.h"

namespace {

std::string mixed_text(const t_mixed_number& number)
{
    // Text form of a size, so that fractions compare as written, such as "3 3/8".
    return mixed_number_to_string(number).c_str();
}

// Every field of the 1-D section set away from what a file without the
// section gives.
void disturb_linear(t_linear_parameters& l)
{
    l.optimization_level = 55;
    l.cutter_thickness = 9;
    l.use_the_same_cutter_thickness_for_all_materials = 0;
    l.max_pieces_per_bar = 4;
    l.minimal_useful_size = 8;
    l.waste_less_equal_to = 7;
    l.waste_greater_equal_to = 6;
    l.precision = 0.5;
    l.subtract_band_thickness_from_part_size = 1;
    l.add_grinding_thickness_to_part_size = 1;
    l.force_waste_to_fractional = 0;
    l.optimization_type = 3;
    l.random_seed = 99;
    l.ox_rotation_allowed = 0;
    l.oy_rotation_allowed = 0;
    l.oz_rotation_allowed = 0;
    l.use_global_rotation_for_all_materials = 1;
    // Each value differs from the matching one in expect_linear_absent_values, so any field the
    // reader skips shows up as a failure.
    l.num_threads = 9;
}

void expect_linear_absent_values(const t_linear_parameters& l)
{
    // This is 1, while the constructor gives 100 (see ConstructorDefaults), so a missing linear
    // section does not mean a default-constructed one.
    EXPECT_EQ(l.optimization_level, 1);
    EXPECT_EQ(l.cutter_thickness.to_double(), 0);
    EXPECT_EQ(l.use_the_same_cutter_thickness_for_all_materials, 1);
    EXPECT_EQ(l.max_pieces_per_bar, 0);
    EXPECT_EQ(l.minimal_useful_size.to_double(), 0);
    EXPECT_EQ(l.waste_less_equal_to.to_double(), 0);
    EXPECT_EQ(l.waste_greater_equal_to.to_double(), 0);
    EXPECT_EQ(l.precision, 0.001);
    EXPECT_EQ(l.subtract_band_thickness_from_part_size, 0);
    EXPECT_EQ(l.add_grinding_thickness_to_part_size, 0);
    EXPECT_EQ(l.force_waste_to_fractional, 1);
    EXPECT_EQ(l.optimization_type, 0);
    EXPECT_EQ(l.random_seed, 0);
    EXPECT_EQ(l.ox_rotation_allowed, 1);
    EXPECT_EQ(l.oy_rotation_allowed, 1);
    EXPECT_EQ(l.oz_rotation_allowed, 1);
    EXPECT_EQ(l.use_global_rotation_for_all_materials, 0);
    EXPECT_EQ(l.num_threads, 2);
}

// Reads a technical_parameters element given as text.
void read_text(t_technical_parameters& p, const char* xml)
{
    pugi::xml_document doc;
    // ASSERT_TRUE in a void helper returns only from the helper, so a bad literal skips the read
    // while the calling test goes on.
    ASSERT_TRUE(doc.load_string(xml)) << xml;
    // The element passed is the document's technical_parameters child, as in a full file.
    p.read_xml(doc.child("technical_parameters"));
}

}  // namespace

TEST(TechnicalParameters, ConstructorDefaults)
{
    t_technical_parameters p;
    // These are constructor values; several differ from the values a read assigns when a key is
    // missing, such as the rectangular optimization level, 100 here and 1 after reading.
    EXPECT_EQ(p.price_per_what, 0);
    EXPECT_EQ(p.round_to_fractional_index, 3);
    EXPECT_EQ(p.rectangular.optimization_level, 100);
    EXPECT_EQ(p.rectangular.maximal_cut_length.to_double(), 7000);
    EXPECT_EQ(p.rectangular.max_digits_after_comma, 3);
    EXPECT_EQ(p.rectangular.number_of_stages, 0);
    EXPECT_EQ(p.rectangular.precision, 0.000001);
    EXPECT_EQ(p.rectangular.force_waste_to_fractional, 1);
    EXPECT_EQ(p.linear.optimization_level, 100);
    EXPECT_EQ(p.linear.precision, 0.001);
    EXPECT_EQ(p.true_shape.optimization_level, 1);
    EXPECT_EQ(p.true_shape.offset_step, 0.1);
    EXPECT_EQ(p.dxf.allow_mix_layers, 1);
    EXPECT_EQ(p.dxf.linking_distance, 0.01);
}

TEST(TechnicalParameters, FileOfTheTwoDSectionHasExactKeyOrder)
{
    t_technical_parameters p;
    std::string path = settings_temp_path("technical_2d.xml");
    // With the flags false, true, false the file holds the two-dimensional section that the
    // fixture name refers to.
    ASSERT_TRUE(save_technical_parameters_file(p, path.c_str(), false, true, false));
    // The byte comparison pins the key order, not only the values.
    EXPECT_EQ(settings_file_bytes(path), settings_file_bytes(fixture("technical_2d_defaults.xml")));
    std::remove(path.c_str());
}

TEST(TechnicalParameters, ReadingBackTheTwoDFileGivesOneDAbsentValues)
{
    t_technical_parameters p;
    disturb_linear(p.linear);
    p.rectangular.number_of_stages = 5;
    p.rectangular.cutter_thickness = t_mixed_number(3, 3, 8);
    p.rectangular.maximal_cut_length = 2800;
    p.true_shape.optimization_level = 6;
    p.dxf.linking_distance = 2;
    std::string path = settings_temp_path("technical_read.xml");
    ASSERT_TRUE(save_technical_parameters_file(p, path.c_str(), false, true, false));

    t_technical_parameters back;
    back.true_shape.optimization_level = 6;
    back.dxf.linking_distance = 2;
    disturb_linear(back.linear);
    ASSERT_TRUE(load_technical_parameters_file(back, path.c_str()));
    // Linear fields go back to their absent values although the file has no linear section, while
    // true_shape and dxf below keep the values they had.
    expect_linear_absent_values(back.linear);
    EXPECT_EQ(back.rectangular.number_of_stages, 5);
    // 3 3/8 survives the file in mixed form.
    EXPECT_EQ(mixed_text(back.rectangular.cutter_thickness), "3 3/8");
    EXPECT_EQ(mixed_text(back.rectangular.maximal_cut_length), "2800");
    // No true_shape or dxf element: those values stay.
    EXPECT_EQ(back.true_shape.optimization_level, 6);
    EXPECT_EQ(back.dxf.linking_distance, 2);
    std::remove(path.c_str());
}

TEST(TechnicalParameters, AllSectionsRoundTrip)
{
    t_technical_parameters p;
    p.price_per_what = 2;
    p.round_to_fractional_index = 1;
    disturb_linear(p.linear);
    t_rectangular_parameters& r = p.rectangular;
    r.cutter_thickness = t_mixed_number(4, 1, 2);
    r.use_the_same_cutter_thickness_for_all_materials = 0;
    r.minimal_break_width = 11;
    r.minimal_break_length_2d = 12;
    r.optimization_level = 13;
    r.cut_all_strips_first = 1;
    r.first_direction_multi_stages = 2;
    r.size_tolerance = t_mixed_number(0, 1, 16);
    r.maximal_cut_length = 3000;
    r.minimal_useful_size = 14;
    r.number_of_stages = 4;
    r.only_pieces_of_the_same_size_in_a_strip = 1;
    r.single_piece_strips = 1;
    r.waste_type = 3;
    r.precision = 0.25;
    r.num_threads = 6;
    r.which_optimization_engine = 2;
    r.max_digits_after_comma = 5;
    r.force_waste_to_fractional = 0;
    r.subtract_band_thickness_from_part_size = 1;
    r.add_grinding_thickness_to_part_size = 1;
    r.edge_band_tollerance = 1;
    r.trim_everything_from_beginning = 1;
    r.random_seed = -3;
    p.true_shape.cutter_type = 1;
    p.true_shape.resolution = 0.5;
    p.dxf.allow_mix_layers = 0;
    p.dxf.linking_distance = 0.125;

    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("technical_parameters");
    // With all three flags true every section is written.
    p.write_xml(element, true, true, true);
    // Section order: rectangular, linear, true_shape, dxf.
    std::string order;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        order += std::string(child.name()) + " ";
    // The top-level keys come first, then the sections in the order the existing comment gives.
    EXPECT_EQ(order, "price_per_what round_to_fractional_index rectangular linear true_shape dxf ");
    EXPECT_STREQ(element.child("dxf").first_child().name(), "linking_distance");

    t_technical_parameters back;
    back.read_xml(element);
    pugi::xml_document again;
    back.write_xml(again.append_child("technical_parameters"), true, true, true);
    // Writing, reading and writing again gives identical text, so each written field is read back
    // into the same field.
    EXPECT_EQ(settings_element_text(again.first_child()), settings_element_text(element));
    EXPECT_EQ(back.linear.optimization_level, 55);
    EXPECT_EQ(back.rectangular.waste_type, 3);
    EXPECT_EQ(mixed_text(back.rectangular.size_tolerance), "0 1/16");
    EXPECT_EQ(back.true_shape.resolution, 0.5);
    EXPECT_EQ(back.dxf.linking_distance, 0.125);
    EXPECT_EQ(back.dxf.allow_mix_layers, 0);
}

TEST(TechnicalParameters, NumberOfStagesAndOtherAbsentValues)
{
    struct {
        const char* text;  // null: no element
        int stages;
    } cases[] = {{"0", 1}, {"-4", 1}, {nullptr, 3}, {"2", 2}, {"abc", 1}};
    for (auto& c : cases) {
        pugi::xml_document doc;
        pugi::xml_node rect = doc.append_child("technical_parameters").append_child("rectangular");
        if (c.text)
            rect.append_child("number_of_stages").text().set(c.text);
        t_technical_parameters p;
        p.rectangular.number_of_stages = 9;
        p.read_xml(doc.first_child());
        EXPECT_EQ(p.rectangular.number_of_stages, c.stages) << (c.text ? c.text : "missing");
        // Other keys are missing from the rectangular section, so they take their absent values:
        // level 1, one digit after the comma, cut length 7000, the shared-thickness flag 1, and,
        // at top level, fraction index 3.
        EXPECT_EQ(p.rectangular.optimization_level, 1);
        EXPECT_EQ(p.rectangular.max_digits_after_comma, 1);
        EXPECT_EQ(p.rectangular.maximal_cut_length.to_double(), 7000);
        EXPECT_EQ(p.rectangular.use_the_same_cutter_thickness_for_all_materials, 1);
        EXPECT_EQ(p.round_to_fractional_index, 3);
    }
}

TEST(TechnicalParameters, DigitAndFlagKeys)
{
    struct {
        const char* text;
        int digit;  // first_direction_multi_stages
    } digits[] = {{"2", 2}, {"12", 1}, {"0", 0}, {"9x", 9}};
    for (auto& c : digits) {
        t_technical_parameters p;
        std::string xml = std::string("<technical_parameters><rectangular><first_direction_multi_stages>") + c.text +
                          "</first_direction_multi_stages><waste_type>" + c.text +
                          "</waste_type></rectangular></technical_parameters>";
        read_text(p, xml.c_str());
        EXPECT_EQ(p.rectangular.first_direction_multi_stages, c.digit) << c.text;
        EXPECT_EQ(p.rectangular.waste_type, c.digit) << c.text;
    }
    // A present but empty digit element keeps the value.
    t_technical_parameters p;
    p.rectangular.waste_type = 2;
    read_text(p, "<technical_parameters><rectangular><waste_type/></rectangular></technical_parameters>");
    EXPECT_EQ(p.rectangular.waste_type, 2);

    // Any positive number reads as 1; zero, negatives and non-numeric text read as 0.
    const char* flags[][2] = {{"0", "0"}, {"abc", "0"}, {"-2", "0"}, {"1", "1"}, {"7", "1"}};
    for (auto& f : flags) {
        t_technical_parameters q;
        std::string xml =
            std::string("<technical_parameters><rectangular><use_the_same_cutter_thickness_for_all_materials>") +
            f[0] + "</use_the_same_cutter_thickness_for_all_materials></rectangular></technical_parameters>";
        read_text(q, xml.c_str());
        // Turns the expected "0" or "1" into the int 0 or 1.
        EXPECT_EQ(q.rectangular.use_the_same_cutter_thickness_for_all_materials, f[1][0] - '0') << f[0];
    }
}

TEST(TechnicalParameters, FractionIndexIsKeptInsideTheFiveSteps)
{
    // The index is used as a shift: a file never sets one outside 0..4.
    struct {
        const char* text;
        int index;
    } cases[] = {{"0", 0}, {"4", 4}, {"2", 2}, {"5", 3}, {"-1", 3}, {"40", 3}, {"2147483647", 3}, {"x", 0}};
    for (auto& c : cases) {
        t_technical_parameters p;
        p.round_to_fractional_index = 1;
        std::string xml = std::string("<technical_parameters><round_to_fractional_index>") + c.text +
                          "</round_to_fractional_index></technical_parameters>";
        read_text(p, xml.c_str());
        EXPECT_EQ(p.round_to_fractional_index, c.index) << c.text;
        EXPECT_GE(fraction_denominator(p.round_to_fractional_index), 2);
        EXPECT_LE(fraction_denominator(p.round_to_fractional_index), 32);
    }
    // The denominator is 2 shifted left by the index: 0 gives 2, 2 gives 8 (eighths), 3 gives 16
    // and 4 gives 32. Indexes outside the range give 16, the same as index 3.
    EXPECT_EQ(fraction_denominator(0), 2);
    EXPECT_EQ(fraction_denominator(4), 32);
    EXPECT_EQ(fraction_denominator(99), 16);
    EXPECT_EQ(fraction_denominator(-7), 16);
}

TEST(TechnicalParameters, OlderFlatFileIsRead)
{
    t_technical_parameters p;
    // The older fixture keeps its keys at top level instead of in sections.
    ASSERT_TRUE(load_technical_parameters_file(p, fixture("technical_flat_older.xml").c_str()));
    EXPECT_EQ(p.price_per_what, 2);
    EXPECT_EQ(p.round_to_fractional_index, 4);
    EXPECT_EQ(mixed_text(p.rectangular.cutter_thickness), "4 1/2");
    EXPECT_EQ(mixed_text(p.rectangular.minimal_useful_size), "150");
    EXPECT_EQ(mixed_text(p.linear.cutter_thickness), "3");
    EXPECT_EQ(mixed_text(p.linear.minimal_useful_size), "250.5");
    EXPECT_EQ(mixed_text(p.linear.waste_less_equal_to), "10");
    EXPECT_EQ(mixed_text(p.linear.waste_greater_equal_to), "20");
    // Flat keys serve both sections.
    EXPECT_EQ(p.rectangular.optimization_level, 7);
    EXPECT_EQ(p.linear.optimization_level, 7);
    EXPECT_EQ(p.rectangular.number_of_stages, 1);
    EXPECT_EQ(p.rectangular.first_direction_multi_stages, 1);
    EXPECT_EQ(p.rectangular.waste_type, 2);
    EXPECT_EQ(p.rectangular.use_the_same_cutter_thickness_for_all_materials, 0);
    EXPECT_EQ(p.linear.use_the_same_cutter_thickness_for_all_materials, 0);
    // Read from the older fixture: stage count, first direction, waste type, the shared-thickness
    // flags and the precision all arrive from flat keys.
    EXPECT_EQ(p.rectangular.precision, 0.0001);
}

TEST(TechnicalParameters, CurrentKeyWinsOverOlderKey)
{
    t_technical_parameters p;
    // Here the older key comes first in the text, and the current key still decides the value.
    read_text(p, "<technical_parameters><cutter_thickness_2d>9</cutter_thickness_2d>"
                 "<cutter_thickness>2 1/4</cutter_thickness></technical_parameters>");
    EXPECT_EQ(mixed_text(p.rectangular.cutter_thickness), "2 1/4");
    // An empty size text keeps the field; a missing one gives its absent value.
    t_technical_parameters q;
    q.rectangular.maximal_cut_length = 100;
    q.rectangular.size_tolerance = 3;
    // Whitespace-only text counts as empty, so 100 stays, while the missing size_tolerance falls
    // to 0.
    read_text(q, "<technical_parameters><rectangular><maximal_cut_length> </maximal_cut_length>"
                 "</rectangular></technical_parameters>");
    EXPECT_EQ(q.rectangular.maximal_cut_length.to_double(), 100);
    EXPECT_EQ(q.rectangular.size_tolerance.to_double(), 0);
}

TEST(TechnicalParameters, TrueShapeAndDxfSectionsAreReadWhenPresent)
{
    t_technical_parameters p;
    p.true_shape.num_threads = 7;
    p.dxf.allow_mix_layers = 0;
    p.dxf.linking_distance = 3;
    read_text(p, "<technical_parameters><true_shape><cutter_type>1</cutter_type></true_shape>"
                 "<dxf/></technical_parameters>");
    // Unlike the missing sections above, a present section sets every key it lacks: num_threads
    // goes from 7 to 2, and the empty dxf element gives 1 and 0.01.
    EXPECT_EQ(p.true_shape.cutter_type, 1);
    EXPECT_EQ(p.true_shape.num_threads, 2);
    EXPECT_EQ(p.dxf.allow_mix_layers, 1);
    EXPECT_EQ(p.dxf.linking_distance, 0.01);
}

TEST(TechnicalParameters, TinyPrecisionIsWrittenAsZero)
{
    t_technical_parameters p;
    // 4e-7 written with six decimals is "0.000000" and reads back as 0, so the file loses
    // precision below half a millionth.
    p.rectangular.precision = 0.0000004;
    pugi::xml_document doc;
    p.write_xml(doc.append_child("technical_parameters"), false, true, false);
    EXPECT_STREQ(doc.first_child().child("rectangular").child("precision").text().get(), "0.000000");
    t_technical_parameters back;
    back.read_xml(doc.first_child());
    EXPECT_EQ(back.rectangular.precision, 0);
}

TEST(TechnicalParameters, LoaderRefusesBadFilesAndKeepsTheRecord)
{
    std::string path = settings_temp_path("technical_bad.xml");
    // An unterminated document, a different root element, a document without the section, and an
    // empty file; each load returns false and keeps 42.
    const char* bad[] = {"<data><technical_parameters>", "<other><technical_parameters/></other>",
                         "<data><parts/></data>", ""};
    for (const char* text : bad) {
        settings_write_file(path, text);
        t_technical_parameters p;
        p.rectangular.optimization_level = 42;
        EXPECT_FALSE(load_technical_parameters_file(p, path.c_str())) << text;
        EXPECT_EQ(p.rectangular.optimization_level, 42);
    }
    std::remove(path.c_str());
    t_technical_parameters p;
    EXPECT_FALSE(load_technical_parameters_file(p, (path + ".missing").c_str()));
    EXPECT_FALSE(save_technical_parameters_file(p, "/nonexistent-folder/technical.xml", false, true, false));
}

TEST(TechnicalParameters, CommaLocaleStillWritesAndReadsDecimalPoints)
{
    locale_t comma = trevalo_test::comma_locale();
    // comma_locale returns 0 when no such locale is available, and the test is skipped.
    if (comma == (locale_t)0)
        GTEST_SKIP() << "no locale with a decimal comma";
    std::string path = settings_temp_path("technical_comma.xml");
    t_technical_parameters p;
    p.rectangular.precision = 0.25;
    p.rectangular.cutter_thickness = 3.5;
    p.dxf.linking_distance = 0.5;
    // uselocale changes only the calling thread's locale; the probe confirms that printf now
    // writes a decimal comma.
    locale_t previous = uselocale(comma);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
    // The results are kept in variables so that the locale is restored and freed before the
    // ASSERTs, which could otherwise return with the comma locale still set.
    bool saved = save_technical_parameters_file(p, path.c_str(), false, true, true);
    t_technical_parameters back;
    bool loaded = load_technical_parameters_file(back, path.c_str());
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");  // the user's locale is back after the I/O
    uselocale(previous);
    freelocale(comma);

    ASSERT_TRUE(saved);
    ASSERT_TRUE(loaded);
    std::string bytes = settings_file_bytes(path);
    // Precision and linking distance are written with six decimals and the cutter thickness in
    // size form, all with points; no ",5" appears anywhere.
    EXPECT_NE(bytes.find("<precision>0.250000</precision>"), std::string::npos);
    EXPECT_NE(bytes.find("<cutter_thickness>3.5</cutter_thickness>"), std::string::npos);
    EXPECT_NE(bytes.find("<linking_distance>0.500000</linking_distance>"), std::string::npos);
    EXPECT_EQ(bytes.find(",5"), std::string::npos);
    EXPECT_EQ(back.rectangular.precision, 0.25);
    EXPECT_EQ(back.rectangular.cutter_thickness.to_double(), 3.5);
    EXPECT_EQ(back.dxf.linking_distance, 0.5);
    std::remove(path.c_str());
}

TEST(TechnicalParameters, RoundSizesToFraction)
{
    t_technical_parameters p;
    // Index 2 gives a denominator of 8, by the shift shown in
    // FractionIndexIsKeptInsideTheFiveSteps.
    p.round_to_fractional_index = 2;  // eighths
    p.rectangular.cutter_thickness = t_mixed_number(3, 1, 3);
    p.linear.waste_less_equal_to = t_mixed_number(1, 1, 16);
    EXPECT_TRUE(p.round_sizes_to_fraction());
    // 3 1/3 is about 3 2.67/8, which rounds to 3 3/8; the half-eighth 1/16 rounds up here to 1
    // 1/8.
    EXPECT_EQ(mixed_text(p.rectangular.cutter_thickness), "3 3/8");
    EXPECT_EQ(mixed_text(p.linear.waste_less_equal_to), "1 1/8");
    // The sizes are already in eighths, so a second call changes nothing and returns false.
    EXPECT_FALSE(p.round_sizes_to_fraction());
    p.price_per_what = 4;
    p.round_to_fractional_index = 0;
    // Resets to price_per_what 0 and index 3 (sixteenths), the constructor's values.
    p.reset_price_and_rounding();
    EXPECT_EQ(p.price_per_what, 0);
    EXPECT_EQ(p.round_to_fractional_index, 3);
}
