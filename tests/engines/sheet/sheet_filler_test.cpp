#include "engines/sheet/sheet_filler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct part_entry {
    int32_t length;
    int32_t width;
    uint8_t allow_rotation;
    uint8_t stored_rotated;
};

// A filler holding the given parts, as the driver writes them.
void give_parts(t_sheet_filler& filler, const std::vector<part_entry>& entries)
{
    filler.allocate_parts(int32_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const part_entry& e = entries[i];
        filler.set_part(int32_t(i), e.length, e.width, e.allow_rotation, 500 + int64_t(i), 1, e.stored_rotated);
    }
}

// The filler's layout as a strategy would leave it before counting: the
// given pieces on a sheet, their parts marked as placed.
void lay_pieces(t_sheet_filler& filler, const std::vector<t_sheet_piece>& pieces)
{
    t_sheet_work_layout& layout = filler.layout;
    layout.release();
    layout.part_count = filler.number_of_parts;
    layout.L = 2000;
    layout.W = 1000;
    layout.allocate();
    layout.reset();
    for (const t_sheet_piece& p : pieces) {
        layout.pieces[layout.num_pieces++] = p;
        layout.part_repetition[p.part_index] = 0;
    }
}

t_sheet_piece piece(int32_t x, int32_t y, int32_t length, int32_t width, int32_t part, uint8_t rotated,
                    int64_t user_data)
{
    t_sheet_piece p;
    p.top_x = x;
    p.top_y = y;
    p.bottom_x = x + length;
    p.bottom_y = y + width;
    p.length = length;
    p.width = width;
    p.part_index = part;
    p.rotated = rotated;
    p.user_data = user_data;
    return p;
}

struct repeated {
    int32_t part = -7;
    uint8_t rotated = 9;
    int64_t user_data = -7;
};

repeated read_copy(const t_sheet_filler& filler, int32_t i, int32_t r)
{
    repeated out;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_TRUE(filler.get_repeated_piece(i, r, x1, y1, x2, y2, out.part, out.rotated, out.user_data));
    EXPECT_EQ(filler.layout.pieces[i].top_x, x1);
    EXPECT_EQ(filler.layout.pieces[i].bottom_y, y2);
    return out;
}

}  // namespace

TEST(SheetFiller, ConstructionDefaults)
{
    t_sheet_filler filler;
    EXPECT_EQ(1, filler.parameters.optimization_level);
    EXPECT_EQ(1, filler.parameters.cut_all_strips_first);
    EXPECT_EQ(2, filler.parameters.number_of_stages);
    EXPECT_EQ(0, filler.parameters.maximal_cut_length);
    EXPECT_EQ(0, filler.parameters.cutter_thickness);
    EXPECT_DOUBLE_EQ(0.1, filler.mutation_rate);
    EXPECT_EQ(1, filler.generations_without_improvement);
    EXPECT_EQ(1, filler.layout_ready);
    EXPECT_EQ(0, filler.maximal_cut_length_given);
    EXPECT_EQ(-1, filler.running_strategy());
    EXPECT_FALSE(filler.progress_callback.is_set());
    EXPECT_FALSE(filler.layout_callback.is_set());
    EXPECT_EQ(0, filler.get_number_of_parts());
}

