// The help's lists come from the tables and its paragraphs fill as typed.
#include "table/help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/boxes.h"
#include "model/results.h"
#include "model/strategy.h"
#include "sim/routing.h"
#include "sim/simulation.h"
#include "sim/storage.h"
#include "table/batch.h"
#include "table/simcolumns.h"

namespace {

using namespace veq;

// Words are packed while the line, indent included, stays within the width. "aaaa bbbbb" is
// exactly 10 and stays on one line, while "aaaa bbbbbb" is 11 and breaks. A word longer than the
// width takes a line of its own. Runs of blanks collapse, and an empty text gives no line at all,
// not even an indent.
TEST(Help, FillsWordsGreedilyWithinTheWidth) {
  struct Case {
    const char* name;
    std::string text;
    std::string indent;
    std::size_t width;
    std::string filled;
  };
  const Case cases[] = {
      {"one line", "a bb ccc", "", 10, "a bb ccc\n"},
      {"exactly the width", "aaaa bbbbb", "", 10, "aaaa bbbbb\n"},
      {"one over", "aaaa bbbbbb", "", 10, "aaaa\nbbbbbb\n"},
      {"indented", "aa bb cc dd", "  ", 8, "  aa bb\n  cc dd\n"},
      {"a long word stands alone", "a bbbbbbbbbbbb c", "", 5, "a\nbbbbbbbbbbbb\nc\n"},
      {"blanks collapse", "  a   b  ", "", 10, "a b\n"},
      {"nothing", "", "  ", 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table::filled(c.text, c.indent, c.width), c.filled);
  }
}

TEST(Help, FillsACommaListBreakingOnlyAfterACommaAndJoinsNames) {
  // "  aa,bb," is 8 characters, and adding "cc," would make 11, over 9, so the break falls after
  // the comma. The last item has no comma.
  EXPECT_EQ(table::filledList({"aa", "bb", "cc", "dd"}, "  ", 9), "  aa,bb,\n  cc,dd\n");
  EXPECT_EQ(table::filledList({"aa", "bb", "cc"}, "", 8), "aa,bb,cc\n");
  EXPECT_EQ(table::filledList({}, "  ", 8), "");
  // The last separator joins only the final pair. One name stands alone, and no names give an
  // empty text.
  EXPECT_EQ(table::listed({"a", "b", "c"}, ", ", " or "), "a, b or c");
  EXPECT_EQ(table::listed({"a"}, ", ", " or "), "a");
  EXPECT_EQ(table::listed({}, ", ", " or "), "");
}

TEST(Help, ListsEveryRowOfItsTable) {
  EXPECT_EQ(table::kindsTaken(), "0 to 6 or sop, sop-zoning, swp, swp-zoning, pas, pas-zoning");
  // The list has one name fewer than the strategy table has rows.
  EXPECT_EQ(table::kindNameList().size(), model::kStrategies.size() - 1);
  EXPECT_EQ(table::routingsTaken(), "s-shape (default), return, midpoint, largest-gap, optimal or all");
  EXPECT_EQ(table::storagesTaken(), "random (default), across, within or all");
  const auto outputs = table::outputColumnNames();
  // The result values come first, in the table's order, followed by error and note.
  ASSERT_EQ(outputs.size(), model::resultValues().size() + 2);
  for (std::size_t i = 0; i < model::resultValues().size(); ++i) EXPECT_EQ(outputs[i], model::resultValues()[i].name);
  EXPECT_EQ(outputs[outputs.size() - 2], "error");
  EXPECT_EQ(outputs.back(), "note");
}

TEST(Help, TheDemandAndStorageParagraphNamesEveryStorageWithinTheWidth) {
  const std::string help = table::demandAndStorageHelp();
  for (const sim::StorageName& s : sim::kStorages) {
    SCOPED_TRACE(s.option);
    EXPECT_NE(help.find(std::string(s.option)), std::string::npos);
  }
  for (const sim::DemandName& d : sim::kDemands) EXPECT_NE(help.find(std::string(d.name)), std::string::npos);
  // Each line of the help is measured. find gives npos on the last line, and min clamps it to the
  // help's end.
  std::size_t start = 0;
  while (start < help.size()) {
    const auto end = std::min(help.find('\n', start), help.size());
    EXPECT_LE(end - start, table::kHelpWidth) << help.substr(start, end - start);
    start = end + 1;
  }
}

TEST(Help, TheInputHeaderIsTheKindThenEveryBoxInScreenOrder) {
  std::string expected = "kind";
  for (const model::BoxRule& rule : model::kBoxRules) expected.append(",").append(rule.name);
  EXPECT_EQ(table::kInputHeader, expected);
  // The header is also pinned literally, so a change to the box table shows up as a change to the
  // tool's input format.
  EXPECT_EQ(table::kInputHeader, "kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw");
}

TEST(Help, TheSimulationsPartNamesEveryColumnAndPolicy) {
  const std::string help = table::simulationHelp();
  for (const sim::QuantityRow& q : sim::kQuantities) {
    SCOPED_TRACE(q.column);
    EXPECT_NE(help.find("sim" + std::string(q.column)), std::string::npos);
  }
  for (const sim::RoutingName& r : sim::kRoutings) {
    SCOPED_TRACE(r.option);
    EXPECT_NE(help.find(std::string(r.option)), std::string::npos);
  }
  EXPECT_TRUE(help.starts_with("\n\nSimulation: --simulate N"));
  EXPECT_TRUE(help.ends_with("SKUs) has a sentence in error."));
  std::size_t start = 0;
  while (start < help.size()) {
    const auto end = std::min(help.find('\n', start), help.size());
    EXPECT_LE(end - start, table::kHelpWidth) << help.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
