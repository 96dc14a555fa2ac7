/*
 * Checks profileOf on hand-worked histories. It checks the counts; the mean, median, 90th
 * percentile and maximum of lines per order; a histogram of lines per order; and the share of
 * lines carried by the top 5, 10, 20 and 50 percent of SKUs. It also checks a cumulative curve
 * that is thinned to kCurveSteps + 1 points on large inputs. suggestedInputs then turns a profile
 * into three values, each with a sentence saying how it was derived.
 */
#include "orders/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"

namespace {

using namespace veq;
using orders::testing::historyOf;
using orders::testing::kFixture;

TEST(OrdersProfile, FiguresOfAFixtureWorkedByHand) {
  const orders::Profile p = orders::profileOf(kFixture);
  EXPECT_EQ(p.orders, 6u);
  EXPECT_EQ(p.lines, 16u);
  EXPECT_EQ(p.skus, 6u);
  // The pieces sum over the six orders as 6 + 1 + 6 + 8 + 1 + 7 = 29.
  EXPECT_DOUBLE_EQ(p.pieces, 29);
  EXPECT_DOUBLE_EQ(p.meanLinesPerOrder, 16.0 / 6);
  EXPECT_DOUBLE_EQ(p.medianLinesPerOrder, 2.5);  // (2 + 3) / 2
  EXPECT_EQ(p.p90LinesPerOrder, 5u);             // the 6th of 6: ceil(5.4)
  EXPECT_EQ(p.maxLinesPerOrder, 5u);
  EXPECT_DOUBLE_EQ(p.meanPiecesPerLine, 29.0 / 16);

  struct Bucket {
    std::uint64_t lines, orders;
  };
  // Only line counts that occur get a bucket, in ascending order: orders 2 and 5 have one line
  // each, and every other count occurs once.
  constexpr Bucket buckets[] = {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
  ASSERT_EQ(p.linesPerOrder.size(), std::size(buckets));
  for (std::size_t i = 0; i < std::size(buckets); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.linesPerOrder[i].lines, buckets[i].lines);
    EXPECT_EQ(p.linesPerOrder[i].orders, buckets[i].orders);
  }

  // Top 5% and 10%: ceil(0.3) = ceil(0.6) = 1 SKU; 20%: 2; 50%: 3.
  constexpr orders::PopularityShare shares[] = {{5, 5.0 / 16}, {10, 5.0 / 16}, {20, 9.0 / 16}, {50, 12.0 / 16}};
  for (std::size_t i = 0; i < std::size(shares); ++i) {
    SCOPED_TRACE(shares[i].percent);
    EXPECT_EQ(p.topShares[i].percent, shares[i].percent);
    EXPECT_DOUBLE_EQ(p.topShares[i].lineShare, shares[i].lineShare);
  }

  // Cumulative lines with SKUs taken in popularity order, A 5, B 4, C 3, E 2, F 1, Z 1, give 5, 9,
  // 12, 14, 15, 16. The k-th point has a SKU share of k/6.
  constexpr double curve[] = {0, 5, 9, 12, 14, 15, 16};
  ASSERT_EQ(p.curve.size(), std::size(curve));
  for (std::size_t k = 0; k < std::size(curve); ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(p.curve[k].skuShare, static_cast<double>(k) / 6);
    EXPECT_DOUBLE_EQ(p.curve[k].lineShare, curve[k] / 16);
  }

  // The derivation texts round to two decimals: 16/6 shows as 2.67, and 29/16 = 1.8125 shows as
  // 1.81.
  const orders::SuggestedInputs s = orders::suggestedInputs(p);
  EXPECT_DOUBLE_EQ(s.skus.value, 6);
  EXPECT_EQ(s.skus.derivation, "6 distinct SKUs in 16 lines");
  EXPECT_DOUBLE_EQ(s.linesPerOrder.value, 16.0 / 6);
  EXPECT_EQ(s.linesPerOrder.derivation, "16 lines in 6 orders: 2.67 lines per order on average");
  EXPECT_DOUBLE_EQ(s.piecesPerLine.value, 29.0 / 16);
  EXPECT_EQ(s.piecesPerLine.derivation, "29 pieces in 16 lines: 1.81 pieces per line on average");
}

// Orders of 1, 2, ..., n lines: the median and the ceil(0.9 n)-th smallest.
TEST(OrdersProfile, MedianAndNinetiethPercentile) {
  struct Case {
    std::size_t orders;
    double median;
    std::uint64_t p90;
  };
  // The median averages the middle two values when n is even, so n 10 gives 5.5. p90 is the
  // ceil(0.9 n)-th smallest value: n 11 gives ceil(9.9) = 10, and n 20 gives 18.
  constexpr Case cases[] = {{1, 1, 1},   {2, 1.5, 2},    {9, 5, 9},      {10, 5.5, 9},
                            {11, 6, 10}, {20, 10.5, 18}, {30, 15.5, 27}, {100, 50.5, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orders);
    std::vector<std::vector<std::pair<std::string, double>>> lines(c.orders);
    for (std::size_t o = 0; o < c.orders; ++o)
      for (std::size_t k = 0; k <= o; ++k) lines[c.orders - 1 - o].push_back({"S" + std::to_string(k), 1});
    const orders::Profile p = orders::profileOf(historyOf(lines));
    EXPECT_DOUBLE_EQ(p.medianLinesPerOrder, c.median);
    EXPECT_EQ(p.p90LinesPerOrder, c.p90);
    EXPECT_EQ(p.maxLinesPerOrder, c.orders);
  }
}

// Order o holds SKUs o to 2499, so SKU k lies on k + 1 lines and no two SKUs tie. The curve must
// start at (0, 0), end at exactly (1, 1), and rise strictly at every point.
TEST(OrdersProfile, CurveIsThinnedWithExactEnds) {
  // 2,500 SKUs, the k-th on k lines: one order per line count.
  constexpr std::size_t kSkus = 2500;
  orders::History h;
  for (std::size_t k = 0; k < kSkus; ++k) h.skus.push_back("S" + std::to_string(k));
  h.orderStart.push_back(0);
  for (std::size_t o = 0; o < kSkus; ++o) {
    h.orders.push_back(std::to_string(o));
    for (std::size_t k = o; k < kSkus; ++k) h.lines.push_back({static_cast<std::uint32_t>(k), 1});
    h.orderStart.push_back(static_cast<std::uint32_t>(h.lines.size()));
  }
  const orders::Profile p = orders::profileOf(h);
  ASSERT_EQ(p.curve.size(), orders::kCurveSteps + 1);
  EXPECT_EQ(p.curve.front().skuShare, 0);
  EXPECT_EQ(p.curve.front().lineShare, 0);
  EXPECT_EQ(p.curve.back().skuShare, 1);
  EXPECT_EQ(p.curve.back().lineShare, 1);
  for (std::size_t i = 1; i < p.curve.size(); ++i) {
    ASSERT_GT(p.curve[i].skuShare, p.curve[i - 1].skuShare);
    ASSERT_GT(p.curve[i].lineShare, p.curve[i - 1].lineShare);
  }
  // The point of 1,250 SKUs (i = 500): the top half carries sum(1251..2500) lines.
  const double all = kSkus * (kSkus + 1) / 2.0;
  const double top = all - 1250 * 1251 / 2.0;
  EXPECT_DOUBLE_EQ(p.curve[500].skuShare, 0.5);
  EXPECT_DOUBLE_EQ(p.curve[500].lineShare, top / all);
  EXPECT_DOUBLE_EQ(p.topShares[3].lineShare, top / all);
}

// A history with only the leading orderStart of 0 gives zero figures and an empty histogram and
// curve, with no division by the zero order count.
TEST(OrdersProfile, EmptyHistoryHasNoFigures) {
  orders::History h;
  h.orderStart.push_back(0);
  const orders::Profile p = orders::profileOf(h);
  EXPECT_EQ(p.orders, 0u);
  EXPECT_EQ(p.meanLinesPerOrder, 0);
  EXPECT_TRUE(p.linesPerOrder.empty());
  EXPECT_TRUE(p.curve.empty());
  EXPECT_EQ(p.topShares[3].lineShare, 0);
}

}  // namespace
