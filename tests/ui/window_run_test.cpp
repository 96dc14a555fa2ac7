// Perform Analysis: pane lines of the three families, the comment box, the
// menu states after a run, the floor plan, and failed runs.
#include <variant>

#include "model/analysis.h"
#include "ui/floorplan.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

// One default run. `edits` are typed before acceptance, and `pas` says which history family the
// run is counted under. `comment` is the exact text expected in the comment box afterwards.
struct RunCase {
  const char* name;
  const char* strategy;  // nullptr: start-up, kind 0
  std::vector<std::pair<const char*, const char*>> edits;
  QStringList intermediate;
  QStringList finals;
  const char* comment;
  bool pas;
};

// Expected lines are compared exactly, with their leading and trailing spaces and number formats
// such as "1." and "10.", as the panes print them.
const RunCase kRuns[] = {
    {"default SOP",
     nullptr,
     {},
     {"Parameter p of positive binomial = 0.002483", "No. of aisles in one zone =  20 ", "Value of small s =  100 ",
      "Value of small q = 0.997517", "theta - fr. of non-empty orders = 0.993067", "alpha = 0.220089"},
     {"Pick-aisle travel time (min) = 1.9744", "Main-aisle travel time (min) = 1.2477",
      "Total travel time (min) = 3.2221", "Total retrieval time (min) = 1.007",
      "Total labor time per batch (min) = 4.2291", "Total labor time per order (min) = 4.2291",
      "Orders processed per hour... = 141.9", "Orders processed / hr / picker = 14.2"},
     " .00248266833042273",
     false},
    {"SWP with 10 orders per batch",
     "mnuSWPwoZoning",
     {{"txtNch", "10"}},
     {"Parameter p of positive binomial = 0.025", "No. of aisles in one zone =  20 ", "Value of small s =  100 ",
      "Value of small q = 0.975", "theta - fr. of non-empty orders = 1.", "alpha = 0.920483"},
     {"Pick-aisle travel time (min) = 7.5639", "Main-aisle travel time (min) = 1.5131",
      "Total travel time (min) = 9.077", "Total retrieval time (min) = 10.",
      "Total labor time per batch (min) = 19.077", "Total labor time per order (min) = 1.9077",
      "Orders processed per hour... = 314.5", "Orders processed / hr / picker = 31.5"},
     // The first run shows the p left before it, 0; the solver settles in one pass.
     " 0",
     false},
    {"default PAS",
     "mnuPASwoZoning",
     {},
     {"Parameter p of positive binomial = 0.002483", "No. of aisles in one zone =  20 ", "No. of SKUs/wave = 1000.0",
      "No. of SKUs/wave/zone = 1000.0"},
     {"Serpentine travel time (min) = 8.78", "Total extract time (min) = 200.0",
      "Total labor time per order (min) = 208.78", "Orders processed per hour... = 57.5"},
     " .00248266833042273",
     true},
};

TEST_F(WindowTest, DefaultRunsPrintTheirPanes) {
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.name);
    // Each case restarts, so the history counts start from zero and a single run reads as 1.
    restart();
    if (c.strategy) chooseFreshStrategy(c.strategy);
    for (const auto& [name, text] : c.edits) type(name, QString::fromLatin1(text));
    accept();
    messages.clear();
    run();
    // A good run shows no message box.
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(pane("pctIntValues")->lines(), c.intermediate);
    EXPECT_EQ(pane("pctFinalValues")->lines(), c.finals);
    // The input pane always holds 12 lines, one per input box.
    EXPECT_EQ(pane("pctInputValues")->lineCount(), 12);
    EXPECT_EQ(box("txtComments")->text(), QString::fromLatin1(c.comment));
    EXPECT_EQ(window->history().runCount(history::Family::SopSwp), c.pas ? 0 : 1);
    EXPECT_EQ(window->history().runCount(history::Family::Pas), c.pas ? 1 : 0);
    EXPECT_TRUE(window->action(MenuId::mnuClearResultsWindow)->isEnabled());
    EXPECT_TRUE(window->action(MenuId::mnuPrintToFile)->isEnabled());
    EXPECT_TRUE(window->action(MenuId::mnuPerformAnalysis)->isEnabled());
    EXPECT_TRUE(widget("pctFloorPlan")->isVisible());
  }
}

// A second run replaces the panes rather than appending to them: the intermediate pane keeps its 6
// lines, while the history counts both runs.
TEST_F(WindowTest, TwoRunsInARowPrintTheSameAndCountTwice) {
  accept();
  run();
  const QStringList first = pane("pctFinalValues")->lines();
  run();
  EXPECT_EQ(pane("pctFinalValues")->lines(), first);
  EXPECT_EQ(pane("pctIntValues")->lineCount(), 6);
  EXPECT_EQ(window->history().runCount(history::Family::SopSwp), 2);
}

// `edits` are typed after a first good run, to make the second run fail.
struct FailedRunCase {
  const char* name;
  const char* strategy;
  std::vector<std::pair<const char*, const char*>> edits;  // made after the acceptance
};

