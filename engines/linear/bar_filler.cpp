/*
 * Fills one bar with demand pieces and reports the layout, repeated over identical remaining
 * pieces, through a callback. fill() selects candidates and uses angled_fill when any piece has an
 * end off 90 degrees. Otherwise it tries exact_fill for bars up to exact_fill_max_length and falls
 * back to greedy_fill when that fails or exceeds max_pieces. Candidate marks and slot indices are
 * then mapped back to the pieces, and build_patterns stacks further rows of matching pieces.
 * get_slot answers only while idle and patterns exist, which is during the on_filled callback.
 */
#include "engines/linear/bar_filler.h"

#include <new>

#include "engines/linear/angle_functions.h"
#include "foundation/tolerance.h"

// Both waste limits start at zero, which makes every waste acceptable, and dp_length -1 marks the
// exact-fill arrays as unsized.
t_bar_filler::t_bar_filler()
    : reached(nullptr),
      predecessor(nullptr),
      reached_positions(nullptr),
      reached_count(0),
      dp_length(-1),
      pattern_count(0),
      placed_count(0),
      exact_fill_max_length(200000),
      placed(nullptr),
      patterns(nullptr),
      improved(false),
      orders(nullptr),
      idle(true),
      waste(0.0),
      utility(0.0),
      find_repetitions(true),
      waste_without_blade(0.0),
      price(0.0),
      space_between_cuts(0.0),
      ox_allowed(true),
      oy_allowed(true),
      oz_allowed(true),
      tolerance(1e-6),
      seed(0),
      max_pieces(0),
      bar_length(0),
      profile_width(0),
      blade_width(0),
      max_garbage_waste(0),
      min_reused_waste(0),
      last_blade_thick(0),
      pattern_rows(0)
{
}

t_bar_filler::~t_bar_filler()
{
    release_patterns();
    delete[] orders;
    release_exact_arrays();
}

void t_bar_filler::set_number_of_pieces(int32_t n)
{
    // Ignored while a fill runs. The placed slots refer to the old pieces, so they are dropped
    // with the new list.
    if (!idle)
        return;
    delete[] placed;
    placed = nullptr;
    pieces.allocate(n);
}

void t_bar_filler::set_callbacks(void* user_data, t_fill_callback_function step, t_fill_callback_function filled,
                                 void* context)
{
    // Both callbacks receive the same user_data and context.
    on_step.function = step;
    on_step.user_data = user_data;
    on_step.context = context;
    on_filled.function = filled;
    on_filled.user_data = user_data;
    on_filled.context = context;
}

void t_bar_filler::get_slot(int32_t column, int32_t row, t_bar_slot& slot) const
{
    // A request outside the patterns leaves slot unchanged. Rows lie one after another,
    // placed_count slots each; e.g. row 2, column 1 with 3 columns is entry 7.
    if (!idle || !patterns || column < 0 || column >= placed_count || row < 0 || row >= pattern_count)
        return;
    slot = patterns[static_cast<int64_t>(row) * placed_count + column];
}

bool t_bar_filler::waste_acceptable(double w) const
{
    // With both limits zero every waste passes. Otherwise the waste must be small enough to
    // discard or large enough to reuse; e.g. limits 50 and 300 accept 30 and 400 but reject 120.
    if (max_garbage_waste == 0 && min_reused_waste == 0)
        return true;
    return w <= max_garbage_waste || w >= min_reused_waste;
}

void t_bar_filler::release_exact_arrays()
{
    delete[] reached;
    delete[] predecessor;
    delete[] reached_positions;
    reached = nullptr;
    predecessor = nullptr;
    reached_positions = nullptr;
    reached_count = 0;
    dp_length = -1;
}

// Makes the three arrays ready for a bar of bar_length positions. Refuses a
// bar beyond the position cap and arrays that cannot be had.
bool t_bar_filler::prepare_exact_arrays()
{
    const int32_t length = bar_length;
    if (length < 0 || length >= exact_fill_position_cap)
        return false;
    // Same length as before: only the positions listed as reached are reset, which costs the
    // reached count rather than the whole bar.
    if (dp_length == length && reached && predecessor && reached_positions) {
        for (int32_t k = 0; k < reached_count; ++k) {
            const int32_t p = reached_positions[k];
            predecessor[p] = -1;
            reached[p] = 0;
        }
        reached_count = 0;
        return true;
    }
    release_exact_arrays();
    // One entry for each position from 0 through L.
    const int32_t size = length + 1;
    // A failed allocation returns false, and fill() then falls back to greedy_fill.
    reached = new (std::nothrow) uint8_t[size];
    predecessor = new (std::nothrow) int32_t[size];
    reached_positions = new (std::nothrow) int32_t[size];
    if (!reached || !predecessor || !reached_positions) {
        release_exact_arrays();
        return false;
    }
    for (int32_t p = 0; p < size; ++p) {
        reached[p] = 0;
        predecessor[p] = -1;
        reached_positions[p] = -1;
    }
    dp_length = length;
    return true;
}

