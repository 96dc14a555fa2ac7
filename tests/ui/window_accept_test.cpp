// Accept Input: every outcome of an acceptance, with its message boxes and
// the menu states it leaves.
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

// One change to a box, typed through the fixture's type() before the case's acceptance.
struct Edit {
  const char* box;
  const char* text;
};

// One row of kCases: the set-up to apply and what the second acceptance must show and leave
// behind. EveryAcceptanceOutcome walks the rows in order.
struct AcceptCase {
  const char* name;
  const char* strategy;  // nullptr: the start-up set-up
  std::vector<Edit> edits;
  // The reply queued for the message box before accepting. nullopt queues nothing and is used
  // where no question should come up.
  std::optional<Answer> answer;  // for the rounding question
  // Expected:
  const char* message;  // nullptr: no box
  const char* title;
  Buttons buttons;
  Icon icon;
  // This one flag is the expected visibility of mnuRun and the expected enabled state of both
  // mnuPerformAnalysis and mnuSaveAs.
  bool runVisible;
  // Each case runs once before accepting, so Print Results to File starts enabled. Only the
  // missing-value row expects it to stay enabled.
  bool printToFileEnabled;  // after a run before the acceptance enabled it
  // Twelve when the input is printed, 0 when a consistency message or the rounding question
  // stopped the acceptance.
  int inputLines;
  int npick;
  // A rounded count reads with a leading space, as in " 12", while an untouched or refused one
  // keeps the plain "10" or "32767".
  const char* npickText;
};

// The default is 10 pickers. With 3 zones, 10/3 is 3.33, so Yes gives 4×3=12 and No gives 3×3=9.
// With 4 zones, 10/4 is 2.5, so Yes gives 3×4=12 and No gives 2×4=8. Cancel keeps 10.
const AcceptCase kCases[] = {
    {"a value missing",
     nullptr,
     {{"txtS", "5"}},
     std::nullopt,
     "One or more input values are missing.",
     "Input Validity...",
     Buttons::Ok,
     Icon::Critical,
     false,
     true,
     12,
     10,
     "10"},
    {"complete, PAS",
     "mnuPASwoZoning",
     {},
     std::nullopt,
     nullptr,
     nullptr,
     Buttons::Ok,
     Icon::None,
     true,
     false,
     12,
     10,
     "10"},
    {"complete, fewer pickers than zones",
     "mnuSOPwZoning",
     {{"txtNz", "6"}, {"txtNpick", "5"}},
     std::nullopt,
     "No. of zones must be less than no. of pickers.",
     "Consistency check...",
     Buttons::Ok,
     Icon::Critical,
     true,
     false,
     0,
     5,
     "5"},
    {"complete, pickers a multiple of zones",
     "mnuSOPwZoning",
     {{"txtNz", "5"}},
     std::nullopt,
     nullptr,
     nullptr,
     Buttons::Ok,
     Icon::None,
     true,
     false,
     12,
     10,
     "10"},
    {"equal pickers and zones",
     "mnuSWPwZoning",
     {{"txtNz", "10"}},
     std::nullopt,
     nullptr,
     nullptr,
     Buttons::Ok,
     Icon::None,
     true,
     false,
     12,
     10,
     "10"},
    {"not a multiple, Cancel",
     "mnuSOPwZoning",
     {{"txtNz", "3"}},
     Answer::Cancel,
     "Click Yes = Round Up  or  No = Round Down.",
     "(No. of Pickers)/(No. of Zones) is non-integer.",
     Buttons::YesNoCancel,
     Icon::Information,
     true,
     false,
     0,
     10,
     "10"},
    {"not a multiple, Yes rounds up",
     "mnuSOPwZoning",
     {{"txtNz", "3"}},
     Answer::Yes,
     "Click Yes = Round Up  or  No = Round Down.",
     "(No. of Pickers)/(No. of Zones) is non-integer.",
     Buttons::YesNoCancel,
     Icon::Information,
     true,
     false,
     0,
     12,
     " 12"},
    {"not a multiple, No rounds down",
     "mnuSOPwZoning",
     {{"txtNz", "3"}},
     Answer::No,
     "Click Yes = Round Up  or  No = Round Down.",
     "(No. of Pickers)/(No. of Zones) is non-integer.",
     Buttons::YesNoCancel,
     Icon::Information,
     true,
     false,
     0,
     9,
     " 9"},
    {"four zones, Yes",
     "mnuSWPwZoning",
     {{"txtNz", "4"}},
     Answer::Yes,
     "Click Yes = Round Up  or  No = Round Down.",
     "(No. of Pickers)/(No. of Zones) is non-integer.",
     Buttons::YesNoCancel,
     Icon::Information,
     true,
     false,
     0,
     12,
     " 12"},
    {"four zones, No",
     "mnuSWPwZoning",
     {{"txtNz", "4"}},
     Answer::No,
     "Click Yes = Round Up  or  No = Round Down.",
     "(No. of Pickers)/(No. of Zones) is non-integer.",
     Buttons::YesNoCancel,
     Icon::Information,
     true,
     false,
     0,
     8,
     " 8"},
    // Rounding 32767 pickers up to a multiple of 2 zones does not fit the
    // count: Yes then leaves it as Cancel does.
    {"Yes past the largest count",
     "mnuSOPwZoning",
     {{"txtNz", "2"}, {"txtNpick", "32767"}},
     Answer::Yes,
     "Click Yes = Round Up  or  No = Round Down.",
     "(No. of Pickers)/(No. of Zones) is non-integer.",
     Buttons::YesNoCancel,
     Icon::Information,
     true,
     false,
     0,
     32767,
     "32767"},
    {"No below the largest count",
     "mnuSOPwZoning",
     {{"txtNz", "2"}, {"txtNpick", "32767"}},
     Answer::No,
     "Click Yes = Round Up  or  No = Round Down.",
     "(No. of Pickers)/(No. of Zones) is non-integer.",
     Buttons::YesNoCancel,
     Icon::Information,
     true,
     false,
     0,
     32766,
     " 32766"},
};

