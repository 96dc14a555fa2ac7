// The six strategy commands, the family lock and Clear Strategy.
#include <QFrame>

#include "ui/floorplan.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

using model::StrategyKind;

// One expected outcome per strategy command: the kind and window caption it sets, which family
// submenus stay enabled, whether the pickers or the txtNw/lblNw pair is shown, and whether txtNz
// and txtNch are enabled.
struct StrategyCase {
  const char* command;
  StrategyKind kind;
  const char* caption;
  bool sop, swp, pas;  // family submenus enabled
  bool pickers;        // txtNpick/lblNpick shown, else txtNw/lblNw
  // zonesEnabled is compared with txtNz's enabled state and batchEnabled with txtNch's.
  bool zonesEnabled, batchEnabled;
};

// Exactly one of sop, swp and pas is true in each row, matching the command's family; for example
// the SWP w Zoning row expects only mnuSWP enabled, pickers shown, and both txtNz and txtNch
// enabled, while both PAS rows show txtNw instead of the pickers.
const StrategyCase kStrategies[] = {
    {"mnuSOPwoZoning", StrategyKind::SopWithoutZoning, "Windows VEQ (2.00) - SOP w/o Zoning", true, false, false, true,
     false, false},
    {"mnuSOPwZoning", StrategyKind::SopWithZoning, "Windows VEQ (2.00) - SOP w Zoning", true, false, false, true, true,
     false},
    {"mnuSWPwoZoning", StrategyKind::SwpWithoutZoning, "Windows VEQ (2.00) - SWP w/o Zoning", false, true, false, true,
     false, true},
    {"mnuSWPwZoning", StrategyKind::SwpWithZoning, "Windows VEQ (2.00) - SWP w Zoning", false, true, false, true, true,
     true},
    {"mnuPASwoZoning", StrategyKind::PasWithoutZoning, "Windows VEQ (2.00) - PAS w/o Zoning", false, false, true, false,
     false, true},
    {"mnuPASwZoning", StrategyKind::PasWithZoning, "Windows VEQ (2.00) - PAS w Zoning", false, false, true, false, true,
     true},
};

// The same six command names in table order, used to check that only the chosen variant ends up
// checked.
const char* const kVariants[] = {"mnuSOPwoZoning", "mnuSOPwZoning",  "mnuSWPwoZoning",
                                 "mnuSWPwZoning",  "mnuPASwoZoning", "mnuPASwZoning"};

TEST_F(WindowTest, EachStrategyCommandSetsUpItsVariant) {
  for (const StrategyCase& c : kStrategies) {
    SCOPED_TRACE(c.command);
    // Each case starts over and then clears the strategy, so the family locked by the previous
    // case does not limit this one.
    restart();
    // From a cleared strategy every family is selectable.
    invoke("mnuClearStrategy_Click");
    accept();
    // The comment box and message list are filled and emptied first, so the later checks prove
    // that choosing a strategy itself empties txtComments.
    box("txtComments")->setText("note");
    messages.clear();

    choose(c.command);

    EXPECT_EQ(window->state().strategyKind, c.kind);
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1(c.caption));
    // qstrcmp is zero only for the invoked command, so every other variant must be unchecked; the
    // streamed name identifies a failing action.
    for (const char* v : kVariants) EXPECT_EQ(action(v)->isChecked(), qstrcmp(v, c.command) == 0) << v;
    EXPECT_EQ(action("mnuSOP")->isEnabled(), c.sop);
    EXPECT_EQ(action("mnuSWP")->isEnabled(), c.swp);
    EXPECT_EQ(action("mnuPAS")->isEnabled(), c.pas);
    EXPECT_TRUE(action("mnuEdit")->isVisible());
    EXPECT_TRUE(action("mnuNoOfZones")->isEnabled());
    EXPECT_EQ(box("txtNpick")->isVisible(), c.pickers);
    EXPECT_EQ(widget("lblNpick")->isVisible(), c.pickers);
    EXPECT_EQ(box("txtNw")->isVisible(), !c.pickers);
    EXPECT_EQ(widget("lblNw")->isVisible(), !c.pickers);
    EXPECT_EQ(box("txtNz")->isEnabled(), c.zonesEnabled);
    EXPECT_EQ(box("txtNch")->isEnabled(), c.batchEnabled);
    for (const char* shown :
         {"txtI", "lblLff", "Shape1", "Shape2", "Shape3", "pctInputValues", "lblFinalValues", "cmdInputValuesAccept"})
      EXPECT_TRUE(widget(shown)->isVisible()) << shown;
    // A fresh choice empties the comments and the input-values pane and leaves Perform Analysis
    // disabled until inputs are accepted again.
    EXPECT_EQ(box("txtComments")->text(), "");
    EXPECT_EQ(pane("pctInputValues")->lineCount(), 0);
    EXPECT_FALSE(action("mnuPerformAnalysis")->isEnabled());
  }
}

