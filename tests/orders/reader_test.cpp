/*
 * Tests readHistory. It reads a delimited order file from a stream into a History and reports the
 * delimiter, the headers it chose, the header row, the rows read and the rows left out by reason.
 * Otherwise it returns a ReadError with a sentence, a line, any missing column and the headers.
 * The cases cover delimiter detection, guessed and named columns, merging of repeated SKUs within
 * an order, and leaving rows out versus strict refusal. They also cover record-length limits,
 * progress and cancellation, memory per line on a large input, and a real excerpt whose figures
 * were worked out apart from the library.
 */
#include "orders/reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "format/csv.h"
#include "orders/profile.h"

namespace {

using namespace veq;
using orders::LeftOutReason;

// A history as one line of text: "order:sku=pieces,sku=pieces|order:...".
std::string describe(const orders::History& history) {
  // Orders and lines are written in the History's own order. Pieces go through an ostringstream,
  // so 2 prints as 2 and 1.75 as 1.75, which keeps the expected strings short.
  std::string out;
  for (std::size_t o = 0; o < history.orderCount(); ++o) {
    if (o > 0) out += '|';
    out += history.orders[o] + ':';
    bool first = true;
    for (const orders::Line& line : history.linesOf(o)) {
      if (!first) out += ',';
      first = false;
      std::ostringstream pieces;
      pieces << line.pieces;
      out += history.skus[line.sku] + '=' + pieces.str();
    }
  }
  return out;
}

std::variant<orders::ReadResult, orders::ReadError> read(const std::string& text,
                                                         const orders::ReadOptions& options = {}) {
  // The stream is read with the default Control, so there is no progress callback and no cancel
  // flag.
  std::istringstream in(text);
  return orders::readHistory(in, options);
}

TEST(OrdersReader, ReadsOrdersFromEveryForm) {
  struct Case {
    const char* name;
    std::string text;
    std::string history;
    char delimiter;
    std::uint64_t leftOut;
  };
  // The delimiter is chosen from the header row alone, counting commas, semicolons and tabs
  // outside quotes. The most frequent wins and a tie goes to comma. In "a tie is a comma" the data
  // row has more semicolons, yet comma is chosen, and "n;m;k" is no quantity header, so A gets one
  // piece. Header names match ignoring case, spaces and underscores. Rows of one order need not be
  // adjacent, orders keep their first appearance, and a SKU repeated in an order becomes one line
  // with summed pieces. Short rows, cancellations, zeros, non-numbers and empty fields are left
  // out and counted.
  const Case cases[] = {
      {"comma", "Order,SKU,Qty\n1,A,2\n1,B,3\n2,A,1\n", "1:A=2,B=3|2:A=1", ',', 0},
      {"semicolon", "order;sku;qty\r\n1;A;2\r\n2;B;1\r\n", "1:A=2|2:B=1", ';', 0},
      {"tab", "order\tsku\tqty\n1\tA\t2\n", "1:A=2", '\t', 0},
      {"more semicolons than commas", "order;sku;qty;note,x\n1;A;2;a,b\n", "1:A=2", ';', 0},
      {"a tie is a comma", "order,sku,n;m;k\n1,A,x;y;z\n", "1:A=1", ',', 0},
      {"delimiters inside quotes do not count", "\"a;b;c;d\",order,sku\nx,1,A\n", "1:A=1", ',', 0},
      {"quoted field with the delimiter", "order;sku;qty\n\"1;2\";\"A;B\";\"4\"\n", "1;2:A;B=4", ';', 0},
      {"byte order mark", "\xEF\xBB\xBFInvoiceNo,StockCode,Quantity\n7,X,5\n", "7:X=5", ',', 0},
      {"names without case, spaces or underscores", "ORDER_NUMBER,Item No,Pieces\n1,A,2\n", "1:A=2", ',', 0},
      {"an order over rows apart", "order,sku,qty\n1,A,1\n2,B,1\n1,C,1\n2,D,1\n3,E,1\n1,F,1\n",
       "1:A=1,C=1,F=1|2:B=1,D=1|3:E=1", ',', 0},
      {"one SKU on two rows of an order", "order,sku,qty\n1,A,2\n1,B,1\n1,A,5\n", "1:A=7,B=1", ',', 0},
      {"the same SKU apart and in two orders", "order,sku,qty\n1,A,1\n2,A,2\n1,A,3\n", "1:A=4|2:A=2", ',', 0},
      {"texts trimmed", "order,sku,qty\n 1 ,A ,2\n1, A, 3 \n", "1:A=5", ',', 0},
      {"no quantity column: one piece a line", "order,sku,price\n1,A,9.5\n1,B,1\n1,A,1\n", "1:A=2,B=1", ',', 0},
      {"fractional pieces", "order,sku,qty\n1,A,0.5\n1,A,1.25\n", "1:A=1.75", ',', 0},
      {"short rows and other columns", "id,order,sku,qty\n1,a,b,1\n2,c\n", "a:b=1", ',', 1},
      {"cancellations and zeros left out",
       "InvoiceNo,StockCode,Quantity\n1,A,2\nC1,A,-2\n1,B,0\n2,C,x\n,D,1\n3,,1\n4,E,1\n", "1:A=2|4:E=1", ',', 5},
      {"blank lines skipped", "\n\norder,sku\n\n1,A\n\n", "1:A=1", ',', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = read(c.text);
    // The message after ASSERT_TRUE is built only on failure, when the variant holds a ReadError,
    // so the get in it does not throw.
    ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(result)) << std::get<orders::ReadError>(result).sentence;
    const auto& r = std::get<orders::ReadResult>(result);
    EXPECT_EQ(describe(r.history), c.history);
    EXPECT_EQ(r.delimiter, c.delimiter);
    EXPECT_EQ(r.leftOut.rows, c.leftOut);
  }
}

TEST(OrdersReader, CountsRowsLeftOutByReason) {
  const std::string text =
      "InvoiceNo,StockCode,Quantity\n"  // line 1
      "1,A,2\n"                         // 2
      "C1,A,-2\n"                       // 3: a cancellation
      "1,B,0\n"                         // 4
      "2,C,x\n"                         // 5
      ",D,1\n"                          // 6
      "3,,1\n"                          // 7
      "\"4\n\",E,-1\n"                  // 8, a record over two lines
      "5,F,\n"                          // 10
      "6,G,1\n";                        // 11
  const auto result = read(text);
  ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(result));
  const auto& r = std::get<orders::ReadResult>(result);
  EXPECT_EQ(r.rows, 9u);
  EXPECT_EQ(r.leftOut.rows, 7u);
  struct Row {
    LeftOutReason reason;
    std::uint64_t count;
    std::size_t first;
  };
  // The rows follow the order the summary lists the reasons in, and firstLine is indexed by the
  // reason's enum value.
  constexpr Row rows[] = {
      {LeftOutReason::QuantityNotPositive, 3, 3},
      {LeftOutReason::QuantityNotNumber, 2, 5},
      {LeftOutReason::EmptyOrder, 1, 6},
      {LeftOutReason::EmptySku, 1, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(orders::leftOutPhrase(row.reason)));
    EXPECT_EQ(r.leftOut.count(row.reason), row.count);
    EXPECT_EQ(r.leftOut.firstLine[static_cast<std::size_t>(row.reason)], row.first);
  }
  // The kept examples follow file order, and each example holds the field that caused it, such as
  // "-2" for the cancellation.
  ASSERT_EQ(r.leftOut.examples.size(), orders::LeftOut::kExamples);
  const std::size_t lines[] = {3, 4, 5, 6, 7};
  for (std::size_t i = 0; i < std::size(lines); ++i) EXPECT_EQ(r.leftOut.examples[i].line, lines[i]);
  EXPECT_EQ(r.leftOut.examples[0].text, "-2");
  EXPECT_EQ(orders::leftOutSummary(r.leftOut),
            "left out 7 rows: 3 with a quantity of zero or less (first at line 3), 2 with a quantity that is not a "
            "number (first at line 5), 1 with an empty order (first at line 6), 1 with an empty SKU (first at line "
            "7)");
  // An empty LeftOut gives its own sentence instead of a count of zero.
  EXPECT_EQ(orders::leftOutSummary({}), "no rows left out");
  EXPECT_EQ(describe(r.history), "1:A=2|6:G=1");
}

