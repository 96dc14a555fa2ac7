#include "model/analysis.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "format/numberforms.h"
#include "model/runparts.h"

namespace veq::model {

namespace detail {

std::optional<RunError> solveP(RunResult& run, bool degenerate) {
  AnalysisState& st = run.state;
  if (degenerate) {
    st.p = 1;
    return std::nullopt;
  }
  auto solved = solvePositiveBinomialP(st.n, st.Nch, st.Nz, st.S, st.p);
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

PaneLine positiveLine(std::string_view label, double x, std::optional<std::string_view> pictureString) {
  if (!(x > 0)) return {std::string(label), std::nullopt};
  return {std::string(label), pictureString ? format::picture(x, *pictureString) : format::bareNumber(x)};
}

PaneLine finalLine(std::string_view label, double x, std::string_view pictureString) {
  return {std::string(label), format::picture(x, pictureString)};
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

// The run's own preconditions: an edit after Accept Input is checked only
// loosely, and the formulas need these inputs at their accepted minimum.
std::optional<RunError> checkPreconditions(const AnalysisState& st) {
  struct Rule {
    bool holds;
    const char* message;
  };
  const bool pas = isPas(st.strategyKind);
  const Rule rules[] = {
      {st.I >= 1,
       "The number of aisles must be at least 1 for a run; enter 1 to 100 in box 1 and accept the inputs "
       "again."},
      {st.S >= 12,
       "The number of SKUs in the system must be at least 12 for a run; enter 12 to 20000 in box 2 and "
       "accept the inputs again."},
      {st.v > 0,
       "The picker speed must be above 0 for a run; enter 1 to 2500 in box 5 and accept the inputs "
       "again."},
      {st.Nz >= 1,
       "The number of zones must be at least 1 for a run; enter 1 to 100 in box 6 and accept the inputs "
       "again."},
      {st.Nch > 0,
       "The number of orders per batch must be above 0 for a run; enter 1 to 900 in box 7 and accept the "
       "inputs again."},
      {st.n > 0,
       "The average number of SKUs per order must be above 0 for a run; enter 1 to 2000 in box 10 and "
       "accept the inputs again."},
      {pas || st.Npick >= 1,
       "The number of pickers must be at least 1 for a run; enter 1 to 100 in box 12 and accept the "
       "inputs again."},
      {!pas || st.Nw >= 1,
       "The number of orders per wave must be at least 1 for a run; enter 1 to 1000 in box 12 and accept "
       "the inputs again."},
  };
  for (const Rule& r : rules) {
    if (!r.holds) return RunError{r.message};
  }
  return std::nullopt;
}

}  // namespace

std::variant<RunResult, RunError> performAnalysis(const AnalysisState& state) {
  if (auto error = checkPreconditions(state)) return std::move(*error);
  return isPas(state.strategyKind) ? detail::runPas(state) : detail::runSopSwp(state);
}

}  // namespace veq::model
