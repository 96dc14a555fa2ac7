#include "table/simcolumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/results.h"
#include "model/strategy.h"
#include "sim/simulation.h"
#include "table/help.h"

namespace veq::table {

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

// sim, then the routing policy's name with --routing all, then the storage's
// with --storage all: simTravelTime, simOptimalTravelTime,
// simAcrossTravelTime, simOptimalAcrossTravelTime.
std::string prefix(const SimulationSettings& settings, sim::Routing routing, sim::Storage storage) {
  std::string head = "sim";
  if (settings.namedByPolicy) head += sim::nameOf(routing).column;
  if (settings.namedByStorage) head += sim::nameOf(storage).column;
  return head;
}

// An option that needs another, and how to tell it is missing.
struct Companion {
  std::string_view sentence;
  bool (*missing)(const SimulationRequest&, sim::Demand);
};
constexpr Companion kCompanions[] = {
    {"--orders needs --demand history",
     [](const SimulationRequest& r, sim::Demand d) { return r.orders && d != sim::Demand::History; }},
    {"--demand history needs --orders FILE",
     [](const SimulationRequest& r, sim::Demand d) { return d == sim::Demand::History && !r.orders; }},
    {"--skew needs --demand skewed",
     [](const SimulationRequest& r, sim::Demand d) { return r.skew && d != sim::Demand::Skewed; }},
};

std::string storageNames() {
  std::string names;
  for (const sim::StorageName& s : sim::kStorages) names.append(s.option).append(", ");
  return names + "or all";
}

}  // namespace

namespace {

// The column after each policy's quantities: the zone tours behind them.
constexpr std::string_view kToursColumn = "Tours";

// What the help adds to a quantity's column, by the column: which families
// have it is added from the quantity table.
struct QuantityNote {
  std::string_view column;
  std::string_view note;
};
constexpr QuantityNote kQuantityNotes[] = {
    {"TravelTime", "means over the zone tours of a batch"},
    {"RetrievalTime", "SOP/SWP: the batch's lines; PAS: a zone's"},
    {"OrdersPerHourAllZones", "every zone's walk paid"},
};

// What the help adds to a routing policy, by its option.
struct RoutingNote {
  std::string_view option;
  std::string_view note;
};
constexpr RoutingNote kRoutingNotes[] = {
    {"s-shape", "the closed form's assumption, the default"},
    {"optimal", "Ratliff and Rosenthal's shortest tour"},
};

std::string quantityNote(const sim::QuantityRow& q) {
  std::string note = q.sopSwp && !q.pas ? "SOP/SWP" : !q.sopSwp && q.pas ? "PAS" : "";
  for (const QuantityNote& n : kQuantityNotes)
    if (n.column == q.column) note.append(note.empty() ? "" : ": ").append(n.note);
  return note;
}

std::string routingNote(const sim::RoutingName& r) {
  for (const RoutingNote& n : kRoutingNotes)
    if (n.option == r.option) return std::string(n.note);
  return {};
}

// "name (note)", or the name alone.
std::string noted(std::string_view name, const std::string& note) {
  return std::string(name) + (note.empty() ? "" : " (" + note + ")");
}

}  // namespace

namespace {

// What the help adds to a storage, by its option.
struct StorageNote {
  std::string_view option;
  std::string_view note;
};
constexpr StorageNote kStorageNotes[] = {
    {"random", "as above, the default"},
    {"across", "by popularity across the aisles: the most popular fill the aisles nearest the depot"},
    {"within", "by popularity within the aisles: the most popular at the front of every aisle"},
};

std::string storageNote(const sim::StorageName& s) {
  for (const StorageNote& n : kStorageNotes)
    if (n.option == s.option) return std::string(n.note);
  return {};
}

}  // namespace

std::string demandAndStorageHelp() {
  std::vector<std::string> storages;
  for (const sim::StorageName& s : sim::kStorages) storages.push_back(noted(s.option, storageNote(s)));
  const std::string tours(kToursColumn);
  const std::string firstStorage(sim::kStorages.front().column), lastStorage(sim::kStorages.back().column);
  return "\n" +
         filled(
             "Demand and storage: --demand uniform (as above, the default), history or skewed. "
             "History draws the orders of --orders FILE, an order history as --profile reads it (read "
             "once; the column options and --strict apply): its lines and pieces, its SKUs in place of "
             "S, retrieval c per piece. Skewed needs --skew A/B (or is given as skewed:A/B): the most "
             "popular A% of the SKUs carry B% of the lines.") +
         filled("--storage STORAGE|all: STORAGE is " + listed(storages, ", ", " or ") +
                "; all adds one block per storage on the same simulated orders (sim" + firstStorage +
                "TravelTime, ..., sim" + lastStorage + tours + "), and with --routing all one per policy and " +
                "storage (sim" + std::string(sim::kRoutings.front().column) + firstStorage + "TravelTime, ..., sim" +
                std::string(sim::kRoutings.back().column) + lastStorage + tours + ").");
}