TEST(SheetFiller, SettersClampTheirValues)
{
    t_sheet_filler filler;
    filler.set_sheet_width(-5);
    EXPECT_EQ(0, filler.get_sheet_width());
    filler.set_sheet_length(-5);  // stored as given
    EXPECT_EQ(-5, filler.get_sheet_length());
    filler.set_trim_top(-1);
    filler.set_trim_left(4);
    filler.set_trim_bottom(-9);
    filler.set_trim_right(7);
    EXPECT_EQ(0, filler.get_trim_top());
    EXPECT_EQ(4, filler.get_trim_left());
    EXPECT_EQ(0, filler.get_trim_bottom());
    EXPECT_EQ(7, filler.get_trim_right());
    filler.set_level(0);
    EXPECT_EQ(1, filler.get_level());
    filler.set_level(-3);
    EXPECT_EQ(1, filler.get_level());
    filler.set_level(40);
    EXPECT_EQ(40, filler.get_level());
    filler.set_minimal_break_width(-2);
    filler.set_minimal_break_length(-2);
    EXPECT_EQ(0, filler.get_minimal_break_width());
    EXPECT_EQ(0, filler.get_minimal_break_length());
    filler.set_minimal_break_width(12);
    filler.set_minimal_break_length(13);
    EXPECT_EQ(12, filler.get_minimal_break_width());
    EXPECT_EQ(13, filler.get_minimal_break_length());

    filler.set_first_direction_multi_stages(1);
    EXPECT_EQ(1, filler.get_first_direction_multi_stages());
    filler.set_first_direction_multi_stages(2);
    EXPECT_EQ(0, filler.get_first_direction_multi_stages());
    filler.set_size_tolerance(5);
    filler.set_size_tolerance(-1);
    EXPECT_EQ(5, filler.get_size_tolerance());
    filler.set_waste_type(1);
    filler.set_waste_type(2);
    EXPECT_EQ(1, filler.get_waste_type());
    filler.set_only_pieces_of_the_same_size_in_a_strip(1);
    filler.set_only_pieces_of_the_same_size_in_a_strip(3);
    EXPECT_EQ(1, filler.get_only_pieces_of_the_same_size_in_a_strip());
    filler.set_maximal_cut_length(-4);
    EXPECT_EQ(0, filler.get_maximal_cut_length());
    EXPECT_EQ(0, filler.maximal_cut_length_given);
    filler.set_maximal_cut_length(2500);
    EXPECT_EQ(2500, filler.get_maximal_cut_length());
    EXPECT_EQ(1, filler.maximal_cut_length_given);
}

// The four spare settings: one setter call after another on one filler, each
// row the setting, the value given, whether a strategy is at work, and the
// four values afterwards.
TEST(SheetFiller, SpareSettingsFollowTheirStoreRules)
{
    t_sheet_filler filler;
    EXPECT_EQ(0, filler.spare_work);
    EXPECT_EQ(0, filler.get_spare_setting_1());
    EXPECT_EQ(0, filler.get_spare_setting_2());
    EXPECT_EQ(0, filler.get_spare_setting_3());
    EXPECT_EQ(0, filler.get_spare_setting_4());

    struct step {
        int setting;     // 1 .. 4; 33 puts the value straight into the third
        int32_t value;
        bool at_work;    // layout_ready 0
        int32_t after[4];
    };
    const step steps[] = {
        {1, 1, false, {1, 0, 0, 0}},
        {1, 7, false, {7, 0, 0, 0}},    // stored: the current value was 1
        {1, 0, false, {7, 0, 0, 0}},    // refused: the current value is 7
        {2, 2, false, {7, 0, 0, 0}},    // refused: only 0 and 1 are stored
        {2, 1, false, {7, 1, 0, 0}},
        {2, -1, false, {7, 1, 0, 0}},
        {2, 0, true, {7, 1, 0, 0}},     // refused while a strategy works
        {3, 5, false, {7, 1, 0, 0}},    // the third is 0: 0 stored
        {4, 6, false, {7, 1, 0, 0}},
        {33, 2, false, {7, 1, 2, 0}},
        {4, 6, false, {7, 1, 2, 6}},    // the third is positive: stored
        {4, 8, true, {7, 1, 2, 6}},
        {3, -4, false, {7, 1, -4, 6}},  // stored while the third was positive
        {4, 9, false, {7, 1, -4, 0}},   // the third is no longer positive: 0
        {3, 5, false, {7, 1, 0, 0}},
    };
    for (const step& s : steps) {
        filler.layout_ready = s.at_work ? 0 : 1;
        switch (s.setting) {
        case 1: filler.set_spare_setting_1(s.value); break;
        case 2: filler.set_spare_setting_2(s.value); break;
        case 3: filler.set_spare_setting_3(s.value); break;
        case 4: filler.set_spare_setting_4(s.value); break;
        default: filler.spare_setting_3 = s.value; break;
        }
        const int32_t got[4] = {filler.get_spare_setting_1(), filler.get_spare_setting_2(),
                                filler.get_spare_setting_3(), filler.get_spare_setting_4()};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(got[k], s.after[k]) << "setting " << s.setting << " value " << s.value << ", field " << k + 1;
    }
    filler.layout_ready = 1;
    EXPECT_EQ(0, filler.spare_work);
}

