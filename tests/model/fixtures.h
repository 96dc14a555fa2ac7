#pragma once
// States the model tests start from.

#include "model/boxes.h"
#include "model/state.h"

namespace veq::model::testing {

// The state after start-up: every box filled with its default text.
inline AnalysisState defaultState(StrategyKind kind = StrategyKind::SopWithoutZoning) {
  return defaultInputState(kind);
}

}  // namespace veq::model::testing