// Each case starts from a fresh window, then accepts and runs once so the intermediate pane holds
// its 6 lines. It then applies the case's changes and accepts again.
TEST_F(WindowTest, EveryAcceptanceOutcome) {
  for (const AcceptCase& c : kCases) {
    SCOPED_TRACE(c.name);
    restart();
    // A run first, so that the acceptance's effect on Print Results to File shows.
    accept();
    run();
    // This precondition lets a false printToFileEnabled show that the acceptance disabled the item
    // rather than never enabling it.
    ASSERT_TRUE(window->action(MenuId::mnuPrintToFile)->isEnabled());
    ASSERT_EQ(pane("pctIntValues")->lineCount(), 6);
    if (c.strategy) choose(c.strategy);
    for (const Edit& e : c.edits) type(e.box, QString::fromLatin1(e.text));
    // Drops the boxes of the first acceptance and run, so the count and last() reflect only the
    // acceptance under test.
    messages.clear();
    // Queued before accept() because the rounding question is asked during the acceptance.
    if (c.answer) messages.answer(*c.answer);

    accept();

    if (c.message) {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, QString::fromLatin1(c.message));
      EXPECT_EQ(messages.last().title, QString::fromLatin1(c.title));
      EXPECT_EQ(messages.last().buttons, c.buttons);
      EXPECT_EQ(messages.last().icon, c.icon);
      if (c.buttons == Buttons::YesNoCancel) {
        // The rounding question must default to Yes, the round-up answer.
        EXPECT_EQ(messages.last().defaultButton, Answer::Yes);
      }
    } else {
      EXPECT_EQ(messages.count(), 0u);
    }
    EXPECT_EQ(action("mnuRun")->isVisible(), c.runVisible);
    EXPECT_EQ(action("mnuPerformAnalysis")->isEnabled(), c.runVisible);
    EXPECT_EQ(window->action(MenuId::mnuSaveAs)->isEnabled(), c.runVisible);
    EXPECT_EQ(window->action(MenuId::mnuPrintToFile)->isEnabled(), c.printToFileEnabled);
    EXPECT_EQ(pane("pctInputValues")->lineCount(), c.inputLines);
    // Every outcome clears the intermediate and final panes, including those stopped by a message.
    EXPECT_EQ(pane("pctIntValues")->lineCount(), 0);
    EXPECT_EQ(pane("pctFinalValues")->lineCount(), 0);
    EXPECT_EQ(window->state().Npick, c.npick);
    EXPECT_EQ(box("txtNpick")->text(), QString::fromLatin1(c.npickText));
  }
}

