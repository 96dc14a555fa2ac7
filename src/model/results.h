#pragma once
// The values a run gives, as one table: the batch tool's column name, how to
// read the value from a run, and for each family the pane and label it is
// shown with. The panes, the run history's columns, the grids' labels, the
// export and the batch tool's columns all follow this table, in its order.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis.h"
#include "model/strategy.h"

namespace veq::model {

// Where a family shows a value. BatchOnly values are written by the batch
// tool but neither shown nor recorded.
enum class Pane : std::uint8_t { Absent, BatchOnly, Intermediate, Final };

struct Shown {
  Pane pane = Pane::Absent;
  std::string_view label;      // the pane's and the grids' label
  std::string_view picture;    // the pane's picture string; empty: the bare number
  std::string_view gridLabel;  // the grids' label where it differs from the pane's
};

using RunReader = double (*)(const RunResult&);

struct ResultValue {
  std::string_view name;  // the batch tool's column
  RunReader read;
  std::array<Shown, kFamilyCount> shown;  // indexed by family
  std::string_view plainName;             // for axis titles and legends: "Orders per hour"
  std::string_view unit;                  // the value's unit, short: "orders/h"; empty for a pure number

  constexpr const Shown& in(Family f) const { return shown[static_cast<std::size_t>(f)]; }
  // Written by the batch tool for this family.
  constexpr bool belongsTo(Family f) const { return in(f).pane != Pane::Absent; }
  // Shown in a pane and recorded in the family's run history.
  constexpr bool recordedIn(Family f) const { return in(f).pane >= Pane::Intermediate; }
  constexpr std::string_view gridLabel(Family f) const {
    return in(f).gridLabel.empty() ? in(f).label : in(f).gridLabel;
  }
};

// The rows' shorthand.
namespace result_rows {

constexpr Shown kNotShown{};
constexpr Shown kBatchOnly{Pane::BatchOnly, {}, {}, {}};

constexpr Shown intermediate(std::string_view label, std::string_view picture = {}) {
  return {Pane::Intermediate, label, picture, {}};
}
constexpr Shown final(std::string_view label, std::string_view picture) { return {Pane::Final, label, picture, {}}; }

// Shown alike in both families.
constexpr std::array<Shown, kFamilyCount> both(Shown s) { return {s, s}; }
constexpr std::array<Shown, kFamilyCount> sopSwpOnly(Shown s) { return {s, kNotShown}; }
constexpr std::array<Shown, kFamilyCount> pasOnly(Shown s) { return {kNotShown, s}; }

constexpr std::string_view kLaborTimePerOrder = "Total labor time per order (min)";
constexpr std::string_view kFraction = "0.######";
constexpr std::string_view kSopSwpMinutes = "#,##0.####";
constexpr std::string_view kPasMinutes = "#,##0.0###";

inline constexpr auto kTable = std::to_array<ResultValue>({
    {"p", [](const RunResult& r) { return r.state.p; },
     both({Pane::Intermediate, "Parameter p of positive binomial", kFraction, "Parameter p of pos. binomial"}),
     "Parameter p", ""},
    {"passes", [](const RunResult& r) { return static_cast<double>(r.solverRan ? r.solver.passes : 0); },
     both(kBatchOnly), "Solver passes", "passes"},
    {"aislesPerZone", [](const RunResult& r) -> double { return r.state.aislesPerZone; },
     both(intermediate("No. of aisles in one zone")), "Aisles per zone", "aisles"},
    {"s", [](const RunResult& r) -> double { return r.state.s; }, sopSwpOnly(intermediate("Value of small s")),
     "Small s", ""},
    {"q", [](const RunResult& r) { return value(r.state.q); }, sopSwpOnly(intermediate("Value of small q", kFraction)),
     "Small q", ""},
    {"theta", [](const RunResult& r) { return value(r.state.theta); },
     sopSwpOnly(intermediate("theta - fr. of non-empty orders", kFraction)), "Theta (fraction of non-empty orders)",
     ""},
    {"alpha", [](const RunResult& r) { return value(r.state.alpha); }, sopSwpOnly(intermediate("alpha", kFraction)),
     "Alpha", ""},
    {"skusPerWave", [](const RunResult& r) -> double { return r.state.skusPerWave; },
     pasOnly(intermediate("No. of SKUs/wave", "##0.0##")), "SKUs per wave", "SKUs"},
    {"skusPerWaveZone", [](const RunResult& r) -> double { return r.state.skusPerWaveZone; },
     pasOnly(intermediate("No. of SKUs/wave/zone", "##0.0##")), "SKUs per wave and zone", "SKUs"},
    {"pickAisleTime", [](const RunResult& r) { return value(r.state.pickAisleTime); },
     sopSwpOnly(final("Pick-aisle travel time (min)", kSopSwpMinutes)), "Pick-aisle travel time (min)", "min"},
    {"mainAisleTime", [](const RunResult& r) { return value(r.state.mainAisleTime); },
     sopSwpOnly(final("Main-aisle travel time (min)", kSopSwpMinutes)), "Main-aisle travel time (min)", "min"},
    {"travelTime",
     [](const RunResult& r) { return value(r.state.travelTime); },
     {final("Total travel time (min)", kSopSwpMinutes), final("Serpentine travel time (min)", kPasMinutes)},
     "Travel time (min)",
     "min"},
    {"retrievalTime",
     [](const RunResult& r) { return value(r.state.retrievalTime); },
     {final("Total retrieval time (min)", kSopSwpMinutes), final("Total extract time (min)", kPasMinutes)},
     "Retrieval time (min)",
     "min"},
    // PAS keeps its labor time per order in the batch's field.
    {"laborTimePerBatch",
     [](const RunResult& r) { return r.state.laborTimePerBatch; },
     {final("Total labor time per batch (min)", kSopSwpMinutes), final(kLaborTimePerOrder, "#,###0.0###")},
     "Labor time per batch (min)",
     "min"},
    {"laborTimePerOrder", [](const RunResult& r) { return value(r.state.laborTimePerOrder); },
     sopSwpOnly(final(kLaborTimePerOrder, "#,###0.####")), "Labor time per order (min)", "min"},
    {"ordersPerHour", [](const RunResult& r) { return r.state.ordersPerHour; },
     both(final("Orders processed per hour...", "#,###0.0")), "Orders per hour", "orders/h"},
    {"ordersPerHourPerPicker", [](const RunResult& r) { return ordersPerHourPerPicker(r.state); },
     sopSwpOnly(final("Orders processed / hr / picker", "#,###0.0")), "Orders per hour per picker", "orders/h/picker"},
});

}  // namespace result_rows

// In column order; the panes, history, grids and batch columns follow it.
inline constexpr const auto& kResultValues = result_rows::kTable;
constexpr std::span<const ResultValue> resultValues() { return kResultValues; }

// A pane's lines for a run, in table order: an intermediate line shows its
// value only when it is above 0, a final line always.
std::vector<PaneLine> paneLines(const RunResult& run, Pane pane);
// The value as its pane line shows it; none where the line shows no value.
std::optional<std::string> paneValue(const Shown& shown, double x);

}  // namespace veq::model
