#pragma once
// The explorer's orders per hour with every zone's walk paid. The closed form
// prices a zoned batch by one zone's picker; the simulation walks every zone,
// and a planner sizing a warehouse must be able to plot that figure and rank
// by it. The simulation lives beside this library, so the window hands it in
// as a function: which designs are simulated, in which stream, and how they
// rank stay plain values here.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "explore/plan.h"
#include "model/state.h"

namespace veq::explore {

// The column after the run's own values: a design's simulated orders per hour
// with every zone's walk paid.
std::size_t allZonesColumn();
inline constexpr std::string_view kAllZonesName = "Orders per hour, every zone's walk paid (simulated)";

// A plan that simulates holds at most this many designs: each takes the
// simulation's 10,000 batches, some hundredths of a second, so a planner
// waits a minute at most.
inline constexpr std::uint64_t kMaxSimulatedDesigns = 600;

// Whether the strategy has the figure: SOP and SWP with zoning.
bool hasAllZones(model::StrategyKind kind);
// Whether the plan plots or ranks by the simulated figure.
bool simulates(const Plan& plan);

// The figure of one design, or none where the simulation refuses it or was
// cancelled. `stream` is the design's place in the grid: the same design
// draws the same orders every time.
using Simulator = std::function<std::optional<double>(const model::AnalysisState& design, std::uint64_t stream)>;
// Designs done of the total, from the evaluating thread.
using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// As evaluatePlan, each plotted design of a zoned strategy simulated in turn
// where the plan reads the simulated column (y, the ranking or the target on
// y). A design the simulation gives no figure has no point; a cancelled run
// keeps the designs done before.
PlanResult evaluateSimulatedPlan(const Plan& plan, const PlanGrid& grid, const Simulator& simulate,
                                 const std::atomic<bool>* cancel = nullptr, const Progress& progress = {});

// The closed form's orders per hour of each best design and its simulated
// figure (not-a-number where there is none), best first, each simulated in
// the design's own stream.
std::vector<AllZonesCheck> checkBest(const PlanResult& result, const Simulator& simulate,
                                     const std::atomic<bool>* cancel = nullptr, const Progress& progress = {});

// What Best designs says when nothing is ranked: why, as a sentence; none
// when there are best designs, or no design met the target because none ran.
// "No design meets Orders per hour ≥ 400; the best reaches 351.2."
std::optional<std::string> noBestReason(const Plan& plan, const PlanResult& result);

}  // namespace veq::explore
