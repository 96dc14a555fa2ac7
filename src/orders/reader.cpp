/*
 * Reads a CSV order history into an interned History grouped by order. readWithHeaders reads the
 * header row and finds the three columns, first by the names a planner gave and then by the usual
 * headers, then streams the records: rows with an empty order or SKU or an unusable quantity are
 * counted as left out, or end a strict reading, and kept rows are interned through Interned and
 * then grouped and merged by groupLines. readHistory hands the header row to the caller on success
 * and on error, and leftOutSummary turns the counts into one sentence.
 */
#include "orders/reader.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <unordered_set>

#include "format/csv.h"
#include "format/numberforms.h"

namespace veq::orders {

namespace {

// Room for each column's usual headers; unused places stay empty.
constexpr std::size_t kUsualHeaders = 20;

// Rows of kColumns follow the Column order, since columnName and readWithHeaders index the table
// by the Column value.
struct ColumnRow {
  Column column;
  std::string_view name;  // as sentences name it
  // Usual headers, lower case without spaces or underscores.
  std::array<std::string_view, kUsualHeaders> headers;
};

// These headers must already be in normalized form, as guessedColumn compares them with normalized
// keys.
constexpr ColumnRow kColumns[] = {
    {Column::Order, "order", {"order",      "orderid",       "orderno",     "ordernr",       "ordernumber",
                              "ordercode",  "orderref",      "invoice",     "invoiceid",     "invoiceno",
                              "invoicenr",  "invoicenumber", "transaction", "transactionid", "shipment",
                              "shipmentid", "delivery",      "deliveryid",  "deliveryno",    "picklist"}},
    {Column::Sku, "SKU", {"sku",           "skuid",       "skucode",    "item",      "itemno",
                          "itemid",        "itemcode",    "itemnumber", "product",   "productid",
                          "productno",     "productcode", "article",    "articleno", "articleid",
                          "articlenumber", "stockcode",   "material",   "partno",    "partnumber"}},
    {Column::Quantity,
     "quantity",
     {"qty",     "quantity",  "pieces",    "pcs",   "units", "orderqty", "orderedqty", "qtyordered", "quantityordered",
      "pickqty", "pickedqty", "qtypicked", "count", "",      "",         "",           "",           "",
      "",        ""}},
};

struct ReasonRow {
  LeftOutReason reason;
  std::string_view phrase;    // after a count in a summary
  std::string_view sentence;  // why a row cannot be read, for strict reading
  Column column;
};

constexpr ReasonRow kReasons[] = {
    {LeftOutReason::QuantityNotPositive, "with a quantity of zero or less", "is zero or less", Column::Quantity},
    {LeftOutReason::QuantityNotNumber, "with a quantity that is not a number", "is not a number", Column::Quantity},
    {LeftOutReason::EmptyOrder, "with an empty order", "is empty", Column::Order},
    {LeftOutReason::EmptySku, "with an empty SKU", "is empty", Column::Sku},
};
// This checks only the count; kReasons must also list its rows in LeftOutReason order, as
// reasonRow and readWithHeaders index it by the reason's value.
static_assert(std::size(kReasons) == kLeftOutReasons);

const ReasonRow& reasonRow(LeftOutReason reason) { return kReasons[static_cast<std::size_t>(reason)]; }

// Headers are compared without case, spaces or underscores.
std::string normalized(std::string_view header) {
  // After trimming, every space and underscore is dropped and ASCII capitals are lowered, so
  // "Order ID" and "order_id" both become "orderid".
  std::string out;
  for (const char c : format::trimmed(header)) {
    if (c == ' ' || c == '_') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

std::string quotedHeaders(const std::vector<std::string>& headers) {
  // A listing stays readable however wide the file is.
  constexpr std::size_t kListed = 20;
  std::string out;
  // At most twenty headers are quoted; with 25 headers the text ends in " and 5 other headers".
  for (std::size_t i = 0; i < headers.size() && i < kListed; ++i) {
    if (i > 0) out += ", ";
    out += '"' + format::printableText(headers[i]) + '"';
  }
  if (headers.size() > kListed)
    out += " and " + format::groupedNumber(headers.size() - kListed) + " other " +
           std::string(format::plural(headers.size() - kListed, "header", "headers"));
  return out;
}

std::optional<std::size_t> namedColumn(const std::string& named, const std::vector<std::string>& keys) {
  // The planner's name is normalized like the headers, and the leftmost column with that key is
  // taken.
  const std::string key = normalized(named);
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return i;
  return std::nullopt;
}

// The first column with one of the usual headers that no named column took.
std::optional<std::size_t> guessedColumn(const ColumnRow& row, const std::vector<std::string>& keys,
                                         const std::vector<bool>& taken) {
  // Columns are scanned left to right, so the leftmost column with any usual header wins, whatever
  // that header's place in the row; columns claimed by a named option are skipped.
  for (std::size_t i = 0; i < keys.size(); ++i)
    for (const std::string_view header : row.headers)
      if (!taken[i] && !header.empty() && keys[i] == header) return i;
  return std::nullopt;
}

// A quantity: a whole decimal number, blanks around it allowed. Plain digits
// take a short path, as nearly every row holds them.
std::optional<double> quantityOf(std::string_view text) {
  text = format::trimmed(text);
  if (text.empty()) return std::nullopt;
  // Up to 15 digits stays below 1e15, so the integer sum is exact and converts to a double
  // exactly.
  if (text.size() <= 15 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::uint64_t n = 0;
    for (const char c : text) n = n * 10 + static_cast<std::uint64_t>(c - '0');
    return static_cast<double>(n);
  }
  // Other text must pass format::isWholeNumber, and a value that does not read as finite is
  // refused.
  if (!format::isWholeNumber(text)) return std::nullopt;
  const double value = format::leadingNumberValue(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Interned texts: the set holds indices into the vector of texts and finds
// them by the text itself, so each text is stored once.
class Interned {
 public:
  explicit Interned(std::vector<std::string>& texts) : texts_(texts), set_(0, Hash{&texts_}, Equal{&texts_}) {}

  // The lookup takes the view directly through the transparent hash and equality; a new text gets
  // its position in the vector as index, so indices run 0, 1, 2 in order of first appearance, and
  // holding indices keeps entries valid when the vector reallocates.
  std::uint32_t index(std::string_view text) {
    const auto found = set_.find(text);
    if (found != set_.end()) return *found;
    const auto index = static_cast<std::uint32_t>(texts_.size());
    texts_.emplace_back(text);
    set_.insert(index);
    return index;
  }

 private:
  struct Hash {
    using is_transparent = void;
    const std::vector<std::string>* texts;
    // Both overloads hash the same text, so a stored index and a looked-up view of the same text
    // meet in one bucket.
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    std::size_t operator()(std::uint32_t index) const { return (*this)(std::string_view((*texts)[index])); }
  };
  struct Equal {
    using is_transparent = void;
    const std::vector<std::string>* texts;
    std::string_view view(std::string_view text) const { return text; }
    std::string_view view(std::uint32_t index) const { return (*texts)[index]; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return view(a) == view(b);
    }
  };

  std::vector<std::string>& texts_;
  std::unordered_set<std::uint32_t, Hash, Equal> set_;
};

// The kept rows grouped by order (in order of first appearance, rows kept in
// file order within one), an order's rows on one SKU merged into one line.
void groupLines(History& history, std::vector<std::uint32_t>& rowOrder, bool adjacent) {
  const std::size_t orders = history.orders.size();
  std::vector<Line> grouped;
  // Scattered orders get a counting sort by order number that keeps file order within each order;
  // rows of orders 0, 1, 0 give start 0, 2, 3 and the lines in file rows 1, 3, 2.
  if (!adjacent) {
    std::vector<std::uint32_t> start(orders + 1, 0);
    for (const std::uint32_t order : rowOrder) ++start[order + 1];
    for (std::size_t i = 0; i < orders; ++i) start[i + 1] += start[i];
    grouped.resize(history.lines.size());
    std::vector<std::uint32_t> at(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < rowOrder.size(); ++i) grouped[at[rowOrder[i]]++] = history.lines[i];
    history.lines.swap(grouped);
    history.orderStart = std::move(start);
  } else {
    history.orderStart.assign(orders + 1, 0);
    for (const std::uint32_t order : rowOrder) ++history.orderStart[order + 1];
    for (std::size_t i = 0; i < orders; ++i) history.orderStart[i + 1] += history.orderStart[i];
  }
  // The row orders and the scratch buffer are freed before merging, which lowers peak memory.
  std::vector<std::uint32_t>().swap(rowOrder);
  std::vector<Line>().swap(grouped);

  // Merged in place: each SKU's position in the order being merged, marked
  // with that order's number so the marks need no clearing.
  std::vector<std::uint32_t> mark(history.skus.size(), UINT32_MAX);
  std::vector<std::uint32_t> position(history.skus.size(), 0);
  std::size_t out = 0;
  // out never passes i, so writing lines[out] never overwrites an unread line, and
  // orderStart[order] is rewritten only after begin and end were read from it; orders stay below
  // UINT32_MAX, so the initial mark matches no order.
  for (std::size_t order = 0; order < orders; ++order) {
    const std::size_t begin = history.orderStart[order];
    const std::size_t end = history.orderStart[order + 1];
    history.orderStart[order] = static_cast<std::uint32_t>(out);
    for (std::size_t i = begin; i < end; ++i) {
      const Line line = history.lines[i];
      // A repeated SKU in one order adds its pieces to the first line; rows A 2, B 1, A 3 become A
      // 5, B 1.
      if (mark[line.sku] == order) {
        history.lines[position[line.sku]].pieces += line.pieces;
      } else {
        mark[line.sku] = static_cast<std::uint32_t>(order);
        position[line.sku] = static_cast<std::uint32_t>(out);
        history.lines[out++] = line;
      }
    }
  }
  history.orderStart[orders] = static_cast<std::uint32_t>(out);
  history.lines.resize(out);
  history.lines.shrink_to_fit();
  history.skus.shrink_to_fit();
  history.orders.shrink_to_fit();
}

std::string lineText(std::size_t line) { return "line " + std::to_string(line); }

}  // namespace

std::string_view columnName(Column column) { return kColumns[static_cast<std::size_t>(column)].name; }

std::string_view leftOutPhrase(LeftOutReason reason) { return reasonRow(reason).phrase; }

namespace {

// The reading itself; `headers` holds the header row once it is read.
std::variant<ReadResult, ReadError> readWithHeaders(std::istream& in, const ReadOptions& options,
                                                    const Control& control, std::vector<std::string>& headers) {
  // The delimiter is detected from the header row and reported in the result.
  format::CsvReader reader(in, format::DelimiterChoice::DetectFromHeader);
  const auto malformed = [](const format::CsvError& e) {
    return ReadError{lineText(e.line) + ": " + e.sentence, e.line, std::nullopt, {}};
  };
  // Without a flag the reading cannot be cancelled.
  const auto cancelled = [&] { return control.cancel && control.cancel->load(std::memory_order_relaxed); };
  const ReadError cancelError{"the reading was cancelled", 0, std::nullopt, {}};

  const auto header = reader.next();
  if (std::holds_alternative<format::CsvEnd>(header))
    return ReadError{"the file is empty: it has no header row naming the columns", 0, std::nullopt, {}};
  if (const auto* e = std::get_if<format::CsvError>(&header)) return malformed(*e);

  ReadResult result;
  result.delimiter = reader.delimiter();
  // Only the first fieldCount() entries of fields() belong to the row just read.
  headers.assign(reader.fields().begin(), reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
  std::vector<std::string> keys;
  for (const std::string& h : headers) keys.push_back(normalized(h));

  // named is indexed by the Column value, like kColumns.
  const std::string* named[] = {&options.orderColumn, &options.skuColumn, &options.qtyColumn};
  std::array<std::optional<std::size_t>, std::size(kColumns)> index{};
  std::vector<bool> taken(keys.size(), false);
  // Every named column is matched first and marked taken, so no guess for another column can pick
  // it.
  for (const ColumnRow& row : kColumns) {
    const auto c = static_cast<std::size_t>(row.column);
    if (named[c]->empty()) continue;
    index[c] = namedColumn(*named[c], keys);
    if (index[c]) taken[*index[c]] = true;
  }
  for (const ColumnRow& row : kColumns) {
    const auto c = static_cast<std::size_t>(row.column);
    // noQtyColumn drops the quantity column even when one was named.
    if (row.column == Column::Quantity && options.noQtyColumn) {
      index[c].reset();
      continue;
    }
    if (named[c]->empty()) index[c] = guessedColumn(row, keys, taken);
    // Without a quantity column each line is one piece, unless one was named.
    if (index[c] || (row.column == Column::Quantity && named[c]->empty())) continue;
    const std::string what =
        named[c]->empty() ? "no " + std::string(row.name) + " column"
                          : "no " + std::string(row.name) + " column \"" + format::printableText(*named[c]) + "\"";
    // The error carries the header line and the missing column so that a tool can add its option's
    // name.
    return ReadError{what + " among the headers " + quotedHeaders(headers), reader.lineNumber(), row.column, {}};
  }
  // Order and SKU are sure to be found here, since the loop above returns an error otherwise.
  const std::size_t orderAt = *index[0];
  const std::size_t skuAt = *index[1];
  const std::optional<std::size_t> qtyAt = index[2];
  result.orderHeader = headers[orderAt];
  result.skuHeader = headers[skuAt];
  if (qtyAt) result.qtyHeader = headers[*qtyAt];

  History& history = result.history;
  Interned orders(history.orders);
  Interned skus(history.skus);
  std::vector<std::uint32_t> rowOrder;  // each kept row's order, beside history.lines
  bool adjacent = true;                 // every order's rows one run so far
  std::uint32_t lastOrder = UINT32_MAX;
  // The cancel flag and progress are checked only after at least 65,536 more bytes, not on every
  // row.
  constexpr std::uint64_t kReportEvery = 1 << 16;  // bytes between progress reports
  std::uint64_t reported = 0;
  const std::string empty;  // a field a short row lacks

  while (true) {
    if (reader.bytesRead() - reported >= kReportEvery) {
      if (cancelled()) return cancelError;
      reported = reader.bytesRead();
      if (control.progress) control.progress(reported);
    }
    const auto read = reader.next();
    if (std::holds_alternative<format::CsvEnd>(read)) break;
    if (const auto* e = std::get_if<format::CsvError>(&read)) return malformed(*e);
    ++result.rows;
    const auto& fields = reader.fields();
    const auto field = [&](std::size_t at) -> const std::string& {
      // A short row reads its missing fields as empty text, so it is left out with an empty order
      // or SKU, or with a quantity that is not a number, rather than failing.
      return at < reader.fieldCount() ? fields[at] : empty;
    };
    const std::string_view order = format::trimmed(field(orderAt));
    const std::string_view sku = format::trimmed(field(skuAt));
    std::optional<double> pieces = 1.0;
    if (qtyAt) pieces = quantityOf(field(*qtyAt));

    std::optional<LeftOutReason> reason;
    std::size_t column = 0;
    // Reasons are tried in this order, so a row with both an empty order and a bad quantity counts
    // only as an empty order.
    if (order.empty()) {
      reason = LeftOutReason::EmptyOrder, column = orderAt;
    } else if (sku.empty()) {
      reason = LeftOutReason::EmptySku, column = skuAt;
    } else if (!pieces) {
      reason = LeftOutReason::QuantityNotNumber, column = *qtyAt;
    } else if (!(*pieces > 0)) {
      // Zero and negative quantities are left out.
      reason = LeftOutReason::QuantityNotPositive, column = *qtyAt;
    }
    if (reason) {
      const ReasonRow& row = reasonRow(*reason);
      const std::string text = format::printableText(format::trimmed(field(column)));
      // In strict reading the first such row ends the reading with an error naming its line, the
      // column header and the value.
      if (options.strict) {
        const std::string value = text.empty() ? "the " + std::string(columnName(row.column))
                                               : "the " + std::string(columnName(row.column)) + " \"" + text + "\"";
        return ReadError{lineText(reader.lineNumber()) + ", column \"" + format::printableText(headers[column]) +
                             "\": " + value + " " + std::string(row.sentence),
                         reader.lineNumber(),
                         std::nullopt,
                         {}};
      }
      LeftOut& leftOut = result.leftOut;
      const auto r = static_cast<std::size_t>(*reason);
      ++leftOut.rows;
      // The post-increment reads the old count, so firstLine is set only by the first row of each
      // reason.
      if (leftOut.byReason[r]++ == 0) leftOut.firstLine[r] = reader.lineNumber();
      if (leftOut.examples.size() < LeftOut::kExamples)
        leftOut.examples.push_back({reader.lineNumber(), *reason, text});
      continue;
    }

    // Line and order indices are 32-bit, and keeping lines below UINT32_MAX also keeps order
    // numbers apart from the UINT32_MAX marker used by lastOrder and groupLines.
    if (history.lines.size() >= UINT32_MAX)
      return ReadError{lineText(reader.lineNumber()) + ": the history has more lines than can be kept (" +
                           format::groupedNumber(UINT32_MAX) + ")",
                       reader.lineNumber(),
                       std::nullopt,
                       {}};
    const std::size_t ordersBefore = history.orders.size();
    const std::uint32_t o = orders.index(order);
    // Returning to an order seen before, but not the previous row's, means its rows are split, so
    // groupLines must sort; an index below ordersBefore marks an old order.
    if (o != lastOrder && o < ordersBefore) adjacent = false;
    lastOrder = o;
    rowOrder.push_back(o);
    history.lines.push_back({skus.index(sku), *pieces});
  }
  // The last stretch of under 65,536 bytes is checked and reported here, once the end is reached.
  if (cancelled()) return cancelError;
  if (control.progress) control.progress(reader.bytesRead());

  if (history.lines.empty()) {
    // A header alone and a file whose every row was left out both fail; the latter names the
    // reasons through the summary.
    const std::string why =
        result.rows == 0 ? ": it has a header but no rows" : " (" + leftOutSummary(result.leftOut) + ")";
    return ReadError{"the file has no usable order line" + why, 0, std::nullopt, {}};
  }
  // Grouping runs only on a complete read, so cancellation and errors skip it.
  groupLines(history, rowOrder, adjacent);
  return result;
}

}  // namespace

std::variant<ReadResult, ReadError> readHistory(std::istream& in, const ReadOptions& options, const Control& control) {
  std::vector<std::string> headers;
  // headers is filled as soon as the header row is read, even when an error follows, and is moved
  // into whichever alternative came back.
  auto read = readWithHeaders(in, options, control, headers);
  if (auto* error = std::get_if<ReadError>(&read))
    error->headers = std::move(headers);
  else
    std::get<ReadResult>(read).headers = std::move(headers);
  return read;
}

std::string leftOutSummary(const LeftOut& leftOut) {
  if (leftOut.rows == 0) return "no rows left out";
  std::string out = "left out " + format::counted(leftOut.rows, "row", "rows") + ": ";
  bool first = true;
  for (const ReasonRow& row : kReasons) {
    const auto r = static_cast<std::size_t>(row.reason);
    if (leftOut.byReason[r] == 0) continue;
    if (!first) out += ", ";
    first = false;
    out += format::groupedNumber(leftOut.byReason[r]) + " " + std::string(row.phrase) + " (first at line " +
           std::to_string(leftOut.firstLine[r]) + ")";
  }
  return out;
}

}  // namespace veq::orders
