#pragma once
// veq-batch --simulate: the simulation's columns after the results, one
// block per routing policy and storage, for CSV files and sweeps alike.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/error.h"
#include "orders/history.h"
#include "sim/demand.h"
#include "sim/routing.h"
#include "sim/storage.h"
#include "table/batch.h"
#include "table/evaluator.h"

namespace veq::table {

struct SimulationSettings {
  std::uint64_t batches = 0;           // batches (PAS: waves) per row
  std::vector<sim::Routing> routings;  // one, or every policy
  bool namedByPolicy = false;          // --routing all: simOptimalTravelTime, ...
  std::uint64_t seed = 1;
  sim::Demand demand = sim::Demand::Uniform;
  sim::Skew skew;                                            // with skewed demand
  std::shared_ptr<const orders::History> history;            // with history demand: read once, shared by every row
  std::vector<sim::Storage> storages{sim::Storage::Random};  // one, or every storage
  bool namedByStorage = false;                               // --storage all: simAcrossTravelTime, ...
};

// "s-shape", ... or "all"; otherwise a sentence for the user.
std::variant<SimulationSettings, format::Error> parseSimulation(std::uint64_t batches, std::string_view routing,
                                                                std::uint64_t seed);

// The simulation's options as given on the command line; an option not given
// is empty.
struct SimulationRequest {
  std::int64_t batches = 0;  // signed, so that a negative count is refused, not wrapped
  std::string routing = "s-shape";
  std::uint64_t seed = 1;
  std::optional<std::string> demand;   // uniform, history or skewed (skewed:A/B)
  std::optional<std::string> skew;     // A/B
  bool orders = false;                 // an order history is given (--orders FILE)
  std::optional<std::string> storage;  // random, across, within or all
};

// --simulate's N as typed: a whole number from 1 on; 0 and a negative
// whole number are "at least 1", any other text the count's own sentence.
std::variant<std::uint64_t, format::Error> parseBatches(std::string_view text);

// The settings, or a sentence for the user naming the option that is wrong
// or the one it needs ("--orders needs --demand history"). With history
// demand the caller reads the history and sets it.
std::variant<SimulationSettings, format::Error> parseSimulation(const SimulationRequest& request);

// The columns, each quantity followed by its ...Ci (the half-width of its 95%
// interval), then ...Tours; one block per routing policy, and in it one per
// storage, named sim<Policy><Storage>... for the choices given as all
// (simTravelTime with neither). Every storage walks the same simulated
// orders. A row's random stream is chosen by the seed and
// its ordinal, a batch's by its number, so the figures do not depend on the
// number of threads.
ExtraColumns simulationColumns(const SimulationSettings& settings);

// --where and --by on every output column, the extra ones included: these
// come after the results' columns.
std::variant<Condition, format::Error> parseCondition(std::string_view text, const ExtraColumns& extra);
std::optional<std::size_t> findColumn(std::string_view name, const ExtraColumns& extra);

// Whether a name is one of the columns --simulate adds with any policy and
// storage, and its plain name for a chart: "Orders per hour, every zone's
// walk paid (simulated)", "Total travel time (min) (simulated, Optimal
// routing)"; nothing for any other name.
std::optional<std::string> simulationPlainName(std::string_view name);
bool isSimulationColumn(std::string_view name);

// The columns of one block as --help and the manual list them, without the
// ...Ci columns: simPickAisleTime, ..., simTours.
std::vector<std::string> simulationColumnList();

// The line on standard error counting the rows whose closed-form zoned
// throughput parts from the simulated one: "2 of 5 rows: the closed form's ...".
std::string remarkedRowsSummary(std::uint64_t remarked, std::uint64_t rows);

// The simulation's part of --help: the warehouse it simulates and its
// columns, the columns and the policies listed from sim's tables.
std::string simulationHelp();
// Its paragraph on demand and storage, to follow it: the options and the
// storages listed from sim's tables, and how the blocks are named.
std::string demandAndStorageHelp();

}  // namespace veq::table
