#pragma once
// The design explorer's grid as the batch tool writes it, for the explorer's
// table export: the same header and rows, byte for byte.

#include <string>
#include <vector>

#include "explore/plan.h"

namespace veq::table {

// Every design of the grid: the header, then one row per design in grid
// order, each ending in a line end. Given simulated figures, a last column
// before the error: each design's simulated orders per hour with every
// zone's walk paid, by its place in the grid (not-a-number: an empty cell),
// as the explorer plotted or ranked them.
std::string designsCsv(const explore::PlanGrid& grid, unsigned jobs, const std::vector<double>& allZones = {});

}  // namespace veq::table
