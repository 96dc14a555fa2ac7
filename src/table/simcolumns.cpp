#include "table/simcolumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/results.h"
#include "model/strategy.h"
#include "sim/simulation.h"

namespace veq::table {

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

std::string prefix(const SimulationSettings& settings, sim::Routing routing) {
  return settings.namedByPolicy ? "sim" + std::string(sim::nameOf(routing).column) : "sim";
}

}  // namespace

const std::string_view kSimulationHelp = R"(

Simulation: --simulate N [--routing POLICY|all] [--seed K] adds to every row
the closed form's quantities simulated over N batches (PAS: waves), each with
a ...Ci column, the half-width of its 95% confidence interval over batches:
  simPickAisleTime, simMainAisleTime, simTravelTime (means over the zone tours
  of a batch), simRetrievalTime (SOP/SWP: the batch's lines; PAS: a zone's),
  simLaborTimePerBatch, simLaborTimePerOrder (SOP/SWP), simOrdersPerHour,
  simOrdersPerHourAllZones (SOP/SWP: every zone's walk paid), simTours.
POLICY is s-shape (the closed form's assumption, the default), return,
midpoint, largest-gap or optimal (Ratliff and Rosenthal's shortest tour);
all adds one block per policy (simSShapeTravelTime, ..., simOptimalTours).
The simulated warehouse: one block of I aisles of length d, a apart, with a
cross aisle at the front and at the back; Nz zones of contiguous aisles
(floor(I/Nz) or ceil(I/Nz), the larger leftmost), each picker starting and
ending at the front of the zone's leftmost aisle. The S SKUs are spread
evenly over the aisles, numbered aisle by aisle, the k-th of an aisle's s at
depth (k+0.5)d/s; every SKU is equally likely. An order has floor(n) lines
or ceil(n) with probability n-floor(n), on distinct SKUs; a batch has
floor(Nch) or ceil(Nch) orders likewise, a PAS wave Nw*Nch. A zone's tour
visits its distinct pick locations and returns; a zone without a line makes
no tour. Speed v everywhere, no congestion; retrieval c*Np per line. The same
--seed (default 1) gives the same digits for any --jobs. A design the
simulation cannot take (more zones than aisles, more lines in an order than
SKUs) has a sentence in error.)";

std::variant<SimulationSettings, std::string> parseSimulation(std::uint64_t batches, std::string_view routing,
                                                              std::uint64_t seed) {
  SimulationSettings settings;
  settings.batches = batches;
  settings.seed = seed;
  if (batches < 1) return std::string("--simulate: the number of batches must be at least 1");
  if (routing == "all") {
    settings.namedByPolicy = true;
    for (const sim::RoutingName& r : sim::kRoutings) settings.routings.push_back(r.routing);
  } else if (const auto one = sim::parseRouting(routing)) {
    settings.routings.push_back(*one);
  } else {
    std::string names;
    for (const sim::RoutingName& r : sim::kRoutings) names.append(r.option).append(", ");
    return "--routing: no policy \"" + std::string(routing) + "\" (use " + names + "or all)";
  }
  return settings;
}

std::optional<std::size_t> findColumn(std::string_view name, const ExtraColumns& extra) {
  if (const auto column = explore::findColumn(name)) return column;
  for (std::size_t i = 0; i < extra.names.size(); ++i)
    if (extra.names[i] == name) return kInputColumns + model::resultValues().size() + i;
  return std::nullopt;
}

std::variant<Condition, std::string> parseCondition(std::string_view text, const ExtraColumns& extra) {
  const auto at = text.find_first_of("<>=!");
  if (at == std::string_view::npos) return explore::parseCondition(text);
  std::string_view name = text.substr(0, at);
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  const auto column = findColumn(name, extra);
  if (!column || *column < kInputColumns + model::resultValues().size()) return explore::parseCondition(text);
  // The comparison and the number read as for any column; the kind stands in
  // for the name, and the message quotes the text as given.
  auto parsed = explore::parseCondition("kind" + std::string(text.substr(at)));
  if (auto* error = std::get_if<std::string>(&parsed)) {
    const std::string given = "--where '" + std::string(text) + "': ";
    return given + error->substr(error->find("': ") + 3);
  }
  Condition condition = std::get<Condition>(parsed);
  condition.column = *column;
  return condition;
}

ExtraColumns simulationColumns(const SimulationSettings& settings) {
  ExtraColumns columns;
  for (const sim::Routing routing : settings.routings) {
    const std::string head = prefix(settings, routing);
    for (const sim::QuantityRow& q : sim::kQuantities) {
      columns.names.push_back(head + std::string(q.column));
      columns.names.push_back(head + std::string(q.column) + "Ci");
    }
    columns.names.push_back(head + "Tours");
  }
  columns.fill = [settings, count = columns.names.size()](const RowOutcome& outcome, std::uint64_t ordinal) {
    ExtraCells cells;
    cells.values.assign(count, kEmpty);
    if (!std::holds_alternative<model::RunResult>(outcome.result)) return cells;
    sim::Options options;
    options.batches = settings.batches;
    options.seed = settings.seed;
    options.stream = ordinal;
    options.routings = settings.routings;
    const auto simulated = sim::simulate(outcome.inputs, options);
    if (const auto* refused = std::get_if<sim::Refusal>(&simulated)) {
      cells.error = refused->message;
      return cells;
    }
    std::size_t at = 0;
    for (const sim::PolicyResult& policy : std::get<sim::Result>(simulated).policies) {
      for (const sim::Estimate& e : policy.estimates) {
        cells.values[at++] = e.mean;
        cells.values[at++] = e.halfWidth;
      }
      cells.values[at++] = static_cast<double>(policy.tours);
    }
    return cells;
  };
  return columns;
}

}  // namespace veq::table
