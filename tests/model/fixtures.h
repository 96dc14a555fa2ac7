#pragma once
// States the model tests start from.

#include "model/boxes.h"
#include "model/state.h"

namespace veq::model::testing {

// The state after start-up: every box filled with its default text.
inline AnalysisState defaultState(StrategyKind kind = StrategyKind::SopWithoutZoning) {
  AnalysisState st;
  for (const BoxText& t : defaultInputs()) applyBoxText(st, t.box, t.text, Check::Loose);
  st.strategyKind = kind;
  return st;
}

}  // namespace veq::model::testing
