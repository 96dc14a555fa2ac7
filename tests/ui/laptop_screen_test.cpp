// Every window as it opens on a 1366x768 screen with a 32-pixel panel: its
// frame fits the 1366x736 left (the test program's one screen), and every button it shows lies inside that
// room once the window sits in it, as a window manager places it.
#include <QAbstractButton>
#include <QMenu>
#include <QScreen>

#include "ui/explorerwindow.h"
#include "ui/orderhistorydialog.h"
#include "ui/simulationdialog.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

const QRect kRoom(0, 0, 1366, 736);

using LaptopScreenTest = WindowTest;

TEST_F(LaptopScreenTest, EveryWindowAndItsButtonsFitTheRoomLeftByAPanel) {
  ASSERT_EQ(window->screen()->availableGeometry(), kRoom);
  struct Shown {
    const char* name;
    QWidget* window;
  };
  const Shown all[] = {{"main window", window.get()},
                       {"Explore Designs", window->openExplorer()},
                       {"Load Order History", window->openOrderHistory()},
                       {"Check by Simulation", openSimulation()}};
  for (const Shown& s : all) {
    SCOPED_TRACE(s.name);
    ASSERT_NE(s.window, nullptr);
    s.window->show();
    QApplication::processEvents();
    const QRect frame = s.window->frameGeometry();
    EXPECT_LE(frame.width(), kRoom.width());
    EXPECT_LE(frame.height(), kRoom.height());
    // Where a window manager keeps it: wholly in the room.
    const QPoint inside(std::clamp(frame.x(), 0, std::max(0, kRoom.width() - frame.width())),
                        std::clamp(frame.y(), 0, std::max(0, kRoom.height() - frame.height())));
    s.window->move(inside);
    QApplication::processEvents();
    int buttons = 0;
    for (QAbstractButton* b : s.window->findChildren<QAbstractButton*>()) {
      if (!b->isVisible() || b->window() != s.window) continue;
      ++buttons;
      const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
      EXPECT_TRUE(kRoom.contains(at)) << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\" at "
                                      << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    }
    EXPECT_GT(buttons, 0);
  }
}

}  // namespace
}  // namespace veq::ui::testing
