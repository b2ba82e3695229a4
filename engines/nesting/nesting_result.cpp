/*
 * Turns nesting solutions into placed geometry and keeps the run's result. A t_nesting_piece owns
 * deep copies of a placed outline and its holes, a t_nesting_sheet owns the pieces of one stock
 * item, and t_nesting_result holds the sheet list plus the part-to-stock and stock-to-sheet
 * arrays. build_nesting_sheet fills a sheet from a solution: it copies each placement, rebuilds
 * the geometry from the part's oriented shapes and marks the part as placed on that stock item.
 * repeat_sheet clones a finished sheet onto further stock items, giving each piece an equal part
 * that is not yet placed. part_stock and stock_sheet exist only after clear, which fills them with
 * stock_count as the not-placed mark.
 */
#include "engines/nesting/nesting_result.h"

#include <cmath>

#include "engines/nesting/nesting_part.h"
#include "engines/nesting/nesting_solution.h"
#include "engines/nesting/nesting_part_list.h"
#include "engines/nesting/stock_shape.h"

// ---------------------------------------------------------------------------
// t_nesting_piece

t_nesting_piece::t_nesting_piece()
    : type(0), polygon(nullptr), circle(nullptr), holes(nullptr), num_holes(0), mirrored(0), rotation_index(0),
      index(-1), UserDefinedData(-1), offset_x(0), offset_y(0), position_x(0), position_y(0)
{
}

// Starts from the empty defaults, so operator= finds null pointers when it frees before copying.
t_nesting_piece::t_nesting_piece(const t_nesting_piece& other) : t_nesting_piece() { *this = other; }

t_nesting_piece& t_nesting_piece::operator=(const t_nesting_piece& other)
{
    // Self-assignment must return here, because clear_geometry would otherwise free the shapes
    // before they are copied.
    if (this == &other)
        return *this;
    clear_geometry();
    copy_placement(other);
    // Each piece gets its own duplicates of polygon, circle and holes. A hole array is copied only
    // when num_holes is above 0.
    if (other.polygon)
        polygon = new t_polygon(*other.polygon);
    if (other.circle)
        circle = new t_circle(*other.circle);
    if (other.holes && other.num_holes > 0) {
        holes = copy_hole_array(other.holes, other.num_holes);
        num_holes = other.num_holes;
    }
    offset_x = other.offset_x;
    offset_y = other.offset_y;
    return *this;
}

t_nesting_piece::~t_nesting_piece() { clear_geometry(); }

// Frees the shapes and sets num_holes to 0, but leaves the placement and offset_x/offset_y as they
// are.
void t_nesting_piece::clear_geometry()
{
    delete polygon;
    polygon = nullptr;
    delete circle;
    circle = nullptr;
    delete[] holes;
    holes = nullptr;
    num_holes = 0;
}

// Copies only the placement fields. Geometry and offsets stay untouched, which lets
// build_nesting_sheet take a solution's placement and then compute its own shapes.
void t_nesting_piece::copy_placement(const t_nesting_piece& other)
{
    type = other.type;
    mirrored = other.mirrored;
    rotation_index = other.rotation_index;
    index = other.index;
    UserDefinedData = other.UserDefinedData;
    position_x = other.position_x;
    position_y = other.position_y;
}

void t_nesting_piece::flip_x()
{
    // Mirrors every shape and refreshes its box. Negating offset_x keeps the stored translation
    // mirrored with the geometry; flip_y does the same for y.
    if (polygon) {
        polygon->flip_x();
        polygon->update_bounding_box();
    }
    if (circle) {
        circle->flip_x();
        circle->update_bounding_box();
    }
    for (int h = 0; h < num_holes && holes; ++h) {
        holes[h].flip_x();
        holes[h].shape.update_bounding_box();
    }
    offset_x = -offset_x;
}

void t_nesting_piece::flip_y()
{
    if (polygon) {
        polygon->flip_y();
        polygon->update_bounding_box();
    }
    if (circle) {
        circle->flip_y();
        circle->update_bounding_box();
    }
    for (int h = 0; h < num_holes && holes; ++h) {
        holes[h].flip_y();
        holes[h].shape.update_bounding_box();
    }
    offset_y = -offset_y;
}

