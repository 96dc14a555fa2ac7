// Strict order picking and sort-while-pick: one formula set for the four
// variants, which differ only through orders per batch and zones.

#include <cmath>
#include <optional>
#include <utility>

#include "format/numberforms.h"
#include "model/runparts.h"

namespace veq::model::detail {

namespace {

std::optional<RunError> checkThetaAlpha(double theta, double alpha) {
  if (theta == 0) {
    return RunError{
        "The fraction of non-empty orders (theta) comes out as 0 because p is too small for "
        "these inputs, so the travel times cannot be computed; raise the SKUs per order "
        "(box 10) or the orders per batch (box 7) and accept the inputs again."};
  }
  // With theta above 0, q is below 1, so alpha is 0 only when s is 0.
  if (alpha == 0) {
    return RunError{
        "Alpha, the probability that an aisle is visited, comes out as 0 because there are at "
        "most half as many SKUs as aisles (small s is 0), so the main-aisle travel time "
        "cannot be computed; enter more SKUs in box 2 or fewer aisles in box 1 and accept the "
        "inputs again."};
  }
  return std::nullopt;
}

}  // namespace

std::variant<RunResult, RunError> runSopSwp(const AnalysisState& input) {
  RunResult run;
  run.state = input;
  AnalysisState& st = run.state;

  // Intermediate values. One SKU per batch needs no solver: p is 1.
  if (auto error = solveP(run, st.Nch * st.n == 1)) return std::move(*error);

  auto aisles = aislesInOneZone(st);
  if (auto* error = std::get_if<RunError>(&aisles)) return std::move(*error);
  st.aislesPerZone = std::get<std::int16_t>(aisles);

  const double skusPerAisle = static_cast<double>(st.S) / static_cast<double>(st.I);
  const std::optional<std::int16_t> s = format::nearestInt16(skusPerAisle);
  if (!s) {
    return RunError{"The value of small s, the SKUs per aisle (S / I = " + format::generalNumber(skusPerAisle) +
                    "), is above 32767, the most its field holds; enter fewer SKUs in box 2 or more aisles "
                    "in box 1 and accept the inputs again."};
  }
  st.s = *s;

  const double q = 1 - st.p;
  // theta takes the SKUs of the whole system as its exponent, also with zoning.
  const double theta = 1 - std::pow(q, static_cast<double>(st.S));
  const double alpha = 1 - std::pow(q, static_cast<double>(st.s));
  st.q = q;
  st.theta = theta;
  st.alpha = alpha;
  if (auto error = checkThetaAlpha(theta, alpha)) return std::move(*error);

  // Final values. m is the real number of aisles per zone, not the rounded one.
  const double m = static_cast<double>(st.I) / static_cast<double>(st.Nz);
  const double pickAisleTime = (st.d / st.v) * (alpha * m + 0.5) / theta;
  const double mainAisleTime = (2 * st.a / st.v) * (m - theta / alpha) / theta;
  const double retrievalTime = st.c * st.n * st.Nch * st.Np / theta;
  const double travelTime = mainAisleTime + pickAisleTime;
  const double laborTimePerBatch = retrievalTime + travelTime;

  if (auto error = requireReal({
          {"pick-aisle travel time", pickAisleTime, "the aisle length (box 3) and the picker speed (box 5)"},
          {"main-aisle travel time", mainAisleTime, "the aisle distance (box 4) and the picker speed (box 5)"},
          {"total retrieval time", retrievalTime, "the R/D time (box 8) and the pieces per SKU (box 9)"},
          {"total travel time", travelTime, "the values of boxes 3 to 5"},
          {"total labor time per batch", laborTimePerBatch, "the values of boxes 3 to 9"},
      })) {
    return std::move(*error);
  }
  if (laborTimePerBatch == 0) {
    return RunError{
        "The total labor time per batch comes out as 0, so no orders per hour can be computed; "
        "enter an aisle length (box 3), an aisle distance (box 4) and an R/D time (box 8) "
        "within the ranges the boxes name and accept the inputs again."};
  }
  // Divided by only once the labour time is known not to be 0.
  const double laborTimePerOrder = laborTimePerBatch / st.Nch;
  const double ordersPerHour = (60 / laborTimePerOrder) * st.Lff * st.Npick;
  const double perPicker = ordersPerHourPerPicker(ordersPerHour, st.Npick);
  if (auto error = requireReal({
          {"total labor time per order", laborTimePerOrder, "the orders per batch (box 7)"},
          {"number of orders processed per hour", ordersPerHour,
           "the fatigue factor (box 11) and the number of pickers (box 12)"},
          {"number of orders processed per hour and picker", perPicker,
           "the fatigue factor (box 11) and the number of pickers (box 12)"},
      })) {
    return std::move(*error);
  }

  st.pickAisleTime = pickAisleTime;
  st.mainAisleTime = mainAisleTime;
  st.retrievalTime = retrievalTime;
  st.travelTime = travelTime;
  st.laborTimePerBatch = laborTimePerBatch;
  st.laborTimePerOrder = laborTimePerOrder;
  st.ordersPerHour = ordersPerHour;

  return run;
}

}  // namespace veq::model::detail