bool t_bar_filler::exact_fill(t_demand_piece_list& candidates, t_bar_slot* slots, int32_t& count)
{
    count = 0;
    if (!prepare_exact_arrays())
        return false;
    const int32_t L = bar_length;
    const int64_t K = blade_width;

    // The bar's start is the only position reached before any candidate.
    reached_positions[0] = 0;
    reached_count = 1;
    reached[0] = 1;
    int32_t highest = 0;
    bool full = L == 0;

    // Puts candidate i behind position p, when that lands on a free position
    // of the bar; tells whether the bar is now exactly full.
    auto extend = [&](int32_t p, int32_t i, int64_t length) {
        // A kerf is charged only between pieces. Example: with L 1000 and K 4, a 600 piece reaches
        // 600, and a 396 piece behind it reaches 600 + 4 + 396 = 1000, which fills the bar.
        const int64_t target = p == 0 ? length : p + K + length;
        // The first candidate to reach a position keeps it, so predecessor holds one way back;
        // target < 1 refuses a zero-length piece at the start.
        if (target < 1 || target > L || predecessor[target] != -1)
            return false;
        const int32_t t = static_cast<int32_t>(target);
        reached[t] = 1;
        predecessor[t] = i;
        reached_positions[reached_count++] = t;
        if (t > highest)
            highest = t;
        return t == L;
    };

    for (int32_t i = 0; i < candidates.count && !full; ++i) {
        const t_demand_piece& candidate = candidates.items[i];
        if (candidate.mark != 0)
            continue;
        const int64_t length = candidate.length;
        // One pass per candidate: only positions reached before it began are
        // extended, so no piece is used twice.
        if (reached_count < highest) {
            for (int32_t k = reached_count - 1; k >= 0 && !full; --k)
                full = extend(reached_positions[k], i, length);
        } else {
            for (int32_t p = highest; p >= 0 && !full; --p)
                if (reached[p])
                    full = extend(p, i, length);
        }
    }

    // Marks are cleared so that only the pieces on the chosen path end up marked below.
    for (int32_t i = 0; i < candidates.count; ++i)
        candidates.items[i].mark = 0;

    int32_t end = 0;
    // The end is the highest reached position whose remainder after one more kerf is acceptable,
    // or 0 when none is.
    for (int32_t p = highest; p >= 1; --p) {
        if (reached[p] && waste_acceptable(static_cast<double>(L - K - p))) {
            end = p;
            break;
        }
    }

    waste = static_cast<double>(L - end - K);
    if (waste < 0.0)
        waste = 0.0;
    // An end closer to L than K leaves a thinner last kerf; e.g. L 1000, end 998, K 4 gives 2.
    last_blade_thick = static_cast<int32_t>(K < L - end ? K : L - end);

    int64_t position = end;
    int64_t placed_length = 0;
    // Following predecessors recovers the pieces last to first. From 1000 the 396 piece steps back
    // 400 to 600, then the 600 piece steps back 604 to -4, which stops the walk.
    while (position > 0 && count < candidates.count) {
        const int32_t i = predecessor[position];
        if (i < 0 || i >= candidates.count)
            break;
        t_demand_piece& candidate = candidates.items[i];
        candidate.mark = 1;
        slots[count] = t_bar_slot();
        slots[count].piece_index = i;
        ++count;
        // utility adds onto the value fill() reset.
        utility += candidate.utility;
        placed_length += candidate.length;
        position -= candidate.length + K;
    }
    waste_without_blade = static_cast<double>(L - placed_length);
    return true;
}

