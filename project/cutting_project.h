#ifndef TREVALO_PROJECT_CUTTING_PROJECT_H
#define TREVALO_PROJECT_CUTTING_PROJECT_H

#include <atomic>
#include <cstdint>

#include "data/edge_band.h"
#include "data/parts_list.h"
#include "data/sheet_result_list.h"
#include "data/statistics_lists.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "data/usage_lists.h"
#include "foundation/list.h"
#include "foundation/mixed_number.h"
#include "project/run_summary.h"

struct t_sheet_optimizer;
struct t_linear_optimizer;
struct t_nesting_optimizer;
struct t_linear_material_list;
struct t_true_shape_sheet;

// The progress function of a run: every call is one step.
typedef void (*t_progress_function)();

// The three engine runs of one optimisation, in the order they run.
enum class t_engine_run_kind { rectangular, linear, true_shape };

// Row codes of the technical parameters in the notation searches (parts are
// numbered by position, stock items by the number of parts plus position).
constexpr int32_t no_row_found = -100;

// The most engine items (part units, or stock units) one material group may
// hand to an engine; a larger group is refused with status 9.
constexpr int64_t max_engine_units_per_group = 1000000;

// The data set and optimisation manager: the demand and inventory lists, the
// technical parameters, the usage lists, the three engines with the callbacks
// that tie them to the project, the results of the last run with their
// statistics, and the state of a run.
//
// Threads. One run at a time runs on a worker thread and uses the whole object
// without locks. The user-interface thread calls begin_run before it starts
// the worker, then only request_stop while the run is active; it reads the
// run summary and the results after the run has ended. `stopped` and
// `run_active` are the fields both threads touch during a run; both are
// atomic.
struct t_cutting_project {
    t_parts_list* parts_backup;
    t_stock_list* stock_backup;
    t_extra_component_usage_list* extra_component_usage_backup;
    t_products_list* products_backup;
    t_edge_band_usage_list* edge_band_usage_backup;
    double linear_multiplier;
    double rectangular_multiplier;
    int32_t rectangular_digits;
    int32_t linear_digits;
    int32_t linear_minimal_digits;
    char version[16];  // "2021.01.24.0"
    int32_t rectangular_placed_count;
    int32_t rectangular_layout_count;
    int32_t linear_placed_count;
    int32_t linear_bar_count;
    int32_t true_shape_sheet_count;
    int32_t true_shape_placed_count;
    t_edge_band_usage_list* edge_band_usage;
    t_extra_component_usage_list* extra_component_usage;
    t_products_list products;
    t_progress_function progress;
    t_sheet_optimizer* rectangular_optimizer;
    t_linear_optimizer* linear_optimizer;
    t_nesting_optimizer* nesting_optimizer;
    int32_t first_fraction_row;
    int32_t first_non_integer_row;
    // 1 whenever no run is active or a stop was requested.
    std::atomic<uint8_t> stopped;
    double rectangular_seconds;
    double linear_seconds;
    double true_shape_seconds;
    uint8_t rectangular_merged;
    uint8_t true_shape_merged;
    t_parts_list* parts;
    t_stock_list* stock;
    t_technical_parameters* technical_parameters;
    t_linear_material_list* linear_materials;  // not owned; nothing sets it
    t_sheet_result_list* rectangular_results;  // owns its t_sheet_result layouts
    t_list* linear_results;                    // t_bar*, owned by the project
    t_list* true_shape_results;                // t_true_shape_sheet*, owned by the project
    t_stock_list rectangular_used_stock;
    t_stock_list linear_used_stock;
    t_stock_list true_shape_used_stock;
    t_parts_list rectangular_placed_parts;
    t_parts_list linear_placed_parts;
    t_parts_list true_shape_placed_parts;
    t_garbage_waste_list rectangular_garbage_wastes;
    t_garbage_waste_list linear_garbage_wastes;
    t_reused_waste_list rectangular_reused_wastes;
    t_reused_waste_list linear_reused_wastes;
    t_edge_band_list edge_bands;
    t_material_statistics_list rectangular_material_statistics;
    t_material_statistics_list linear_material_statistics;
    t_material_statistics_list true_shape_material_statistics;
    t_run_summary run_summary;
    // 1 from begin_run to the end of the run (or end_run).
    std::atomic<uint8_t> run_active;

