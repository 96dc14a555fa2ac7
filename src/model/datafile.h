#pragma once
// The fourteen-line input data file, as bytes.

#include <string>

#include "model/state.h"

namespace veq::model {

// "Win VEQ Data File:" and the strategy and twelve parameters as bare numbers,
// every line ended by CR LF.
std::string dataFileContent(const AnalysisState& state);

}  // namespace veq::model
