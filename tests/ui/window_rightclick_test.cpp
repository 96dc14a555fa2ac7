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

struct MenuSeen {
  QStringList texts;    // without separators
  QStringList enabled;  // the texts of the enabled items
};

// Presses and releases the right button at `pos` of `w` through the window
// system, as a mouse does, and reads the menu that opens before closing it.
MenuSeen rightClick(QWidget* w, QPoint pos) {
  MenuSeen seen;
  QTimer::singleShot(0, [&seen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (const QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      seen.texts << a->text();
      if (a->isEnabled()) seen.enabled << a->text();
    }
    menu->close();
  });
  QWindow* window = w->window()->windowHandle();
  const QPoint at = w->mapTo(w->window(), pos);
  QTest::mousePress(window, Qt::RightButton, {}, at);
  QTest::mouseRelease(window, Qt::RightButton, {}, at);
  // The timer runs here when no menu opened.
  QCoreApplication::processEvents();
  return seen;
}

const QStringList kWindowMenu{"Save Input &As...", "&Load Input Data File...",  "&Explore Designs...",
                              "Print &Workspace",  "Print Results to &File...", "Check by &Simulation...",
                              "&Calculator",
                              "&About Win VEQ..."};
const QStringList kGridMenu{"Export to Text File...", "Copy"};

class RightClickTest : public ResultsTest {};

TEST_F(RightClickTest, TheRightButtonOpensTheMenuOfWhatIsUnderIt) {
  runs(1);
  choose("mnuSOPSWPGrid");
  ResultsGrid* grid = grdS();
  const QRect cell = grid->visualItemRect(grid->item(2, 1));
  const QPoint cellCentre = grid->viewport()->mapTo(grid, cell.center());
  struct Case {
    const char* name;
    QWidget* widget;
    QPoint pos;
    QStringList expected;
  };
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

  choose("mnuSOPSWPGridOff");
  choose("mnuResultsGraph");
  const MenuSeen graphMenu = rightClick(graph(), graph()->rect().center());
  ASSERT_FALSE(graphMenu.texts.isEmpty());
  EXPECT_TRUE(graphMenu.texts.contains(graph()->sizeAction()->text())) << graphMenu.texts.join(", ").toStdString();
}

TEST_F(RightClickTest, WindowMenuItemsAreEnabledExactlyWhenTheirMenuItemsAre) {
  QWidget* area = widget("clientArea");
  // After start-up nothing is accepted or run yet.
  EXPECT_EQ(rightClick(area, {2, 2}).enabled,
            (QStringList{"&Load Input Data File...", "&Explore Designs...", "Print &Workspace", "&Calculator",
                         "&About Win VEQ..."}));
  accept();
  EXPECT_TRUE(action("mnuSaveAs")->isEnabled());
  EXPECT_EQ(rightClick(area, {2, 2}).enabled,
            (QStringList{"Save Input &As...", "&Load Input Data File...", "&Explore Designs...", "Print &Workspace",
                         "&Calculator", "&About Win VEQ..."}));
  run();
  EXPECT_EQ(rightClick(area, {2, 2}).enabled, kWindowMenu);
}

TEST_F(RightClickTest, WindowMenuItemsRunTheSameCommandsAndHaveAccessibleNames) {
  auto* menu = window->findChild<QMenu*>("windowMenu");
  ASSERT_NE(menu, nullptr);
  QAccessibleInterface* menuAccess = QAccessible::queryAccessibleInterface(menu);
  ASSERT_NE(menuAccess, nullptr);
  QStringList names;
  for (int i = 0; i < menuAccess->childCount(); ++i) {
    const QString name = menuAccess->child(i)->text(QAccessible::Name);
    if (!name.isEmpty()) names << name;
  }
  EXPECT_EQ(names, (QStringList{"Save Input As...", "Load Input Data File...", "Explore Designs...", "Print Workspace",
                                "Print Results to File...", "Check by Simulation...", "Calculator",
                                "About Win VEQ..."}));

  messages.clear();
  menu->actions().last()->trigger();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "About Win VEQ...");
  EXPECT_EQ(messages.last().text, "Windows Veqmar\nVODIDU - Version 2.00");
}

}  // namespace
}  // namespace veq::ui::testing
