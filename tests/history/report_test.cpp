// The report's text: panes with one "=" column, the floor plan, the family's
// grid and graph, CR LF ended, compared byte for byte.
#include <gtest/gtest.h>

#include "history/report.h"

namespace veq::history {
namespace {

// A PAS view with one padded value, one value without text, an empty middle pane and no floor plan
// aisles set.
ReportView smallView() {
  ReportView view;
  view.caption = "Windows VEQ (2.00) - PAS w Zoning";
  view.date = "1 March 2027, 08:05";
  // The padded text is printed verbatim after the "=" column, and the nullopt value ends its line
  // at "=" with no trailing space.
  view.panes[0] = {"Input:", {{"No. of aisles", "   20   "}, {"No. of SKUs in system", std::nullopt}}};
  view.panes[1] = {"Intermediate:", {}};
  view.panes[2] = {"Final Values:", {{"Orders", " 5 "}}};
  view.kind = model::StrategyKind::PasWithZoning;
  return view;
}

TEST(Report, TextOfAFamilyWithoutRunsAndNoFloorPlan) {
  // Labels are padded to the longest label in the panes, "No. of SKUs in system" (21 characters),
  // so every "=" falls in column 23. A value follows after one space.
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
  // An empty History has no runs in either family.
  const std::string text = reportText(makeReport(smallView(), History{}));
  ASSERT_EQ(text.substr(0, expected.size()), expected);
  // Before the family's first run its grid holds no text at all, and the
  // graph lists no run.
  const std::string tail =
      "Productivity\r\n"
      "Run Number   Orders / Hr\r\n";
  // Only the graph's two heading lines follow the panes, since no floor plan aisles are set and no
  // run exists.
  EXPECT_EQ(text.substr(expected.size()), tail);
}

TEST(Report, FloorPlanAndGridOfRecordedRuns) {
  ReportView view = smallView();
  view.floorPlanAisles = 1;
  History history;
  history.of(Family::Pas).runCount = 7;
  // Seven runs make the grid show runs 3 to 7, with 12 in slot 5, the column of run 7.
  history.of(Family::Pas).table.at(5, 1) = 12;
  const Report report = makeReport(view, history);
  EXPECT_EQ(report.floorPlanText, "Floor Plan: 1 Pick Aisle off the Main Aisle");
  view.floorPlanAisles = 12;
  // One aisle takes the singular "Aisle", and twelve take "Aisles".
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
  // Slots 1 to 4 hold 0, which gives an empty cell, so the row ends in the right-aligned 12 of run
  // 7.
  EXPECT_TRUE(first.ends_with("      12")) << first;
  EXPECT_EQ(first.size(), heading.size());
  // Even with empty cells, the grid and graph lines carry no trailing spaces.
  for (std::size_t i = headingAt; i < lines.size(); ++i) EXPECT_FALSE(lines[i].ends_with(' ')) << lines[i];
}

// The lines of a report, and the first one that starts so.
struct Lines {
  std::vector<std::string> lines;
  // Returns lines.size() when nothing matches, so line() then yields "(none)" instead of reading
  // past the end.
  std::size_t at(std::string_view start) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].starts_with(start)) return i;
    return lines.size();
  }
  std::string line(std::size_t i) const { return i < lines.size() ? lines[i] : std::string("(none)"); }
  std::string startingWith(std::string_view start) const { return line(at(start)); }
};

// The grid row of a family's value, as the report's grid row starts.
int rowOf(Family f, std::string_view label) {
  // Returns 0 when no row of the family carries the label.
  for (int row = 1; row < gridRows(f); ++row)
    if (rowLabel(f, row) == label) return row;
  return 0;
}

// A family with `runs` runs whose last `runs` slots hold these values in the
// rows named.
History withValues(Family f, int runs, std::initializer_list<std::pair<std::string_view, double>> values) {
  History history;
  history.of(f).runCount = runs;
  // Slots 1 to min(runs, 5) hold runs, as the recorded history fills them. Two runs fill slots 1
  // and 2, and seven fill all five.
  for (int slot = 1; slot <= std::min(runs, 5); ++slot)
    for (const auto& [label, value] : values) history.of(f).table.at(slot, rowOf(f, label)) = value;
  return history;
}

ReportView sopView() {
  ReportView view = smallView();
  view.caption = "Windows VEQ (2.00) - SOP w Zoning";
  view.kind = model::StrategyKind::SopWithZoning;
  return view;
}

