/*
 * Builds the results report from what the window shows plus the family's run history, then lays it
 * out as text lines. makeReport copies the view, turns the aisle count into a sentence and takes
 * the grid and graph texts from paneTexts, so they are rounded as the panes round them.
 * reportLines stacks caption, date, panes, warning, floor plan, grid and graph, with an empty line
 * before each section. reportText ends every line with CR LF.
 */
#include "history/report.h"

#include <algorithm>

#include "format/numberforms.h"

namespace veq::history {

namespace {

// Each grid cell right-aligned in this many characters, as the grid centres
// its run columns: wide enough for a heading " 100000" and a blank.
constexpr std::size_t kGridCellWidth = 8;

// Text longer than the width is kept whole, never cut, so a long label pushes its line's later
// columns right.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

// As padded, the text is never cut; only shorter text gets leading blanks.
std::string rightAligned(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
  return out;
}

void trimRight(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

Report makeReport(const ReportView& view, const History& history) {
  Report r;
  r.caption = view.caption;
  r.date = view.date;
  r.panes = view.panes;
  r.floorPlanAisles = view.floorPlanAisles;
  r.warning = view.warning;
  // One aisle gives "1 Pick Aisle", three give "3 Pick Aisles"; zero or a negative count leaves
  // floorPlanText empty, and reportLines then skips that section.
  if (view.floorPlanAisles > 0) {
    r.floorPlanText = "Floor Plan: " + std::to_string(view.floorPlanAisles) +
                      (view.floorPlanAisles == 1 ? " Pick Aisle" : " Pick Aisles") + " off the Main Aisle";
  }
  const Family f = familyOf(view.kind);
  // Rounded as the panes round: a grid cell cut to six characters would say
  // 246.4 beside a pane's 246.5 for the same run.
  const GridTexts texts = paneTexts(history, f);
  for (int row = 0; row < gridRows(f); ++row) {
    const auto& cells = texts[static_cast<std::size_t>(row)];
    // Rows without a label are dropped: the PAS grid's empty rows below its last column, and every
    // row before the family's first run.
    if (!cells[0].empty()) r.grid.push_back(cells);
  }
  r.graphValueTitle = kReportGraphValueTitles[static_cast<std::size_t>(f)];
  r.graphRuns = recordedRuns(history, f);
  r.graphValues = graphValues(history, view.kind);
  // The graph shows the family's last column.
  const auto& valueRow = texts[static_cast<std::size_t>(historyColumns(f))];
  for (std::size_t i = 0; i < static_cast<std::size_t>(r.graphRuns); ++i) {
    // Headings after run 5 come from numberText with a blank sign position (" 6"), so they are
    // trimmed for the graph's run column.
    r.graphRunLabels[i] = format::trimmed(texts[0][i + 1]);
    r.graphValueTexts[i] = valueRow[i + 1];
  }
  return r;
}

std::size_t reportLabelWidth(const Report& report) {
  std::size_t width = 0;
  for (const ReportPane& pane : report.panes)
    for (const model::PaneLine& line : pane.lines) width = std::max(width, line.label.size());
  // The extra one puts a blank between the longest label and "=": labels of 6 and 7 characters
  // give width 8.
  return width + 1;
}

std::string reportPaneLine(const model::PaneLine& line, std::size_t labelWidth) {
  std::string out = padded(line.label, labelWidth) + "=";
  // The value as the pane shows it, its own leading blanks included.
  if (line.value) out += " " + *line.value;
  return out;
}

std::vector<std::string> reportLines(const Report& report) {
  std::vector<std::string> lines{report.caption, report.date};
  const std::size_t labelWidth = reportLabelWidth(report);
  for (const ReportPane& pane : report.panes) {
    lines.emplace_back();
    lines.push_back(pane.caption);
    for (const model::PaneLine& line : pane.lines) lines.push_back(reportPaneLine(line, labelWidth));
  }
  if (!report.warning.empty()) {
    lines.emplace_back();
    lines.push_back(std::string(kReportWarningLead) + report.warning);
  }
  if (!report.floorPlanText.empty()) {
    lines.emplace_back();
    lines.push_back(report.floorPlanText);
  }

  // Before the family's first run its grid holds no text.
  if (!report.grid.empty()) lines.emplace_back();
  std::size_t gridLabelWidth = 0;
  std::size_t cellWidth = kGridCellWidth;
  for (const auto& row : report.grid) {
    gridLabelWidth = std::max(gridLabelWidth, row[0].size());
    // Every cell column widens to the widest cell plus two blanks: a 9-character cell makes every
    // column 11 wide.
    for (std::size_t j = 1; j < row.size(); ++j) cellWidth = std::max(cellWidth, row[j].size() + 2);
  }
  for (const auto& row : report.grid) {
    std::string line = padded(row[0], gridLabelWidth);
    for (std::size_t j = 1; j < row.size(); ++j) line += rightAligned(row[j], cellWidth);
    // Empty cells of slots without a run leave only blanks at the line's end.
    trimRight(line);
    lines.push_back(line);
  }

  // The graph section is always written; with no runs it holds just its title and heading line.
  lines.emplace_back();
  lines.emplace_back(kGraphTitle);
  // "Run Number" has 10 characters, so the run labels take 13.
  const std::size_t runWidth = kGraphRunAxisTitle.size() + 3;
  lines.push_back(padded(kGraphRunAxisTitle, runWidth) + report.graphValueTitle);
  for (std::size_t i = 0; i < static_cast<std::size_t>(report.graphRuns); ++i)
    lines.push_back(padded(report.graphRunLabels[i], runWidth) + report.graphValueTexts[i]);
  return lines;
}

std::string reportText(const Report& report) {
  std::string text;
  for (const std::string& line : reportLines(report)) text += line + "\r\n";
  return text;
}

}  // namespace veq::history
