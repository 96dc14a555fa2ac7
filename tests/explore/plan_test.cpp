// The explorer's plan as plain values: the grid a plan makes or the sentence
// refusing it, the points and best designs its sweep gives, and the texts of
// a design for the window's loader.
#include "explore/plan.h"

#include <gtest/gtest.h>

#include <string>

#include "explore/rows.h"
#include "model/boxes.h"
#include "model/strategy.h"

namespace veq::explore {
namespace {

std::size_t column(const char* name) { return *findColumn(name); }

// SOP with zoning on 3,000 SKUs, the other boxes at their defaults; x =
// pickers 1 to 30, a line per number of zones 1 to 6, orders per hour
// against a target of at least 300, the fewest pickers first.
Plan pickersByZones() {
  Plan plan;
  plan.kind = model::StrategyKind::SopWithZoning;
  for (const model::BoxText& d : model::defaultInputs()) plan.texts[static_cast<std::size_t>(d.box)] = d.text;
  plan.texts[static_cast<std::size_t>(model::Box::S)] = "3000";
  plan.x = model::Box::Npick;
  plan.xFrom = "1";
  plan.xTo = "30";
  plan.xStep = "1";
  plan.series = model::Box::Nz;
  plan.seriesValues = "1:6";
  plan.y = column("ordersPerHour");
  plan.target = PlanTarget{Comparison::GreaterOrEqual, 300};
  plan.rankColumn = column("Npick");
  plan.order = Order::Min;
  return plan;
}

PlanGrid gridOf(const Plan& plan) {
  auto made = makeGrid(plan);
  if (const auto* refusal = std::get_if<format::Error>(&made)) ADD_FAILURE() << refusal->message;
  return std::get<PlanGrid>(std::move(made));
}

TEST(Plan, APlanMakesItsGridSeriesOutsideXFastest) {
  const PlanGrid grid = gridOf(pickersByZones());
  EXPECT_EQ(grid.xCount, 30u);
  EXPECT_EQ(grid.seriesTexts, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(grid.designs(), 180u);
  // Design 68: the third series (3 zones), the ninth x (9 pickers).
  const auto texts = designTexts(grid, 68);
  EXPECT_EQ(texts[static_cast<std::size_t>(model::Box::Nz)], "3");
  EXPECT_EQ(texts[static_cast<std::size_t>(model::Box::Npick)], "9");
  EXPECT_EQ(texts[static_cast<std::size_t>(model::Box::S)], "3000");
  const model::DataFileInputs inputs = designInputs(grid, 68);
  EXPECT_EQ(inputs.kind, model::StrategyKind::SopWithZoning);
  for (const auto& value : inputs.values) EXPECT_TRUE(model::boxUsed(value.box, inputs.kind));

  // Without a series, or with the x input as its series, one line with an empty name.
  Plan plain = pickersByZones();
  for (const std::optional<model::Box> series : {std::optional<model::Box>(), std::optional(model::Box::Npick)}) {
    plain.series = series;
    const PlanGrid one = gridOf(plain);
    EXPECT_EQ(one.seriesTexts, std::vector<std::string>{""});
    EXPECT_EQ(one.designs(), 30u);
  }
}

TEST(Plan, APlanItCannotDrawIsRefusedWithASentence) {
  const struct {
    const char* name;
    const char* xTo;
    const char* xStep;
    const char* series;
    const char* sentence;
  } cases[] = {
      {"empty range end", "", "1", "1:6", "Pickers: TO is empty."},
      {"thirteen series", "30", "1", "1:13", "At most 12 series can be told apart; 13 values are given."},
      {"reversed range", "0", "1", "1:6", "Pickers: the range is reversed: TO \"0\" is below FROM \"1\"."},
      {"too many designs", "100000", "1", "1:6",
       "The plan holds 600000 designs; at most 200000 can be drawn. Use a larger step or fewer values."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan = pickersByZones();
    plan.xTo = c.xTo;
    plan.xStep = c.xStep;
    plan.seriesValues = c.series;
    const auto made = makeGrid(plan);
    ASSERT_TRUE(std::holds_alternative<format::Error>(made));
    EXPECT_EQ(std::get<format::Error>(made).message, c.sentence);
  }
}

TEST(Plan, TheSweepGivesPointsHollowWhereNotedAndTheBestDesignsMeetingTheTarget) {
  const Plan plan = pickersByZones();
  const PlanGrid grid = gridOf(plan);
  const PlanResult result = evaluatePlan(plan, grid, 2);
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.designs, 180u);
  ASSERT_EQ(result.series.size(), 6u);
  std::uint64_t noted = 0, points = 0;
  for (std::size_t k = 0; k < result.series.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(result.series[k].value, std::to_string(k + 1));
    for (const PlanPoint& p : result.series[k].points) {
      ++points;
      if (!p.note.empty()) ++noted;
      // Pickers that are no multiple of the zones are what the model does not stand behind.
      if (static_cast<std::size_t>(p.x) % (k + 1) != 0) {
        EXPECT_FALSE(p.note.empty()) << p.x;
      }
    }
  }
  EXPECT_EQ(points + result.failed, result.designs);
  EXPECT_EQ(noted, result.noted);
  EXPECT_GT(noted, 0u);
  // The fewest pickers meeting the target: 3 zones, 9 pickers.
  ASSERT_FALSE(result.best.empty());
  ASSERT_EQ(result.best.size(), result.bestY.size());
  EXPECT_LE(result.best.size(), plan.bestCount);
  EXPECT_EQ(result.best.front().design.fields[static_cast<std::size_t>(model::Box::Npick)], 9);
  EXPECT_EQ(result.best.front().design.fields[static_cast<std::size_t>(model::Box::Nz)], 3);
  EXPECT_NEAR(result.bestY.front(), 315.843, 1e-3);
  for (const double y : result.bestY) EXPECT_GE(y, 300);

  // A cancelled sweep says so.
  const std::atomic<bool> cancel = true;
  EXPECT_TRUE(evaluatePlan(plan, grid, 2, &cancel).cancelled);
}

TEST(Plan, TheTargetAndTheColumnsReadInPlainWords) {
  EXPECT_EQ(targetText(column("ordersPerHour"), {Comparison::GreaterOrEqual, 300}), "Orders per hour ≥ 300");
  EXPECT_EQ(targetText(column("ordersPerHour"), {Comparison::LessOrEqual, 12.5}), "Orders per hour ≤ 12.5");
  EXPECT_EQ(plainName(boxColumn(model::Box::Npick)), "Pickers");
  EXPECT_EQ(plainName(boxColumn(model::Box::Nz)), "Zones");
  EXPECT_EQ(boxColumn(model::Box::Npick), column("Npick"));
}

}  // namespace
}  // namespace veq::explore