// Answering No with 10 pickers and 3 zones keeps both per-zone figures, 4 up and 3 down, and
// stores Npick as 3×3=9.
TEST_F(WindowTest, RoundingStoresPickersPerZone) {
  choose("mnuSOPwZoning");
  type("txtNz", "3");
  messages.answer(Answer::No);
  accept();
  EXPECT_FLOAT_EQ(window->state().pickersPerZoneUp, 4);
  EXPECT_FLOAT_EQ(window->state().pickersPerZoneDown, 3);
  EXPECT_EQ(window->state().Npick, 9);
}

// Accepting the start-up values with no edits prints twelve lines. Counts are padded with a
// trailing space and measures shown to one decimal.
TEST_F(WindowTest, InputPaneLinesOfTheDefaults) {
  accept();
  EXPECT_EQ(pane("pctInputValues")->lines(), QStringList({
                                                 "No. of aisles =   20   ",
                                                 "No. of SKUs in system =  2000 ",
                                                 "Length of aisle (ft) =  100.0",
                                                 "C-C aisle distance =   10.0",
                                                 "Picker travel speed (ft/min) =  250.0",
                                                 "No. of zones =     1 ",
                                                 "No. of orders per batch =     1 ",
                                                 "R/D time (min/item) =    0.1",
                                                 "Avg. no. of pieces per SKU =    2.0",
                                                 "Average no. of SKU per order =    5.0",
                                                 "Labor Fatigue Factor =    1.0",
                                                 "No. of pickers =    10 ",
                                             }));
  // The defaults pass every check, so no box appears.
  EXPECT_EQ(messages.count(), 0u);
}

// The pane never scrolls, so its twelve lines must fit its height with the
// window's font: the next print position stays inside the pane.
TEST_F(WindowTest, TwelveInputLinesFitThePane) {
  accept();
  ResultPane* input = pane("pctInputValues");
  ASSERT_EQ(input->lineCount(), 12);
  // Checked after exactly twelve lines, so the bound covers the full input list.
  EXPECT_LE(input->printYTwips(), 3015);
}

// Emptying two boxes still prints twelve lines. The aisles and R/D time lines keep only their
// captions.
TEST_F(WindowTest, MissingValuesLeaveTheirLinesBlank) {
  type("txtc", "");
  type("txtI", "");
  accept();
  const QStringList lines = pane("pctInputValues")->lines();
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines[0], "No. of aisles =");
  EXPECT_EQ(lines[7], "R/D time (min/item) =");
  // No aisles: no sketch.
  EXPECT_FALSE(widget("pctFloorPlan")->isVisible());
}

// A second acceptance reprints the pane rather than adding to it: still twelve lines, with the
// floor plan shown.
TEST_F(WindowTest, AcceptingTwicePrintsAfresh) {
  accept();
  accept();
  EXPECT_EQ(pane("pctInputValues")->lineCount(), 12);
  EXPECT_TRUE(widget("pctFloorPlan")->isVisible());
}

}  // namespace
}  // namespace veq::ui::testing
