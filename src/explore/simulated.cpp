/*
 * Adds a simulated orders-per-hour column after the input and result columns, and fills it by
 * calling the handed-in simulator once per design. evaluateSimulatedPlan runs the grid in order on
 * one thread. checkBest re-evaluates each best design to pair its closed-form orders per hour with
 * a simulated figure. noBestReason builds the sentence shown when nothing ranks. Both loops poll
 * the shared cancel flag before each simulation and report progress after each design.
 */
#include "explore/simulated.h"

#include <cmath>
#include <limits>
#include <string>

#include "explore/engine.h"
#include "format/numberforms.h"
#include "model/results.h"
#include "model/strategy.h"

namespace veq::explore {

namespace {

// Marks a missing figure in an AllZonesCheck.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A null flag never cancels.
bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

}  // namespace

// One past the inputs and every result value: with 10 inputs and 20 results the column is 30.
std::size_t allZonesColumn() { return kInputColumns + model::resultValues().size(); }

bool hasAllZones(model::StrategyKind kind) {
  const model::Strategy& s = model::strategy(kind);
  return s.zoning && s.family == model::Family::SopSwp;
}

bool simulates(const Plan& plan) { return plan.y == allZonesColumn() || plan.rankColumn == allZonesColumn(); }

PlanResult evaluateSimulatedPlan(const Plan& plan, const PlanGrid& grid, const Simulator& simulate,
                                 const std::atomic<bool>* cancel, const Progress& progress) {
  const std::uint64_t total = grid.designs();
  const bool zoned = hasAllZones(plan.kind);
  // One design at a time in grid order: the figures do not depend on the
  // number of threads, and a cancel stops within one design.
  return evaluatePlanWith(plan, grid, 1, cancel, allZonesColumn(),
                          [&](std::uint64_t ordinal, const RowOutcome& outcome) -> std::optional<double> {
                            std::optional<double> figure;
                            // A design of a strategy without the figure, or one reached after a
                            // cancel, gets no figure but still counts toward progress.
                            if (zoned && !cancelled(cancel)) figure = simulate(outcome.inputs, ordinal);
                            if (progress) progress(ordinal + 1, total);
                            // A NaN or infinite figure is dropped, so the design has no point
                            // rather than an unplottable one.
                            if (figure && !std::isfinite(*figure)) figure.reset();
                            return figure;
                          });
}

std::vector<AllZonesCheck> checkBest(const PlanResult& result, const Simulator& simulate,
                                     const std::atomic<bool>* cancel, const Progress& progress) {
  std::vector<AllZonesCheck> checks;
  const std::size_t ordersPerHour = *findColumn("ordersPerHour");
  for (const RankedRow& row : result.best) {
    // A failed design keeps NaN as its simulated figure.
    const RowOutcome outcome = evaluateDesign(row.design, model::PaneTexts::Skipped);
    AllZonesCheck check{columnValue(outcome, ordersPerHour).value_or(kNone), kNone};
    if (!outcome.failed() && hasAllZones(row.design.kind) && !cancelled(cancel))
      check.simulated = simulate(outcome.inputs, row.ordinal).value_or(kNone);
    checks.push_back(check);
    if (progress) progress(checks.size(), result.best.size());
  }
  return checks;
}

std::optional<std::string> noBestReason(const Plan& plan, const PlanResult& result) {
  // No sentence when designs rank, or when the plan asks for no best designs.
  if (!result.best.empty() || plan.bestCount == 0) return std::nullopt;
  // The plausible designs only: the others never rank.
  std::optional<double> lowest, highest;
  for (const PlanSeries& s : result.series)
    for (const PlanPoint& p : s.points) {
      // Points carrying a note are left out of the range.
      if (!p.note.empty()) continue;
      if (!lowest || p.y < *lowest) lowest = p.y;
      if (!highest || p.y > *highest) highest = p.y;
    }
  if (!plan.target) {
    // With no target and no designs evaluated, there is nothing to explain.
    if (result.designs == 0) return std::nullopt;
    return std::string(
        "No design ranks: every design is outside the model's range, inconsistent or without "
        "results.");
  }
  const std::string meets = "No design meets " + targetText(plan.y, *plan.target);
  if (!highest) return meets + "; none of the designs is one the model stands behind.";
  // Greater targets report the highest plausible y, and the others the lowest. A target of ≥ 400
  // with a highest of 351.24 gives "the best reaches 351.2."
  const bool upward =
      plan.target->comparison == Comparison::GreaterOrEqual || plan.target->comparison == Comparison::Greater;
  return meets + (upward ? "; the best reaches " : "; the best comes down to ") +
         format::picture(upward ? *highest : *lowest, "0.0") + ".";
}

}  // namespace veq::explore