TEST(SheetFiller, SetParametersNotesAGivenCutLength)
{
    t_sheet_filler filler;
    t_sheet_parameters p;
    p.cutter_thickness = 4;
    p.optimization_level = 17;
    p.maximal_cut_length = 0;
    p.first_direction_multi_stages = 2;
    filler.set_parameters(p);
    EXPECT_EQ(4, filler.get_cutter_thickness());
    EXPECT_EQ(17, filler.get_level());
    EXPECT_EQ(2, filler.get_first_direction_multi_stages());
    EXPECT_EQ(0, filler.maximal_cut_length_given);
    p.maximal_cut_length = 1073741824;
    filler.set_parameters(p);
    EXPECT_EQ(1, filler.maximal_cut_length_given);
    EXPECT_EQ(1073741824, filler.get_maximal_cut_length());
}

// The new rate decides whether it is stored, not the one held before.
TEST(SheetFiller, MutationRateTestsTheNewValue)
{
    t_sheet_filler filler;
    filler.set_mutation_rate(0.2);
    EXPECT_DOUBLE_EQ(0.2, filler.get_mutation_rate());
    filler.set_mutation_rate(2.0);
    EXPECT_DOUBLE_EQ(0.2, filler.get_mutation_rate());
    filler.set_mutation_rate(-0.5);
    EXPECT_DOUBLE_EQ(0.2, filler.get_mutation_rate());
    filler.set_mutation_rate(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(0.2, filler.get_mutation_rate());
    filler.set_mutation_rate(1.0);
    EXPECT_DOUBLE_EQ(1.0, filler.get_mutation_rate());
    filler.set_mutation_rate(0.0);
    EXPECT_DOUBLE_EQ(0.0, filler.get_mutation_rate());
    // A bad rate held from elsewhere is replaced by a good one.
    filler.mutation_rate = 2.0;
    filler.set_mutation_rate(0.3);
    EXPECT_DOUBLE_EQ(0.3, filler.get_mutation_rate());
}

TEST(SheetFiller, PartArray)
{
    t_sheet_filler filler;
    filler.allocate_parts(3);
    ASSERT_EQ(3, filler.get_number_of_parts());
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(0, filler.parts[i].length);
        EXPECT_EQ(0, filler.parts[i].allow_rotation);
        EXPECT_EQ(0, filler.parts[i].stored_rotated);
        EXPECT_EQ(i, filler.parts[i].index);
        EXPECT_EQ(-1, filler.parts[i].user_data);
        EXPECT_EQ(0, filler.parts[i].fit_count);
    }
    filler.set_part(1, 300, 200, 1, 77, 4, 1);
    EXPECT_EQ(300, filler.parts[1].length);
    EXPECT_EQ(200, filler.parts[1].width);
    EXPECT_EQ(1, filler.parts[1].allow_rotation);
    EXPECT_EQ(77, filler.parts[1].user_data);
    EXPECT_EQ(4, filler.parts[1].fit_count);
    EXPECT_EQ(1, filler.parts[1].stored_rotated);
    EXPECT_EQ(1, filler.parts[1].index);
    int32_t length = 0, width = 0;
    uint8_t rotation = 0;
    int64_t user = 0;
    EXPECT_TRUE(filler.get_part(1, length, width, rotation, user));
    EXPECT_EQ(300, length);
    EXPECT_EQ(77, user);

    // Out of range: nothing happens.
    filler.set_part(3, 1, 1, 0, 0, 0, 0);
    filler.set_part(-1, 1, 1, 0, 0, 0, 0);
    EXPECT_FALSE(filler.get_part(3, length, width, rotation, user));

    // The count never reaches past the array; entries beyond it are refused.
    filler.set_number_of_parts(1);
    filler.set_part(2, 9, 9, 0, 0, 0, 0);
    EXPECT_EQ(0, filler.parts[2].length);
    filler.set_number_of_parts(50);
    EXPECT_EQ(3, filler.get_number_of_parts());
    filler.set_number_of_parts(-2);
    EXPECT_EQ(0, filler.get_number_of_parts());

    // The same size again resets the entries.
    filler.allocate_parts(3);
    EXPECT_EQ(0, filler.parts[1].length);
    EXPECT_EQ(-1, filler.parts[1].user_data);
    filler.allocate_parts(0);
    EXPECT_EQ(nullptr, filler.parts);
    EXPECT_EQ(0, filler.get_number_of_parts());
    filler.set_number_of_parts(4);
    EXPECT_EQ(0, filler.get_number_of_parts());
}

