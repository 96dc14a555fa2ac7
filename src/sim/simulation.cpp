#include "sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <pcg_random.hpp>

#include "format/numberforms.h"
#include "model/strategy.h"

namespace veq::sim {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The normal quantile of a two-sided 95% interval; samples are batches, so
// there are thousands of them and the normal approximation holds.
constexpr double kZ95 = 1.959963984540054;
// Arrays of one entry per SKU are kept; beyond this the box rules never go.
constexpr std::int32_t kMostSkus = 10'000'000;

std::uint64_t splitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A count of lines or orders, x, split once for every draw of it.
struct Count {
  explicit Count(double x) : whole(static_cast<std::uint64_t>(std::floor(x))), fraction(x - std::floor(x)) {}
  std::uint64_t whole;
  double fraction;
};

// PCG32 on the design's own stream, started afresh for every batch, so that a
// batch's orders depend on the seed, the design and the batch's number alone.
class Draw {
 public:
  // `mixedSeed` is splitMix(seed).
  Draw(std::uint64_t mixedSeed, std::uint64_t stream, std::uint64_t batch)
      : rng_(splitMix(mixedSeed ^ batch), stream) {}

  // Uniform on 0 .. n-1 (Lemire's multiply-and-reject; n >= 1).
  std::uint32_t below(std::uint32_t n) {
    std::uint64_t m = std::uint64_t{rng_()} * n;
    auto low = static_cast<std::uint32_t>(m);
    if (low < n) {
      const std::uint32_t threshold = static_cast<std::uint32_t>(-n) % n;
      while (low < threshold) {
        m = std::uint64_t{rng_()} * n;
        low = static_cast<std::uint32_t>(m);
      }
    }
    return static_cast<std::uint32_t>(m >> 32);
  }
  // floor(x), or ceil(x) with probability x - floor(x).
  std::uint64_t count(const Count& x) {
    std::uint64_t k = x.whole;
    if (x.fraction > 0 && std::ldexp(static_cast<double>(rng_()), -32) < x.fraction) ++k;
    return k;
  }
  // Uniform on (0, 1), never either end.
  double unit() { return std::ldexp(static_cast<double>(rng_()) + 0.5, -32); }

 private:
  pcg32 rng_;
};

// A batch holds a few SKUs: insertion sort, without std::sort's set-up.
void sortFew(std::vector<std::uint32_t>& v) {
  if (v.size() > 32) {
    std::sort(v.begin(), v.end());
    return;
  }
  for (std::size_t i = 1; i < v.size(); ++i) {
    const std::uint32_t x = v[i];
    std::size_t j = i;
    for (; j > 0 && v[j - 1] > x; --j) v[j] = v[j - 1];
    v[j] = x;
  }
}

// Running mean and variance from sums of the samples less the first one, which
// keeps the sums small (no cancellation) and costs no division per sample.
class Moments {
 public:
  void add(double x) {
    if (n_ == 0) shift_ = x;
    ++n_;
    const double y = x - shift_;
    sum_ += y;
    squares_ += y * y;
  }
  double mean() const { return n_ > 0 ? shift_ + sum_ / static_cast<double>(n_) : kNaN; }
  double halfWidth() const {
    if (n_ < 2) return kNaN;
    const double n = static_cast<double>(n_);
    const double variance = std::max(0.0, (squares_ - sum_ * sum_ / n) / (n - 1));
    return kZ95 * std::sqrt(variance / n);
  }
  Estimate estimate() const { return {mean(), halfWidth()}; }

 private:
  std::uint64_t n_ = 0;
  double shift_ = 0, sum_ = 0, squares_ = 0;
};

// K / x for a mean x, its half-width carried over to first order.
Estimate reciprocal(double k, const Moments& x) {
  const double m = x.mean();
  return {k / m, k * x.halfWidth() / (m * m)};
}

// Stamps that mark SKUs as taken without clearing an array each time.
class Marks {
 public:
  explicit Marks(std::size_t size) : stamps_(size, 0) {}
  void next() {
    if (++now_ == 0) {
      std::fill(stamps_.begin(), stamps_.end(), 0u);
      now_ = 1;
    }
  }
  bool marked(std::uint32_t i) const { return stamps_[i] == now_; }
  void mark(std::uint32_t i) { stamps_[i] = now_; }

