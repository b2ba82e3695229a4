/*
 * Checks a DXF writer that turns shapes added to it into the text of an R2000 (AC1015) file. The
 * file has a HEADER section with a fixed list of variables, a viewport derived from the extents,
 * and an ENTITIES section. In that section each rectangle, polyline, circle and text gets the next
 * hex handle, and $HANDSEED is kept above every handle. The tests also require output that is the
 * same byte for byte across calls, locales and saved files. They cover cleaned texts and layer
 * names, no non-finite numbers, false on failed saves, and files that an outside checker can read
 * back. Lines are stored but never written.
 */
#include "drawing/dxf_writer.h"

#include <locale.h>
#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/comma_locale.h"
#include "drawing/dxf_check.h"
#include "support/test_files.h"

namespace {

// The header variables of the template, in their order.
const char* const header_names =
    "$ACADVER $ACADMAINTVER $DWGCODEPAGE $INSBASE $EXTMIN $EXTMAX $LIMMIN $LIMMAX $ORTHOMODE $REGENMODE "
    "$FILLMODE $QTEXTMODE $MIRRTEXT $LTSCALE $ATTMODE $TEXTSIZE $TRACEWID $TEXTSTYLE $CLAYER $CELTYPE "
    "$CECOLOR $CELTSCALE $DISPSILH $DIMSCALE $DIMASZ $DIMEXO $DIMDLI $DIMRND $DIMDLE $DIMEXE $DIMTP "
    "$DIMTM $DIMTXT $DIMCEN $DIMTSZ $DIMTOL $DIMLIM $DIMTIH $DIMTOH $DIMSE1 $DIMSE2 $DIMTAD $DIMZIN "
    "$DIMBLK $DIMASO $DIMSHO $DIMPOST $DIMAPOST $DIMALT $DIMALTD $DIMALTF $DIMLFAC $DIMTOFL $DIMTVP "
    "$DIMTIX $DIMSOXD $DIMSAH $DIMBLK1 $DIMBLK2 $DIMSTYLE $DIMCLRD $DIMCLRE $DIMCLRT $DIMTFAC $DIMGAP "
    "$DIMJUST $DIMSD1 $DIMSD2 $DIMTOLJ $DIMTZIN $DIMALTZ $DIMALTTZ $DIMUPT $DIMDEC $DIMTDEC $DIMALTU "
    "$DIMALTTD $DIMTXSTY $DIMAUNIT $DIMADEC $DIMALTRND $DIMAZIN $DIMDSEP $DIMATFIT $DIMFRAC $DIMLDRBLK "
    "$DIMLUNIT $DIMLWD $DIMLWE $DIMTMOVE $LUNITS $LUPREC $SKETCHINC $FILLETRAD $AUNITS $AUPREC $MENU "
    "$ELEVATION $PELEVATION $THICKNESS $LIMCHECK $CHAMFERA $CHAMFERB $CHAMFERC $CHAMFERD $SKPOLY "
    "$TDCREATE $TDUCREATE $TDUPDATE $TDUUPDATE $TDINDWG $TDUSRTIMER $USRTIMER $ANGBASE $ANGDIR $PDMODE "
    "$PDSIZE $PLINEWID $SPLFRAME $SPLINETYPE $SPLINESEGS $HANDSEED $SURFTAB1 $SURFTAB2 $SURFTYPE $SURFU "
    "$SURFV $UCSBASE $UCSNAME $UCSORG $UCSXDIR $UCSYDIR $UCSORTHOREF $UCSORTHOVIEW $UCSORGTOP "
    "$UCSORGBOTTOM $UCSORGLEFT $UCSORGRIGHT $UCSORGFRONT $UCSORGBACK $PUCSBASE $PUCSNAME $PUCSORG "
    "$PUCSXDIR $PUCSYDIR $PUCSORTHOREF $PUCSORTHOVIEW $PUCSORGTOP $PUCSORGBOTTOM $PUCSORGLEFT "
    "$PUCSORGRIGHT $PUCSORGFRONT $PUCSORGBACK $USERI1 $USERI2 $USERI3 $USERI4 $USERI5 $USERR1 $USERR2 "
    "$USERR3 $USERR4 $USERR5 $WORLDVIEW $SHADEDGE $SHADEDIF $TILEMODE $MAXACTVP $PINSBASE $PLIMCHECK "
    "$PEXTMIN $PEXTMAX $PLIMMIN $PLIMMAX $UNITMODE $VISRETAIN $PLINEGEN $PSLTSCALE $TREEDEPTH $CMLSTYLE "
    "$CMLJUST $CMLSCALE $PROXYGRAPHICS $MEASUREMENT $CELWEIGHT $ENDCAPS $JOINSTYLE $LWDISPLAY $INSUNITS "
    "$HYPERLINKBASE $STYLESHEET $XEDIT $CEPSNTYPE $PSTYLEMODE $EXTNAMES $PSVPSCALE $OLESTARTUP ";

// Splits on whitespace, so header_names becomes one entry per variable; the trailing space adds no
// empty word.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> list;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        list.push_back(word);
    return list;
}

