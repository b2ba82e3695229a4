// Writes the seed corpus of the fuzz targets with the program's own writers:
// small valid files of every kind that the readers take.
//
//   fuzz_make_corpus <corpus folder> <dictionary file>
//
// Each target's seeds go to <corpus folder>/<target>/seed-<name>; the
// dictionary gets every element name of the XML seeds as "<name>" and
// "</name>". The files are kept in the repository; run this again after a
// writer changes. Beside the seeds the corpus keeps copies of the older-form
// fixtures of tests/data/fixtures (fixture-*) and the inputs of every fixed
// crash (regression-*).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "data/adhesive_label_settings.h"
#include "data/bar.h"
#include "data/edge_band.h"
#include "data/embedded_file.h"
#include "data/extra_component.h"
#include "data/interface_layout.h"
#include "data/interface_settings.h"
#include "data/interface_settings_data.h"
#include "data/linear_material.h"
#include "data/parts_list.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/sheet_material.h"
#include "data/sheet_result.h"
#include "data/sheet_result_list.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "data/true_shape_sheet.h"
#include "data/xml_io.h"
#include "foundation/circle.h"
#include "foundation/mixed_number.h"
#include "foundation/polygon.h"
#include "foundation/shape.h"

namespace {

// The corpus folder from the first argument; every seed path is built under it by folder_of.
std::string g_root;
// A set, so each element name is kept once and the dictionary lists the names in sorted order.
std::set<std::string> g_names;
// Failed writes and unparsable sizes only add to this count, so the run goes on writing the rest;
// main turns a nonzero count into exit status 1.
int g_failures = 0;

std::string folder_of(const char* target)
{
    // For a root "corpus" and target "csv" the folder is "corpus/csv", and the trailing slash
    // returned lets callers append a file name directly.
    std::string folder = g_root + "/" + target;
    ::mkdir(folder.c_str(), 0777);
    return folder + "/";
}

// seed("csv", "plain.csv") gives "<root>/csv/seed-plain.csv". Because folder_of runs on every
// call, a target's folder exists before its first seed is written.
std::string seed(const char* target, const char* name) { return folder_of(target) + "seed-" + name; }

void expect(bool ok, const std::string& what)
{
    // Only reports and counts; the caller goes on either way.
    if (!ok) {
        std::fprintf(stderr, "could not write %s\n", what.c_str());
        ++g_failures;
    }
}

// Walks depth first over element children only, so text, comments and declarations add nothing;
// attribute names are not collected.
void collect_names(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // pugixml's name() returns a pointer into the document, so the string is copied into the
        // set before the document goes away.
        g_names.insert(child.name());
        collect_names(child);
    }
}

// Checks an XML seed and takes its element names into the dictionary.
void written_xml(bool ok, const std::string& path)
{
    expect(ok, path);
    pugi::xml_document doc;
    // The file is read back from disk, so the dictionary holds the names the writer really
    // produced. A failed write, or a file pugixml cannot parse, adds no names, and a parse failure
    // alone is not counted.
    if (ok && doc.load_file(path.c_str()))
        collect_names(doc);
}

void write_text(const std::string& path, const std::string& text)
{
    // Binary mode keeps a "\n" in the text exactly as given; a failure shows in the stream state
    // checked after writing.
    std::ofstream out(path, std::ios::binary);
    out << text;
    expect((bool)out, path);
}

t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    // Parses text such as "720 1/2". On failure the count goes up, but the default value is still
    // returned, so the seeds keep being written.
    if (!parse_mixed_number(value, text))
        ++g_failures;
    return value;
}

t_shape* rectangle_outline(double length, double width, bool with_hole, bool with_arc)
{
    // The caller owns the returned shape; the polygon and any hole are attached to it.
    t_shape* shape = new t_shape();
    t_polygon* polygon = new t_polygon(4);
    // The vertices run from the origin along the length and then across the width, so the box
    // spans 0..length by 0..width.
    polygon->vertices[0] = t_point(0, 0);
    polygon->vertices[1] = t_point(length, 0);
    polygon->vertices[2] = t_point(length, width);
    polygon->vertices[3] = t_point(0, width);
    // Only edges[1] is flagged, so one outline carries both straight and arc edges.
    if (with_arc)
        polygon->edges[1].is_arc = 1;
    // Bounding box and area are computed on the polygon itself, and the main shape's box is
    // updated only after the polygon is attached to it.
    polygon->update_bounding_box();
    polygon->compute_area();
    shape->main_shape->polygon = polygon;
    shape->main_shape->update_bounding_box();
    if (with_hole)
        shape->holes->push_back(new t_simple_shape(new t_circle(length / 2, width / 2, width / 4)));
    return shape;
}

