#pragma once
// Picking simulated under stated assumptions, to check the closed form's
// estimates against the picking they describe.
//
// The warehouse: the I aisles, numbered from the left, form Nz contiguous
// zones of floor(I/Nz) or ceil(I/Nz) aisles, the larger zones leftmost, each
// with its depot at the front end of its leftmost aisle. The S SKUs are spread
// over the aisles as evenly as possible (the first S mod I aisles hold one
// more), numbered aisle by aisle; the k-th of an aisle's s SKUs sits at depth
// (k + 0.5) d / s. Every SKU is equally likely in an order. An order has
// floor(n) lines, or ceil(n) with probability n - floor(n), on distinct SKUs;
// a batch has floor(Nch) orders, or ceil(Nch) with probability
// Nch - floor(Nch); a PAS wave has Nw Nch orders, drawn the same way. A zone's
// tour visits the distinct locations of the batch's lines in the zone and
// returns to its depot; a zone without a line makes no tour. Travel is
// distance / v, retrieval c Np per line; no congestion.
//
// Besides that uniform demand, orders can be drawn from a planner's history
// (its real lines and pieces, retrieval c per piece, the history's SKUs in
// place of the S), or skewed: the most popular A% of the SKUs carry B% of the
// lines. And besides that random storage, SKUs can be stored by popularity,
// across the aisles (the most popular fill the aisle nearest the depot) or
// within them (the most popular dealt to the front of every aisle). Every
// storage walks the same simulated orders, so policies compare on common
// random numbers.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/state.h"
#include "orders/history.h"
#include "sim/demand.h"
#include "sim/routing.h"
#include "sim/storage.h"

namespace veq::sim {

enum class Quantity : std::uint8_t {
  PickAisleTime,
  MainAisleTime,
  TravelTime,
  RetrievalTime,
  LaborTimePerBatch,
  LaborTimePerOrder,
  OrdersPerHour,
  OrdersPerHourAllZones,
};

struct QuantityRow {
  Quantity quantity;
  std::string_view column;      // after "sim" (and the policy's name): simTravelTime
  std::string_view closedForm;  // the run's result of the same meaning; empty: none
  bool sopSwp, pas;             // which families have it
  std::string_view label;       // where no pane shows it
};

inline constexpr auto kQuantities = std::to_array<QuantityRow>({
    {Quantity::PickAisleTime, "PickAisleTime", "pickAisleTime", true, true, "Pick-aisle travel time (min)"},
    {Quantity::MainAisleTime, "MainAisleTime", "mainAisleTime", true, true, "Main-aisle travel time (min)"},
    {Quantity::TravelTime, "TravelTime", "travelTime", true, true, "Total travel time (min)"},
    {Quantity::RetrievalTime, "RetrievalTime", "retrievalTime", true, true, "Total retrieval time (min)"},
    {Quantity::LaborTimePerBatch, "LaborTimePerBatch", "laborTimePerBatch", true, true,
     "Total labor time per batch (min)"},
    {Quantity::LaborTimePerOrder, "LaborTimePerOrder", "laborTimePerOrder", true, false,
     "Total labor time per order (min)"},
    {Quantity::OrdersPerHour, "OrdersPerHour", "ordersPerHour", true, true, "Orders processed per hour..."},
    {Quantity::OrdersPerHourAllZones, "OrdersPerHourAllZones", "", true, false,
     "Orders per hour, every zone's walk paid"},
});

static_assert(rowsFollow(kQuantities, &QuantityRow::quantity, Quantity::OrdersPerHourAllZones));

constexpr std::size_t quantityIndex(Quantity q) { return static_cast<std::size_t>(q); }

// A mean with the half-width of its 95% confidence interval; not-a-number
// where the family has no such quantity or no batch made a tour.
struct Estimate {
  double mean = 0;
  double halfWidth = 0;
};

struct Options {
  std::uint64_t batches = 10'000;  // batches, or waves for PAS
  std::uint64_t seed = 1;
  // Picks the random stream with the seed: the design's number in a batch of
  // designs. Batch b of a design always draws the same orders.
  std::uint64_t stream = 0;
  std::vector<Routing> routings{Routing::SShape};
  bool keepLaborSamples = false;  // for a histogram: those of the first kMostSamples batches
  Demand demand = Demand::Uniform;
  Skew skew;                                 // with Demand::Skewed
  const orders::History* history = nullptr;  // with Demand::History; not owned
  std::vector<Storage> storages{Storage::Random};
};

inline constexpr std::uint64_t kMostSamples = 1'000'000;

// Cancellation and progress, both optional; progress is called from the
// simulating thread with the batches done.
struct Control {
  const std::atomic<bool>* cancel = nullptr;
  std::function<void(std::uint64_t done, std::uint64_t total)> progress;
};

// One per routing policy and storage: the figures of one policy walking
// the simulated orders in one storage.
struct PolicyResult {
  Routing routing = Routing::SShape;
  Storage storage = Storage::Random;
  std::array<Estimate, kQuantities.size()> estimates{};
  std::uint64_t tours = 0;           // zone tours behind the figures
  std::uint64_t samples = 0;         // batches with at least one tour
  std::vector<double> laborSamples;  // labour time per batch with a tour, when kept
  Estimate aislesPerTour{};          // aisles with a pick in a zone tour, in this storage
};

struct Result {
  // For each of Options::routings in its order, one per Options::storages
  // in theirs: policies[r * storages + s].
  std::vector<PolicyResult> policies;
  Estimate aislesPerTour{};  // aisles with a pick in a zone tour, whatever the policy, in the first storage
  std::uint64_t batchesDone = 0;
  bool cancelled = false;
};

// Simulates the design the state's inputs describe (its strategy kind picks
// the family). The state is one a run accepted; what the simulation cannot
// take besides is refused with a sentence.
std::variant<Result, Refusal> simulate(const model::AnalysisState& state, const Options& options,
                                       const Control& control = {});

// The order `storage` takes the SKUs in for this design and demand: by
// popularity for across and within (history: lines per SKU, ties by SKU
// text; otherwise rank r is SKU r); for random, SKU numbers in turn with
// uniform demand, otherwise an order shuffled by the seed, since with
// ranked SKUs numbering would be storage by popularity.
std::vector<std::uint32_t> storageSequence(std::int32_t skus, Storage storage, const Options& options);

// Every SKU's slot as simulate() stores it, or why the simulation refuses
// the design.
std::variant<std::vector<Slot>, Refusal> placement(const model::AnalysisState& state, const Options& options,
                                                   Storage storage);

}  // namespace veq::sim