TEST_F(WindowTest, AFailedRunReportsAndRecordsNothing) {
  const FailedRunCase cases[] = {
      {"alpha = 0: 50 SKUs over 100 aisles", nullptr, {{"txtI", "100"}, {"txtS", "50"}}},
      {"n x Nch above S", "mnuSWPwoZoning", {{"txtNch", "900"}, {"txtS", "2000"}, {"txtn", "500"}}},
  };
  for (const FailedRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    if (c.strategy) chooseFreshStrategy(c.strategy);
    accept();
    run();
    // The first run succeeds, which gives a comment and an input pane that the failed run must
    // leave untouched.
    ASSERT_EQ(window->history().runCount(history::Family::SopSwp), 1);
    const QString comment = box("txtComments")->text();
    const QStringList inputLines = pane("pctInputValues")->lines();
    for (const auto& [name, text] : c.edits) type(name, QString::fromLatin1(text));
    // The expected error comes from the model itself, run on the window's state after the edits.
    // The test therefore checks that the window reports the model's message word for word, without
    // repeating that wording.
    const auto expected = model::performAnalysis(window->state());
    ASSERT_TRUE(std::holds_alternative<model::RunError>(expected));
    messages.clear();

    run();

    // A failed run shows exactly one critical box with OK, and empties the two result panes. It
    // records no run and leaves Perform Analysis enabled for another try.
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text.toStdString(), std::get<model::RunError>(expected).message);
    EXPECT_EQ(messages.last().title, "Perform Analysis...");
    EXPECT_EQ(messages.last().buttons, Buttons::Ok);
    EXPECT_EQ(messages.last().icon, Icon::Critical);
    EXPECT_EQ(pane("pctIntValues")->lineCount(), 0);
    EXPECT_EQ(pane("pctFinalValues")->lineCount(), 0);
    EXPECT_EQ(pane("pctInputValues")->lines(), inputLines);
    EXPECT_EQ(window->history().runCount(history::Family::SopSwp), 1);
    EXPECT_EQ(box("txtComments")->text(), comment);
    EXPECT_TRUE(window->action(MenuId::mnuPerformAnalysis)->isEnabled());
  }
}

// `lastAisle` is the label under the last aisle and `arrow` the heading above the aisles. `step`
// is the x spacing, in twips, between neighbouring aisle lines.
struct FloorPlanCase {
  int aisles;
  const char* lastAisle;
  const char* arrow;
  int step;
};

TEST_F(WindowTest, FloorPlanLabelsAndLines) {
  const char* plural = " ---------------------  Pick Aisles ----------------------->";
  // Apart from one aisle, where no line is drawn, each step matches 3435 divided by the aisle
  // count and rounded. For example, 3435/10 = 343.5 gives 344, and 3435/20 = 171.75 gives 172.
  const FloorPlanCase cases[] = {
      {1, "    1", " ---------------------  Pick Aisle  ----------------------->", 3436},
      {9, "    9", plural, 382},
      {10, "   10", plural, 344},
      {20, "   20", plural, 172},
      {99, "   99", plural, 35},
      {100, " 100", plural, 34},
  };
  auto* plan = widget<FloorPlan>("pctFloorPlan");
  // 3435 twips is the drawing width the steps above are taken from.
  ASSERT_EQ(plan->innerWidthTwips(), 3435);
  for (const FloorPlanCase& c : cases) {
    SCOPED_TRACE(c.aisles);
    type("txtI", QString::number(c.aisles));
    accept();
    for (const char* name : {"pctFloorPlan", "txtFloorPlan", "txtFloorPlan2", "txtFloorPlan3", "txtFloorPlan4"})
      EXPECT_TRUE(widget(name)->isVisible()) << name;
    EXPECT_EQ(box("txtFloorPlan3")->text(), QString::fromLatin1(c.lastAisle));
    EXPECT_EQ(box("txtFloorPlan4")->text(), QString::fromLatin1(c.arrow));
    EXPECT_EQ(box("txtFloorPlan2")->text(), "1");
    EXPECT_EQ(box("txtFloorPlan")->text(), "<----------------  Main Aisle ----------------->");
    const QVector<QLine> lines = plan->lines();
    // One line is drawn between each pair of neighbouring aisles, so there are aisles − 1 vertical
    // lines. Each runs from y 235 to y 1400, with line i at x = (i + 1) × step.
    ASSERT_EQ(lines.size(), c.aisles - 1);
    for (int i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], QLine((i + 1) * c.step, 235, (i + 1) * c.step, 1400)) << i;
    }
  }
  // Redrawing with fewer aisles leaves none of the former lines.
  type("txtI", "20");
  accept();
  type("txtI", "9");
  accept();
  // With 9 aisles, 8 lines show, none kept from the 19 drawn for 20 aisles.
  EXPECT_EQ(plan->lines().size(), 8);
  // A run redraws the sketch from the aisles it ran with.
  type("txtI", "10");
  run();
  EXPECT_EQ(plan->lines().size(), 9);
  EXPECT_EQ(box("txtFloorPlan3")->text(), "   10");
}

// After a run, the panes hold 12, 6 and 8 lines. A double click empties only the pane clicked and
// leaves Perform Analysis enabled.
TEST_F(WindowTest, DoubleClickingAPaneClearsOnlyThatPane) {
  accept();
  run();
  QTest::mouseDClick(pane("pctInputValues"), Qt::LeftButton);
  EXPECT_EQ(pane("pctInputValues")->lineCount(), 0);
  EXPECT_EQ(pane("pctIntValues")->lineCount(), 6);
  EXPECT_EQ(pane("pctFinalValues")->lineCount(), 8);
  EXPECT_TRUE(action("mnuPerformAnalysis")->isEnabled());
  QTest::mouseDClick(pane("pctFinalValues"), Qt::LeftButton);
  EXPECT_EQ(pane("pctFinalValues")->lineCount(), 0);
  EXPECT_EQ(pane("pctIntValues")->lineCount(), 6);
}

}  // namespace
}  // namespace veq::ui::testing
