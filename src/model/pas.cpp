// Pick-and-sort: the orders of a wave are picked together in a serpentine
// route through the aisles of one zone and sorted afterwards.

#include <cmath>
#include <optional>
#include <utility>

#include "format/numberforms.h"
#include "model/runparts.h"

namespace veq::model::detail {

std::variant<RunResult, RunError> runPas(const AnalysisState& input) {
  RunResult run;
  run.state = input;
  AnalysisState& st = run.state;

  // Intermediate values. The degenerate case looks at n alone; p is shown and
  // recorded but enters no PAS formula.
  if (auto error = solveP(run, st.n == 1)) return std::move(*error);

  auto aisles = aislesInOneZone(st);
  if (auto* error = std::get_if<RunError>(&aisles)) return std::move(*error);
  st.aislesPerZone = std::get<std::int16_t>(aisles);

  const double skus = static_cast<double>(st.Nw) * st.n * st.Nch;
  const std::optional<std::int32_t> skusPerWave = format::nearestInt32(skus);
  if (!skusPerWave) {
    return RunError{"The number of SKUs per wave (Nw x n x Nch = " + format::generalNumber(skus) +
                    ") is above 2147483647, the most its field holds; enter fewer orders per wave (box 12), "
                    "SKUs per order (box 10) or orders per batch (box 7) and accept the inputs again."};
  }
  st.skusPerWave = *skusPerWave;
  // Never larger than the wave's count, so it always fits.
  st.skusPerWaveZone =
      format::nearestInt32(static_cast<double>(st.skusPerWave) / static_cast<double>(st.Nz)).value_or(0);

  // Final values, on the rounded number of aisles per zone.
  const double A = st.aislesPerZone;
  const double travelTime = (st.a / st.v) * (A - 0.5) + (st.d / st.v) * A;
  const double retrievalTime = st.skusPerWaveZone * st.c * st.Np;
  const double laborTime = retrievalTime + travelTime;

  if (auto error = requireReal({
          {"serpentine travel time", travelTime,
           "the aisle length (box 3), the aisle distance (box 4) and the picker speed (box 5)"},
          {"total extract time", retrievalTime, "the R/D time (box 8) and the pieces per SKU (box 9)"},
          {"total labor time per order", laborTime, "the values of boxes 3 to 9"},
      })) {
    return std::move(*error);
  }
  if (laborTime == 0) {
    if (st.aislesPerZone == 0) {
      return RunError{
          "The total labor time per order comes out as 0 because the aisles per zone round to 0 "
          "and the extract time cancels the serpentine travel time, so no orders per hour can "
          "be computed; enter fewer zones in box 6 or more aisles in box 1 and accept the inputs "
          "again."};
    }
    return RunError{
        "The total labor time per order comes out as 0, so no orders per hour can be computed; "
        "enter an aisle length (box 3), an aisle distance (box 4) and an R/D time (box 8) within "
        "the ranges the boxes name and accept the inputs again."};
  }
  const double ordersPerHour = st.Nw * 60.0 / laborTime;
  if (auto error =
          requireReal({{"number of orders processed per hour", ordersPerHour, "the orders per wave (box 12)"}})) {
    return std::move(*error);
  }

  st.travelTime = travelTime;
  st.retrievalTime = retrievalTime;
  st.laborTimePerBatch = laborTime;
  st.ordersPerHour = ordersPerHour;

  return run;
}

}  // namespace veq::model::detail
