/*
 * Owns one cutting project and the three optimizer engines that feed it. The constructor creates
 * the engines, registers static callbacks that carry the project's address as 64-bit user data,
 * and allocates the data and result lists; the destructor deletes all of them. Runs are guarded by
 * two atomic flags. begin_run claims run_active and clears stopped, request_stop sets stopped, and
 * each engine callback checks stopped, stops its engine and ticks the optional progress hook.
 * end_run sets stopped again before it releases the run.
 */
#include "project/cutting_project.h"

#include <cstring>

#include "data/bar.h"
#include "data/true_shape_sheet.h"
#include "engines/linear/linear_optimizer.h"
#include "engines/nesting/nesting_optimizer.h"
#include "engines/sheet/sheet_optimizer.h"

// The one global project pointer: on_nesting_step reaches the project only through it, and the
// destructor resets it when it points at the project being destroyed.
t_cutting_project* g_project = nullptr;

namespace {

const char project_version[] = "2021.01.24.0";

// Reverses the packing done in the constructor, so user_data must be the value registered there
// and its project must still exist.
t_cutting_project* project_of(int64_t user_data)
{
    return reinterpret_cast<t_cutting_project*>(static_cast<intptr_t>(user_data));
}

// The progress hook is optional; without one, the callbacks only check for a stop.
void call_progress(const t_cutting_project& project)
{
    if (project.progress)
        project.progress();
}

}  // namespace

// stopped starts at 1 and run_active at 0: there is no run, and a stop reads as pending until
// begin_run clears it.
t_cutting_project::t_cutting_project()
    : parts_backup(nullptr),
      stock_backup(nullptr),
      extra_component_usage_backup(nullptr),
      products_backup(nullptr),
      edge_band_usage_backup(nullptr),
      linear_multiplier(1.0),
      rectangular_multiplier(1.0),
      rectangular_digits(0),
      linear_digits(0),
      linear_minimal_digits(0),
      rectangular_placed_count(0),
      rectangular_layout_count(0),
      linear_placed_count(0),
      linear_bar_count(0),
      true_shape_sheet_count(0),
      true_shape_placed_count(0),
      edge_band_usage(nullptr),
      extra_component_usage(nullptr),
      progress(nullptr),
      rectangular_optimizer(nullptr),
      linear_optimizer(nullptr),
      nesting_optimizer(nullptr),
      first_fraction_row(no_row_found),
      first_non_integer_row(no_row_found),
      stopped(1),
      rectangular_seconds(0.0),
      linear_seconds(0.0),
      true_shape_seconds(0.0),
      rectangular_merged(0),
      true_shape_merged(0),
      parts(nullptr),
      stock(nullptr),
      technical_parameters(nullptr),
      linear_materials(nullptr),
      rectangular_results(nullptr),
      linear_results(nullptr),
      true_shape_results(nullptr),
      run_active(0)
{
    // sizeof counts the terminating NUL, so the assert checks at compile time that the whole text,
    // NUL included, fits version, and memcpy copies that NUL as well.
    static_assert(sizeof(project_version) <= sizeof(version), "version buffer too small");
    std::memcpy(version, project_version, sizeof(project_version));

    // The address goes through intptr_t into int64_t so that it fits the engines' user-data slot;
    // project_of turns it back.
    const int64_t self = static_cast<int64_t>(reinterpret_cast<intptr_t>(this));
    nesting_optimizer = new t_nesting_optimizer;
    nesting_optimizer->on_progress.set(&t_cutting_project::on_nesting_progress, self);
    nesting_optimizer->on_finished.set(&t_cutting_project::on_nesting_finished, self);
    nesting_optimizer->on_prepared.set(&t_cutting_project::on_nesting_prepared, self);
    nesting_optimizer->on_part_prepared.set(&t_cutting_project::on_nesting_part_prepared, self);

    rectangular_optimizer = new t_sheet_optimizer;
    rectangular_optimizer->on_progress.set(&t_cutting_project::on_rectangular_progress, self);
    rectangular_optimizer->on_finished.set(&t_cutting_project::on_rectangular_finished, self);

    linear_optimizer = new t_linear_optimizer;
    linear_optimizer->on_progress.set(&t_cutting_project::on_linear_progress, self);
    linear_optimizer->on_finished.set(&t_cutting_project::on_linear_finished, self);
    linear_optimizer->on_method_done.set(&t_cutting_project::on_linear_method_done, self);
    linear_optimizer->on_length_done.set(&t_cutting_project::on_linear_length_done, self);

    parts = new t_parts_list;
    stock = new t_stock_list;
    edge_band_usage = new t_edge_band_usage_list;
    extra_component_usage = new t_extra_component_usage_list;
    technical_parameters = new t_technical_parameters;
    rectangular_results = new t_sheet_result_list;
    linear_results = new t_list;
    true_shape_results = new t_list;
}