// Returns the body of the ENTITIES section, from just after the marker up to and including the
// "0\n" group code of ENDSEC. An empty section gives "0\n". The text must contain both markers.
std::string entities_of(const std::string& text)
{
    // The offset 10 used below is the length of "\nENTITIES\n".
    size_t begin = text.find("\nENTITIES\n");
    size_t end = text.find("\nENDSEC\n", begin);
    return text.substr(begin + 10, end + 1 - (begin + 10));
}

}  // namespace

TEST(DxfWriter, EmptyDrawingIsACompleteR2000File)
{
    t_dxf_writer writer;
    // The version string is the writer's own and is not written into the file.
    EXPECT_STREQ(writer.get_version(), "2021.02.27.0");
    writer.set_extents(0, 0, 2000, 1000);
    writer.set_units(4);
    EXPECT_EQ(writer.get_units(), 4);
    const std::string text = writer.file_text();
    // The file must start with the HEADER section, and its first variable gives the R2000 version
    // code.
    const std::string start = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n";
    EXPECT_EQ(text.compare(0, start.size(), start), 0) << text.substr(0, 60);
    // The last five bytes are "0\nEOF", so the file ends without a final newline.
    EXPECT_EQ(text.substr(text.size() - 5), "0\nEOF");
    EXPECT_NE(text.find("\n$INSUNITS\n70\n4\n"), std::string::npos);
    // With no entities the seed is the floor 0x1000, the same value dxf_handle_seed(0) returns
    // below.
    EXPECT_NE(text.find("\n$HANDSEED\n5\n1000\n"), std::string::npos);
    EXPECT_NE(text.find("\n$DWGCODEPAGE\n3\nANSI_1250\n"), std::string::npos);
    // An empty drawing still writes an ENTITIES section, holding only its ENDSEC pair.
    EXPECT_NE(text.find("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n"), std::string::npos);
    EXPECT_EQ(text.find("CLASSES"), std::string::npos);

    // The header's variables, in order.
    std::vector<std::string> names;
    // Cutting at the first ENDSEC keeps only the HEADER section; group code 9 marks each variable
    // name.
    for (const auto& pair : dxf_pairs(text.substr(0, text.find("\nENDSEC\n"))))
        if (pair.first == "9")
            names.push_back(pair.second);
    EXPECT_EQ(names, words(header_names));
    EXPECT_EQ(names.size(), 197u);

    // The active viewport from the extents.
    EXPECT_EQ(dxf_values(text, "17", "*Active", "ENDTAB"), std::vector<std::string>{"952.380952"});
    EXPECT_EQ(dxf_values(text, "27", "*Active", "ENDTAB"), std::vector<std::string>{"476.190476"});
    EXPECT_EQ(dxf_values(text, "40", "*Active", "ENDTAB"), std::vector<std::string>{"1200.000000"});
    EXPECT_EQ(dxf_values(text, "41", "*Active", "ENDTAB"), std::vector<std::string>{"2.000000"});

    // Every line is a whole group code or value: no carriage return, no
    // indentation.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find("\n "), std::string::npos);
    EXPECT_EQ(text.find("\n\t"), std::string::npos);
}

