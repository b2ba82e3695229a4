#include "engines/sheet/sheet_candidates.h"

#include "engines/sheet/piece_fits_in_rectangle.h"
#include "engines/sheet/piece_orderings.h"
#include "foundation/tolerance.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

struct t_fitting_run {
    int32_t start;    // first part of the run
    int32_t length;   // number of parts in the run
    int32_t counted;  // how many of them fit by area
    bool turned;      // the run fits only turned
    double area;      // area of one piece
};

// The runs of parts that fit the room, in part order.
std::vector<t_fitting_run> find_fitting_runs(const t_sheet_part* parts, int32_t count, const t_sheet_waste& room,
                                             const t_sheet_stock& sheet, const t_sheet_parameters& parameters)
{
    std::vector<t_fitting_run> runs;
    const double sheet_area = double(sheet.length) * double(sheet.width);
    int32_t a = 0;
    while (a < count) {
        const t_sheet_part& first = parts[a];
        int32_t end = a + 1;
        bool turned = false;
        if (piece_fits_in_rectangle(first, room, 0, sheet, parameters)) {
            while (end < count && parts[end].length == first.length && parts[end].width == first.width &&
                   parts[end].allow_rotation == first.allow_rotation)
                ++end;
        } else if (first.allow_rotation != 0 && piece_fits_in_rectangle(first, room, 1, sheet, parameters)) {
            // Only parts that may turn join a run laid turned.
            while (end < count && parts[end].length == first.length && parts[end].width == first.width &&
                   parts[end].allow_rotation != 0)
                ++end;
            turned = true;
        } else {
            ++a;
            continue;
        }
        t_fitting_run run;
        run.start = a;
        run.length = end - a;
        run.turned = turned;
        run.area = double(first.length) * double(first.width);
        run.counted = 0;
        double sum = 0;
        for (int32_t k = a; k < end; ++k) {
            sum += run.area;
            if (sum > sheet_area)
                break;
            ++run.counted;
        }
        runs.push_back(run);
        a = end;
    }
    return runs;
}

// Upper bound of the pieces one sheet can take: the runs from the smallest
// piece area upwards, each as many pieces as could cover what is left of the
// sheet area, at most its length.
int32_t piece_bound(const std::vector<t_fitting_run>& runs, double sheet_area)
{
    if (runs.empty())
        return 0;
    const int32_t g = int32_t(runs.size());
    std::vector<double> areas(runs.size());
    std::vector<int32_t> order(runs.size());
    for (int32_t r = 0; r < g; ++r) {
        areas[size_t(r)] = runs[size_t(r)].area;
        order[size_t(r)] = r;
    }
    sort_values_with_indices(areas.data(), order.data(), 0, g - 1);

    int64_t bound = 0;
    double d = sheet_area;
    for (int32_t r = 0; r < g && compare_within(d, 0, 0.01) > 0; ++r) {
        const double area = areas[size_t(r)];
        const int32_t length = runs[size_t(order[size_t(r)])].length;
        double h = double(length);
        if (area > 0) {
            const double cover = std::ceil(d / area);
            if (cover < h)
                h = cover;
        }
        bound += int64_t(h);
        d -= h * area;
    }
    return bound > INT32_MAX ? INT32_MAX : int32_t(bound);
}

}  // namespace

int32_t select_sheet_candidates(const t_sheet_part* parts, int32_t count, const t_sheet_waste& room,
                                const t_sheet_stock& sheet, const t_sheet_parameters& parameters,
                                t_sheet_part* candidates, int32_t room_for, int32_t& capacity)
{
    capacity = 0;
    if (!parts || count <= 0)
        return 0;
    const std::vector<t_fitting_run> runs = find_fitting_runs(parts, count, room, sheet, parameters);
    capacity = piece_bound(runs, double(sheet.length) * double(sheet.width));

    int32_t written = 0;
    if (!candidates || room_for <= 0)
        return 0;
    for (const t_fitting_run& run : runs) {
        for (int32_t k = 0; k < run.counted && written < room_for; ++k) {
            const t_sheet_part& part = parts[run.start + k];
            t_sheet_part& copy = candidates[written++];
            copy = t_sheet_part();
            copy.length = run.turned ? part.width : part.length;
            copy.width = run.turned ? part.length : part.width;
            copy.allow_rotation = part.allow_rotation;
            copy.stored_rotated = run.turned ? 1 : part.stored_rotated;
            copy.index = part.index;
            copy.user_data = part.user_data;
            copy.fit_count = part.fit_count;
        }
    }
    return written;
}