t_shape* circle_outline(double radius)
{
    t_shape* shape = new t_shape();
    // The centre sits at (radius, radius), so the circle's box starts at the origin; a radius of
    // 50 gives 0..100 each way, which matches the disc's 100 by 100 size.
    shape->main_shape->circle = new t_circle(radius, radius, radius);
    shape->main_shape->update_bounding_box();
    return shape;
}

void sample_parts(t_parts_list& parts)
{
    t_part door;
    // Mixed-number lengths go through size_of, while plain sizes are assigned directly.
    door.length = size_of("720 1/2");
    door.width = 396;
    door.quantity = 2;
    door.grain = 1;
    // The label holds ";", the separator all CSV seeds are written with.
    door.label = "Door; left";
    door.customer = "Smith";
    door.material = "wood";
    // One side is an empty name, so the seeds carry both filled and empty edge band sides.
    door.edge_band = t_edge_band_sides("ABS", "", "ABS", "PVC");
    t_part shelf;
    shelf.length = 564.25;
    shelf.width = 300;
    shelf.quantity = 5;
    shelf.label = "Shelf";
    // The second part turns rotation off, so the seeds hold both settings.
    shelf.allow_rotation = 0;
    parts.push_back(door);
    parts.push_back(shelf);
}

void sample_shaped_parts(t_parts_list& parts)
{
    t_part plate;
    plate.length = 500;
    plate.width = 300;
    plate.quantity = 2;
    plate.material = "steel";
    plate.rotation_step = 90;
    plate.allow_mirror = 1;
    plate.shape.shape = rectangle_outline(500, 300, true, true);
    plate.shape.filename = "plate.dxf";
    const double angles[3] = {0, 90, 180};
    // The count 3 passed here must match the three entries of angles.
    plate.set_rotation_table(angles, 3);
    t_part disc;
    disc.length = 100;
    disc.width = 100;
    disc.quantity = 1;
    disc.material = "steel";
    disc.shape.shape = circle_outline(50);
    t_part bar;
    // The bar entry sets kind 1, width 0 and two angles, unlike the two flat shapes above.
    bar.kind = 1;
    bar.length = size_of("1200 3/4");
    bar.width = 0;
    bar.quantity = 4;
    bar.angle_1 = 45;
    bar.angle_2 = 90;
    bar.material = "pipe";
    parts.push_back(plate);
    parts.push_back(disc);
    parts.push_back(bar);
}

void sample_stock(t_stock_list& stock)
{
    t_stock_item board;
    board.length = 2800;
    board.width = 2070;
    board.quantity = 3;
    board.price = 41.5;
    board.label = "Chipboard";
    board.material = "wood";
    board.grain = 1;
    t_stock_item offcut;
    // The offcut has a fractional length, a priority and a top trim, none of which the board sets.
    offcut.length = size_of("1200 3/8");
    offcut.width = 600;
    offcut.quantity = 1;
    offcut.priority = 1;
    offcut.trim.top = 5;
    stock.push_back(board);
    stock.push_back(offcut);
}

void sample_shaped_stock(t_stock_list& stock)
{
    t_stock_item sheet;
    sheet.length = 1000;
    sheet.width = 800;
    sheet.quantity = 2;
    sheet.material = "steel";
    // The stock sheet gets a hole but no arc, unlike the plate part.
    sheet.shape.shape = rectangle_outline(1000, 800, true, false);
    t_stock_item bar;
    bar.kind = 1;
    bar.length = 6000;
    bar.width = 0;
    bar.quantity = 10;
    bar.material = "pipe";
    stock.push_back(sheet);
    stock.push_back(bar);
}