 private:
  std::vector<std::uint32_t> stamps_;
  std::uint32_t now_ = 0;
};

std::string number(double x) { return format::generalNumber(x); }

bool usesHistory(const Options& options) { return options.demand == Demand::History; }

// The SKUs the warehouse holds: the history's, or the S of the design.
std::int32_t skusOf(const model::AnalysisState& st, const Options& options) {
  return usesHistory(options) ? static_cast<std::int32_t>(options.history->skus.size()) : st.S;
}

std::optional<Refusal> refusal(const model::AnalysisState& st, const Options& options) {
  if (st.I < 1 || st.S < 1 || st.Nz < 1 || !(st.v > 0) || !(st.d >= 0) || !(st.a >= 0) || !(st.n > 0) ||
      !(st.Nch > 0) || !std::isfinite(st.d + st.a + st.v + st.n + st.Nch + st.c + st.Np))
    return Refusal{
        "The simulation needs at least one aisle, SKU and zone, positive speed, SKUs per order and "
        "orders per batch, and aisle length and distance of 0 or more."};
  if (st.Nz > st.I)
    return Refusal{"The simulation gives every zone at least one aisle, but there are " + number(st.Nz) +
                   " zones and only " + number(st.I) + " aisles; use at most " + number(st.I) + " zones."};
  if (usesHistory(options)) {
    const orders::History* h = options.history;
    if (h == nullptr || h->orderCount() == 0 || h->lines.empty())
      return Refusal{"The simulation's history demand needs an order history with at least one line."};
    if (h->skus.size() > static_cast<std::size_t>(kMostSkus))
      return Refusal{"The simulation keeps one entry per SKU and takes at most " + number(kMostSkus) +
                     " SKUs, but the history has " + number(static_cast<double>(h->skus.size())) + "."};
    if (h->orderCount() > std::numeric_limits<std::uint32_t>::max())
      return Refusal{"The simulation draws from at most " +
                     number(static_cast<double>(std::numeric_limits<std::uint32_t>::max())) +
                     " orders of a history; use a shorter one."};
  } else {
    if (std::ceil(st.n) > st.S)
      return Refusal{"An order can have " + number(std::ceil(st.n)) + " lines on distinct SKUs, more than the " +
                     number(st.S) + " SKUs in the system; use fewer SKUs per order."};
    if (st.S > kMostSkus)
      return Refusal{"The simulation keeps one entry per SKU and takes at most " + number(kMostSkus) + " SKUs."};
  }
  if (options.demand == Demand::Skewed)
    if (auto refused = skewRefusal(options.skew)) return refused;
  const bool pas = model::familyOf(st.strategyKind) == model::Family::Pas;
  if (pas && st.Nw < 1) return Refusal{"A wave of the simulation needs at least one order per wave."};
  if (options.batches < 1) return Refusal{"The simulation needs at least one batch."};
  if (options.routings.empty()) return Refusal{"The simulation needs a routing policy."};
  if (options.storages.empty()) return Refusal{"The simulation needs a storage policy."};
  return std::nullopt;
}

// How orders are drawn: their number per batch, then each order's lines,
// each handed on with its retrieval units (pieces from a history, else 1).
struct Demander {
  Demand demand = Demand::Uniform;
  std::uint32_t skus = 0;
  Count linesPerOrder{0};
  const orders::History* history = nullptr;
  double inverseTheta = 1;  // skewed: rank = floor(S u^(1 / theta))

