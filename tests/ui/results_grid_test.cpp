// The results grids in the window: what a fill shows after the runs of a
// family, showing, hiding and erasing them with the result panes, the PAS
// items, and the grid's copy for a spreadsheet.
#include <QAbstractButton>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

#include <utility>

#include "format/numberforms.h"
#include "results_fixture.h"

namespace veq::ui::testing {
namespace {

// Column 0 of the SOP/SWP grid: 27 rows, the heading row first.
const QStringList kSopSwpLabels = {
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

// Column 0 of the PAS grid: 26 rows, of which the last five have no label.
const QStringList kPasLabels = {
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
    "",
    "",
    "",
    "",
    "",
};

// The default inputs with 11 aisles: every form of cell at once.
const QStringList kFirstRunColumn = {
    "1",      " 11",    " 2000",  " 100",   " 10",    " 250",   " 1",     " 1",     " .1",
    " 2",     " 5",     " 1",     " 10",    "Small",  " 11",    " 182",   " .9975", " .9930",
    " .3639", " 1.813", " .6663", " 2.480", " 1.006", " 3.487", " 3.487", " 172.0", " 17.20",
};

// The PAS defaults.
const QStringList kFirstPasColumn = {
    "1",     " 20", " 2000", " 100",  " 10",   " 250", " 1",     " 1",     " .1", " 2", " 5", " 1", " 10",
    "Small", " 20", " 1000", " 1000", " 8.78", " 200", " 208.7", " 57.47", "",    "",   "",   "",   "",
};

// Builds a row from its label and '|'-separated cells. For example, " 11| 12|||" gives the label,
// two values and three empty cells.
QStringList heading(const QString& first, const QString& runs) { return QStringList{first} + runs.split('|'); }

// A column that holds no run: its heading, then nothing.
QStringList emptyColumn(const QString& headingText, int rows) {
  // The heading text, then rows − 1 empty cells. An empty heading stands for a grid that was never
  // filled.
  QStringList out{headingText};
  for (int r = 1; r < rows; ++r) out << QString();
  return out;
}

TEST_F(ResultsTest, GridsStartHiddenAndEmpty) {
  struct Case {
    const char* name;
    int rows;
    QRect designPlace;
  };
  const Case cases[] = {
      {"grdS", 27, twipsRect(240, 4560, 1575, 1575)},
      {"grdP", 26, twipsRect(2040, 4560, 1575, 1575)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* g = widget<ResultsGrid>(c.name);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isHidden());
    EXPECT_EQ(g->geometry(), c.designPlace);
    EXPECT_EQ(g->gridRowCount(), c.rows);
    // Before any run, every cell of all six columns is empty, the run headings included.
    for (int col = 0; col < 6; ++col) EXPECT_EQ(column(g, col), emptyColumn({}, c.rows)) << "column " << col;
  }
  // The PAS items stay disabled until the first PAS run.
  for (const char* item : {"mnuPASGrid", "mnuPASGridOff", "mnuPASGridErase"}) EXPECT_FALSE(action(item)->isEnabled());
}

TEST_F(ResultsTest, FirstRunFillsTheHiddenGrid) {
  runs(1);
  EXPECT_TRUE(grdS()->isHidden());
  EXPECT_EQ(column(grdS(), 0), kSopSwpLabels);
  EXPECT_EQ(column(grdS(), 1), kFirstRunColumn);
  // Once filled, the unused run columns are headed 2 to 5 but hold no values.
  for (int c = 2; c <= 5; ++c) EXPECT_EQ(column(grdS(), c), emptyColumn(QString::number(c), 27)) << "column " << c;
  EXPECT_EQ(column(grdP(), 0), emptyColumn({}, 26)) << "the other family's grid";
}

TEST_F(ResultsTest, DataCellsCarryTheWholeNumberAsTooltip) {
  runs(1);
  struct Case {
    const char* name;
    int row;
    int column;
    QString text;
    QString toolTip;
  };
  const Case cases[] = {
      {"cut to six characters", 25, 1, " 172.0", " 172.065543130035"},
      {"below 0.1", 13, 1, "Small", " .00248266832959012"},
      {"whole number", 1, 1, " 11", " 11"},
      {"a slot without a run", 1, 2, "", ""},
      {"run heading", 0, 1, "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(grdS()->cellText(c.row, c.column), c.text);
    EXPECT_EQ(grdS()->cellToolTip(c.row, c.column), c.toolTip);
  }
}

TEST_F(ResultsTest, HeadingsAndOldestKeptRunAfterFiveSixAndSevenRuns) {
  struct Case {
    int runs;
    QStringList headings;
    QStringList aisles;
    QStringList perPicker;  // cut to six characters, never rounded
  };
  const Case cases[] = {
      {5, heading("SOP/SWP Run No.", "1|2|3|4|5"), heading("No. of aisles", " 11| 12| 13| 14| 15"),
       heading("Orders processed / hr / picker", " 17.20| 16.75| 16.35| 15.97| 15.65")},
      {6, heading("SOP/SWP Run No.", " 2| 3| 4| 5| 6"), heading("No. of aisles", " 12| 13| 14| 15| 16"),
       heading("Orders processed / hr / picker", " 16.75| 16.35| 15.97| 15.65| 15.30")},
      {7, heading("SOP/SWP Run No.", " 3| 4| 5| 6| 7"), heading("No. of aisles", " 13| 14| 15| 16| 17"),
       heading("Orders processed / hr / picker", " 16.35| 15.97| 15.65| 15.30| 14.98")},
  };
  // Counts the runs made so far, so each case makes only the missing runs and continues the
  // numbering.
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.runs) + " runs");
    // For example, the second case calls runs(1, 6), which makes run 6 with 16 aisles.
    runs(c.runs - made, made + 1);
    made = c.runs;
    EXPECT_EQ(row(grdS(), 0), c.headings);
    EXPECT_EQ(row(grdS(), 1), c.aisles);
    // Cutting without rounding turns 15.9756… into " 15.97" and 16.7516… into " 16.75".
    EXPECT_EQ(row(grdS(), 26), c.perPicker);
  }
}

TEST_F(ResultsTest, SixIntegerDigitsAreCutToFive) {
  // Short aisles, a fast picker and almost no retrieval time: about 196,721
  // orders an hour.
  type("txtd", "1");
  type("txta", "1");
  type("txtv", "2500");
  type("txtc", "0.00001");
  type("txtn", "1");
  type("txtNp", "1");
  type("txtLff", "2");
  type("txtNpick", "1");
  type("txtI", "1");
  accept();
  run();
  // The six characters are a leading space and the first five digits of 196721: neither rounded
  // nor put in exponent form.
  EXPECT_EQ(grdS()->cellText(25, 1), " 19672");
  // No main aisle walked: the run's cells also say why the model cannot
  // stand behind it, below the whole number.
  EXPECT_TRUE(grdS()->cellToolTip(25, 1).startsWith(" 196721.31147541\nMain-aisle travel time is 0: "))
      << grdS()->cellToolTip(25, 1).toStdString();
}

TEST_F(ResultsTest, FirstPasRunFillsThePasGridAndEnablesItsItems) {
  runs(2);
  for (const char* item : {"mnuPASGrid", "mnuPASGridOff", "mnuPASGridErase"})
    EXPECT_FALSE(action(item)->isEnabled()) << item << " after SOP/SWP runs";
  chooseFreshStrategy("mnuPASwoZoning");
  accept();
  run();
  for (const char* item : {"mnuPASGrid", "mnuPASGridOff", "mnuPASGridErase"})
    EXPECT_TRUE(action(item)->isEnabled()) << item;
  EXPECT_EQ(column(grdP(), 0), kPasLabels);
  EXPECT_EQ(column(grdP(), 1), kFirstPasColumn);
  // The PAS run leaves the SOP/SWP grid with its two runs and three empty slots.
  EXPECT_EQ(row(grdS(), 1), heading("No. of aisles", " 11| 12|||")) << "the SOP/SWP grid is left alone";
}

TEST_F(ResultsTest, ShowingAGridCoversTheResultPanes) {
  runs(1);
  ASSERT_TRUE(panesVisible());
  choose("mnuSOPSWPGrid");
  EXPECT_FALSE(grdS()->isHidden());
  EXPECT_TRUE(grdP()->isHidden());
  EXPECT_EQ(grdS()->geometry(), twipsRect(3635, 0, 5875, 6500));
  // The label column is 2760 twips wide, and each of the five run columns is 600 twips.
  EXPECT_EQ(grdS()->verticalHeader()->width(), twipsToPx(2760)) << "label column";
  for (int c = 0; c < 5; ++c) EXPECT_EQ(grdS()->columnWidth(c), twipsToPx(600)) << "run column " << c + 1;
  QApplication::processEvents();  // the grid lays out its scroll bars later
  EXPECT_FALSE(grdS()->verticalScrollBar()->isVisible()) << "all 27 rows are in view";
  EXPECT_FALSE(grdS()->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(panesHidden());
  EXPECT_EQ(column(grdS(), 1), kFirstRunColumn);

  choose("mnuSOPSWPGridOff");
  EXPECT_TRUE(grdS()->isHidden());
  // Hiding the grid brings the result panes back.
  EXPECT_TRUE(panesVisible());
}

TEST_F(ResultsTest, ShowingBeforeAnyRunShowsAnEmptyGrid) {
  choose("mnuSOPSWPGrid");
  EXPECT_FALSE(grdS()->isHidden());
  // A grid shown before any run has empty headings too.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(column(grdS(), c), emptyColumn({}, 27)) << "column " << c;
}

TEST_F(ResultsTest, OffShowsThePanesEvenWhenTheGridIsHidden) {
  invoke("mnuClearStrategy_Click");  // hides the panes
  ASSERT_TRUE(panesHidden());
  ASSERT_TRUE(grdS()->isHidden());
  // Off shows the panes even for a grid that was never shown.
  choose("mnuSOPSWPGridOff");
  EXPECT_TRUE(grdS()->isHidden());
  EXPECT_TRUE(panesVisible());
}

TEST_F(ResultsTest, DoubleClickAnywhereOnTheGridHidesIt) {
  runs(1);
  struct Case {
    const char* name;
    // The lambdas capture nothing, so each converts to this function pointer. The trailing return
    // type makes each one return QWidget*, as the pointer type needs.
    QWidget* (*target)(ResultsGrid*);
  };
  const Case cases[] = {
      {"data cell", [](ResultsGrid* g) { return g->viewport(); }},
      {"run heading", [](ResultsGrid* g) -> QWidget* { return g->horizontalHeader()->viewport(); }},
      {"row label", [](ResultsGrid* g) -> QWidget* { return g->verticalHeader()->viewport(); }},
      {"top-left heading", [](ResultsGrid* g) -> QWidget* { return g->findChild<QAbstractButton*>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shown again in each case, because the previous double-click hid it.
    choose("mnuSOPSWPGrid");
    ASSERT_TRUE(panesHidden());
    QWidget* target = c.target(grdS());
    ASSERT_NE(target, nullptr);
    // A fresh spy in each case, so the count of 1 belongs to this double-click alone.
    QSignalSpy doubleClicks(grdS(), &ResultsGrid::gridDoubleClicked);
    QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_TRUE(grdS()->isHidden());
    EXPECT_TRUE(panesVisible());
  }
}

TEST_F(ResultsTest, AtMostOneGridIsVisible) {
  runs(1);
  chooseFreshStrategy("mnuPASwoZoning");
  accept();
  run();
  choose("mnuSOPSWPGrid");
  choose("mnuPASGrid");
  EXPECT_TRUE(grdS()->isHidden());
  EXPECT_FALSE(grdP()->isHidden());
  // The PAS grid is shorter than the SOP/SWP grid: 5040 twips against 6500.
  EXPECT_EQ(grdP()->geometry(), twipsRect(3635, 0, 5875, 5040));
  EXPECT_TRUE(panesHidden());
  choose("mnuSOPSWPGrid");
  EXPECT_FALSE(grdS()->isHidden());
  EXPECT_TRUE(grdP()->isHidden());
  choose("mnuPASGridOff");
  EXPECT_TRUE(grdP()->isHidden());
  EXPECT_FALSE(grdS()->isHidden()) << "the PAS Off command leaves the SOP/SWP grid alone";
  // Turning off the hidden PAS grid leaves the SOP/SWP grid shown and the panes covered.
  EXPECT_TRUE(panesHidden()) << "the shown grid keeps covering the panes";
  choose("mnuSOPSWPGridOff");
  EXPECT_TRUE(panesVisible());
}

// The panes and a grid share the right-hand side: never both on screen.
TEST_F(ResultsTest, AStrategyChosenUnderAGridLeavesThePanesToTheGrid) {
  // A strategy chosen while a grid is shown keeps the panes hidden. Ctrl+N hides the grids and
  // restores the panes.
  runs(1);
  choose("mnuSOPSWPGrid");
  choose("mnuSWPwZoning");
  EXPECT_FALSE(grdS()->isHidden());
  EXPECT_TRUE(panesHidden());
  choose("mnuSOPSWPGridOff");
  EXPECT_TRUE(panesVisible());
  choose("mnuSOPSWPGrid");
  QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);  // New hides the grids
  EXPECT_TRUE(grdS()->isHidden());
  EXPECT_TRUE(panesVisible());
}

TEST_F(ResultsTest, EraseAsksFirstAndBlanksOnlyTheDataCells) {
  runs(2);
  choose("mnuSOPSWPGrid");
  // Copied before the erase, so the history can be compared with it afterwards.
  const history::RunHistoryTable tableBefore = window->history().table(history::Family::SopSwp);
  const QStringList column1 = column(grdS(), 1);

  messages.clear();
  messages.answer(Answer::No);
  choose("mnuSOPSWPGridErase");
  ASSERT_EQ(messages.count(), 1u);
  const MessageRequest& asked = messages.last();
  EXPECT_EQ(asked.text, "Are you sure you want to erase grid?");
  EXPECT_EQ(asked.title, "SOP/SWP Grid Erase");
  EXPECT_EQ(asked.buttons, Buttons::YesNo);
  EXPECT_EQ(asked.icon, Icon::Critical);
  // The question uses a critical icon with Yes and No, and Yes is the default button.
  EXPECT_EQ(asked.defaultButton, Answer::Yes);
  EXPECT_EQ(column(grdS(), 1), column1) << "No keeps the grid";

  messages.answer(Answer::Yes);
  choose("mnuSOPSWPGridErase");
  // The second question is the only new message; the erase itself shows nothing more.
  EXPECT_EQ(messages.count(), 2u);
  EXPECT_EQ(column(grdS(), 0), kSopSwpLabels);
  EXPECT_EQ(row(grdS(), 0), heading("SOP/SWP Run No.", "1|2|3|4|5"));
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(column(grdS(), c), emptyColumn(QString::number(c), 27)) << "column " << c;
  EXPECT_FALSE(grdS()->isHidden());
  // Erasing blanks the cells only: the history keeps both runs and the same values.
  EXPECT_EQ(window->history().runCount(history::Family::SopSwp), 2);
  EXPECT_EQ(window->history().table(history::Family::SopSwp).cells, tableBefore.cells);
}

TEST_F(ResultsTest, RunAfterEraseShowsEveryRecordedRunAgain) {
  runs(2);
  messages.answer(Answer::Yes);
  choose("mnuSOPSWPGridErase");
  runs(1, 3);
  // A run after an erase refills the grid from the history with runs 1 to 3.
  EXPECT_EQ(row(grdS(), 1), heading("No. of aisles", " 11| 12| 13||"));
}

TEST_F(ResultsTest, PasEraseBlanksItsTwentyFiveRows) {
  chooseFreshStrategy("mnuPASwoZoning");
  accept();
  run();
  messages.clear();
  messages.answer(Answer::Yes);
  choose("mnuPASGridErase");
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "PAS Grid Erase");
  EXPECT_EQ(column(grdP(), 0), kPasLabels);
  // After the erase, the run column keeps its heading "1" while its 25 data rows are blank.
  EXPECT_EQ(column(grdP(), 1), emptyColumn("1", 26));
}

TEST_F(ResultsTest, CopyPutsTheGridOnTheClipboardAsTabSeparatedLines) {
  runs(1);
  grdS()->copyAction()->trigger();
  const QStringList lines = QApplication::clipboard()->text().split('\n');
  // Because each row ends with a line feed, splitting leaves an empty 28th part.
  ASSERT_EQ(lines.size(), 28);  // 27 rows, each ended by a line feed
  EXPECT_EQ(lines[0], "SOP/SWP Run No.\t1\t2\t3\t4\t5");
  EXPECT_EQ(lines[1], "No. of aisles\t 11\t\t\t\t");
  // The clipboard carries the full value, not the six-character cell. Empty slots stay empty,
  // where the file export writes 0.
  EXPECT_EQ(lines[26], "Orders processed / hr / picker\t 17.2065543130035\t\t\t\t");
  EXPECT_EQ(lines[27], "");
  EXPECT_EQ(grdS()->cellText(26, 1), " 17.20") << "the cell itself stays short";
}

TEST_F(ResultsTest, CopyKeepsEveryValuesMagnitude) {
  // Two runs whose p, retrieval and main-aisle times do not fit a cell.
  type("txtS", "20000");
  type("txtn", "2");
  accept();
  run();
  choose("mnuSOPwZoning");
  const std::pair<const char*, const char*> zoningInputs[] = {{"txtS", "20000"}, {"txtNz", "100"}, {"txtc", "100"},
                                                              {"txtNp", "100"},  {"txtn", "1.5"},  {"txtNpick", "100"}};
  for (const auto& [name, text] : zoningInputs) type(name, text);
  accept();
  run();
  ASSERT_EQ(window->history().runCount(history::Family::SopSwp), 2);

  grdS()->copyAction()->trigger();
  const QStringList lines = QApplication::clipboard()->text().split('\n');
  ASSERT_EQ(lines.size(), 28);
  const history::RunHistoryTable& table = window->history().table(history::Family::SopSwp);
  // Row 0 is skipped because it holds headings rather than values.
  for (int row = 1; row <= 26; ++row) {
    const QStringList cells = lines[row].split('\t');
    ASSERT_EQ(cells.size(), 6) << lines[row].toStdString();
    EXPECT_EQ(cells[0], grdS()->cellText(row, 0));
    for (int slot = 1; slot <= 2; ++slot)
      EXPECT_EQ(cells[slot], QString::fromStdString(format::numberText(table.at(slot, row)))) << "row " << row;
    EXPECT_EQ(cells.mid(3), QStringList({"", "", ""})) << "row " << row;
  }
  // Row 13 is p of the first run: on the clipboard in exponent form, while the cell shows "Small".
  EXPECT_TRUE(lines[13].split('\t')[1].endsWith("E-05")) << lines[13].toStdString();
  // Row 22 is the total retrieval time of the second run, about 1.3 × 10^13. Its cell shows "
  // 13271".
  EXPECT_TRUE(lines[22].split('\t')[2].startsWith(" 13271904599323.")) << lines[22].toStdString();
  // Row 20, the second run's main-aisle travel time, is negative and keeps its sign and digits on
  // the clipboard.
  EXPECT_TRUE(lines[20].split('\t')[2].startsWith("-1401513125.")) << lines[20].toStdString();
  EXPECT_EQ(grdS()->cellText(22, 2), " 13271");
  EXPECT_EQ(grdS()->cellText(13, 1), "Small");
}

}  // namespace
}  // namespace veq::ui::testing