// The caller owns the returned layout. The sizes line up: piece 0 ends at x 720 1/2, the cut is at
// 722, piece 1 runs from 724 to 724 + 564.25 = 1288.25, and the waste starts at 1290 and runs to
// the board's 2800.
t_sheet_result* sample_layout()
{
    t_sheet_result* layout = new t_sheet_result();
    layout->board.length = 2800;
    layout->board.width = 2070;
    layout->board.label = "Chipboard";
    layout->quantity = 2;
    // The array is sized before its entries are filled in; cuts and wastes below follow the same
    // order.
    layout->resize_pieces(2);
    layout->pieces[0].length = size_of("720 1/2");
    layout->pieces[0].width = 396;
    layout->pieces[0].bottom_x = size_of("720 1/2");
    layout->pieces[0].bottom_y = 396;
    layout->pieces[0].label = "Door; left";
    layout->pieces[0].edge_band = t_edge_band_sides("ABS", "", "ABS", "PVC");
    layout->pieces[0].row_index = 0;
    layout->pieces[1].length = 564.25;
    layout->pieces[1].width = 300;
    layout->pieces[1].top_x = 724;
    layout->pieces[1].bottom_x = 1288.25;
    layout->pieces[1].bottom_y = 300;
    layout->pieces[1].row_index = 1;
    layout->resize_cuts(1);
    layout->cuts[0].top_x = 722;
    layout->cuts[0].bottom_x = 722;
    layout->cuts[0].bottom_y = 2070;
    layout->resize_wastes(1);
    layout->wastes[0].top_x = 1290;
    layout->wastes[0].bottom_x = 2800;
    layout->wastes[0].bottom_y = 2070;
    return layout;
}

// The caller owns the bar and its pieces array. The numbers add up: 1200 3/4 + 800 = 2000 3/4
// used, and 6000 - 2000 3/4 = 3999 1/4 waste; the second piece starts 4 after the first ends, at
// 1204 3/4.
t_bar* sample_bar()
{
    t_bar* bar = new t_bar();
    bar->length = 6000;
    bar->quantity = 1;
    bar->material = "pipe";
    bar->num_pieces = 2;
    // num_pieces is set to 2 above to match this array.
    bar->pieces = new t_bar_piece[2];
    bar->pieces[0].length = size_of("1200 3/4");
    bar->pieces[0].a1 = 45;
    bar->pieces[0].label = "leg";
    bar->pieces[1].length = 800;
    bar->pieces[1].start_x = size_of("1204 3/4");
    bar->utilized_length = size_of("2000 3/4");
    bar->waste = size_of("3999 1/4");
    return bar;
}

// The caller owns the sheet. The outline is built by rectangle_outline, its main shape is assigned
// into the sheet, and the temporary shape is then deleted.
t_true_shape_sheet* sample_nested_sheet()
{
    t_true_shape_sheet* sheet = new t_true_shape_sheet();
    sheet->material = "steel";
    sheet->label = "plate";
    sheet->quantity = 1;
    t_shape* outline = rectangle_outline(1000, 800, false, false);
    sheet->main_shape = *outline->main_shape;
    delete outline;
    // The capacity is set before allocate_pieces; num_pieces is set to 1 only after that, once
    // there is a slot to fill.
    sheet->piece_capacity = 1;
    sheet->allocate_pieces();
    sheet->num_pieces = 1;
    t_shape* piece = rectangle_outline(500, 300, false, true);
    sheet->pieces[0].main_shape = *piece->main_shape;
    delete piece;
    sheet->pieces[0].label = "plate";
    sheet->pieces[0].rotated_angle = 90;
    return sheet;
}

// A t_list holds untyped pointers, so the caller passes a typed destroy; clear then empties the
// list itself. The lambdas passed in capture nothing, so they convert to this function pointer.
void delete_items(t_list& list, void (*destroy)(void*))
{
    for (t_list_node* node = list.head; node != nullptr; node = node->next)
        destroy(node->item);
    list.clear();
}

