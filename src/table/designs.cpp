#include "table/designs.h"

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

}  // namespace veq::table