  // Draws one order; the lines' SKUs are distinct within it.
  template <typename Place>
  void order(Draw& draw, Marks& inOrder, Place&& place) const {
    if (demand == Demand::History) {
      const std::uint32_t o = draw.below(static_cast<std::uint32_t>(history->orderCount()));
      for (const orders::Line& line : history->linesOf(o)) place(line.sku, line.pieces);
      return;
    }
    const auto k = static_cast<std::uint32_t>(draw.count(linesPerOrder));
    inOrder.next();
    if (demand == Demand::Skewed) {
      for (std::uint32_t j = 0; j < k; ++j) {
        std::uint32_t sku;
        do sku = skewedRank(draw.unit(), skus, inverseTheta);
        while (inOrder.marked(sku));
        inOrder.mark(sku);
        place(sku, 1.0);
      }
      return;
    }
    // Floyd's sampling: k distinct SKUs, each set of k equally likely.
    for (std::uint32_t j = skus - k; j < skus; ++j) {
      std::uint32_t sku = draw.below(j + 1);
      if (inOrder.marked(sku)) sku = j;
      inOrder.mark(sku);
      place(sku, 1.0);
    }
  }
};

bool cancelled(const Control& control) { return control.cancel && control.cancel->load(std::memory_order_relaxed); }

// Draws a batch's orders and hands every line to `place`: the retrieval
// units drawn, or nothing where a cancel cut the batch short. Flattened:
// a line's few steps pay no calls.
template <typename Place>
[[gnu::flatten]] std::optional<double> drawBatch(const Demander& demander, Draw& draw, Marks& inOrder,
                                                 const Count& ordersPerBatch, const Control& control, Place&& place) {
  double units = 0;
  const std::uint64_t orders = draw.count(ordersPerBatch);
  for (std::uint64_t o = 0; o < orders; ++o) {
    // A PAS wave can hold hundreds of thousands of orders: a cancel reaches
    // into it.
    if (o % 1024 == 1023 && cancelled(control)) return std::nullopt;
    demander.order(draw, inOrder, [&](std::uint32_t sku, double u) {
      place(sku, u);
      units += u;
    });
  }
  return units;
}

// One storage's share of the work: it places a batch's lines, walks its
// zones under every routing policy, and keeps the estimates of each.
class StorageRun {
 public:
  StorageRun(Layout layout, std::int32_t I, bool aislesSuffice, bool pas, std::size_t policies)
      : layout_(std::move(layout)),
        aislesSuffice_(aislesSuffice),
        pas_(pas),
        inBatch_(layout_.zoneOf.size()),
        aisleMarks_(static_cast<std::size_t>(I)),
        zoneMarks_(layout_.zones),
        deepest_(static_cast<std::size_t>(I)),
        touchedAisles_(static_cast<std::size_t>(I) + 1),
        walks_(layout_.zones),
        zoneUnits_(layout_.zones),
        walked_(policies) {}

  void startBatch() {
    inBatch_.next();
    aisleMarks_.next();
    slots_.clear();
    aislesTouched_ = 0;
    if (pas_) std::fill(zoneUnits_.begin(), zoneUnits_.end(), 0.0);
  }

  // S-shape and return tours need of each aisle only whether it has a pick
  // and how deep the deepest is: no sorting, no list of locations.
  [[gnu::always_inline]] void place(std::uint32_t sku, double units) {
    const std::uint32_t slot = layout_.slot(sku);
    if (pas_) zoneUnits_[layout_.zoneOf[slot]] += units;
    if (aislesSuffice_)
      placeInAisle(slot);
    else if (!inBatch_.marked(slot)) {
      inBatch_.mark(slot);
      slots_.push_back(slot);
    }
  }

  // The common case, picking by batch with the aisles sufficing and SKUs in
  // the slots of their numbers, settled once for the run rather than tested
  // on every line.
  bool aislesOnly() const { return aislesSuffice_ && !pas_ && layout_.slotOf.empty(); }
  [[gnu::always_inline]] void placeAislesOnly(std::uint32_t sku) { placeInAisle(sku); }

 private:
  [[gnu::always_inline]] void placeInAisle(std::uint32_t slot) {
    // Without branches: whether an aisle is new to the batch, and whether
    // a pick is its deepest yet, are coin tosses a processor mispredicts.
    const auto [aisle, depth] = layout_.aisleOf[slot];
    const bool fresh = !aisleMarks_.marked(aisle);
    aisleMarks_.mark(aisle);
    deepest_[aisle] = fresh ? depth : std::max(deepest_[aisle], depth);
    touchedAisles_[aislesTouched_] = aisle;
    aislesTouched_ += fresh;
  }

 public:
  // Every zone with a line makes one tour under each policy.
  void routeZones(const ZoneShape& shape, std::span<const Routing> routings) {
    tours_ = visited_ = 0;
    unitsWithTour_ = 0;
    for (Tour& t : walked_) t = {};
    if (aislesSuffice_)
      routeAisles(shape, routings);
    else
      routeSlots(shape, routings);
  }

