#include "history/history.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "format/numberforms.h"
#include "model/acceptance.h"
#include "model/boxes.h"
#include "model/plausibility.h"
#include "model/results.h"

namespace veq::history {

namespace {

const FamilyGrid& gridOf(Family f) { return kGrids[static_cast<std::size_t>(f)]; }

// Visits the history columns of a family in order, with the column number,
// its grid label, how to read its value from a run and how its pane writes
// it: the inputs kept with every run, then the values the family shows in
// its panes.
template <typename Visit>
void forEachColumn(Family f, Visit visit) {
  int column = 0;
  for (const model::BoxRule& r : model::boxRules()) {
    if (r.inHistory)
      visit(
          ++column, r.paneLabel,
          [box = r.box](const model::RunResult& run) { return model::fieldValue(run.state, box); },
          [box = r.box](double x) { return std::optional<std::string>(model::inputPaneValue(box, x)); });
  }
  for (const model::ResultValue& v : model::resultValues()) {
    if (v.recordedIn(f))
      visit(++column, v.gridLabel(f), v.read, [&shown = v.in(f)](double x) { return model::paneValue(shown, x); });
  }
}

using ColumnValues = std::array<double, kColumns>;

// Counts the run, rolls the table once it holds five runs, and writes the
// family's columns into the newest slot.
void record(FamilyHistory& family, const ColumnValues& values, int columns, std::string_view implausible) {
  RunHistoryTable& table = family.table;
  if (family.runCount < std::numeric_limits<std::int64_t>::max()) ++family.runCount;
  int slot = static_cast<int>(std::min<std::int64_t>(family.runCount, 5));
  if (family.runCount >= 6) {
    for (int column = 1; column < kColumns; ++column)
      for (int r = 1; r <= 4; ++r) table.at(r, column) = table.at(r + 1, column);
    for (std::size_t r = 1; r <= 4; ++r) family.implausible[r] = family.implausible[r + 1];
    slot = 5;
  }
  for (int column = 1; column <= columns; ++column) table.at(slot, column) = values[static_cast<std::size_t>(column)];
  family.implausible[static_cast<std::size_t>(slot)] = implausible;
}

// Moves the print position to a 1-based character column as a file print
// position move does: blanks up to the column, or a new line first when the
// current line is already past it.
void moveToColumn(std::string& text, std::size_t& lineStart, int column) {
  const auto target = static_cast<std::size_t>(column);
  std::size_t current = text.size() - lineStart + 1;
  if (current > target) {
    text += "\r\n";
    lineStart = text.size();
    current = 1;
  }
  text.append(target - current, ' ');
}

// Print column of value i: nearest(P + (i - 1) * W); a position before the line
// start means column 1, and positions past the 16-bit range are held at its end.
int exportPosition(double W, double P, int i) {
  const double x = P + (i - 1) * W;
  if (!(x >= 1)) return 1;
  const auto position = format::nearestInt16(x);
  return position ? std::max<int>(1, *position) : std::numeric_limits<std::int16_t>::max();
}

std::size_t lineStartOf(std::string_view text) {
  const auto newline = text.rfind('\n');
  return newline == std::string_view::npos ? 0 : newline + 1;
}

}  // namespace

void recordRun(History& history, const model::RunResult& run) {
  const Family f = familyOf(run.state.strategyKind);
  ColumnValues values{};
  forEachColumn(
      f, [&](int column, std::string_view, auto read, auto) { values[static_cast<std::size_t>(column)] = read(run); });
  record(history.of(f), values, historyColumns(f), model::implausibility(run).value_or(std::string_view()));
}

std::string_view rowLabel(Family f, int row) {
  if (row == 0) return gridOf(f).heading;
  std::string_view label;
  forEachColumn(f, [&](int column, std::string_view columnLabel, auto, auto) {
    if (column == row) label = columnLabel;
  });
  return label;
}

std::string cellText(double v) {
  if (v >= 0.1) return format::numberText(v).substr(0, 6);
  if (v != 0) return "Small";
  return {};
}

std::array<std::string, 5> runHeadings(std::int64_t runCount) {
  std::array<std::string, 5> headings;
  for (int j = 0; j < 5; ++j) {
    headings[static_cast<std::size_t>(j)] =
        runCount <= 5 ? std::to_string(j + 1) : format::numberText(static_cast<double>(runCount - 4 + j));
  }
  return headings;
}

namespace {

// Headings, labels and, for the slots that hold a run, cell(row, value) in
// every data cell of the family's rows.
template <class Cell>
GridTexts gridWith(const History& history, Family f, Cell cell) {
  GridTexts texts;  // not "{}": clang 14 crashes on it here; the value is the same
  const std::int64_t runCount = history.runCount(f);
  if (runCount == 0) return texts;  // a grid holds no text before its family's first run

  const auto headings = runHeadings(runCount);
  for (int j = 1; j <= 5; ++j) texts[0][static_cast<std::size_t>(j)] = headings[static_cast<std::size_t>(j - 1)];
  for (int row = 0; row < gridRows(f); ++row) texts[static_cast<std::size_t>(row)][0] = rowLabel(f, row);

  const RunHistoryTable& table = history.table(f);
  const int recordedSlots = static_cast<int>(std::min<std::int64_t>(runCount, 5));
  for (int row = 1; row <= historyColumns(f); ++row)
    for (int j = 1; j <= recordedSlots; ++j)
      texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(j)] = cell(row, table.at(j, row));
  return texts;
}

}  // namespace

