// The input boxes: typed text against the change rule, leaving a box against
// the lost-focus rule, double clicks, the fill procedures and the Edit menu.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <functional>

#include "model/boxes.h"
#include "ui/inputarea.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

using model::Box;

// Expected text and title of one message box, compared exactly against what the window asked the
// fake to show.
struct Message {
  const char* text;
  const char* title;
};

// One row of the typed-text table. The final text and the final model value are kept apart because
// they can differ: "100.5" stays in the box while the value is 100, and "1,000" keeps its text but
// yields 1.
struct TypedCase {
  const char* name;
  const char* strategy;  // menu item chosen first; nullptr keeps the start-up set-up
  const char* box;
  Box field;
  const char* typed;
  bool leave;                     // then move the focus to another control
  std::vector<Message> messages;  // in order; each with OK and the critical icon
  const char* finalText;
  double finalValue;
  bool panesCleared;  // input pane emptied, Perform Analysis disabled
  bool runHidden;
};

// These texts and titles must match the window's own strings character for character, so copy them
// as shown rather than retyping them.
const Message kAisles{"Should be an integer from 1 to 100.", "No. of aisles..."};
const Message kSkus{"Should be an iteger from 10 to 20,000.", "No. of SKUs in system..."};
const Message kPieces{"Should be a real number from 0 to 100.", "Avg. no. of pieces/SKU..."};
const Message kRd{"Should be a real number from 0 to 100.", "R/D time..."};
const Message kSkusPerOrder{"Should be a an integer from 0 to 2,000.", "Avg. no. of SKUs/order..."};
const Message kFatigue{"Should be a real number from 0 to 10.", "Labor Fatigue Factor..."};
const Message kPickers{"Should be an integer from 0 to 100.", "No. of pickers..."};
const Message kZones{"Should be a real number from 0 to 100.", "No. of zones..."};
const Message kWave{"Should be a real number from 0 to 1,000.", "No. of orders/wave..."};
const Message kBatch{"Should be a real number from 0 to 900.", "No. of orders per batch..."};

// "Loosely" means the change rule that runs on each key; "strictly" means the lost-focus rule that
// runs on leaving. For example, "-20" aisles fails the change rule, which empties the box (value
// 0). Leaving that empty box then fails the strict check, which resets it to "20", so two messages
// appear. Rounding goes to the even neighbour: 100.5 becomes 100 and passes, 101.5 becomes 102 and
// 0.5 becomes 0, and both of those fail.
const TypedCase kTypedCases[] = {
    {"empty pieces fail loosely at once", nullptr, "txtNp", Box::Np, "", false, {kPieces}, "2", 2, true, true},
    {"minus twenty aisles fails loosely", nullptr, "txtI", Box::I, "-20", false, {kAisles}, "", 0, true, true},
    {"then leaving the empty box fails strictly",
     nullptr,
     "txtI",
     Box::I,
     "-20",
     true,
     {kAisles, kAisles},
     "20",
     20,
     true,
     true},
    {"100.5 aisles rounds to 100 and passes", nullptr, "txtI", Box::I, "100.5", true, {}, "100.5", 100, false, false},
    {"101.5 aisles rounds to 102 and fails strictly",
     nullptr,
     "txtI",
     Box::I,
     "101.5",
     true,
     {kAisles},
     "20",
     20,
     true,
     true},
    {"0.5 aisles rounds to 0 and fails strictly",
     nullptr,
     "txtI",
     Box::I,
     "0.5",
     true,
     {kAisles},
     "20",
     20,
     true,
     true},
    {"empty SKUs pass loosely", nullptr, "txtS", Box::S, "", false, {}, "", 0, false, false},
    {"empty SKUs fail on leaving", nullptr, "txtS", Box::S, "", true, {kSkus}, "2000", 2000, true, true},
    {"5 SKUs pass both checks", nullptr, "txtS", Box::S, "5", true, {}, "5", 5, false, false},
    {"trailing letters are ignored", nullptr, "txtd", Box::d, "12abc", true, {}, "12abc", 12, false, false},
    {"a comma ends the number", nullptr, "txtd", Box::d, "1,000", true, {}, "1,000", 1, false, false},
    {"blanks inside are ignored", nullptr, "txtd", Box::d, "1 2", true, {}, "1 2", 12, false, false},
    {"empty R/D time passes both checks", nullptr, "txtc", Box::c, "", true, {}, "", 0, false, false},
    {"negative R/D time resets to 0.1", nullptr, "txtc", Box::c, "-1", false, {kRd}, "0.1", 0.1, true, true},
    {"200 R/D time resets to 0.2 on leaving", nullptr, "txtc", Box::c, "200", true, {kRd}, "0.2", 0.2, true, true},
    {"empty SKUs per order fail on leaving", nullptr, "txtn", Box::n, "", true, {kSkusPerOrder}, "5", 5, true, true},
    {"fatigue failure keeps the panes", nullptr, "txtLff", Box::Lff, "20", true, {kFatigue}, "1", 1, false, true},
    {"negative fatigue fails loosely, panes kept",
     nullptr,
     "txtLff",
     Box::Lff,
     "-1",
     false,
     {kFatigue},
     "1",
     1,
     false,
     true},
    {"zero pickers pass both checks", nullptr, "txtNpick", Box::Npick, "0", true, {}, "0", 0, false, false},
    {"101 pickers fail on leaving", nullptr, "txtNpick", Box::Npick, "101", true, {kPickers}, "10", 10, true, true},
    {"pickers beyond 16 bits fail loosely",
     nullptr,
     "txtNpick",
     Box::Npick,
     "40000",
     false,
     {kPickers},
     "10",
     10,
     true,
     true},
    {"zones beyond 16 bits fail loosely",
     "mnuSOPwZoning",
     "txtNz",
     Box::Nz,
     "1e10",
     false,
     {kZones},
     "1",
     1,
     true,
     true},
    {"zero zones fail on leaving", "mnuSOPwZoning", "txtNz", Box::Nz, "0", true, {kZones}, "1", 1, true, true},
    {"orders per batch of 10 pass", "mnuSWPwoZoning", "txtNch", Box::Nch, "10", true, {}, "10", 10, false, false},
    {"orders per batch of 901 fail on leaving",
     "mnuSWPwoZoning",
     "txtNch",
     Box::Nch,
     "901",
     true,
     {kBatch},
     "1",
     1,
     true,
     true},
    {"two million orders per batch fail loosely",
     "mnuSWPwoZoning",
     "txtNch",
     Box::Nch,
     "2000000",
     false,
     {kBatch},
     "1",
     1,
     true,
     true},
    {"zero orders per wave pass", "mnuPASwoZoning", "txtNw", Box::Nw, "0", true, {}, "0", 0, false, false},
    {"1001 orders per wave fail on leaving",
     "mnuPASwoZoning",
     "txtNw",
     Box::Nw,
     "1001",
     true,
     {kWave},
     "200",
     200,
     true,
     true},
};

