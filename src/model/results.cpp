#include "model/results.h"

#include "format/numberforms.h"

namespace veq::model {

namespace {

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

constexpr std::array<ResultValue, 17> kValues{{
    {"p", [](const RunResult& r) { return r.state.p; },
     both({Pane::Intermediate, "Parameter p of positive binomial", kFraction, "Parameter p of pos. binomial"}), "Parameter p", ""},
    {"passes", [](const RunResult& r) { return static_cast<double>(r.solverRan ? r.solver.passes : 0); },
     both(kBatchOnly), "Solver passes", "passes"},
    {"aislesPerZone", [](const RunResult& r) -> double { return r.state.aislesPerZone; },
     both(intermediate("No. of aisles in one zone")), "Aisles per zone", "aisles"},
    {"s", [](const RunResult& r) -> double { return r.state.s; }, sopSwpOnly(intermediate("Value of small s")), "Small s", ""},
    {"q", [](const RunResult& r) { return value(r.state.q); }, sopSwpOnly(intermediate("Value of small q", kFraction)), "Small q", ""},
    {"theta", [](const RunResult& r) { return value(r.state.theta); },
     sopSwpOnly(intermediate("theta - fr. of non-empty orders", kFraction)), "Theta (fraction of non-empty orders)", ""},
    {"alpha", [](const RunResult& r) { return value(r.state.alpha); }, sopSwpOnly(intermediate("alpha", kFraction)), "Alpha", ""},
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
     {final("Total travel time (min)", kSopSwpMinutes), final("Serpentine travel time (min)", kPasMinutes)}, "Travel time (min)", "min"},
    {"retrievalTime",
     [](const RunResult& r) { return value(r.state.retrievalTime); },
     {final("Total retrieval time (min)", kSopSwpMinutes), final("Total extract time (min)", kPasMinutes)}, "Retrieval time (min)", "min"},
    // PAS keeps its labor time per order in the batch's field.
    {"laborTimePerBatch",
     [](const RunResult& r) { return r.state.laborTimePerBatch; },
     {final("Total labor time per batch (min)", kSopSwpMinutes), final(kLaborTimePerOrder, "#,###0.0###")}, "Labor time per batch (min)", "min"},
    {"laborTimePerOrder", [](const RunResult& r) { return value(r.state.laborTimePerOrder); },
     sopSwpOnly(final(kLaborTimePerOrder, "#,###0.####")), "Labor time per order (min)", "min"},
    {"ordersPerHour", [](const RunResult& r) { return r.state.ordersPerHour; },
     both(final("Orders processed per hour...", "#,###0.0")), "Orders per hour", "orders/h"},
    {"ordersPerHourPerPicker",
     [](const RunResult& r) { return r.state.ordersPerHour / static_cast<double>(r.state.Npick); },
     sopSwpOnly(final("Orders processed / hr / picker", "#,###0.0")), "Orders per hour per picker", "orders/h/picker"},
}};

PaneLine paneLine(const Shown& shown, double x) {
  if (shown.pane == Pane::Final) return {std::string(shown.label), format::picture(x, shown.picture)};
  if (!(x > 0)) return {std::string(shown.label), std::nullopt};
  return {std::string(shown.label), shown.picture.empty() ? format::bareNumber(x) : format::picture(x, shown.picture)};
}

}  // namespace

std::span<const ResultValue> resultValues() { return kValues; }

std::vector<PaneLine> paneLines(const RunResult& run, Pane pane) {
  const Family f = familyOf(run.state.strategyKind);
  std::vector<PaneLine> lines;
  for (const ResultValue& v : kValues)
    if (v.in(f).pane == pane) lines.push_back(paneLine(v.in(f), v.read(run)));
  return lines;
}

}  // namespace veq::model
