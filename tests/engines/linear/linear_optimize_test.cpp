/*
 * Drives full Optimize runs through the optimiser's public setters and getters. t_run connects
 * four callbacks to a t_recorder. on_finished copies out bars, piece positions, placements and
 * stock links while the solution still exists, since the bars are gone once Optimize returns.
 * expect_valid checks these records against each other, and fingerprint turns them into a string
 * so that two runs with the same seed can be compared. A few tests instead call the lower-level
 * helpers directly on hand-built input and check their results field by field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engines/linear/bar_result.h"
#include "engines/linear/linear_optimize.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/linear/linear_solution.h"

namespace {

// One bar as read through the getters; -1 defaults mark an entry that was never filled in.
struct t_read_bar {
    int32_t index = -1;
    int32_t stock_index = -1;
    int64_t stock_user = -1;
    int32_t stock_length = 0;
    double waste = 0.0;
    std::vector<int32_t> pieces;
    // One value per piece, ox * 4 + oy * 2 + oz, so each rotation combination gives its own
    // number.
    std::vector<int32_t> flips;
    std::vector<double> starts;
    std::vector<double> ends;
};

// Everything a run reports, read through the getters inside the callbacks.
struct t_recorder {
    // Set by t_run so that the callbacks, which only get user_data, can reach the optimiser.
    t_linear_optimizer* optimizer = nullptr;
    int32_t finished = 0;
    int32_t method_done = 0;
    int32_t length_done = 0;
    int32_t stop_at_method_done = -1;  // Stop at this call of on_method_done (1 = the first)
    // Same as stop_at_method_done but for calls of on_length_done.
    int32_t stop_at_length_done = -1;
    std::vector<int32_t> scanned_lengths;
    std::vector<t_read_bar> bars;
    // Both start at -1, so a run that never reached on_finished is not confused with one that
    // reported zero.
    int32_t cut_pieces = -1;
    double total_waste = -1.0;
    // placement_bar and placement_stock are indexed by demand piece; stock_bar is indexed by stock
    // entry.
    std::vector<int32_t> placement_bar;
    std::vector<int32_t> placement_stock;
    std::vector<int32_t> stock_bar;
};

void on_finished(int64_t user_data)
{
    t_recorder& r = *reinterpret_cast<t_recorder*>(user_data);
    t_linear_optimizer& o = *r.optimizer;
    ++r.finished;
    int32_t count = 0;
    // The bar count is read first because every later getter is called per bar index.
    o.get_NumberOfBars(count);
    o.get_NumberOfCutPieces(r.cut_pieces);
    o.get_TotalWaste(r.total_waste);
    r.bars.clear();
    for (int32_t b = 0; b < count; ++b) {
        t_read_bar bar;
        bar.index = o.GetBarIndex(b);
        int32_t n = 0;
        // Both getters write stock_index and stock_user; the second call overwrites them with the
        // same bar's values.
        o.GetBarNumberOfPieces(b, n, bar.stock_index, bar.stock_user);
        o.GetBarWaste(b, bar.waste, bar.stock_index, bar.stock_user);
        double price = 0.0;
        int32_t attribute = 0;
        int64_t user = 0;
        // The stock length comes from the bar's stock entry; price, attribute and user value are
        // read and thrown away.
        o.GetRepositoryPiece2(bar.stock_index, bar.stock_length, price, attribute, user);
        for (int32_t j = 0; j < n; ++j) {
            int32_t repository = -1;
            int32_t demand = -1;
            uint8_t ox = 0, oy = 0, oz = 0;
            int64_t ru = 0, du = 0;
            // Of the indexes and user values returned, only the demand index and the three flags
            // are kept.
            o.GetBarPiece(b, j, repository, demand, ox, oy, oz, ru, du);
            bar.pieces.push_back(demand);
            bar.flips.push_back(ox * 4 + oy * 2 + oz);
            double start = -1.0, end = -1.0;
            o.GetBarPiecePosition(b, j, start, end);
            bar.starts.push_back(start);
            bar.ends.push_back(end);
        }
        r.bars.push_back(bar);
    }
    int32_t demand_count = 0;
    o.get_NumberOfDemandPieces(demand_count);
    // Prefilled with -2, so a getter that never writes is distinguished from -1, which means
    // unplaced.
    r.placement_bar.assign(demand_count, -2);
    r.placement_stock.assign(demand_count, -2);
    for (int32_t k = 0; k < demand_count; ++k) {
        int64_t du = 0, ru = 0;
        o.GetDemandPiecePlacement(k, r.placement_bar[k], du, r.placement_stock[k], ru);
    }
    int32_t stock_count = 0;
    o.get_NumberOfRepositoryPieces(stock_count);
    r.stock_bar.assign(stock_count, -2);
    for (int32_t k = 0; k < stock_count; ++k) {
        int64_t user = 0;
        o.GetRepositoryPieceBar(k, r.stock_bar[k], user);
    }
}

void on_method_done(int64_t user_data)
{
    t_recorder& r = *reinterpret_cast<t_recorder*>(user_data);
    ++r.method_done;
    // Stop is called from inside the callback, so the optimiser sees it before starting its next
    // step.
    if (r.method_done == r.stop_at_method_done)
        r.optimizer->Stop();
}

void on_length_done(int64_t user_data)
{
    t_recorder& r = *reinterpret_cast<t_recorder*>(user_data);
    ++r.length_done;
    t_linear_optimizer& o = *r.optimizer;
    // The first repository entry is taken as the length just tried; the scan test expects these to
    // be 1000, 1500 and 2000 in order.
    if (o.repository.count > 0)
        r.scanned_lengths.push_back(o.repository.items[0].length);
    if (r.length_done == r.stop_at_length_done)
        o.Stop();
}

// Registered so that progress calls go to a no-op during these runs.
void on_progress(int64_t) {}

struct t_run {
    t_linear_optimizer optimizer;
    t_recorder recorder;

    t_run()
    {
        recorder.optimizer = &optimizer;
        // The recorder's address becomes user_data and the recorder points back at this optimiser,
        // so a t_run must stay where it was built.
        const int64_t me = reinterpret_cast<int64_t>(&recorder);
        optimizer.on_finished.set(on_finished, me);
        optimizer.on_method_done.set(on_method_done, me);
        optimizer.on_length_done.set(on_length_done, me);
        optimizer.on_progress.set(on_progress, me);
    }

    void pieces(const std::vector<int32_t>& lengths)
    {
        optimizer.set_NumberOfDemandPieces(static_cast<int32_t>(lengths.size()));
        for (size_t k = 0; k < lengths.size(); ++k)
            optimizer.SetDemandPiece(static_cast<int32_t>(k), lengths[k], 90.0, 90.0, 1000 + static_cast<int64_t>(k));
    }

    // (length, price, attribute) per bar
    void stock(const std::vector<std::vector<double>>& bars)
    {
        optimizer.set_NumberOfRepositoryPieces(static_cast<int32_t>(bars.size()));
        for (size_t k = 0; k < bars.size(); ++k)
            optimizer.SetRepositoryPiece2(static_cast<int32_t>(k), static_cast<int32_t>(bars[k][0]),
                                          bars.size() > 0 && bars[k].size() > 1 ? bars[k][1] : 1.0,
                                          bars[k].size() > 2 ? static_cast<int32_t>(bars[k][2]) : 0,
                                          2000 + static_cast<int64_t>(k));
    }

    int32_t placed() const
    {
        int32_t n = 0;
        for (const t_read_bar& bar : recorder.bars)
            n += static_cast<int32_t>(bar.pieces.size());
        return n;
    }
};

// count identical stock entries, each a row of length, price and attribute as stock() expects.
std::vector<std::vector<double>> bars_of(int32_t length, int32_t count, double price = 1.0, int32_t attribute = 0)
{
    return std::vector<std::vector<double>>(count, std::vector<double>{static_cast<double>(length), price,
                                                                        static_cast<double>(attribute)});
}

// The ties every finished run must keep, read through the getters; every
// piece on a bar has its place along it.
void expect_valid(const t_recorder& r, int32_t demand_count, const std::string& label)
{
    // The label appears in every failure message raised inside this call.
    SCOPED_TRACE(label);
    std::vector<int32_t> bar_of_piece(demand_count, -1);
    std::set<int32_t> stock_used;
    int32_t pieces = 0;
    for (size_t b = 0; b < r.bars.size(); ++b) {
        const t_read_bar& bar = r.bars[b];
        EXPECT_FALSE(bar.pieces.empty());
        EXPECT_TRUE(stock_used.insert(bar.stock_index).second) << "stock piece cut twice";
        // The index is range-checked before it is used to index stock_bar.
        if (bar.stock_index >= 0 && bar.stock_index < static_cast<int32_t>(r.stock_bar.size())) {
            EXPECT_EQ(r.stock_bar[bar.stock_index], static_cast<int32_t>(b));
        }
        // The start of -1 lets a first piece starting at 0 pass the strict increase check.
        double previous_start = -1.0;
        double previous_end = 0.0;
        for (size_t j = 0; j < bar.pieces.size(); ++j) {
            const int32_t d = bar.pieces[j];
            ASSERT_GE(d, 0);
            ASSERT_LT(d, demand_count);
            EXPECT_EQ(bar_of_piece[d], -1) << "piece " << d << " on two bars";
            bar_of_piece[d] = static_cast<int32_t>(b);
            // Positions: each piece has a place, later pieces further along,
            // all within the bar.
            EXPECT_GE(bar.starts[j], 0.0);
            EXPECT_GT(bar.ends[j], bar.starts[j]) << "bar " << b << " piece " << j;
            EXPECT_GT(bar.starts[j], previous_start);
            EXPECT_GE(bar.ends[j], previous_end);
            // The tolerance allows for positions that are computed in floating point from angles.
            EXPECT_LE(bar.ends[j], bar.stock_length + 1e-6);
            previous_start = bar.starts[j];
            previous_end = bar.ends[j];
        }
        pieces += static_cast<int32_t>(bar.pieces.size());
    }
    // An unplaced piece must report -1 for both bar and stock; a placed one must report its bar's
    // position and stock index.
    for (int32_t k = 0; k < demand_count; ++k) {
        if (bar_of_piece[k] == -1) {
            EXPECT_EQ(r.placement_stock[k], -1) << "piece " << k;
            EXPECT_EQ(r.placement_bar[k], -1) << "piece " << k;
        } else {
            EXPECT_EQ(r.placement_bar[k], bar_of_piece[k]) << "piece " << k;
            EXPECT_EQ(r.placement_stock[k], r.bars[bar_of_piece[k]].stock_index) << "piece " << k;
        }
    }
    // Stock entries cut into no bar must report -1.
    for (size_t s = 0; s < r.stock_bar.size(); ++s)
        if (!stock_used.count(static_cast<int32_t>(s))) {
            EXPECT_EQ(r.stock_bar[s], -1) << "stock " << s;
        }
    EXPECT_EQ(r.cut_pieces, pieces);
    // Exactly one on_finished call per Optimize.
    EXPECT_EQ(r.finished, 1);
}

std::string fingerprint(const t_recorder& r)
{
    std::ostringstream out;
    for (const t_read_bar& bar : r.bars) {
        // Doubles are written with the stream's default six significant digits, so only
        // differences at that precision show.
        out << bar.index << ':' << bar.stock_index << ':' << bar.waste << '[';
        for (size_t j = 0; j < bar.pieces.size(); ++j)
            out << bar.pieces[j] << '/' << bar.flips[j] << '@' << bar.starts[j] << ',';
        out << ']';
    }
    // Placements are appended so that a piece moved to other stock also changes the string.
    for (int32_t p : r.placement_stock)
        out << p << ',';
    return out.str();
}

}  // namespace

TEST(LinearOptimize, SevenPiecesOnTwoBarsWithWaste200)
{
    t_run run;
    run.pieces({300, 300, 300, 300, 200, 200, 200});
    // Seven pieces totalling 1800 need two bars of 1000; 2000 - 1800 leaves 200 of waste.
    run.stock(bars_of(1000, 5, 1000.0));
    run.optimizer.Optimize();
    expect_valid(run.recorder, 7, "acceptance");
    EXPECT_EQ(run.recorder.bars.size(), 2u);
    EXPECT_EQ(run.placed(), 7);
    EXPECT_EQ(run.recorder.total_waste, 200.0);
    // After the run the bars are gone.
    int32_t bars = -1;
    run.optimizer.get_NumberOfBars(bars);
    EXPECT_EQ(bars, 0);
    // With no bars left, asking for bar 0 returns -1.
    EXPECT_EQ(run.optimizer.GetBarIndex(0), -1);
}

TEST(LinearOptimize, StockOfEachAttributeTakesWhatTheEarlierLeft)
{
    // A bar of 1000 (attribute 0) holds one 900, the bar of 3000 (attribute
    // 1) the other.
    t_run run;
    run.pieces({900, 900});
    // Rows are length, price and attribute; the 1000 bar has attribute 0 and the 3000 bar
    // attribute 1.
    run.stock({{1000, 1, 0}, {3000, 1, 1}});
    run.optimizer.Optimize();
    expect_valid(run.recorder, 2, "attributes");
    ASSERT_EQ(run.recorder.bars.size(), 2u);
    EXPECT_EQ(run.recorder.bars[0].stock_index, 0);
    EXPECT_EQ(run.recorder.bars[0].pieces.size(), 1u);
    EXPECT_EQ(run.recorder.bars[1].stock_index, 1);
    EXPECT_EQ(run.recorder.bars[1].pieces.size(), 1u);

    // When the first group holds every piece the second is never visited.
    t_run all_first;
    all_first.pieces({400, 400});
    all_first.stock({{1000, 1, 0}, {3000, 1, 1}});
    all_first.optimizer.Optimize();
    ASSERT_EQ(all_first.recorder.bars.size(), 1u);
    // Both 400 pieces fit the first bar of 1000, so the 3000 bar of the other attribute is not
    // used.
    EXPECT_EQ(all_first.recorder.bars[0].stock_index, 0);
}

TEST(LinearOptimize, IdenticalStockIsOfferedNoMoreThanThereArePieces)
{
    t_linear_optimizer optimizer;
    optimizer.set_NumberOfDemandPieces(3);
    for (int32_t k = 0; k < 3; ++k)
        optimizer.SetDemandPiece(k, 400, 90.0, 90.0, k);
    optimizer.set_NumberOfRepositoryPieces(101);
    for (int32_t k = 0; k < 100; ++k)
        optimizer.SetRepositoryPiece2(k, 1000, 1.0, 0, k);
    // One hundred identical entries of 1000 and one of 300 for three pieces of 400.
    optimizer.SetRepositoryPiece2(100, 300, 1.0, 0, 100);  // shorter than every piece
    t_demand_piece_list demand;
    demand.assign(optimizer.demand);
    // The demand is sorted by length before the working stock is built from it.
    sort_demand_by_length(demand, 0, demand.count - 1);
    t_working_stock stock;
    prepare_working_stock(optimizer, demand, stock);
    // Only as many identical entries as there are pieces, three, are kept, and the 300 entry is
    // dropped.
    EXPECT_EQ(stock.by_length.count, 3);
    EXPECT_EQ(stock.by_length_desc.count, 3);
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(stock.by_length.items[k].length, 1000);
    EXPECT_EQ(stock.by_price.count, 0);

    // Pieces longer than every bar take no part.
    t_run run;
    run.pieces({400, 1200, 400});
    // The 1200 piece exceeds every bar, so only the two 400 pieces are placed.
    run.stock(bars_of(1000, 100));
    run.optimizer.Optimize();
    expect_valid(run.recorder, 3, "long piece");
    EXPECT_EQ(run.recorder.placement_stock[1], -1);
    EXPECT_EQ(run.placed(), 2);
}

TEST(LinearOptimize, StraightCopiesOfAngledPiecesGrowByTheirWiderKerf)
{
    t_demand_piece piece;
    piece.length = 500;
    piece.angle_1 = 45.0;
    piece.angle_2 = 90.0;
    // The sharper of the two ends, 45, is the one that governs the kerf.
    EXPECT_DOUBLE_EQ(sharpest_end_angle(piece, 1e-5), 45.0);
    EXPECT_EQ(straight_length_increase(piece, 3, 0.0, 1e-5), 2);   // 3 / sin 45 = 4.24 -> 5
    EXPECT_EQ(straight_length_increase(piece, 3, 2.7, 1e-5), 4);   // plus the whole space
    // No kerf means no increase.
    EXPECT_EQ(straight_length_increase(piece, 0, 0.0, 1e-5), 0);
    piece.angle_1 = 90.0;
    // With both ends square the kerf adds nothing to the length.
    EXPECT_EQ(straight_length_increase(piece, 3, 0.0, 1e-5), 0);
    piece.angle_1 = 1e-5;  // nearly flat: the kerf is capped, never overflows
    // The result is compared with the largest int32 value, so even the capped increase is larger
    // than that.
    EXPECT_GT(straight_length_increase(piece, 1000, 0.0, 1e-9), 2147483647LL);
}

TEST(LinearOptimize, RelayoutTakesOffPiecesThatNoLongerFitAndDropsEmptyBars)
{
    t_linear_optimizer optimizer;
    optimizer.set_NumberOfDemandPieces(4);
    // The fifth argument is each piece's value; bar and solution utilities are recomputed from
    // these.
    optimizer.SetDemandPiece2(0, 600, 45.0, 90.0, 2.0, 0);
    optimizer.SetDemandPiece2(1, 600, 45.0, 90.0, 3.0, 1);
    optimizer.SetDemandPiece2(2, 300, 45.0, 135.0, 5.0, 2);
    optimizer.SetDemandPiece2(3, 1200, 90.0, 45.0, 7.0, 3);
    t_linear_solution s;
    s.num_stock = s.allocated_num_stock = 3;
    s.num_parts = s.allocated_num_parts = 4;
    s.reset();
    // Builds a bar and updates the assignment arrays and the totals directly, with every bar 1000
    // long and costing 1000.
    auto add_bar = [&s](int32_t stock, const std::vector<int32_t>& pieces, double utility) {
        t_bar_result* bar = new t_bar_result;
        bar->stock_index = stock;
        bar->length = 1000;
        bar->cost = 1000.0;
        bar->utility = utility;
        bar->num_utilized = static_cast<int32_t>(pieces.size());
        bar->pieces = new t_bar_slot[pieces.size()];
        for (size_t k = 0; k < pieces.size(); ++k) {
            bar->pieces[k].piece_index = pieces[k];
            s.repository_index_where_a_demand_piece_is_placed[pieces[k]] = stock;
        }
        bar->index = s.bars.count;
        s.utilized_stocks[stock] = s.bars.count;
        s.append_bar(bar);
        s.utilized_stock_length += 1000;
        s.cost += 1000.0;
        s.utility += utility;
    };
    add_bar(0, {3}, 7.0);     // 1200 fits no bar of 1000: the bar goes
    add_bar(1, {0, 1}, 5.0);  // only one 600 fits
    add_bar(2, {2}, 5.0);
    // The 1200 piece goes and takes its bar with it; of the two 600 pieces only the first stays;
    // the 300 piece keeps its bar.
    relayout_solution(optimizer, s);

    ASSERT_EQ(s.bars.count, 2);
    const t_bar_result& first = *s.bar_at(0);
    // The bar on stock 1 moves to position 0 once the bar on stock 0 is dropped, which
    // utilized_stocks must follow.
    EXPECT_EQ(first.stock_index, 1);
    EXPECT_EQ(first.num_utilized, 1);
    EXPECT_EQ(first.pieces[0].piece_index, 0);
    EXPECT_EQ(first.utilized_part_length, 600);
    // The bar's utility is now the value of the one piece that remains, 2.0; the solution's is 2 +
    // 5 = 7.
    EXPECT_EQ(first.utility, 2.0);
    EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[0], 1);
    EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[1], -1);
    EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[2], 2);
    EXPECT_EQ(s.repository_index_where_a_demand_piece_is_placed[3], -1);
    EXPECT_EQ(s.utilized_stocks[0], -1);
    EXPECT_EQ(s.utilized_stocks[1], 0);
    EXPECT_EQ(s.utilized_stocks[2], 1);
    EXPECT_EQ(s.utilized_part_length, 900);
    EXPECT_EQ(s.utilized_stock_length, 2000);
    EXPECT_EQ(s.cost, 2000.0);
    EXPECT_EQ(s.utility, 7.0);
    EXPECT_EQ(s.num_wastes, 2);
    // The kept bars have 1000 - 600 = 400 and 1000 - 300 = 700 left over.
    EXPECT_EQ(s.waste, 400.0 + 700.0);
}

TEST(LinearOptimize, StockLengthScanTriesEachLengthOfTheRange)
{
    t_run run;
    run.pieces({300, 1200});
    // Lengths 1000, 1500 and 2000 are tried with no stock entries given; pieces of 300 and 1200
    // fill a bar of 1500 exactly.
    run.optimizer.set_StockLengthRange(1000, 2000, 500);
    run.optimizer.Optimize();
    EXPECT_EQ(run.recorder.length_done, 3);
    EXPECT_EQ(run.recorder.scanned_lengths, (std::vector<int32_t>{1000, 1500, 2000}));
    EXPECT_EQ(run.recorder.finished, 1);
    expect_valid(run.recorder, 2, "scan");
    // The best is one bar of 1500 holding both; the repository holds one
    // piece of that length per bar.
    ASSERT_EQ(run.recorder.bars.size(), 1u);
    EXPECT_EQ(run.recorder.bars[0].stock_length, 1500);
    int32_t count = 0;
    run.optimizer.get_NumberOfRepositoryPieces(count);
    EXPECT_EQ(count, 1);
    int32_t low = -1, high = -1, step = -1;
    run.optimizer.get_StockLengthRange(low, high, step);
    // After the run the range reads back as 0, 0, 1.
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(step, 1);

    // A range that starts below the shortest piece starts at it.
    t_run low_start;
    low_start.pieces({300, 1200});
    // The scan starts at the shortest piece, 300, then tries 700; the next step, 1100, is past the
    // upper bound of 1000.
    low_start.optimizer.set_StockLengthRange(100, 1000, 400);
    low_start.optimizer.Optimize();
    EXPECT_EQ(low_start.recorder.scanned_lengths, (std::vector<int32_t>{300, 700}));

    // A stop during the first length ends the scan after it.
    t_run stopped;
    stopped.pieces({300, 1200});
    stopped.recorder.stop_at_length_done = 1;
    stopped.optimizer.set_StockLengthRange(1000, 2000, 500);
    stopped.optimizer.Optimize();
    EXPECT_EQ(stopped.recorder.length_done, 1);
    EXPECT_EQ(stopped.recorder.finished, 1);
}

// A mitre joint on a scanned bar: with no rotation the fill costs the kerf
// of 141 meeting 60 as 5 / cos 30, which just fits the 1200 bar; every piece
// the fill placed reports its real start and end.
TEST(LinearOptimize, EveryPlacedAngledPieceHasItsPositionOnAScannedBar)
{
    t_run run;
    t_linear_optimizer& o = run.optimizer;
    // Each row holds the length, both end angles, and the value passed as the fourth argument of
    // SetDemandPiece3.
    const std::vector<std::vector<double>> pieces = {{649, 90, 90, 1}, {124, 60, 80, 1}, {422, 61, 141, 2}};
    o.set_NumberOfDemandPieces(3);
    for (int32_t k = 0; k < 3; ++k)
        o.SetDemandPiece3(k, static_cast<int32_t>(pieces[k][0]), pieces[k][1], pieces[k][2], pieces[k][3], 0, k);
    o.set_StockLengthRange(800, 2400, 400);
    o.set_OptimizationType(0);
    o.set_BladeWidth(5);
    o.set_Width(26);
    o.set_SpaceBetweenCuts(4.0);
    o.set_OxRotationAllowed(0);
    o.set_OyRotationAllowed(0);
    o.set_OzRotationAllowed(0);
    o.set_CutNotMatchedAngles(0);
    o.set_OptimizationLevel(1);
    o.set_RandomSeed(176);
    o.Optimize();
    expect_valid(run.recorder, 3, "scan");

    ASSERT_EQ(run.recorder.bars.size(), 1u);
    const t_read_bar& bar = run.recorder.bars[0];
    EXPECT_EQ(bar.stock_length, 1200);
    EXPECT_EQ(bar.pieces, (std::vector<int32_t>{0, 2, 1}));
    EXPECT_EQ(bar.flips, (std::vector<int32_t>{0, 0, 0}));
    const double pi = 3.141592653589793;
    // The 422 piece ends at 1080; the third piece starts after a kerf of 5 / cos 30 (about 5.774)
    // and the space of 4, then moves back by 26 / tan 60 (about 15.011), giving about 1074.76.
    const double third = 1080.0 + 5.0 / std::cos(30.0 * pi / 180.0) + 4.0 - 26.0 / std::tan(60.0 * pi / 180.0);
    EXPECT_EQ(bar.starts[0], 0.0);
    EXPECT_EQ(bar.ends[0], 649.0);
    // 649 + 5 of kerf + 4 of space between cuts.
    EXPECT_EQ(bar.starts[1], 658.0);
    EXPECT_EQ(bar.ends[1], 1080.0);
    EXPECT_NEAR(bar.starts[2], third, 1e-9);
    // The third piece ends near 1198.76, inside the 1200 bar.
    EXPECT_NEAR(bar.ends[2], third + 124.0, 1e-9);
}

TEST(LinearOptimize, EmptyInputEndsWithAnEmptySolutionAndOneFinishedCall)
{
    t_run scan;
    // A scan with no pieces tries no length at all.
    scan.optimizer.set_StockLengthRange(1000, 2000, 500);
    scan.optimizer.Optimize();
    EXPECT_EQ(scan.recorder.finished, 1);
    EXPECT_EQ(scan.recorder.length_done, 0);
    EXPECT_TRUE(scan.recorder.bars.empty());

    t_run no_stock;
    no_stock.pieces({300});
    no_stock.optimizer.Optimize();
    EXPECT_EQ(no_stock.recorder.finished, 1);
    EXPECT_TRUE(no_stock.recorder.bars.empty());
    // The only piece reports no stock.
    EXPECT_EQ(no_stock.recorder.placement_stock[0], -1);

    t_run no_demand;
    no_demand.stock(bars_of(1000, 2));
    no_demand.optimizer.Optimize();
    EXPECT_EQ(no_demand.recorder.finished, 1);
    EXPECT_TRUE(no_demand.recorder.bars.empty());
}

TEST(LinearOptimize, StopInTheFirstMethodCallbackGivesNoBars)
{
    // The same stop is tested with stock of one length and with two lengths.
    for (int32_t lengths = 1; lengths <= 2; ++lengths) {
        t_run run;
        run.recorder.stop_at_method_done = 1;
        run.pieces({300, 400, 500});
        std::vector<std::vector<double>> stock = bars_of(1000, 3);
        if (lengths == 2)
            stock.push_back({1200, 1, 0});
        run.stock(stock);
        run.optimizer.Optimize();
        EXPECT_EQ(run.recorder.finished, 1);
        EXPECT_TRUE(run.recorder.bars.empty());
        // A stop in the first method leaves no best method recorded.
        EXPECT_EQ(run.optimizer.best_method, -1);
    }
}

TEST(LinearOptimize, RandomInstancesKeepEveryInvariantAndRepeatWithTheSameSeed)
{
    std::mt19937 random(2024);
    int32_t angled_runs = 0;
    for (int32_t trial = 0; trial < 200; ++trial) {
        const int32_t n = 1 + static_cast<int32_t>(random() % 12);
        // Odd trials use angles; in those, two pieces in three on average get a first angle
        // between 30 and 150.
        const bool angled = trial % 2 == 1;
        std::vector<std::vector<double>> pieces;
        for (int32_t k = 0; k < n; ++k) {
            double a1 = 90.0, a2 = 90.0;
            if (angled && random() % 3 != 0) {
                a1 = 30.0 + static_cast<double>(random() % 121);
                a2 = random() % 2 ? 90.0 : 30.0 + static_cast<double>(random() % 121);
            }
            const int32_t length = 50 + static_cast<int32_t>(random() % 900);
            const int32_t copies = 1 + static_cast<int32_t>(random() % 3);
            // Each length gets one to three identical copies, and the whole demand is capped at 14
            // pieces.
            for (int32_t c = 0; c < copies && static_cast<int32_t>(pieces.size()) < 14; ++c)
                pieces.push_back({static_cast<double>(length), a1, a2, static_cast<double>(random() % 5)});
        }
        std::vector<std::vector<double>> stock;
        const int32_t kinds = 1 + static_cast<int32_t>(random() % 3);
        for (int32_t s = 0; s < kinds; ++s) {
            const int32_t length = 600 + static_cast<int32_t>(random() % 1800);
            const double price = 1.0 + static_cast<double>(random() % 9);
            const int32_t attribute = random() % 4 == 0 ? 1 : 0;
            const int32_t count = 1 + static_cast<int32_t>(random() % 8);
            for (int32_t c = 0; c < count; ++c)
                stock.push_back({static_cast<double>(length), price, static_cast<double>(attribute)});
        }
        const int32_t type = static_cast<int32_t>(random() % 3);
        const int32_t kerf = static_cast<int32_t>(random() % 6);
        const int32_t width = static_cast<int32_t>(random() % 40);
        const int32_t garbage = random() % 4 == 0 ? static_cast<int32_t>(random() % 60) : 0;
        const int32_t reusable = random() % 4 == 0 ? 100 + static_cast<int32_t>(random() % 200) : 0;
        const int32_t max_pieces = random() % 5 == 0 ? 1 + static_cast<int32_t>(random() % 3) : 0;
        const double space = random() % 4 == 0 ? static_cast<double>(random() % 5) : 0.0;
        const int32_t rotations = static_cast<int32_t>(random() % 8);
        const int32_t cut_not_matched = static_cast<int32_t>(random() % 2);
        const int32_t level = 1;
        const int32_t seed = static_cast<int32_t>(random() % 1000);
        // Trials 7, 32, 57 and so on also scan a range of stock lengths.
        const bool scan = trial % 25 == 7;

        std::string first_fingerprint;
        for (int32_t repeat = 0; repeat < 2; ++repeat) {
            t_run run;
            t_linear_optimizer& o = run.optimizer;
            o.set_NumberOfDemandPieces(static_cast<int32_t>(pieces.size()));
            for (size_t k = 0; k < pieces.size(); ++k)
                o.SetDemandPiece3(static_cast<int32_t>(k), static_cast<int32_t>(pieces[k][0]), pieces[k][1], pieces[k][2],
                                  pieces[k][3], 0, static_cast<int64_t>(k));
            run.stock(stock);
            o.set_OptimizationType(type);
            o.set_BladeWidth(kerf);
            o.set_Width(width);
            o.set_MaxGarbageWaste(garbage);
            o.set_MinReusedWaste(reusable);
            o.set_MaxPiecesPerBar(max_pieces);
            o.set_SpaceBetweenCuts(space);
            // The masked values, 4, 2, 1 or 0, are passed to the setters as they are, not reduced
            // to 0 or 1.
            o.set_OxRotationAllowed(rotations & 4);
            o.set_OyRotationAllowed(rotations & 2);
            o.set_OzRotationAllowed(rotations & 1);
            o.set_CutNotMatchedAngles(cut_not_matched);
            o.set_OptimizationLevel(level);
            o.set_RandomSeed(seed);
            if (scan)
                o.set_StockLengthRange(800, 2000, 400);
            o.Optimize();
            expect_valid(run.recorder, static_cast<int32_t>(pieces.size()), "trial " + std::to_string(trial));
            const std::string print = fingerprint(run.recorder);
            if (repeat == 0)
                first_fingerprint = print;
            else
                EXPECT_EQ(print, first_fingerprint) << "trial " << trial << ": the same seed gave another result";
            if (angled && repeat == 0)
                ++angled_runs;
        }
        // On the first failing trial its whole input is printed and the loop ends.
        if (HasFailure()) {
            // The instance that failed, to reproduce it.
            std::printf("type %d kerf %d width %d garbage %d reusable %d max pieces %d space %g rotations %d "
                        "cut not matched %d seed %d scan %d\n",
                        type, kerf, width, garbage, reusable, max_pieces, space, rotations, cut_not_matched, seed,
                        static_cast<int>(scan));
            for (const auto& p : pieces)
                std::printf("piece %g %g %g %g\n", p[0], p[1], p[2], p[3]);
            for (const auto& p : stock)
                std::printf("stock %g %g %g\n", p[0], p[1], p[2]);
            break;
        }
    }
    // Each of the 100 odd trials counts once on its first repeat; an early break leaves fewer and
    // fails this check too.
    EXPECT_EQ(angled_runs, 100);
}
