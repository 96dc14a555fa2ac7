// New, the two Exits, About, Contents, Show Logo, the calculator, No. Of
// Zones, Clear Results Window and the comment box.
#include <QMessageBox>
#include <QTimer>

#include "commands_fixture.h"

namespace veq::ui::testing {
namespace {

using model::StrategyKind;

constexpr const char* kVariants[] = {"mnuSOPwoZoning", "mnuSOPwZoning",  "mnuSWPwoZoning",
                                     "mnuSWPwZoning",  "mnuPASwoZoning", "mnuPASwZoning"};

// Each case picks a variant from a different family and runs it, so results, history, grids and
// the floor plan exist before New clears them all except the chosen strategy and its run history.
TEST_F(CommandsTest, NewFromEachFamilyKeepsTheStrategyAndStartsAFreshProject) {
  const struct {
    const char* variant;
    StrategyKind kind;
    const char* twelfthBox;  // the row-12 input of the family
    // What ClearDataInputs writes for the previous strategy.
    const char* zonesAfter;
    const char* ordersPerBatchAfter;
  } cases[] = {
      {"mnuSOPwZoning", StrategyKind::SopWithZoning, "txtNpick", "", "1"},
      {"mnuSWPwoZoning", StrategyKind::SwpWithoutZoning, "txtNpick", "1", ""},
      {"mnuPASwZoning", StrategyKind::PasWithZoning, "txtNw", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    // Each case starts with restart() and then New, so all three families are open when its
    // variant is chosen.
    restart();
    choose("mnuNew");  // unlocks all three families
    choose(c.variant);
    invoke("mnuAcceptDefaults_Click");
    // The box that New later hides and empties is filled here, so its hiding and emptying show
    // New's effect.
    type(c.twelfthBox, "20");
    accept();
    run();
    // These two hold only after a successful run; they prove the later disabled and hidden checks
    // come from New and not from a run that never happened.
    ASSERT_TRUE(action("mnuPrintToFile")->isEnabled());
    ASSERT_TRUE(shown("pctFloorPlan"));
    // Both grid commands are chosen so that whichever grid one of them shows is on screen before
    // New, which must then hide it.
    for (const char* grid : {"mnuSOPSWPGrid", "mnuPASGrid"}) choose(grid);
    // The run count is taken for this family only; New must neither add a run to the history nor
    // drop one.
    const auto runsBefore = window->history().runCount(history::familyOf(c.kind));
    // Boxes from the run are dropped, so only the boxes raised by New are counted.
    messages.clear();

    choose("mnuNew");

    // Emptying the pieces box fails its check and puts "2" back, once for
    // each of the two clearing procedures.
    EXPECT_EQ(messages.texts(), QStringList(2, "Should be a real number from 0 to 100."));
    // The strategy stays although every variant menu item is unchecked below.
    EXPECT_EQ(state().strategyKind, c.kind);
    EXPECT_EQ(window->history().runCount(history::familyOf(c.kind)), runsBefore);
    EXPECT_EQ(window->windowTitle(), "Windows VEQ (2.00)");
    EXPECT_EQ(box("txtComments")->text(), "   New project...!");
    EXPECT_TRUE(box("txtFilename")->text().isEmpty());
    EXPECT_FALSE(shown("txtFilename"));
    // Families unlocked, nothing checked, Edit and Run hidden.
    for (const char* family : {"mnuSOP", "mnuSWP", "mnuPAS"}) EXPECT_TRUE(action(family)->isEnabled()) << family;
    for (const char* variant : kVariants) EXPECT_FALSE(action(variant)->isChecked()) << variant;
    EXPECT_FALSE(action("mnuEdit")->isVisible());
    EXPECT_FALSE(action("mnuRun")->isVisible());
    EXPECT_TRUE(action("mnuVEQStrategy")->isVisible());
    for (const char* item : {"mnuOpen", "mnuNoOfZones"}) EXPECT_TRUE(action(item)->isEnabled()) << item;
    for (const char* item : {"mnuCloseFile", "mnuSave", "mnuSaveAs", "mnuPrintToFile", "mnuPerformAnalysis"})
      EXPECT_FALSE(action(item)->isEnabled()) << item;
    // Boxes: cleared, with the previous strategy's zones and batch size.
    QStringList texts;
    for (const char* name : {"txtI", "txtS", "txtd", "txta", "txtv", "txtNz", "txtNch", "txtc", "txtNp", "txtn",
                             "txtLff", "txtNpick", "txtNw"})
      texts << box(name)->text();
    // For the SOP with zoning case, for example, the zones box is left empty and the orders per
    // batch box holds "1"; txtI holds "1" and txtNp holds the "2" that its check put back.
    EXPECT_EQ(texts, QStringList({"1", "", "", "", "", c.zonesAfter, c.ordersPerBatchAfter, "", "2", "", "", "", ""}));
    EXPECT_TRUE(box("txtNz")->isEnabled());
    EXPECT_TRUE(box("txtNch")->isEnabled());
    for (const char* name : {"txtI", "lblI", "txtLff", "lblLff"}) EXPECT_TRUE(shown(name)) << name;
    for (const char* name : {"txtNpick", "lblNpick", "txtNw", "lblNw"}) EXPECT_FALSE(shown(name)) << name;
    // Frames and empty panes shown; grids and floor plan hidden.
    for (const char* name :
         {"Shape1", "Shape2", "Shape3", "pctInputValues", "pctIntValues", "pctFinalValues", "cmdInputValuesAccept"})
      EXPECT_TRUE(shown(name)) << name;
    for (const char* name : {"pctInputValues", "pctIntValues", "pctFinalValues"})
      EXPECT_EQ(pane(name)->lineCount(), 0) << name;
    for (const char* name : {"pctFloorPlan", "txtFloorPlan", "txtFloorPlan2", "txtFloorPlan3", "txtFloorPlan4"})
      EXPECT_FALSE(shown(name)) << name;
    for (const char* grid : {"grdS", "grdP"}) EXPECT_FALSE(shown(grid)) << grid;
  }
}

// In both cases the box shows Yes as its default button; only the answer given decides whether the
// window closes.
TEST_F(CommandsTest, ExitAsksAndEndsOnlyOnYes) {
  const struct {
    const char* name;
    Answer answer;
    bool windowStays;
  } cases[] = {{"No", Answer::No, true}, {"Yes", Answer::Yes, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    // The fake message service replies with this answer to the next question it is asked.
    messages.answer(c.answer);
    choose("mnuExit");
    EXPECT_EQ(onlyBox(), (BoxSeen{"Are you sure you want to exit Win VEQ?", "Exit Win VEQ", Buttons::YesNo,
                                  Icon::Critical, Answer::Yes}));
    EXPECT_EQ(window->isVisible(), c.windowStays);
  }
}

TEST_F(CommandsTest, ProjectExitEndsWithoutAQuestion) {
  choose("mnuProjectExit");
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(CommandsTest, ExitShowsARealStopBoxWithYesAsDefault) {
  // A null message service makes the window show a real QMessageBox, whose modal loop blocks
  // choose(), so a timer polling every 10 ms reads the box and answers it from inside that loop.
  window = std::make_unique<MainWindow>(Services{nullptr, &files, &printer, &calculator});
  BoxSeen shownBox;
  QTimer answerer;
  answerer.setInterval(10);
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The timer can fire before the box is open; it then waits for the next tick.
    if (!b) return;
    // Stopped first, so a later modal widget is never answered by this handler.
    answerer.stop();
    const bool yesNo = b->standardButtons() == (QMessageBox::Yes | QMessageBox::No);
    // Only YesNo or Ok, and Critical or None, are recorded; any other buttons, icon or default
    // fall to the second choice and make the comparison below fail.
    shownBox = {b->text(), b->windowTitle(), yesNo ? Buttons::YesNo : Buttons::Ok,
                b->icon() == QMessageBox::Critical ? Icon::Critical : Icon::None,
                b->defaultButton() == b->button(QMessageBox::Yes) ? Answer::Yes : Answer::Ok};
    // No is clicked when the box has it, otherwise the box is rejected, so the modal loop always
    // ends and the window must stay open.
    b->button(QMessageBox::No) ? b->button(QMessageBox::No)->click() : b->reject();
  });
  answerer.start();
  choose("mnuExit");
  EXPECT_EQ(shownBox, (BoxSeen{"Are you sure you want to exit Win VEQ?", "Exit Win VEQ", Buttons::YesNo, Icon::Critical,
                               Answer::Yes}));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(CommandsTest, InformationBoxes) {
  const struct {
    const char* item;
    BoxSeen box;
  } cases[] = {
      {"mnuAbout",
       {"Windows Veqmar\nVODIDU - Version 2.00", "About Win VEQ...", Buttons::Ok, Icon::Information, Answer::Ok}},
      {"mnuContents",
       {"Help not available in Version 2.00", "Help Content...", Buttons::Ok, Icon::Information, Answer::Ok}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Cleared for each case so that onlyBox() sees this item's box alone.
    messages.clear();
    choose(c.item);
    EXPECT_EQ(onlyBox(), c.box);
  }
}

TEST_F(CommandsTest, ShowLogoShowsNothingAndChangesNothing) {
  // The whole window's pixels are compared, so any change drawn anywhere fails the test.
  const QImage before = window->grab().toImage();
  choose("mnuShowLogo");
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(window->grab().toImage(), before);
}

TEST_F(CommandsTest, NoOfZonesGivesOrTakesTheZonesBoxOnTheAnswer) {
  const struct {
    const char* variant;
    Answer answer;
    bool enabledAfter;
  } cases[] = {
      {"mnuSOPwZoning", Answer::No, false},  // takes away what the strategy gave
      {"mnuSOPwZoning", Answer::Yes, true},
      {"mnuSOPwoZoning", Answer::Yes, true},  // gives what the strategy withheld
      {"mnuSOPwoZoning", Answer::No, false},
  };
  // The answer alone decides: No disables the zones box even where zoning enabled it, and Yes
  // enables it even where the variant left it off.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variant) + (c.answer == Answer::Yes ? " Yes" : " No"));
    restart();
    choose(c.variant);
    const auto kind = state().strategyKind;
    messages.answer(c.answer);
    choose("mnuNoOfZones");
    EXPECT_EQ(onlyBox(), (BoxSeen{"Have access to the no. of zones text box? ", "No. Of Zones.", Buttons::YesNo,
                                  Icon::Question, Answer::Yes}));
    EXPECT_EQ(box("txtNz")->isEnabled(), c.enabledAfter);
    EXPECT_EQ(state().strategyKind, kind);
  }
}

TEST_F(CommandsTest, ClearResultsWindowClearsTheIntermediateAndFinalPanesOnly) {
  accept();
  run();
  ASSERT_TRUE(action("mnuClearResultsWindow")->isEnabled());
  // The input pane's lines are kept so that they can be compared line for line after clearing.
  const QStringList input = pane("pctInputValues")->lines();
  ASSERT_FALSE(input.isEmpty());
  ASSERT_GT(pane("pctFinalValues")->lineCount(), 0);

  choose("mnuClearResultsWindow");

  EXPECT_EQ(pane("pctIntValues")->lineCount(), 0);
  EXPECT_EQ(pane("pctFinalValues")->lineCount(), 0);
  EXPECT_EQ(pane("pctInputValues")->lines(), input);
  // Analysis and Run stay available, so the same inputs can be run again.
  EXPECT_TRUE(action("mnuPerformAnalysis")->isEnabled());
  EXPECT_TRUE(action("mnuClearResultsWindow")->isEnabled());
  EXPECT_TRUE(action("mnuRun")->isVisible());
}

TEST_F(CommandsTest, DoubleClickOnTheCommentBoxEmptiesIt) {
  box("txtComments")->setText("Strategies Cleared.");
  QTest::mouseDClick(box("txtComments"), Qt::LeftButton);
  EXPECT_TRUE(box("txtComments")->text().isEmpty());
}

TEST_F(CommandsTest, CalculatorComplainsOnlyWhenNoneCouldBeBroughtUp) {
  const struct {
    const char* name;
    bool found;
    std::size_t boxes;
  } cases[] = {{"found", true, 0}, {"not found", false, 1}};
  // The calculator is launched in both cases; only the one where none is found raises a box, which
  // has an empty title.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    calculator.found = c.found;
    choose("mnuCalculator");
    ASSERT_EQ(messages.count(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(onlyBox(), (BoxSeen{"Cannot Load Calculator...", "", Buttons::Ok, Icon::None, Answer::Ok}));
    }
  }
  // One launch per case, whether or not a calculator was found.
  EXPECT_EQ(calculator.launches, 2);
}

TEST_F(CommandsTest, CalculatorAnswersLaterWhileTheWindowGoesOn) {
  // The fake holds its reply until answer() is called, so choose() returns before the calculator's
  // outcome is known.
  calculator.answerLater = true;
  calculator.found = false;
  choose("mnuCalculator");
  EXPECT_EQ(messages.count(), 0u);
  choose("mnuAbout");  // the window still takes commands
  calculator.answer(false);
  // About's box comes first and the failure box second, which shows the failure arrives only when
  // the late answer does.
  EXPECT_EQ(messages.texts(), QStringList({"Windows Veqmar\nVODIDU - Version 2.00", "Cannot Load Calculator..."}));
}

TEST_F(CommandsTest, ACalculatorAnswerAfterTheWindowIsGoneIsDropped) {
  calculator.answerLater = true;
  choose("mnuCalculator");
  // The window is gone before the reply; the reply must raise no box.
  window.reset();
  calculator.answer(false);
  EXPECT_EQ(messages.count(), 0u);
}

}  // namespace
}  // namespace veq::ui::testing
