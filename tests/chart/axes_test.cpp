// The axes: a single value still gets a width, the extent holds every point,
// and an axis reaching too far is told apart.
#include "chart/axes.h"

#include <gtest/gtest.h>

#include <QValueAxis>
#include <cmath>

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
    EXPECT_LT(span.min, span.max);
  }
}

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
  setNiceRanges(untouchedX, untouchedY, Extent{});
  EXPECT_EQ(untouchedX.min(), 2);
  EXPECT_EQ(untouchedX.max(), 4);
}

TEST(Axes, AnAxisSpanningMoreThanADoubleHoldsIsNotDrawable) {
  QValueAxis axis;
  setNiceRange(axis, -1e308, 1e308);
  EXPECT_FALSE(drawable(axis));
  setNiceRange(axis, 0, 10);
  EXPECT_TRUE(drawable(axis));
}

}  // namespace
}  // namespace veq::chart
