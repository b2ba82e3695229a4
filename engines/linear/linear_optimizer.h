#ifndef TREVALO_ENGINES_LINEAR_LINEAR_OPTIMIZER_H
#define TREVALO_ENGINES_LINEAR_LINEAR_OPTIMIZER_H

#include <cstdint>

#include "engines/linear/bar_making.h"
#include "engines/linear/demand_piece.h"
#include "engines/linear/linear_solution.h"
#include "engines/linear/repository_piece.h"
#include "foundation/engine_callback.h"
#include "foundation/list.h"
#include "foundation/own_string.h"

struct t_bar_filler;
struct t_bar_result;

// One statistics slot of the method portfolio; -1 in every field means that
// the method did not run in the last Optimize.
struct t_method_statistics {
    int32_t utilized_part_length;
    int32_t utilized_stock_length;
    double seconds;
    double waste;
    double cost;

    t_method_statistics() : utilized_part_length(0), utilized_stock_length(0), seconds(0.0), waste(0.0), cost(0.0) {}
};

// The 1-D cutting engine as a component: the owner sizes and fills the demand
// and repository arrays piece by piece, sets the parameters, fills the four
// callback slots, calls Optimize and reads the bars through the result
// getters from inside on_finished. All sizes are integers; angles are in
// degrees, 90 being a square end.
//
// Run state. `idle` is 1 while no run is active and again after Stop (and
// while the run reports through on_finished or on_length_done). `running`
// is 1 from the start of Optimize to its end whatever Stop does: the arrays
// the run reads (demand, repository) can only be resized while it is 0, and
// the bars can only be read while no run is active or while the run reports
// its results (`results_open`).
struct t_linear_optimizer {
    static constexpr int32_t method_slot_count = 26;

    int32_t cursor_index;      // bar on which the result cursor stands, -1 none
    t_list_node* cursor_node;  // node of that bar in the solution's bar list
    uint8_t stop_requested;    // set by Stop, cleared when a run starts
    int32_t OptimizationType;  // 0 most placed length, 1 lower cost, 2 higher utility
    t_string version;
    int32_t CutNotMatchedAngles;
    int32_t MaxPiecesPerBar;  // 0: no limit
    t_linear_solution solution;
    int32_t trial_placed_count;
    t_demand_piece_list demand;
    t_repository_piece_list repository;
    t_bar_filler* filler;  // owned
    int32_t MaxGarbageWaste;
    int32_t MinReusedWaste;
    int32_t passes_without_improvement;
    int32_t max_passes_without_improvement;
    double SpaceBetweenCuts;
    int32_t Width;
    int32_t BladeWidth;
    double precision;
    double trial_waste;
    double trial_price;
    double trial_utility;
    int32_t total_cut_pieces;
    uint8_t OxRotationAllowed;
    uint8_t OyRotationAllowed;
    uint8_t OzRotationAllowed;
    int32_t OptimizationLevel;  // 1 .. 200
    uint8_t idle;
    int32_t RandomSeed;
    uint8_t method_completed;
    int32_t node_count;
    uint8_t all_prices_equal;
    uint8_t all_utilities_equal;
    t_method_statistics method_statistics[method_slot_count];
    int32_t best_method;
    int32_t stock_group_count;
    int32_t* stock_groups;  // owned: last index of each stock group
    int32_t demand_group_count;
    int32_t* demand_groups;  // owned
    int32_t min_stock_length;
    int32_t max_stock_length;
    int32_t stock_length_step;
    t_engine_callback on_progress;
    t_engine_callback on_finished;
    t_engine_callback on_method_done;
    t_engine_callback on_length_done;

    uint8_t running;       // 1 from the start of a run to its end
    uint8_t results_open;  // 1 while a run reports its results
    // The fill callbacks' view of this component: its filler and the working
    // fields they read and write. Points into this object.
    t_fill_owner fill_owner;

    t_linear_optimizer();
    ~t_linear_optimizer();