  std::uint64_t tours() const { return tours_; }
  std::uint64_t visited() const { return visited_; }
  double unitsWithTour() const { return unitsWithTour_; }
  const Tour& walked(std::size_t policy) const { return walked_[policy]; }

 private:
  void routeAisles(const ZoneShape& shape, std::span<const Routing> routings) {
    zoneMarks_.next();
    touchedZones_.clear();
    // The zone of the aisle before is summed in registers, and put back
    // only when the zone changes: with one zone, never until the end, so
    // that no aisle waits on the last one's sums passing through memory.
    // Each zone still adds its aisles in the order the lines reached them.
    // Whether an aisle lies beyond the zone's last yet is a coin toss, so
    // the last is kept by a select, and its deepest pick looked up when the
    // zone is put back.
    constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::uint32_t zone = kNone, first = 0;
    AisleSummary w;
    const auto putBack = [&] {
      w.lastDeepest = deepest_[first + static_cast<std::uint32_t>(w.last)];
      walks_[zone] = w;
    };
    for (const std::uint32_t aisle : std::span(touchedAisles_).first(aislesTouched_)) {
      const std::uint32_t z = layout_.zoneOfAisle[aisle];
      if (z != zone) {
        if (zone != kNone) putBack();
        if (!zoneMarks_.marked(z)) {
          zoneMarks_.mark(z);
          w = AisleSummary{};
          touchedZones_.push_back(z);
        } else {
          w = walks_[z];
        }
        zone = z;
        first = layout_.zoneFirstAisle[z];
      }
      const std::int32_t relative = static_cast<std::int32_t>(aisle) - static_cast<std::int32_t>(first);
      ++w.aisles;
      w.deepestSum += deepest_[aisle];
      w.last = std::max(w.last, relative);
    }
    if (zone != kNone) putBack();
    for (const std::uint32_t z : touchedZones_) {
      const AisleSummary& summary = walks_[z];
      ++tours_;
      visited_ += static_cast<std::uint64_t>(summary.aisles);
      unitsWithTour_ += zoneUnits_[z];
      for (std::size_t r = 0; r < routings.size(); ++r) add(r, nameOf(routings[r]).ofAisles(shape, summary));
    }
  }

  // Slot numbers run zone by zone, aisle by aisle, front to back: sorted,
  // they are the order a tour needs.
  void routeSlots(const ZoneShape& shape, std::span<const Routing> routings) {
    sortFew(slots_);
    for (std::size_t i = 0; i < slots_.size();) {
      const std::uint32_t zone = layout_.zoneOf[slots_[i]];
      const std::uint32_t end = layout_.zoneEnd[zone];
      std::size_t count = 0;
      while (i + count < slots_.size() && slots_[i + count] < end) ++count;
      picks_.resize(count);
      for (std::size_t p = 0; p < count; ++p) picks_[p] = layout_.placeOf[slots_[i + p]];
      i += count;
      ++tours_;
      for (std::size_t p = 0; p < picks_.size(); ++p)
        if (p == 0 || picks_[p].aisle != picks_[p - 1].aisle) ++visited_;
      unitsWithTour_ += zoneUnits_[zone];
      for (std::size_t r = 0; r < routings.size(); ++r) add(r, route(routings[r], shape, picks_));
    }
  }

  void add(std::size_t policy, const Tour& t) {
    walked_[policy].inAisle += t.inAisle;
    walked_[policy].cross += t.cross;
  }

