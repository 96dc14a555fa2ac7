/*
 * Ranks SKUs by how many lines name them: one pass counts each SKU's lines, then the SKU indices
 * are sorted on those counts.
 */
#include "orders/history.h"

#include <algorithm>
#include <numeric>

namespace veq::orders {

std::vector<std::uint32_t> popularityOrder(const History& history) {
  std::vector<std::uint64_t> lines(history.skus.size(), 0);
  for (const Line& line : history.lines) ++lines[line.sku];
  std::vector<std::uint32_t> order(history.skus.size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    // Equal counts fall back to the SKU text, so the ranking does not depend on the order the
    // lines were read in.
    if (lines[a] != lines[b]) return lines[a] > lines[b];
    return history.skus[a] < history.skus[b];
  });
  return order;
}

}  // namespace veq::orders
