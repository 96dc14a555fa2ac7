/*
 * Reads --where conditions, tests them against an evaluated row, and keeps the best N rows by one
 * column. TopRows holds a heap with its worst kept row at the front, so a new row is compared only
 * with that row and replaces it when better. Ties fall to the lower ordinal, which makes the kept
 * set and its ranking independent of offering or merging order.
 */
#include "explore/select.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "format/numberforms.h"

namespace veq::explore {

namespace {

// [+-]digits[.digits][e[+-]digits], with digits on at least one side of the
// point: strtod alone would also take "0x10" (16), "inf" and "nan".
bool isDecimal(std::string_view text) {
  // Accepts "1.", ".5" and "-2e+3"; refuses ".", "e5" (no mantissa digits) and "1e" (no exponent
  // digits).
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace

// A first past the table's end gives an empty text.
std::string comparisonTexts(std::size_t first) {
  std::string texts;
  for (std::size_t i = first; i < kComparisons.size(); ++i)
    texts.append(i == first ? "" : ", ").append(kComparisons[i].text);
  return texts;
}

// The column is the trimmed text before the first of <>=!, so a column name can hold none of those
// characters.
std::variant<Condition, format::Error> parseCondition(std::string_view text) {
  const std::string where = "--where '" + std::string(text) + "': ";
  const auto at = text.find_first_of("<>=!");
  // The longest spelling that matches, so ">=" is not read as ">".
  const ComparisonRow* op = nullptr;
  std::size_t length = 0;
  // "ordersPerHour>=400": ">=" (length 2) beats ">" (length 1); "x=5" matches Equal through its
  // other spelling "=".
  if (at != std::string_view::npos)
    for (const ComparisonRow& row : kComparisons)
      for (const std::string_view spelling : {row.text, row.alsoRead})
        if (!spelling.empty() && spelling.size() > length && text.substr(at).starts_with(spelling)) {
          op = &row;
          length = spelling.size();
        }
  if (!op) return format::Error{where + "expected COLUMN, a comparison (" + comparisonTexts() + ") and a number", {}};
  const std::string_view name = format::trimmed(text.substr(0, at));
  const auto column = findColumn(name);
  if (!column) return format::Error{where + "no column \"" + std::string(name) + "\" (use " + columnNames() + ")", {}};
  const std::string number(format::trimmed(text.substr(at + length)));
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // strtod must consume the whole trimmed rest and give a finite value: "1e999" passes isDecimal
  // but overflows to infinity and is refused.
  if (!isDecimal(number) || end != number.c_str() + number.size() || !std::isfinite(value))
    return format::Error{where + "\"" + number + "\" is not a number", {}};
  return Condition{*column, op->comparison, value};
}

// A missing cell fails every comparison, "!=" included.
bool holds(const Condition& condition, const RowOutcome& outcome) {
  const auto cell = columnValue(outcome, condition.column);
  return cell && compares(condition.comparison, *cell, condition.value);
}

// An empty list of conditions holds for every row.
bool holdsAll(const std::vector<Condition>& conditions, const RowOutcome& outcome) {
  for (const Condition& condition : conditions)
    if (!holds(condition, outcome)) return false;
  return true;
}

std::size_t topRowBytes() { return sizeof(RankedRow); }

std::optional<double> rankKey(const Ranking& ranking, const RowOutcome& outcome) {
  if (outcome.failed() || (outcome.noted() && !ranking.keepImplausible)) return std::nullopt;
  return columnValue(outcome, ranking.column);
}

// Whether a comes before the given key and ordinal: a larger key with Max, a smaller with Min; on
// an equal key the smaller ordinal.
bool TopRows::before(const RankedRow& a, double key, std::uint64_t ordinal) const {
  if (a.key != key) return order_ == Order::Max ? a.key > key : a.key < key;
  return a.ordinal < ordinal;
}

// With limit 0 nothing is kept; when full, only a row that the worst kept row does not come before
// gets in.
bool TopRows::wouldKeep(double key, std::uint64_t ordinal) const {
  if (heap_.size() < limit_) return true;
  return limit_ > 0 && !before(heap_.front(), key, ordinal);
}

void TopRows::add(RankedRow row) {
  if (!wouldKeep(row.key, row.ordinal)) return;
  // With "comes before" as the heap's less-than, the front is the row that comes before no other:
  // the worst. Limit 2, Max, keys 5 and 3 kept: a key 4 drops the 3.
  const auto worstFirst = [this](const RankedRow& a, const RankedRow& b) { return before(a, b); };
  if (heap_.size() == limit_) {
    std::pop_heap(heap_.begin(), heap_.end(), worstFirst);
    heap_.pop_back();
  }
  heap_.push_back(std::move(row));
  std::push_heap(heap_.begin(), heap_.end(), worstFirst);
}

// Offers each of other's rows in turn, so the result equals one set fed every row; other is left
// empty.
void TopRows::merge(TopRows&& other) {
  for (RankedRow& row : other.heap_) add(std::move(row));
  other.heap_.clear();
}

// heap_ is cleared after the move because a moved-from vector is valid but unspecified.
std::vector<RankedRow> TopRows::takeRanked() {
  std::vector<RankedRow> rows = std::move(heap_);
  heap_.clear();
  std::sort(rows.begin(), rows.end(), [this](const RankedRow& a, const RankedRow& b) { return before(a, b); });
  return rows;
}

}  // namespace veq::explore
