// An order history's figures as name,value rows and as a table, and the rows
// left out as standard error reports them.
#include "table/orderprofile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "orders/reader.h"

namespace {

using namespace veq;

// History read with default options. If the read fails, the failure is recorded and std::get then
// throws.
orders::ReadResult readOf(const std::string& csv) {
  std::istringstream in(csv);
  auto read = orders::readHistory(in, {});
  EXPECT_TRUE(std::holds_alternative<orders::ReadResult>(read));
  return std::get<orders::ReadResult>(std::move(read));
}

// Three orders of 1, 2 and 4 lines on 5 SKUs (a on 3 lines, b on 2), 14
// pieces; one row left out.
const std::string kHistory =
    "Order,SKU,Qty\n"
    "1,a,1\n"
    "2,a,2\n2,b,3\n"
    "3,a,1\n3,b,1\n3,c,4\n3,d,2\n"
    "4,e,0\n";

TEST(OrderProfile, EveryFigureHasARowInOrder) {
  EXPECT_EQ(table::orderFigureNames(),
            (std::vector<std::string>{"orders", "lines", "skus", "linesPerOrderMean", "linesPerOrderMedian",
                                      "linesPerOrderP90", "linesPerOrderMax", "piecesPerLineMean", "top5", "top10",
                                      "top20", "top50", "rowsLeftOut", "S", "n", "Np"}));
  for (const table::OrderFigureRow& row : table::orderFigureRows()) {
    SCOPED_TRACE(row.name);
    // A row that suggests a box has a suggestion text and no label of its own. A plain figure has
    // a label and no suggestion.
    EXPECT_EQ(row.box.has_value(), row.suggestion != nullptr);
    EXPECT_EQ(row.box.has_value(), row.label.empty());
  }
}

// Order 4's only row has a zero quantity and is left out, so there are 3 orders, 7 lines and 4
// SKUs. Lines per order are 1, 2 and 4: mean 7/3, median 2, 90th percentile and maximum 4. Pieces
// are 1+2+3+1+1+4+2 = 14, which over 7 lines is 2. The top 5, 10 and 20 percent all count only a,
// at 3/7. The top half counts a and b, at 5/7.
TEST(OrderProfile, NameValueRowsWorkedByHand) {
  const orders::ReadResult read = readOf(kHistory);
  const table::OrderFigures figures = table::orderFiguresOf(read);
  // 7 lines in 3 orders; 14 pieces in 7 lines; the top SKU (a) of 4 carries
  // 3 of the 7 lines, the top two (a, b) 5.
  EXPECT_EQ(table::orderFiguresCsv(figures),
            "name,value\n"
            "orders,3\n"
            "lines,7\n"
            "skus,4\n"
            "linesPerOrderMean,2.3333333333333335\n"
            "linesPerOrderMedian,2\n"
            "linesPerOrderP90,4\n"
            "linesPerOrderMax,4\n"
            "piecesPerLineMean,2\n"
            "top5,0.42857142857142855\n"
            "top10,0.42857142857142855\n"
            "top20,0.42857142857142855\n"
            "top50,0.7142857142857143\n"
            "rowsLeftOut,1\n"
            "S,4\n"
            "n,2.3333333333333335\n"
            "Np,2\n");
  // These pin the shortest round-trip digits that the expected rows rely on.
  EXPECT_EQ(7.0 / 3, 2.3333333333333335);
  EXPECT_EQ(3.0 / 7, 0.42857142857142855);
  EXPECT_EQ(5.0 / 7, 0.7142857142857143);
}

TEST(OrderProfile, ATableForAReader) {
  const orders::ReadResult read = readOf(kHistory);
  // The table rounds to two decimals (2.33), keeps one decimal for whole means (2.0) and gives
  // shares as percents with one decimal. The suggested S, n and Np repeat the SKUs,
  // lines-per-order and pieces-per-line figures.
  EXPECT_EQ(table::orderFiguresTable(table::orderFiguresOf(read), read),
            "Columns read: order \"Order\", SKU \"SKU\", quantity \"Qty\"\n"
            "\n"
            "Orders                            3\n"
            "Lines                             7\n"
            "SKUs                              4\n"
            "Lines per order, mean             2.33\n"
            "Lines per order, median           2.0\n"
            "Lines per order, 90th percentile  4\n"
            "Lines per order, maximum          4\n"
            "Pieces per line, mean             2.0\n"
            "Lines on the top 5% of SKUs       42.9%\n"
            "Lines on the top 10% of SKUs      42.9%\n"
            "Lines on the top 20% of SKUs      42.9%\n"
            "Lines on the top 50% of SKUs      71.4%\n"
            "Rows left out                     1\n"
            "\n"
            "Suggested inputs:\n"
            "  S   SKUs            4     4 distinct SKUs in 7 lines\n"
            "  n   SKUs per order  2.33  7 lines in 3 orders: 2.33 lines per order on average\n"
            "  Np  Pieces per SKU  2.0   14 pieces in 7 lines: 2.0 pieces per line on average\n");
}

TEST(OrderProfile, RowsLeftOutAreCountedThenShownFirstFew) {
  struct Case {
    const char* name;
    std::string csv;
    std::string report;
  };
  std::string many = "Order,SKU,Qty\n1,a,1\n";
  for (int i = 0; i < 7; ++i) many += "2,b,-" + std::to_string(i + 1) + "\n";
  const Case cases[] = {
      {"none", "Order,SKU\n1,a\n", ""},
      {"one", kHistory,
       "p: left out 1 row: 1 with a quantity of zero or less (first at line 9)\n"
       "p: line 9: left out, with a quantity of zero or less (\"0\")\n"},
      {"an empty field", "Order,SKU\n1,a\n,b\n",
       "p: left out 1 row: 1 with an empty order (first at line 3)\n"
       "p: line 3: left out, with an empty order\n"},
      {"more than are shown", many,
       "p: left out 7 rows: 7 with a quantity of zero or less (first at line 3)\n"
       "p: line 3: left out, with a quantity of zero or less (\"-1\")\n"
       "p: line 4: left out, with a quantity of zero or less (\"-2\")\n"
       "p: line 5: left out, with a quantity of zero or less (\"-3\")\n"
       "p: line 6: left out, with a quantity of zero or less (\"-4\")\n"
       "p: line 7: left out, with a quantity of zero or less (\"-5\")\n"
       "p: and 2 other rows left out\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The prefix starts every line of the report.
    EXPECT_EQ(table::leftOutReport(readOf(c.csv).leftOut, "p: "), c.report);
  }
}

}  // namespace
