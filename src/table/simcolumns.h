#pragma once
// veq-batch --simulate: the simulation's columns after the results, one
// block per routing policy, for CSV files and sweeps alike.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/error.h"
#include "sim/routing.h"
#include "table/batch.h"
#include "table/evaluator.h"

namespace veq::table {

struct SimulationSettings {
  std::uint64_t batches = 0;           // batches (PAS: waves) per row
  std::vector<sim::Routing> routings;  // one, or every policy
  bool namedByPolicy = false;          // --routing all: simOptimalTravelTime, ...
  std::uint64_t seed = 1;
};

// "s-shape", ... or "all"; otherwise a sentence for the user.
std::variant<SimulationSettings, format::Error> parseSimulation(std::uint64_t batches, std::string_view routing,
                                                                std::uint64_t seed);

// The columns, each quantity followed by its ...Ci (the half-width of its 95%
// interval), then ...Tours. A row's random stream is chosen by the seed and
// its ordinal, a batch's by its number, so the figures do not depend on the
// number of threads.
ExtraColumns simulationColumns(const SimulationSettings& settings);

// --where and --by on every output column, the extra ones included: these
// come after the results' columns.
std::variant<Condition, format::Error> parseCondition(std::string_view text, const ExtraColumns& extra);
std::optional<std::size_t> findColumn(std::string_view name, const ExtraColumns& extra);

// The simulation's part of --help: the warehouse it simulates and its
// columns, the columns and the policies listed from sim's tables.
std::string simulationHelp();

}  // namespace veq::table