// A warning adds "Warning: " and its text after the last pane line, between two blank lines and
// ahead of the floor plan. Clearing it drops exactly those two extra lines.
TEST(Report, TheSentenceOfARunTheModelCannotStandBehindStandsUnderThePanes) {
  ReportView view = sopView();
  view.floorPlanAisles = 4;
  view.warning = "Main-aisle travel time is negative: use fewer zones or larger batches.";
  const Lines r{reportLines(makeReport(view, History{}))};
  const std::size_t last = r.at("Orders");
  EXPECT_EQ(r.line(last + 1), "");
  EXPECT_EQ(r.line(last + 2), "Warning: Main-aisle travel time is negative: use fewer zones or larger batches.");
  EXPECT_EQ(r.line(last + 3), "");
  EXPECT_TRUE(r.line(last + 4).starts_with("Floor Plan:")) << r.line(last + 4);

  view.warning.clear();
  const Lines plausible{reportLines(makeReport(view, History{}))};
  EXPECT_EQ(plausible.at("Warning"), plausible.lines.size());
  // Only the warning line and one blank line go, so the other blank still separates the panes from
  // the floor plan.
  EXPECT_EQ(plausible.lines.size() + 2, r.lines.size());
}

// The grid's cells cut 246.47 to 246.4 while the pane says 246.5: the report
// lists what the panes say.
TEST(Report, HistoryValuesAreRoundedAsThePanesRoundThem) {
  struct Case {
    const char* name;
    Family family;
    std::string_view label;
    double value;
    std::string_view text;
  };
  // Each case pairs a stored value with the text its pane shows. For example, 246.47 must show
  // 246.5, not the grid cell's cut 246.4.
  const Case cases[] = {
      {"orders per hour, one decimal", Family::SopSwp, "Orders processed per hour...", 246.47, "246.5"},
      {"per picker, one decimal", Family::SopSwp, "Orders processed / hr / picker", 14.1875440782316, "14.2"},
      {"a time, four decimals", Family::SopSwp, "Pick-aisle travel time (min)", 1.97446, "1.9745"},
      {"a fraction below 0.1", Family::SopSwp, "Parameter p of pos. binomial", 0.00248266833, "0.002483"},
      {"an input", Family::SopSwp, "R/D time (min/item)", 0.1, "0.1"},
      {"PAS orders per hour", Family::Pas, "Orders processed per hour...", 57.46, "57.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportView view = c.family == Family::Pas ? smallView() : sopView();
    // Two runs fill two slots with the same value, so the row must show the text twice.
    const Lines r{reportLines(makeReport(view, withValues(c.family, 2, {{c.label, c.value}})))};
    const std::string row = r.startingWith(c.label);
    // Drops leading spaces and collapses each run of spaces to one, so "   246.5   246.5" becomes
    // "246.5 246.5".
    const std::string squeezed = [&] {
      std::string out;
      for (char ch : row.substr(c.label.size()))
        if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
      return out;
    }();
    EXPECT_EQ(squeezed, std::string(c.text) + " " + std::string(c.text)) << row;
  }
}

// The SOP graph plots the per-picker row and says so, while the PAS graph plots orders per hour.
// Each value is rounded to one decimal as its pane shows it.
TEST(Report, TheGraphSaysPerPickerWhereItsValuesArePerPickerAndRoundsAsThePane) {
  const Lines sop{reportLines(makeReport(sopView(), withValues(Family::SopSwp, 1,
                                                               {{"Orders processed per hour...", 141.875},
                                                                {"Orders processed / hr / picker", 14.1875}})))};
  EXPECT_EQ(sop.startingWith("Run Number"), "Run Number   Orders / Hr per picker");
  // The run number is left-aligned in 13 columns, the width of "Run Number   ", so values sit
  // under "Orders".
  EXPECT_EQ(sop.line(sop.at("Run Number") + 1), "1            14.2");
  const Lines pas{
      reportLines(makeReport(smallView(), withValues(Family::Pas, 1, {{"Orders processed per hour...", 57.46}})))};
  EXPECT_EQ(pas.startingWith("Run Number"), "Run Number   Orders / Hr");
  EXPECT_EQ(pas.line(pas.at("Run Number") + 1), "1            57.5");
}

// The graph lists one line per existing run, up to the five the grid holds, numbered as the grid's
// headings. Seven runs list 3 to 7.
TEST(Report, TheGraphListsOnlyTheRunsThatExistUnderTheGridsHeadings) {
  struct Case {
    int runs;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {1, {"1            14.2"}},
      {3, {"1            14.2", "2            14.2", "3            14.2"}},
      {7, {"3            14.2", "4            14.2", "5            14.2", "6            14.2", "7            14.2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.runs) + " runs");
    const Lines r{reportLines(
        makeReport(sopView(), withValues(Family::SopSwp, c.runs, {{"Orders processed / hr / picker", 14.1875}})))};
    const std::size_t title = r.at("Run Number");
    // Every line after the graph title is taken as listed, so the graph must be the report's last
    // part.
    const std::vector<std::string> listed(r.lines.begin() + static_cast<std::ptrdiff_t>(title + 1), r.lines.end());
    EXPECT_EQ(listed, c.listed);
  }
}

}  // namespace
}  // namespace veq::history
