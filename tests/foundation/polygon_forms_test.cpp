/*
 * Checks the ways a polygon is written and read: XML elements through pugixml, XML files, and the
 * plain-text print, dump and read_text forms. Most tests start from one triangle whose middle edge
 * is a half-circle arc, then round-trip or print it and compare against exact text. The reading
 * tests feed malformed, short or oversized input. They check that the reader either refuses it,
 * leaving an empty outline with null arrays, or keeps what it read before the failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "foundation/polygon.h"

namespace {

// A triangle whose middle edge is a clockwise arc.
t_polygon triangle_with_arc()
{
    t_polygon p(3);
    p.vertices[0] = t_point(0, 0);
    p.vertices[1] = t_point(4, 0);
    p.vertices[2] = t_point(0, 3);
    // Edge 1 runs from (4, 0) to (0, 3). Its centre (2, 1.5) is the chord's midpoint and its
    // radius 2.5 is half the 3-4-5 chord, so the arc is a half circle. The start angle points from
    // the centre towards (4, 0), and the end angle lies 180 degrees on.
    t_edge& e = p.edges[1];
    e.is_arc = 1;
    e.direction = 1;
    e.center = t_point(2, 1.5);
    e.radius = 2.5;
    e.start_angle = 323.130102;
    e.end_angle = 143.130102;
    e.sweep_angle = 180;
    return p;
}

// Rewinds first, so the bytes just written are read from the start.
std::string text_of_file(FILE* file)
{
    std::string text;
    rewind(file);
    int c;
    while ((c = fgetc(file)) != EOF)
        text += static_cast<char>(c);
    return text;
}

// Returns a temporary file holding the text, rewound for reading, or null when no temporary file
// can be made; each caller asserts against null.
FILE* file_with(const std::string& text)
{
    FILE* file = tmpfile();
    if (file) {
        fputs(text.c_str(), file);
        rewind(file);
    }
    return file;
}

// Paths land in the test framework's temporary folder under a fixed prefix.
std::string temp_path(const char* name) { return testing::TempDir() + "trevalo_polygon_" + name; }

std::string read_whole_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses "<polygon>...</polygon>" and reads it.
bool read_from_text(t_polygon& polygon, const std::string& body)
{
    pugi::xml_document document;
    const std::string text = "<polygon>" + body + "</polygon>";
    // A text that fails to parse returns false before the polygon reader runs.
    if (!document.load_string(text.c_str()))
        return false;
    return read_polygon_xml(polygon, document.child("polygon"));
}

// A complete vertex at (1, 2), used as filler in several bodies.
const char* k_vertex = "<vertex><x>1</x><y>2</y></vertex>";

} // namespace

TEST(PolygonXmlTest, ArcFieldsOnlyInTheArcsVertex)
{
    const t_polygon source = triangle_with_arc();
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("polygon");
    ASSERT_TRUE(write_polygon_xml(source, element));

    std::ostringstream written;
    // format_raw writes no whitespace, so the expected string is the whole document on one line.
    // Numbers come out with six decimals, and only the arc's vertex carries is_arc and an arc
    // element.
    document.save(written, "", pugi::format_raw);
    EXPECT_EQ(written.str(),
              "<?xml version=\"1.0\"?><polygon><num_vertices>3</num_vertices>"
              "<vertex><x>0.000000</x><y>0.000000</y></vertex>"
              "<vertex><x>4.000000</x><y>0.000000</y><is_arc>1</is_arc>"
              "<arc><direction>1</direction><center_x>2.000000</center_x><center_y>1.500000</center_y>"
              "<radius>2.500000</radius><start_angle>323.130102</start_angle><end_angle>143.130102</end_angle>"
              "<sweep_angle>180.000000</sweep_angle></arc></vertex>"
              "<vertex><x>0.000000</x><y>3.000000</y></vertex></polygon>");

    t_polygon back = triangle_with_arc();
    // A stray edge start is planted before reading. After the read it is 0, showing that the
    // reader builds new edges instead of keeping the old ones.
    back.edges[0].start = t_point(7, 7);
    ASSERT_TRUE(read_polygon_xml(back, element));
    ASSERT_EQ(back.num_vertices, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.vertices[i].point.x, source.vertices[i].point.x);
        EXPECT_EQ(back.vertices[i].point.y, source.vertices[i].point.y);
        EXPECT_EQ(back.edges[i].is_arc, source.edges[i].is_arc);
    }
    const t_edge& arc = back.edges[1];
    EXPECT_EQ(arc.direction, 1);
    EXPECT_EQ(arc.center.x, 2);
    EXPECT_EQ(arc.center.y, 1.5);
    EXPECT_EQ(arc.radius, 2.5);
    EXPECT_EQ(arc.start_angle, 323.130102);
    EXPECT_EQ(arc.end_angle, 143.130102);
    EXPECT_EQ(arc.sweep_angle, 180);
    EXPECT_EQ(arc.start.x, 0); // left for the user of the arc
    EXPECT_EQ(arc.end.y, 0);
    EXPECT_EQ(back.edges[0].start.x, 0); // fresh edges, nothing kept from before

    t_polygon original = source;
    original.compute_area();
    back.compute_area();
    EXPECT_TRUE(back.equals(original, 1e-9));
}

TEST(PolygonXmlTest, MissingElements)
{
    t_polygon p = triangle_with_arc();
    // No y: false, with the vertices read so far.
    EXPECT_FALSE(read_from_text(p, "<num_vertices>2</num_vertices>" + std::string(k_vertex) +
                                       "<vertex><x>5</x></vertex>"));
    // The count of 2 was taken and the vertices before the failing one stay. A false read can
    // therefore leave a partly filled polygon rather than an empty one.
    EXPECT_EQ(p.num_vertices, 2);
    EXPECT_EQ(p.vertices[0].point.y, 2);
    EXPECT_EQ(p.vertices[1].point.x, 5);

    // An arc without its "arc", "direction" or one of its numbers.
    EXPECT_FALSE(read_from_text(p, "<num_vertices>1</num_vertices><vertex><x>1</x><y>2</y><is_arc>1</is_arc></vertex>"));
    EXPECT_FALSE(read_from_text(
        p, "<num_vertices>1</num_vertices><vertex><x>1</x><y>2</y><is_arc>1</is_arc><arc><center_x>1</center_x>"
           "</arc></vertex>"));
    // Every arc field except sweep_angle is present, and that one missing number is enough to
    // fail.
    EXPECT_FALSE(read_from_text(
        p, "<num_vertices>1</num_vertices><vertex><x>1</x><y>2</y><is_arc>1</is_arc><arc><direction>0</direction>"
           "<center_x>1</center_x><center_y>1</center_y><radius>1</radius><start_angle>0</start_angle>"
           "<end_angle>90</end_angle></arc></vertex>"));
    // "is_arc" of 0 is a line, so no "arc" is needed.
    EXPECT_TRUE(read_from_text(p, "<num_vertices>1</num_vertices><vertex><x>1</x><y>2</y><is_arc>0</is_arc></vertex>"));
    EXPECT_EQ(p.edges[0].is_arc, 0);

    // No "num_vertices": an empty outline, and true.
    p = triangle_with_arc();
    // Vertex elements are not counted here. Without num_vertices the outline is empty even though
    // a vertex follows, and the old arrays are released to null.
    EXPECT_TRUE(read_from_text(p, k_vertex));
    EXPECT_EQ(p.num_vertices, 0);
    EXPECT_EQ(p.vertices, nullptr);
    EXPECT_EQ(p.edges, nullptr);
}

TEST(PolygonXmlTest, ExtraVerticesAreIgnored)
{
    t_polygon p;
    // Only the first two vertex elements are read; the third and the malformed fourth are never
    // looked at.
    ASSERT_TRUE(read_from_text(p, "<num_vertices>2</num_vertices>"
                                  "<vertex><x>1</x><y>2</y></vertex><vertex><x>3</x><y>4</y></vertex>"
                                  "<vertex><x>5</x><y>6</y></vertex><vertex><z/></vertex>"));
    ASSERT_EQ(p.num_vertices, 2);
    EXPECT_EQ(p.vertices[1].point.x, 3);
    EXPECT_EQ(p.vertices[1].point.y, 4);
}

TEST(PolygonXmlTest, UnbackedCountsAreRefused)
{
    const std::string three = std::string(k_vertex) + k_vertex + k_vertex;
    // Each count is negative, larger than the three vertices present, or beyond the range of int.
    // Every one is refused and leaves an empty outline with null arrays.
    const char* counts[] = {"-1", "-2147483648", "4", "2000000000", "99999999999999999999", "2147483648"};
    for (const char* count : counts) {
        t_polygon p = triangle_with_arc();
        EXPECT_FALSE(read_from_text(p, std::string("<num_vertices>") + count + "</num_vertices>" + three)) << count;
        EXPECT_EQ(p.num_vertices, 0) << count;
        EXPECT_EQ(p.vertices, nullptr) << count;
        EXPECT_EQ(p.edges, nullptr) << count;
    }
    // A count of 0, or a text without a number, is an empty outline.
    t_polygon p = triangle_with_arc();
    // A count with no number in it reads as 0 and succeeds with an empty outline. A count of 3
    // matches the three vertices and reads them all.
    EXPECT_TRUE(read_from_text(p, "<num_vertices>abc</num_vertices>" + three));
    EXPECT_EQ(p.num_vertices, 0);
    EXPECT_TRUE(read_from_text(p, "<num_vertices>3</num_vertices>" + three));
    EXPECT_EQ(p.num_vertices, 3);
}

TEST(PolygonFileTest, SaveAndLoad)
{
    const std::string path = temp_path("saved.xml");
    const t_polygon source = triangle_with_arc();
    // save wraps the polygon in a data root and indents with tabs, as the searched prefix shows.
    ASSERT_TRUE(save_polygon_file(source, path.c_str()));
    const std::string text = read_whole_file(path);
    EXPECT_NE(text.find("<data>\n\t<polygon>\n\t\t<num_vertices>3</num_vertices>\n\t\t<vertex>\n\t\t\t<x>0.000000</x>"),
              std::string::npos)
        << text;

    t_polygon back;
    ASSERT_TRUE(load_polygon_file(back, path.c_str()));
    ASSERT_EQ(back.num_vertices, 3);
    EXPECT_EQ(back.vertices[2].point.y, 3);
    EXPECT_EQ(back.edges[1].radius, 2.5);

    // Not there, not XML, no polygon: false. A polygon the reader refuses:
    // true, as the file itself was fine.
    EXPECT_FALSE(load_polygon_file(back, temp_path("missing.xml").c_str()));
    const std::string other = temp_path("other.xml");
    {
        std::ofstream out(other);
        out << "<data><circle/></data>";
    }
    // A file whose data root holds no polygon element fails.
    EXPECT_FALSE(load_polygon_file(back, other.c_str()));
    {
        std::ofstream out(other);
        out << "<data><polygon";
    }
    // Truncated XML fails to parse.
    EXPECT_FALSE(load_polygon_file(back, other.c_str()));
    {
        std::ofstream out(other);
        out << "<data><polygon><num_vertices>1</num_vertices><vertex><x>1</x></vertex></polygon></data>";
    }
    EXPECT_TRUE(load_polygon_file(back, other.c_str()));
    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(save_polygon_file(source, (testing::TempDir() + "no/such/folder/p.xml").c_str()));
    std::remove(path.c_str());
    std::remove(other.c_str());
}

TEST(PolygonTextTest, PrintAndDump)
{
    const t_polygon p = triangle_with_arc();
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    // print pads coordinates to width 10 with six decimals. It adds the direction, centre and
    // radius only for arc edges.
    p.print(file);
    EXPECT_EQ(text_of_file(file), "num vertices = 3\n"
                                  "x =   0.000000 y =   0.000000 isarc = 0\n"
                                  "x =   4.000000 y =   0.000000 isarc = 1 dir = 1 cx =   2.000000 cy =   1.500000"
                                  " radius =   2.500000\n"
                                  "x =   0.000000 y =   3.000000 isarc = 0\n");
    fclose(file);

    file = tmpfile();
    ASSERT_NE(file, nullptr);
    // dump writes the count, then each vertex's index, coordinates and is_arc. For an arc it also
    // writes the direction, centre, radius and the three angles.
    p.dump(file);
    EXPECT_EQ(text_of_file(file), "3\n"
                                  "0   0.000000   0.000000 0\n"
                                  "1   4.000000   0.000000 1 1   2.000000   1.500000 2.500000 323.130102 143.130102"
                                  " 180.000000\n"
                                  "2   0.000000   3.000000 0\n");
    fclose(file);

    file = tmpfile();
    ASSERT_NE(file, nullptr);
    // dump_from starts at the given vertex, wraps round and numbers its lines from 0, so starting
    // at 1 lists vertices 1, 2 and 0.
    p.dump_from(file, 1);
    EXPECT_EQ(text_of_file(file),
              "num vertices = 3\n"
              "index = 0 x = 4.000000 y = 0.000000 isarc = 1 dir = 1 cx = 2.000000 cy = 1.500000 radius = 2.500000"
              " start_angle = 323.130102 stop_angle = 143.130102 sweep_angle = 180.000000\n"
              "index = 1 x = 0.000000 y = 3.000000 isarc = 0\n"
              "index = 2 x = 0.000000 y = 0.000000 isarc = 0\n");
    fclose(file);

    // A first index out of range wraps instead of reading past the arrays.
    file = tmpfile();
    ASSERT_NE(file, nullptr);
    p.dump_from(file, -1);
    EXPECT_NE(text_of_file(file).find("index = 0 x = 0.000000 y = 3.000000"), std::string::npos);
    fclose(file);

    // print_to_console writes to standard output, which the framework captures for comparison.
    testing::internal::CaptureStdout();
    p.print_to_console();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "num_vertices = 3\n[0] 0.000000, 0.000000\n"
              "[1] 4.000000, 0.000000 cx=2.000000, cy=1.500000, r=2.500000, d=1, sweep=180.000000\n"
              "[2] 0.000000, 3.000000\n");
}

TEST(PolygonTextTest, ReadText)
{
    t_polygon p;
    // Each line holds x, y and is_arc, then for an arc its direction, centre x, centre y and
    // radius. Here vertex 1 at (4, 0) opens an arc about (2, 1.5) of radius 2.5.
    FILE* file = file_with("3\n0 0 0\n4 0 1 5 2 1.5 2.5\n0 3 0\n");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(p.read_text(file));
    fclose(file);
    ASSERT_EQ(p.num_vertices, 3);
    EXPECT_EQ(p.edges[1].is_arc, 1);
    EXPECT_EQ(p.edges[1].direction, 1); // 5 counts as clockwise
    EXPECT_EQ(p.edges[1].center.y, 1.5);
    EXPECT_EQ(p.edges[1].radius, 2.5);
    EXPECT_EQ(p.edges[1].start.x, 4); // set from the vertices
    EXPECT_EQ(p.edges[1].end.y, 3);
    EXPECT_EQ(p.edges[0].is_arc, 0);

    // No vertices.
    file = file_with("0\n");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(p.read_text(file));
    fclose(file);
    EXPECT_EQ(p.num_vertices, 0);
    EXPECT_EQ(p.vertices, nullptr);

    // A text that ends early, and a huge count with little behind it: false,
    // an empty outline, and no allocation sized by the count.
    for (const char* text : {"3\n0 0 0\n4 0 1 5 2\n", "1000000000\n0 0 0\n", "2147483647\n", "x\n"}) {
        file = file_with(text);
        ASSERT_NE(file, nullptr);
        // The triangle is reloaded before each text, so the expectations show that a failed read
        // empties a filled polygon.
        p = triangle_with_arc();
        EXPECT_FALSE(p.read_text(file)) << text;
        fclose(file);
        EXPECT_EQ(p.num_vertices, 0) << text;
        EXPECT_EQ(p.vertices, nullptr);
    }
}
