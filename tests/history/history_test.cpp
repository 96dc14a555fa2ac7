#include "history/history.h"

#include <gtest/gtest.h>

#include <string>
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
  s.ordersPerHour = 10.0 * run;
  s.skusPerWave = 77;      // not a SOP/SWP column
  s.skusPerWaveZone = 78;  // not a SOP/SWP column
  return s;
}

AnalysisState pasRun(int run) {
  AnalysisState s = sopRun(run);
  s.strategyKind = StrategyKind::PasWithoutZoning;
  s.Npick = 7;
  s.skusPerWave = 1000;
  s.skusPerWaveZone = 1000;
  s.travelTime = 8.78;
  s.retrievalTime = 200;
  s.laborTimePerBatch = 208.78;
  s.ordersPerHour = 57.476769805536925;
  return s;
}

// Records a successful run that left the state s.
void record(History& h, const AnalysisState& s) {
  model::RunResult run;
  run.state = s;
  history::recordRun(h, run);
}

History withSopRuns(int runs) {
  History h;
  for (int r = 1; r <= runs; ++r) record(h, sopRun(r));
  return h;
}

bool slotIsZero(const history::RunHistoryTable& t, int slot) {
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
    EXPECT_EQ(h.runCount(Family::SopSwp), c.runs);
    EXPECT_TRUE(slotIsZero(h.table(Family::SopSwp), 0));
    for (int slot = 1; slot <= 5; ++slot) {
      const int run = c.runInSlot[static_cast<std::size_t>(slot - 1)];
      if (run == 0) {
        EXPECT_TRUE(slotIsZero(h.table(Family::SopSwp), slot)) << "slot " << slot;
      } else {
        EXPECT_EQ(h.table(Family::SopSwp).at(slot, 1), run) << "slot " << slot;
        EXPECT_EQ(h.table(Family::SopSwp).at(slot, 25), 10.0 * run) << "slot " << slot;
        EXPECT_EQ(h.table(Family::SopSwp).at(slot, 0), 0) << "slot " << slot;
      }
    }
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
  const double expected[27] = {0,     1,       2000,  100,   10,    250,   1,     1,     0.1,
                               2,     5,       1,     4,     s.p,   20,    100,   *s.q,  *s.theta,
                               *s.alpha, *s.pickAisleTime, *s.mainAisleTime, *s.travelTime, *s.retrievalTime,
                               s.laborTimePerBatch, *s.laborTimePerOrder, 141.875, 141.875 / 4.0};
  for (int column = 0; column < history::kColumns; ++column)
    EXPECT_EQ(h.table(Family::SopSwp).at(1, column), expected[column]) << "column " << column;
}

TEST(Recording, WritesTwentyPasColumnsAndLeavesTheRestZero) {
  History h;
  record(h, pasRun(1));
  const AnalysisState s = pasRun(1);
  const double expected[27] = {0,   1,   2000,  100,   10,   250,    1,      1,   0.1,
                               2,   5,   1,     7,     s.p,  20,     1000,   1000, 8.78,
                               200, 208.78, 57.476769805536925, 0, 0, 0, 0, 0, 0};
  for (int column = 0; column < history::kColumns; ++column)
    EXPECT_EQ(h.table(Family::Pas).at(1, column), expected[column]) << "column " << column;
  EXPECT_EQ(h.runCount(Family::Pas), 1);
}

TEST(Recording, UnassignedVariantRealsRecordZero) {
  AnalysisState s = sopRun(1);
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
  EXPECT_EQ(history::gridRows(Family::SopSwp), 27);
  EXPECT_EQ(history::gridRows(Family::Pas), 26);
  EXPECT_EQ(history::historyColumns(Family::SopSwp), 26);
  EXPECT_EQ(history::historyColumns(Family::Pas), 20);
}

bool allEmpty(const history::GridTexts& texts) {
  for (const auto& row : texts)
    for (const auto& cell : row)
      if (!cell.empty()) return false;
  return true;
}

TEST(GridTexts, EmptyBeforeTheFamilysFirstRun) {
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
  const std::array<std::string, 6> p{"Parameter p of pos. binomial", "Small", "", "", "", ""};
  EXPECT_EQ(texts[13], p);
  const std::array<std::string, 6> theta{"theta - fr. of non-empty orders", " .9930", "", "", "", ""};
  EXPECT_EQ(texts[17], theta);
  const std::array<std::string, 6> perPicker{"Orders processed / hr / picker", " 1", "", "", "", ""};
  EXPECT_EQ(texts[26], perPicker);
  for (int row = 1; row <= 26; ++row) EXPECT_FALSE(texts[static_cast<std::size_t>(row)][1].empty()) << row;
}

TEST(GridTexts, AfterTheSixthRunColumnOneShowsRunTwo) {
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
  for (std::size_t row = 21; row <= 26; ++row) EXPECT_EQ(texts[row], empty) << row;
}

