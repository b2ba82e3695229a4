// The input arrays and the parameters of the linear optimiser.
#include <cmath>

#include "engines/linear/linear_optimizer.h"

namespace {

// Both angles are kept only when both lie strictly inside (1e-6, 179.999999);
// anything else (a missing, flat or non-finite angle) makes a square piece.
bool angles_usable(double angle_1, double angle_2)
{
    // For example, (45, 90) passes, while (0, 90) or (NaN, 90) fails, because every comparison
    // with NaN is false.
    return angle_1 > 1e-6 && angle_1 < 179.999999 && angle_2 > 1e-6 && angle_2 < 179.999999;
}

}  // namespace

// ---------------------------------------------------------------------------
// Demand pieces

void t_linear_optimizer::set_NumberOfDemandPieces(int32_t n)
{
    // The run reads the array until Optimize returns, also after a Stop.
    if (!arrays_may_change())
        return;
    demand.allocate(n);
    // The loop runs to demand.count rather than n, so it follows whatever size allocate leaves,
    // and a piece never set still reports its own position.
    for (int32_t k = 0; k < demand.count; ++k)
        demand.items[k].index = k;
}

void t_linear_optimizer::SetDemandPiece3(int32_t k, int32_t length, double angle_1, double angle_2, double utility,
                                         int32_t attribute, int64_t user_data)
{
    // An unallocated array or an out-of-range k makes the call do nothing, and the failure is not
    // reported.
    if (!demand.items || k < 0 || k >= demand.count)
        return;
    // Both angles are replaced, not only the bad one, so a piece is either fully angled or square;
    // for example, (45, 0) becomes (90, 90).
    if (!angles_usable(angle_1, angle_2)) {
        angle_1 = 90.0;
        angle_2 = 90.0;
    }
    // NaN, infinities and negative values all become 0; for example, -3.5 becomes 0.
    if (!std::isfinite(utility) || utility < 0.0)
        utility = 0.0;
    t_demand_piece& piece = demand.items[k];
    piece.length = length;
    piece.angle_1 = angle_1;
    piece.angle_2 = angle_2;
    piece.utility = utility;
    piece.attribute = attribute;
    piece.user_data = user_data;
    // index is rewritten to k so that it matches the position; the heuristics use it as the key of
    // the placement arrays.
    piece.index = k;
}

void t_linear_optimizer::SetDemandPiece2(int32_t k, int32_t length, double angle_1, double angle_2, double utility,
                                         int64_t user_data)
{
    // The shorter setters pass attribute 0, and SetDemandPiece passes utility 0 as well.
    SetDemandPiece3(k, length, angle_1, angle_2, utility, 0, user_data);
}

void t_linear_optimizer::SetDemandPiece(int32_t k, int32_t length, double angle_1, double angle_2, int64_t user_data)
{
    SetDemandPiece3(k, length, angle_1, angle_2, 0.0, 0, user_data);
}

void t_linear_optimizer::GetDemandPiece(int32_t k, int32_t& length, double& angle_1, double& angle_2,
                                        int64_t& user_data) const
{
    // On a bad k the outputs keep what the caller put in them, so only an initialised variable
    // shows a miss.
    if (!demand.items || k < 0 || k >= demand.count)
        return;
    const t_demand_piece& piece = demand.items[k];
    length = piece.length;
    angle_1 = piece.angle_1;
    angle_2 = piece.angle_2;
    user_data = piece.user_data;
}

void t_linear_optimizer::GetDemandPiece2(int32_t k, int32_t& length, double& angle_1, double& angle_2,
                                         double& utility, int64_t& user_data) const
{
    if (!demand.items || k < 0 || k >= demand.count)
        return;
    // The check is repeated here so that utility is not read when k is out of range.
    GetDemandPiece(k, length, angle_1, angle_2, user_data);
    utility = demand.items[k].utility;
}

void t_linear_optimizer::GetDemandPiece3(int32_t k, int32_t& length, double& angle_1, double& angle_2,
                                         double& utility, int32_t& attribute, int64_t& user_data) const
{
    if (!demand.items || k < 0 || k >= demand.count)
        return;
    GetDemandPiece2(k, length, angle_1, angle_2, utility, user_data);
    attribute = demand.items[k].attribute;
}

// ---------------------------------------------------------------------------
// Repository pieces

void t_linear_optimizer::set_NumberOfRepositoryPieces(int32_t n)
{
    // The same arrays_may_change guard as for the demand pieces applies.
    if (!arrays_may_change())
        return;
    repository.allocate(n);
    for (int32_t k = 0; k < repository.count; ++k)
        repository.items[k].index = k;
}