void write_parts_seeds()
{
    t_parts_list parts;
    sample_parts(parts);
    // The parts list is written, then read back by written_xml to collect its names.
    written_xml(save_parts_file(parts, seed("parts_xml", "rectangular.xml").c_str()),
                seed("parts_xml", "rectangular.xml"));
    t_parts_list shaped;
    sample_shaped_parts(shaped);
    written_xml(save_parts_file_true_shape(shaped, seed("parts_xml", "true_shape.xml").c_str()),
                seed("parts_xml", "true_shape.xml"));
    // The same shaped list also goes through the linear writer, so one list seeds both forms.
    written_xml(save_parts_file_linear(shaped, seed("parts_xml", "linear.xml").c_str()), seed("parts_xml", "linear.xml"));
    t_parts_list empty;
    // An empty list gives the smallest file each writer produces.
    written_xml(save_parts_file(empty, seed("parts_xml", "empty.xml").c_str()), seed("parts_xml", "empty.xml"));

    // The CSV seeds are not XML, so expect only checks their writes and the message names just the
    // file.
    expect(write_parts_csv_plain(parts, seed("csv", "plain.csv").c_str(), ';'), "plain.csv");
    expect(write_parts_csv(parts, seed("csv", "full.csv").c_str(), ';'), "full.csv");
    expect(write_parts_csv_true_shape(shaped, seed("csv", "true_shape.csv").c_str(), ';'), "true_shape.csv");
    expect(write_parts_csv_linear(shaped, seed("csv", "linear.csv").c_str(), ';'), "linear.csv");
}

void write_stock_seeds()
{
    t_stock_list stock;
    sample_stock(stock);
    written_xml(save_stock_file(stock, seed("stock_xml", "rectangular.xml").c_str()), seed("stock_xml", "rectangular.xml"));
    t_stock_list shaped;
    sample_shaped_stock(shaped);
    written_xml(save_stock_file_true_shape(shaped, seed("stock_xml", "true_shape.xml").c_str()),
                seed("stock_xml", "true_shape.xml"));
    written_xml(save_stock_file_linear(shaped, seed("stock_xml", "linear.xml").c_str()), seed("stock_xml", "linear.xml"));

    expect(write_stock_csv(stock, seed("csv", "stock_full.csv").c_str(), ';'), "stock_full.csv");
    expect(write_stock_csv_plain(stock, seed("csv", "stock_plain.csv").c_str(), ';'), "stock_plain.csv");
}

void write_technical_seeds()
{
    t_technical_parameters parameters;
    // The first file is written from default parameters with one set of flags, and the second with
    // changed values and all flags true, so the two seeds differ.
    written_xml(save_technical_parameters_file(parameters, seed("technical_xml", "2d.xml").c_str(), false, true, false),
                seed("technical_xml", "2d.xml"));
    parameters.rectangular.cutter_thickness = size_of("0 1/8");
    parameters.rectangular.optimization_level = 7;
    parameters.round_to_fractional_index = 2;
    written_xml(save_technical_parameters_file(parameters, seed("technical_xml", "all.xml").c_str(), true, true, true),
                seed("technical_xml", "all.xml"));
}

void write_interface_seeds()
{
    t_interface_settings settings;
    t_interface_layout layout;
    // count must match the three widths filled in below.
    layout.PartsColsWidth.count = 3;
    layout.PartsColsWidth.widths[0] = 40;
    layout.PartsColsWidth.widths[1] = 80;
    layout.PartsColsWidth.widths[2] = 120;
    // The layout is a local object pointed to here and dropped again before the second save, so
    // no_layout.xml is written without it.
    settings.layout = &layout;
    settings.settings.language = "German";
    settings.import_parts_order.count = 3;
    // Three column indexes, in an order other than 0, 1, 2; count is set to 3 above to match.
    settings.import_parts_order.columns = new int32_t[3]{2, 0, 1};
    written_xml(save_interface_settings_file(settings, seed("interface_xml", "all.xml").c_str(), true, true, true),
                seed("interface_xml", "all.xml"));
    settings.layout = nullptr;
    written_xml(save_interface_settings_file(settings, seed("interface_xml", "no_layout.xml").c_str(), false, true, false),
                seed("interface_xml", "no_layout.xml"));
    // This file gets only the inner settings data, without the sections around it.
    written_xml(save_interface_settings_data_file(settings.settings, seed("interface_xml", "data.xml").c_str()),
                seed("interface_xml", "data.xml"));
}