TEST(OrdersReader, RefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    std::string text;
    orders::ReadOptions options;
    std::string sentence;
    std::optional<orders::Column> missing;
    std::size_t line;
  };
  // An empty name means that column is guessed from the headers.
  const auto named = [](std::string order, std::string sku, std::string qty) {
    orders::ReadOptions o;
    o.orderColumn = std::move(order);
    o.skuColumn = std::move(sku);
    o.qtyColumn = std::move(qty);
    return o;
  };
  orders::ReadOptions strict;
  strict.strict = true;
  const Case cases[] = {
      {"empty file", "", {}, "the file is empty: it has no header row naming the columns", std::nullopt, 0},
      {"no order column",
       "A,B,Qty\n1,2,3\n",
       {},
       "no order column among the headers \"A\", \"B\", \"Qty\"",
       orders::Column::Order,
       1},
      {"no SKU column",
       "Order;Colour\n1;red\n",
       {},
       "no SKU column among the headers \"Order\", \"Colour\"",
       orders::Column::Sku,
       1},
      {"a named column absent", "order,sku,qty\n1,A,1\n", named("", "", "Amount"),
       "no quantity column \"Amount\" among the headers \"order\", \"sku\", \"qty\"", orders::Column::Quantity, 1},
      {"binary header",
       std::string("\x01\xFF\x00,\x80", 5) + "\n",
       {},
       "no order column among the headers \"\\x01\\xFF\\x00\", \"\\x80\"",
       orders::Column::Order,
       1},
      {"header but no rows",
       "order,sku\n",
       {},
       "the file has no usable order line: it has a header but no rows",
       std::nullopt,
       0},
      {"no usable row",
       "order,sku,qty\n1,A,0\n2,B,-1\n",
       {},
       "the file has no usable order line (left out 2 rows: 2 with a quantity of zero or less (first at line 2))",
       std::nullopt,
       0},
      {"malformed record", "order,sku\n1,A\n2,\"B\n", {}, "line 3: a quoted field is not closed", std::nullopt, 3},
      {"strict: a negative quantity", "order,sku,Quantity\n1,A,2\nC1,A,-2\n", strict,
       "line 3, column \"Quantity\": the quantity \"-2\" is zero or less", std::nullopt, 3},
      {"strict: not a number", "order,sku,qty\n1,A,two\n", strict,
       "line 2, column \"qty\": the quantity \"two\" is not a number", std::nullopt, 2},
      {"strict: an empty SKU", "order,Item\n1,\n", strict, "line 2, column \"Item\": the SKU is empty", std::nullopt,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = read(c.text, c.options);
    ASSERT_TRUE(std::holds_alternative<orders::ReadError>(result));
    const auto& e = std::get<orders::ReadError>(result);
    EXPECT_EQ(e.sentence, c.sentence);
    EXPECT_EQ(e.missingColumn, c.missing);
    EXPECT_EQ(e.line, c.line);
  }
}