TEST(SheetFiller, GuardedOperationsRefuseWhileALayoutIsBuilt)
{
    t_sheet_filler filler;
    give_parts(filler, {{100, 50, 1, 0}});
    lay_pieces(filler, {piece(0, 0, 100, 50, 0, 0, 500)});
    filler.count_repetitions();
    filler.layout_ready = 0;  // as while a strategy works
    filler.set_level(9);
    filler.set_sheet_width(40);
    filler.set_trim_top(3);
    filler.set_minimal_break_width(8);
    filler.set_part(0, 1, 1, 0, 0, 0, 0);
    filler.allocate_parts(5);
    t_sheet_parameters p;
    filler.set_parameters(p);
    EXPECT_EQ(1, filler.get_level());
    EXPECT_EQ(0, filler.get_sheet_width());
    EXPECT_EQ(0, filler.get_trim_top());
    EXPECT_EQ(0, filler.get_minimal_break_width());
    EXPECT_EQ(100, filler.parts[0].length);
    EXPECT_EQ(1, filler.get_number_of_parts());
    EXPECT_EQ(1, filler.parameters.cut_all_strips_first);
    EXPECT_EQ(0, filler.get_number_of_pieces());
    EXPECT_EQ(0, filler.get_number_of_wastes());
    EXPECT_EQ(0, filler.get_part_repetition(0));
    int32_t x1 = -3, y1 = -3, x2 = -3, y2 = -3, part = -3;
    uint8_t rotated = 3;
    int64_t user = -3;
    EXPECT_FALSE(filler.get_repeated_piece(0, 0, x1, y1, x2, y2, part, rotated, user));
    EXPECT_EQ(-3, x1);
    // Not guarded.
    filler.set_sheet_length(70);
    filler.set_generations_limit(6);
    filler.set_mutation_rate(0.4);
    EXPECT_EQ(70, filler.get_sheet_length());
    EXPECT_EQ(6, filler.generations_without_improvement);
    EXPECT_DOUBLE_EQ(0.4, filler.get_mutation_rate());

    filler.stop();
    EXPECT_EQ(1, filler.layout_ready);
    EXPECT_EQ(1, filler.genetic_search.stop);
    EXPECT_EQ(1, filler.genetic_search_2.stop_requested);
    EXPECT_EQ(1, filler.get_number_of_pieces());
}

TEST(SheetFiller, RepeatedPieceOfTheLayoutItself)
{
    t_sheet_filler filler;
    give_parts(filler, {{400, 300, 1, 0}, {200, 100, 0, 0}});
    lay_pieces(filler, {piece(0, 0, 300, 400, 0, 1, 500), piece(310, 0, 200, 100, 1, 0, 501)});
    filler.count_repetitions();
    EXPECT_EQ(1, filler.get_repetitions());
    const repeated a = read_copy(filler, 0, 0);
    EXPECT_EQ(0, a.part);
    EXPECT_EQ(1, a.rotated);
    EXPECT_EQ(500, a.user_data);
    const repeated b = read_copy(filler, 1, 0);
    EXPECT_EQ(1, b.part);
    EXPECT_EQ(501, b.user_data);
    int32_t x1 = -3, y1 = -3, x2 = -3, y2 = -3, part = -3;
    uint8_t rotated = 3;
    int64_t user = -3;
    EXPECT_FALSE(filler.get_repeated_piece(0, 1, x1, y1, x2, y2, part, rotated, user));
    EXPECT_FALSE(filler.get_repeated_piece(2, 0, x1, y1, x2, y2, part, rotated, user));
    EXPECT_EQ(-3, part);
    EXPECT_EQ(1, filler.is_part_on_layout(1));
}

