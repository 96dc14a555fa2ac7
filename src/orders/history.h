#pragma once
// A planner's order history as the simulation and the profile use it: orders
// of lines, each line one pick of one SKU with its pieces. SKU and order
// texts are interned, so memory grows with the lines kept, not the file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veq::orders {

struct Line {
  std::uint32_t sku = 0;  // index into History::skus
  double pieces = 0;      // the quantities of the order's rows on this SKU, summed
};

struct History {
  std::vector<std::string> skus;          // distinct SKU texts, in order of first appearance
  std::vector<std::string> orders;        // distinct order texts, in order of first appearance
  std::vector<std::uint32_t> orderStart;  // orders.size() + 1 offsets into lines
  std::vector<Line> lines;                // order by order; an order's SKUs are distinct

  std::size_t orderCount() const { return orders.size(); }
  std::span<const Line> linesOf(std::size_t order) const {
    return std::span<const Line>(lines).subspan(orderStart[order], orderStart[order + 1] - orderStart[order]);
  }
};

// The SKUs by popularity, most popular first: a SKU's popularity is its
// number of lines; ties go by SKU text in byte order.
std::vector<std::uint32_t> popularityOrder(const History& history);

}  // namespace veq::orders