// Each case gets a new, active window so that focus moves as for a user. Accepting first gives the
// full 12-line input pane and a visible Run, so any clearing that follows comes from the typed
// text.
TEST_F(WindowTest, TypedTextRunsTheChangeAndLostFocusRules) {
  activate();
  for (const TypedCase& c : kTypedCases) {
    SCOPED_TRACE(c.name);
    restart();
    activate();
    if (c.strategy) choose(c.strategy);
    accept();
    ASSERT_EQ(pane("pctInputValues")->lineCount(), 12);
    ASSERT_TRUE(action("mnuRun")->isVisible());
    // Clearing here keeps the acceptance's own messages out of the count.
    messages.clear();

    type(c.box, QString::fromLatin1(c.typed));
    if (c.leave) leave(c.box);

    // This is an ASSERT so that the loop below never indexes past the end of the log.
    ASSERT_EQ(messages.count(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      const MessageRequest& r = messages.log()[i].request;
      EXPECT_EQ(r.text, QString::fromLatin1(c.messages[i].text));
      EXPECT_EQ(r.title, QString::fromLatin1(c.messages[i].title));
      EXPECT_EQ(r.buttons, Buttons::Ok);
      EXPECT_EQ(r.icon, Icon::Critical);
    }
    EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.finalText));
    // The model's value is checked apart from the box text, since the rules parse the text
    // loosely.
    EXPECT_DOUBLE_EQ(model::fieldValue(window->state(), c.field), c.finalValue);
    EXPECT_EQ(pane("pctInputValues")->lineCount(), c.panesCleared ? 0 : 12);
    EXPECT_EQ(action("mnuPerformAnalysis")->isEnabled(), !c.panesCleared);
    EXPECT_EQ(action("mnuRun")->isVisible(), !c.runHidden);
  }
}

// Typing after acceptance leaves Perform Analysis enabled, and the new value is already in the
// state that the next run reads.
TEST_F(WindowTest, EditingAfterAcceptanceReachesTheNextRun) {
  accept();
  type("txtv", "500");
  EXPECT_TRUE(action("mnuPerformAnalysis")->isEnabled());
  EXPECT_EQ(window->state().v, 500);
}

