/*
 * Tests columnText, which maps a column name (a box, a result or "kind") to a plain name, a unit
 * and a flag for whether the column counts something. Names it does not know, such as "error" or a
 * raw "txtI", give no value. The file also checks that every box rule and result value carries a
 * plain name.
 */
#include "model/columns.h"

#include <gtest/gtest.h>

#include <string>

#include "model/boxes.h"
#include "model/results.h"

namespace veq::model {
namespace {

TEST(ColumnText, NamesBoxesResultsAndKindInPlainWords) {
  struct Case {
    const char* column;
    const char* plainName;
    const char* unit;
  };
  const Case cases[] = {
      {"kind", "Strategy", ""},
      {"Npick", "Pickers", "pickers"},
      {"d", "Aisle length (ft)", "ft"},
      {"Lff", "Labor fatigue factor", ""},
      {"ordersPerHour", "Orders per hour", "orders/h"},
      {"travelTime", "Travel time (min)", "min"},
      {"theta", "Theta (fraction of non-empty orders)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const auto text = columnText(c.column);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->plainName, c.plainName);
    EXPECT_EQ(text->unit, c.unit);
  }
  // Only the bare box name is known as a column; the "txt" form is not.
  EXPECT_FALSE(columnText("error").has_value());
  EXPECT_FALSE(columnText("txtI").has_value());
}

TEST(ColumnText, EveryBoxAndResultHasAPlainName) {
  for (const BoxRule& r : boxRules()) EXPECT_FALSE(r.plainName.empty()) << r.name;
  for (const ResultValue& v : resultValues()) EXPECT_FALSE(v.plainName.empty()) << v.name;
}

// A box holding a whole number counts something, and an axis ticks on whole numbers.
TEST(ColumnText, CountsAreTheBoxesOfWholeNumbers) {
  struct Case {
    const char* column;
    bool count;
  };
  // Nch is stored as a double, so it is not a count, while the strategy kind is.
  const Case cases[] = {{"Npick", true},          {"Nz", true}, {"I", true},
                        {"kind", true},           {"d", false}, {"Nch", false},
                        {"ordersPerHour", false}, {"p", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    ASSERT_TRUE(columnText(c.column).has_value());
    EXPECT_EQ(columnText(c.column)->count, c.count);
  }
}

}  // namespace
}  // namespace veq::model
