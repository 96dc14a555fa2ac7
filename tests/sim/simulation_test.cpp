#include "sim/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "orders/history.h"

namespace veq::sim {
namespace {

model::AnalysisState design(model::StrategyKind kind, std::int32_t I, std::int32_t S, std::int16_t Nz, double Nch,
                            double n) {
  model::AnalysisState st;
  st.strategyKind = kind;
  st.I = I;
  st.S = S;
  st.d = 100;
  st.a = 10;
  st.v = 250;
  st.Nz = Nz;
  st.Nch = Nch;
  st.c = 0.1;
  st.Np = 2;
  st.n = n;
  st.Lff = 1;
  st.Npick = 10;
  st.Nw = 200;
  return st;
}

Options allPolicies(std::uint64_t batches, std::uint64_t seed = 1) {
  Options o;
  o.batches = batches;
  o.seed = seed;
  o.routings.clear();
  for (const RoutingName& r : kRoutings) o.routings.push_back(r.routing);
  return o;
}

Result run(const model::AnalysisState& st, const Options& o) {
  auto result = simulate(st, o);
  EXPECT_TRUE(std::holds_alternative<Result>(result)) << std::get<Refusal>(result).message;
  return std::get<Result>(std::move(result));
}

const Estimate& of(const PolicyResult& p, Quantity q) { return p.estimates[quantityIndex(q)]; }

void expectCovers(const Estimate& e, double expected) {
  EXPECT_LE(std::abs(e.mean - expected), e.halfWidth) << "mean " << e.mean << " +- " << e.halfWidth;
}

// One pick per batch lies at a uniform depth (mean d/2) in a uniform aisle of
// the zone: every policy walks in and out, (d + a (m - 1)) / v on average.
TEST(Simulation, OneLineToursCoverTheirExpectationUnderEveryPolicy) {
  for (const std::int32_t m : {1, 3, 8}) {
    SCOPED_TRACE("aisles " + std::to_string(m));
    const auto st = design(model::StrategyKind::SopWithoutZoning, m, 10 * m, 1, 1, 1);
    const Result r = run(st, allPolicies(20'000, 1));
    for (const PolicyResult& p : r.policies) {
      SCOPED_TRACE(std::string(nameOf(p.routing).option));
      expectCovers(of(p, Quantity::TravelTime), (st.d + st.a * (m - 1)) / st.v);
      expectCovers(of(p, Quantity::PickAisleTime), st.d / st.v);
      EXPECT_DOUBLE_EQ(of(p, Quantity::RetrievalTime).mean, st.c * st.Np);
      EXPECT_EQ(p.tours, 20'000u);
    }
  }
}

double choose(double n, double k) { return std::exp(std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1)); }

// One order of k lines in one zone of m aisles of s SKUs: an aisle has a pick
// unless all k lines fall outside it.
TEST(Simulation, AislesWithAPickCoverTheirExpectation) {
  struct Case {
    std::int32_t m, s;
    double k;
  };
  for (const Case c : {Case{10, 5, 4}, Case{6, 3, 7}, Case{20, 100, 5}}) {
    SCOPED_TRACE("m " + std::to_string(c.m) + " s " + std::to_string(c.s) + " k " + std::to_string(c.k));
    const std::int32_t S = c.m * c.s;
    const auto st = design(model::StrategyKind::SopWithoutZoning, c.m, S, 1, 1, c.k);
    const Result r = run(st, allPolicies(20'000, 11));
    expectCovers(r.aislesPerTour, c.m * (1 - choose(S - c.s, c.k) / choose(S, c.k)));
  }
}

TEST(Simulation, TheSameSeedGivesTheSameFiguresAnotherSeedOthersWithinTheIntervals) {
  const auto st = design(model::StrategyKind::SwpWithZoning, 20, 2000, 2, 4, 5);
  const Result a = run(st, allPolicies(3'000, 1)), b = run(st, allPolicies(3'000, 1)),
               c = run(st, allPolicies(3'000, 2));
  for (std::size_t p = 0; p < a.policies.size(); ++p)
    for (std::size_t q = 0; q < kQuantities.size(); ++q) {
      const Estimate &x = a.policies[p].estimates[q], &y = b.policies[p].estimates[q], &z = c.policies[p].estimates[q];
      SCOPED_TRACE(std::string(kQuantities[q].column));
      EXPECT_EQ(x.mean, y.mean);
      EXPECT_EQ(x.halfWidth, y.halfWidth);
      // Four orders of five lines: the retrieval time does not vary.
      if (x.halfWidth > 0) {
        EXPECT_NE(x.mean, z.mean);
      }
      EXPECT_LE(std::abs(x.mean - z.mean), x.halfWidth + z.halfWidth);
    }
}

// S-shape and return alone walk the aisles without listing the locations;
// beside another policy they take the general way. Both give the same tours.
TEST(Simulation, TheShortCutForSShapeAndReturnWalksTheSameTours) {
  const auto st = design(model::StrategyKind::SwpWithZoning, 23, 1001, 4, 2.5, 3.5);
  Options alone, beside;
  alone.batches = beside.batches = 2'000;
  alone.routings = {Routing::SShape, Routing::Return};
  beside.routings = {Routing::SShape, Routing::Return, Routing::Midpoint};
  const Result a = run(st, alone), b = run(st, beside);
  for (std::size_t p = 0; p < 2; ++p) {
    EXPECT_EQ(a.policies[p].tours, b.policies[p].tours);
    for (std::size_t q = 0; q < kQuantities.size(); ++q) {
      SCOPED_TRACE(std::string(nameOf(a.policies[p].routing).option) + " " + std::string(kQuantities[q].column));
      EXPECT_NEAR(a.policies[p].estimates[q].mean, b.policies[p].estimates[q].mean, 1e-9);
    }
  }
  EXPECT_NEAR(a.aislesPerTour.mean, b.aislesPerTour.mean, 1e-12);
}

// With one zone every zone's walk is the tour's: both throughputs agree.
TEST(Simulation, OneZonePaysForEveryWalkAlready) {
  for (const double Nch : {1.0, 3.5}) {
    const Result r = run(design(model::StrategyKind::SwpWithoutZoning, 20, 2000, 1, Nch, 2.5), allPolicies(2'000));
    for (const PolicyResult& p : r.policies)
      EXPECT_NEAR(of(p, Quantity::OrdersPerHourAllZones).mean, of(p, Quantity::OrdersPerHour).mean,
                  1e-9 * of(p, Quantity::OrdersPerHour).mean);
  }
}

TEST(Simulation, PasHasNoPerOrderTimeAndCountsItsWaves) {
  const auto st = design(model::StrategyKind::PasWithZoning, 20, 2000, 4, 1, 5);
  Options o;
  o.batches = 50;
  const Result r = run(st, o);
  EXPECT_TRUE(std::isnan(of(r.policies[0], Quantity::LaborTimePerOrder).mean));
  EXPECT_TRUE(std::isnan(of(r.policies[0], Quantity::OrdersPerHourAllZones).mean));
  // A wave of 1,000 lines reaches every zone.
  EXPECT_EQ(r.policies[0].tours, 200u);
  const Estimate& retrieval = of(r.policies[0], Quantity::RetrievalTime);
  expectCovers(retrieval, 1000.0 / 4 * st.c * st.Np);
}

TEST(Simulation, RefusesWhatItCannotWalk) {
  struct Case {
    const char* name;
    model::AnalysisState st;
    const char* message;
  };
  const Case cases[] = {
      {"more zones than aisles", design(model::StrategyKind::SopWithZoning, 3, 300, 4, 1, 5),
       "The simulation gives every zone at least one aisle, but there are 4 zones and only 3 aisles; use at most 3 "
       "zones."},
      {"more lines than SKUs", design(model::StrategyKind::SopWithoutZoning, 3, 4, 1, 1, 4.5),
       "An order can have 5 lines on distinct SKUs, more than the 4 SKUs in the system; use fewer SKUs per order."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = simulate(c.st, Options{});
    ASSERT_TRUE(std::holds_alternative<Refusal>(r));
    EXPECT_EQ(std::get<Refusal>(r).message, c.message);
  }
}

TEST(Simulation, StopsWhenCancelledAndReportsProgress) {
  const auto st = design(model::StrategyKind::SopWithoutZoning, 20, 2000, 1, 1, 5);
  std::atomic<bool> cancel = false;
  std::uint64_t last = 0;
  Control control{&cancel, [&](std::uint64_t done, std::uint64_t total) {
                    EXPECT_EQ(total, 1000u);
                    EXPECT_GT(done, last);
                    last = done;
                    if (done >= 500) cancel = true;
                  }};
  Options o;
  o.batches = 1000;
  const Result r = std::get<Result>(simulate(st, o, control));
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.batchesDone, 500u);
  EXPECT_EQ(last, 500u);
}

// One PAS wave of 900,000 orders: closing the window's dialog must not wait
// for the whole wave.
TEST(Simulation, ACancelReachesIntoALongWave) {
  auto st = design(model::StrategyKind::PasWithoutZoning, 20, 2000, 1, 900, 20);
  st.Nw = 1000;
  std::atomic<bool> cancel = false;
  std::thread canceller([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel = true;
  });
  Options o;
  o.batches = 1;
  const Result r = std::get<Result>(simulate(st, o, Control{&cancel, {}}));
  canceller.join();
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.batchesDone, 0u);
}

// Orders of (SKU, pieces) lines.
orders::History historyOf(std::vector<std::string> skus,
                          const std::vector<std::vector<std::pair<std::uint32_t, double>>>& orders) {
  orders::History h;
  h.skus = std::move(skus);
  h.orderStart.push_back(0);
  for (std::size_t o = 0; o < orders.size(); ++o) {
    h.orders.push_back("o" + std::to_string(o));
    for (const auto& [sku, pieces] : orders[o]) h.lines.push_back({sku, pieces});
    h.orderStart.push_back(static_cast<std::uint32_t>(h.lines.size()));
  }
  return h;
}

// S-shape and return by hand over slots: the aisles with picks, the last and
// the deepest pick of each.
struct HandTours {
  double sShape = 0, ret = 0;
};
HandTours handTours(const std::vector<Slot>& slots, const std::vector<std::uint32_t>& skus, double d, double a) {
  std::map<std::int32_t, double> deepest;
  for (const std::uint32_t sku : skus)
    deepest[slots[sku].aisle] = std::max(deepest[slots[sku].aisle], slots[sku].depth);
  const auto n = static_cast<std::int32_t>(deepest.size());
  const auto& [last, lastDeepest] = *deepest.rbegin();
  double sum = 0;
  for (const auto& [aisle, depth] : deepest) sum += depth;
  const double cross = 2 * a * last;
  return {(n % 2 == 0 ? n * d : (n - 1) * d + 2 * lastDeepest) + cross, 2 * sum + cross};
}

// Six SKUs in three aisles of ten feet, four apart, two SKUs an aisle at
// depths 2.5 and 7.5; three orders drawn one a batch. SKU 0 has three lines,
// SKU 1 two, the rest one; the texts put the ties in the order 5, 4, 3, 2.
// Across: aisle 0 holds 0 and 1, aisle 1 holds 5 and 4, aisle 2 holds 3 and
// 2; within: aisle 0 holds 0 and 4, aisle 1 holds 1 and 3, aisle 2 holds 5
// and 2. The tours, S-shape and return, in feet:
//   order {0, 1, 2}:    across 36 and 46, within 51 and 41;
//   order {0, 3}:       across 36 and 26, within 28 and 28;
//   order {0, 1, 4, 5}: across 28 and 38, within 41 and 41.
// Random storage shuffles the SKUs by the seed: its tours are walked by hand
// over the floor placement() reports.
TEST(Simulation, HistoryDemandWalksTheToursWorkedOutByHandInEveryStorage) {
  const orders::History history = historyOf(
      {"p", "q", "z", "y", "x", "w"}, {{{0, 1}, {1, 2}, {2, 3}}, {{0, 4}, {3, 1}}, {{0, 1}, {1, 1}, {4, 1}, {5, 1}}});
  auto st = design(model::StrategyKind::SopWithoutZoning, 3, 6, 1, 1, 1);
  st.d = 10;
  st.a = 4;
  st.v = 1;
  Options o;
  o.batches = 30'000;
  o.seed = 5;
  o.demand = Demand::History;
  o.history = &history;
  o.routings = {Routing::SShape, Routing::Return};
  o.storages = {Storage::Random, Storage::Across, Storage::Within};
  const Result r = run(st, o);
  ASSERT_EQ(r.policies.size(), 6u);
  const auto random = std::get<std::vector<Slot>>(placement(st, o, Storage::Random));
  const std::vector<std::vector<std::uint32_t>> orders{{0, 1, 2}, {0, 3}, {0, 1, 4, 5}};
  HandTours randomMean;
  for (const auto& order : orders) {
    const HandTours t = handTours(random, order, st.d, st.a);
    randomMean.sShape += t.sShape / 3;
    randomMean.ret += t.ret / 3;
  }
  const double expected[3][2] = {{randomMean.sShape, randomMean.ret}, {100.0 / 3, 110.0 / 3}, {40, 110.0 / 3}};
  for (std::size_t routing = 0; routing < 2; ++routing)
    for (std::size_t storage = 0; storage < 3; ++storage) {
      const PolicyResult& p = r.policies[routing * 3 + storage];
      SCOPED_TRACE(std::string(nameOf(p.routing).option) + " " + std::string(nameOf(p.storage).option));
      EXPECT_EQ(p.routing, o.routings[routing]);
      EXPECT_EQ(p.storage, o.storages[storage]);
      expectCovers(of(p, Quantity::TravelTime), expected[storage][routing]);
      // Retrieval is c per piece: 6, 5 and 4 pieces.
      expectCovers(of(p, Quantity::RetrievalTime), st.c * 5);
      EXPECT_EQ(p.tours, o.batches);
    }
}

// Every storage walks the same orders: a storage's block is the same whether
// it is simulated alone or beside others.
TEST(Simulation, StoragesShareTheirOrders) {
  const auto st = design(model::StrategyKind::SwpWithZoning, 12, 600, 3, 2.5, 3.5);
  Options alone = allPolicies(1'000, 7), beside = alone;
  alone.demand = beside.demand = Demand::Skewed;
  alone.skew = beside.skew = {20, 80};
  alone.storages = {Storage::Within};
  beside.storages = {Storage::Random, Storage::Within, Storage::Across};
  const Result a = run(st, alone), b = run(st, beside);
  ASSERT_EQ(b.policies.size(), 3 * a.policies.size());
  for (std::size_t p = 0; p < a.policies.size(); ++p) {
    const PolicyResult &x = a.policies[p], &y = b.policies[3 * p + 1];
    SCOPED_TRACE(std::string(nameOf(x.routing).option));
    EXPECT_EQ(y.storage, Storage::Within);
    EXPECT_EQ(x.tours, y.tours);
    for (std::size_t q = 0; q < kQuantities.size(); ++q) {
      EXPECT_EQ(x.estimates[q].mean, y.estimates[q].mean) << kQuantities[q].column;
      EXPECT_EQ(x.estimates[q].halfWidth, y.estimates[q].halfWidth) << kQuantities[q].column;
    }
  }
}

// 50/50 is uniform demand: the figures agree within their intervals, in
// every storage and under every policy.
TEST(Simulation, SkewedFiftyFiftyAgreesWithUniform) {
  const auto st = design(model::StrategyKind::SopWithZoning, 12, 600, 2, 2, 4);
  Options uniform = allPolicies(5'000, 3), skewed = allPolicies(5'000, 4);
  uniform.storages = skewed.storages = {Storage::Random, Storage::Across, Storage::Within};
  skewed.demand = Demand::Skewed;
  skewed.skew = {50, 50};
  const Result u = run(st, uniform), s = run(st, skewed);
  for (std::size_t p = 0; p < u.policies.size(); ++p)
    for (std::size_t q = 0; q < kQuantities.size(); ++q) {
      const Estimate &x = u.policies[p].estimates[q], &y = s.policies[p].estimates[q];
      if (std::isnan(x.mean)) continue;
      SCOPED_TRACE(std::string(nameOf(u.policies[p].routing).option) + " " +
                   std::string(nameOf(u.policies[p].storage).option) + " " + std::string(kQuantities[q].column));
      EXPECT_LE(std::abs(x.mean - y.mean), x.halfWidth + y.halfWidth);
    }
}

// With the top 10% of the SKUs carrying 90% of the lines, storing them near
// the depot shortens the walk beyond both intervals, with zones and without.
TEST(Simulation, AStrongSkewStoredAcrossWalksLessThanRandom) {
  for (const std::int16_t Nz : {std::int16_t{1}, std::int16_t{3}}) {
    SCOPED_TRACE("zones " + std::to_string(Nz));
    const auto st = design(Nz == 1 ? model::StrategyKind::SopWithoutZoning : model::StrategyKind::SopWithZoning, 12,
                           1200, Nz, 1, 4);
    Options o = allPolicies(4'000, 9);
    o.demand = Demand::Skewed;
    o.skew = {10, 90};
    o.storages = {Storage::Random, Storage::Across};
    const Result r = run(st, o);
    for (std::size_t p = 0; p < r.policies.size(); p += 2) {
      SCOPED_TRACE(std::string(nameOf(r.policies[p].routing).option));
      const Estimate &random = of(r.policies[p], Quantity::TravelTime),
                     &across = of(r.policies[p + 1], Quantity::TravelTime);
      EXPECT_LT(across.mean + across.halfWidth, random.mean - random.halfWidth);
    }
  }
}

TEST(Simulation, RefusesADemandItCannotDraw) {
  const auto st = design(model::StrategyKind::SopWithoutZoning, 10, 100, 1, 1, 5);
  const orders::History empty;
  struct Case {
    const char* name;
    Demand demand;
    Skew skew;
    const orders::History* history;
    const char* message;
  };
  const Case cases[] = {
      {"no history",
       Demand::History,
       {},
       nullptr,
       "The simulation's history demand needs an order history with at least one line."},
      {"an empty history",
       Demand::History,
       {},
       &empty,
       "The simulation's history demand needs an order history with at least one line."},
      {"a skew the wrong way",
       Demand::Skewed,
       {60, 40},
       nullptr,
       "In a skewed demand A/B the most popular A% of the SKUs carry B% of the lines, so B is at least A, but 40 is "
       "less than 60."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    o.demand = c.demand;
    o.skew = c.skew;
    o.history = c.history;
    const auto r = simulate(st, o);
    ASSERT_TRUE(std::holds_alternative<Refusal>(r));
    EXPECT_EQ(std::get<Refusal>(r).message, c.message);
  }
  Options none;
  none.storages.clear();
  EXPECT_EQ(std::get<Refusal>(simulate(st, none)).message, "The simulation needs a storage policy.");
}

}  // namespace
}  // namespace veq::sim