  Layout layout_;
  bool aislesSuffice_, pas_;
  Marks inBatch_, aisleMarks_, zoneMarks_;
  std::vector<double> deepest_;
  std::vector<std::uint32_t> slots_, touchedZones_;
  // The batch's first aislesTouched_ of them, and room for one more written
  // and not counted.
  std::vector<std::uint32_t> touchedAisles_;
  std::size_t aislesTouched_ = 0;
  std::vector<AisleSummary> walks_;
  std::vector<double> zoneUnits_;  // lines (history: pieces) per zone in the batch
  std::vector<Pick> picks_;
  std::vector<Tour> walked_;  // per policy, the batch's tours summed
  std::uint64_t tours_ = 0, visited_ = 0;
  double unitsWithTour_ = 0;
};

// The estimates of one routing policy in one storage.
struct Sums {
  Moments pick, main, travel, retrieval, labor, laborPerOrder, allZones;
  std::uint64_t tours = 0, samples = 0;
};

// What is fixed for a run: the design's figures the estimates need.
struct Rates {
  double perFoot = 0, perOrder = 0;
  double retrievalPerUnit = 0;  // c Np per line, or c per piece of a history
  bool pas = false;
};

// A batch's figures for every policy in one storage.
void accumulate(const StorageRun& run, const Rates& rates, double units, std::span<Sums> sums, Moments& aisles,
                std::span<PolicyResult> out, std::size_t stride, bool keepSamples) {
  if (run.tours() == 0) return;
  // One tour, the common case, spares the division (1 / 1 is 1 exactly).
  const double perZone = run.tours() == 1 ? 1.0 : 1 / static_cast<double>(run.tours());
  aisles.add(static_cast<double>(run.visited()) * perZone);
  const double retrieval = rates.retrievalPerUnit * (rates.pas ? run.unitsWithTour() * perZone : units);
  for (std::size_t r = 0; r < sums.size(); ++r) {
    Sums& s = sums[r];
    const Tour& t = run.walked(r);
    const double pick = t.inAisle * rates.perFoot * perZone, main = t.cross * rates.perFoot * perZone;
    const double labor = pick + main + retrieval;
    s.pick.add(pick);
    s.main.add(main);
    s.travel.add(pick + main);
    s.retrieval.add(retrieval);
    s.labor.add(labor);
    s.laborPerOrder.add(labor * rates.perOrder);
    s.allZones.add((t.inAisle + t.cross) * rates.perFoot + rates.retrievalPerUnit * units);
    s.tours += run.tours();
    ++s.samples;
    if (keepSamples && s.samples <= kMostSamples) out[r * stride].laborSamples.push_back(labor);
  }
}

void finish(const model::AnalysisState& st, const Sums& s, bool pas, PolicyResult& out) {
  out.tours = s.tours;
  out.samples = s.samples;
  auto& e = out.estimates;
  e.fill({kNaN, kNaN});
  e[quantityIndex(Quantity::PickAisleTime)] = s.pick.estimate();
  e[quantityIndex(Quantity::MainAisleTime)] = s.main.estimate();
  e[quantityIndex(Quantity::TravelTime)] = s.travel.estimate();
  e[quantityIndex(Quantity::RetrievalTime)] = s.retrieval.estimate();
  e[quantityIndex(Quantity::LaborTimePerBatch)] = s.labor.estimate();
  if (pas) {
    e[quantityIndex(Quantity::OrdersPerHour)] = reciprocal(60.0 * st.Nw, s.labor);
  } else {
    const double perHour = 60.0 * st.Lff * st.Npick;
    e[quantityIndex(Quantity::LaborTimePerOrder)] = s.laborPerOrder.estimate();
    e[quantityIndex(Quantity::OrdersPerHour)] = reciprocal(perHour, s.laborPerOrder);
    e[quantityIndex(Quantity::OrdersPerHourAllZones)] = reciprocal(perHour * st.Nch, s.allZones);
  }
}

Floor floorOf(const model::AnalysisState& st) { return {st.I, st.Nz, st.d}; }

}  // namespace

std::vector<std::uint32_t> storageSequence(std::int32_t skus, Storage storage, const Options& options) {
  if (storage != Storage::Random && options.demand == Demand::History && options.history != nullptr)
    return orders::popularityOrder(*options.history);
  std::vector<std::uint32_t> sequence(static_cast<std::size_t>(std::max(skus, 0)));
  std::iota(sequence.begin(), sequence.end(), std::uint32_t{0});
  if (storage == Storage::Random && options.demand != Demand::Uniform) {
    // Fisher and Yates, on a stream of its own that no batch draws from.
    Draw draw(splitMix(options.seed), 0, ~std::uint64_t{0});
    for (std::size_t i = sequence.size(); i > 1; --i)
      std::swap(sequence[i - 1], sequence[draw.below(static_cast<std::uint32_t>(i))]);
  }
  return sequence;
}

std::variant<std::vector<Slot>, Refusal> placement(const model::AnalysisState& st, const Options& options,
                                                   Storage storage) {
  if (auto refused = refusal(st, options)) return *refused;
  return placement(floorOf(st), storage, storageSequence(skusOf(st, options), storage, options));
}