// Focus taken by a window switch, a popup or the menu bar must not count as leaving the box, so
// the empty aisle box survives without a message. A real click elsewhere does count.
TEST_F(WindowTest, MessageBoxOrMenuTakingTheFocusIsNoLostFocus) {
  activate();
  type("txtI", "");
  messages.clear();
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(box("txtI"), &out);
  }
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(box("txtI")->text(), "");
  // A click on Accept Input is a lost focus: the strict check runs before
  // the acceptance.
  box("txtI")->setFocus();
  // The click moves the focus to the button, so the strict check resets aisles to 20 before Accept
  // Input reads the boxes. That is why one message appears and the pane still fills.
  QTest::mouseClick(widget<QPushButton>("cmdInputValuesAccept"), Qt::LeftButton);
  ASSERT_GE(messages.count(), 1u);
  EXPECT_EQ(messages.log()[0].request.text, "Should be an integer from 1 to 100.");
  EXPECT_EQ(box("txtI")->text(), "20");
  EXPECT_EQ(messages.count(), 1u);  // the reset value is complete: nothing is missing
  EXPECT_EQ(pane("pctInputValues")->lineCount(), 12);
}

// Double-clicking puts a fixed text into the box, whatever was typed. The window is not restarted
// between cases, so the strategies chosen along the way carry over. The zone and batch boxes need
// a zoning strategy, and the wave box needs PAS.
TEST_F(WindowTest, DoubleClickPutsTheBoxsText) {
  struct Case {
    const char* box;
    const char* strategy;
    const char* text;
  };
  const Case cases[] = {
      {"txtI", nullptr, "20"},
      {"txtS", nullptr, "2000"},
      {"txtd", nullptr, "100"},
      {"txta", nullptr, "10"},
      {"txtv", nullptr, "250"},
      {"txtNz", "mnuSWPwZoning", "1"},
      {"txtNch", "mnuSWPwZoning", "1"},
      {"txtc", nullptr, "0.1"},
      {"txtNp", nullptr, "2"},
      {"txtn", nullptr, "2"},
      {"txtLff", nullptr, "1"},
      {"txtNpick", nullptr, "10"},
      {"txtNw", "mnuPASwoZoning", "200"},
  };
  activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    if (c.strategy) choose(c.strategy);
    type(c.box, "7");
    doubleClick(c.box);
    EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.text));
  }
  // The double-click text reaches the model as well as the box.
  EXPECT_EQ(window->state().n, 2);
  // Typing "7" passes every box's checks, so no message is expected.
  EXPECT_EQ(messages.count(), 0u);
}

