#include "history/history.h"

#include <algorithm>
#include <limits>

#include "format/numberforms.h"

namespace veq::history {

namespace {

// Labels of grid rows 0..26; the PAS grid has no row 26 and leaves 21..25 empty.
constexpr std::array<std::string_view, 27> kSopSwpLabels{
    "SOP/SWP Run No.",
    "No. of aisles",
    "No. of SKUs in system",
    "Length of aisle (ft)",
    "C-C aisle distance",
    "Picker travel speed (ft/min)",
    "No. of zones",
    "No. of orders per batch",
    "R/D time (min/item)",
    "Avg. no. of pieces per SKU",
    "Average no. of SKU per order",
    "Labor Fatigue Factor",
    "No. of pickers",
    "Parameter p of pos. binomial",
    "No. of aisles in one zone",
    "Value of small s",
    "Value of small q",
    "theta - fr. of non-empty orders",
    "alpha",
    "Pick-aisle travel time (min)",
    "Main-aisle travel time (min)",
    "Total travel time (min)",
    "Total retrieval time (min)",
    "Total labor time per batch (min)",
    "Total labor time per order (min)",
    "Orders processed per hour...",
    "Orders processed / hr / picker",
};

constexpr std::array<std::string_view, 27> kPasLabels{
    "PAS Run No.",
    "No. of aisles",
    "No. of SKUs in system",
    "Length of aisle (ft)",
    "C-C aisle distance",
    "Picker travel speed (ft/min)",
    "No. of zones",
    "No. of orders per batch",
    "R/D time (min/item)",
    "Avg. no. of pieces per SKU",
    "Average no. of SKU per order",
    "Labor Fatigue Factor",
    "No. of pickers",
    "Parameter p of pos. binomial",
    "No. of aisles in one zone",
    "No. of SKUs/wave",
    "No. of SKUs/wave/zone",
    "Serpentine travel time (min)",
    "Total extract time (min)",
    "Total labor time per order (min)",
    "Orders processed per hour...",
    "", "", "", "", "", "",
};

using ColumnValues = std::array<double, kColumns>;

// Columns 1..14 (the inputs, p and the aisles per zone) are the same for both
// families.
void writeCommonColumns(ColumnValues& c, const model::AnalysisState& s) {
  c[1] = s.I;
  c[2] = s.S;
  c[3] = s.d;
  c[4] = s.a;
  c[5] = s.v;
  c[6] = s.Nz;
  c[7] = s.Nch;
  c[8] = s.c;
  c[9] = s.Np;
  c[10] = s.n;
  c[11] = s.Lff;
  c[12] = s.Npick;
  c[13] = s.p;
  c[14] = s.aislesPerZone;
}

ColumnValues sopSwpColumns(const model::AnalysisState& s) {
  ColumnValues c{};
  writeCommonColumns(c, s);
  c[15] = s.s;
  c[16] = model::value(s.q);
  c[17] = model::value(s.theta);
  c[18] = model::value(s.alpha);
  c[19] = model::value(s.pickAisleTime);
  c[20] = model::value(s.mainAisleTime);
  c[21] = model::value(s.travelTime);
  c[22] = model::value(s.retrievalTime);
  c[23] = s.laborTimePerBatch;
  c[24] = model::value(s.laborTimePerOrder);
  c[25] = s.ordersPerHour;
  c[26] = s.ordersPerHour / static_cast<double>(s.Npick);
  return c;
}

ColumnValues pasColumns(const model::AnalysisState& s) {
  ColumnValues c{};
  writeCommonColumns(c, s);
  c[15] = s.skusPerWave;
  c[16] = s.skusPerWaveZone;
  c[17] = model::value(s.travelTime);
  c[18] = model::value(s.retrievalTime);
  c[19] = s.laborTimePerBatch;
  c[20] = s.ordersPerHour;
  return c;
}

// Counts the run, rolls the table once it holds five runs, and writes the
// family's columns into the newest slot.
void record(RunHistoryTable& table, std::int64_t& runCount, const ColumnValues& values, int columns) {
  if (runCount < std::numeric_limits<std::int64_t>::max()) ++runCount;
  int slot = static_cast<int>(std::min<std::int64_t>(runCount, 5));
  if (runCount >= 6) {
    for (int column = 1; column < kColumns; ++column)
      for (int r = 1; r <= 4; ++r) table.at(r, column) = table.at(r + 1, column);
    slot = 5;
  }
  for (int column = 1; column <= columns; ++column) table.at(slot, column) = values[static_cast<std::size_t>(column)];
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

void recordSopSwpRun(History& history, const model::AnalysisState& state) {
  record(history.sopSwpHistory, history.sopSwpRunCount, sopSwpColumns(state), historyColumns(Family::SopSwp));
}

void recordPasRun(History& history, const model::AnalysisState& state) {
  record(history.pasHistory, history.pasRunCount, pasColumns(state), historyColumns(Family::Pas));
}

int historyColumns(Family f) { return f == Family::Pas ? 20 : 26; }

int gridRows(Family f) { return f == Family::Pas ? 26 : 27; }

std::string_view rowLabel(Family f, int row) {
  if (row < 0 || row >= gridRows(f)) return {};
  const auto& labels = f == Family::Pas ? kPasLabels : kSopSwpLabels;
  return labels[static_cast<std::size_t>(row)];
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

GridTexts gridTexts(const History& history, Family f) {
  GridTexts texts{};
  const std::int64_t runCount = history.runCount(f);
  if (runCount == 0) return texts;  // a grid holds no text before its family's first run

  const auto headings = runHeadings(runCount);
  for (int j = 1; j <= 5; ++j) texts[0][static_cast<std::size_t>(j)] = headings[static_cast<std::size_t>(j - 1)];
  for (int row = 0; row < gridRows(f); ++row) texts[static_cast<std::size_t>(row)][0] = rowLabel(f, row);

  const RunHistoryTable& table = history.table(f);
  for (int row = 1; row <= historyColumns(f); ++row)
    for (int j = 1; j <= 5; ++j)
      texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(j)] = cellText(table.at(j, row));
  return texts;
}

std::string exportColumnLine(const RunHistoryTable& table, int column, double W, double P,
                             std::string_view lineSoFar) {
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
  const int column = f == Family::Pas ? 20 : 26;
  std::array<double, 5> values{};
  for (int i = 1; i <= 5; ++i) values[static_cast<std::size_t>(i - 1)] = history.table(f).at(i, column);
  return values;
}

}  // namespace veq::history
