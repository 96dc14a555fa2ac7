#pragma once
// The two rolling run tables (the latest five runs of each family), and what
// is made of them: the grids' texts, the export lines, the graph's values.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/numberforms.h"
#include "model/analysis.h"
#include "model/boxes.h"
#include "model/results.h"
#include "model/state.h"
#include "model/strategy.h"

namespace veq::history {

using model::Family;
using model::familyOf;

// Number of history columns of a family (26 for SOP/SWP, 20 for PAS): the
// inputs kept with every run, then the values the family shows in its panes.
constexpr int historyColumns(Family f) {
  int columns = 0;
  for (const model::BoxRule& r : model::boxRules()) columns += r.inHistory ? 1 : 0;
  for (const model::ResultValue& v : model::resultValues()) columns += v.recordedIn(f) ? 1 : 0;
  return columns;
}

inline constexpr int kSlots = 6;  // slot 0 unused; 1..5 oldest first
// Column 0 unused, then the widest family's columns.
inline constexpr int kColumns = 1 + [] {
  int most = 0;
  for (const Family f : model::kAllFamilies) most = historyColumns(f) > most ? historyColumns(f) : most;
  return most;
}();

// What differs between the two families' grids besides their columns.
struct FamilyGrid {
  std::string_view heading;  // row 0
  int emptyRowsBelow;        // the PAS grid keeps empty rows below its last column
};
inline constexpr std::array<FamilyGrid, model::kFamilyCount> kGrids{{{"SOP/SWP Run No.", 0}, {"PAS Run No.", 5}}};

// Number of grid rows: the heading and a row per history column (27 for grdS),
// and the empty rows a grid keeps (26 for grdP).
constexpr int gridRows(Family f) { return 1 + historyColumns(f) + kGrids[static_cast<std::size_t>(f)].emptyRowsBelow; }
inline constexpr int kMostGridRows = [] {
  int most = 0;
  for (const Family f : model::kAllFamilies) most = gridRows(f) > most ? gridRows(f) : most;
  return most;
}();

struct RunHistoryTable {
  std::array<double, kSlots * kColumns> cells{};
  double at(int slot, int column) const { return cells[static_cast<std::size_t>(slot * kColumns + column)]; }
  double& at(int slot, int column) { return cells[static_cast<std::size_t>(slot * kColumns + column)]; }
};

// One family's runs.
struct FamilyHistory {
  RunHistoryTable table;
  // Wide enough for any session, so grid headings always show true run numbers.
  std::int64_t runCount = 0;
  std::int16_t exportColumn = 0;
  // Per slot, why the model cannot stand behind that run's numbers (one of
  // model::implausibility's constant sentences); empty when it can.
  std::array<std::string_view, kSlots> implausible{};
};

struct History {
  std::array<FamilyHistory, model::kFamilyCount> families{};  // indexed by family

  FamilyHistory& of(Family f) { return families[static_cast<std::size_t>(f)]; }
  const FamilyHistory& of(Family f) const { return families[static_cast<std::size_t>(f)]; }
  const RunHistoryTable& table(Family f) const { return of(f).table; }
  std::int64_t runCount(Family f) const { return of(f).runCount; }
};

// Counts a successful run and records it in its family's table: the inputs
// kept with every run, then the values the family shows in its panes.
void recordRun(History& history, const model::RunResult& run);

inline constexpr int kGridColumns = 6;

// Row label of a grid row (row 0 is the heading "SOP/SWP Run No." / "PAS Run No.");
// empty for grdP rows 21..25.
std::string_view rowLabel(Family f, int row);

// Cell text of a data cell for value v: first six characters of the number
// text for v >= 0.1, "Small" below 0.1 and not 0, empty for 0.
std::string cellText(double v);

// All texts of a family's grid after a fill: [row][column]. Before the first run
// of the family, every text is empty.
using GridTexts = std::array<std::array<std::string, kGridColumns>, kMostGridRows>;
GridTexts gridTexts(const History& history, Family f);
// The same grid with whole values: the full number text of every value of a
// recorded run (zeros included), empty where a slot holds no run yet. What the
// grid's Copy puts on the clipboard and its tooltips show.
GridTexts fullTexts(const History& history, Family f);

// The same grid with every value of a recorded run as its pane shows it
// (rounded as the pane rounds it, without the pane's blanks); empty where the
// pane shows no value. What the report lists.
GridTexts paneTexts(const History& history, Family f);

// Why the model cannot stand behind the run of each grid column 1..5; empty
// for a plausible run and for a slot without a run.
std::array<std::string_view, 5> runImplausibilities(const History& history, Family f);
// The number of runs the family's grid shows (0..5).
int recordedRuns(const History& history, Family f);

// Run headings of row 0, columns 1..5.
std::array<std::string, 5> runHeadings(std::int64_t runCount);

// Column writer: one line for history column K (already containing lineSoFar),
// values at 1-based character columns P + (i-1)*W, first W-2 characters of the
// number text each. No line end. A value whose column the line has passed
// starts a new line ("\r\n" inside the result). The result starts with
// lineSoFar. Positions are clamped to 1..32767; a column outside the table
// reads as zeros.
std::string exportColumnLine(const RunHistoryTable& table, int column, double W, double P,
                             std::string_view lineSoFar = {});

// The export's layout: each value column holds the longest number text and two
// blanks, so that no value is ever cut; the first value stands after the
// longest row label and a blank.
inline constexpr double kExportColumnWidth = static_cast<double>(format::kLongestNumberText) + 2;
inline constexpr double kExportFirstColumn = 34;

// The whole export file: heading line with the five run headings, then one line
// per history column (row label + values, W and P as above), CR LF line ends.
std::string exportFile(const History& history, Family f);

// The graph's five values for the family of the current strategy kind.
std::array<double, 5> graphValues(const History& history, model::StrategyKind kind);

}  // namespace veq::history