    t_cutting_project();
    ~t_cutting_project();
    t_cutting_project(const t_cutting_project&) = delete;
    t_cutting_project& operator=(const t_cutting_project&) = delete;

    // --- project object
    // Destroys every result of the three lists and empties the statistics of
    // the results; parts, stock, usage lists, backups, counts and the run
    // summary stay.
    void clear_results();
    // Asks the active run to stop (any thread, at any time). A stop requested
    // after begin_run is kept by the run that follows; one requested while no
    // run is active changes nothing.
    void request_stop();
    // The one step every caller takes before a run, on the calling thread and
    // before a worker is started: marks a run as active and clears `stopped`.
    // False, changing nothing, while another run is active.
    bool begin_run();
    // Ends a run begun by begin_run: `stopped` 1, no run active. The run calls
    // it itself; a caller calls it only when the worker it meant to start
    // could not be started.
    void end_run();
    bool is_run_active() const { return run_active.load() != 0; }
    const char* get_version() const { return version; }
    const char* get_rectangular_optimizer_version() const;
    const char* get_linear_optimizer_version() const;
    const char* get_nesting_optimizer_version() const;

    // --- run of all optimisations
    // Runs the sheet optimiser, then (unless stopped) the linear optimiser,
    // then (unless stopped) the true-shape nester, and answers the summary
    // (also kept in run_summary). A caller that did not call begin_run gets
    // it called here. The run ends with `stopped` 1.
    t_run_summary run_all_optimizations(t_progress_function progress_function);
    t_run_summary get_run_summary() const { return run_summary; }
    void find_non_integer_size_row(double& value);
    void find_fraction_size_row(t_mixed_number& size);
    // A row the engines can take: one with an outline (its sizes come from
    // the outline), or one whose length is positive and whose width is not
    // negative (0 marks a bar piece). Other rows are left out of every engine
    // run and make the run's status "not all placed".
    static bool part_size_usable(const t_part& part);
    // The material-group loop that the three engine runs share.
    t_run_summary run_material_groups(t_engine_run_kind kind);
    t_run_summary run_rectangular_optimization();
    t_run_summary run_linear_optimization();
    t_run_summary run_true_shape_optimization();

    // --- sheet optimiser run
    void set_rectangular_parameters(double multiplier);
    void optimize_rectangular_group(const t_parts_list& group_parts, int64_t part_units,
                                    const t_stock_list& group_stock, int64_t stock_units);
    static void on_rectangular_progress(int64_t user_data);
    static void on_rectangular_finished(int64_t user_data);

    // --- linear optimiser run
    void set_linear_parameters(double multiplier);
    void optimize_linear_group(const t_parts_list& group_parts, int64_t part_units,
                               const t_stock_list& group_stock, int64_t stock_units);
    static void on_linear_progress(int64_t user_data);
    static void on_linear_method_done(int64_t user_data);
    static void on_linear_length_done(int64_t user_data);
    static void on_linear_finished(int64_t user_data);

    // --- true-shape run
    void set_true_shape_parameters();
    void optimize_true_shape_group(const t_parts_list& group_parts, int64_t part_units,
                                   const t_stock_list& group_stock, int64_t stock_units);
    static void on_nesting_progress(int64_t user_data);
    static void on_nesting_finished(int64_t user_data);
    static void on_nesting_prepared(int64_t user_data, double seconds);
    static void on_nesting_part_prepared(int64_t user_data);
    static void on_nesting_step();
    // Fills `sheet` (freshly constructed) from result sheet i of the nester's
    // last run, asked inside its finished callback: the stock outline with its
    // holes, trim and priority, the stock row, the areas and every placed
    // piece with its outline, holes, turn, mirroring and offset. False when
    // the nester has no such sheet.
    bool convert_nesting_sheet(t_true_shape_sheet& sheet, int32_t i);

    // --- statistics of the 1-D and true-shape results (the 2-D statistics
    // are project/project_statistics.h)
    void update_linear_statistics();
    void update_true_shape_statistics();

    // --- sample data of the first start
    void make_sample_data();

    // Deletes the five accept backups and nulls them.
    void delete_backups();
};

// The single project of the application (null until it is created).
extern t_cutting_project* g_project;

#endif