// Two equal parts and a layout holding one: a second identical sheet takes
// the other. Three equal parts and a layout of two: the third cannot make a
// whole copy and stays free.
TEST(SheetFiller, CountRepetitions)
{
    {
        t_sheet_filler filler;
        give_parts(filler, {{600, 600, 1, 0}, {600, 600, 1, 0}});
        lay_pieces(filler, {piece(0, 0, 600, 600, 0, 0, 500)});
        filler.count_repetitions();
        EXPECT_EQ(2, filler.get_repetitions());
        EXPECT_EQ(0, filler.get_part_repetition(0));
        EXPECT_EQ(1, filler.get_part_repetition(1));
        const repeated copy = read_copy(filler, 0, 1);
        EXPECT_EQ(1, copy.part);
        EXPECT_EQ(501, copy.user_data);
        EXPECT_EQ(0, copy.rotated);
    }
    {
        t_sheet_filler filler;
        give_parts(filler, {{400, 1000, 1, 0}, {400, 1000, 1, 0}, {400, 1000, 1, 0}});
        lay_pieces(filler, {piece(0, 0, 400, 1000, 0, 0, 500), piece(400, 0, 400, 1000, 1, 0, 501)});
        filler.count_repetitions();
        EXPECT_EQ(1, filler.get_repetitions());
        EXPECT_EQ(0, filler.get_part_repetition(0));
        EXPECT_EQ(0, filler.get_part_repetition(1));
        EXPECT_EQ(-1, filler.get_part_repetition(2));
    }
    {
        // Five parts, two on the layout: two whole copies, the fifth stays free.
        t_sheet_filler filler;
        give_parts(filler, {{400, 900, 1, 0}, {400, 900, 1, 0}, {400, 900, 1, 0}, {400, 900, 1, 0},
                            {400, 900, 1, 0}});
        lay_pieces(filler, {piece(0, 0, 400, 900, 0, 0, 500), piece(400, 0, 400, 900, 1, 0, 501)});
        filler.count_repetitions();
        EXPECT_EQ(2, filler.get_repetitions());
        EXPECT_EQ(1, filler.get_part_repetition(2));
        EXPECT_EQ(1, filler.get_part_repetition(3));
        EXPECT_EQ(-1, filler.get_part_repetition(4));
        EXPECT_EQ(2, read_copy(filler, 0, 1).part);
        EXPECT_EQ(3, read_copy(filler, 1, 1).part);
    }
    {
        // No pieces: one sheet, nothing marked.
        t_sheet_filler filler;
        give_parts(filler, {{400, 900, 1, 0}});
        lay_pieces(filler, {});
        filler.count_repetitions();
        EXPECT_EQ(1, filler.get_repetitions());
        EXPECT_EQ(-1, filler.get_part_repetition(0));
    }
}

// The copy's rotated flag is told against its own part. A 500 x 300 part with
// grain 1 and a 300 x 500 part with grain 2 on a grain-1 sheet are both held
// as 500 x 300, the second turned: on a copy it lies turned.
TEST(SheetFiller, CopiesLieTheWayTheirOwnPartsNeed)
{
    struct row {
        part_entry first;
        part_entry second;
        uint8_t layout_rotated;    // rotated flag of the first part's piece
        int32_t piece_length;      // the piece as it lies
        int32_t piece_width;
        int32_t repetitions;
        uint8_t copy_rotated;
    };
    const row rows[] = {
        // Grain parts, the second held turned.
        {{500, 300, 0, 0}, {500, 300, 0, 1}, 0, 500, 300, 2, 1},
        // The other way round.
        {{500, 300, 0, 1}, {500, 300, 0, 0}, 1, 500, 300, 2, 0},
        // Both held turned.
        {{500, 300, 0, 1}, {500, 300, 0, 1}, 1, 500, 300, 2, 1},
        // Free parts: the copy lies as the piece does.
        {{500, 300, 1, 0}, {500, 300, 1, 0}, 1, 300, 500, 2, 1},
        // Free parts of exchanged sizes: the second turned against its own size.
        {{500, 300, 1, 0}, {300, 500, 1, 0}, 0, 500, 300, 2, 1},
        {{500, 300, 1, 0}, {300, 500, 1, 0}, 1, 300, 500, 2, 0},
        // The piece lies turned; an equal part that may not turn cannot take
        // its place.
        {{500, 300, 1, 0}, {500, 300, 0, 0}, 1, 300, 500, 1, 0},
        // A square that may not turn takes a turned square's place unturned.
        {{400, 400, 1, 0}, {400, 400, 0, 0}, 1, 400, 400, 2, 0},
    };
    int k = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(k++);
        t_sheet_filler filler;
        give_parts(filler, {r.first, r.second});
        lay_pieces(filler, {piece(0, 0, r.piece_length, r.piece_width, 0, r.layout_rotated, 500)});
        filler.count_repetitions();
        EXPECT_EQ(r.repetitions, filler.get_repetitions());
        if (r.repetitions == 2) {
            const repeated copy = read_copy(filler, 0, 1);
            EXPECT_EQ(1, copy.part);
            EXPECT_EQ(501, copy.user_data);
            EXPECT_EQ(r.copy_rotated, copy.rotated);
            EXPECT_EQ(1, filler.get_part_repetition(1));
        } else {
            EXPECT_EQ(-1, filler.get_part_repetition(1));
        }
        // The layout's own piece keeps its identity.
        EXPECT_EQ(r.layout_rotated, read_copy(filler, 0, 0).rotated);
    }
}