std::variant<Result, Refusal> simulate(const model::AnalysisState& st, const Options& options, const Control& control) {
  if (auto refused = refusal(st, options)) return *refused;
  const bool pas = model::familyOf(st.strategyKind) == model::Family::Pas;
  const std::int32_t skus = skusOf(st, options);
  const std::size_t routings = options.routings.size(), storages = options.storages.size();
  const bool aislesSuffice = std::all_of(options.routings.begin(), options.routings.end(),
                                         [](Routing r) { return nameOf(r).ofAisles != nullptr; });
  std::vector<StorageRun> runs;
  runs.reserve(storages);
  for (const Storage storage : options.storages)
    runs.emplace_back(layoutOf(floorOf(st), storage, storageSequence(skus, storage, options)), st.I, aislesSuffice, pas,
                      routings);
  const Demander demander{options.demand, static_cast<std::uint32_t>(skus), Count(st.n), options.history,
                          options.demand == Demand::Skewed ? inverseTheta(options.skew) : 1};
  const Rates rates{1 / st.v, 1 / st.Nch, usesHistory(options) ? st.c : st.c * st.Np, pas};
  const ZoneShape shape{st.d, st.a};
  const Count ordersPerBatch(pas ? st.Nw * st.Nch : st.Nch);

  // Storage-major sums, policy-major results: sums[s * routings + r] is
  // result.policies[r * storages + s].
  std::vector<Sums> sums(routings * storages);
  std::vector<Moments> aisles(storages);
  Result result;
  result.policies.resize(routings * storages);
  for (std::size_t r = 0; r < routings; ++r)
    for (std::size_t s = 0; s < storages; ++s) {
      PolicyResult& p = result.policies[r * storages + s];
      p.routing = options.routings[r];
      p.storage = options.storages[s];
      if (options.keepLaborSamples) p.laborSamples.reserve(std::min(options.batches, kMostSamples));
    }

  const bool aislesOnly = storages == 1 && runs.front().aislesOnly();
  Marks inOrder(static_cast<std::size_t>(skus));
  const std::uint64_t mixedSeed = splitMix(options.seed);
  // Progress about every hundredth of the work, and at the end.
  const std::uint64_t every = std::max<std::uint64_t>(1, options.batches / 100);
  std::uint64_t untilProgress = every;
  for (std::uint64_t b = 0; b < options.batches; ++b) {
    if (cancelled(control)) {
      result.cancelled = true;
      break;
    }
    // Draw a batch and place its lines in every storage; one storage, the
    // common case, goes without the loop over storages.
    Draw draw(mixedSeed, options.stream, b);
    for (StorageRun& run : runs) run.startBatch();
    const std::optional<double> units =
        aislesOnly ? drawBatch(demander, draw, inOrder, ordersPerBatch, control,
                               [&only = runs.front()](std::uint32_t sku, double) { only.placeAislesOnly(sku); })
        : storages == 1
            ? drawBatch(demander, draw, inOrder, ordersPerBatch, control,
                        [&only = runs.front()](std::uint32_t sku, double u) { only.place(sku, u); })
            : drawBatch(demander, draw, inOrder, ordersPerBatch, control, [&runs](std::uint32_t sku, double u) {
                for (StorageRun& run : runs) run.place(sku, u);
              });
    if (!units) {
      result.cancelled = true;
      break;
    }
    // Route every storage's zones and add the batch to the estimates.
    for (std::size_t s = 0; s < storages; ++s) {
      runs[s].routeZones(shape, options.routings);
      accumulate(runs[s], rates, *units, std::span(sums).subspan(s * routings, routings), aisles[s],
                 std::span(result.policies).subspan(s), storages, options.keepLaborSamples);
    }
    result.batchesDone = b + 1;
    if (--untilProgress == 0 || result.batchesDone == options.batches) {
      untilProgress = every;
      if (control.progress) control.progress(result.batchesDone, options.batches);
    }
  }

  result.aislesPerTour = aisles.front().estimate();
  for (std::size_t r = 0; r < routings; ++r)
    for (std::size_t s = 0; s < storages; ++s) {
      PolicyResult& out = result.policies[r * storages + s];
      finish(st, sums[s * routings + r], pas, out);
      out.aislesPerTour = aisles[s].estimate();
    }
  return result;
}

}  // namespace veq::sim
