#pragma once
// The design explorer's grid as the batch tool writes it, for the explorer's
// table export: the same header and rows, byte for byte.

#include <string>

#include "explore/plan.h"

namespace veq::table {

// Every design of the grid: the header, then one row per design in grid
// order, each ending in a line end.
std::string designsCsv(const explore::PlanGrid& grid, unsigned jobs);

}  // namespace veq::table
