#include "sim/simulation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <variant>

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

}  // namespace
}  // namespace veq::sim
