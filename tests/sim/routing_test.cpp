#include "sim/routing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace veq::sim {
namespace {

// The shortest walk between two places on the aisle graph: along one aisle,
// or along a cross aisle, front or back, between two aisles.
double distance(const ZoneShape& z, const Pick& p, const Pick& q) {
  if (p.aisle == q.aisle) return std::abs(p.depth - q.depth);
  return z.a * std::abs(p.aisle - q.aisle) + std::min(p.depth + q.depth, 2 * z.d - p.depth - q.depth);
}

// The exact shortest tour from the depot through every pick and back, by
// dynamic programming over the subsets of picks (Held and Karp).
double bruteForce(const ZoneShape& z, const std::vector<Pick>& picks) {
  const std::size_t n = picks.size();
  const Pick depot{0, 0};
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> best(std::size_t{1} << n, std::vector<double>(n, inf));
  for (std::size_t i = 0; i < n; ++i) best[std::size_t{1} << i][i] = distance(z, depot, picks[i]);
  for (std::size_t set = 1; set < best.size(); ++set)
    for (std::size_t last = 0; last < n; ++last) {
      if (!(set >> last & 1) || best[set][last] == inf) continue;
      for (std::size_t next = 0; next < n; ++next)
        if (!(set >> next & 1)) {
          double& to = best[set | std::size_t{1} << next][next];
          to = std::min(to, best[set][last] + distance(z, picks[last], picks[next]));
        }
    }
  double shortest = inf;
  for (std::size_t last = 0; last < n; ++last)
    shortest = std::min(shortest, best.back()[last] + distance(z, picks[last], depot));
  return shortest;
}

TEST(Routing, OptimalIsTheShortestTourAndNoPolicyIsShorter) {
  const ZoneShape zone{100, 10};
  std::mt19937 rng(2026);
  for (const int aisles : {1, 2, 3, 4, 6, 9}) {
    for (int instance = 0; instance < 300; ++instance) {
      const int count = 1 + instance % 9;
      std::vector<Pick> picks;
      for (int i = 0; i < count; ++i) {
        // Half the instances on a few slots, so picks share aisles and depths,
        // and reach both ends of an aisle.
        const double depth = instance % 2 ? std::uniform_real_distribution<double>(0, 100)(rng)
                                          : 25.0 * std::uniform_int_distribution<int>(0, 4)(rng);
        picks.push_back({std::uniform_int_distribution<int>(0, aisles - 1)(rng), depth});
      }
      std::sort(picks.begin(), picks.end(), [](const Pick& p, const Pick& q) {
        return p.aisle != q.aisle ? p.aisle < q.aisle : p.depth < q.depth;
      });
      SCOPED_TRACE("aisles " + std::to_string(aisles) + ", instance " + std::to_string(instance));
      const Tour optimal = route(Routing::Optimal, zone, picks);
      EXPECT_NEAR(optimal.length(), bruteForce(zone, picks), 1e-9);
      for (const RoutingName& policy : kRoutings)
        EXPECT_GE(route(policy.routing, zone, picks).length(), optimal.length() - 1e-9) << policy.option;
    }
  }
}

// Picks on a few slots make tours of equal length that split differently
// between the aisles and the cross aisles: the optimal tour keeps the split
// it has always had (the first of the equal tours the programme meets), so
// simulated figures stay the same digits.
TEST(Routing, OptimalKeepsItsSplitOfEqualTours) {
  struct Case {
    ZoneShape zone;
    std::vector<Pick> picks;
    double inAisle, cross;
  };
  const Case cases[] = {
      {{100, 10}, {{0, 25}, {1, 50}, {2, 0}, {2, 0}, {3, 50}, {3, 50}, {3, 75}, {4, 75}}, 300, 80},
      {{100, 10}, {{1, 0}, {1, 25}, {1, 25}}, 50, 20},
      {{100, 10}, {{1, 50}, {4, 25}, {4, 75}}, 200, 80},
      {{100, 10}, {{0, 50}, {0, 50}, {1, 25}, {1, 100}, {2, 50}, {2, 75}, {3, 75}, {4, 50}}, 400, 80},
      {{100, 10}, {{1, 100}, {3, 0}, {4, 50}}, 200, 80},
      {{100, 10}, {{0, 0}, {0, 0}, {1, 100}, {2, 75}, {3, 0}, {3, 50}, {3, 100}, {4, 100}}, 200, 100},
      {{20, 50}, {{0, 0}, {1, 10}, {1, 20}, {2, 0}, {2, 5}}, 40, 200},
      {{20, 50}, {{0, 5}, {0, 15}, {0, 15}, {1, 5}, {2, 20}, {4, 5}, {4, 20}, {4, 20}}, 50, 400},
      {{20, 50}, {{1, 5}, {1, 10}, {2, 20}, {4, 10}, {4, 20}}, 40, 400},
      {{20, 50}, {{1, 5}, {2, 15}, {3, 10}, {4, 20}}, 50, 400},
      {{20, 50}, {{1, 15}, {1, 20}, {3, 15}, {3, 20}}, 40, 300},
      {{20, 50}, {{0, 10}, {1, 0}, {1, 20}, {3, 10}, {3, 20}, {4, 5}, {4, 15}}, 60, 400},
      {{40, 20}, {{1, 30}, {1, 40}, {4, 0}}, 80, 160},
      {{40, 20}, {{0, 0}, {0, 0}, {0, 10}, {1, 40}, {2, 10}, {2, 20}, {2, 30}, {4, 10}}, 100, 160},
      {{40, 20}, {{1, 40}, {2, 20}, {4, 0}}, 80, 160},
      {{40, 20}, {{1, 10}, {2, 0}, {2, 40}}, 80, 80},
      {{40, 20}, {{0, 10}, {0, 30}, {2, 0}, {2, 10}, {4, 40}}, 80, 160},
      {{40, 20}, {{1, 30}, {2, 0}, {4, 0}}, 60, 160},
      // Aisles 40 long, 20 apart: crossing twice is as long as an aisle.
      {{40, 20}, {{0, 40}, {1, 20}, {2, 10}, {2, 20}, {4, 20}, {4, 30}}, 160, 160},
      {{40, 20}, {{0, 40}, {1, 0}, {3, 0}, {3, 20}, {4, 0}, {4, 0}, {4, 40}, {4, 40}}, 120, 160},
      {{40, 20}, {{0, 10}, {0, 20}, {1, 10}, {1, 30}, {2, 0}, {3, 40}}, 120, 120},
      {{40, 20}, {{1, 40}, {2, 10}, {2, 30}, {2, 40}, {3, 10}, {3, 20}, {4, 10}}, 140, 160},
      {{40, 20}, {{0, 40}, {1, 20}, {2, 0}, {2, 10}, {3, 0}, {3, 40}}, 140, 120},
      {{40, 20}, {{0, 0}, {0, 20}, {2, 20}, {2, 30}, {2, 40}, {3, 0}, {4, 40}}, 120, 160},
      {{40, 20}, {{0, 0}, {0, 40}, {1, 0}, {1, 20}, {1, 40}, {2, 20}, {2, 20}, {3, 40}}, 120, 120},
      {{40, 20}, {{0, 0}, {1, 30}, {3, 10}, {3, 30}, {4, 0}, {4, 40}}, 120, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("zone " + std::to_string(c.zone.d) + " by " + std::to_string(c.zone.a) + ", " +
                 std::to_string(c.picks.size()) + " picks, first in aisle " + std::to_string(c.picks.front().aisle));
    const Tour t = route(Routing::Optimal, c.zone, c.picks);
    EXPECT_EQ(t.inAisle, c.inAisle);
    EXPECT_EQ(t.cross, c.cross);
  }
}

// Aisle length 10, aisle distance 3; the lengths worked out by hand, in-aisle
// then cross-aisle, for S-shape, return, midpoint and largest gap.
TEST(Routing, HeuristicsWalkTheLengthsWorkedOutByHand) {
  const ZoneShape zone{10, 3};
  struct Case {
    const char* name;
    std::vector<Pick> picks;
    std::array<Tour, 4> tours;  // SShape, Return, Midpoint, LargestGap
  };
  const Case cases[] = {
      {"empty zone", {}, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
      {"one pick in the depot's aisle", {{0, 4}}, {{{8, 0}, {8, 0}, {8, 0}, {8, 0}}}},
      {"one aisle, two picks", {{2, 3}, {2, 7}}, {{{14, 12}, {14, 12}, {14, 12}, {14, 12}}}},
      // Two aisles: both traversed; return walks each to its deepest pick.
      {"even number of aisles", {{1, 5}, {2, 9}}, {{{20, 12}, {28, 12}, {20, 12}, {20, 12}}}},
      // Three aisles: S-shape enters the farthest from the front; the middle
      // aisle's picks at 4 and 6 are reached from both ends.
      {"odd number of aisles", {{0, 2}, {1, 4}, {1, 6}, {3, 6}}, {{{32, 18}, {28, 18}, {36, 18}, {32, 18}}}},
      {"picks at the front and the back ends", {{0, 0}, {2, 10}, {4, 10}}, {{{40, 24}, {40, 24}, {20, 24}, {20, 24}}}},
  };
  const Routing policies[] = {Routing::SShape, Routing::Return, Routing::Midpoint, Routing::LargestGap};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < 4; ++i) {
      const Tour t = route(policies[i], zone, c.picks);
      EXPECT_DOUBLE_EQ(t.inAisle, c.tours[i].inAisle) << nameOf(policies[i]).option;
      EXPECT_DOUBLE_EQ(t.cross, c.tours[i].cross) << nameOf(policies[i]).option;
    }
  }
}

// A row that prices a tour from the aisles alone prices it as its tour
// through the picks does; the rows follow the enum by construction.
TEST(Routing, TheAislesAloneGiveTheToursThroughThePicks) {
  static_assert(rowsFollow(kRoutings, &RoutingName::routing, Routing::Optimal));
  const ZoneShape zone{50, 7};
  std::mt19937 rng(11);
  for (int instance = 0; instance < 200; ++instance) {
    std::vector<Pick> picks;
    for (int i = 0; i <= instance % 7; ++i)
      picks.push_back(
          {std::uniform_int_distribution<int>(0, 5)(rng), 12.5 * std::uniform_int_distribution<int>(0, 4)(rng)});
    std::sort(picks.begin(), picks.end(),
              [](const Pick& p, const Pick& q) { return p.aisle != q.aisle ? p.aisle < q.aisle : p.depth < q.depth; });
    AisleSummary aisles;
    for (std::size_t i = 0; i < picks.size(); ++i)
      if (i + 1 == picks.size() || picks[i + 1].aisle != picks[i].aisle) {
        ++aisles.aisles;
        aisles.deepestSum += picks[i].depth;
        aisles.last = picks[i].aisle;
        aisles.lastDeepest = picks[i].depth;
      }
    SCOPED_TRACE("instance " + std::to_string(instance));
    for (const RoutingName& r : kRoutings) {
      if (r.ofAisles == nullptr) continue;
      SCOPED_TRACE(std::string(r.option));
      const Tour through = route(r.routing, zone, picks), alone = r.ofAisles(zone, aisles);
      EXPECT_DOUBLE_EQ(alone.inAisle, through.inAisle);
      EXPECT_DOUBLE_EQ(alone.cross, through.cross);
    }
  }
}

TEST(Routing, NamesReadBack) {
  for (const RoutingName& r : kRoutings) EXPECT_EQ(parseRouting(r.option), r.routing);
  EXPECT_EQ(nameOf(Routing::LargestGap).column, "LargestGap");
  EXPECT_FALSE(parseRouting("S-shape"));
}

}  // namespace
}  // namespace veq::sim
