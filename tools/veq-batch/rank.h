#pragma once
// Which rows are written: filters on output columns (--where) and the N best
// rows by one column (--top, --by), kept in memory that grows with N only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch.h"

namespace veq::batch {

enum class Comparison : std::uint8_t { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };

// "ordersPerHour>=400": a column, a comparison and a number.
struct Condition {
  std::size_t column = 0;
  Comparison comparison = Comparison::GreaterOrEqual;
  double value = 0;
};

// Refusals are sentences for the user.
std::variant<Condition, std::string> parseCondition(std::string_view text);

// An empty cell (a failed row's results, the other family's columns) holds no condition.
bool holds(const Condition& condition, const RowOutcome& outcome);

enum class Order : std::uint8_t { Max, Min };

struct Ranking {
  std::size_t limit = 0;
  std::size_t column = 0;
  Order order = Order::Max;
};

struct RankedRow {
  double key = 0;
  std::uint64_t ordinal = 0;  // position in the input: the earlier row wins a tie
  std::string text;
};

// The `limit` best rows seen so far; equal keys rank by ordinal, so the result
// does not depend on the order in which rows are offered.
class TopRows {
 public:
  TopRows(std::size_t limit, Order order) : limit_(limit), order_(order) {}

  bool wouldKeep(double key, std::uint64_t ordinal) const;
  void add(RankedRow row);
  void merge(TopRows&& other);
  // Best first; leaves the set empty.
  std::vector<RankedRow> takeRanked();

 private:
  bool before(const RankedRow& a, double key, std::uint64_t ordinal) const;
  bool before(const RankedRow& a, const RankedRow& b) const { return before(a, b.key, b.ordinal); }

  std::size_t limit_;
  Order order_;
  std::vector<RankedRow> heap_;  // the worst kept row at the front
};

}  // namespace veq::batch