std::string simulationHelp() {
  std::vector<std::string> columns;
  for (const sim::QuantityRow& q : sim::kQuantities)
    columns.push_back(noted("sim" + std::string(q.column), quantityNote(q)));
  columns.push_back("sim" + std::string(kToursColumn));
  std::vector<std::string> policies;
  for (const sim::RoutingName& r : sim::kRoutings) policies.push_back(noted(r.option, routingNote(r)));
  return "\n\nSimulation: --simulate N [--routing POLICY|all] [--seed K] adds to every row\n"
         "the closed form's quantities simulated over N batches (PAS: waves), each with\n"
         "a ...Ci column, the half-width of its 95% confidence interval over batches:\n" +
         filled(listed(columns, ", ", ", ") + ".", "  ") + filled("POLICY is " + listed(policies, ", ", " or ") + ";") +
         filled("all adds one block per policy (sim" + std::string(sim::kRoutings.front().column) +
                "TravelTime, ..., sim" + std::string(sim::kRoutings.back().column) + std::string(kToursColumn) + ").") +
         R"(The simulated warehouse: one block of I aisles of length d, a apart, with a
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
}

std::variant<SimulationSettings, format::Error> parseSimulation(std::uint64_t batches, std::string_view routing,
                                                                std::uint64_t seed) {
  SimulationSettings settings;
  settings.batches = batches;
  settings.seed = seed;
  if (batches < 1) return format::Error{"--simulate: the number of batches must be at least 1", {}};
  if (routing == "all") {
    settings.namedByPolicy = true;
    for (const sim::RoutingName& r : sim::kRoutings) settings.routings.push_back(r.routing);
  } else if (const auto one = sim::parseRouting(routing)) {
    settings.routings.push_back(*one);
  } else {
    std::string names;
    for (const sim::RoutingName& r : sim::kRoutings) names.append(r.option).append(", ");
    return format::Error{"--routing: no policy \"" + std::string(routing) + "\" (use " + names + "or all)", {}};
  }
  return settings;
}

std::variant<SimulationSettings, format::Error> parseSimulation(const SimulationRequest& request) {
  if (request.batches < 1) return format::Error{"--simulate: the number of batches must be at least 1", {}};
  auto parsed = parseSimulation(static_cast<std::uint64_t>(request.batches), request.routing, request.seed);
  if (std::holds_alternative<format::Error>(parsed)) return parsed;
  SimulationSettings settings = std::get<SimulationSettings>(parsed);

  // "skewed" alone takes its A/B from --skew; "skewed:A/B" carries its own.
  const std::string_view skewed = sim::nameOf(sim::Demand::Skewed).name;
  if (request.demand && *request.demand == skewed) {
    settings.demand = sim::Demand::Skewed;
  } else if (request.demand) {
    const auto demand = sim::parseDemand(*request.demand);
    if (const auto* refused = std::get_if<sim::Refusal>(&demand))
      return format::Error{"--demand: " + refused->message, {}};
    settings.demand = std::get<sim::DemandChoice>(demand).demand;
    settings.skew = std::get<sim::DemandChoice>(demand).skew;
    if (settings.demand == sim::Demand::Skewed && request.skew)
      return format::Error{"--demand " + *request.demand + " gives the skew already; leave out --skew", {}};
  }
  for (const Companion& c : kCompanions)
    if (c.missing(request, settings.demand)) return format::Error{std::string(c.sentence), {}};
  if (request.demand && *request.demand == skewed) {
    if (!request.skew) return format::Error{"--demand skewed needs --skew A/B (or --demand skewed:A/B)", {}};
    const auto skew = sim::parseSkew(*request.skew);
    if (const auto* refused = std::get_if<sim::Refusal>(&skew)) return format::Error{"--skew: " + refused->message, {}};
    settings.skew = std::get<sim::Skew>(skew);
  }

  if (request.storage && *request.storage == "all") {
    settings.namedByStorage = true;
    settings.storages.clear();
    for (const sim::StorageName& s : sim::kStorages) settings.storages.push_back(s.storage);
  } else if (request.storage) {
    const auto one = sim::parseStorage(*request.storage);
    if (!one)
      return format::Error{"--storage: no storage \"" + *request.storage + "\" (use " + storageNames() + ")", {}};
    settings.storages = {*one};
  }
  return settings;
}

std::optional<std::size_t> findColumn(std::string_view name, const ExtraColumns& extra) {
  if (const auto column = explore::findColumn(name)) return column;
  for (std::size_t i = 0; i < extra.names.size(); ++i)
    if (extra.names[i] == name) return kInputColumns + model::resultValues().size() + i;
  return std::nullopt;
}

std::variant<Condition, format::Error> parseCondition(std::string_view text, const ExtraColumns& extra) {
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
  if (auto* error = std::get_if<format::Error>(&parsed)) {
    const std::string given = "--where '" + std::string(text) + "': ";
    return format::Error{given + error->message.substr(error->message.find("': ") + 3), {}};
  }
  Condition condition = std::get<Condition>(parsed);
  condition.column = *column;
  return condition;
}

ExtraColumns simulationColumns(const SimulationSettings& settings) {
  ExtraColumns columns;
  // In the order of the simulation's results: by policy, then by storage.
  for (const sim::Routing routing : settings.routings)
    for (const sim::Storage storage : settings.storages) {
      const std::string head = prefix(settings, routing, storage);
      for (const sim::QuantityRow& q : sim::kQuantities) {
        columns.names.push_back(head + std::string(q.column));
        columns.names.push_back(head + std::string(q.column) + "Ci");
      }
      columns.names.push_back(head + std::string(kToursColumn));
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
    options.storages = settings.storages;
    options.demand = settings.demand;
    options.skew = settings.skew;
    options.history = settings.history.get();
    const auto simulated = sim::simulate(outcome.inputs, options);
    if (const auto* refused = std::get_if<sim::Refusal>(&simulated)) {
      cells.error = format::Error{refused->message, {}};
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