void t_nesting_piece::rotate(const t_point& about, double angle_degrees)
{
    // The centre may be a field of this piece.
    const t_point centre = about;
    // Every shape turns about the copied point, so all of them share one centre even if turning
    // one shape would move the point that about refers to.
    if (polygon) {
        polygon->rotate(centre, angle_degrees);
        polygon->update_bounding_box();
    }
    if (circle) {
        circle->rotate(centre, angle_degrees);
        circle->update_bounding_box();
    }
    for (int h = 0; h < num_holes && holes; ++h) {
        holes[h].rotate(centre, angle_degrees);
        holes[h].shape.update_bounding_box();
    }
    // The stored offset is turned as a point about the same centre, so it stays in step with the
    // turned shapes.
    t_point offset(offset_x, offset_y);
    offset.rotate(centre, angle_degrees);
    offset_x = offset.x;
    offset_y = offset.y;
}

// ---------------------------------------------------------------------------
// t_nesting_sheet

t_nesting_sheet::t_nesting_sheet() : pieces(nullptr), num_pieces(0), index(-1), placed_area(0) {}

t_nesting_sheet::t_nesting_sheet(const t_nesting_sheet& other) : t_nesting_sheet() { *this = other; }

t_nesting_sheet& t_nesting_sheet::operator=(const t_nesting_sheet& other)
{
    if (this == &other)
        return *this;
    // Pieces are rebuilt from scratch. num_pieces follows other only when other has an array, and
    // each default piece is then deep-copied through the piece's operator=.
    delete[] pieces;
    pieces = nullptr;
    num_pieces = other.pieces ? other.num_pieces : 0;
    allocate_pieces();
    for (int i = 0; i < num_pieces; ++i)
        pieces[i] = other.pieces[i];
    index = other.index;
    placed_area = other.placed_area;
    return *this;
}

t_nesting_sheet::~t_nesting_sheet() { delete[] pieces; }

void t_nesting_sheet::allocate_pieces()
{
    // Earlier pieces are freed. A count below 1 becomes 0 with no array, so num_pieces and pieces
    // stay consistent.
    delete[] pieces;
    pieces = nullptr;
    if (num_pieces < 1) {
        num_pieces = 0;
        return;
    }
    pieces = new t_nesting_piece[num_pieces];
}

double sheet_utilization(const t_nesting_sheet& sheet, double stock_area)
{
    // A stock item without area (or with an unusable one) has nothing to use.
    if (!(stock_area > 0) || !std::isfinite(stock_area))
        return 0;
    // Example: 150 placed on a stock area of 600 gives 0.25.
    return sheet.placed_area / stock_area;
}

// ---------------------------------------------------------------------------
// t_nesting_result

t_nesting_result::t_nesting_result()
    : placed_count(0), part_stock(nullptr), stock_sheet(nullptr), stock_count(0), part_count(0), total_area(0),
      sheets(), search_seconds(0), allocated_parts(0), allocated_stock(0)
{
}

t_nesting_result::~t_nesting_result() { release(); }

void t_nesting_result::set_counts(int32_t stocks, int32_t parts)
{
    // Negative counts become 0. An array whose allocated size no longer matches its count is freed
    // so that clear can allocate it afresh; matching arrays keep their contents.
    stock_count = stocks > 0 ? stocks : 0;
    part_count = parts > 0 ? parts : 0;
    if (part_stock && allocated_parts != part_count) {
        delete[] part_stock;
        part_stock = nullptr;
        allocated_parts = 0;
    }
    if (stock_sheet && allocated_stock != stock_count) {
        delete[] stock_sheet;
        stock_sheet = nullptr;
        allocated_stock = 0;
    }
}

void t_nesting_result::clear()
{
    // The result owns the sheets in its list, so they are deleted before the list is emptied.
    for (t_list_node* node = sheets.head; node; node = node->next)
        delete static_cast<t_nesting_sheet*>(node->item);
    sheets.clear();
    // Counts changed without set_counts: make the arrays fit them again.
    set_counts(stock_count, part_count);
    if (!part_stock && part_count > 0) {
        part_stock = new int32_t[part_count];
        allocated_parts = part_count;
    }
    if (!stock_sheet && stock_count > 0) {
        stock_sheet = new int32_t[stock_count];
        allocated_stock = stock_count;
    }
    // stock_count is the mark for not placed in part_stock and for no sheet in stock_sheet, and
    // is_placed and repeat_sheet test against it. Example: with 3 stock items, every entry starts
    // at 3. search_seconds is kept; only release resets it.
    for (int i = 0; i < allocated_parts; ++i)
        part_stock[i] = stock_count;
    for (int i = 0; i < allocated_stock; ++i)
        stock_sheet[i] = stock_count;
    total_area = 0;
    placed_count = 0;
}

