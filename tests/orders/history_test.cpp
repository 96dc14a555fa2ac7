/*
 * Checks popularityOrder, which sorts SKU indices by line count, most first, with ties broken by
 * the byte order of the SKU text. In the tie case "B", "BB", "a" and "b" sit at indices 1, 2, 3
 * and 0.
 */
#include "orders/history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures.h"

namespace {

using namespace veq;
using orders::testing::historyOf;
using orders::testing::kFixture;

TEST(OrdersHistory, PopularityGoesByLinesThenText) {
  const auto order = orders::popularityOrder(kFixture);
  std::string texts;
  for (const auto i : order) texts += kFixture.skus[i];
  EXPECT_EQ(texts, "ABCEFZ");
  // Ties by byte order: upper case before lower, shorter before longer.
  const auto ties = orders::popularityOrder(historyOf({{{"b", 1}, {"B", 1}, {"BB", 1}, {"a", 1}}}));
  EXPECT_EQ(ties, (std::vector<std::uint32_t>{1, 2, 3, 0}));
}

}  // namespace
