#include "model/analysis.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "format/numberforms.h"
#include "model/boxes.h"
#include "model/results.h"
#include "model/runparts.h"
#include "model/strategy.h"

namespace veq::model {

namespace detail {

std::optional<RunError> solveP(RunResult& run, bool degenerate) {
  AnalysisState& st = run.state;
  if (degenerate) {
    st.p = 1;
    return std::nullopt;
  }
  // The comment box shows the previous p on the first pass; only a real one.
  auto solved = solvePositiveBinomialP(st.n, st.Nch, st.Nz, st.S, std::isfinite(st.p) ? st.p : 0.0);
  if (auto* error = std::get_if<RunError>(&solved)) return std::move(*error);
  run.solverRan = true;
  run.solver = std::get<SolverResult>(solved);
  st.p = run.solver.p;
  st.pOld = run.solver.pOld;
  st.pNew = run.solver.pNew;
  st.oneMinusP = run.solver.oneMinusP;
  return std::nullopt;
}

std::optional<RunError> requireReal(std::initializer_list<NamedValue> values) {
  for (const NamedValue& v : values) {
    if (std::isfinite(v.value)) continue;
    return RunError{"The " + std::string(v.what) + " comes out as no real number for these inputs; enter " +
                    std::string(v.inputs) + " within the ranges the boxes name and accept the inputs again."};
  }
  return std::nullopt;
}

std::variant<std::int16_t, RunError> aislesInOneZone(const AnalysisState& st) {
  const double perZone = static_cast<double>(st.I) / static_cast<double>(st.Nz);
  if (auto fits = format::nearestInt16(perZone)) return *fits;
  return RunError{"The number of aisles in one zone (I / Nz = " + format::generalNumber(perZone) +
                  ") is above 32767, the most its field holds; enter 1 to 100 in box 1 or more zones in "
                  "box 6 and accept the inputs again."};
}

}  // namespace detail

namespace {

// What the run refuses although acceptance may have passed it: an edit after
// Accept Input is only checked loosely, and the record can hold any state. A
// precondition stands only where the formulas would divide by zero or give a
// plainly wrong result; everything else is computed as it stands (11 SKUs run).
std::optional<RunError> checkPreconditions(const AnalysisState& st) {
  // Every input field the run reads or records must hold a real number.
  for (const Box box : kAllBoxes) {
    if (std::isfinite(fieldValue(st, box))) continue;
    const BoxRule& r = rule(box);
    std::string_view label = r.caption;
    const std::string_view number = label.substr(0, label.find('.'));
    label.remove_prefix(label.find_first_not_of(' ', label.find('.') + 1));
    label.remove_suffix(1);  // the caption's colon
    return RunError{"Box " + std::string(number) + ", " + std::string(label) + ", holds no real number; enter " +
                    format::generalNumber(r.strict.low) + " to " + format::generalNumber(r.strict.high) +
                    " in it and accept the inputs again."};
  }
  struct Rule {
    bool holds;
    const char* message;
  };
  const BoxSet used = strategy(st.strategyKind).boxes;
  const Rule rules[] = {
      // Below 1 there is no aisle to walk, and 0 divides the SKUs per aisle by zero.
      {st.I >= 1,
       "The number of aisles must be at least 1 for a run; enter 1 to 100 in box 1 and accept the inputs "
       "again."},
      // The SKUs per zone divide the start value of p; no SKU at all leaves nothing to pick.
      {st.S >= 1,
       "The number of SKUs in the system must be at least 1 for a run; enter 12 to 20000 in box 2 and "
       "accept the inputs again."},
      // Every travel time divides by the speed; a negative speed gives negative times.
      {st.v > 0,
       "The picker speed must be above 0 for a run; enter 1 to 2500 in box 5 and accept the inputs "
       "again."},
      // The aisles and SKUs per zone divide by the zones.
      {st.Nz >= 1,
       "The number of zones must be at least 1 for a run; enter 1 to 100 in box 6 and accept the inputs "
       "again."},
      // The labour time per order divides by the batch; a batch or an order of no
      // SKUs makes theta 0 (SOP/SWP) or a wave with nothing to pick (PAS).
      {st.Nch > 0,
       "The number of orders per batch must be above 0 for a run; enter 1 to 900 in box 7 and accept the "
       "inputs again."},
      {st.n > 0,
       "The average number of SKUs per order must be above 0 for a run; enter 1 to 2000 in box 10 and "
       "accept the inputs again."},
      // The orders per picker divide by the pickers.
      {!used.has(Box::Npick) || st.Npick >= 1,
       "The number of pickers must be at least 1 for a run; enter 1 to 100 in box 12 and accept the "
       "inputs again."},
      // A wave of no orders.
      {!used.has(Box::Nw) || st.Nw >= 1,
       "The number of orders per wave must be at least 1 for a run; enter 1 to 1000 in box 12 and accept "
       "the inputs again."},
  };
  for (const Rule& r : rules) {
    if (!r.holds) return RunError{r.message};
  }
  return std::nullopt;
}

}  // namespace

std::variant<RunResult, RunError> performAnalysis(const AnalysisState& state, PaneTexts texts) {
  if (auto error = checkPreconditions(state)) return std::move(*error);
  // Each family's formulas, indexed by family.
  constexpr std::array<std::variant<RunResult, RunError> (*)(const AnalysisState&), kFamilyCount> kRuns{
      &detail::runSopSwp, &detail::runPas};
  auto outcome = kRuns[static_cast<std::size_t>(familyOf(state.strategyKind))](state);
  if (auto* run = std::get_if<RunResult>(&outcome); run && texts == PaneTexts::Made) {
    run->intermediate = paneLines(*run, Pane::Intermediate);
    run->finals = paneLines(*run, Pane::Final);
  }
  return outcome;
}

}  // namespace veq::model
