#ifndef TREVALO_ENGINES_LINEAR_BAR_FILLER_H
#define TREVALO_ENGINES_LINEAR_BAR_FILLER_H

#include <cstdint>

#include "engines/linear/angled_search.h"
#include "engines/linear/bar_slot.h"
#include "engines/linear/demand_piece.h"
#include "foundation/runtime_random.h"

// A callback slot of the filler: a plain function with the user data and the
// context the owner installed. Both slots receive the same two values.
typedef void (*t_fill_callback_function)(void* user_data, void* context);

struct t_fill_callback {
    t_fill_callback_function function;
    void* user_data;
    void* context;

    t_fill_callback() : function(nullptr), user_data(nullptr), context(nullptr) {}
};

// Fills one stock bar with pieces from its piece list. Square pieces go
// through an exact subset-sum fill (or a first-fit fill on long bars); when
// any piece has a mitre-angled end a random-order search with the mitre
// geometry fills the bar. After a fill the filler finds how often the same
// pattern repeats with the remaining identical pieces and calls `on_filled`.
//
// The owner sets the piece list (set_number_of_pieces, then each piece
// record) and the setting fields directly before calling fill.
struct t_bar_filler {
    // Working arrays of the exact fill, sized for dp_length + 1 positions and
    // kept from one fill to the next while the bar length stays the same.
    uint8_t* reached;
    int32_t* predecessor;
    int32_t* reached_positions;
    int32_t reached_count;
    int32_t dp_length;

    int32_t pattern_count;          // repetitions found by the last fill
    int32_t placed_count;           // pieces placed by the last fill
    int32_t exact_fill_max_length;  // longest bar for the exact fill
    t_bar_slot* placed;             // the last pattern, during on_filled only
    t_bar_slot* patterns;           // pattern_count rows of placed_count slots, during on_filled only
    bool improved;                  // the last pass of the angled search improved the best order
    t_fill_order* orders;           // the 8 chains of the angled search, during it only
    bool idle;                      // 0 while a fill runs; 1 stops the angled search
    double waste;
    double utility;
    bool find_repetitions;
    double waste_without_blade;  // bar length less the net length of the placed pieces
    t_demand_piece_list pieces;  // the pieces offered for this bar

    double price;
    double space_between_cuts;
    bool ox_allowed;
    bool oy_allowed;
    bool oz_allowed;
    double tolerance;
    uint32_t seed;
    int32_t max_pieces;  // 0: no limit
    int32_t bar_length;
    int32_t profile_width;
    int32_t blade_width;
    int32_t max_garbage_waste;
    int32_t min_reused_waste;
    int32_t last_blade_thick;  // width of the final cut behind the last piece

    t_fill_callback on_step;
    t_fill_callback on_filled;

    // The generator of the angled search, seeded with `seed` at every
    // angled fill. The owner may seed it as well; nothing else draws from it.
    t_runtime_random random;

    // The exact fill never sizes its arrays for more positions than this;
    // longer bars (or arrays that cannot be had) get the greedy fill.
    static constexpr int32_t exact_fill_position_cap = 1 << 24;

    t_bar_filler();
    ~t_bar_filler();

    // Only while idle: n <= 0 empties the piece list, otherwise n default
    // pieces (length 0, angles 90/90, utility 0).
    void set_number_of_pieces(int32_t n);
    void set_exact_fill_max_length(int32_t n) { exact_fill_max_length = n; }
    void set_callbacks(void* user_data, t_fill_callback_function step, t_fill_callback_function filled,
                       void* context);

    // Fills one bar of `bar_length`; always ends with `on_filled`.
    void fill();
    void stop() { idle = true; }

    int32_t get_number_of_placed_pieces() const { return idle ? placed_count : 0; }
    double get_waste() const { return waste; }
    double get_utility() const { return idle ? utility : 0.0; }
    int32_t get_pattern_count() const { return pattern_count; }
    bool get_improved() const { return improved; }
    // The slot of piece `column` in repetition `row`; the output is left
    // unchanged unless the filler is idle, both are in range and the
    // repetitions exist (inside on_filled).
    void get_slot(int32_t column, int32_t row, t_bar_slot& slot) const;

    // Fills the bar in one order (the first `count` entries of order.order,
    // an entry below 0 ending it) with the rotation variant that the three
    // permissions select. Sets order's lengths, and count and slots[0 ..
    // count-1] to the pieces kept (piece index from the order, flips chosen).
    // `pieces` is what the order indexes; slots must hold `count` entries.
    void order_fill(int32_t count, const t_demand_piece_list& pieces, t_fill_order& order, int32_t& placed,
                    t_bar_slot* slots) const;

    // Replays a finished bar: entry j of order.order is the piece of slot j
    // (with slot j's flips). Each joint is costed as order_fill costed it
    // under the same rotation permissions, so every piece the fill kept gets
    // its place. starts[j] and ends[j] receive that piece's place along the
    // bar, both -1 when it does not fit (or lies past max_pieces);
    // count returns the number of pieces kept. The three arrays hold `count`
    // entries.
    void piece_positions(const t_demand_piece_list& pieces, const t_fill_order& order, int32_t& count,
                         const t_bar_slot* slots, double* starts, double* ends) const;

    // The candidates of the next fill: each piece in list order, of a run of
    // identical pieces only as many as fit the bar by their lengths less the
    // shared mitres (a running sum that restarts at every piece unlike the
    // one before). Writes copies into `candidates` (room for the piece
    // count) and each one's piece position into `candidate_piece`; returns
    // how many.
    int32_t select_candidates(t_demand_piece_list& candidates, int32_t* candidate_piece) const;

    t_bar_filler(const t_bar_filler&) = delete;
    t_bar_filler& operator=(const t_bar_filler&) = delete;

private:
    int32_t pattern_rows;  // rows the pattern table has room for

    bool waste_acceptable(double w) const;
    void release_exact_arrays();
    bool prepare_exact_arrays();
    // Each fill works on the candidate list and leaves its slots (candidate
    // indices) and count; the candidates' marks tell which were placed.
    bool exact_fill(t_demand_piece_list& candidates, t_bar_slot* slots, int32_t& count);
    void greedy_fill(t_demand_piece_list& candidates, t_bar_slot* slots, int32_t& count);
    void angled_fill(t_demand_piece_list& candidates, t_bar_slot* slots, int32_t& count);
    void build_patterns();
    void release_patterns();
};

#endif