t_cutting_project::~t_cutting_project()
{
    // The engines are deleted before the lists and results are.
    delete rectangular_optimizer;
    rectangular_optimizer = nullptr;
    delete linear_optimizer;
    linear_optimizer = nullptr;
    delete nesting_optimizer;
    nesting_optimizer = nullptr;
    delete parts;
    parts = nullptr;
    delete stock;
    stock = nullptr;
    // clear_results deletes the bars and sheets that the result lists point to, so it has to run
    // while those lists still exist.
    clear_results();
    delete rectangular_results;
    rectangular_results = nullptr;
    delete linear_results;
    linear_results = nullptr;
    delete true_shape_results;
    true_shape_results = nullptr;
    delete technical_parameters;
    technical_parameters = nullptr;
    delete_backups();
    delete edge_band_usage;
    edge_band_usage = nullptr;
    delete extra_component_usage;
    extra_component_usage = nullptr;
    products.clear();
    edge_bands.clear();
    if (g_project == this)
        g_project = nullptr;
}

// Each pointer is nulled after its delete, so a second call does nothing. A null parts_backup also
// tells accept_solution that no Accept is pending.
void t_cutting_project::delete_backups()
{
    delete parts_backup;
    parts_backup = nullptr;
    delete stock_backup;
    stock_backup = nullptr;
    delete products_backup;
    products_backup = nullptr;
    delete extra_component_usage_backup;
    extra_component_usage_backup = nullptr;
    delete edge_band_usage_backup;
    edge_band_usage_backup = nullptr;
}

void t_cutting_project::clear_results()
{
    if (rectangular_results)
        rectangular_results->clear();
    if (linear_results) {
        // The linear and true-shape lists hold owned items that are deleted here one by one before
        // their nodes are cleared; the rectangular results clear themselves.
        for (t_list_node* node = linear_results->head; node; node = node->next)
            delete static_cast<t_bar*>(node->item);
        linear_results->clear();
    }
    if (true_shape_results) {
        for (t_list_node* node = true_shape_results->head; node; node = node->next)
            delete static_cast<t_true_shape_sheet*>(node->item);
        true_shape_results->clear();
    }
    rectangular_used_stock.clear();
    rectangular_placed_parts.clear();
    rectangular_reused_wastes.clear();
    rectangular_garbage_wastes.clear();
    rectangular_material_statistics.clear();
    linear_used_stock.clear();
    linear_placed_parts.clear();
    linear_reused_wastes.clear();
    linear_garbage_wastes.clear();
    linear_material_statistics.clear();
    true_shape_used_stock.clear();
    true_shape_placed_parts.clear();
    true_shape_material_statistics.clear();
}

void t_cutting_project::request_stop()
{
    // Only sets the flag; each engine stops at its next progress callback.
    stopped.store(1);
}

bool t_cutting_project::begin_run()
{
    uint8_t idle = 0;
    // Succeeds only when the flag moves from 0 to 1. If a run is active, idle is set to 1, the
    // call answers false, and stopped is left as it is.
    if (!run_active.compare_exchange_strong(idle, 1))
        return false;
    // From here on a stop request belongs to this run and is kept.
    stopped.store(0);
    return true;
}

void t_cutting_project::end_run()
{
    // stopped is set before run_active is released, so until the next begin_run the project reads
    // as stopped.
    stopped.store(1);
    run_active.store(0);
}

const char* t_cutting_project::get_rectangular_optimizer_version() const
{
    // Gives an empty text when the engine is absent, as it is after the destructor.
    return rectangular_optimizer ? rectangular_optimizer->get_version() : "";
}

const char* t_cutting_project::get_linear_optimizer_version() const
{
    return linear_optimizer ? linear_optimizer->get_ComponentVersion() : "";
}

const char* t_cutting_project::get_nesting_optimizer_version() const
{
    return nesting_optimizer ? nesting_optimizer->get_version() : "";
}

// Progress callbacks. Every call of `progress` is one tick of the caller's
// progress counter; each engine callback gives exactly one, also while a stop
// is pending.

void t_cutting_project::on_rectangular_progress(int64_t user_data)
{
    // This callback ticks progress before it checks for a stop; the linear and nesting callbacks
    // check first. Each of them ticks exactly once.
    t_cutting_project* project = project_of(user_data);
    call_progress(*project);
    if (project->stopped.load())
        project->rectangular_optimizer->stop();
}

void t_cutting_project::on_linear_progress(int64_t user_data)
{
    t_cutting_project* project = project_of(user_data);
    if (project->stopped.load())
        project->linear_optimizer->Stop();
    call_progress(*project);
}

void t_cutting_project::on_linear_method_done(int64_t user_data)
{
    // A finished method counts as one progress tick with a stop check.
    on_linear_progress(user_data);
}

// A finished length gives no tick.
void t_cutting_project::on_linear_length_done(int64_t)
{
}

void t_cutting_project::on_nesting_progress(int64_t user_data)
{
    t_cutting_project* project = project_of(user_data);
    if (project->stopped.load())
        project->nesting_optimizer->stop();
    call_progress(*project);
}

void t_cutting_project::on_nesting_step()
{
    // This callback has no user data and so finds the project through g_project. It does nothing
    // when there is none, and it checks for a stop only while the nesting engine exists.
    t_cutting_project* project = g_project;
    if (!project)
        return;
    if (project->stopped.load() && project->nesting_optimizer)
        project->nesting_optimizer->stop();
    call_progress(*project);
}

void t_cutting_project::on_nesting_prepared(int64_t, double)
{
}
