// The axes: a single value still gets a width, the extent holds every point,
// and an axis reaching too far is told apart.
#include "chart/axes.h"

#include <gtest/gtest.h>

#include <QValueAxis>
#include <cmath>
#include <string>

namespace veq::chart {
namespace {

TEST(Axes, ASingleValueGetsAWidthAndARangeIsKept) {
  const struct {
    const char* name;
    double min, max;
    double wantMin, wantMax;
  } cases[] = {
      {"a range", 1, 30, 1, 30},
      {"one value", 5, 5, 5, 6},
      {"zero", 0, 0, 0, 1},
      {"a negative value", -3, -3, -3, -2},
      {"a value too large for one unit", 1e20, 1e20, 1e20, 1e20 + 1e11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Span span = widened(c.min, c.max);
    EXPECT_DOUBLE_EQ(span.min, c.wantMin);
    EXPECT_DOUBLE_EQ(span.max, c.wantMax);
    // The span must never be empty: at 1e20 adding 1 leaves a double unchanged, which is why that
    // case expects a width of 1e11 instead of one unit.
    EXPECT_LT(span.min, span.max);
  }
}

// Extent starts empty; add widens both x and y, addY only y, and 300 already lies inside
// 250..312.5 so it changes nothing.
TEST(Axes, TheExtentHoldsEveryPointAndNiceRangesHoldTheExtent) {
  Extent extent;
  EXPECT_TRUE(extent.empty());
  extent.add(3, 250);
  extent.add(17, 312.5);
  extent.addY(300);
  EXPECT_FALSE(extent.empty());
  EXPECT_EQ(extent.xMin, 3);
  EXPECT_EQ(extent.xMax, 17);
  EXPECT_EQ(extent.yMin, 250);
  EXPECT_EQ(extent.yMax, 312.5);
  QValueAxis x, y;
  // Only containment and drawability are checked here; exact nice values are pinned in the
  // niceScale test.
  setNiceRanges(x, y, extent);
  EXPECT_LE(x.min(), 3);
  EXPECT_GE(x.max(), 17);
  EXPECT_LE(y.min(), 250);
  EXPECT_GE(y.max(), 312.5);
  EXPECT_TRUE(drawable(x));
  EXPECT_TRUE(drawable(y));

  // An empty extent leaves the axes as they are.
  QValueAxis untouchedX, untouchedY;
  untouchedX.setRange(2, 4);
  // A default Extent is empty, so setNiceRanges must return without touching either axis; x was
  // given 2..4 to prove it.
  setNiceRanges(untouchedX, untouchedY, Extent{});
  EXPECT_EQ(untouchedX.min(), 2);
  EXPECT_EQ(untouchedX.max(), 4);
}

TEST(Axes, AnAxisSpanningMoreThanADoubleHoldsIsNotDrawable) {
  QValueAxis axis;
  // The span of 2e308 exceeds the largest double, so drawable must be false; the ordinary range
  // after it shows the same axis becomes drawable again.
  setNiceRange(axis, -1e308, 1e308);
  EXPECT_FALSE(drawable(axis));
  setNiceRange(axis, 0, 10);
  EXPECT_TRUE(drawable(axis));
}

// Ticks a reader can add up: 0, 3, 6, 9, 13 on a histogram, or 8.2, 8.4 on
// a count of pickers, are the faults this rule replaces.
TEST(Axes, NiceScalesStepByOneTwoOrFiveAndCountsByWholeNumbers) {
  // Each case fixes min, max and step: 0..13 in counts rounds out to 0..15 by 5, giving (15 - 0) /
  // 5 + 1 = 4 ticks, within the 2 to 7 allowed.
  const struct {
    const char* name;
    double min, max;
    Values values;
    double wantMin, wantMax, wantStep;
  } cases[] = {
      {"batches in a histogram", 0, 13, Values::Counts, 0, 15, 5},
      {"pickers 1 to 30", 1, 30, Values::Counts, 0, 30, 10},
      {"pickers 8 to 9", 8, 9, Values::Counts, 8, 9, 1},
      {"one picker", 8, 8, Values::Counts, 8, 9, 1},
      {"travel 1.4 to 3.2", 1.4, 3.2, Values::Real, 1, 3.5, 0.5},
      {"orders per hour", 246.4, 412.7, Values::Real, 200, 450, 50},
      {"negative to positive", -2e8, 1e8, Values::Real, -2e8, 1e8, 1e8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Scale scale = niceScale(c.min, c.max, c.values);
    EXPECT_DOUBLE_EQ(scale.min, c.wantMin);
    EXPECT_DOUBLE_EQ(scale.max, c.wantMax);
    EXPECT_DOUBLE_EQ(scale.step, c.wantStep);
    EXPECT_LE(scale.min, c.min);
    EXPECT_GE(scale.max, c.max);
    EXPECT_GE(scale.ticks, 2);
    EXPECT_LE(scale.ticks, 7);
    // The tick count must agree with the step: the range divided by the step plus one, allowing
    // only rounding error.
    EXPECT_NEAR((scale.max - scale.min) / scale.step + 1, scale.ticks, 1e-9);
  }
}

// setGivenRange keeps 1..30 as given rather than rounding out to 0..30; only the tick interval and
// the whole-number label format come from the nice scale.
TEST(Axes, AGivenRangeIsKeptWithTicksOnNiceSteps) {
  QValueAxis axis;
  setGivenRange(axis, 1, 30, Values::Counts);
  EXPECT_EQ(axis.min(), 1);
  EXPECT_EQ(axis.max(), 30);
  EXPECT_EQ(axis.tickType(), QValueAxis::TicksDynamic);
  EXPECT_EQ(axis.tickInterval(), 10);
  EXPECT_EQ(axis.labelFormat(), QStringLiteral("%.0f"));
}

// Room on each side: once rounded out, no point lies on an end of its axis.
TEST(Axes, RoomAroundThePointsKeepsThemOffTheEnds) {
  struct Case {
    double min, max;
    Values values;
  };
  const Case cases[] = {{1, 5, Values::Counts}, {8, 9, Values::Counts},   {400, 480, Values::Real},
                        {7, 7, Values::Counts}, {0.1, 0.3, Values::Real}, {-20, 20, Values::Real}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max));
    // withRoom must push both ends strictly outward, and niceScale over the widened span must
    // still leave every data point off the ends; for counts the step must also be whole.
    const Span room = withRoom(c.min, c.max);
    EXPECT_LT(room.min, c.min);
    EXPECT_GT(room.max, c.max);
    const Scale scale = niceScale(room.min, room.max, c.values);
    EXPECT_LT(scale.min, c.min);
    EXPECT_GT(scale.max, c.max);
    if (c.values == Values::Counts) {
      EXPECT_EQ(scale.step, std::round(scale.step));
    }
  }
  // For 0..20 the room is exactly one unit on each side, giving -1..21.
  EXPECT_EQ(withRoom(0, 20).min, -1);
  EXPECT_EQ(withRoom(0, 20).max, 21);
}

}  // namespace
}  // namespace veq::chart
