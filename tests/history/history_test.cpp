/*
 * Checks how runs of the analysis model are recorded and shown. recordRun files each run into a
 * SOP/SWP or a PAS table by its strategy kind, keeping the latest five runs in slots 1 to 5,
 * oldest first, with slot 0 and column 0 left at zero. From these tables the tests check the grid
 * cell texts and run headings, the CR LF export file with its fixed columns, the full-precision
 * copy texts, the graph values and the per-slot implausibility sentences. Helpers build runs whose
 * fields tell them apart, record them, and assemble an extreme history that reaches every length
 * of number text.
 */
#include "history/history.h"

#include "format/numberforms.h"
#include "model/analysis.h"
#include "model/boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace veq;
using history::Family;
using history::History;
using model::AnalysisState;
using model::StrategyKind;

// A SOP/SWP run whose every recorded field tells the run apart: the aisles
// carry the run number, orders per hour ten times it.
AnalysisState sopRun(int run) {
  AnalysisState s;
  s.strategyKind = StrategyKind::SopWithoutZoning;
  // The run number goes into I, which lands in column 1; together with ordersPerHour it is what
  // differs from one run to the next.
  s.I = run;
  s.S = 2000;
  s.d = 100;
  s.a = 10;
  s.v = 250;
  s.Nz = 1;
  s.Nch = 1;
  s.c = 0.1;
  s.Np = 2;
  s.n = 5;
  s.Lff = 1;
  s.Npick = 10;
  s.Nw = 200;
  // The derived values are full-precision doubles, so the cell, export and copy texts each have
  // digits to cut or round.
  s.p = 0.0024826683295901177;
  s.aislesPerZone = 20;
  s.s = 100;
  s.q = 0.9975173316704099;
  s.theta = 0.9930673318244732;
  s.alpha = 0.22008904501300441;
  s.pickAisleTime = 1.9744002216866758;
  s.mainAisleTime = 1.2476804635943588;
  s.travelTime = 3.2220806852810346;
  s.retrievalTime = 1.0069810655867515;
  s.laborTimePerBatch = 4.229061750867786;
  s.laborTimePerOrder = 4.229061750867786;
  // Ten times the run number fills column 25. Divided by Npick = 10, column 26 gives the run
  // number back, which the per-picker grid row and the graph values rely on.
  s.ordersPerHour = 10.0 * run;
  s.skusPerWave = 77;      // not a SOP/SWP column
  s.skusPerWaveZone = 78;  // not a SOP/SWP column
  return s;
}

// Starts from a SOP run and overrides the fields PAS records, so the PAS columns have distinct
// values; Npick 7 is recorded even though PAS does not use pickers.
AnalysisState pasRun(int run) {
  AnalysisState s = sopRun(run);
  s.strategyKind = StrategyKind::PasWithoutZoning;
  s.Npick = 7;
  s.skusPerWave = 1000;
  s.skusPerWaveZone = 1000;
  s.travelTime = 8.78;
  s.retrievalTime = 200;
  s.laborTimePerBatch = 208.78;
  // This orders-per-hour value reappears as the PAS graph value and, cut to six characters, as "
  // 57.47" in the PAS grid.
  s.ordersPerHour = 57.476769805536925;
  return s;
}

// Records a successful run that left the state s.
void record(History& h, const AnalysisState& s) {
  // Only the state of the RunResult is filled; everything else recordRun receives is
  // default-constructed.
  model::RunResult run;
  run.state = s;
  history::recordRun(h, run);
}

History withSopRuns(int runs) {
  // Runs are numbered 1 to runs, so slot contents after rolling can be identified by column 1.
  History h;
  for (int r = 1; r <= runs; ++r) record(h, sopRun(r));
  return h;
}

bool slotIsZero(const history::RunHistoryTable& t, int slot) {
  // A slot is zero only if each of its kColumns values is exactly zero.
  for (int column = 0; column < history::kColumns; ++column)
    if (t.at(slot, column) != 0) return false;
  return true;
}