void t_bar_filler::greedy_fill(t_demand_piece_list& candidates, t_bar_slot* slots, int32_t& count)
{
    const int64_t L = bar_length;
    const int64_t K = blade_width;
    // Clears marks left by an exact_fill whose result was refused, so they do not hide candidates.
    for (int32_t i = 0; i < candidates.count; ++i)
        candidates.items[i].mark = 0;
    count = 0;
    int64_t position = 0;
    int64_t placed_length = 0;
    int32_t last = -1;
    int64_t last_cut = 0;
    last_blade_thick = static_cast<int32_t>(K < L ? K : L);

    for (int32_t i = 0; i < candidates.count; ++i) {
        if (max_pieces > 0 && count >= max_pieces)
            break;
        t_demand_piece& candidate = candidates.items[i];
        if (candidate.mark != 0)
            continue;
        const int64_t length = candidate.length;
        // First fit in list order: a piece that does not fit is skipped, and later pieces are
        // still tried.
        if (position + length > L)
            continue;
        candidate.mark = 1;
        slots[count] = t_bar_slot();
        slots[count].piece_index = i;
        ++count;
        utility += candidate.utility;
        placed_length += length;
        last = i;
        if (position + length == L) {
            last_cut = 0;
            last_blade_thick = 0;
            position = L;
            break;
        }
        // The kerf shrinks to what is left of the bar, while a piece ending exactly at L needs no
        // kerf and ends the fill.
        last_cut = K < L - length - position ? K : L - length - position;
        last_blade_thick = static_cast<int32_t>(last_cut);
        position += length + last_cut;
    }

    if (count > 0) {
        const int64_t w = L - position;
        // A remainder between the limits takes back the last piece, once only. Example: L 1000, K
        // 4, pieces 700 and 250 reach position 958 with waste 42. With limits 30 and 100 the 250
        // piece is dropped, leaving waste 296.
        if (w > max_garbage_waste && w < min_reused_waste) {
            t_demand_piece& candidate = candidates.items[last];
            candidate.mark = 0;
            utility -= candidate.utility;
            placed_length -= candidate.length;
            position -= candidate.length + last_cut;
            --count;
            last_blade_thick = static_cast<int32_t>(K);
        }
    }
    waste = static_cast<double>(L - position);
    waste_without_blade = static_cast<double>(L - placed_length);
}

void t_bar_filler::release_patterns()
{
    delete[] placed;
    placed = nullptr;
    delete[] patterns;
    patterns = nullptr;
    pattern_rows = 0;
}

void t_bar_filler::build_patterns()
{
    delete[] patterns;
    patterns = nullptr;
    pattern_rows = 0;
    if (placed_count <= 0) {
        pattern_count = 0;
        return;
    }
    const int32_t n = pieces.count;
    // fill() leaves placed pieces marked 1 and the others 0. Subtracting 1 makes them 0 and -1,
    // and each further row marks the pieces it takes with its row number.
    for (int32_t k = 0; k < n; ++k)
        pieces.items[k].mark -= 1;
    // Each row uses placed_count distinct pieces, which bounds the rows; e.g. 7 pieces on 2 slots
    // allow at most 4 rows counting the first.
    pattern_rows = n / placed_count + 1;
    patterns = new t_bar_slot[static_cast<int64_t>(pattern_rows) * placed_count];
    for (int32_t j = 0; j < placed_count; ++j)
        patterns[j] = placed[j];
    pattern_count = 1;

    while (pattern_count < pattern_rows) {
        t_bar_slot* row = patterns + static_cast<int64_t>(pattern_count) * placed_count;
        bool complete = true;
        for (int32_t j = 0; j < placed_count && complete; ++j) {
            const t_demand_piece& model = pieces.items[placed[j].piece_index];
            int32_t found = -1;
            for (int32_t k = 0; k < n; ++k) {
                const t_demand_piece& piece = pieces.items[k];
                // A slot is matched by the first free piece of equal length with angles within
                // tolerance, and it keeps the turns of row 0.
                if (piece.mark == -1 && piece.length == model.length &&
                    equal_within(piece.angle_1, model.angle_1, tolerance) &&
                    equal_within(piece.angle_2, model.angle_2, tolerance)) {
                    found = k;
                    break;
                }
            }
            if (found < 0) {
                complete = false;
                break;
            }
            row[j] = placed[j];
            row[j].piece_index = found;
            pieces.items[found].mark = pattern_count;
        }
        // An incomplete row returns its pieces to -1 and ends the search, so every stored row is
        // complete.
        if (!complete) {
            for (int32_t k = 0; k < n; ++k)
                if (pieces.items[k].mark == pattern_count)
                    pieces.items[k].mark = -1;
            break;
        }
        ++pattern_count;
    }
}