void write_project_seeds()
{
    t_parts_list parts;
    sample_parts(parts);
    t_stock_list stock;
    sample_stock(stock);
    t_technical_parameters parameters;
    parameters.rectangular.optimization_level = 1;
    t_sheet_result_list sheets;
    sheets.push_back(sample_layout());
    t_project_info info;
    info.version = "2021.09.27.0";
    info.comments = "seed";
    // A fixed time, so that the seeds come out the same every time.
    info.creation_time.year = 121;
    info.creation_time.mon = 8;
    info.creation_time.mday = 27;
    info.creation_time.hour = 10;
    info.creation_time.min = 5;
    info.creation_time.sec = 59;
    info.creation_time.isdst = 0;
    t_interface_settings_data settings;
    t_adhesive_label_settings labels;
    t_sheet_bar_list materials;
    // set_defaults fills the list, so the material seeds start from the writer's own default
    // entries.
    materials.set_defaults();
    t_list bars;
    bars.push_back(sample_bar());

    std::string path = seed("project_xml", "application.xml");
    // Four pointer arguments are null here; everything.xml passes all of them, with the same
    // labels object for the last two.
    written_xml(save_project_file(path.c_str(), &parts, &stock, &parameters, nullptr, &sheets, nullptr, &info,
                                  &settings, nullptr, nullptr),
                path);
    path = seed("project_xml", "everything.xml");
    written_xml(save_project_file(path.c_str(), &parts, &stock, &parameters, &materials, &sheets, &bars, &info,
                                  &settings, &labels, &labels),
                path);
    path = seed("project_xml", "parts_only.xml");
    // A parts-only project file, written from the rectangular parts.
    written_xml(save_project_parts_file(path.c_str(), parts), path);

    t_parts_list shaped_parts;
    sample_shaped_parts(shaped_parts);
    t_stock_list shaped_stock;
    sample_shaped_stock(shaped_stock);
    t_list nested;
    nested.push_back(sample_nested_sheet());
    path = seed("project_xml", "true_shape.xml");
    // The true-shape project takes the shaped lists together with the rectangular layouts, the
    // bars and the nested sheet, with every flag true.
    written_xml(save_project_file_true_shape(path.c_str(), &shaped_parts, true, &shaped_stock, true, &materials,
                                             &parameters, true, &sheets, &bars, &nested, true, &info, &settings,
                                             &labels, &labels),
                path);
    t_linear_material_list linear;
    t_linear_material pipe;
    pipe.name = "pipe";
    pipe.oz_rotation_allowed = 0;
    // The project's linear material turns off oz rotation, while the one in write_material_seeds
    // turns off oy rotation.
    linear.add(pipe);
    path = seed("project_xml", "linear.xml");
    written_xml(save_project_file_linear(path.c_str(), &shaped_parts, &shaped_stock, &linear, &parameters, &bars,
                                         &info, &settings, &labels, &labels),
                path);

    // The optimisation run starts from what the application saves: whole
    // sizes, fractions, and decimals (one notation per file, as a run refuses
    // mixed ones), and every kind of part and stock.
    t_parts_list whole;
    t_part door;
    door.length = 720;
    door.width = 396;
    door.quantity = 3;
    door.grain = 1;
    whole.push_back(door);
    t_part shelf;
    shelf.length = 564;
    shelf.width = 300;
    shelf.quantity = 5;
    whole.push_back(shelf);
    t_stock_list boards;
    t_stock_item board;
    board.length = 2800;
    board.width = 2070;
    board.quantity = 2;
    board.grain = 1;
    boards.push_back(board);
    path = seed("project_run", "whole.xml");
    written_xml(save_project_file(path.c_str(), &whole, &boards, &parameters, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr),
                path);

    // Each run file starts as a copy of whole; here the door is 720 1/2 long and the shelf 300 3/8
    // wide.
    t_parts_list fractions = whole;
    fractions.items[0].length = size_of("720 1/2");
    fractions.items[1].width = size_of("300 3/8");
    path = seed("project_run", "fractions.xml");
    written_xml(save_project_file(path.c_str(), &fractions, &boards, &parameters, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr),
                path);

    t_parts_list decimals = whole;
    decimals.items[0].length = 720.5;
    decimals.items[1].width = 300.25;
    t_stock_list decimal_boards = boards;
    // A decimal top trim, so the stock side carries decimals too.
    decimal_boards.items[0].trim.top = 10.5;
    path = seed("project_run", "decimals.xml");
    written_xml(save_project_file(path.c_str(), &decimals, &decimal_boards, &parameters, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr),
                path);

    t_parts_list mixed = whole;
    // Five parts (the two rectangles plus plate, disc and bar) and three stock items go into one
    // true-shape file.
    mixed.push_back(shaped_parts.items[0]);
    mixed.push_back(shaped_parts.items[1]);
    mixed.push_back(shaped_parts.items[2]);
    t_stock_list mixed_stock = boards;
    mixed_stock.push_back(shaped_stock.items[0]);
    mixed_stock.push_back(shaped_stock.items[1]);
    path = seed("project_run", "every_kind.xml");
    written_xml(save_project_file_true_shape(path.c_str(), &mixed, true, &mixed_stock, true, nullptr, &parameters,
                                             true, nullptr, nullptr, nullptr, false, nullptr, nullptr, nullptr,
                                             nullptr),
                path);

    // bars and nested hold the heap objects from sample_bar and sample_nested_sheet, so they are
    // freed here through typed lambdas.
    delete_items(bars, [](void* item) { delete static_cast<t_bar*>(item); });
    delete_items(nested, [](void* item) { delete static_cast<t_true_shape_sheet*>(item); });
}