void t_linear_optimizer::SetRepositoryPiece2(int32_t k, int32_t length, double price, int32_t attribute,
                                             int64_t user_data)
{
    // A price that is not a number would leave the price sorts without an
    // order; such a piece is refused like one of negative length.
    if (!repository.items || k < 0 || k >= repository.count || length < 0 || !std::isfinite(price))
        return;
    t_repository_piece& piece = repository.items[k];
    piece.length = length;
    piece.price = price;
    piece.attribute = attribute;
    piece.user_data = user_data;
    piece.index = k;
}

void t_linear_optimizer::SetRepositoryPiece(int32_t k, int32_t length, int64_t user_data)
{
    // Price 0 and attribute 0.
    SetRepositoryPiece2(k, length, 0.0, 0, user_data);
}

void t_linear_optimizer::GetRepositoryPiece2(int32_t k, int32_t& length, double& price, int32_t& attribute,
                                             int64_t& user_data) const
{
    if (!repository.items || k < 0 || k >= repository.count)
        return;
    const t_repository_piece& piece = repository.items[k];
    length = piece.length;
    price = piece.price;
    attribute = piece.attribute;
    user_data = piece.user_data;
}

void t_linear_optimizer::GetRepositoryPiece(int32_t k, int32_t& length, int64_t& user_data) const
{
    if (!repository.items || k < 0 || k >= repository.count)
        return;
    length = repository.items[k].length;
    user_data = repository.items[k].user_data;
}

// ---------------------------------------------------------------------------
// Parameters

void t_linear_optimizer::set_OptimizationLevel(int32_t value)
{
    if (!idle || value <= 0)
        return;
    // Values are clamped to at most 200, and zero or negative values are ignored, leaving the old
    // level; for example, 350 becomes 200. The heuristics multiply the level by 1000 to get their
    // node budget.
    OptimizationLevel = value < 200 ? value : 200;
}

void t_linear_optimizer::set_Width(int32_t value)
{
    if (idle)
        Width = value > 0 ? value : 0;
}

void t_linear_optimizer::set_BladeWidth(int32_t value)
{
    if (idle)
        BladeWidth = value > 0 ? value : 0;
}

void t_linear_optimizer::set_RandomSeed(int32_t value)
{
    // The seed is the one parameter here that is set even when not idle.
    RandomSeed = value;
}

void t_linear_optimizer::set_MaxPiecesPerBar(int32_t value)
{
    if (idle)
        MaxPiecesPerBar = value > 0 ? value : 0;
}

void t_linear_optimizer::set_OptimizationType(int32_t value)
{
    if (idle)
        OptimizationType = static_cast<uint32_t>(value) <= 2u ? value : 0;
}

void t_linear_optimizer::set_OxRotationAllowed(int32_t value)
{
    if (idle)
        OxRotationAllowed = (value & 0xff) != 0 ? 1 : 0;
}

void t_linear_optimizer::set_OyRotationAllowed(int32_t value)
{
    if (idle)
        OyRotationAllowed = (value & 0xff) != 0 ? 1 : 0;
}

void t_linear_optimizer::set_OzRotationAllowed(int32_t value)
{
    if (idle)
        OzRotationAllowed = (value & 0xff) != 0 ? 1 : 0;
}

void t_linear_optimizer::set_SpaceBetweenCuts(double value)
{
    // A gap that is not a finite length is no gap.
    if (idle)
        SpaceBetweenCuts = std::isfinite(value) && value >= 0.0 ? value : 0.0;
}

void t_linear_optimizer::set_CutNotMatchedAngles(int32_t value)
{
    if (idle)
        CutNotMatchedAngles = static_cast<uint32_t>(value) <= 1u ? value : 0;
}

void t_linear_optimizer::set_MaxGarbageWaste(int32_t value)
{
    if (idle)
        MaxGarbageWaste = value > 0 ? value : 0;
}

void t_linear_optimizer::set_MinReusedWaste(int32_t value)
{
    if (idle)
        MinReusedWaste = value > 0 ? value : 0;
}

void t_linear_optimizer::set_MaxPassesWithoutImprovement(int32_t value)
{
    if (idle)
        max_passes_without_improvement = value > 0 ? value : 0;
}

void t_linear_optimizer::set_StockLengthRange(int32_t min, int32_t max, int32_t step)
{
    if (!idle)
        return;
    // min and max are stored unchecked, so a min above max is kept as given.
    min_stock_length = min;
    max_stock_length = max;
    // The scan advances by the step; one below 1 would never end it.
    stock_length_step = step > 0 ? step : 1;
}

void t_linear_optimizer::get_StockLengthRange(int32_t& min, int32_t& max, int32_t& step) const
{
    // Readable at any time, unlike the setter, which works only when idle.
    min = min_stock_length;
    max = max_stock_length;
    step = stock_length_step;
}