void t_nesting_result::release()
{
    for (t_list_node* node = sheets.head; node; node = node->next)
        delete static_cast<t_nesting_sheet*>(node->item);
    sheets.clear();
    delete[] part_stock;
    part_stock = nullptr;
    delete[] stock_sheet;
    stock_sheet = nullptr;
    allocated_parts = 0;
    allocated_stock = 0;
    stock_count = 0;
    part_count = 0;
    placed_count = 0;
    total_area = 0;
    search_seconds = 0;
}

t_nesting_sheet* t_nesting_result::sheet_at(int32_t i) const
{
    // An index out of range gives null instead of walking the list.
    if (i < 0 || i >= sheets.count)
        return nullptr;
    return static_cast<t_nesting_sheet*>(t_list::item_of(sheets.node_at(i)));
}

void t_nesting_result::append_sheet(t_nesting_sheet* sheet)
{
    // The result takes ownership of the sheet; null is ignored.
    if (sheet)
        sheets.push_back(sheet);
}

bool t_nesting_result::is_placed(int32_t p) const
{
    if (p < 0 || p >= allocated_parts || !part_stock)
        return false;
    return part_stock[p] != stock_count;
}

// ---------------------------------------------------------------------------
// Building and repeating sheets

namespace {

// The kept angle of rotation r of the part (0 when r is not a kept rotation).
double kept_angle(const t_nesting_part& part, int32_t r)
{
    // Without kept angles, or for an index outside the kept rotations, the piece is left unturned.
    if (!part.absolute_rotation_index || r < 0 || r >= part.num_rotations)
        return 0;
    return part.absolute_rotation_index[r];
}

// Min corner of the box of the stock item's oriented outline (refreshed by the
// stock preparation).
t_point oriented_stock_min(const t_stock_shape& item)
{
    t_point m(0, 0);
    // Any nonzero type reads the circle and type 0 the polygon. With neither, the origin is used.
    if (item.type != 0 && item.oriented_circle)
        m = item.oriented_circle->bbox.min;
    else if (item.type == 0 && item.oriented_polygon && item.oriented_polygon->num_vertices > 0)
        m = item.oriented_polygon->bbox.min;
    // An outline that was never prepared still has the empty box.
    if (!(std::fabs(m.x) < k_empty_box_extent / 2) || !(std::fabs(m.y) < k_empty_box_extent / 2))
        return t_point(0, 0);
    return m;
}

void mirror_shape_like_outline(t_hole& hole, uint8_t orientation_direction)
{
    // Direction 1 mirrors top to bottom and any other direction left to right, the same choice the
    // outline branches of place_piece_geometry make.
    if (orientation_direction == 1)
        hole.flip_y();
    else
        hole.flip_x();
}

// The placed geometry of one piece; the piece already holds its placement.
void place_piece_geometry(t_nesting_piece& piece, const t_nesting_part& part, const t_point& stock_min,
                          const t_true_shape_parameters& parameters, uint8_t orientation_mirrored,
                          uint8_t orientation_direction)
{
    // Starts without shapes, so an early return below leaves the piece with its placement, no
    // geometry and its earlier offsets.
    piece.clear_geometry();
    piece.type = part.type;
    const double angle = kept_angle(part, piece.rotation_index);
    // The translation starts at the placement in stock coordinates. A nonzero cutter_type also
    // moves it back by one cutter diameter in x and y.
    double offset_x = stock_min.x + piece.position_x;
    double offset_y = stock_min.y + piece.position_y;
    if (parameters.cutter_type != 0) {
        offset_x -= parameters.cutter_diameter;
        offset_y -= parameters.cutter_diameter;
    }

    // The turn and mirror of the holes follow the outline's, so that the
    // holes stay where the part's raster had them.
    double hole_angle = angle;
    bool mirror_holes = piece.mirrored != 0;
    t_point centre(part.rot_center_x, part.rot_center_y);

    if (part.type == 1) {
        if (!part.oriented_circle || !part.offset_circle || !part.initial_circle)
            return;
        // A circle turns about its own supplied centre, and its holes below use the same centre.
        centre = part.initial_circle->center;
        t_circle* circle = new t_circle(*part.oriented_circle);
        circle->rotate(centre, angle);
        // A circle's prepared holes were turned by the plain angle and its
        // mirrored raster is the left-right (or top-bottom) image about the
        // centre line: turn and mirror the circle and its holes together.
        if (piece.mirrored) {
            if (orientation_direction == 1)
                circle->flip_y();
            else
                circle->flip_x();
        }
        circle->update_bounding_box();
        // Subtracting the turned box min and the offset circle's inflated min puts the box min at
        // stock_min + position - inflated_min. Example with cutter_type 0: stock min x 10,
        // position 100, inflated_min_x 2 and box min x 30 give offset_x 78, so the box min moves
        // to 108.
        offset_x -= part.offset_circle->inflated_min_x + circle->bbox.min.x;
        offset_y -= part.offset_circle->inflated_min_y + circle->bbox.min.y;
        circle->translate(offset_x, offset_y);
        piece.circle = circle;
    } else {
        const int32_t r = piece.rotation_index;
        if (!part.oriented_polygon || !part.offset_polygons || r < 0 || r >= part.num_rotations)
            return;
        // With orientation_mirrored 1, the polygon and its holes turn by the negated kept angle.
        // Circle parts keep the plain angle.
        if (orientation_mirrored == 1)
            hole_angle = -angle;
        t_polygon* polygon = new t_polygon(*part.oriented_polygon);
        polygon->rotate(centre, hole_angle);
        if (piece.mirrored) {
            if (orientation_direction == 1)
                polygon->flip_y();
            else
                polygon->flip_x();
        }
        polygon->update_bounding_box();
        // The offset outline of the same kept rotation r supplies the inflated min, so the polygon
        // lands the same way as in the circle case.
        const t_inflated_polygon& offset = part.offset_polygons[r];
        offset_x -= offset.inflated_min_x + polygon->bbox.min.x;
        offset_y -= offset.inflated_min_y + polygon->bbox.min.y;
        polygon->translate(offset_x, offset_y);
        piece.polygon = polygon;
    }
    // The final translation is stored so that flip_x, flip_y and rotate can keep it in step with
    // the shapes.
    piece.offset_x = offset_x;
    piece.offset_y = offset_y;

    // Each hole gets the outline's turn, mirror and translation, so it keeps its position inside
    // the part. A hole's UserDefinedData comes from the supplied holes, or is -1 without them.
    if (part.num_holes > 0 && part.oriented_holes) {
        piece.holes = new t_hole[part.num_holes];
        piece.num_holes = part.num_holes;
        for (int h = 0; h < part.num_holes; ++h) {
            t_hole& hole = piece.holes[h];
            hole.UserDefinedData = part.holes ? part.holes[h].UserDefinedData : -1;
            hole.shape = part.oriented_holes[h].shape;
            hole.rotate(centre, hole_angle);
            if (mirror_holes)
                mirror_shape_like_outline(hole, orientation_direction);
            hole.shape.update_bounding_box();
            hole.shape.translate(offset_x, offset_y);
        }
    }
}

} // namespace

