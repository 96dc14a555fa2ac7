#include "table/designs.h"

#include <cmath>

#include "explore/engine.h"
#include "table/batch.h"

namespace veq::table {

std::string designsCsv(const explore::PlanGrid& grid, unsigned jobs) {
  std::string out = outputHeader();
  explore::EngineOptions options;
  options.jobs = jobs;
  explore::evaluateGrid(*grid.grid, options, [&out](std::uint64_t, const explore::RowOutcome& outcome) {
    appendCsvRow(out, outcome);
    out += '\n';
  });
  return out;
}

std::string designsCsv(const explore::PlanGrid& grid, unsigned jobs, const std::vector<double>& allZones) {
  ExtraColumns columns;
  columns.names = {"simOrdersPerHourAllZones"};
  std::string out = outputHeader(&columns);
  explore::EngineOptions options;
  options.jobs = jobs;
  explore::evaluateGrid(*grid.grid, options, [&](std::uint64_t ordinal, const explore::RowOutcome& outcome) {
    const double figure = ordinal < allZones.size() ? allZones[static_cast<std::size_t>(ordinal)] : std::nan("");
    ExtraCells cells;
    cells.values = {figure};
    appendCsvRow(out, outcome, cells);
    out += '\n';
  });
  return out;
}

}  // namespace veq::table
