// Checks of finished nesting runs for the tests: every sheet sound (pieces
// inside the sheet, out of its holes, apart and, when asked, at least a gap
// apart), each part placed at most once, judged by the independent
// polygon-overlap checker on the geometry read back through the getters.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "nesting_run_helpers.h"
#include "support/polygon_overlap_checker.h"

namespace nesting_run {

const double k_check_tolerance = 1e-3;

inline std::string join(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        all += t + "\n";
    return all;
}

// Every sheet is sound: pieces inside its sheet, outside its holes, apart from
// each other (and at least min_gap apart when given, within the tolerance).
// The sheets are flattened like the run's pieces.
inline void expect_sound_layout(const t_run_record& run, const std::vector<t_item>& stock_units, double min_gap = 0,
                                double tolerance = k_check_tolerance)
{
    for (size_t s = 0; s < run.sheets.size(); ++s) {
        const t_sheet_record& sheet = run.sheets[s];
        ASSERT_GE(sheet.stock_index, 0);
        ASSERT_LT(size_t(sheet.stock_index), stock_units.size());
        std::vector<overlap_check::t_region> pieces;
        for (const t_piece_record& p : sheet.pieces)
            pieces.push_back(p.region);
        const std::vector<std::string> problems = overlap_check::check_nested_sheet(
            region_of(stock_units[size_t(sheet.stock_index)], run.max_sagitta), pieces, tolerance, min_gap);
        EXPECT_TRUE(problems.empty()) << "sheet " << s << ":\n" << join(problems);
    }
}

// Every placed part unit appears once.
inline void expect_each_part_once(const t_run_record& run, int part_count)
{
    std::set<int32_t> seen;
    int pieces = 0;
    for (const t_sheet_record& sheet : run.sheets)
        for (const t_piece_record& p : sheet.pieces) {
            EXPECT_GE(p.part_index, 0);
            EXPECT_LT(p.part_index, part_count);
            EXPECT_TRUE(seen.insert(p.part_index).second) << "part " << p.part_index << " placed twice";
            ++pieces;
        }
    EXPECT_EQ(pieces, run.placed);
}

// One item per unit of every item.
inline std::vector<t_item> units_of(const std::vector<t_item>& stock)
{
    std::vector<t_item> units;
    for (const t_item& it : stock)
        for (int u = 0; u < it.quantity; ++u) {
            t_item one = it;
            one.quantity = 1;
            units.push_back(one);
        }
    return units;
}

} // namespace nesting_run