// Named columns are matched ignoring case and win over guessing: "customer" takes the Customer
// header for orders, and the SKU is named "Order". The results give back the header text as
// written in the file, and qtyHeader is empty because no quantity column was found.
TEST(OrdersReader, NamedColumnsWinOverGuesses) {
  orders::ReadOptions options;
  options.orderColumn = "customer";
  options.skuColumn = "Order";
  const auto result = read("Order,Customer,SKU\nA,c1,x\nB,c1,y\n", options);
  ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(result));
  const auto& r = std::get<orders::ReadResult>(result);
  EXPECT_EQ(describe(r.history), "c1:A=1,B=1");
  EXPECT_EQ(r.orderHeader, "Customer");
  EXPECT_EQ(r.skuHeader, "Order");
  EXPECT_FALSE(r.qtyHeader);

  // A column named for one purpose is not guessed for another.
  options.orderColumn.clear();
  options.skuColumn = "order";
  const auto guessed = read("Order,Invoice,SKU\nA,i1,x\nB,i1,y\n", options);
  ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(guessed));
  EXPECT_EQ(describe(std::get<orders::ReadResult>(guessed).history), "i1:A=1,B=1");
}

// The header row comes back with the history and with a refusal after it, so
// that a window offers the file's columns without reading the file twice.
TEST(OrdersReader, GivesTheHeaderRowWithTheHistoryAndWithARefusal) {
  const std::vector<std::string> headers{"Order", "Customer", "SKU"};
  const auto result = read("Order;Customer;SKU\nA;c1;x\n");
  ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(result));
  EXPECT_EQ(std::get<orders::ReadResult>(result).headers, headers);

  // A missing column and a file with no usable row still return the headers they read, while an
  // empty file has none.
  const auto missing = read("Ticket,Thing\nA,x\n");
  ASSERT_TRUE(std::holds_alternative<orders::ReadError>(missing));
  EXPECT_EQ(std::get<orders::ReadError>(missing).headers, (std::vector<std::string>{"Ticket", "Thing"}));

  const auto unusable = read("Order,SKU,Qty\nA,x,0\n");
  ASSERT_TRUE(std::holds_alternative<orders::ReadError>(unusable));
  EXPECT_EQ(std::get<orders::ReadError>(unusable).headers, (std::vector<std::string>{"Order", "SKU", "Qty"}));

  const auto empty = read("");
  ASSERT_TRUE(std::holds_alternative<orders::ReadError>(empty));
  EXPECT_TRUE(std::get<orders::ReadError>(empty).headers.empty());
}