    // Input arrays. Indexes are 0-based; an index outside the array, or an
    // array that was never made, makes the call do nothing.
    void set_NumberOfDemandPieces(int32_t n);
    void SetDemandPiece3(int32_t k, int32_t length, double angle_1, double angle_2, double utility, int32_t attribute,
                         int64_t user_data);
    void SetDemandPiece2(int32_t k, int32_t length, double angle_1, double angle_2, double utility, int64_t user_data);
    void SetDemandPiece(int32_t k, int32_t length, double angle_1, double angle_2, int64_t user_data);
    void set_NumberOfRepositoryPieces(int32_t n);
    void SetRepositoryPiece2(int32_t k, int32_t length, double price, int32_t attribute, int64_t user_data);
    void SetRepositoryPiece(int32_t k, int32_t length, int64_t user_data);
    void GetDemandPiece(int32_t k, int32_t& length, double& angle_1, double& angle_2, int64_t& user_data) const;
    void GetDemandPiece2(int32_t k, int32_t& length, double& angle_1, double& angle_2, double& utility,
                         int64_t& user_data) const;
    void GetDemandPiece3(int32_t k, int32_t& length, double& angle_1, double& angle_2, double& utility,
                         int32_t& attribute, int64_t& user_data) const;
    void GetRepositoryPiece2(int32_t k, int32_t& length, double& price, int32_t& attribute,
                             int64_t& user_data) const;
    void GetRepositoryPiece(int32_t k, int32_t& length, int64_t& user_data) const;
    void get_NumberOfDemandPieces(int32_t& n) const { n = demand.count; }
    void get_NumberOfRepositoryPieces(int32_t& n) const { n = repository.count; }

    // Parameters: every setter but set_RandomSeed is ignored unless idle, and
    // clamps its value.
    void set_OptimizationLevel(int32_t value);
    void set_Width(int32_t value);
    void set_BladeWidth(int32_t value);
    void set_RandomSeed(int32_t value);
    void set_MaxPiecesPerBar(int32_t value);
    void set_OptimizationType(int32_t value);
    void set_OxRotationAllowed(int32_t value);
    void set_OyRotationAllowed(int32_t value);
    void set_OzRotationAllowed(int32_t value);
    void set_SpaceBetweenCuts(double value);
    void set_CutNotMatchedAngles(int32_t value);
    void set_MaxGarbageWaste(int32_t value);
    void set_MinReusedWaste(int32_t value);
    void set_MaxPassesWithoutImprovement(int32_t value);

    void get_OptimizationLevel(int32_t& value) const { value = OptimizationLevel; }
    void get_Width(int32_t& value) const { value = Width; }
    void get_BladeWidth(int32_t& value) const { value = BladeWidth; }
    void get_RandomSeed(int32_t& value) const { value = RandomSeed; }
    void get_MaxPiecesPerBar(int32_t& value) const { value = MaxPiecesPerBar; }
    void get_OptimizationType(int32_t& value) const { value = OptimizationType; }
    void get_OxRotationAllowed(int32_t& value) const { value = OxRotationAllowed; }
    void get_OyRotationAllowed(int32_t& value) const { value = OyRotationAllowed; }
    void get_OzRotationAllowed(int32_t& value) const { value = OzRotationAllowed; }
    void get_SpaceBetweenCuts(double& value) const { value = SpaceBetweenCuts; }
    void get_CutNotMatchedAngles(int32_t& value) const { value = CutNotMatchedAngles; }
    void get_MaxGarbageWaste(int32_t& value) const { value = MaxGarbageWaste; }
    void get_MinReusedWaste(int32_t& value) const { value = MinReusedWaste; }
    void get_MaxPassesWithoutImprovement(int32_t& value) const { value = max_passes_without_improvement; }
    const char* get_ComponentVersion() const { return version.c_str(); }

    // Stock-length scan of the next run: lengths min, min + step, ... up to
    // max when 0 < min <= max. A step below 1 is stored as 1. Ignored unless
    // idle. A run resets the range to (0, 0, 1) at its end.
    void set_StockLengthRange(int32_t min, int32_t max, int32_t step);
    void get_StockLengthRange(int32_t& min, int32_t& max, int32_t& step) const;