void write_material_seeds()
{
    t_embedded_file picture;
    picture.file_name = "oak.png";
    picture.data_length = 5;
    // Five bytes of data, matching data_length above.
    picture.data = new unsigned char[5]{0x89, 'P', 'N', 'G', 0};

    t_sheet_bar_list materials;
    materials.set_defaults();
    materials.items[0].label = "oak veneer";
    materials.items[0].default_image_file_name = "oak.png";
    // The old images array is freed before it is replaced by the array copy_embedded_files
    // returns, and num_images is set to match.
    delete[] materials.items[0].images;
    materials.items[0].images = copy_embedded_files(&picture, 1);
    materials.items[0].num_images = 1;
    std::string path = seed("material_xml", "sheet_bar_list.xml");
    written_xml(materials.save_file(path.c_str()), path);

    t_edge_band_list bands;
    bands.set_defaults();
    path = seed("material_xml", "edge_band_list.xml");
    written_xml(bands.save_file(path.c_str()), path);

    t_extra_component_list components;
    // Both items are pointers after resize; the second one keeps its default quantity.
    components.resize(2);
    components.items[0]->name = "screw";
    components.items[0]->quantity = 100;
    components.items[1]->name = "hinge";
    path = seed("material_xml", "extra_component_list.xml");
    written_xml(components.save_file(path.c_str()), path);

    t_linear_material_list linear;
    t_linear_material pipe;
    pipe.name = "pipe";
    pipe.oy_rotation_allowed = 0;
    linear.add(pipe);
    path = seed("material_xml", "linear_list.xml");
    written_xml(linear.save_file(path.c_str()), path);

    // Library item files: the target writes each input under all three item
    // names, so every seed serves every item reader.
    std::string library = folder_of("material_xml") + "library/";
    ::mkdir(library.c_str(), 0777);
    // Each item is saved into the scratch folder and then renamed to a seed name; the rename
    // expects the writer to use these file names, and a failed rename is not counted.
    written_xml(materials.items[0].save_to_library_folder(library.c_str()), library + "sheet_bar.xml");
    written_xml(bands.items[0].save_to_library_folder(library.c_str()), library + "edge_band.xml");
    written_xml(components.items[0]->save_to_library_folder(library.c_str()), library + "extra_component.xml");
    std::rename((library + "sheet_bar.xml").c_str(), seed("material_xml", "item_sheet_bar.xml").c_str());
    std::rename((library + "edge_band.xml").c_str(), seed("material_xml", "item_edge_band.xml").c_str());
    std::rename((library + "extra_component.xml").c_str(), seed("material_xml", "item_extra_component.xml").c_str());
    // Removing oak.png empties the folder, which rmdir needs, since it only removes an empty
    // folder.
    std::remove((library + "oak.png").c_str());
    ::rmdir(library.c_str());

    // Embedded files: "images" with "image" children, as the records hold them.
    t_embedded_file files[3];
    // files[0] is the five-byte picture, files[1] has a name but no data, and files[2] holds text.
    files[0] = picture;
    files[1].file_name = "empty.bin";
    files[2].file_name = "text.txt";
    files[2].data_length = 11;
    files[2].data = new unsigned char[11];
    // 11 bytes is "hello world" without its terminating zero.
    std::memcpy(files[2].data, "hello world", 11);
    pugi::xml_document doc;
    write_embedded_files_xml(xml_new_data(doc).append_child("images"), files, 3);
    path = seed("embedded_file", "images.xml");
    written_xml(xml_save_document(doc, path.c_str()), path);
}

