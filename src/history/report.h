#pragma once
// The results report that Print Results to File... writes: what the window
// shows of the latest run (caption, panes, floor plan) and the comparison of
// the family's runs (grid and graph), as texts. The window draws the same
// texts onto a PDF page; the text form is these lines, CR LF ended.

#include <array>
#include <string>
#include <vector>

#include "history/history.h"
#include "model/state.h"

namespace veq::history {

// The graph's titles, as the window's graph carries them.
inline constexpr std::string_view kGraphTitle = "Productivity";
inline constexpr std::string_view kGraphRunAxisTitle = "Run Number";
inline constexpr std::string_view kGraphValueAxisTitle = "Orders / Hr";
inline constexpr std::array<std::string_view, 5> kGraphRunLabels{"1", "2", "3", "4", "5"};
// The report's title of the graph's values, per family: the SOP/SWP graph
// holds each run's orders per hour and picker, the PAS graph its orders per
// hour.
inline constexpr std::array<std::string_view, model::kFamilyCount> kReportGraphValueTitles{"Orders / Hr per picker",
                                                                                           "Orders / Hr"};
// What the report writes before the sentence of a run the model cannot
// stand behind.
inline constexpr std::string_view kReportWarningLead = "Warning: ";

// One result pane as it is shown: its caption and its lines.
struct ReportPane {
  std::string caption;
  std::vector<model::PaneLine> lines;
};

// What the window shows, handed over when the report is made.
struct ReportView {
  std::string caption;              // the window's caption
  std::string date;                 // the date as it is to be printed
  std::array<ReportPane, 3> panes;  // input, intermediate, final
  int floorPlanAisles = 0;          // 0: no floor plan shown
  model::StrategyKind kind = model::StrategyKind::None;
  std::string warning;  // the sentence under the panes; empty when none is shown
};

struct Report {
  std::string caption;
  std::string date;
  std::array<ReportPane, 3> panes;
  int floorPlanAisles = 0;
  std::string floorPlanText;  // empty when no floor plan is shown
  std::string warning;        // the sentence under the panes; empty when none
  // The family's grid: its heading row first, then every row that has a
  // label, each as label and five cells, every value as its pane shows it.
  std::vector<std::array<std::string, kGridColumns>> grid;
  // The graph: its value title, and of its first graphRuns bars (the runs
  // recorded) the run headings, the values and their texts as the pane
  // shows them.
  std::string graphValueTitle;
  int graphRuns = 0;
  std::array<std::string, 5> graphRunLabels;
  std::array<double, 5> graphValues{};
  std::array<std::string, 5> graphValueTexts;
};

Report makeReport(const ReportView& view, const History& history);

// One pane line in the report's text: the labels of all panes padded to one
// width, so that every "=" stands in one column, as in the window.
std::string reportPaneLine(const model::PaneLine& line, std::size_t labelWidth);
// The longest label of the report's panes, plus one blank.
std::size_t reportLabelWidth(const Report& report);

// The report as text lines (no line ends).
std::vector<std::string> reportLines(const Report& report);
// The lines, each ended by CR LF.
std::string reportText(const Report& report);

}  // namespace veq::history
