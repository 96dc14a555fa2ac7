#pragma once
// Whether the model can stand behind a run's numbers. The formulas run on any
// inputs the boxes let through, and the window shows what they give; a
// ranking of designs must not recommend one whose times or throughputs come
// out as 0 or negative, nor a design the acceptance would stop or question.

#include <optional>
#include <string_view>

#include "model/analysis.h"

namespace veq::model {

// The first reason the run is not plausible, as a full sentence that names the
// quantity and says what to change; none when it is. In order: a time
// (pick-aisle, main-aisle, travel, retrieval, labour) or a throughput that is 0
// or negative (outside the model's range), then for SOP and SWP fewer pickers
// than zones or pickers that are not a multiple of the zones (inconsistent).
// The sentences are constants: no allocation per row.
std::optional<std::string_view> implausibility(const RunResult& run);

}  // namespace veq::model
