/*
 * Tests the export of cutting layouts (a board with placed pieces) to DXF. The helpers build a
 * layout on the heap from sizes written as mixed-number strings, run the exporter into a
 * t_dxf_writer, and read back either the writer's text list or the saved file. The tests cover the
 * sheet caption picked by option flags, the lines of text on each piece and where they sit,
 * several layouts stacked in one drawing, and saved files run through check_dxf_files to see what
 * a reader finds in them. The caller owns each layout from make_layout and must delete it.
 */
#include "drawing/layout_to_dxf.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/dxf_check.h"
#include "support/test_files.h"

namespace {

// Parses text such as "600 1/2" into a mixed number. A text that fails to parse is recorded as a
// test failure that names it, but the function still returns, so the test goes on.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

// A board with pieces given as (x, y, length, width, label, customer).
struct t_piece_case {
    const char* x;
    const char* y;
    const char* length;
    const char* width;
    const char* label;
    const char* customer;
};

// Builds the board and its pieces in the order given. Each piece's bottom corner is its top corner
// plus its length and width, so a piece at x "700" with length "600" gets bottom_x 1300. The
// layout is allocated with new, and the caller deletes it.
t_sheet_result* make_layout(const char* length, const char* width, const char* label, int quantity,
                            const std::vector<t_piece_case>& pieces)
{
    t_sheet_result* layout = new t_sheet_result();
    layout->board.length = size_of(length);
    layout->board.width = size_of(width);
    layout->board.label = label;
    layout->quantity = quantity;
    // The pieces array is sized before the loop, which then indexes every slot up to pieces.size()
    // - 1.
    layout->resize_pieces((int32_t)pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        t_placed_part& piece = layout->pieces[i];
        piece.length = size_of(pieces[i].length);
        piece.width = size_of(pieces[i].width);
        piece.top_x = size_of(pieces[i].x);
        piece.top_y = size_of(pieces[i].y);
        piece.bottom_x = piece.top_x + piece.length;
        piece.bottom_y = piece.top_y + piece.width;
        piece.label = pieces[i].label;
        piece.customer = pieces[i].customer;
    }
    return layout;
}

struct t_text_entry {
    std::string text;
    double x;
    double y;
};

// Copies each text entity in the order it sits in the writer's list, starting at head, so indexes
// in the expectations follow the order of export.
std::vector<t_text_entry> texts_of(const t_dxf_writer& writer)
{
    std::vector<t_text_entry> texts;
    for (t_list_node* node = writer.texts->head; node; node = node->next) {
        const t_dxf_text& text = *static_cast<const t_dxf_text*>(node->item);
        texts.push_back({text.text.c_str(), text.x, text.y});
    }
    return texts;
}

// Options with the piece label and customer texts switched on. Every other field keeps its
// default.
t_dxf_export_options all_texts()
{
    t_dxf_export_options options;
    options.export_parts_label = 1;
    options.export_customer_name = 1;
    return options;
}

}  // namespace

// Each row gives the size, label, quantity and sheet flags. The caption joins the chosen parts
// with ":", so "2800x2070:Oak:3x" has all three. An empty board label drops its part, giving
// "2800x2070:3x". With export_sheet off there is no caption at all, even when the other flags are
// on.
TEST(LayoutToDxf, SheetTextFromTheChosenParts)
{
    struct {
        const char* label;
        uint8_t size, with_label, quantity, sheet;
        const char* text;  // "" for none
    } cases[] = {
        {"Oak", 1, 1, 1, 1, "2800x2070:Oak:3x"}, {"", 1, 1, 1, 1, "2800x2070:3x"}, {"Oak", 0, 0, 1, 1, "3x"},
        {"Oak", 0, 1, 0, 1, "Oak"},            {"Oak", 0, 0, 0, 1, ""},             {"Oak", 1, 1, 1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The layout has no pieces, so the sheet outline can be the only polyline.
        t_sheet_result* layout = make_layout("2800", "2070", c.label, 3, {});
        t_dxf_export_options options;
        options.export_sheet_size = c.size;
        options.export_sheet_label = c.with_label;
        options.export_sheet_quantity = c.quantity;
        options.export_sheet = c.sheet;
        t_dxf_writer writer;
        export_layout_dxf(writer, *layout, options);
        EXPECT_EQ(writer.polylines->count, c.sheet ? 1 : 0);
        const std::vector<t_text_entry> texts = texts_of(writer);
        if (c.text[0] == '\0') {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].text, c.text);
            EXPECT_EQ(texts[0].x, 0);
            EXPECT_DOUBLE_EQ(texts[0].y, 2080);  // 0.2 x 50 above the sheet
        }
        // The units and the extents follow the board alone, whatever the flags are.
        EXPECT_EQ(writer.units, 4);
        EXPECT_EQ(writer.max_x, 2800);
        EXPECT_EQ(writer.max_y, 2070);
        delete layout;
    }
}

