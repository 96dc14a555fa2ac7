// The report's text: panes with one "=" column, the floor plan, the family's
// grid and graph, CR LF ended, compared byte for byte.
#include <gtest/gtest.h>

#include "history/report.h"

namespace veq::history {
namespace {

ReportView smallView() {
  ReportView view;
  view.caption = "Windows VEQ (2.00) - PAS w Zoning";
  view.date = "1 March 2027, 08:05";
  view.panes[0] = {"Input:", {{"No. of aisles", "   20   "}, {"No. of SKUs in system", std::nullopt}}};
  view.panes[1] = {"Intermediate:", {}};
  view.panes[2] = {"Final Values:", {{"Orders", " 5 "}}};
  view.kind = model::StrategyKind::PasWithZoning;
  return view;
}

TEST(Report, TextOfAFamilyWithoutRunsAndNoFloorPlan) {
  const std::string expected =
      "Windows VEQ (2.00) - PAS w Zoning\r\n"
      "1 March 2027, 08:05\r\n"
      "\r\n"
      "Input:\r\n"
      "No. of aisles         =    20   \r\n"
      "No. of SKUs in system =\r\n"
      "\r\n"
      "Intermediate:\r\n"
      "\r\n"
      "Final Values:\r\n"
      "Orders                =  5 \r\n"
      "\r\n";
  const std::string text = reportText(makeReport(smallView(), History{}));
  ASSERT_EQ(text.substr(0, expected.size()), expected);
  // Before the family's first run its grid holds no text at all; the
  // graph's five slots are empty.
  const std::string tail =
      "Productivity\r\n"
      "Run Number   Orders / Hr\r\n"
      "1            0\r\n"
      "2            0\r\n"
      "3            0\r\n"
      "4            0\r\n"
      "5            0\r\n";
  EXPECT_EQ(text.substr(expected.size()), tail);
}

TEST(Report, FloorPlanAndGridOfRecordedRuns) {
  ReportView view = smallView();
  view.floorPlanAisles = 1;
  History history;
  history.of(Family::Pas).runCount = 7;
  history.of(Family::Pas).table.at(5, 1) = 12;
  const Report report = makeReport(view, history);
  EXPECT_EQ(report.floorPlanText, "Floor Plan: 1 Pick Aisle off the Main Aisle");
  view.floorPlanAisles = 12;
  EXPECT_EQ(makeReport(view, history).floorPlanText, "Floor Plan: 12 Pick Aisles off the Main Aisle");

  const std::vector<std::string> lines = reportLines(report);
  // The first line that starts so, from the line given on.
  const auto at = [&](std::string_view start, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].starts_with(start)) return i;
    return lines.size();
  };
  const auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string("(none)"); };
  EXPECT_EQ(line(at("Floor Plan:")), "Floor Plan: 1 Pick Aisle off the Main Aisle");
  // Run headings of the seventh run: 3 to 7, right-aligned in eight places.
  const std::size_t headingAt = at("PAS Run No.");
  const std::string heading = line(headingAt);
  EXPECT_TRUE(heading.ends_with("       3       4       5       6       7")) << heading;
  const std::string first = line(headingAt + 1);
  EXPECT_TRUE(first.starts_with(std::string(rowLabel(Family::Pas, 1)))) << first;
  EXPECT_TRUE(first.ends_with("      12")) << first;
  EXPECT_EQ(first.size(), heading.size());
  for (std::size_t i = headingAt; i < lines.size(); ++i) EXPECT_FALSE(lines[i].ends_with(' ')) << lines[i];
}

}  // namespace
}  // namespace veq::history