// The zone box is filled while it is enabled, then disabled by switching strategy. Each path below
// must leave both its text and the model's value at 4. The cases run one after another without a
// reset, so a change made by one would also show in those after it.
TEST_F(WindowTest, DisabledBoxTakesNoInput) {
  activate();
  choose("mnuSWPwZoning");
  type("txtNz", "4");
  type("txtNpick", "8");
  choose("mnuSWPwoZoning");
  QLineEdit* zones = box("txtNz");
  ASSERT_FALSE(zones->isEnabled());
  ASSERT_EQ(zones->text(), "4");
  // Both the clipboard and the X11 selection hold "9", so a paste or a middle click would visibly
  // change the box if it went through.
  QApplication::clipboard()->setText(QStringLiteral("9"));
  QApplication::clipboard()->setText(QStringLiteral("9"), QClipboard::Selection);
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"double click", [this] { doubleClick("txtNz"); }},
      {"typed keys", [zones] { QTest::keyClicks(zones, "1"); }},
      {"pasted with Ctrl+V", [zones] { QTest::keyClick(zones, Qt::Key_V, Qt::ControlModifier); }},
      {"pasted with the middle button", [zones] { QTest::mouseClick(zones, Qt::MiddleButton); }},
      {"dropped",
       [zones] {
         QMimeData data;
         data.setText(QStringLiteral("9"));
         // The drop event is sent straight to the box, so the refusal must come from the box
         // itself, not from drag handling.
         QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(zones, &drop);
       }},
      {"set by an assistive tool",
       [zones] {
         QAccessibleInterface* a = QAccessible::queryAccessibleInterface(zones);
         ASSERT_NE(a, nullptr);
         EXPECT_TRUE(a->state().readOnly);
         a->setText(QAccessible::Value, QStringLiteral("9"));
       }},
      {"typed in by an assistive tool",
       [zones] {
         QAccessibleEditableTextInterface* e = QAccessible::queryAccessibleInterface(zones)->editableTextInterface();
         // A box that offers no editable-text interface cannot be edited this way, so there is
         // nothing more to try.
         if (!e) return;  // no editing offered at all
         e->insertText(0, QStringLiteral("9"));
         e->replaceText(0, 1, QStringLiteral("9"));
         e->deleteText(0, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(zones->text(), "4");
    EXPECT_EQ(window->state().Nz, 4);
  }
  EXPECT_EQ(messages.count(), 0u);
}

// The expected texts of the zone and batch boxes after Clear Data Input for one strategy kind.
struct FillCase {
  model::StrategyKind kind;
  const char* command;  // nullptr: the start-up state, kind 0
  const char* zones;
  const char* ordersPerBatch;
};

// Clear Data Input sets aisles to "1" and empties the common boxes. The zone and batch boxes get
// "1" or empty depending on the kind: for SOP with zoning, zones are empty and batch is "1". The
// emptied pieces box fails the change rule at once and is reset to "2", and that failure clears
// the panes.
TEST_F(WindowTest, ClearDataInputDependsOnTheStrategyKind) {
  const FillCase cases[] = {
      {model::StrategyKind::None, nullptr, "", ""},
      {model::StrategyKind::SopWithoutZoning, "mnuSOPwoZoning", "1", "1"},
      {model::StrategyKind::SopWithZoning, "mnuSOPwZoning", "", "1"},
      {model::StrategyKind::SwpWithoutZoning, "mnuSWPwoZoning", "1", ""},
      {model::StrategyKind::SwpWithZoning, "mnuSWPwZoning", "", ""},
      {model::StrategyKind::PasWithoutZoning, "mnuPASwoZoning", "1", ""},
      {model::StrategyKind::PasWithZoning, "mnuPASwZoning", "", ""},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    restart();
    if (c.command) choose(c.command);
    // This checks that the menu item chose the kind the row expects, before the row's outcome is
    // judged.
    ASSERT_EQ(window->state().strategyKind, c.kind);
    accept();
    messages.clear();
    invoke("mnuClearDataInput_Click");
    EXPECT_EQ(box("txtI")->text(), "1");
    for (const char* name : {"txtS", "txtd", "txta", "txtv", "txtNpick", "txtNw", "txtc", "txtn", "txtLff"})
      EXPECT_EQ(box(name)->text(), "") << name;
    EXPECT_EQ(box("txtNz")->text(), QString::fromLatin1(c.zones));
    EXPECT_EQ(box("txtNch")->text(), QString::fromLatin1(c.ordersPerBatch));
    // The emptied pieces box fails at once and is reset.
    EXPECT_EQ(box("txtNp")->text(), "2");
    EXPECT_EQ(messages.texts(), QStringList{"Should be a real number from 0 to 100."});
    EXPECT_FALSE(action("mnuPerformAnalysis")->isEnabled());
    EXPECT_FALSE(action("mnuRun")->isVisible());
  }
}

// Clear Defaults empties every box except aisles, which get "1", and pieces, which fail at once
// and are reset to "2" with the one message. The model's S follows its empty box to 0.
TEST_F(WindowTest, ClearDefaultsEmptiesAllButTheAislesAndAcceptDefaultsRefills) {
  invoke("mnuClearDefaults_Click");
  EXPECT_EQ(box("txtI")->text(), "1");
  for (const char* name :
       {"txtS", "txtd", "txta", "txtv", "txtNz", "txtNch", "txtc", "txtn", "txtLff", "txtNpick", "txtNw"})
    EXPECT_EQ(box(name)->text(), "") << name;
  EXPECT_EQ(box("txtNp")->text(), "2");
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_EQ(window->state().S, 0);

  messages.clear();
  choose("mnuAcceptDefaults");
  // The loop covers every box rule, so a box added to the rules is checked against its default
  // text without editing this test.
  for (const model::BoxRule& r : model::boxRules())
    EXPECT_EQ(box(veq::ui::boxObjectName(r.box).c_str())->text().toStdString(), r.defaultText);
  EXPECT_EQ(window->state().S, 2000);
  EXPECT_EQ(messages.count(), 0u);
  // After Accept Defaults, Save As is enabled while Close File stays disabled.
  EXPECT_TRUE(window->action(MenuId::mnuSaveAs)->isEnabled());
  EXPECT_FALSE(window->action(MenuId::mnuCloseFile)->isEnabled());
  // Accept Defaults does not accept.
  EXPECT_FALSE(action("mnuPerformAnalysis")->isEnabled());
}

}  // namespace
}  // namespace veq::ui::testing