// noQtyColumn overrides both a guessed and a named quantity column. Each row counts as one piece
// and none is left out, so A gets 2.
TEST(OrdersReader, NoQuantityColumnCountsOnePieceARow) {
  struct Case {
    const char* name;
    std::string qtyColumn;
  };
  const Case cases[] = {{"guessed column ignored", ""}, {"named column ignored", "qty"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orders::ReadOptions options;
    options.qtyColumn = c.qtyColumn;
    options.noQtyColumn = true;
    // The negative quantity would leave its row out if the column were read.
    const auto result = read("order,sku,qty\n1,A,5\n1,A,-2\n1,B,3\n", options);
    ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(result)) << std::get<orders::ReadError>(result).sentence;
    const auto& r = std::get<orders::ReadResult>(result);
    EXPECT_EQ(describe(r.history), "1:A=2,B=1");
    EXPECT_FALSE(r.qtyHeader);
    EXPECT_EQ(r.leftOut.rows, 0u);
  }
}

// A 200,000-character field is read whole, while a record longer than kMaxRecordLength is refused
// with its line, and the message states the limit.
TEST(OrdersReader, RefusesARecordOverTheLimitAndKeepsReadingLongFields) {
  const std::string longSku(200000, 'x');
  auto result = read("order,sku\n1," + longSku + "\n1,B\n");
  ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(result));
  EXPECT_EQ(std::get<orders::ReadResult>(result).history.skus[0], longSku);

  result = read("order,sku\n1,A\n1," + std::string(format::kMaxRecordLength + 10, 'x') + "\n");
  ASSERT_TRUE(std::holds_alternative<orders::ReadError>(result));
  EXPECT_EQ(std::get<orders::ReadError>(result).sentence, "line 3: the record is longer than 1048576 characters");

  // A header line over the limit: the delimiter is looked for only within it.
  result = read(std::string(format::kMaxRecordLength + 10, ';') + "\n");
  ASSERT_TRUE(std::holds_alternative<orders::ReadError>(result));
  EXPECT_EQ(std::get<orders::ReadError>(result).line, 1u);
}

TEST(OrdersReader, CancelsAndReportsProgress) {
  std::string text = "order,sku,qty\n";
  // The 20,000 rows make 5000 orders of four rows each over 97 SKUs, which is enough text for more
  // than one progress report.
  for (int i = 0; i < 20000; ++i) text += std::to_string(i / 4) + ",SKU" + std::to_string(i % 97) + ",1\n";
  std::vector<std::uint64_t> reports;
  orders::Control control;
  control.progress = [&](std::uint64_t bytes) { reports.push_back(bytes); };
  std::istringstream in(text);
  const auto result = orders::readHistory(in, {}, control);
  ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(result));
  ASSERT_GE(reports.size(), 2u);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  // The reports carry byte counts that never fall, and the last report equals the whole input
  // size.
  EXPECT_EQ(reports.back(), text.size());

  // The flag is reached through control.cancel, so it must outlive the call. The progress callback
  // sets it, and the reader then returns the cancellation sentence instead of a history.
  std::atomic<bool> cancel = false;
  control.cancel = &cancel;
  control.progress = [&](std::uint64_t) { cancel = true; };
  std::istringstream again(text);
  const auto cancelled = orders::readHistory(again, {}, control);
  ASSERT_TRUE(std::holds_alternative<orders::ReadError>(cancelled));
  EXPECT_EQ(std::get<orders::ReadError>(cancelled).sentence, "the reading was cancelled");
}

