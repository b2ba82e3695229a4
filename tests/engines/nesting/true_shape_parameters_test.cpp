/*
 * Checks how a true-shape parameter record is written to and read from a pugixml element, and that
 * the test helpers compare the results. Writing emits the keys in a fixed order, with doubles
 * printed to six decimals and offset_step left out. Reading takes each key that is present, gives
 * the default for a missing one, and keeps the current value when the text is empty. The tests
 * compare either the exact raw XML text or the fields read back.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "engines/nesting/true_shape_parameters.h"

namespace {

// Prints the element with format_raw and no indent, so the whole subtree is one line with no
// whitespace between tags and can be compared as one exact string.
std::string element_text(pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// offset_step is left out here because it is not written, so a read never sets it; callers check
// it separately.
void expect_defaults(const t_true_shape_parameters& p)
{
    EXPECT_EQ(p.optimization_level, 1);
    EXPECT_EQ(p.precision, 0.000001);
    EXPECT_EQ(p.cutter_diameter, 0);
    EXPECT_EQ(p.rotation_center, 1);
    EXPECT_EQ(p.resolution, 1.0);
    EXPECT_EQ(p.starting_corner, 0);
    EXPECT_EQ(p.starting_direction, 0);
    EXPECT_EQ(p.cutter_type, 0);
    EXPECT_EQ(p.random_seed, 0);
    EXPECT_EQ(p.allow_part_in_part, 1);
    EXPECT_EQ(p.num_threads, 2);
}

}  // namespace

TEST(TrueShapeParameters, DefaultsAndExactWrittenForm)
{
    t_true_shape_parameters p;
    expect_defaults(p);
    EXPECT_EQ(p.offset_step, 0.1);

    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("true_shape");
    EXPECT_TRUE(write_true_shape_parameters(p, element));
    // Doubles come out with six decimals, so resolution 1.0 reads as 1.000000 and precision 1e-6
    // as 0.000001.
    EXPECT_EQ(element_text(element),
              "<true_shape><optimization_level>1</optimization_level><rotation_center>1</rotation_center>"
              "<starting_corner>0</starting_corner><starting_direction>0</starting_direction>"
              "<cutter_type>0</cutter_type><precision>0.000001</precision><resolution>1.000000</resolution>"
              "<cutter_diameter>0.000000</cutter_diameter><random_seed>0</random_seed>"
              "<allow_part_in_part>1</allow_part_in_part><num_threads>2</num_threads></true_shape>");

    // Values that differ from the written ones are set first, so the equality check after reading
    // proves that the keys were applied.
    t_true_shape_parameters back;
    back.optimization_level = 9;
    back.rotation_center = 0;
    back.num_threads = 7;
    EXPECT_TRUE(read_true_shape_parameters(back, element));
    expect_defaults(back);

    // set_defaults brings back offset_step too.
    back.offset_step = 3;
    back.cutter_type = 1;
    back.set_defaults();
    expect_defaults(back);
    EXPECT_EQ(back.offset_step, 0.1);
}

TEST(TrueShapeParameters, ChangedValuesRoundTrip)
{
    t_true_shape_parameters p;
    p.optimization_level = 25;
    p.precision = 0.0001;
    p.cutter_diameter = 2.5;
    p.rotation_center = 0;
    p.resolution = 0.25;
    p.starting_corner = 3;
    p.starting_direction = 1;
    p.cutter_type = 1;
    p.random_seed = -17;
    p.allow_part_in_part = 0;
    p.num_threads = 8;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("true_shape");
    write_true_shape_parameters(p, element);

    t_true_shape_parameters back;
    back.offset_step = 0.5;
    read_true_shape_parameters(back, element);
    EXPECT_EQ(back.optimization_level, 25);
    EXPECT_EQ(back.precision, 0.0001);
    EXPECT_EQ(back.cutter_diameter, 2.5);
    EXPECT_EQ(back.rotation_center, 0);
    EXPECT_EQ(back.resolution, 0.25);
    EXPECT_EQ(back.starting_corner, 3);
    EXPECT_EQ(back.starting_direction, 1);
    EXPECT_EQ(back.cutter_type, 1);
    EXPECT_EQ(back.random_seed, -17);
    EXPECT_EQ(back.allow_part_in_part, 0);
    EXPECT_EQ(back.num_threads, 8);
    EXPECT_EQ(back.offset_step, 0.5);  // no key: the record keeps it
}

TEST(TrueShapeParameters, ReadingRules)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<true_shape><starting_corner>3</starting_corner><cutter_type>12</cutter_type>"
                                "<rotation_center></rotation_center><allow_part_in_part>-1</allow_part_in_part>"
                                "<optimization_level> 42abc</optimization_level><precision>x</precision>"
                                "</true_shape>"));
    t_true_shape_parameters p;
    p.rotation_center = 0;    // empty text keeps it
    p.starting_direction = 1; // missing element gives the default
    read_true_shape_parameters(p, doc.child("true_shape"));
    EXPECT_EQ(p.starting_corner, 3);
    // The text "12" yields 1.
    EXPECT_EQ(p.cutter_type, 1);  // only the first character counts
    EXPECT_EQ(p.rotation_center, 0);
    EXPECT_EQ(p.starting_direction, 0);
    // The text "-1" gives 0.
    EXPECT_EQ(p.allow_part_in_part, 0);
    // Leading spaces and trailing letters are ignored, so " 42abc" reads as 42, while "x" for
    // precision reads as 0.
    EXPECT_EQ(p.optimization_level, 42);
    EXPECT_EQ(p.precision, 0);

    // Each pair is the element text and the expected digit, which is turned into an int by
    // subtracting '0'. For example, "2" gives 1 and "abc" gives 0.
    const char* cases[][2] = {{"0", "0"}, {"-1", "0"}, {"2", "1"}, {"abc", "0"}};
    for (auto& c : cases) {
        pugi::xml_document d;
        d.append_child("t").append_child("allow_part_in_part").text().set(c[0]);
        t_true_shape_parameters q;
        read_true_shape_parameters(q, d.child("t"));
        EXPECT_EQ(q.allow_part_in_part, c[1][0] - '0') << c[0];
    }
}

TEST(TrueShapeParameters, TinyPrecisionIsSavedAsZero)
{
    t_true_shape_parameters p;
    // 0.0000004 rounds to 0.000000 at six decimals, so the precision is lost on writing, and
    // reading it back gives exactly 0.
    p.precision = 0.0000004;
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("true_shape");
    write_true_shape_parameters(p, element);
    EXPECT_STREQ(element.child("precision").text().get(), "0.000000");
    read_true_shape_parameters(p, element);
    EXPECT_EQ(p.precision, 0);
}