    // Run control. Optimize runs the whole optimisation and calls on_finished
    // once at its end (it lives with the driver). Stop asks a run to wind
    // down at its next test; the system calls it from inside the callbacks.
    void Optimize();
    void Stop();

    // Results: readable while idle and no run is active, or inside the
    // run's on_finished and on_length_done. Bars are numbered
    // 0 .. get_NumberOfBars - 1 in the order of the solution's bar list.
    void get_NumberOfBars(int32_t& n) const;
    int32_t get_NumberOfCutPieces(int32_t& n) const;
    int32_t GetBarIndex(int32_t i);
    void GetBarRepositoryIndex(int32_t i, int32_t& repository_index, int64_t& repository_user_data);
    void GetBarNumberOfPieces(int32_t i, int32_t& count, int32_t& repository_index, int64_t& repository_user_data);
    void GetBarWaste(int32_t i, double& waste, int32_t& repository_index, int64_t& repository_user_data);
    void GetBarCost(int32_t i, double& cost, int32_t& repository_index, int64_t& repository_user_data);
    void GetBarUtility(int32_t i, double& utility, int32_t& repository_index, int64_t& repository_user_data);
    void GetBarPiece(int32_t i, int32_t j, int32_t& repository_index, int32_t& demand_index, uint8_t& ox,
                     uint8_t& oy, uint8_t& oz, int64_t& repository_user_data, int64_t& demand_user_data);
    void GetBarPiecePosition(int32_t i, int32_t j, double& start, double& end);
    // Where demand piece k went. Every output is -1 that cannot be answered:
    // all of them for k outside the demand array; the bar, the repository
    // index and its user data when the piece was not placed or the run's
    // assignment arrays are gone.
    void GetDemandPiecePlacement(int32_t k, int32_t& bar_index, int64_t& demand_user_data, int32_t& repository_index,
                                 int64_t& repository_user_data) const;
    // The bar cut from repository piece k (-1 when none, or when the arrays
    // are gone) and the piece's user data (-1 for k outside the array).
    void GetRepositoryPieceBar(int32_t k, int32_t& bar_index, int64_t& user_data) const;
    void get_TotalWaste(double& value) const;
    void get_TotalCost(double& value) const;
    void get_TotalUtility(double& value) const;

    // Method statistics of the last Optimize; a slot outside 0 .. 25 leaves
    // the output as it was.
    void GetMethodTime(int32_t k, double& value) const;
    void GetMethodWaste(int32_t k, double& value) const;
    void GetMethodCost(int32_t k, double& value) const;
    void GetMethodUtilizedPartLength(int32_t k, int32_t& value) const;
    void GetMethodUtilizedStockLength(int32_t k, int32_t& value) const;

    // Steps of the driver around a run.
    // Start of a run: cursor reset, stop flag cleared, group arrays freed,
    // running set, idle cleared.
    void begin_run();
    // Calls the slot (when filled) with the results open for reading; the
    // caller sets idle first. The cursor is reset before and after.
    void report_results(const t_engine_callback& slot);
    // End of a run: running cleared, idle set, cursor reset.
    void end_run();
    // Frees both group arrays.
    void release_groups();
    // Whether the result getters answer now.
    bool results_readable() const { return idle != 0 && (running == 0 || results_open != 0); }

    t_linear_optimizer(const t_linear_optimizer&) = delete;
    t_linear_optimizer& operator=(const t_linear_optimizer&) = delete;

private:
    void reset_cursor();
    // Bar i through the cursor; null unless the results are readable and i
    // lies in the bar list.
    t_bar_result* bar_at(int32_t i);
    // The user data of repository piece k, -1 when there is none.
    int64_t repository_user_data_of(int32_t k) const;
    int64_t demand_user_data_of(int32_t k) const;
    bool arrays_may_change() const { return idle != 0 && running == 0; }
};

#endif
