#pragma once
// Which designs count: filters on columns (--where) and the N best designs by
// one column (--top, --by), kept as numbers in memory that grows with N only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "explore/rows.h"
#include "format/error.h"

namespace veq::explore {

enum class Comparison : std::uint8_t { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };
inline constexpr std::size_t kComparisonCount = static_cast<std::size_t>(Comparison::NotEqual) + 1;

// Every comparison once: what --where reads, the sign a window or a chart
// shows, and what it means. In the order messages and help list them.
struct ComparisonRow {
  Comparison comparison;
  std::string_view text;      // as typed after a column: ">="
  std::string_view alsoRead;  // another spelling --where takes ("=" for "=="); empty for none
  std::string_view sign;      // as a window shows it: "≥"
  bool (*holds)(double x, double value);
};

// clang-format off
inline constexpr std::array<ComparisonRow, kComparisonCount> kComparisons{{
    {Comparison::GreaterOrEqual, ">=", "",  "≥", [](double x, double v) { return x >= v; }},
    {Comparison::Greater,        ">",  "",  ">", [](double x, double v) { return x > v; }},
    {Comparison::LessOrEqual,    "<=", "",  "≤", [](double x, double v) { return x <= v; }},
    {Comparison::Less,           "<",  "",  "<", [](double x, double v) { return x < v; }},
    {Comparison::Equal,          "==", "=", "=", [](double x, double v) { return x == v; }},
    {Comparison::NotEqual,       "!=", "",  "≠", [](double x, double v) { return x != v; }},
}};
// clang-format on

constexpr bool everyComparisonOnce() {
  for (std::size_t i = 0; i < kComparisonCount; ++i) {
    std::size_t rows = 0;
    for (const ComparisonRow& row : kComparisons) rows += row.comparison == static_cast<Comparison>(i) ? 1 : 0;
    if (rows != 1) return false;
  }
  return true;
}
static_assert(everyComparisonOnce(), "the comparison table has one row for each comparison");

constexpr const ComparisonRow& comparisonRow(Comparison c) {
  for (const ComparisonRow& row : kComparisons)
    if (row.comparison == c) return row;
  return kComparisons.front();
}

// Whether `x` compares to `value` as the comparison says.
constexpr bool compares(Comparison c, double x, double value) { return comparisonRow(c).holds(x, value); }

// The comparisons' texts from the `first`-th on, as a message lists them:
// ">=, >, <=, <, ==, !=".
std::string comparisonTexts(std::size_t first = 0);

// "ordersPerHour>=400": a column, a comparison and a decimal number.
struct Condition {
  std::size_t column = 0;
  Comparison comparison = Comparison::GreaterOrEqual;
  double value = 0;
};

// Refusals are sentences for the user, starting "--where 'TEXT': ". The number
// is read in decimal only ("0x10", "inf", "1e999" are refused).
std::variant<Condition, format::Error> parseCondition(std::string_view text);

// An empty cell (a failed run's results, the other family's columns) holds no condition.
bool holds(const Condition& condition, const RowOutcome& outcome);
bool holdsAll(const std::vector<Condition>& conditions, const RowOutcome& outcome);

enum class Order : std::uint8_t { Max, Min };

struct Ranking {
  std::size_t limit = 0;
  std::size_t column = 0;
  Order order = Order::Max;
  // Ranks rows with a note too (never rows with an error).
  bool keepImplausible = false;
};

// The most rows a ranking keeps, and what one kept row costs: --top refuses
// more, so its memory stays below kMaxTopRows x kTopRowBytes.
inline constexpr std::size_t kMaxTopRows = 1'000'000;
std::size_t topRowBytes();

// The key a row ranks by, or nullopt when it does not rank: an error, a note
// (unless keepImplausible), or an empty cell in the column.
std::optional<double> rankKey(const Ranking& ranking, const RowOutcome& outcome);

struct RankedRow {
  double key = 0;
  std::uint64_t ordinal = 0;  // position in the input: the earlier row wins a tie
  std::uint64_t number = 0;   // the row's own number (a CSV line, or the combination from 1)
  Design design;              // numbers, not texts: evaluateDesign makes the row again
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

}  // namespace veq::explore
