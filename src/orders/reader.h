#pragma once
// Reading a planner's order history from CSV: a header row names the columns
// (found by name, or named by the planner), each further row is one line of
// one order. Rows that cannot be a pick are left out and counted, so the
// planner sees what the figures rest on.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orders/history.h"

namespace veq::orders {

struct ReadOptions {
  // A column's header text (compared without case, spaces or underscores);
  // empty: guessed from the usual names.
  std::string orderColumn;
  std::string skuColumn;
  std::string qtyColumn;
  // The first row that would be left out is an error instead.
  bool strict = false;
  // No quantity column, whatever the headers: each row is one piece. A
  // planner chooses it when the guessed column holds something else.
  bool noQtyColumn = false;
};

// What lets a caller run the reading on a worker thread: a flag it may set to
// stop, and a report of the bytes read so far (now and then, not every row).
struct Control {
  const std::atomic<bool>* cancel = nullptr;
  std::function<void(std::uint64_t bytesRead)> progress;
};

enum class Column { Order, Sku, Quantity };
// "order", "SKU", "quantity": as sentences name the column.
std::string_view columnName(Column column);

// Why a row was left out.
enum class LeftOutReason { QuantityNotPositive, QuantityNotNumber, EmptyOrder, EmptySku };
inline constexpr std::size_t kLeftOutReasons = 4;
// "with a quantity of zero or less", ...: the phrase a summary uses.
std::string_view leftOutPhrase(LeftOutReason reason);

struct LeftOutRow {
  std::size_t line = 0;  // file line of the record, 1-based, the header is line 1
  LeftOutReason reason = LeftOutReason::QuantityNotPositive;
  std::string text;  // the offending field as read (printable), empty for an empty field
};

struct LeftOut {
  inline static constexpr std::size_t kExamples = 5;
  std::uint64_t rows = 0;
  std::array<std::uint64_t, kLeftOutReasons> byReason{};
  std::array<std::size_t, kLeftOutReasons> firstLine{};  // 0 when none
  std::vector<LeftOutRow> examples;                      // the first kExamples rows left out

  std::uint64_t count(LeftOutReason reason) const { return byReason[static_cast<std::size_t>(reason)]; }
};

struct ReadResult {
  History history;
  LeftOut leftOut;
  std::uint64_t rows = 0;  // records after the header
  char delimiter = ',';
  // The headers of the columns used, as they stand in the file; no quantity
  // header when the file has none (each line is then one piece).
  std::string orderHeader;
  std::string skuHeader;
  std::optional<std::string> qtyHeader;
  std::vector<std::string> headers;  // the whole header row, for a choice of columns
};

struct ReadError {
  std::string sentence;  // a full sentence, without a hint at any option
  std::size_t line = 0;  // the line it concerns, 0 when none
  // The column that could not be found; a tool adds its option's name, e.g.
  // "(name it with --order-column)".
  std::optional<Column> missingColumn;
  // The header row when it was read, so that a window can offer its columns
  // without reading the file again.
  std::vector<std::string> headers;
};

std::variant<ReadResult, ReadError> readHistory(std::istream& in, const ReadOptions& options,
                                                const Control& control = {});

// "left out 1,234 rows: 1,100 with a quantity of zero or less (first at line
// 12), 134 with an empty SKU (first at line 40)"; "no rows left out" when none.
std::string leftOutSummary(const LeftOut& leftOut);

}  // namespace veq::orders