// Having typed 4 zones under SOP w Zoning, switching to SOP w/o Zoning must put 1 back into both
// txtNz and txtNch, set Nz to 1 and disable both boxes.
TEST_F(WindowTest, SopWithoutZoningPutsOneZoneAndOneOrderBack) {
  choose("mnuSOPwZoning");
  type("txtNz", "4");
  choose("mnuSOPwoZoning");
  EXPECT_EQ(box("txtNz")->text(), "1");
  EXPECT_EQ(box("txtNch")->text(), "1");
  EXPECT_EQ(window->state().Nz, 1);
  EXPECT_FALSE(box("txtNz")->isEnabled());
  EXPECT_FALSE(box("txtNch")->isEnabled());
}

// In contrast, SWP w to SWP w/o keeps the typed 4 and 6; only txtNz is disabled, txtNch stays
// enabled as the SWP rows of the table expect.
TEST_F(WindowTest, OtherVariantsKeepTheZonesText) {
  invoke("mnuClearStrategy_Click");
  choose("mnuSWPwZoning");
  invoke("mnuAcceptDefaults_Click");
  type("txtNz", "4");
  type("txtNch", "6");
  choose("mnuSWPwoZoning");
  EXPECT_EQ(box("txtNz")->text(), "4");
  EXPECT_EQ(box("txtNch")->text(), "6");
  EXPECT_FALSE(box("txtNz")->isEnabled());
  EXPECT_TRUE(box("txtNch")->isEnabled());
}

TEST_F(WindowTest, OnlyTheChosenFamilyStaysSelectable) {
  choose("mnuSOPwZoning");
  EXPECT_TRUE(action("mnuSOP")->isEnabled());
  EXPECT_FALSE(action("mnuSWP")->isEnabled());
  EXPECT_FALSE(action("mnuPAS")->isEnabled());
  // Within the family the variants swap freely; choosing the checked one
  // again runs it again in full.
  choose("mnuSOPwoZoning");
  // Accepting enables Perform Analysis, so the repeated choice below can be seen to disable it
  // again and empty the pane instead of being ignored.
  accept();
  ASSERT_TRUE(action("mnuPerformAnalysis")->isEnabled());
  choose("mnuSOPwoZoning");
  EXPECT_TRUE(action("mnuSOPwoZoning")->isChecked());
  EXPECT_FALSE(action("mnuPerformAnalysis")->isEnabled());
  EXPECT_EQ(pane("pctInputValues")->lineCount(), 0);
}

TEST_F(WindowTest, ClearStrategyHidesTheInputAreaAndFreesTheFamilies) {
  choose("mnuSOPwZoning");
  accept();
  run();
  ASSERT_TRUE(widget("pctFloorPlan")->isVisible());
  // Emptied so that the message check at the end counts only what Clear Strategy shows.
  messages.clear();

  invoke("mnuClearStrategy_Click");

  EXPECT_EQ(window->state().strategyKind, StrategyKind::None);
  EXPECT_EQ(window->windowTitle(), "Windows VEQ (2.00)");
  for (const char* family : {"mnuSOP", "mnuSWP", "mnuPAS"}) EXPECT_TRUE(action(family)->isEnabled()) << family;
  for (const char* v : kVariants) EXPECT_FALSE(action(v)->isChecked()) << v;
  EXPECT_FALSE(action("mnuEdit")->isVisible());
  EXPECT_FALSE(action("mnuRun")->isVisible());
  EXPECT_FALSE(action("mnuPerformAnalysis")->isEnabled());
  EXPECT_FALSE(action("mnuNoOfZones")->isEnabled());
  for (const char* hidden : {"txtI",           "txtS",
                             "txtNz",          "txtLff",
                             "txtNpick",       "txtNw",
                             "lblI",           "lblNpick",
                             "lblNw",          "lblInputValues",
                             "pctInputValues", "pctIntValues",
                             "pctFinalValues", "cmdInputValuesAccept",
                             "pctFloorPlan",   "txtFloorPlan",
                             "txtFloorPlan2",  "txtFloorPlan3",
                             "txtFloorPlan4",  "Shape1",
                             "Shape2",         "Shape3"})
    EXPECT_FALSE(widget(hidden)->isVisible()) << hidden;
  // The floor plan is not only hidden but has no lines left.
  EXPECT_TRUE(widget<FloorPlan>("pctFloorPlan")->lines().isEmpty());
  EXPECT_EQ(box("txtComments")->text(), "Strategies Cleared.");
  // The data inputs are cleared as for kind 0; the pieces box fails and is reset.
  EXPECT_EQ(box("txtI")->text(), "1");
  EXPECT_EQ(box("txtNz")->text(), "");
  EXPECT_EQ(box("txtNch")->text(), "");
  EXPECT_EQ(box("txtNp")->text(), "2");
  EXPECT_EQ(messages.texts(), QStringList{"Should be a real number from 0 to 100."});

  // Another family can now be chosen, and locks the others.
  choose("mnuPASwZoning");
  EXPECT_TRUE(action("mnuPASwZoning")->isChecked());
  EXPECT_FALSE(action("mnuSOP")->isEnabled());
  // PAS shows txtNw rather than the pickers, as in the table; mnuRun stays hidden just after
  // choosing, as it was after clearing.
  EXPECT_TRUE(box("txtNw")->isVisible());
  EXPECT_TRUE(action("mnuEdit")->isVisible());
  EXPECT_FALSE(action("mnuRun")->isVisible());
}

}  // namespace
}  // namespace veq::ui::testing