history::RunHistoryTable tableWithColumnOne(std::array<double, 5> values) {
  history::RunHistoryTable t;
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
  const Case cases[] = {
      {"values at 1, 13, 25, 37, 49", {20, 2000, 0.5, 0, -3}, 12, 1, "",
       " 20          2000        .5          0          -3"},
      {"first W-2 characters only", {123456.789, 0.0024826683295901177, 1, 2, 3}, 6, 1, "",
       " 123   .00   1     2     3"},
      {"padding after the text so far", {1, 2, 3, 4, 5}, 4, 6, "abc",
       "abc   1   2   3   4   5"},
      {"a line past the column continues on a new line", {1, 2, 3, 4, 5}, 4, 3, "abcdef",
       "abcdef\r\n   1   2   3   4   5"},
      {"positions rounded with halves to even", {1, 2, 3, 4, 5}, 4.5, 1, "",
       // columns 1, 5.5->6, 10, 14.5->14, 19; 2.5 characters -> 2
       " 1    2   3   4    5"},
      {"a width of 3 leaves room for the sign position only", {1, 2, 3, 4, 5}, 3, 1, "",
       "             "},
      {"text past every column", {1, 2, 3, 4, 5}, 12, 1, "a long label",
       "a long label\r\n 1           2           3           4           5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(history::exportColumnLine(tableWithColumnOne(c.values), 1, c.W, c.P, c.lineSoFar), c.line);
  }
}

TEST(Export, WholePasFileByteForByte) {
  History h;
  record(h, pasRun(1));
  AnalysisState second = pasRun(2);
  second.Nz = 3;
  second.aislesPerZone = 7;
  second.skusPerWaveZone = 333;
  second.p = 0.0016910712247283186;
  second.travelTime = 3.0600000000000005;
  second.retrievalTime = 66.60000000000001;
  second.laborTimePerBatch = 69.66000000000001;
  second.ordersPerHour = 172.2652885443583;
  record(h, second);

  const std::string expected =
      "PAS Run No.                       1           2           3           4           5\r\n"
      "No. of aisles                     1           2           0           0           0\r\n"
      "No. of SKUs in system             2000        2000        0           0           0\r\n"
      "Length of aisle (ft)              100         100         0           0           0\r\n"
      "C-C aisle distance                10          10          0           0           0\r\n"
      "Picker travel speed (ft/min)      250         250         0           0           0\r\n"
      "No. of zones                      1           3           0           0           0\r\n"
      "No. of orders per batch           1           1           0           0           0\r\n"
      "R/D time (min/item)               .1          .1          0           0           0\r\n"
      "Avg. no. of pieces per SKU        2           2           0           0           0\r\n"
      "Average no. of SKU per order      5           5           0           0           0\r\n"
      "Labor Fatigue Factor              1           1           0           0           0\r\n"
      "No. of pickers                    7           7           0           0           0\r\n"
      "Parameter p of pos. binomial      .00248266   .00169107   0           0           0\r\n"
      "No. of aisles in one zone         20          7           0           0           0\r\n"
      "No. of SKUs/wave                  1000        1000        0           0           0\r\n"
      "No. of SKUs/wave/zone             1000        333         0           0           0\r\n"
      "Serpentine travel time (min)      8.78        3.06        0           0           0\r\n"
      "Total extract time (min)          200         66.6        0           0           0\r\n"
      "Total labor time per order (min)  208.78      69.66       0           0           0\r\n"
      "Orders processed per hour...      57.476769   172.26528   0           0           0\r\n";
  // Every value starts with its sign blank at columns 34, 46, 58, 70 and 82.
  EXPECT_EQ(history::exportFile(h, Family::Pas), expected);
}

TEST(Export, SopSwpFileHasTheGridsLinesAndRunNumbers) {
  const std::string file = history::exportFile(withSopRuns(7), Family::SopSwp);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  EXPECT_EQ(start, file.size());  // the last line ends with CR LF too
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0], "SOP/SWP Run No.                   3           4           5           6           7");
  EXPECT_EQ(lines[1], "No. of aisles                     3           4           5           6           7");
  EXPECT_EQ(lines[26], "Orders processed / hr / picker    3           4           5           6           7");
  EXPECT_EQ(file.find('\n', 0), file.find("\r\n", 0) + 1);
}

TEST(Graph, ValuesOfTheCurrentFamilyInSlotOrder) {
  History h = withSopRuns(3);
  record(h, pasRun(1));
  struct Case {
    const char* name;
    StrategyKind kind;
    std::array<double, 5> values;
  };
  const Case cases[] = {
      {"SOP: per-picker productivity", StrategyKind::SopWithoutZoning, {1, 2, 3, 0, 0}},
      {"no strategy counts as SOP/SWP", StrategyKind::None, {1, 2, 3, 0, 0}},
      {"SWP with zoning", StrategyKind::SwpWithZoning, {1, 2, 3, 0, 0}},
      {"PAS: orders per hour, though the last run was SOP", StrategyKind::PasWithZoning,
       {57.476769805536925, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(history::graphValues(h, c.kind), c.values);
  }
  EXPECT_EQ(history::graphValues(History{}, StrategyKind::SopWithoutZoning), (std::array<double, 5>{}));
  EXPECT_EQ(history::graphValues(withSopRuns(7), StrategyKind::SopWithoutZoning),
            (std::array<double, 5>{3, 4, 5, 6, 7}));
}

}  // namespace
