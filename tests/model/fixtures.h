#pragma once
// States the model tests start from, and the runs they check.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "model/analysis.h"
#include "model/boxes.h"
#include "model/state.h"

namespace veq::model::testing {

// The state after start-up: every box filled with its default text.
inline AnalysisState defaultState(StrategyKind kind = StrategyKind::SopWithoutZoning) {
  return defaultInputState(kind);
}

// The run of a state that must run.
inline RunResult ran(const AnalysisState& st) {
  auto r = performAnalysis(st);
  if (auto* e = std::get_if<RunError>(&r)) {
    ADD_FAILURE() << e->message;
    return {};
  }
  return std::get<RunResult>(r);
}

// One "label|value" line per pane line, "<none>" when nothing is printed.
inline std::string paneText(const std::vector<PaneLine>& lines) {
  std::string out;
  for (const PaneLine& l : lines) out += l.label + "|" + (l.value ? *l.value : "<none>") + "\n";
  return out;
}

}  // namespace veq::model::testing