// The writer's output must not depend on how often it is asked for, on the C locale's decimal
// sign, or on whether it is saved.
TEST(DxfWriter, SameBytesTwiceAndUnderACommaLocale)
{
    t_dxf_writer writer;
    writer.set_extents(0, 0, 2000.5, 1000.25);
    writer.set_units(4);
    writer.add_rectangle("sheet", 0, 0, 2000.5, 1000.25);
    writer.add_text("text", "2000.5x1000.25", 0, 0.5, 1010.125, 12.5, 1000, 0);
    writer.add_circle("0", 1, 10.5, 20.25, 3.125);
    const std::string first = writer.file_text();
    // file_text can be called again without changing what it returns.
    EXPECT_EQ(writer.file_text(), first);
    // The viewport value follows the same rule as in the first test, applied to the fractional
    // width.
    EXPECT_NE(first.find("952.619048"), std::string::npos);  // (2000.5 + 0) / 2.1

    // comma_locale answers (locale_t)0 when the system has no locale with a decimal comma, and the
    // rest of the test is then skipped.
    locale_t comma = trevalo_test::comma_locale();
    if (comma == (locale_t)0)
        GTEST_SKIP() << "no locale with a decimal comma";
    // uselocale changes only this thread's locale, which is the one snprintf and the writer format
    // with.
    locale_t previous = uselocale(comma);
    char probe[16];
    // The probe proves the comma locale is really in effect, so the equality at the end shows the
    // writer ignores the locale.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const std::string under_comma = writer.file_text();
    // The old locale must be back in place before freelocale, because freeing the locale still in
    // use by the thread is undefined.
    uselocale(previous);
    freelocale(comma);
    EXPECT_STREQ(probe, "0,5");
    EXPECT_EQ(under_comma, first);

    const std::string path_a = temp_path("twice_a.dxf");
    const std::string path_b = temp_path("twice_b.dxf");
    // Two saves to two paths must each hold exactly the bytes file_text returned.
    ASSERT_TRUE(writer.save_file(path_a.c_str()));
    ASSERT_TRUE(writer.save_file(path_b.c_str()));
    EXPECT_EQ(file_bytes(path_a), first);
    EXPECT_EQ(file_bytes(path_b), first);
    std::remove(path_a.c_str());
    std::remove(path_b.c_str());
}

