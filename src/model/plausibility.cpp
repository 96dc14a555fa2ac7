/*
 * Decides whether a run's numbers can stand in a ranking and returns the first reason they cannot,
 * as a constant sentence. kQuantities pairs a result-table column with its sentences for 0 and for
 * below 0. On the first call, a static array is filled once per family with the readers of those
 * rows the family produces. Each call then reads the run's family's values in kQuantities order
 * and, for SOP and SWP only, checks pickers against zones afterwards.
 */
#include "model/plausibility.h"

#include <array>

#include "model/results.h"
#include "model/strategy.h"

namespace veq::model {

namespace {

// The column must equal a ResultValue's name exactly; a column with no such row is never checked
// for any family.
struct Quantity {
  std::string_view column;    // the value's row in the result table
  std::string_view zero;      // the sentence when it is 0
  std::string_view negative;  // the sentence when it is below 0
};

// In the order the reasons are given: the times, then the throughputs. A value
// the family does not produce is skipped.
constexpr std::array<Quantity, 8> kQuantities{{
    {"pickAisleTime",
     "Pick-aisle travel time is 0: a tour that walks no pick aisle is outside the model's range; enter an aisle "
     "length (box 3) above 0.",
     "Pick-aisle travel time is negative: this is outside the model's range; enter a positive aisle length "
     "(box 3) and picker speed (box 5)."},
    {"mainAisleTime",
     "Main-aisle travel time is 0: a tour that walks no main aisle is outside the model's range; use fewer zones "
     "or larger batches.",
     "Main-aisle travel time is negative: fewer than one aisle visit per zone tour is outside the model's range; "
     "use fewer zones or larger batches."},
    {"travelTime",
     "Travel time is 0: a tour that walks nowhere is outside the model's range; enter an aisle length (box 3) "
     "and an aisle distance (box 4) above 0.",
     "Travel time is negative: the main aisle's negative time outweighs the pick aisles', which is outside the "
     "model's range; use fewer zones or larger batches."},
    {"retrievalTime",
     "Retrieval time is 0: picks that take no time are outside the model's range; enter an R/D time (box 8) "
     "above 0.",
     "Retrieval time is negative: this is outside the model's range; enter a positive R/D time (box 8) and "
     "pieces per SKU (box 9)."},
    {"laborTimePerBatch",
     "Labor time is 0: work that takes no time is outside the model's range; enter an aisle length (box 3) and "
     "an R/D time (box 8) above 0.",
     "Labor time is negative: the negative travel time outweighs the retrieval time, which is outside the "
     "model's range; use fewer zones or larger batches."},
    {"laborTimePerOrder",
     "Labor time per order is 0: work that takes no time is outside the model's range; enter an aisle length "
     "(box 3) and an R/D time (box 8) above 0.",
     "Labor time per order is negative: the negative travel time outweighs the retrieval time, which is "
     "outside the model's range; use fewer zones or larger batches."},
    {"ordersPerHour",
     "Orders per hour is 0: a design that processes no orders is outside the model's range; enter a fatigue "
     "factor (box 11) and a number of pickers (box 12) above 0.",
     "Orders per hour is negative: a negative labour time is outside the model's range; use fewer zones or "
     "larger batches."},
    {"ordersPerHourPerPicker",
     "Orders per hour and picker is 0: a design that processes no orders is outside the model's range; enter a "
     "fatigue factor (box 11) above 0.",
     "Orders per hour and picker is negative: a negative labour time is outside the model's range; use fewer "
     "zones or larger batches."},
}};

constexpr std::string_view kFewerPickersThanZones =
    "No. of pickers is below the no. of zones: a zone without a picker is inconsistent, and the acceptance "
    "stops such a design; use at least as many pickers as zones.";
constexpr std::string_view kPickersNotAMultiple =
    "No. of pickers is not a multiple of the no. of zones: zones with unequal pickers are inconsistent, and the "
    "acceptance asks to round; use a multiple of the no. of zones.";

// Linear search over the result table by column name, null when no row has it; called only while
// the static cache is built, so its cost is paid once.
const ResultValue* find(std::string_view column) {
  for (const ResultValue& value : resultValues())
    if (value.name == column) return &value;
  return nullptr;
}

}  // namespace

std::optional<std::string_view> implausibility(const RunResult& run) {
  const Family family = familyOf(run.state.strategyKind);
  // Per family, the table's rows it produces, looked up once: a batch asks
  // for every row.
  struct Reading {
    RunReader read = nullptr;
    const Quantity* quantity = nullptr;
  };
  struct Checks {
    std::array<Reading, kQuantities.size()> checks{};
    std::size_t count = 0;
  };
  // Built on the first call only, with a thread-safe static initialization. A family gets an entry
  // for each quantity whose row it produces, so count stays at most kQuantities.size().
  static const std::array<Checks, kFamilyCount> byFamily = [] {
    std::array<Checks, kFamilyCount> all{};
    for (const Family f : kAllFamilies)
      for (const Quantity& q : kQuantities)
        if (const ResultValue* value = find(q.column); value && value->belongsTo(f)) {
          Checks& c = all[static_cast<std::size_t>(f)];
          // Keeps the row's reader and a pointer into the constexpr table, which lives for the
          // whole program.
          c.checks[c.count++] = {value->read, &q};
        }
    return all;
  }();
  const Checks& checks = byFamily[static_cast<std::size_t>(family)];
  for (std::size_t i = 0; i < checks.count; ++i) {
    const double x = checks.checks[i].read(run);
    // Negative is tested before zero, so -0.0 gives the zero sentence; the first failing quantity
    // wins and the rest are not read.
    if (x < 0) return checks.checks[i].quantity->negative;
    if (x == 0) return checks.checks[i].quantity->zero;
  }
  // Reached only when every time and throughput is above 0. Example: Nz = 4, Npick = 3 gives the
  // fewer-pickers sentence; Npick = 6 gives 6 % 4 = 2, the not-a-multiple sentence; Npick = 8
  // passes.
  if (family == Family::SopSwp) {
    const auto zones = run.state.Nz;
    const auto pickers = run.state.Npick;
    if (pickers < zones) return kFewerPickersThanZones;
    // The zones > 0 test keeps the remainder from dividing by zero.
    if (zones > 0 && pickers % zones != 0) return kPickersNotAMultiple;
  }
  return std::nullopt;
}

}  // namespace veq::model