// Every SKU once: the profile is right and the history keeps each text once,
// its lines at 16 bytes and its orders at a few.
TEST(OrdersReader, ManyDistinctSkusStayBounded) {
  // Each order gets two rows, and every row names a new SKU, so SKUs, lines and orders all grow
  // with the input.
  constexpr std::size_t kSkus = 200000;
  std::string text = "order,sku,qty\n";
  for (std::size_t i = 0; i < kSkus; ++i) text += std::to_string(i / 2) + ",S" + std::to_string(i) + ",3\n";
  const auto result = read(text);
  ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(result));
  const auto& h = std::get<orders::ReadResult>(result).history;
  EXPECT_EQ(h.skus.size(), kSkus);
  EXPECT_EQ(h.lines.size(), kSkus);
  EXPECT_EQ(h.orderCount(), kSkus / 2);
  // The lines' capacity and the orderStart entries at 4 bytes each must stay within 32 bytes per
  // line.
  const std::size_t bytes = h.lines.capacity() * sizeof(orders::Line) + h.orderStart.capacity() * 4;
  EXPECT_LE(bytes, 32 * h.lines.size());
  const orders::Profile p = orders::profileOf(h);
  EXPECT_EQ(p.skus, kSkus);
  EXPECT_EQ(p.medianLinesPerOrder, 2);
  EXPECT_EQ(p.p90LinesPerOrder, 2u);
  EXPECT_DOUBLE_EQ(p.meanPiecesPerLine, 3);
  // Every SKU has exactly one line, so the top 5 percent of SKUs carry exactly 5 percent of the
  // lines, and the top half carries half.
  EXPECT_DOUBLE_EQ(p.topShares[0].lineShare, 0.05);
  EXPECT_DOUBLE_EQ(p.topShares[3].lineShare, 0.5);
  EXPECT_EQ(p.curve.size(), orders::kCurveSteps + 1);
}

// An excerpt of a real history, its figures worked out apart from the library.
TEST(OrdersReader, ReadsARealHistory) {
  // VEQ_SOURCE_DIR in the environment overrides the compiled-in VEQ_TEST_SOURCE_DIR. The file is
  // opened in binary mode so that its bytes reach the reader unchanged.
  const char* root = std::getenv("VEQ_SOURCE_DIR");
  const std::string path =
      std::string(root ? root : VEQ_TEST_SOURCE_DIR) + "/tests/data/orders/online-retail-excerpt.csv";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const auto result = orders::readHistory(in, {});
  ASSERT_TRUE(std::holds_alternative<orders::ReadResult>(result));
  const auto& r = std::get<orders::ReadResult>(result);
  EXPECT_EQ(r.rows, 298u);
  EXPECT_EQ(r.leftOut.rows, 9u);
  EXPECT_EQ(r.leftOut.count(LeftOutReason::QuantityNotPositive), 9u);
  EXPECT_EQ(r.leftOut.firstLine[0], 143u);
  EXPECT_EQ(r.orderHeader, "InvoiceNo");
  EXPECT_EQ(r.skuHeader, "StockCode");
  EXPECT_EQ(r.qtyHeader, "Quantity");

  const orders::Profile p = orders::profileOf(r.history);
  EXPECT_EQ(p.orders, 30u);
  // The 289 kept rows make 288 lines, as a SKU repeated within an order merges into one line. The
  // mean is 288 / 30 = 9.6.
  EXPECT_EQ(p.lines, 288u);
  EXPECT_EQ(p.skus, 203u);
  EXPECT_DOUBLE_EQ(p.pieces, 6615);
  EXPECT_DOUBLE_EQ(p.meanLinesPerOrder, 9.6);
  EXPECT_DOUBLE_EQ(p.medianLinesPerOrder, 8.5);
  EXPECT_EQ(p.p90LinesPerOrder, 19u);
  EXPECT_EQ(p.maxLinesPerOrder, 34u);
  EXPECT_DOUBLE_EQ(p.meanPiecesPerLine, 6615.0 / 288);
  const double shares[] = {46.0 / 288, 76.0 / 288, 119.0 / 288, 187.0 / 288};
  for (std::size_t i = 0; i < std::size(shares); ++i) EXPECT_DOUBLE_EQ(p.topShares[i].lineShare, shares[i]);
  const auto top = orders::popularityOrder(r.history);
  EXPECT_EQ(r.history.skus[top[0]], "85123A");
  EXPECT_EQ(r.history.skus[top[1]], "84029G");
  EXPECT_EQ(orders::suggestedInputs(p).skus.derivation, "203 distinct SKUs in 288 lines");
}

}  // namespace
