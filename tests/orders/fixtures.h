#pragma once
// Small order histories the order tests share.

#include <string>
#include <utility>
#include <vector>

#include "orders/history.h"

namespace veq::orders::testing {

// A history from orders of (SKU, pieces), SKUs interned in order of first appearance.
inline History historyOf(const std::vector<std::vector<std::pair<std::string, double>>>& lines) {
  History h;
  h.orderStart.push_back(0);
  for (std::size_t o = 0; o < lines.size(); ++o) {
    h.orders.push_back("o" + std::to_string(o + 1));
    for (const auto& [sku, pieces] : lines[o]) {
      std::uint32_t index = 0;
      while (index < h.skus.size() && h.skus[index] != sku) ++index;
      if (index == h.skus.size()) h.skus.push_back(sku);
      h.lines.push_back({index, pieces});
    }
    h.orderStart.push_back(static_cast<std::uint32_t>(h.lines.size()));
  }
  return h;
}

// Worked by hand: SKU lines A 5, B 4, C 3, E 2, F 1, Z 1 (Z seen before F,
// F first by text); line counts 3 1 2 4 1 5, sorted 1 1 2 3 4 5.
inline const History kFixture = historyOf({
    {{"A", 2}, {"B", 1}, {"C", 3}},
    {{"A", 1}},
    {{"A", 4}, {"B", 2}},
    {{"Z", 1}, {"A", 1}, {"E", 5}, {"B", 1}},
    {{"C", 1}},
    {{"E", 2}, {"F", 1}, {"A", 1}, {"C", 1}, {"B", 2}},
});

}  // namespace veq::orders::testing
