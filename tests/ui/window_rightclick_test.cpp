// The right mouse button opens every context menu: a real press and release
// at a point inside the grid (its headings too), the graph, the window's free
// area and the input area. The window's own menu reaches the hidden File,
// Tools and Help commands a planner needs.
#include <QAccessible>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include "results_fixture.h"

namespace veq::ui::testing {
namespace {

// What rightClick read from the popup: every item's text in menu order, separators skipped, and
// the enabled ones as a subset in that same order.
struct MenuSeen {
  QStringList texts;    // without separators
  QStringList enabled;  // the texts of the enabled items
};

// Presses and releases the right button at `pos` of `w` through the window
// system, as a mouse does, and reads the menu that opens before closing it.
MenuSeen rightClick(QWidget* w, QPoint pos) {
  MenuSeen seen;
  // The zero-delay timer is queued before the press, so it fires at the next pass of an event loop
  // after the menu opens. It finds the menu as the active popup, and leaves `seen` empty when
  // there is none. `seen` is captured by reference, so the timer must have run before rightClick
  // returns.
  QTimer::singleShot(0, [&seen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (const QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      seen.texts << a->text();
      if (a->isEnabled()) seen.enabled << a->text();
    }
    // Closing the menu here keeps an open popup from taking the mouse events of the next case.
    menu->close();
  });
  // The press goes to the top-level QWindow, as the window system would send it, rather than
  // straight to `w`.
  QWindow* window = w->window()->windowHandle();
  // QTest mouse events on a QWindow take that window's coordinates, so `pos`, given in `w`, is
  // mapped to the top-level widget first.
  const QPoint at = w->mapTo(w->window(), pos);
  QTest::mousePress(window, Qt::RightButton, {}, at);
  QTest::mouseRelease(window, Qt::RightButton, {}, at);
  // The timer runs here when no menu opened.
  QCoreApplication::processEvents();
  return seen;
}

// The window menu's items in order, with their & mnemonics. This is also the full enabled list
// once a run has been made.
const QStringList kWindowMenu{"&New",
                              "Save Input &As...",
                              "&Load Input Data File...",
                              "Load &Order History...",
                              "&Explore Designs...",
                              "Print &Workspace",
                              "Print Results to &File...",
                              "Check by &Simulation...",
                              "&Calculator",
                              "&About Win VEQ..."};
// The grid's menu, shown alike for a cell and for either heading.
const QStringList kGridMenu{"Export to Text File...", "Copy"};

class RightClickTest : public ResultsTest {};

TEST_F(RightClickTest, TheRightButtonOpensTheMenuOfWhatIsUnderIt) {
  runs(1);
  choose("mnuSOPSWPGrid");
  ResultsGrid* grid = grdS();
  // visualItemRect gives the cell in viewport coordinates. rightClick maps from the widget it is
  // given, so the centre is mapped into the grid.
  const QRect cell = grid->visualItemRect(grid->item(2, 1));
  const QPoint cellCentre = grid->viewport()->mapTo(grid, cell.center());
  struct Case {
    const char* name;
    QWidget* widget;
    QPoint pos;
    QStringList expected;
  };
  // The row heading is hit 20 pixels in and 3 pixels below the top of section 3. The column
  // heading is hit 3 pixels down, above the chosen cell's centre.
  const Case cases[] = {
      {"grid cell", grid, cellCentre, kGridMenu},
      {"grid row heading", grid->verticalHeader(), QPoint(20, grid->verticalHeader()->sectionViewportPosition(3) + 3),
       kGridMenu},
      {"grid column heading", grid->horizontalHeader(), QPoint(cell.center().x(), 3), kGridMenu},
      {"window's free area", widget("clientArea"), QPoint(2, 2), kWindowMenu},
      {"input label", widget("lblS"), QPoint(5, 5), kWindowMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rightClick(c.widget, c.pos).texts, c.expected);
  }

  // The grid is switched off and the graph shown, so the graph's own menu is read from its centre.
  choose("mnuSOPSWPGridOff");
  choose("mnuResultsGraph");
  const MenuSeen graphMenu = rightClick(graph(), graph()->rect().center());
  ASSERT_FALSE(graphMenu.texts.isEmpty());
  // Only the graph's size item is checked for, by the action's own text, not the graph menu's full
  // list.
  EXPECT_TRUE(graphMenu.texts.contains(graph()->sizeAction()->text())) << graphMenu.texts.join(", ").toStdString();
}

// Three items follow the state of the program. Save Input As turns on with acceptance, and Print
// Results to File and Check by Simulation turn on with a run. After the run, the enabled list
// equals kWindowMenu.
TEST_F(RightClickTest, WindowMenuItemsAreEnabledExactlyWhenTheirMenuItemsAre) {
  QWidget* area = widget("clientArea");
  // After start-up nothing is accepted or run yet.
  EXPECT_EQ(rightClick(area, {2, 2}).enabled,
            (QStringList{"&New", "&Load Input Data File...", "Load &Order History...", "&Explore Designs...",
                         "Print &Workspace", "&Calculator", "&About Win VEQ..."}));
  accept();
  EXPECT_TRUE(action("mnuSaveAs")->isEnabled());
  EXPECT_EQ(rightClick(area, {2, 2}).enabled,
            (QStringList{"&New", "Save Input &As...", "&Load Input Data File...", "Load &Order History...",
                         "&Explore Designs...", "Print &Workspace", "&Calculator", "&About Win VEQ..."}));
  run();
  EXPECT_EQ(rightClick(area, {2, 2}).enabled, kWindowMenu);
}

TEST_F(RightClickTest, WindowMenuItemsRunTheSameCommandsAndHaveAccessibleNames) {
  auto* menu = window->findChild<QMenu*>("windowMenu");
  ASSERT_NE(menu, nullptr);
  // The accessible names come from the menu's child interfaces and read without the & mnemonics of
  // kWindowMenu. Children with no name are skipped.
  QAccessibleInterface* menuAccess = QAccessible::queryAccessibleInterface(menu);
  ASSERT_NE(menuAccess, nullptr);
  QStringList names;
  for (int i = 0; i < menuAccess->childCount(); ++i) {
    const QString name = menuAccess->child(i)->text(QAccessible::Name);
    if (!name.isEmpty()) names << name;
  }
  EXPECT_EQ(names, (QStringList{"New", "Save Input As...", "Load Input Data File...", "Load Order History...",
                                "Explore Designs...", "Print Workspace", "Print Results to File...",
                                "Check by Simulation...", "Calculator", "About Win VEQ..."}));

  messages.clear();
  // The last item is About, which speaks through the fake message service: exactly one message
  // with the program's title and version text.
  menu->actions().last()->trigger();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "About Win VEQ...");
  EXPECT_EQ(messages.last().text, "Windows Veqmar\nVODIDU - Version 2.00");
}

// Everything a user can see and reach: every named control (shown, enabled,
// its text) and the state of every menu item.
struct WindowSeen {
  QStringList controls;
  QStringList items;
};

// Joins title and text so that the message logs of two windows can be compared entry by entry.
QString seenText(const FakeMessages::Shown& shown) { return shown.request.title + ": " + shown.request.text; }

// Records each named widget as its name, its visible and enabled flags and, for line edits and
// result panes only, its text. It records each item of the menu table as its name with its
// visible, enabled and checked flags. Two windows in the same state give equal lists.
WindowSeen look(MainWindow& w) {
  WindowSeen seen;
  for (const QWidget* c : w.findChildren<QWidget*>()) {
    if (c->objectName().isEmpty()) continue;
    QString text;
    if (const auto* e = qobject_cast<const QLineEdit*>(c)) text = e->text();
    if (const auto* p = qobject_cast<const ResultPane*>(c)) text = p->text();
    seen.controls
        << QStringLiteral("%1 %2%3 %4").arg(c->objectName()).arg(c->isVisibleTo(&w)).arg(c->isEnabled()).arg(text);
  }
  for (const MenuItem& item : menuTable()) {
    const QAction* a = w.action(item.id);
    // The table name is a string_view, so it is converted with its explicit size rather than read
    // up to a NUL.
    seen.items << QStringLiteral("%1 %2%3%4")
                      .arg(QString::fromLatin1(item.name.data(), static_cast<qsizetype>(item.name.size())))
                      .arg(a->isVisible())
                      .arg(a->isEnabled())
                      .arg(a->isChecked());
  }
  return seen;
}

TEST_F(RightClickTest, NewInTheWindowMenuDoesWhatTheHiddenNewDoes) {
  // The second window shares the same fake services, so the messages of both windows land in one
  // log.
  MainWindow byMenuBar(Services{&messages, &files, nullptr, nullptr});
  // Both windows are brought to the same state: SOP with zoning, accepted, run, and the grid
  // shown.
  for (MainWindow* w : {window.get(), &byMenuBar}) {
    w->action(MenuId::mnuSOPwZoning)->trigger();
    w->findChild<QPushButton*>("cmdInputValuesAccept")->click();
    w->action(MenuId::mnuPerformAnalysis)->trigger();
    w->action(MenuId::mnuSOPSWPGrid)->trigger();
  }
  messages.clear();
  auto* menu = window->findChild<QMenu*>("windowMenu");
  ASSERT_NE(menu, nullptr);
  // aboutToShow is emitted by hand, so whatever the menu does before it opens happens, as it would
  // on a real right click.
  emit menu->aboutToShow();
  QAction* newItem = menu->actions().first();
  ASSERT_EQ(newItem->text(), "&New");
  ASSERT_TRUE(newItem->isEnabled());
  newItem->trigger();
  // The same command runs directly on the second window. Its messages are appended after the first
  // window's.
  byMenuBar.runCommand(MenuId::mnuNew);

  // The boxes emptied on the way speak in both windows alike.
  ASSERT_EQ(messages.count() % 2, 0u);
  for (std::size_t i = 0; i < messages.count() / 2; ++i)
    EXPECT_EQ(seenText(messages.log()[i]), seenText(messages.log()[i + messages.count() / 2]));
  EXPECT_EQ(window->windowTitle(), "Windows VEQ (2.00)");
  EXPECT_EQ(box("txtComments")->text(), "   New project...!");
  EXPECT_EQ(window->state().strategyKind, byMenuBar.state().strategyKind);
  // New leaves the run already made in the history: the count stays at one.
  EXPECT_EQ(window->history().runCount(history::Family::SopSwp), 1);
  const WindowSeen a = look(*window);
  const WindowSeen b = look(byMenuBar);
  EXPECT_EQ(a.controls, b.controls);
  EXPECT_EQ(a.items, b.items);
}

}  // namespace
}  // namespace veq::ui::testing
