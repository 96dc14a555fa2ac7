#include "sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  std::uint64_t count(double x) {
    const double whole = std::floor(x);
    const double fraction = x - whole;
    auto k = static_cast<std::uint64_t>(whole);
    if (fraction > 0 && std::ldexp(static_cast<double>(rng_()), -32) < fraction) ++k;
    return k;
  }

 private:
  pcg32 rng_;
};

// The floor plan: each SKU's zone and place in it, and where each zone's
// SKUs end.
struct Layout {
  std::vector<std::uint32_t> zoneOf;
  std::vector<Pick> placeOf;
  // Each SKU's aisle, counted over the whole block, and depth, side by side
  // for the short cut that needs only these.
  struct Place {
    std::uint32_t aisle;
    double depth;
  };
  std::vector<Place> aisleOf;
  std::vector<std::uint32_t> zoneEnd;
  std::vector<std::uint32_t> zoneOfAisle;
  std::vector<std::uint32_t> zoneFirstAisle;
  std::uint32_t zones = 0;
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

Layout layoutOf(std::int32_t I, std::int32_t S, double d, std::int32_t Nz) {
  Layout layout;
  const auto skus = static_cast<std::size_t>(S);
  layout.zoneOf.resize(skus);
  layout.placeOf.resize(skus);
  layout.zones = static_cast<std::uint32_t>(Nz);
  layout.zoneEnd.assign(static_cast<std::size_t>(Nz), 0);
  layout.aisleOf.resize(skus);
  layout.zoneOfAisle.resize(static_cast<std::size_t>(I));
  layout.zoneFirstAisle.assign(static_cast<std::size_t>(Nz), 0);
  const std::int32_t perAisle = S / I, moreSkus = S % I;
  const std::int32_t perZone = I / Nz, moreAisles = I % Nz;
  std::int32_t sku = 0, zone = 0, zoneFirst = 0;
  for (std::int32_t aisle = 0; aisle < I; ++aisle) {
    if (aisle == zoneFirst + perZone + (zone < moreAisles ? 1 : 0)) {
      zoneFirst = aisle;
      ++zone;
    }
    layout.zoneOfAisle[static_cast<std::size_t>(aisle)] = static_cast<std::uint32_t>(zone);
    layout.zoneFirstAisle[static_cast<std::size_t>(zone)] = static_cast<std::uint32_t>(zoneFirst);
    const std::int32_t s = perAisle + (aisle < moreSkus ? 1 : 0);
    for (std::int32_t k = 0; k < s; ++k, ++sku) {
      layout.aisleOf[static_cast<std::size_t>(sku)] = {static_cast<std::uint32_t>(aisle), (k + 0.5) * d / s};
      layout.zoneOf[static_cast<std::size_t>(sku)] = static_cast<std::uint32_t>(zone);
      layout.zoneEnd[static_cast<std::size_t>(zone)] = static_cast<std::uint32_t>(sku + 1);
      layout.placeOf[static_cast<std::size_t>(sku)] = {aisle - zoneFirst, (k + 0.5) * d / s};
    }
  }
  return layout;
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

std::optional<Refusal> refusal(const model::AnalysisState& st, const Options& options) {
  if (st.I < 1 || st.S < 1 || st.Nz < 1 || !(st.v > 0) || !(st.d >= 0) || !(st.a >= 0) || !(st.n > 0) ||
      !(st.Nch > 0) || !std::isfinite(st.d + st.a + st.v + st.n + st.Nch + st.c + st.Np))
    return Refusal{
        "The simulation needs at least one aisle, SKU and zone, positive speed, SKUs per order and "
        "orders per batch, and aisle length and distance of 0 or more."};
  if (st.Nz > st.I)
    return Refusal{"The simulation gives every zone at least one aisle, but there are " + number(st.Nz) +
                   " zones and only " + number(st.I) + " aisles; use at most " + number(st.I) + " zones."};
  if (std::ceil(st.n) > st.S)
    return Refusal{"An order can have " + number(std::ceil(st.n)) + " lines on distinct SKUs, more than the " +
                   number(st.S) + " SKUs in the system; use fewer SKUs per order."};
  if (st.S > kMostSkus)
    return Refusal{"The simulation keeps one entry per SKU and takes at most " + number(kMostSkus) + " SKUs."};
  const bool pas = model::familyOf(st.strategyKind) == model::Family::Pas;
  if (pas && st.Nw < 1) return Refusal{"A wave of the simulation needs at least one order per wave."};
  if (options.batches < 1) return Refusal{"The simulation needs at least one batch."};
  if (options.routings.empty()) return Refusal{"The simulation needs a routing policy."};
  return std::nullopt;
}

}  // namespace

std::variant<Result, Refusal> simulate(const model::AnalysisState& st, const Options& options, const Control& control) {
  if (auto refused = refusal(st, options)) return *refused;
  const bool pas = model::familyOf(st.strategyKind) == model::Family::Pas;
  const Layout layout = layoutOf(st.I, st.S, st.d, st.Nz);
  const ZoneShape shape{st.d, st.a};
  const double ordersPerBatch = pas ? st.Nw * st.Nch : st.Nch;
  const auto S = static_cast<std::uint32_t>(st.S);

  const std::size_t policies = options.routings.size();
  struct Sums {
    Moments pick, main, travel, retrieval, labor, laborPerOrder, allZones;
    std::uint64_t tours = 0, samples = 0;
    double inAisle = 0, cross = 0;  // of the batch at hand
  };
  std::vector<Sums> sums(policies);
  Moments aisles;
  Result result;
  result.policies.resize(policies);
  for (std::size_t r = 0; r < policies; ++r) {
    result.policies[r].routing = options.routings[r];
    if (options.keepLaborSamples) result.policies[r].laborSamples.reserve(std::min(options.batches, kMostSamples));
  }

  Marks inOrder(S), inBatch(S);
  std::vector<std::uint32_t> distinct;
  // S-shape and return tours need of each aisle only whether it has a pick
  // and how deep the deepest is: no sorting, no list of locations.
  const bool aislesSuffice = std::all_of(options.routings.begin(), options.routings.end(),
                                         [](Routing r) { return r == Routing::SShape || r == Routing::Return; });
  Marks aisleMarks(static_cast<std::size_t>(st.I)), zoneMarks(layout.zones);
  std::vector<double> deepest(static_cast<std::size_t>(st.I));
  std::vector<std::uint32_t> touchedAisles, touchedZones;
  struct ZoneWalk {
    std::int32_t aisles = 0, last = -1;
    double lastDeepest = 0, deepestSum = 0;
  };
  std::vector<ZoneWalk> walks(layout.zones);
  std::vector<std::uint64_t> zoneLines(layout.zones);
  std::vector<Pick> picks;
  const double retrievalPerLine = st.c * st.Np;
  const std::uint64_t mixedSeed = splitMix(options.seed);
  const double perFoot = 1 / st.v, perOrder = 1 / st.Nch;
  // Progress about every hundredth of the work, and at the end.
  const std::uint64_t every = std::max<std::uint64_t>(1, options.batches / 100);
  std::uint64_t untilProgress = every;

  for (std::uint64_t b = 0; b < options.batches; ++b) {
    if (control.cancel && control.cancel->load(std::memory_order_relaxed)) {
      result.cancelled = true;
      break;
    }
    Draw draw(mixedSeed, options.stream, b);
    inBatch.next();
    aisleMarks.next();
    distinct.clear();
    touchedAisles.clear();
    std::fill(zoneLines.begin(), zoneLines.end(), 0u);
    std::uint64_t lines = 0;
    const std::uint64_t orders = draw.count(ordersPerBatch);
    bool cut = false;
    for (std::uint64_t o = 0; o < orders; ++o) {
      // A PAS wave can hold hundreds of thousands of orders: a cancel
      // reaches into it.
      if (o % 1024 == 1023 && control.cancel && control.cancel->load(std::memory_order_relaxed)) {
        cut = true;
        break;
      }
      const auto k = static_cast<std::uint32_t>(draw.count(st.n));
      inOrder.next();
      // Floyd's sampling: k distinct SKUs, each set of k equally likely.
      for (std::uint32_t j = S - k; j < S; ++j) {
        std::uint32_t sku = draw.below(j + 1);
        if (inOrder.marked(sku)) sku = j;
        inOrder.mark(sku);
        if (pas) ++zoneLines[layout.zoneOf[sku]];
        if (aislesSuffice) {
          const auto [aisle, depth] = layout.aisleOf[sku];
          if (!aisleMarks.marked(aisle)) {
            aisleMarks.mark(aisle);
            deepest[aisle] = depth;
            touchedAisles.push_back(aisle);
          } else if (depth > deepest[aisle]) {
            deepest[aisle] = depth;
          }
        } else if (!inBatch.marked(sku)) {
          inBatch.mark(sku);
          distinct.push_back(sku);
        }
      }
      lines += k;
    }
    if (cut) {
      result.cancelled = true;
      break;
    }
    std::uint64_t tours = 0, zoneLinesWithTour = 0, visited = 0;
    for (Sums& s : sums) s.inAisle = s.cross = 0;
    if (aislesSuffice) {
      zoneMarks.next();
      touchedZones.clear();
      for (const std::uint32_t aisle : touchedAisles) {
        const std::uint32_t zone = layout.zoneOfAisle[aisle];
        ZoneWalk& w = walks[zone];
        if (!zoneMarks.marked(zone)) {
          zoneMarks.mark(zone);
          w = ZoneWalk{};
          touchedZones.push_back(zone);
        }
        const std::int32_t relative =
            static_cast<std::int32_t>(aisle) - static_cast<std::int32_t>(layout.zoneFirstAisle[zone]);
        ++w.aisles;
        w.deepestSum += deepest[aisle];
        if (relative > w.last) {
          w.last = relative;
          w.lastDeepest = deepest[aisle];
        }
      }
      for (const std::uint32_t zone : touchedZones) {
        const ZoneWalk& w = walks[zone];
        ++tours;
        visited += static_cast<std::uint64_t>(w.aisles);
        zoneLinesWithTour += zoneLines[zone];
        for (std::size_t r = 0; r < policies; ++r) {
          const Tour t = options.routings[r] == Routing::SShape ? sShapeOfAisles(shape, w.aisles, w.last, w.lastDeepest)
                                                                : Tour{2 * w.deepestSum, 2 * shape.a * w.last};
          sums[r].inAisle += t.inAisle;
          sums[r].cross += t.cross;
        }
      }
    }
    // SKUs are numbered aisle by aisle and zone by zone, so their order is
    // the order a tour needs.
    if (!aislesSuffice) sortFew(distinct);
    for (std::size_t i = 0; i < distinct.size();) {
      const std::uint32_t zone = layout.zoneOf[distinct[i]];
      const std::uint32_t end = layout.zoneEnd[zone];
      std::size_t count = 0;
      while (i + count < distinct.size() && distinct[i + count] < end) ++count;
      picks.resize(count);
      for (std::size_t p = 0; p < count; ++p) picks[p] = layout.placeOf[distinct[i + p]];
      i += count;
      ++tours;
      for (std::size_t p = 0; p < picks.size(); ++p)
        if (p == 0 || picks[p].aisle != picks[p - 1].aisle) ++visited;
      zoneLinesWithTour += zoneLines[zone];
      for (std::size_t r = 0; r < policies; ++r) {
        const Tour t = route(options.routings[r], shape, picks);
        sums[r].inAisle += t.inAisle;
        sums[r].cross += t.cross;
      }
    }
    if (tours > 0) {
      const double perZone = 1 / static_cast<double>(tours);
      aisles.add(static_cast<double>(visited) * perZone);
      const double retrieval =
          retrievalPerLine * (pas ? static_cast<double>(zoneLinesWithTour) * perZone : static_cast<double>(lines));
      for (std::size_t r = 0; r < policies; ++r) {
        Sums& s = sums[r];
        const double pick = s.inAisle * perFoot * perZone, main = s.cross * perFoot * perZone;
        const double labor = pick + main + retrieval;
        s.pick.add(pick);
        s.main.add(main);
        s.travel.add(pick + main);
        s.retrieval.add(retrieval);
        s.labor.add(labor);
        s.laborPerOrder.add(labor * perOrder);
        s.allZones.add((s.inAisle + s.cross) * perFoot + retrievalPerLine * static_cast<double>(lines));
        s.tours += tours;
        ++s.samples;
        if (options.keepLaborSamples && s.samples <= kMostSamples) result.policies[r].laborSamples.push_back(labor);
      }
    }
    result.batchesDone = b + 1;
    if (--untilProgress == 0 || result.batchesDone == options.batches) {
      untilProgress = every;
      if (control.progress) control.progress(result.batchesDone, options.batches);
    }
  }

  result.aislesPerTour = aisles.estimate();
  for (std::size_t r = 0; r < policies; ++r) {
    const Sums& s = sums[r];
    PolicyResult& out = result.policies[r];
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
  return result;
}

}  // namespace veq::sim