// Rectangles become closed LWPOLYLINEs. Arc vertices get a sweep and a bulge, and handles are
// given out from 0x292 in entity order, skipping lines.
TEST(DxfWriter, RectanglesArcsAndHandles)
{
    t_dxf_writer writer;
    writer.add_vertex(false, false, 1, 2, 0, 0);  // no polyline yet: ignored
    writer.add_rectangle("0", 0, 0, 10, 5);
    // add_vertex takes (is_arc, clockwise, x, y, start angle, end angle). A counter-clockwise arc
    // sweeps from start to end, and equal angles mean a full 360. For example, 90 to 0 sweeps 270,
    // and 45 to 45 sweeps 360.
    writer.add_polyline("arcs", 3);
    writer.add_vertex(true, false, 0, 0, 0, 180);
    writer.add_vertex(true, true, 1, 0, 180, 0);
    writer.add_vertex(true, false, 2, 0, 90, 0);
    writer.add_vertex(true, false, 3, 0, 45, 45);
    writer.add_vertex(false, false, 4, 0, 0, 0);
    writer.add_circle("0", 0, 1, 1, 1);
    writer.add_text("0", "a", 0, 0, 0, 1, 1, 0);
    writer.add_line("0", 0, 0, 1, 1);
    const std::string entities = entities_of(writer.file_text());

    // The expected rectangle has handle 292, layer 0, colour 0, lineweight -1 and BYLAYER line
    // type. It has four vertices, with group 70 = 1, walked (0,0), (0,5), (10,5), (10,0), each
    // with a zero bulge.
    const std::string rectangle = "0\nLWPOLYLINE\n5\n292\n8\n0\n62\n0\n370\n-1\n6\nBYLAYER\n100\nAcDbEntity\n100\n"
                                  "AcDbPolyline\n90\n4\n70\n1\n"
                                  "10\n0.000000\n20\n0.000000\n30\n0.000000\n42\n0.000000\n"
                                  "10\n0.000000\n20\n5.000000\n30\n0.000000\n42\n0.000000\n"
                                  "10\n10.000000\n20\n5.000000\n30\n0.000000\n42\n0.000000\n"
                                  "10\n10.000000\n20\n0.000000\n30\n0.000000\n42\n0.000000\n";
    EXPECT_EQ(entities.compare(0, rectangle.size(), rectangle), 0) << entities.substr(0, rectangle.size());

    // Index 1 is the "arcs" polyline because the rectangle was stored as polyline 0. The vertex at
    // the start created no polyline.
    const t_dxf_polyline& arcs = *static_cast<const t_dxf_polyline*>(writer.polylines->item_at(1));
    const double sweeps[] = {180, 180, 270, 360, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(static_cast<const t_dxf_vertex*>(arcs.vertices.item_at(i))->sweep_angle, sweeps[i]) << i;
    // Bounded by "arcs" and "CIRCLE", only the five vertices of the arcs polyline are collected.
    const std::vector<std::string> bulges = dxf_values(entities, "42", "arcs", "CIRCLE");
    ASSERT_EQ(bulges.size(), 5u);
    // The bulges equal tan(sweep / 4), negated when clockwise. So 180 gives tan 45° = 1 and -1
    // when clockwise, and 270 gives tan 67.5° = 2.414214.
    EXPECT_EQ(bulges[0], "1.000000");
    EXPECT_EQ(bulges[1], "-1.000000");
    EXPECT_EQ(bulges[2], "2.414214");
    EXPECT_EQ(bulges[4], "0.000000");

    std::vector<std::string> handles;
    for (const auto& pair : dxf_pairs(entities))
        if (pair.first == "5")
            handles.push_back(pair.second);
    // Four handles, for the rectangle, the arcs polyline, the circle and the text. The line takes
    // none.
    EXPECT_EQ(handles, (std::vector<std::string>{"292", "293", "294", "295"}));
    EXPECT_EQ(writer.lines->count, 1);
    EXPECT_EQ(entities.find("\nLINE\n"), std::string::npos);

    // clear empties all four lists.
    writer.clear();
    EXPECT_EQ(writer.polylines->count + writer.circles->count + writer.texts->count + writer.lines->count, 0);
}

TEST(DxfWriter, HandleSeedStaysAboveEveryHandle)
{
    // The seed is the larger of 0x1000 and 0x292 + n. With n = 3438 that is 658 + 3438 = 4096 =
    // 0x1000, and one more entity lifts it to 0x1001.
    EXPECT_EQ(dxf_handle_seed(0), 0x1000u);
    EXPECT_EQ(dxf_handle_seed(3438), 0x1000u);
    EXPECT_EQ(dxf_handle_seed(3439), 0x1001u);
    t_dxf_writer writer;
    // 5000 rectangles use handles 0x292 to 0x292 + 4999 = 0x1619, so the seed must be 0x161a.
    for (int i = 0; i < 5000; ++i)
        writer.add_rectangle("0", i, 0, i + 1, 1);
    const std::string text = writer.file_text();
    std::string last;
    for (const auto& pair : dxf_pairs(entities_of(text)))
        if (pair.first == "5")
            last = pair.second;
    EXPECT_EQ(last, "1619");  // 0x292 + 4999
    EXPECT_NE(text.find("\n$HANDSEED\n5\n161a\n"), std::string::npos);
}

TEST(DxfWriter, TextsAndLayerNamesAreMadeSafe)
{
    struct {
        const char* in;
        const char* text;
        const char* layer;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"", "", "0"},
        {"two\nlines", "two lines", "two lines"},
        {"tab\there\r", "tab here ", "tab here "},
        {"K\xc3\xbc" "che \xc3\x98", "K\\U+00FCche \\U+00D8", "K\\U+00FCche \\U+00D8"},
        {"a<b>c/d\\e\"f:g;h?i*j|k=l`m", "a<b>c/d\\e\"f:g;h?i*j|k=l`m", "a_b_c_d_e_f_g_h_i_j_k_l_m"},
        {"bad \xff byte", "bad \\U+FFFD byte", "bad \\U+FFFD byte"},
        {"\xf0\x9f\x98\x80", "\\U+D83D\\U+DE00", "\\U+D83D\\U+DE00"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE names the failing input in every message from this pass.
        SCOPED_TRACE(c.in);
        EXPECT_EQ(dxf_text_value(c.in), c.text);
        EXPECT_EQ(dxf_layer_name(c.in), c.layer);
    }
}

TEST(DxfWriter, NonFiniteNumbersAreNeverWritten)
{
    t_dxf_writer writer;
    // Equal y values give a zero height. The viewport then falls back to group 41 = 1 rather than
    // dividing by zero.
    writer.set_extents(0, 5, 100, 5);  // no height
    // 1e300 * 10 overflows to infinity; neither "inf" nor "nan" may reach the text.
    writer.add_rectangle("0", 0, 0, 1e300 * 10, 1);
    const std::string text = writer.file_text();
    EXPECT_EQ(dxf_values(text, "41", "*Active", "ENDTAB"), std::vector<std::string>{"1.000000"});
    EXPECT_EQ(dxf_values(text, "40", "*Active", "ENDTAB"), std::vector<std::string>{"0.000000"});
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
}

TEST(DxfWriter, SaveFailuresAnswerFalse)
{
    t_dxf_writer writer;
    writer.add_rectangle("0", 0, 0, 1, 1);
    // Covers a null path, a device that fails every write with "no space", and a folder that does
    // not exist.
    EXPECT_FALSE(writer.save_file(nullptr));
    EXPECT_FALSE(writer.save_file("/dev/full"));
    EXPECT_FALSE(writer.save_file(temp_path("missing_folder/x.dxf").c_str()));
}

// The saved file is read by check_dxf_files. That call sets status to 0 on success and returns
// report lines, which lines_of filters by their first word.
TEST(DxfWriter, ReadersAcceptTheFile)
{
    t_dxf_writer writer;
    writer.set_extents(0, 0, 300, 200);
    writer.set_units(1);
    writer.add_rectangle("sheet", 0, 0, 300, 200);
    writer.add_polyline("arcs", 0);
    writer.add_vertex(true, false, 100, 100, 180, 0);
    writer.add_vertex(true, false, 120, 100, 0, 180);
    writer.add_circle("holes", 0, 50, 50, 10);
    // The reader gets back the non-ASCII letters, quotes and semicolon as written, with the
    // newline turned into a space.
    writer.add_text("texts", "Küche Ø; \"x\"\nnext", 0, 5, 210, 10, 300, 0);
    const std::string path = temp_path("readers.dxf");
    ASSERT_TRUE(writer.save_file(path.c_str()));
    int status = -1;
    const std::vector<std::string> lines = check_dxf_files({path}, status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines_of(lines, "VERSION"), std::vector<std::string>{"VERSION AC1015 INSUNITS 1"});
    EXPECT_EQ(lines_of(lines, "AUDIT").size(), 1u);
    // Only the start of the AUDIT line is fixed; the rest may vary.
    EXPECT_EQ(lines_of(lines, "AUDIT")[0].compare(0, 8, "AUDIT 0 "), 0) << lines_of(lines, "AUDIT")[0];
    EXPECT_EQ(lines_of(lines, "LWPOLYLINE")[0], "LWPOLYLINE sheet 1 0.000000 0.000000 300.000000 200.000000 4");
    EXPECT_EQ(lines_of(lines, "CIRCLE"), std::vector<std::string>{"CIRCLE holes 50.000000 50.000000 10.000000"});
    EXPECT_EQ(lines_of(lines, "TEXT"),
              std::vector<std::string>{"TEXT texts 5.000000 210.000000 10.000000|Küche Ø; \"x\" next"});
    std::remove(path.c_str());
}

namespace {

// Builds a text record directly, so write_mtext can be called without adding the text to the
// writer.
t_dxf_text make_text(const char* layer, const char* value, int32_t colour, double x, double y, double height,
                     double width, double angle)
{
    t_dxf_text text;
    text.layer = layer;
    text.text = value;
    text.color = colour;
    text.x = x;
    text.y = y;
    text.height = height;
    text.width = width;
    text.angle = angle;
    return text;
}

}  // namespace

TEST(DxfWriter, FilePiecesAreTheWritersOwnOperations)
{
    t_dxf_writer writer;
    writer.set_units(6);
    std::string insunits;
    // Each header piece ends with the "9\n" code of the next variable, so the pieces chain without
    // a separator.
    writer.write_insunits(insunits);
    EXPECT_EQ(insunits, "$INSUNITS\n70\n6\n9\n");
    // In the file between $LWDISPLAY and $HYPERLINKBASE.
    EXPECT_NE(writer.file_text().find("\n$LWDISPLAY\n290\n0\n9\n$INSUNITS\n70\n6\n9\n$HYPERLINKBASE\n1\n\n"),
              std::string::npos);

    t_dxf_vertex vertex;
    vertex.point = t_point(1.5, -2);
    vertex.bulge = 0.25;
    vertex.is_arc = 1;
    // write_vertex writes the stored bulge as it is and does not derive it from sweep_angle.
    vertex.sweep_angle = 90;  // the stored bulge is written as it is
    std::string vertex_text;
    writer.write_vertex(vertex_text, vertex);
    EXPECT_EQ(vertex_text, "10\n1.500000\n20\n-2.000000\n30\n0.000000\n42\n0.250000\n");

    // A polyline writes its vertices through write_vertex.
    writer.add_polyline("p", 2);
    // This vertex sweeps 0 to 180 counter-clockwise, so add_vertex stores bulge tan 45° = 1, as
    // the expected text shows.
    writer.add_vertex(true, false, 1.5, -2, 0, 180);
    std::string polyline_text;
    writer.write_polyline(polyline_text, *static_cast<const t_dxf_polyline*>(writer.polylines->front()), 0x300);
    std::string one_vertex;
    writer.write_vertex(one_vertex, *static_cast<const t_dxf_vertex*>(
                                        static_cast<const t_dxf_polyline*>(writer.polylines->front())->vertices.front()));
    // The polyline's text must end with exactly what write_vertex gives for its only vertex.
    EXPECT_EQ(polyline_text.substr(polyline_text.size() - one_vertex.size()), one_vertex);
    EXPECT_EQ(one_vertex, "10\n1.500000\n20\n-2.000000\n30\n0.000000\n42\n1.000000\n");

    // write_mtext doubles a backslash and escapes braces (a\b{c} becomes a\\b\{c\}). It writes z
    // as "0.0", width as group 41 and angle as group 50.
    const t_dxf_text text = make_text("L", "a\\b{c}", 3, 1, 2, 2.5, 40, 30);
    std::string mtext;
    writer.write_mtext(mtext, text, 0x2a0);
    EXPECT_EQ(mtext, "0\nMTEXT\n5\n2a0\n100\nAcDbEntity\n100\nAcDbMText\n8\nL\n62\n3\n10\n1.000000\n20\n2.000000\n"
                     "30\n0.0\n40\n2.500000\n41\n40.000000\n71\n0\n72\n1\n1\na\\\\b\\{c\\}\n50\n30.000000\n");
}

// An MTEXT entity put into a drawing is read back with its text, size,
// width and colour.
TEST(DxfWriter, ReadersAcceptAnMText)
{
    t_dxf_writer writer;
    writer.set_extents(0, 0, 100, 100);
    writer.add_rectangle("0", 0, 0, 100, 100);
    const t_dxf_text text = make_text("notes", "Küche a\\b {x}", 5, 10, 20, 5, 80, 0);
    std::string file = writer.file_text();
    std::string mtext;
    // 0x293 is the first handle free after the single rectangle, which takes 0x292.
    writer.write_mtext(mtext, text, 0x293);
    // The search starts at the ENTITIES marker, so the MTEXT is inserted in front of that
    // section's closing pair rather than the header's.
    const size_t entities_end = file.find("0\nENDSEC\n", file.find("\nENTITIES\n"));
    ASSERT_NE(entities_end, std::string::npos);
    file.insert(entities_end, mtext);
    const std::string path = temp_path("mtext.dxf");
    write_file(path, file);
    int status = -1;
    const std::vector<std::string> lines = check_dxf_files({path}, status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(lines);
    // The reader gets the text back without the escapes write_mtext added.
    EXPECT_EQ(lines_of(lines, "MTEXT"),
              std::vector<std::string>{"MTEXT notes 10.000000 20.000000 5.000000 80.000000 5|Küche a\\b {x}"});
    std::remove(path.c_str());
}

TEST(DxfWriter, ArcPointAndLineRecords)
{
    const t_dxf_arc arc;
    EXPECT_EQ(arc.arc.is_arc, 0);
    EXPECT_STREQ(arc.layer.c_str(), "");
    EXPECT_EQ(arc.color, 0);
    t_dxf_arc given;
    given.arc = t_edge(k_arc_clockwise, t_point(0, 0), 0, 5, 90, 0);
    given.layer = "arcs";
    EXPECT_EQ(given.arc.start.y, 5);

    // A default point is all zeros, and a point built without z gets z = 0.
    const t_point3d origin;
    const t_point3d flat(1, 2);
    const t_point3d high(1, 2, 3);
    const t_point3d lifted(t_point(4, 5), 6);
    const t_point3d from_point(t_point(7, 8));
    EXPECT_EQ(std::vector<double>({origin.x, origin.y, origin.z, flat.x, flat.y, flat.z, high.z, lifted.x,
                                   lifted.z, from_point.y, from_point.z}),
              (std::vector<double>{0, 0, 0, 1, 2, 0, 3, 4, 6, 8, 0}));
    // A 3-D point serves where a point is asked for.
    const t_point& plain = high;
    EXPECT_EQ(plain.x, 1);

    // Lines are kept, with colour 0, and never written.
    t_dxf_writer writer;
    writer.add_line("edges", 1, 2, 3, 4);
    // A null layer is stored as an empty name.
    writer.add_line(nullptr, 5, 6, 7, 8);
    ASSERT_EQ(writer.lines->count, 2);
    const t_dxf_line& line = *static_cast<const t_dxf_line*>(writer.lines->front());
    EXPECT_EQ(std::vector<double>({line.start.x, line.start.y, line.end.x, line.end.y}),
              (std::vector<double>{1, 2, 3, 4}));
    EXPECT_STREQ(line.layer.c_str(), "edges");
    EXPECT_EQ(line.color, 0);
    EXPECT_STREQ(static_cast<const t_dxf_line*>(writer.lines->item_at(1))->layer.c_str(), "");
    // Stored lines leave the file identical to that of a writer with nothing in it.
    EXPECT_EQ(writer.file_text(), t_dxf_writer().file_text());
}