TEST(LayoutToDxf, PieceLinesAndTheirPlaces)
{
    // A piece from y 0 to 400: three lines at 230, 175, 120; two lines 1.2
    // text heights apart; one line half a height below the middle.
    t_sheet_result* layout = make_layout("2800", "2070", "", 1,
                                         {{"0", "0", "600 1/2", "400", "Door", "Smith"},
                                          {"700", "0", "600", "400", "", "Smith"},
                                          {"1400", "0", "600", "400", "", ""}});
    t_dxf_writer writer;
    t_dxf_export_options options = all_texts();
    options.export_sheet = 0;
    export_layout_dxf(writer, *layout, options);
    const std::vector<t_text_entry> texts = texts_of(writer);
    ASSERT_EQ(texts.size(), 6u);
    const char* expected_texts[] = {"600 1/2x400", "Door", "Smith", "600x400", "Smith", "600x400"};
    // Every text starts at the left edge of its piece, which is the top_x in expected_x.
    const double expected_y[] = {230, 175, 120, 205, 145, 175};
    const double expected_x[] = {0, 0, 0, 700, 700, 1400};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(texts[i].text, expected_texts[i]) << i;
        EXPECT_DOUBLE_EQ(texts[i].y, expected_y[i]) << i;
        EXPECT_DOUBLE_EQ(texts[i].x, expected_x[i]) << i;
    }
    // Only the piece rectangles when every text is off.
    t_dxf_writer bare;
    // The sheet stays off, so each of the 3 polylines is the outline of one piece.
    options.export_parts_size = options.export_parts_label = options.export_customer_name = 0;
    export_layout_dxf(bare, *layout, options);
    EXPECT_EQ(bare.polylines->count, 3);
    EXPECT_EQ(bare.texts->count, 0);
    delete layout;
}

// Sheet A is 1000 high, so B starts at 1000 + 70 = 1070 and ends at 3070. max_y is 3140, which is
// 70 above B. max_x is the width of the wider board, 2500.
TEST(LayoutToDxf, LayoutsStackedInOneDrawing)
{
    t_list layouts;
    layouts.push_back(make_layout("2000", "1000", "A", 1, {{"0", "0", "500", "300", "", ""}}));
    layouts.push_back(make_layout("2500", "2000", "B", 2, {{"10", "20", "500", "300", "", ""}}));
    t_dxf_writer writer;
    t_dxf_export_options options;
    // Default options are used: the sheet and its caption are drawn, and no piece names are shown.
    export_layouts_dxf(writer, layouts, options);
    EXPECT_EQ(writer.max_x, 2500);
    EXPECT_DOUBLE_EQ(writer.max_y, 3140);
    const std::string text = writer.file_text();
    EXPECT_EQ(dxf_values(text, "40", "*Active", "ENDTAB"), std::vector<std::string>{"3768.000000"});
    // The second sheet starts at 1000 + 1.4 x 50.
    const t_dxf_polyline& second = *static_cast<const t_dxf_polyline*>(writer.polylines->item_at(2));
    EXPECT_DOUBLE_EQ(static_cast<const t_dxf_vertex*>(second.vertices.item_at(1))->point.y, 1070);
    EXPECT_DOUBLE_EQ(static_cast<const t_dxf_vertex*>(second.vertices.item_at(0))->point.y, 3070);
    const t_dxf_polyline& piece = *static_cast<const t_dxf_polyline*>(writer.polylines->item_at(3));
    // The piece sits at y 20 on sheet B, so it is moved up to 1070 + 20 = 1090.
    EXPECT_DOUBLE_EQ(static_cast<const t_dxf_vertex*>(piece.vertices.item_at(0))->point.y, 1090);
    // The list holds raw pointers to the layouts, so the test frees them here.
    for (t_list_node* node = layouts.head; node; node = node->next)
        delete static_cast<t_sheet_result*>(node->item);
}

