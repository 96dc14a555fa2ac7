#pragma once
// Pieces the two model families share; internal to the model library.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/analysis.h"

namespace veq::model::detail {

// Sets p to 1 in the degenerate case, otherwise runs the solver and keeps its
// working values in the run's state.
std::optional<RunError> solveP(RunResult& run, bool degenerate);

// A computed value with what it is called and the boxes whose inputs feed it.
struct NamedValue {
  std::string_view what;
  double value;
  std::string_view inputs;
};

// A failed run for the first value that is not a real number, naming it and
// the boxes that feed it.
std::optional<RunError> requireReal(std::initializer_list<NamedValue> values);

// The number of aisles in one zone, nearest(I / Nz), shared by both families.
std::variant<std::int16_t, RunError> aislesInOneZone(const AnalysisState& st);

std::variant<RunResult, RunError> runSopSwp(const AnalysisState& st);
std::variant<RunResult, RunError> runPas(const AnalysisState& st);

}  // namespace veq::model::detail
