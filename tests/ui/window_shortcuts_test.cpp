// Shortcut keys: items of hidden menus that are themselves visible and
// enabled act; a hidden item does not; an enabled item's key wins over a
// focused box, a disabled item's key is left to the box.
#include <QClipboard>
#include <QSignalSpy>

#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

class ShortcutTest : public WindowTest {
 public:
  // The window is activated before each test, so that Ctrl keys reach its shortcuts.
  void SetUp() override {
    WindowTest::SetUp();
    activate();
  }
  // Sends Ctrl plus `key` to `target`, as a keyboard would.
  void press(QWidget* target, Qt::Key key) const { QTest::keyClick(target, key, Qt::ControlModifier); }
};

TEST_F(ShortcutTest, NewActsThoughTheFileMenuIsHidden) {
  ASSERT_FALSE(action("mnuFile")->isVisible());
  QSignalSpy spy(action("mnuNew"), &QAction::triggered);
  press(window.get(), Qt::Key_N);
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(ShortcutTest, HiddenClearStrategyDoesNotAct) {
  QSignalSpy spy(action("mnuClearStrategy"), &QAction::triggered);
  // Ctrl+S is tried both from a focused box and from the window. The unchanged caption and the
  // still-visible txtI show that no strategy was cleared.
  press(box("txtS"), Qt::Key_S);
  press(window.get(), Qt::Key_S);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(window->windowTitle(), "Windows VEQ (2.00) - SOP w/o Zoning");
  EXPECT_TRUE(box("txtI")->isVisible());
}

TEST_F(ShortcutTest, AnEnabledItemWinsOverTheFocusedBox) {
  QLineEdit* b = box("txtS");
  b->setFocus();
  b->deselect();
  QSignalSpy grid(action("mnuSOPSWPGrid"), &QAction::triggered);
  // In a line edit, Ctrl+A would select all. The grid item firing while no text is selected shows
  // that the item took the key and the box never saw it.
  press(b, Qt::Key_A);
  EXPECT_EQ(grid.count(), 1);
  EXPECT_FALSE(b->hasSelectedText());
  QLineEdit* comments = box("txtComments");
  comments->setText("a note");
  comments->setFocus();
  comments->deselect();
  press(comments, Qt::Key_A);
  EXPECT_EQ(grid.count(), 2);
  EXPECT_FALSE(comments->hasSelectedText());

  type("txtS", "50");
  b->setFocus();
  // Accept Defaults restores 2000 over the typed 50 and, since it accepts, enables Save As.
  press(b, Qt::Key_D);  // Accept Defaults
  EXPECT_EQ(b->text(), "2000");
  EXPECT_TRUE(window->action(MenuId::mnuSaveAs)->isEnabled());
}

TEST_F(ShortcutTest, ADisabledItemLeavesTheKeyToTheBox) {
  ASSERT_FALSE(action("mnuClearDefaults")->isEnabled());
  QApplication::clipboard()->setText(QStringLiteral("before"));
  QLineEdit* b = box("txtd");
  b->setFocus();
  b->selectAll();
  // With Clear Defaults disabled, Ctrl+C reaches the box and copies its selected "100" over
  // "before" on the clipboard.
  press(b, Qt::Key_C);
  EXPECT_EQ(QApplication::clipboard()->text(), "100");
  EXPECT_EQ(b->text(), "100");
  EXPECT_EQ(box("txtS")->text(), "2000");  // nothing was cleared
}

TEST_F(ShortcutTest, PerformAnalysisByKeyOnceAccepted) {
  QSignalSpy spy(action("mnuPerformAnalysis"), &QAction::triggered);
  // Perform Analysis is disabled before acceptance, so Ctrl+R does nothing until accept() has run.
  press(window.get(), Qt::Key_R);
  EXPECT_EQ(spy.count(), 0);
  accept();
  activate();
  press(box("txtI"), Qt::Key_R);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(pane("pctFinalValues")->lineCount(), 8);
}

}  // namespace
}  // namespace veq::ui::testing
