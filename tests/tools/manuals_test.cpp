// The manual pages and the accuracy script list what the tables hold: every
// strategy kind, input and output column, routing policy, simulation column
// and comparison, in the tables' order, so a row they forget fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "explore/select.h"
#include "model/strategy.h"
#include "sim/routing.h"
#include "sim/simulation.h"
#include "sim/storage.h"
#include "table/batch.h"
#include "table/help.h"
#include "table/orderprofile.h"
#include "table/simcolumns.h"

namespace {

using namespace veq;

std::string sourceFile(const std::string& path) {
  const char* source = std::getenv("VEQ_SOURCE_DIR");
  if (!source) {
    ADD_FAILURE() << "VEQ_SOURCE_DIR is not set (run through CTest)";
    return {};
  }
  std::ifstream in(std::string(source) + "/" + path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The page as running text: its lines joined by blanks, as a reader sees a
// sentence that a line end splits.
std::string flat(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The lines of the first example block (.EX to .EE) after `after`.
std::string exampleAfter(const std::string& page, const std::string& after) {
  const auto at = page.find(after);
  if (at == std::string::npos) return {};
  const auto start = page.find(".EX\n", at);
  const auto end = page.find(".EE\n", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return page.substr(start + 4, end - start - 4);
}

// The names of a list, separated by commas and blanks.
std::vector<std::string> names(const std::string& text) {
  std::vector<std::string> out;
  std::string name;
  for (const char c : text + ",") {
    if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
      if (!name.empty()) out.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  return out;
}

// Each quantity, with the all-zones figure's Diff and Note beside it, then the tours.
std::vector<std::string> simulationColumns() {
  std::vector<std::string> columns;
  for (const sim::QuantityRow& q : sim::kQuantities) {
    columns.push_back("sim" + std::string(q.column));
    if (q.quantity == sim::Quantity::OrdersPerHourAllZones) {
      columns.push_back("sim" + std::string(q.column) + "Diff");
      columns.push_back("sim" + std::string(q.column) + "Note");
    }
  }
  columns.emplace_back("simTours");
  EXPECT_EQ(columns, table::simulationColumnList());
  return columns;
}

TEST(Manuals, TheBatchPageListsTheInputColumnsAndTheKinds) {
  const std::string page = sourceFile("packaging/man/veq-batch.1");
  EXPECT_EQ(exampleAfter(page, "starts with this header line:"), std::string(table::kInputHeader) + "\n");
  const std::string kinds = table::listed(table::kindNameList(), ", ", ", ");
  const std::string last = std::to_string(model::kLastKind);
  EXPECT_NE(flat(page).find("is 0 to " + last + " or one of " + kinds + "."), std::string::npos)
      << "the kind column's sentence lists other kinds than " << kinds;
  EXPECT_NE(flat(page).find("The strategy kind of a sweep: 0 to " + last + ", or " + kinds + "."), std::string::npos)
      << "--kind lists other kinds than " << kinds;
}

TEST(Manuals, TheBatchPageListsTheOutputColumnsInOrder) {
  const std::string page = sourceFile("packaging/man/veq-batch.1");
  EXPECT_EQ(names(exampleAfter(page, "columns, in this order:")), table::outputColumnNames());
}

TEST(Manuals, TheBatchPageListsTheRoutingPoliciesAndTheSimulationsColumns) {
  const std::string page = sourceFile("packaging/man/veq-batch.1");
  // The words set in bold in --routing's paragraph, --simulate aside.
  const auto start = page.find(".BI \\-\\-routing");
  ASSERT_NE(start, std::string::npos);
  std::istringstream paragraph(page.substr(start, page.find(".TP", start) - start));
  std::vector<std::string> policies;
  for (std::string line; std::getline(paragraph, line);) {
    std::istringstream words(line);
    std::string macro, word;
    words >> macro >> word;
    if ((macro == ".B" || macro == ".BR") && word != "\\-\\-simulate") policies.push_back(word);
  }
  std::vector<std::string> expected;
  for (const sim::RoutingName& r : sim::kRoutings) expected.emplace_back(r.option);
  expected.emplace_back("all");
  EXPECT_EQ(policies, expected);
  EXPECT_EQ(names(exampleAfter(page, ".SH SIMULATION")), simulationColumns());
}

TEST(Manuals, TheBatchPageListsTheOrderHistorysFiguresAndTheStorages) {
  const std::string page = sourceFile("packaging/man/veq-batch.1");
  EXPECT_EQ(names(exampleAfter(page, ".SH ORDER HISTORY")), table::orderFigureNames());
  // The words set in bold in --storage's paragraph.
  const auto start = page.find(".BI \\-\\-storage");
  ASSERT_NE(start, std::string::npos);
  std::istringstream paragraph(page.substr(start, page.find(".TP", start) - start));
  std::vector<std::string> storages;
  for (std::string line; std::getline(paragraph, line);) {
    std::istringstream words(line);
    std::string macro, word;
    words >> macro >> word;
    if (macro == ".B" || macro == ".BR") storages.push_back(word);
  }
  std::vector<std::string> expected;
  for (const sim::StorageName& s : sim::kStorages) expected.emplace_back(s.option);
  expected.emplace_back("all");
  EXPECT_EQ(storages, expected);
}

TEST(Manuals, TheBatchPageListsTheComparisons) {
  std::vector<std::string> others;
  for (std::size_t i = 1; i < explore::kComparisons.size(); ++i) others.emplace_back(explore::kComparisons[i].text);
  const std::string page = flat(sourceFile("packaging/man/veq-batch.1"));
  EXPECT_NE(page.find(".BI \\-\\-where \" column\" " + std::string(explore::kComparisons.front().text) + " value"),
            std::string::npos);
  EXPECT_NE(page.find("also " + table::listed(others, ", ", " and ") + "."), std::string::npos);
}

TEST(Manuals, TheWindowsPageNamesEveryKindOfADataFile) {
  std::vector<std::string> kinds;
  for (const model::Strategy& s : model::kStrategies)
    if (model::chosen(s)) kinds.push_back(std::to_string(static_cast<int>(s.kind)) + " " + std::string(s.caption));
  const std::string page = flat(sourceFile("packaging/man/veq.1"));
  EXPECT_NE(page.find("the strategy kind (" + table::listed(kinds, ", ", ", ") + ")."), std::string::npos)
      << "veq.1 lists other kinds than " << table::listed(kinds, ", ", ", ");
}

// The script's two lists of policies: the columns it reads and the names its
// chart shows.
TEST(Manuals, TheAccuracyScriptDrawsEveryRoutingPolicy) {
  const std::string script = sourceFile("docs/accuracy.sh");
  std::vector<std::vector<std::string>> lists;
  for (auto at = script.find("split(\""); at != std::string::npos; at = script.find("split(\"", at + 1)) {
    const auto start = at + 7;
    lists.push_back(names(script.substr(start, script.find('"', start) - start)));
  }
  ASSERT_EQ(lists.size(), 2u);
  std::vector<std::string> columns, options;
  for (const sim::RoutingName& r : sim::kRoutings) {
    columns.emplace_back(r.column);
    options.emplace_back(r.option);
  }
  EXPECT_EQ(lists[0], columns);
  // The chart's first name starts with a capital; the policies are the options.
  std::vector<std::string> shown = lists[1];
  for (std::string& name : shown)
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(shown, options);
}

}  // namespace