GridTexts gridTexts(const History& history, Family f) {
  return gridWith(history, f, [](int, double v) { return cellText(v); });
}

GridTexts fullTexts(const History& history, Family f) {
  return gridWith(history, f, [](int, double v) { return format::numberText(v); });
}

GridTexts paneTexts(const History& history, Family f) {
  // Each row's pane form, found once rather than for every cell.
  std::array<std::function<std::optional<std::string>(double)>, kColumns> shownIn;
  forEachColumn(
      f, [&](int column, std::string_view, auto, auto shown) { shownIn[static_cast<std::size_t>(column)] = shown; });
  return gridWith(history, f, [&shownIn](int row, double v) {
    return std::string(format::trimmed(shownIn[static_cast<std::size_t>(row)](v).value_or(std::string())));
  });
}

int recordedRuns(const History& history, Family f) {
  return static_cast<int>(std::min<std::int64_t>(history.runCount(f), 5));
}

std::array<std::string_view, 5> runImplausibilities(const History& history, Family f) {
  std::array<std::string_view, 5> sentences{};
  for (int j = 1; j <= recordedRuns(history, f); ++j)
    sentences[static_cast<std::size_t>(j - 1)] = history.of(f).implausible[static_cast<std::size_t>(j)];
  return sentences;
}

std::string exportColumnLine(const RunHistoryTable& table, int column, double W, double P, std::string_view lineSoFar) {
  std::string line(lineSoFar);
  std::size_t lineStart = lineStartOf(line);
  const auto width = format::nearestInt32(W - 2);
  const std::size_t take = width && *width > 0 ? static_cast<std::size_t>(*width) : 0;
  const bool inside = column >= 0 && column < kColumns;
  for (int i = 1; i <= 5; ++i) {
    moveToColumn(line, lineStart, exportPosition(W, P, i));
    line += format::numberText(inside ? table.at(i, column) : 0.0).substr(0, take);
  }
  return line;
}

std::string exportFile(const History& history, Family f) {
  std::string file(rowLabel(f, 0));
  std::size_t lineStart = 0;
  const auto headings = runHeadings(history.runCount(f));
  for (int i = 1; i <= 5; ++i) {
    moveToColumn(file, lineStart, exportPosition(kExportColumnWidth, kExportFirstColumn, i));
    // The values below start with a sign position; the grid's bare headings
    // "1".."5" get one too, so every heading stands over its values' digits.
    const std::string& heading = headings[static_cast<std::size_t>(i - 1)];
    if (heading.front() != ' ') file += ' ';
    file += heading;
  }
  file += "\r\n";
  for (int column = 1; column <= historyColumns(f); ++column) {
    file += exportColumnLine(history.table(f), column, kExportColumnWidth, kExportFirstColumn, rowLabel(f, column));
    file += "\r\n";
  }
  return file;
}

std::array<double, 5> graphValues(const History& history, model::StrategyKind kind) {
  const Family f = familyOf(kind);
  // The family's last column: its productivity.
  const int column = historyColumns(f);
  std::array<double, 5> values{};
  for (int i = 1; i <= 5; ++i) values[static_cast<std::size_t>(i - 1)] = history.table(f).at(i, column);
  return values;
}

}  // namespace veq::history