int32_t t_bar_filler::select_candidates(t_demand_piece_list& candidates, int32_t* candidate_piece) const
{
    const int32_t n = pieces.items ? pieces.count : 0;
    if (!candidates.items || !candidate_piece)
        return 0;
    int32_t count = 0;
    double running = 0.0;
    // Stops once candidates.count entries are written.
    for (int32_t k = 0; k < n && count < candidates.count; ++k) {
        const t_demand_piece& piece = pieces.items[k];
        // running sums consecutive pieces that do not differ, each less its mitre overlap, and
        // further copies are refused once a run exceeds the bar. Example: bar 1000 and a 300 piece
        // with no overlap give 300, 600, 900, then 1200 refuses the fourth copy.
        if (k == 0 || demand_pieces_differ(piece, pieces.items[k - 1]))
            running = 0.0;
        running += piece.length - mitre_overlap(piece, profile_width, tolerance);
        // A piece of negative length is never offered.
        if (piece.length < 0 || running > bar_length)
            continue;
        t_demand_piece& candidate = candidates.items[count];
        candidate = t_demand_piece();
        candidate.length = piece.length;
        candidate.angle_1 = piece.angle_1;
        candidate.angle_2 = piece.angle_2;
        candidate.utility = piece.utility;
        candidate.mark = 0;
        // candidate_piece maps each candidate back to its index in pieces.
        candidate_piece[count] = k;
        ++count;
    }
    return count;
}

void t_bar_filler::fill()
{
    release_patterns();
    const int32_t n = pieces.items ? pieces.count : 0;
    for (int32_t k = 0; k < n; ++k)
        pieces.items[k].mark = 0;
    placed_count = 0;
    pattern_count = 0;
    // idle is false during the fill, so set_number_of_pieces and get_slot do nothing until it
    // ends.
    idle = false;
    waste = static_cast<double>(bar_length);
    utility = 0.0;
    waste_without_blade = static_cast<double>(bar_length);
    last_blade_thick = 0;
    if (n > 0)
        placed = new t_bar_slot[n];

    t_demand_piece_list candidates;
    int32_t* candidate_piece = nullptr;
    int32_t candidate_count = 0;
    if (n > 0) {
        candidates.allocate(n);
        candidate_piece = new int32_t[n];
        candidate_count = select_candidates(candidates, candidate_piece);
        candidates.count = candidate_count;
    }

    t_bar_slot* slots = candidate_count > 0 ? new t_bar_slot[candidate_count] : nullptr;
    int32_t count = 0;
    if (candidate_count > 0) {
        bool angled = false;
        // Any piece with an end off 90 degrees, among all pieces and not only the candidates,
        // sends the whole bar to angled_fill.
        for (int32_t k = 0; k < n && !angled; ++k)
            angled = !equal_within(pieces.items[k].angle_1, 90.0, tolerance) ||
                     !equal_within(pieces.items[k].angle_2, 90.0, tolerance);
        if (angled) {
            angled_fill(candidates, slots, count);
        } else {
            bool exact = false;
            if (bar_length <= exact_fill_max_length) {
                exact = exact_fill(candidates, slots, count);
                // exact_fill ignores max_pieces, so a result with too many pieces is dropped for
                // greedy_fill. utility is reset because exact_fill already added to it.
                if (exact && max_pieces > 0 && count > max_pieces)
                    exact = false;
            }
            if (!exact) {
                utility = 0.0;
                greedy_fill(candidates, slots, count);
            }
        }
    }

    for (int32_t k = 0; k < n; ++k)
        pieces.items[k].mark = 0;
    // Candidate marks go back to the pieces they came from, and slot indices, which count
    // candidates, become piece indices.
    for (int32_t c = 0; c < candidate_count; ++c)
        pieces.items[candidate_piece[c]].mark = candidates.items[c].mark;
    for (int32_t j = 0; j < count; ++j) {
        placed[j] = slots[j];
        placed[j].piece_index = candidate_piece[slots[j].piece_index];
    }
    placed_count = count;

    delete[] slots;
    delete[] candidate_piece;
    candidates.release();
    // idle is set before patterns are built and the callback runs, so get_slot can read them from
    // inside on_filled.
    idle = true;

    if (find_repetitions) {
        build_patterns();
    } else {
        // Without the repetition search the marks shift as in build_patterns, and the bar's layout
        // is the only row.
        for (int32_t k = 0; k < n; ++k)
            pieces.items[k].mark -= 1;
        pattern_rows = 1;
        patterns = new t_bar_slot[placed_count > 0 ? placed_count : 1];
        for (int32_t j = 0; j < placed_count; ++j)
            patterns[j] = placed[j];
        pattern_count = 1;
    }

    if (on_filled.function)
        on_filled.function(on_filled.user_data, on_filled.context);
    // Patterns and placed slots exist only for the duration of the callback.
    release_patterns();
}
