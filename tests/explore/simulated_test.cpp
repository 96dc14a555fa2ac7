// The explorer's simulated figure as plain values: which designs are
// simulated and in which stream, the points and the ranking they give, the
// check of the best designs, and what Best designs says when none ranks. A
// stand-in simulation gives each design a figure of its pickers, so the tests
// know every figure.
#include "explore/simulated.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "explore/rows.h"
#include "model/boxes.h"
#include "model/results.h"
#include "model/strategy.h"

namespace veq::explore {
namespace {

// findColumn gives an optional, and the dereference relies on every name used in these tests being
// a known column.
std::size_t column(const char* name) { return *findColumn(name); }

// SWP with zoning on one zone, the other boxes at their defaults; x = pickers
// 1 to 30 (every design plausible with one zone), the fewest pickers first.
Plan pickers(std::size_t y) {
  // The plan has no series and no target, and its y column is the caller's. The same plan
  // therefore serves both the closed-form figure and the simulated one.
  Plan plan;
  plan.kind = model::StrategyKind::SwpWithZoning;
  for (const model::BoxText& d : model::defaultInputs()) plan.texts[static_cast<std::size_t>(d.box)] = d.text;
  plan.texts[static_cast<std::size_t>(model::Box::Nz)] = "1";
  plan.x = model::Box::Npick;
  plan.xFrom = "1";
  plan.xTo = "30";
  plan.xStep = "1";
  plan.y = y;
  plan.rankColumn = column("Npick");
  plan.order = Order::Min;
  return plan;
}

PlanGrid gridOf(const Plan& plan) {
  auto made = makeGrid(plan);
  // A refused plan records a failure with its sentence. std::get then throws
  // std::bad_variant_access, which gtest reports instead of letting the test go on with no grid.
  if (const auto* refusal = std::get_if<format::Error>(&made)) ADD_FAILURE() << refusal->message;
  return std::get<PlanGrid>(std::move(made));
}

// A number of orders an hour a picker (25 unless said), and the streams asked for.
struct StandIn {
  // At 25 per picker, pickers 1 to 30 give figures from 25 to 750.
  double perPicker = 25;
  // Every stream the simulator is asked for, in call order.
  std::vector<std::uint64_t> streams;
  Simulator simulator() {
    // The lambda captures this, so the StandIn must outlive every use of the Simulator it returns.
    return [this](const model::AnalysisState& design, std::uint64_t stream) -> std::optional<double> {
      streams.push_back(stream);
      return perPicker * model::fieldValue(design, model::Box::Npick);
    };
  }
};

TEST(Simulated, TheColumnFollowsTheRunsOwnAndOnlyZonedSopAndSwpHaveIt) {
  // allZonesColumn is the first index past the input columns and the result values, so adding a
  // result value moves it.
  EXPECT_EQ(allZonesColumn(), kInputColumns + model::resultValues().size());
  EXPECT_EQ(plainName(allZonesColumn()), "Orders per hour, every zone's walk paid (simulated)");
  struct Case {
    model::StrategyKind kind;
    bool has;
  };
  for (const Case& k :
       {Case{model::StrategyKind::SopWithZoning, true}, Case{model::StrategyKind::SwpWithZoning, true},
        Case{model::StrategyKind::SopWithoutZoning, false}, Case{model::StrategyKind::SwpWithoutZoning, false},
        Case{model::StrategyKind::PasWithZoning, false}}) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    EXPECT_EQ(hasAllZones(k.kind), k.has);
    Plan plan = pickers(allZonesColumn());
    plan.kind = k.kind;
    // For a kind without the simulated column, makeGrid refuses before any design runs. The
    // refusal names the column and the kinds that have it.
    auto made = makeGrid(plan);
    if (k.has) {
      EXPECT_TRUE(std::holds_alternative<PlanGrid>(made));
    } else {
      ASSERT_TRUE(std::holds_alternative<format::Error>(made));
      EXPECT_EQ(std::get<format::Error>(made).message,
                "Orders per hour, every zone's walk paid (simulated) is simulated for SOP and SWP with zoning only.");
    }
  }
}

TEST(Simulated, EveryPlottedDesignIsSimulatedInItsOwnStream) {
  const Plan plan = pickers(allZonesColumn());
  // simulates is true when the plan plots the simulated column and false when y is the closed-form
  // column.
  EXPECT_TRUE(simulates(plan));
  EXPECT_FALSE(simulates(pickers(column("ordersPerHour"))));
  const PlanGrid grid = gridOf(plan);
  StandIn standIn;
  std::vector<std::uint64_t> progress;
  const PlanResult result =
      evaluateSimulatedPlan(plan, grid, standIn.simulator(), nullptr, [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(total, 30u);
        progress.push_back(done);
      });
  std::vector<std::uint64_t> ordinals;
  for (std::uint64_t k = 0; k < 30; ++k) ordinals.push_back(k);
  // Stream k is asked for exactly once, for design k, in the order 0 to 29.
  EXPECT_EQ(standIn.streams, ordinals);
  EXPECT_EQ(progress.back(), 30u);
  ASSERT_EQ(result.series.size(), 1u);
  ASSERT_EQ(result.series[0].points.size(), 30u);
  for (const PlanPoint& p : result.series[0].points) {
    SCOPED_TRACE(p.x);
    // Each plotted y is the StandIn's 25 times the design's pickers, so the simulated figure
    // reaches the point unchanged.
    EXPECT_EQ(p.y, 25 * p.x);
  }
  // The closed form's sweep simulates nothing.
  StandIn untouched;
  const Plan closed = pickers(column("ordersPerHour"));
  // With y on the closed-form column, the simulator is never called.
  evaluateSimulatedPlan(closed, gridOf(closed), untouched.simulator());
  EXPECT_TRUE(untouched.streams.empty());
}

// The closed form says few pickers reach the target; ranked by the simulated
// figure, the best design is the first that reaches it in simulation.
TEST(Simulated, RankingByTheSimulatedFigurePicksADesignThatMeetsTheTargetInSimulation) {
  Plan closed = pickers(column("ordersPerHour"));
  closed.target = PlanTarget{Comparison::GreaterOrEqual, 200};
  const PlanResult byClosedForm = evaluatePlan(closed, gridOf(closed), 2);
  ASSERT_FALSE(byClosedForm.best.empty());
  const double closedPickers = byClosedForm.best[0].design.fields[static_cast<std::size_t>(model::Box::Npick)];
  // At 10 per picker, 200 needs 20 pickers, so whatever count the closed form ranks first falls
  // short here.
  EXPECT_LT(10 * closedPickers, 200);  // short of the target in simulation

  struct Case {
    const char* name;
    std::size_t y;
    std::size_t rank;
    Order order;
    double pickers;
  };
  // At 10 per picker the simulated figure first reaches 200 at 20 pickers. A target on that column
  // with the fewest pickers first gives 20, and so does ranking by the figure itself, ascending.
  // Ranking by the figure with the most first and no target takes the largest figure, 300, at 30
  // pickers.
  const Case cases[] = {
      {"plotted and targeted, fewest pickers", allZonesColumn(), column("Npick"), Order::Min, 20},
      {"plotted, targeted and ranked", allZonesColumn(), allZonesColumn(), Order::Min, 20},
      {"ranked by it, the most first", column("Npick"), allZonesColumn(), Order::Max, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Plan plan = pickers(k.y);
    plan.rankColumn = k.rank;
    plan.order = k.order;
    // A target is set only when y is the simulated column, so the third case ranks with no target
    // at all.
    if (k.y == allZonesColumn()) plan.target = PlanTarget{Comparison::GreaterOrEqual, 200};
    StandIn standIn{10, {}};
    const PlanResult result = evaluateSimulatedPlan(plan, gridOf(plan), standIn.simulator());
    ASSERT_FALSE(result.best.empty());
    const double best = result.best[0].design.fields[static_cast<std::size_t>(model::Box::Npick)];
    EXPECT_EQ(best, k.pickers);
    EXPECT_GE(10 * best, 200);
    if (k.y == allZonesColumn()) {
      // When the simulated column is y, bestY holds the simulated figure of each best design.
      EXPECT_EQ(result.bestY[0], 10 * best);
      for (const double y : result.bestY) EXPECT_GE(y, 200);
    }
  }
}

TEST(Simulated, TheBestDesignsAreCheckedInTheirOwnStreams) {
  Plan plan = pickers(column("ordersPerHour"));
  // With no target and the fewest pickers first, the three best designs are 1, 2 and 3 pickers.
  plan.bestCount = 3;
  const PlanResult result = evaluatePlan(plan, gridOf(plan), 2);
  ASSERT_EQ(result.best.size(), 3u);
  StandIn standIn;
  // checkBest simulates the best design of rank r in stream r and pairs its closed-form y with the
  // simulated figure. Ranks 0 to 2 are 1 to 3 pickers, so the figures are 25, 50 and 75.
  const std::vector<AllZonesCheck> checks = checkBest(result, standIn.simulator());
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(standIn.streams, (std::vector<std::uint64_t>{0, 1, 2}));
  for (std::size_t r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(checks[r].closedForm, result.bestY[r]);
    EXPECT_EQ(checks[r].simulated, 25.0 * static_cast<double>(r + 1));
  }
}

TEST(Simulated, ACancelledRunKeepsTheDesignsDoneBefore) {
  const Plan plan = pickers(allZonesColumn());
  std::atomic<bool> cancel = false;
  int calls = 0;
  // Cancel is raised during the fifth call. That design's point is still kept and no later design
  // is simulated, giving 5 calls and 5 points.
  const Simulator stopping = [&](const model::AnalysisState& design, std::uint64_t) -> std::optional<double> {
    if (++calls == 5) cancel = true;
    return 25 * model::fieldValue(design, model::Box::Npick);
  };
  const PlanResult result = evaluateSimulatedPlan(plan, gridOf(plan), stopping, &cancel);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(result.series[0].points.size(), 5u);
  // A design the simulation gives no figure has no point.
  const Simulator refusing = [](const model::AnalysisState& design, std::uint64_t) -> std::optional<double> {
    if (model::fieldValue(design, model::Box::Npick) > 10) return std::nullopt;
    return std::nan("");
  };
  EXPECT_TRUE(evaluateSimulatedPlan(plan, gridOf(plan), refusing).series[0].points.empty());
}

TEST(Simulated, BestDesignsSaysWhyNoneRanks) {
  struct Case {
    const char* name;
    std::size_t y;
    Comparison comparison;
    double value;
    const char* expected;
  };
  // At 25 per picker the figures run from 25 to 750. A target above all of them reports the
  // highest figure reached, a target below all of them reports the lowest, and each is written
  // with one decimal.
  const Case cases[] = {
      {"above every design", allZonesColumn(), Comparison::GreaterOrEqual, 1000,
       "No design meets Orders per hour, every zone's walk paid (simulated) ≥ 1000; the best reaches 750.0."},
      {"below every design", allZonesColumn(), Comparison::LessOrEqual, 10,
       "No design meets Orders per hour, every zone's walk paid (simulated) ≤ 10; the best comes down to 25.0."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Plan plan = pickers(k.y);
    plan.target = PlanTarget{k.comparison, k.value};
    StandIn standIn;
    const PlanResult result = evaluateSimulatedPlan(plan, gridOf(plan), standIn.simulator());
    EXPECT_TRUE(result.best.empty());
    // value_or("none") turns a missing reason into a readable mismatch instead of an empty
    // optional.
    EXPECT_EQ(noBestReason(plan, result).value_or("none"), k.expected);
  }
  // With a design that meets it, nothing is said.
  Plan plan = pickers(allZonesColumn());
  // 300 is met from 12 pickers on (12 × 25), so best is not empty and no reason is given.
  plan.target = PlanTarget{Comparison::GreaterOrEqual, 300};
  StandIn standIn;
  EXPECT_FALSE(noBestReason(plan, evaluateSimulatedPlan(plan, gridOf(plan), standIn.simulator())).has_value());
}

TEST(Simulated, ListedSeriesValuesAreNumbersAsARangesEndsAre) {
  Plan plan = pickers(column("ordersPerHour"));
  plan.series = model::Box::Nz;
  struct Case {
    const char* values;
    const char* expected;
  };
  // Listed values are counted from 1 by their commas, so "x3" is value 3. The sentence matches the
  // one a range's ends get.
  for (const Case& k : {Case{"abc", "Zones: value 1 \"abc\" is not a decimal number of at most 18 digits."},
                        Case{"1,2,x3", "Zones: value 3 \"x3\" is not a decimal number of at most 18 digits."}}) {
    SCOPED_TRACE(k.values);
    plan.seriesValues = k.values;
    auto made = makeGrid(plan);
    ASSERT_TRUE(std::holds_alternative<format::Error>(made));
    EXPECT_EQ(std::get<format::Error>(made).message, k.expected);
  }
  // Whole numbers within the box's rule give a grid.
  plan.seriesValues = "1,2,4";
  EXPECT_TRUE(std::holds_alternative<PlanGrid>(makeGrid(plan)));
}

// A value a box will hold is refused in the box's own words before any design
// runs: the range's ends, the listed values and the fixed values alike.
TEST(Simulated, EveryBoxValueKeepsTheBoxsRule) {
  struct Case {
    const char* name;
    void (*change)(Plan&);
    const char* expected;
  };
  // Pickers take integers from 0 to 100, zones real numbers from 0 to 100, and aisles integers
  // from 1 to 100. A range end or a listed value is named with its place before the box's own
  // sentence, while a fixed value is named only by its box.
  const Case cases[] = {
      {"range end", [](Plan& p) { p.xTo = "1000"; }, "Pickers: TO \"1000\": Should be an integer from 0 to 100."},
      {"range start", [](Plan& p) { p.xFrom = "-1"; }, "Pickers: FROM \"-1\": Should be an integer from 0 to 100."},
      {"listed value",
       [](Plan& p) {
         p.series = model::Box::Nz;
         p.seriesValues = "1,200";
       },
       "Zones: value 2 \"200\": Should be a real number from 0 to 100."},
      {"fixed value", [](Plan& p) { p.texts[static_cast<std::size_t>(model::Box::I)] = "0"; },
       "Aisles \"0\": Should be an integer from 1 to 100."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Plan plan = pickers(column("ordersPerHour"));
    k.change(plan);
    auto made = makeGrid(plan);
    ASSERT_TRUE(std::holds_alternative<format::Error>(made));
    EXPECT_EQ(std::get<format::Error>(made).message, k.expected);
  }
}

}  // namespace
}  // namespace veq::explore