TEST(Recording, KeepsTheLatestFiveRunsOldestFirst) {
  struct Case {
    const char* name;
    int runs;
    std::vector<int> runInSlot;  // slots 1..; 0 = empty slot
  };
  // runInSlot gives the run number expected in slots 1 to 5. Once five runs are kept, each new run
  // pushes the older ones down one slot and drops the oldest, so after twelve runs the slots hold
  // runs 8 to 12.
  const Case cases[] = {
      {"first run goes to slot 1", 1, {1, 0, 0, 0, 0}},
      {"three runs", 3, {1, 2, 3, 0, 0}},
      {"five runs fill the table", 5, {1, 2, 3, 4, 5}},
      {"sixth run drops the first", 6, {2, 3, 4, 5, 6}},
      {"seventh run", 7, {3, 4, 5, 6, 7}},
      {"twelfth run", 12, {8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const History h = withSopRuns(c.runs);
    // runCount counts every run recorded, not just the five still kept.
    EXPECT_EQ(h.runCount(Family::SopSwp), c.runs);
    EXPECT_TRUE(slotIsZero(h.table(Family::SopSwp), 0));
    for (int slot = 1; slot <= 5; ++slot) {
      const int run = c.runInSlot[static_cast<std::size_t>(slot - 1)];
      if (run == 0) {
        EXPECT_TRUE(slotIsZero(h.table(Family::SopSwp), slot)) << "slot " << slot;
      } else {
        // Column 1 holds I, column 25 orders per hour, and column 0 is never written.
        EXPECT_EQ(h.table(Family::SopSwp).at(slot, 1), run) << "slot " << slot;
        EXPECT_EQ(h.table(Family::SopSwp).at(slot, 25), 10.0 * run) << "slot " << slot;
        EXPECT_EQ(h.table(Family::SopSwp).at(slot, 0), 0) << "slot " << slot;
      }
    }
    // The SOP runs leave every slot of the PAS table, slot 0 included, at zero.
    EXPECT_EQ(h.runCount(Family::Pas), 0);
    for (int slot = 0; slot < history::kSlots; ++slot) EXPECT_TRUE(slotIsZero(h.table(Family::Pas), slot));
  }
}

TEST(Recording, WritesEverySopSwpColumnFromItsField) {
  AnalysisState s = sopRun(1);
  s.Npick = 4;
  s.ordersPerHour = 141.875;
  History h;
  record(h, s);
  // Column 0 stays zero, and columns 1 to 25 take the state's fields in order, with the optional
  // fields dereferenced. Column 26 is orders per hour divided by pickers: 141.875 / 4 = 35.46875.
  const double expected[27] = {0,
                               1,
                               2000,
                               100,
                               10,
                               250,
                               1,
                               1,
                               0.1,
                               2,
                               5,
                               1,
                               4,
                               s.p,
                               20,
                               100,
                               *s.q,
                               *s.theta,
                               *s.alpha,
                               *s.pickAisleTime,
                               *s.mainAisleTime,
                               *s.travelTime,
                               *s.retrievalTime,
                               s.laborTimePerBatch,
                               *s.laborTimePerOrder,
                               141.875,
                               141.875 / 4.0};
  for (int column = 0; column < history::kColumns; ++column)
    EXPECT_EQ(h.table(Family::SopSwp).at(1, column), expected[column]) << "column " << column;
}

TEST(Recording, WritesTwentyPasColumnsAndLeavesTheRestZero) {
  History h;
  record(h, pasRun(1));
  const AnalysisState s = pasRun(1);
  const double expected[27] = {
      0, 1, 2000, 100, 10, 250, 1, 1, 0.1, 2, 5, 1, 7, s.p, 20, 1000, 1000, 8.78, 200, 208.78, 57.476769805536925,
      0, 0, 0,    0,   0,  0};
  for (int column = 0; column < history::kColumns; ++column)
    EXPECT_EQ(h.table(Family::Pas).at(1, column), expected[column]) << "column " << column;
  EXPECT_EQ(h.runCount(Family::Pas), 1);
}

TEST(Recording, UnassignedVariantRealsRecordZero) {
  AnalysisState s = sopRun(1);
  // Resetting these optionals leaves q, theta and labor time per order without a value, which must
  // record as 0 in columns 16, 17 and 24.
  s.q.reset();
  s.theta.reset();
  s.laborTimePerOrder.reset();
  History h;
  record(h, s);
  EXPECT_EQ(h.table(Family::SopSwp).at(1, 16), 0);
  EXPECT_EQ(h.table(Family::SopSwp).at(1, 17), 0);
  EXPECT_EQ(h.table(Family::SopSwp).at(1, 24), 0);
}

TEST(Recording, APasRunBetweenSopRunsLeavesTheSopTableAlone) {
  History h;
  record(h, sopRun(1));
  record(h, pasRun(50));
  record(h, sopRun(2));
  EXPECT_EQ(h.runCount(Family::SopSwp), 2);
  EXPECT_EQ(h.runCount(Family::Pas), 1);
  // The SOP runs fill slots 1 and 2 in order, undisturbed by the PAS run recorded between them.
  EXPECT_EQ(h.table(Family::SopSwp).at(1, 1), 1);
  EXPECT_EQ(h.table(Family::SopSwp).at(2, 1), 2);
  EXPECT_TRUE(slotIsZero(h.table(Family::SopSwp), 3));
  EXPECT_EQ(h.table(Family::Pas).at(1, 1), 50);
  EXPECT_EQ(h.table(Family::Pas).at(1, 12), 7);  // the pickers the state held, although PAS does not use them
  EXPECT_TRUE(slotIsZero(h.table(Family::Pas), 2));
}

TEST(GridTexts, CellTexts) {
  struct Case {
    const char* name;
    double value;
    const char* text;
  };
  // Zero and negative zero show nothing, and any value below 0.1, negatives included, shows
  // "Small". Other values are numberText cut, not rounded, to six characters, sign blank included.
  // So 12.3456 becomes " 12.34", 123456.7 becomes " 12345", and 1800000000 becomes " 18000", which
  // hides its size.
  const Case cases[] = {
      {"zero is empty", 0.0, ""},
      {"negative zero is empty", -0.0, ""},
      {"below 0.1", 0.05, "Small"},
      {"just below 0.1", 0.09999999999999999, "Small"},
      {"negative", -0.4268, "Small"},
      {"large negative", -12345.0, "Small"},
      {"0.1 exactly", 0.1, " .1"},
      {"fraction cut, no leading zero", 0.45678, " .4567"},
      {"cut, not rounded", 12.3456, " 12.34"},
      {"whole number", 20, " 20"},
      {"five digits", 20000, " 20000"},
      {"six digits cut to five", 123456.7, " 12345"},
      {"just below a million", 999999, " 99999"},
      {"large value hides most of itself", 1800000000, " 18000"},
      {"orders per hour", 141.87544078231593, " 141.8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(history::cellText(c.value), c.text);
  }
}

TEST(GridTexts, RunHeadings) {
  struct Case {
    const char* name;
    std::int64_t runs;
    std::array<std::string, 5> headings;
  };
  // With up to five runs the headings are the slot numbers 1 to 5 without a blank. From the sixth
  // run they are the run numbers runs-4 to runs, each with a leading blank. 40000 checks run
  // numbers beyond the int16 range.
  const Case cases[] = {
      {"no run", 0, {"1", "2", "3", "4", "5"}},
      {"first run", 1, {"1", "2", "3", "4", "5"}},
      {"fifth run", 5, {"1", "2", "3", "4", "5"}},
      {"sixth run: run numbers with their blank", 6, {" 2", " 3", " 4", " 5", " 6"}},
      {"seventh run", 7, {" 3", " 4", " 5", " 6", " 7"}},
      {"past the 16-bit range", 40000, {" 39996", " 39997", " 39998", " 39999", " 40000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(history::runHeadings(c.runs), c.headings);
  }
}

TEST(GridTexts, LabelsOfBothGrids) {
  struct Case {
    Family family;
    int row;
    const char* label;
  };
  // The row index matches the table column. PAS rows 21 to 25 have empty labels, and row 26,
  // beyond the PAS grid, also gives an empty label.
  const Case cases[] = {
      {Family::SopSwp, 0, "SOP/SWP Run No."},
      {Family::SopSwp, 4, "C-C aisle distance"},
      {Family::SopSwp, 10, "Average no. of SKU per order"},
      {Family::SopSwp, 17, "theta - fr. of non-empty orders"},
      {Family::SopSwp, 25, "Orders processed per hour..."},
      {Family::SopSwp, 26, "Orders processed / hr / picker"},
      {Family::Pas, 0, "PAS Run No."},
      {Family::Pas, 15, "No. of SKUs/wave"},
      {Family::Pas, 16, "No. of SKUs/wave/zone"},
      {Family::Pas, 19, "Total labor time per order (min)"},
      {Family::Pas, 20, "Orders processed per hour..."},
      {Family::Pas, 21, ""},
      {Family::Pas, 25, ""},
      {Family::Pas, 26, ""},  // no such row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(history::rowLabel(c.family, c.row), c.label);
  }
  // gridRows includes the heading row, whereas historyColumns counts only the value columns: 1 to
  // 26 for SOP/SWP and 1 to 20 for PAS.
  EXPECT_EQ(history::gridRows(Family::SopSwp), 27);
  EXPECT_EQ(history::gridRows(Family::Pas), 26);
  EXPECT_EQ(history::historyColumns(Family::SopSwp), 26);
  EXPECT_EQ(history::historyColumns(Family::Pas), 20);
}

bool allEmpty(const history::GridTexts& texts) {
  // True only when every cell, labels and headings included, is an empty string.
  for (const auto& row : texts)
    for (const auto& cell : row)
      if (!cell.empty()) return false;
  return true;
}

TEST(GridTexts, EmptyBeforeTheFamilysFirstRun) {
  // Before a family's first run even its labels and headings are empty; a PAS run fills only the
  // PAS grid.
  History h;
  EXPECT_TRUE(allEmpty(history::gridTexts(h, Family::SopSwp)));
  EXPECT_TRUE(allEmpty(history::gridTexts(h, Family::Pas)));
  record(h, pasRun(1));
  EXPECT_TRUE(allEmpty(history::gridTexts(h, Family::SopSwp)));
  EXPECT_FALSE(allEmpty(history::gridTexts(h, Family::Pas)));
}

TEST(GridTexts, AfterTheFirstRun) {
  const auto texts = history::gridTexts(withSopRuns(1), Family::SopSwp);
  const std::array<std::string, 6> headingRow{"SOP/SWP Run No.", "1", "2", "3", "4", "5"};
  EXPECT_EQ(texts[0], headingRow);
  const std::array<std::string, 6> aisles{"No. of aisles", " 1", "", "", "", ""};
  EXPECT_EQ(texts[1], aisles);
  // p, about 0.0025, is below 0.1 and shows "Small", while theta is cut to " .9930" without
  // rounding.
  const std::array<std::string, 6> p{"Parameter p of pos. binomial", "Small", "", "", "", ""};
  EXPECT_EQ(texts[13], p);
  const std::array<std::string, 6> theta{"theta - fr. of non-empty orders", " .9930", "", "", "", ""};
  EXPECT_EQ(texts[17], theta);
  const std::array<std::string, 6> perPicker{"Orders processed / hr / picker", " 1", "", "", "", ""};
  EXPECT_EQ(texts[26], perPicker);
  // None of sopRun's recorded values is zero, so each value row of slot 1 has text.
  for (int row = 1; row <= 26; ++row) EXPECT_FALSE(texts[static_cast<std::size_t>(row)][1].empty()) << row;
}

TEST(GridTexts, AfterTheSixthRunColumnOneShowsRunTwo) {
  // After six runs the headings switch to the run numbers with their blank, and the slot contents
  // shift along with them.
  const auto texts = history::gridTexts(withSopRuns(6), Family::SopSwp);
  const std::array<std::string, 6> headingRow{"SOP/SWP Run No.", " 2", " 3", " 4", " 5", " 6"};
  EXPECT_EQ(texts[0], headingRow);
  const std::array<std::string, 6> aisles{"No. of aisles", " 2", " 3", " 4", " 5", " 6"};
  EXPECT_EQ(texts[1], aisles);
  const std::array<std::string, 6> ordersPerHour{"Orders processed per hour...", " 20", " 30", " 40", " 50", " 60"};
  EXPECT_EQ(texts[25], ordersPerHour);
}

TEST(GridTexts, PasGridLeavesRowsTwentyOneOnEmpty) {
  History h;
  record(h, pasRun(1));
  const auto texts = history::gridTexts(h, Family::Pas);
  EXPECT_EQ(texts[0][0], "PAS Run No.");
  const std::array<std::string, 6> ordersPerHour{"Orders processed per hour...", " 57.47", "", "", "", ""};
  EXPECT_EQ(texts[20], ordersPerHour);
  const std::array<std::string, 6> empty{};
  // Rows 21 to 26 are blank in every cell, label included.
  for (std::size_t row = 21; row <= 26; ++row) EXPECT_EQ(texts[row], empty) << row;
}

history::RunHistoryTable tableWithColumnOne(std::array<double, 5> values) {
  history::RunHistoryTable t;
  // Only column 1 of slots 1 to 5 is set; every other cell stays zero.
  for (int i = 1; i <= 5; ++i) t.at(i, 1) = values[static_cast<std::size_t>(i - 1)];
  return t;
}

TEST(Export, ColumnWriterLines) {
  struct Case {
    const char* name;
    std::array<double, 5> values;
    double W;
    double P;
    std::string lineSoFar;
    std::string line;
  };
  // exportColumnLine writes slot j's numberText from position P + (j-1)*W, with positions rounded
  // half to even, cut to W-2 characters, and blank padding before each field. When lineSoFar
  // already reaches the first position, the line breaks with CR LF and the values start a fresh
  // line. With W = 6, the cut leaves 4 characters, so 123456.789 becomes " 123". With W = 3, only
  // the sign blank remains.
  const Case cases[] = {
      {"values at 1, 13, 25, 37, 49",
       {20, 2000, 0.5, 0, -3},
       12,
       1,
       "",
       " 20          2000        .5          0          -3"},
      {"first W-2 characters only",
       {123456.789, 0.0024826683295901177, 1, 2, 3},
       6,
       1,
       "",
       " 123   .00   1     2     3"},
      {"padding after the text so far", {1, 2, 3, 4, 5}, 4, 6, "abc", "abc   1   2   3   4   5"},
      {"a line past the column continues on a new line",
       {1, 2, 3, 4, 5},
       4,
       3,
       "abcdef",
       "abcdef\r\n   1   2   3   4   5"},
      {"positions rounded with halves to even",
       {1, 2, 3, 4, 5},
       4.5,
       1,
       "",
       // columns 1, 5.5->6, 10, 14.5->14, 19; 2.5 characters -> 2
       " 1    2   3   4    5"},
      {"a width of 3 leaves room for the sign position only", {1, 2, 3, 4, 5}, 3, 1, "", "             "},
      {"text past every column",
       {1, 2, 3, 4, 5},
       12,
       1,
       "a long label",
       "a long label\r\n 1           2           3           4           5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Column 1 is exported with the width, first position and text so far of each case.
    EXPECT_EQ(history::exportColumnLine(tableWithColumnOne(c.values), 1, c.W, c.P, c.lineSoFar), c.line);
  }
}

// The lines of a file, each ended by CR LF; text after the last line end
// comes as one more line.
std::vector<std::string> crlfLines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each CR LF ends a line and is removed; a lone LF stays inside its line.
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  // Text after the last CR LF becomes one more line, so a file ending in CR LF adds no empty line.
  if (start < file.size()) lines.push_back(file.substr(start));
  return lines;
}

TEST(Export, WholePasFileByteForByte) {
  History h;
  record(h, pasRun(1));
  AnalysisState second = pasRun(2);
  // The second run's changed fields give each of its export values a different length from the
  // first run's.
  second.Nz = 3;
  second.aislesPerZone = 7;
  second.skusPerWaveZone = 333;
  second.p = 0.0016910712247283186;
  second.travelTime = 3.0600000000000005;
  second.retrievalTime = 66.60000000000001;
  second.laborTimePerBatch = 69.66000000000001;
  second.ordersPerHour = 172.2652885443583;
  record(h, second);

  // Each line holds the row label, then the five slot values. An empty slot writes 0 here, unlike
  // the grid, and values keep up to fifteen digits instead of the grid's six characters. Only PAS
  // rows 0 to 20 appear, and no blanks follow the last value.
  const std::string expected =
      "PAS Run No.                       1                       2                       3                       4     "
      "                  5\r\n"
      "No. of aisles                     1                       2                       0                       0     "
      "                  0\r\n"
      "No. of SKUs in system             2000                    2000                    0                       0     "
      "                  0\r\n"
      "Length of aisle (ft)              100                     100                     0                       0     "
      "                  0\r\n"
      "C-C aisle distance                10                      10                      0                       0     "
      "                  0\r\n"
      "Picker travel speed (ft/min)      250                     250                     0                       0     "
      "                  0\r\n"
      "No. of zones                      1                       3                       0                       0     "
      "                  0\r\n"
      "No. of orders per batch           1                       1                       0                       0     "
      "                  0\r\n"
      "R/D time (min/item)               .1                      .1                      0                       0     "
      "                  0\r\n"
      "Avg. no. of pieces per SKU        2                       2                       0                       0     "
      "                  0\r\n"
      "Average no. of SKU per order      5                       5                       0                       0     "
      "                  0\r\n"
      "Labor Fatigue Factor              1                       1                       0                       0     "
      "                  0\r\n"
      "No. of pickers                    7                       7                       0                       0     "
      "                  0\r\n"
      "Parameter p of pos. binomial      .00248266832959012      .00169107122472832      0                       0     "
      "                  0\r\n"
      "No. of aisles in one zone         20                      7                       0                       0     "
      "                  0\r\n"
      "No. of SKUs/wave                  1000                    1000                    0                       0     "
      "                  0\r\n"
      "No. of SKUs/wave/zone             1000                    333                     0                       0     "
      "                  0\r\n"
      "Serpentine travel time (min)      8.78                    3.06                    0                       0     "
      "                  0\r\n"
      "Total extract time (min)          200                     66.6                    0                       0     "
      "                  0\r\n"
      "Total labor time per order (min)  208.78                  69.66                   0                       0     "
      "                  0\r\n"
      "Orders processed per hour...      57.4767698055369        172.265288544358        0                       0     "
      "                  0\r\n";
  // Every value starts with its sign blank at columns 34, 58, 82, 106 and 130.
  EXPECT_EQ(history::exportFile(h, Family::Pas), expected);
}

TEST(Export, SopSwpFileHasTheGridsLinesAndRunNumbers) {
  // After seven runs the export's heading line carries run numbers 3 to 7, as the grid headings
  // do.
  const std::string file = history::exportFile(withSopRuns(7), Family::SopSwp);
  const std::vector<std::string> lines = crlfLines(file);
  EXPECT_TRUE(file.ends_with("\r\n"));  // the last line ends with CR LF too
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0],
            "SOP/SWP Run No.                   3                       4                       5                       "
            "6                       7");
  EXPECT_EQ(lines[1],
            "No. of aisles                     3                       4                       5                       "
            "6                       7");
  EXPECT_EQ(lines[26],
            "Orders processed / hr / picker    3                       4                       5                       "
            "6                       7");
  // The first LF in the file directly follows a CR, so that line ends in CR LF and not in a bare
  // LF.
  EXPECT_EQ(file.find('\n', 0), file.find("\r\n", 0) + 1);
}

// A SOP/SWP run of the model on the defaults of a variant with some inputs changed.
model::RunResult modelRun(StrategyKind kind, void (*change)(AnalysisState&)) {
  // The model runs on its defaults for the variant with the given inputs changed.
  AnalysisState s = model::defaultInputState(kind);
  s.strategyKind = kind;
  change(s);
  const auto result = model::performAnalysis(s);
  // performAnalysis returns a variant; a run that fails the test stands in as an empty RunResult.
  EXPECT_TRUE(std::holds_alternative<model::RunResult>(result));
  return std::holds_alternative<model::RunResult>(result) ? std::get<model::RunResult>(result) : model::RunResult{};
}

// Five runs whose values reach every length of number text: the largest and
// smallest doubles, negatives with exponents, values in the exponent form, and
// two model runs whose p, retrieval and main-aisle times once lost their
// exponents or leading digits in the file.
History extremeHistory() {
  History h;
  // Slot 1 holds extreme doubles, subnormals, negatives with three-digit exponents and values that
  // round into the exponent form.
  AnalysisState largest = sopRun(1);
  largest.p = std::numeric_limits<double>::max();
  largest.q = -std::numeric_limits<double>::max();
  largest.theta = std::numeric_limits<double>::denorm_min();
  largest.alpha = -std::numeric_limits<double>::min();
  largest.pickAisleTime = -1.23456789012345e-300;
  largest.mainAisleTime = 1.5e308;
  largest.travelTime = 999999999999999.9;
  largest.retrievalTime = -2.0 / 3.0 * 1e-7;
  largest.laborTimePerOrder = -99999999999999.9;
  largest.ordersPerHour = 1.5e-7;
  record(h, largest);
  // Slots 2 and 3 are model runs whose p, retrieval and main-aisle times reach the exponent form
  // or large magnitudes.
  history::recordRun(h, modelRun(StrategyKind::SopWithoutZoning, [](AnalysisState& s) {
                       s.S = 20000;
                       s.n = 2;
                     }));
  history::recordRun(h, modelRun(StrategyKind::SopWithZoning, [](AnalysisState& s) {
                       s.S = 20000;
                       s.Nz = 100;
                       s.c = 100;
                       s.Np = 100;
                       s.n = 1.5;
                       s.Npick = 100;
                     }));
  // Slot 4 holds more negative extremes, and slot 5 is a plain run.
  AnalysisState negative = sopRun(4);
  negative.p = -1e-100;
  negative.mainAisleTime = -1.5e308;
  negative.laborTimePerBatch = -std::numeric_limits<double>::denorm_min();
  record(h, negative);
  record(h, sopRun(5));
  return h;
}

TEST(Export, EveryValueReadsBackToTheHistorysNumberText) {
  const History h = extremeHistory();
  // The cases above, as the file used to cut them.
  EXPECT_LT(h.table(Family::SopSwp).at(2, 13), 1e-4) << "p of the first model run is in the exponent form";
  EXPECT_GT(h.table(Family::SopSwp).at(3, 22), 1e13) << "retrieval time of the second";
  EXPECT_LT(h.table(Family::SopSwp).at(3, 20), -1e9) << "main-aisle time of the second";

  const std::vector<std::string> lines = crlfLines(history::exportFile(h, Family::SopSwp));
  ASSERT_EQ(lines.size(), 27u) << "one line per history column, nothing wrapped";
  std::size_t longestLabel = 0;
  for (const Family f : {Family::SopSwp, Family::Pas})
    for (int row = 0; row < history::gridRows(f); ++row)
      longestLabel = std::max(longestLabel, history::rowLabel(f, row).size());
  // For example, the longest PAS label, "Total labor time per order (min)", has 32 characters,
  // which puts the sign blank at position 34.
  EXPECT_EQ(history::kExportFirstColumn, static_cast<double>(longestLabel + 2))
      << "the first value's sign position follows the longest label and one blank";
  const auto W = static_cast<std::size_t>(history::kExportColumnWidth);
  const auto P = static_cast<std::size_t>(history::kExportFirstColumn);
  for (int column = 1; column <= 26; ++column) {
    const std::string& line = lines[static_cast<std::size_t>(column)];
    SCOPED_TRACE(line);
    // Only blanks may follow the label before the first value's position, so no value may begin
    // inside the label area.
    EXPECT_EQ(line.substr(0, P - 1).find_last_not_of(' ') + 1, history::rowLabel(Family::SopSwp, column).size());
    for (int slot = 1; slot <= 5; ++slot) {
      const double value = h.table(Family::SopSwp).at(slot, column);
      // Slot j's field starts at the 0-based offset P-1+(j-1)*W and spans W characters; trailing
      // blanks are trimmed before comparing it with numberText.
      std::string field = line.substr(P - 1 + static_cast<std::size_t>(slot - 1) * W, W);
      field.erase(field.find_last_not_of(' ') + 1);
      EXPECT_EQ(field, format::numberText(value)) << "slot " << slot;
      // Rounded to 15 digits, the largest doubles lie just past the largest
      // double and read back as infinite; their text is checked above.
      if (std::fabs(value) < 1.79769313486231e308) {
        // Reading the field back and writing it again must give the same text, so the export loses
        // nothing numberText keeps.
        EXPECT_EQ(format::numberText(format::leadingNumberValue(field)), format::numberText(value)) << "slot " << slot;
      }
    }
  }
}

TEST(Copy, FullTextsHoldEveryValueOfEveryRecordedRun) {
  const History h = extremeHistory();
  const auto full = history::fullTexts(h, Family::SopSwp);
  const auto shown = history::gridTexts(h, Family::SopSwp);
  // Headings and labels agree with the grid; only the values differ.
  EXPECT_EQ(full[0], shown[0]) << "the same headings";
  for (std::size_t row = 1; row <= 26; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(full[row][0], shown[row][0]) << "the same labels";
    for (std::size_t slot = 1; slot <= 5; ++slot)
      EXPECT_EQ(full[row][slot],
                format::numberText(h.table(Family::SopSwp).at(static_cast<int>(slot), static_cast<int>(row))));
  }
  // The copy keeps all fifteen digits and the exponent, while the grid cuts the same value to six
  // characters.
  EXPECT_EQ(full[13][1], " 1.79769313486232E+308");
  EXPECT_EQ(shown[13][1], " 1.797");

  History oneRun;
  AnalysisState noRetrieval = sopRun(1);
  noRetrieval.c = 0;
  record(oneRun, noRetrieval);
  const auto fullOfOne = history::fullTexts(oneRun, Family::SopSwp);
  // A recorded zero is written " 0" in the copy texts, even though the grid cell for the same
  // value is empty.
  EXPECT_EQ(fullOfOne[8][1], " 0") << "a recorded zero is a value";
  EXPECT_EQ(history::gridTexts(oneRun, Family::SopSwp)[8][1], "") << "though its cell shows nothing";
  EXPECT_EQ(fullOfOne[8][2], "") << "a slot without a run";
  // Before any run of the family, the copy texts, labels and headings included, are all empty
  // strings.
  EXPECT_EQ(history::fullTexts(History{}, Family::Pas), history::GridTexts{});
}

TEST(Graph, ValuesOfTheCurrentFamilyInSlotOrder) {
  History h = withSopRuns(3);
  record(h, pasRun(1));
  struct Case {
    const char* name;
    StrategyKind kind;
    std::array<double, 5> values;
  };
  // SOP/SWP kinds and None plot column 26, orders per hour per picker, while the PAS kinds plot
  // PAS column 20, orders per hour. The family follows the kind passed in, not the kind of the
  // last recorded run.
  const Case cases[] = {
      {"SOP: per-picker productivity", StrategyKind::SopWithoutZoning, {1, 2, 3, 0, 0}},
      {"no strategy counts as SOP/SWP", StrategyKind::None, {1, 2, 3, 0, 0}},
      {"SWP with zoning", StrategyKind::SwpWithZoning, {1, 2, 3, 0, 0}},
      {"PAS: orders per hour, though the last run was SOP",
       StrategyKind::PasWithZoning,
       {57.476769805536925, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(history::graphValues(h, c.kind), c.values);
  }
  EXPECT_EQ(history::graphValues(History{}, StrategyKind::SopWithoutZoning), (std::array<double, 5>{}));
  // After seven runs the graph shows runs 3 to 7 in slot order.
  EXPECT_EQ(history::graphValues(withSopRuns(7), StrategyKind::SopWithoutZoning),
            (std::array<double, 5>{3, 4, 5, 6, 7}));
}

// The runs the model cannot stand behind keep their sentence in their slot,
// and it rolls with them; a plausible run and an empty slot have none.
TEST(Recording, ARunsDoubtRollsWithItsSlot) {
  struct Case {
    int runs;
    std::array<bool, 5> doubtful;  // per grid column
  };
  // Runs 2 and 6 have a negative main-aisle time.
  const Case cases[] = {
      {1, {false, false, false, false, false}}, {2, {false, true, false, false, false}},
      {5, {false, true, false, false, false}},  {6, {true, false, false, false, true}},
      {7, {false, false, false, true, false}},
  };
  // After six runs, run 2 sits in slot 1 and run 6 in slot 5; a seventh run moves run 6 to slot 4
  // and drops run 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.runs) + " runs");
    history::History h;
    for (int r = 1; r <= c.runs; ++r) {
      model::AnalysisState s = sopRun(r);
      if (r == 2 || r == 6) s.mainAisleTime = -0.4;
      record(h, s);
    }
    const auto doubts = history::runImplausibilities(h, history::Family::SopSwp);
    for (std::size_t j = 0; j < doubts.size(); ++j) {
      SCOPED_TRACE(j + 1);
      EXPECT_EQ(!doubts[j].empty(), c.doubtful[j]);
      // A sentence for a doubtful slot must start with the main-aisle message; slots not expected
      // to be doubtful skip this check.
      EXPECT_TRUE(!c.doubtful[j] || doubts[j].starts_with("Main-aisle travel time is negative: ")) << doubts[j];
    }
    // recordedRuns never exceeds the five kept slots.
    EXPECT_EQ(history::recordedRuns(h, history::Family::SopSwp), std::min(c.runs, 5));
    // With no PAS run recorded, the PAS family has five empty sentences.
    EXPECT_EQ(history::runImplausibilities(h, history::Family::Pas), (std::array<std::string_view, 5>{}));
  }
}

}  // namespace