void build_nesting_sheet(const t_nesting_solution& solution, t_nesting_result& result,
                         const t_nesting_part_list& parts, const t_nesting_stock_list& stock, t_nesting_sheet& sheet,
                         int32_t stock_index, const t_true_shape_parameters& parameters,
                         uint8_t orientation_mirrored, uint8_t orientation_direction)
{
    // The piece count is placed_count clamped to 0..count, and 0 without placements. Example:
    // placed_count 7 with count 5 gives 5 pieces.
    int32_t placed = solution.placements ? solution.placed_count : 0;
    if (placed > solution.count)
        placed = solution.count;
    if (placed < 0)
        placed = 0;
    // The piece array is made again only when the count changes or the array is missing. Kept
    // pieces are cleared one by one in the loop.
    if (sheet.num_pieces != placed || (placed > 0 && !sheet.pieces)) {
        sheet.num_pieces = placed;
        sheet.allocate_pieces();
    }
    sheet.index = stock_index;

    t_point stock_min(0, 0);
    if (stock_index >= 0 && stock_index < stock.count && stock.items)
        stock_min = oriented_stock_min(stock.items[stock_index]);

    for (int f = 0; f < sheet.num_pieces; ++f) {
        t_nesting_piece& piece = sheet.pieces[f];
        piece.clear_geometry();
        piece.copy_placement(solution.placements[f]);
        const int32_t p = piece.index;
        // A placement that names no part of the list stays as copied, without geometry, and marks
        // no part as placed.
        if (p < 0 || p >= parts.count || !parts.items)
            continue;
        // Marks the part as placed on this stock item; is_placed and repeat_sheet read this mark.
        if (result.part_stock && p < result.allocated_parts)
            result.part_stock[p] = stock_index;
        const t_nesting_part& part = parts.items[p];
        piece.UserDefinedData = part.UserDefinedData;
        place_piece_geometry(piece, part, stock_min, parameters, orientation_mirrored, orientation_direction);
    }
    // The sheet's area is taken from the solution, not summed over the pieces.
    sheet.placed_area = solution.placed_area;
}