// Saves five drawings, runs check_dxf_files over all of them, and matches the description it
// prints: FILE starts a file, and AUDIT, OTHER, LWPOLYLINE, BBOX and TEXT lines follow. The
// LWPOLYLINE lines give the layer, the closed flag, the corners and the vertex count.
TEST(LayoutToDxf, ReadersSeeTheLayoutsAsDrawn)
{
    struct t_file_case {
        const char* name;
        std::vector<t_sheet_result*> layouts;
        t_dxf_export_options options;
    };
    t_dxf_export_options layered = all_texts();
    layered.text_layer_name = "Texts";
    layered.parts_layer_name = "Parts: cut";
    layered.sheet_layer_name = "";
    // Every string is added before any c_str() is taken, so no later push_back moves the
    // characters that piece.label points to.
    std::vector<std::string> labels;
    for (int i = 0; i < 1000; ++i)
        labels.push_back("p" + std::to_string(i));
    t_sheet_result* big = make_layout("5000", "4000", "big", 1, {});
    // 1000 pieces of 50 by 40, in rows of 50 with a pitch of 100. Piece 999 is at (4900, 1900).
    big->resize_pieces(1000);
    for (int i = 0; i < 1000; ++i) {
        t_placed_part& piece = big->pieces[i];
        piece.length = 50;
        piece.width = 40;
        piece.top_x = (i % 50) * 100;
        piece.top_y = (i / 50) * 100;
        piece.bottom_x = piece.top_x + 50;
        piece.bottom_y = piece.top_y + 40;
        piece.label = labels[i].c_str();
    }
    // The rows cover a plain sheet, two stacked layouts on named layers, a sheet with no pieces,
    // names with characters that need care, and 1000 pieces.
    t_file_case cases[] = {
        {"one", {make_layout("2800", "2070", "Oak", 3, {{"0", "0", "600 1/2", "300", "Door", "Smith"}})}, all_texts()},
        {"stacked",
         {make_layout("2000", "1000", "A", 1, {{"0", "0", "500", "300", "x", ""}}),
          make_layout("2500", "2000", "B", 2, {{"10", "20", "500", "300", "", ""}})},
         layered},
        {"empty", {make_layout("1000", "500", "", 1, {})}, t_dxf_export_options()},
        {"labels",
         {make_layout("1000", "800", "Küche Ø", 1,
                      {{"0", "0", "300", "200", "a;b", "\"quoted\""}, {"400", "0", "300", "200", "two\nlines", ""}})},
         all_texts()},
        {"thousand", {big}, all_texts()},
    };
    std::vector<std::string> paths;
    for (t_file_case& c : cases) {
        t_list list;
        for (t_sheet_result* layout : c.layouts)
            list.push_back(layout);
        t_dxf_writer writer;
        // A single layout goes through the single export. Two or more go through the stacking
        // export, which needs them in a t_list.
        if (c.layouts.size() == 1)
            export_layout_dxf(writer, *c.layouts[0], c.options);
        else
            export_layouts_dxf(writer, list, c.options);
        paths.push_back(temp_path(std::string("layout_") + c.name + ".dxf"));
        ASSERT_TRUE(writer.save_file(paths.back().c_str()));
    }
    int status = -1;
    // A nonzero status means a file could not be read or checked. The printed lines are then shown
    // in the failure message.
    const std::vector<std::string> lines = check_dxf_files(paths, status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(lines);

    // Split the description by file.
    std::vector<std::vector<std::string>> files;
    // A new group starts at each "FILE " line. Any line before the first marker belongs to no file
    // and is dropped.
    for (const std::string& line : lines) {
        if (line.compare(0, 5, "FILE ") == 0)
            files.emplace_back();
        else if (!files.empty())
            files.back().push_back(line);
    }
    ASSERT_EQ(files.size(), 5u);
    for (size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE(cases[f].name);
        const std::vector<std::string>& file = files[f];
        // The first AUDIT line of each file has to start "AUDIT 0 ", and there must be no OTHER
        // lines.
        EXPECT_EQ(lines_of(file, "AUDIT")[0].compare(0, 8, "AUDIT 0 "), 0);
        EXPECT_TRUE(lines_of(file, "OTHER").empty());
        size_t pieces = 0;
        for (t_sheet_result* layout : cases[f].layouts)
            pieces += layout->num_pieces;
        const std::vector<std::string> polylines = lines_of(file, "LWPOLYLINE");
        // One polyline is expected per sheet plus one per piece. For example, the stacked case has
        // 2 + 2 and the thousand case has 1 + 1000.
        EXPECT_EQ(polylines.size(), cases[f].layouts.size() + pieces);
        for (const std::string& polyline : polylines)
            EXPECT_NE(polyline.find(" 1 "), std::string::npos) << polyline;  // closed
    }
    EXPECT_EQ(lines_of(files[0], "BBOX"), std::vector<std::string>{"BBOX 0.000000 0.000000 2800.000000 2070.000000"});
    // The 600 1/2 length comes out as 600.5 in the file, and the shape is closed with 4 vertices.
    EXPECT_EQ(lines_of(files[0], "LWPOLYLINE")[1],
              "LWPOLYLINE 0 1 0.000000 0.000000 600.500000 300.000000 4");
    // The 300-wide piece is laid out like the 400 one: the first line is 30 above its middle of
    // 150, and the lines are 55 apart (180, 125, 70).
    EXPECT_EQ(lines_of(files[0], "TEXT"),
              (std::vector<std::string>{"TEXT 0 0.000000 2080.000000 50.000000|2800x2070:Oak:3x",
                                        "TEXT 0 0.000000 180.000000 50.000000|600 1/2x300",
                                        "TEXT 0 0.000000 125.000000 50.000000|Door",
                                        "TEXT 0 0.000000 70.000000 50.000000|Smith"}));
    // Layers as chosen; an empty one is "0", one a layer cannot be named
    // with gets "_".
    EXPECT_EQ(lines_of(files[1], "LWPOLYLINE")[0],
              "LWPOLYLINE 0 1 0.000000 0.000000 2000.000000 1000.000000 4");
    // The layer "Parts: cut" comes out as "Parts_ cut". The empty sheet layer gave "0" on the line
    // above.
    EXPECT_EQ(lines_of(files[1], "LWPOLYLINE")[1],
              "LWPOLYLINE Parts_ cut 1 0.000000 0.000000 500.000000 300.000000 4");
    // The caption of the first stacked sheet is 10 above its top edge of 1000.
    EXPECT_EQ(lines_of(files[1], "TEXT")[0], "TEXT Texts 0.000000 1010.000000 50.000000|2000x1000:A:1x");
    EXPECT_EQ(lines_of(files[1], "BBOX"), std::vector<std::string>{"BBOX 0.000000 0.000000 2500.000000 3070.000000"});
    // The sheet without pieces still gets its caption.
    EXPECT_TRUE(lines_of(files[2], "TEXT").size() == 1u);
    // The non-ASCII caption, the ";" and the quotes all come through as given, but the line break
    // in "two\nlines" comes out as a space. Piece two has an empty customer, so its two lines are
    // 60 apart around its middle of 100.
    EXPECT_EQ(lines_of(files[3], "TEXT"),
              (std::vector<std::string>{"TEXT 0 0.000000 810.000000 50.000000|1000x800:Küche Ø:1x",
                                        "TEXT 0 0.000000 130.000000 50.000000|300x200",
                                        "TEXT 0 0.000000 75.000000 50.000000|a;b",
                                        "TEXT 0 0.000000 20.000000 50.000000|\"quoted\"",
                                        "TEXT 0 400.000000 105.000000 50.000000|300x200",
                                        "TEXT 0 400.000000 45.000000 50.000000|two lines"}));
    // One caption plus a size and a label for each of the 1000 pieces. The customers are empty, so
    // they add nothing.
    EXPECT_EQ(lines_of(files[4], "TEXT").size(), 2001u);
    EXPECT_EQ(lines_of(files[4], "TEXT")[2000], "TEXT 0 4900.000000 1865.000000 50.000000|p999");

    // Frees every layout, including big, and deletes the saved files.
    for (t_file_case& c : cases)
        for (t_sheet_result* layout : c.layouts)
            delete layout;
    for (const std::string& path : paths)
        std::remove(path.c_str());
}