// The older combined settings file "trvl.xml": the interface sections and
// the technical parameters under one "data"; both readers take it.
void write_combined_settings_seed()
{
    // Reads back the seeds written earlier, so it depends on write_interface_seeds and
    // write_technical_seeds having run first, which main arranges. If either file is missing, it
    // counts one failure and writes nothing.
    pugi::xml_document interface_doc;
    pugi::xml_document technical_doc;
    if (!interface_doc.load_file(seed("interface_xml", "all.xml").c_str()) ||
        !technical_doc.load_file(seed("technical_xml", "all.xml").c_str())) {
        ++g_failures;
        return;
    }
    pugi::xml_node data = interface_doc.child("data");
    // The technical_parameters element is copied in after the interface sections already under
    // data.
    data.append_copy(technical_doc.child("data").child("technical_parameters"));
    // The same combined document is saved unchanged into both targets.
    for (const char* target : {"interface_xml", "technical_xml"}) {
        const std::string path = seed(target, "trvl.xml");
        written_xml(xml_save_document(interface_doc, path.c_str()), path);
    }
}

void write_version_seeds()
{
    // The four texts are plain, with a trailing newline, with blanks and trailing words, and with
    // signs.
    write_text(seed("version_text", "current"), "2021.09.27.0");
    write_text(seed("version_text", "newer_line"), "2022.01.05.3\n");
    write_text(seed("version_text", "blanks"), " 2021. 9.27.1 trailing");
    write_text(seed("version_text", "signed"), "-1.+2.3.4");
}

void write_dictionary(const char* path)
{
    // A "#" line is a comment, and each further line is one quoted token, the format that
    // libFuzzer and AFL dictionaries use.
    std::ofstream out(path);
    out << "# Element names of the seed files (written by fuzz_make_corpus).\n";
    for (const std::string& name : g_names) {
        // A name "a" gives the lines "<a>" and "</a>", each in quotes.
        out << "\"<" << name << ">\"\n";
        out << "\"</" << name << ">\"\n";
    }
    // XML syntax tokens; the quotes inside the declaration are escaped with backslashes.
    out << "\"<?xml version=\\\"1.0\\\"?>\"\n\"<data>\"\n\"</data>\"\n\"<![CDATA[\"\n\"]]>\"\n\"&#\"\n\"&amp;\"\n";
    // Fraction endings, the largest double exponent, both int32 limits, nan, inf and the CSV
    // separator.
    out << "\" 1/2\"\n\" 3/8\"\n\"1e308\"\n\"-2147483648\"\n\"2147483647\"\n\"nan\"\n\"inf\"\n\";\"\n";
    expect((bool)out, path);
}

}  // namespace

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2, so it stays apart from status 1, which means some seed
    // failed.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <dictionary file>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    ::mkdir(g_root.c_str(), 0777);
    write_parts_seeds();
    write_stock_seeds();
    write_technical_seeds();
    write_interface_seeds();
    // The combined seed must come after the interface and technical seeds, as it reads their
    // files.
    write_combined_settings_seed();
    write_project_seeds();
    write_material_seeds();
    write_version_seeds();
    // Last, because g_names is filled only as the XML seeds are written.
    write_dictionary(argv[2]);
    return g_failures == 0 ? 0 : 1;
}