int32_t repeat_sheet(const t_nesting_sheet& sheet, const t_nesting_part_list& parts, t_nesting_result& result,
                     int32_t n, int32_t a, const t_true_shape_parameters& parameters, const int32_t* stock_order)
{
    // Returns how many stock items hold the sheet, the original included. Missing arguments or a
    // missing part_stock give 1.
    if (!stock_order || a < 0 || !result.part_stock)
        return 1;
    // The run cannot reach past the end of the stock order.
    if (n > result.stock_count - a)
        n = result.stock_count - a;
    // A nonzero rotation_center compares parts without their rotation centres.
    const bool ignore_centre = parameters.rotation_center != 0;
    const int32_t part_count = parts.count < result.allocated_parts ? parts.count : result.allocated_parts;

    for (int32_t i = 1; i < n; ++i) {
        const int32_t target = stock_order[a + i];
        t_nesting_sheet* copy = new t_nesting_sheet(sheet);
        bool complete = true;
        for (int j = 0; j < copy->num_pieces && complete; ++j) {
            t_nesting_piece& piece = copy->pieces[j];
            const int32_t original = piece.index;
            int32_t found = -1;
            if (original >= 0 && original < parts.count) {
                const t_nesting_part& model = parts.items[original];
                // Each piece takes the first usable, not yet placed part that equals the part it
                // was built for. The copy's geometry is reused unchanged; only the part index and
                // the user data are replaced, hole by hole as far as both have holes.
                for (int32_t p = 0; p < part_count; ++p) {
                    if (result.part_stock[p] != result.stock_count || !parts.items[p].is_usable())
                        continue;
                    if (parts.items[p].equals(model, ignore_centre, parameters.precision)) {
                        found = p;
                        break;
                    }
                }
            }
            if (found < 0) {
                complete = false;
                break;
            }
            const t_nesting_part& part = parts.items[found];
            piece.index = part.index;
            piece.UserDefinedData = part.UserDefinedData;
            for (int h = 0; h < piece.num_holes && piece.holes && h < part.num_holes && part.holes; ++h)
                piece.holes[h].UserDefinedData = part.holes[h].UserDefinedData;
            // Marking the part at once keeps a later piece of the same copy from choosing it
            // again.
            result.part_stock[found] = target;
        }
        // When any piece finds no part, every part marked with target goes back to not placed, the
        // copy is discarded and the count so far is returned. Example: with n 4, if the third
        // stock item of the run fails, the call returns 2.
        if (!complete) {
            for (int32_t p = 0; p < part_count; ++p)
                if (result.part_stock[p] == target)
                    result.part_stock[p] = result.stock_count;
            delete copy;
            return i;
        }
        copy->index = target;
        // stock_sheet records the list position the copy is about to take, since append_sheet adds
        // it at the end.
        if (result.stock_sheet && target >= 0 && target < result.allocated_stock)
            result.stock_sheet[target] = result.sheets.count;
        result.total_area += copy->placed_area;
        result.placed_count += copy->num_pieces;
        result.append_sheet(copy);
    }
    // An n of 1 or less, after clamping, still counts the original sheet.
    return n > 1 ? n : 1;
}
