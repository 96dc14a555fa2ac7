/*
 * Runs the explorer's grid through the explore engine and writes each design exactly as the batch
 * tool would, header first, with an optional simulated column filled from allZones by grid
 * ordinal.
 */
#include "table/designs.h"

#include <cmath>

#include "explore/engine.h"
#include "table/batch.h"

namespace veq::table {

std::string designsCsv(const explore::PlanGrid& grid, unsigned jobs, const std::vector<double>& allZones) {
  // The simulated column only where the explorer simulated: else the batch tool's bytes.
  ExtraColumns columns;
  if (!allZones.empty()) columns.names = {"simOrdersPerHourAllZones"};
  std::string out = outputHeader(&columns);
  explore::EngineOptions options;
  options.jobs = jobs;
  explore::evaluateGrid(*grid.grid, options, [&](std::uint64_t ordinal, const explore::RowOutcome& outcome) {
    ExtraCells cells;
    // A design whose ordinal lies past the end of allZones gets not-a-number, which the row writes
    // as an empty cell.
    if (!allZones.empty())
      cells.values = {ordinal < allZones.size() ? allZones[static_cast<std::size_t>(ordinal)] : std::nan("")};
    appendCsvRow(out, outcome, cells);
    out += '\n';
  });
  return out;
}

}  // namespace veq::table
