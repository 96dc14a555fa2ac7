/*
 * Turns the --simulate, --demand, --skew, --routing and --storage options into SimulationSettings,
 * then builds the extra output columns that follow the results: one block per routing policy and
 * storage, the block's names, which columns hold text, and a fill function that runs sim::simulate
 * for a row. A block's columns come from blockColumns, which is built from sim::kQuantities and
 * kBeside. Column names, the fill order, chart names and the --help lists therefore all derive
 * from one list. findColumn and parseCondition let --where reach these columns, which are indexed
 * after the input and result columns.
 */
#include "table/simcolumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "format/numberforms.h"
#include "model/columns.h"
#include "model/results.h"
#include "model/strategy.h"
#include "sim/simulation.h"
#include "sim/throughput.h"
#include "table/help.h"

namespace veq::table {

namespace {

// Not-a-number marks an empty cell. Every extra cell starts this way, and it stays so for a row
// without a run result or for a quantity with no closed-form figure.
constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();
// Shared by both parseSimulation overloads and parseBatches, so a zero or negative count reads
// alike whichever path refuses it.
constexpr std::string_view kTooFewBatches = "--simulate: the number of batches must be at least 1";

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
// Checked in order once the demand is settled, and the first whose missing() holds is reported.
// The demand passed is the parsed one, which is Uniform when --demand was not given, so --orders
// alone or --skew alone is refused here.
constexpr Companion kCompanions[] = {
    {"--orders needs --demand history",
     [](const SimulationRequest& r, sim::Demand d) { return r.orders && d != sim::Demand::History; }},
    {"--demand history needs --orders FILE",
     [](const SimulationRequest& r, sim::Demand d) { return d == sim::Demand::History && !r.orders; }},
    {"--skew needs --demand skewed",
     [](const SimulationRequest& r, sim::Demand d) { return r.skew && d != sim::Demand::Skewed; }},
};

// Each storage option is followed by ", " and then "or all"; this is used only in the --storage
// error.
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

// A simulated quantity set beside a closed-form result of another meaning:
// its difference to it (simulated less closed form) and, where the two part
// by more than sim::kAllZonesTolerance, the sentence that says so.
struct ClosedFormBeside {
  sim::Quantity quantity;
  std::string_view result;  // the run's result column
  std::optional<std::string> (*sentence)(double closedForm, double simulated);
};
// Only OrdersPerHourAllZones has an entry, so every other quantity gets no Diff or Note column. An
// entry added here adds both columns to each block, to the help and to the fill.
constexpr ClosedFormBeside kBeside[] = {
    {sim::Quantity::OrdersPerHourAllZones, "ordersPerHour", sim::allZonesNote},
};
constexpr std::string_view kDiffSuffix = "Diff";
constexpr std::string_view kNoteSuffix = "Note";

// Linear search; nullptr means the quantity has no Diff or Note columns.
const ClosedFormBeside* besideOf(sim::Quantity q) {
  for (const ClosedFormBeside& b : kBeside)
    if (b.quantity == q) return &b;
  return nullptr;
}

// A quantity's plain name: its closed-form result's, or its own label.
std::string quantityPlainName(const sim::QuantityRow& q) {
  // The closed-form result's plain name is preferred, so a simulated quantity reads like the
  // result it estimates.
  if (const auto text = model::columnText(q.closedForm)) return std::string(text->plainName);
  return std::string(q.label);
}

// One column of a block, after the block's head (sim, the policy, the storage).
struct BlockColumn {
  std::string tail;       // "TravelTimeCi"
  std::string plain;      // "Travel time, half-width of its 95% interval"
  bool text = false;      // a sentence, not a number
  bool trailing = false;  // written after every block, so the blocks keep their columns
};

// A block's columns in order: each quantity and its Ci, then, beside a
// closed-form result, its Diff and Note; the tours last. The Diff and Note
// columns are written after the last block, so that a row's earlier columns
// stand where they stood before these were added.
std::vector<BlockColumn> blockColumns() {
  // The fill walks a policy's estimates in sim::kQuantities order, writing mean then half-width,
  // so this loop and that one must stay in step.
  std::vector<BlockColumn> columns;
  for (const sim::QuantityRow& q : sim::kQuantities) {
    const std::string plain = quantityPlainName(q);
    columns.push_back({std::string(q.column), plain, false});
    columns.push_back({std::string(q.column) + "Ci", plain + ", half-width of its 95% interval", false});
    if (const ClosedFormBeside* beside = besideOf(q.quantity)) {
      const std::string result(model::columnText(beside->result)->plainName);
      columns.push_back(
          {std::string(q.column) + std::string(kDiffSuffix), plain + " less the closed form's", false, true});
      columns.push_back({std::string(q.column) + std::string(kNoteSuffix), plain + " against " + result, true, true});
    }
  }
  // Tours is neither text nor trailing, so it closes each block's own columns; the fill writes it
  // after each policy's last estimate.
  columns.push_back({std::string(kToursColumn), "Zone tours"});
  return columns;
}

std::string quantityNote(const sim::QuantityRow& q) {
  // The family tag appears only when exactly one family has the quantity. With both or neither it
  // is empty, and the column's note then stands without the ": " joiner.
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

// Keeps the block order, so here Diff and Note stand beside their quantity even though written
// rows put them after every block.
std::vector<std::string> simulationColumnList() {
  std::vector<std::string> columns;
  for (const BlockColumn& c : blockColumns())
    if (!c.tail.ends_with("Ci")) columns.push_back("sim" + c.tail);
  return columns;
}

std::string simulationHelp() {
  std::vector<std::string> columns;
  for (const sim::QuantityRow& q : sim::kQuantities) {
    columns.push_back(noted("sim" + std::string(q.column), quantityNote(q)));
    if (const ClosedFormBeside* beside = besideOf(q.quantity)) {
      // The tolerance rounded to a whole percent; for example, 0.1 would print as 10%.
      const std::string tolerance = std::to_string(std::lround(sim::kAllZonesTolerance * 100)) + "%";
      columns.push_back(noted("sim" + std::string(q.column) + std::string(kDiffSuffix),
                              "less the closed form's " + std::string(beside->result)));
      columns.push_back(noted("sim" + std::string(q.column) + std::string(kNoteSuffix),
                              "a sentence where the two part by more than " + tolerance));
    }
  }
  columns.push_back("sim" + std::string(kToursColumn));
  columns.back() += " (the Diff and Note columns of every block last)";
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

// Refuses a count below 1 before the routing is read. With "all", every policy in sim::kRoutings
// is simulated, and namedByPolicy puts each policy's column into its block's names.
std::variant<SimulationSettings, format::Error> parseSimulation(std::uint64_t batches, std::string_view routing,
                                                                std::uint64_t seed) {
  SimulationSettings settings;
  settings.batches = batches;
  settings.seed = seed;
  if (batches < 1) return format::Error{std::string(kTooFewBatches), {}};
  if (routing == "all") {
    settings.namedByPolicy = true;
    for (const sim::RoutingName& r : sim::kRoutings) settings.routings.push_back(r.routing);
  } else if (const auto one = sim::parseRouting(routing)) {
    settings.routings.push_back(*one);
  } else {
    // Every routing option, each followed by ", ", then "or all".
    std::string names;
    for (const sim::RoutingName& r : sim::kRoutings) names.append(r.option).append(", ");
    return format::Error{"--routing: no policy \"" + std::string(routing) + "\" (use " + names + "or all)", {}};
  }
  return settings;
}

std::variant<std::uint64_t, format::Error> parseBatches(std::string_view text) {
  // A leading '-' is set aside only to recognise a negative whole number; parseCount still
  // receives the text with it.
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  // Zero in any spelling ("0", "000", "-0") and any negative whole number ("-5") get the shared
  // at-least-1 sentence. Text such as "2.5" or "ten" goes to parseCount for its own sentence.
  if (whole && (text.starts_with('-') || digits.find_first_not_of('0') == std::string_view::npos))
    return format::Error{std::string(kTooFewBatches), {}};
  // The upper bound is the largest int64_t, so the count fits SimulationRequest's signed field.
  return parseCount("--simulate", text, 1, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

std::variant<SimulationSettings, format::Error> parseSimulation(const SimulationRequest& request) {
  // The request's count is signed, so a negative one is refused here, before the cast could wrap
  // it into a huge count.
  if (request.batches < 1) return format::Error{std::string(kTooFewBatches), {}};
  auto parsed = parseSimulation(static_cast<std::uint64_t>(request.batches), request.routing, request.seed);
  if (std::holds_alternative<format::Error>(parsed)) return parsed;
  SimulationSettings settings = std::get<SimulationSettings>(parsed);

  // "skewed" alone takes its A/B from --skew; "skewed:A/B" carries its own.
  const std::string_view skewed = sim::nameOf(sim::Demand::Skewed).name;
  // Only bare "skewed" takes this branch; its A/B is read from --skew further down, after the
  // companion checks.
  if (request.demand && *request.demand == skewed) {
    settings.demand = sim::Demand::Skewed;
  } else if (request.demand) {
    // Everything else, "skewed:A/B" included, goes to sim::parseDemand, which also gives the skew
    // for the colon form.
    const auto demand = sim::parseDemand(*request.demand);
    if (const auto* refused = std::get_if<sim::Refusal>(&demand))
      return format::Error{"--demand: " + refused->message, {}};
    settings.demand = std::get<sim::DemandChoice>(demand).demand;
    settings.skew = std::get<sim::DemandChoice>(demand).skew;
    // A skew given twice, once in the demand and once by --skew, is refused rather than letting
    // one silently win.
    if (settings.demand == sim::Demand::Skewed && request.skew)
      return format::Error{"--demand " + *request.demand + " gives the skew already; leave out --skew", {}};
  }
  // Runs before --skew is parsed, so --skew without skewed demand is reported as a missing
  // companion, not as a bad A/B.
  for (const Companion& c : kCompanions)
    if (c.missing(request, settings.demand)) return format::Error{std::string(c.sentence), {}};
  if (request.demand && *request.demand == skewed) {
    if (!request.skew) return format::Error{"--demand skewed needs --skew A/B (or --demand skewed:A/B)", {}};
    const auto skew = sim::parseSkew(*request.skew);
    if (const auto* refused = std::get_if<sim::Refusal>(&skew)) return format::Error{"--skew: " + refused->message, {}};
    settings.skew = std::get<sim::Skew>(skew);
  }

  // "all" replaces the default Random storage with every storage in sim::kStorages. Without
  // --storage, the default single Random block stays.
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
  // Input and result columns are searched first, so an extra column never shadows one of them.
  if (const auto column = explore::findColumn(name)) return column;
  // A text column such as a Note is never found, so --where cannot compare sentences; a holdsText
  // shorter than names counts as numeric. Extra column i is indexed after the inputs and every
  // result value.
  for (std::size_t i = 0; i < extra.names.size(); ++i)
    if (extra.names[i] == name && !(i < extra.holdsText.size() && extra.holdsText[i]))
      return kInputColumns + model::resultValues().size() + i;
  return std::nullopt;
}

std::optional<std::string> simulationPlainName(std::string_view name) {
  if (!name.starts_with("sim")) return std::nullopt;
  // Every head a block can have is tried, from plain "sim" to sim<Policy><Storage>, with nullptr
  // standing for a name left out. The rest of the name must equal a block tail exactly.
  const std::vector<BlockColumn> columns = blockColumns();
  // Each policy's and storage's name, or none, as the blocks are named.
  std::vector<const sim::RoutingName*> routings{nullptr};
  for (const sim::RoutingName& r : sim::kRoutings) routings.push_back(&r);
  std::vector<const sim::StorageName*> storages{nullptr};
  for (const sim::StorageName& s : sim::kStorages) storages.push_back(&s);
  for (const sim::RoutingName* r : routings)
    for (const sim::StorageName* s : storages) {
      const std::string head =
          "sim" + std::string(r ? r->column : std::string_view()) + std::string(s ? s->column : std::string_view());
      // A prefix match is not enough on its own. "simOptimalTravelTime" starts with "sim", but
      // "OptimalTravelTime" is no tail, so the search goes on until the head "simOptimal" leaves
      // "TravelTime".
      if (!name.starts_with(head)) continue;
      for (const BlockColumn& c : columns) {
        if (name.substr(head.size()) != c.tail) continue;
        std::string plain = c.plain + " (simulated";
        if (r) plain += ", " + std::string(r->label) + " routing";
        if (s) plain += ", storage: " + std::string(s->label);
        return plain + ")";
      }
    }
  return std::nullopt;
}

bool isSimulationColumn(std::string_view name) { return simulationPlainName(name).has_value(); }

// The row/rows form agrees with the total, not the remarked count: "1 of 1 row", "0 of 5 rows".
std::string remarkedRowsSummary(std::uint64_t remarked, std::uint64_t rows) {
  return std::to_string(remarked) + " of " + std::to_string(rows) + " " +
         std::string(format::plural(rows, "row", "rows")) +
         ": the closed form's zoned throughput parts from the simulation's, every zone's walk paid, by more than " +
         std::to_string(std::lround(sim::kAllZonesTolerance * 100)) +
         "%; a planner sizes for the simulated figure (the ...OrdersPerHourAllZonesNote column says how far)";
}

std::variant<Condition, format::Error> parseCondition(std::string_view text, const ExtraColumns& extra) {
  // With no comparison sign there is no name to look up, so explore::parseCondition handles the
  // text and any error.
  const auto at = text.find_first_of("<>=!");
  if (at == std::string_view::npos) return explore::parseCondition(text);
  // The name is everything before the first sign, trimmed of spaces and tabs.
  std::string_view name = text.substr(0, at);
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  const auto column = findColumn(name, extra);
  // Only when there are no extra columns: a simulation column's name then means --simulate was
  // left out, which is said instead of reporting an unknown column.
  if (!column && extra.names.empty() && isSimulationColumn(name))
    return format::Error{"--where '" + std::string(text) + "': the column \"" + std::string(name) +
                             "\" comes with the simulation; add --simulate N",
                         {}};
  // Unknown names and input or result columns go to explore::parseCondition unchanged; only extra
  // columns are handled below.
  if (!column || *column < kInputColumns + model::resultValues().size()) return explore::parseCondition(text);
  // The comparison and the number read as for any column; the kind stands in
  // for the name, and the message quotes the text as given.
  auto parsed = explore::parseCondition("kind" + std::string(text.substr(at)));
  // explore's message quotes the rewritten text, so everything up to its first "': " is replaced
  // by the user's text.
  if (auto* error = std::get_if<format::Error>(&parsed)) {
    const std::string given = "--where '" + std::string(text) + "': ";
    return format::Error{given + error->message.substr(error->message.find("': ") + 3), {}};
  }
  Condition condition = std::get<Condition>(parsed);
  // The parsed condition points at kind's column, so the extra column's index replaces it.
  condition.column = *column;
  return condition;
}

// The fill assumes sim::simulate returns its policies in this routing-then-storage order.
ExtraColumns simulationColumns(const SimulationSettings& settings) {
  ExtraColumns columns;
  const std::vector<BlockColumn> block = blockColumns();
  // In the order of the simulation's results: by policy, then by storage.
  // Each block's own columns first, then each block's trailing ones.
  for (const bool trailing : {false, true})
    for (const sim::Routing routing : settings.routings)
      for (const sim::Storage storage : settings.storages) {
        // Example: take three quantities, one with a Diff and Note. A block has 9 columns, 7 of
        // them its own. Two policies and one storage give 14 own columns, then 2×2 trailing ones,
        // 18 in all.
        const std::string head = prefix(settings, routing, storage);
        for (const BlockColumn& c : block) {
          if (c.trailing != trailing) continue;
          columns.names.push_back(head + c.tail);
          columns.holdsText.push_back(c.text);
        }
      }
  const auto trailingCount = static_cast<std::size_t>(
      std::count_if(block.begin(), block.end(), [](const BlockColumn& c) { return c.trailing; }));
  // The index of the first trailing column: 14 in the example above.
  const std::size_t leading =
      columns.names.size() - trailingCount * settings.routings.size() * settings.storages.size();
  // The settings are copied into the lambda, so the shared history stays alive as long as the
  // columns do.
  columns.fill = [settings, count = columns.names.size(), leading](const RowOutcome& outcome, std::uint64_t ordinal) {
    ExtraCells cells;
    // Every row gets count cells, so a row that is not simulated still has every column, all
    // empty.
    cells.values.assign(count, kEmpty);
    // A row whose result is not a RunResult is left empty and not simulated.
    if (!std::holds_alternative<model::RunResult>(outcome.result)) return cells;
    const auto& run = std::get<model::RunResult>(outcome.result);
    const model::Family family = model::familyOf(outcome.inputs.strategyKind);
    // The closed form's figure a simulated quantity is set beside; none
    // where the family has no such result.
    const auto closedForm = [&](const ClosedFormBeside& beside) {
      // The result is taken only where it belongs to this row's strategy family; otherwise the
      // Diff cell stays empty.
      for (const model::ResultValue& v : model::resultValues())
        if (v.name == beside.result && v.belongsTo(family)) return v.read(run);
      return kEmpty;
    };
    sim::Options options;
    options.batches = settings.batches;
    options.seed = settings.seed;
    // Seeding by the row's ordinal gives rows sharing one seed different orders.
    options.stream = ordinal;
    options.routings = settings.routings;
    options.storages = settings.storages;
    options.demand = settings.demand;
    options.skew = settings.skew;
    options.history = settings.history.get();
    const auto simulated = sim::simulate(outcome.inputs, options);
    // A design the simulation refuses leaves every cell empty and passes the refusal on as the
    // row's error.
    if (const auto* refused = std::get_if<sim::Refusal>(&simulated)) {
      cells.error = format::Error{refused->message, {}};
      return cells;
    }
    // Only a zoned strategy has zones whose walks the closed form leaves unpaid.
    const bool zoned = model::strategy(outcome.inputs.strategyKind).zoning;
    // at walks the own columns block by block, while trailingAt starts at leading and takes each
    // Diff and Note in the same block order.
    std::size_t at = 0;
    std::size_t trailingAt = leading;
    for (const sim::PolicyResult& policy : std::get<sim::Result>(simulated).policies) {
      for (std::size_t i = 0; i < policy.estimates.size(); ++i) {
        const sim::Estimate& e = policy.estimates[i];
        cells.values[at++] = e.mean;
        cells.values[at++] = e.halfWidth;
        // estimates[i] is taken to be kQuantities[i], so the quantity's kBeside entry is found by
        // position.
        if (const ClosedFormBeside* beside = besideOf(sim::kQuantities[i].quantity)) {
          const double figure = closedForm(*beside);
          cells.values[trailingAt++] = e.mean - figure;  // not-a-number, an empty cell, where either is missing
          // A sentence is asked for only on a zoned strategy, and the Note cell stays empty unless
          // one comes back.
          if (const auto sentence = zoned ? beside->sentence(figure, e.mean) : std::nullopt) {
            // texts is sized only once a sentence exists, so a row without any note carries no
            // texts.
            cells.texts.resize(count);
            // trailingAt already points past the Diff, so this is the Note beside it: 15 after a
            // Diff at 14 in the example. The next step skips past it.
            cells.texts[trailingAt] = *sentence;
          }
          ++trailingAt;
        }
      }
      // Tours closes the policy's block: columns 0–6 for the first policy in the example, 7–13 for
      // the second.
      cells.values[at++] = static_cast<double>(policy.tours);
    }
    return cells;
  };
  return columns;
}

}  // namespace veq::table
