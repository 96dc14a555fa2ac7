// The windows on a laptop's screen: each opens within the screen, keeps every
// button in reach from 1000x600 up to 1366x736 (a 1366x768 screen less its
// panel), and, when the program asks for it, comes back where it was left.
#include <QAbstractButton>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <vector>

#include "ui/explorerwindow.h"
#include "ui/orderhistorydialog.h"
#include "ui/simulationdialog.h"
#include "ui/windowplace.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

// Remembering on for one test, its settings cleared before and after.
class Remembering {
 public:
  Remembering() {
    QSettings().remove(QStringLiteral("windows"));
    setWindowPlacesRemembered(true);
  }
  ~Remembering() {
    setWindowPlacesRemembered(false);
    QSettings().remove(QStringLiteral("windows"));
  }
  Remembering(const Remembering&) = delete;
  Remembering& operator=(const Remembering&) = delete;
};

class WindowPlacesTest : public WindowTest {
 protected:
  struct Shown {
    const char* name;
    QWidget* window;
  };
  // Every top-level window the program has, opened.
  std::vector<Shown> openAll() const {
    std::vector<Shown> all{{"main window", window.get()},
                           {"Explore Designs", window->openExplorer()},
                           {"Load Order History", window->openOrderHistory()},
                           {"Check by Simulation", openSimulation()}};
    for (const Shown& s : all) {
      EXPECT_NE(s.window, nullptr) << s.name;
      if (s.window) s.window->show();
    }
    QApplication::processEvents();
    return all;
  }
};

// The visible buttons of `w` that do not lie wholly inside it.
QStringList buttonsOutside(QWidget* w) {
  QStringList outside;
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || b->window() != w) continue;
    const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
    if (!w->rect().contains(at))
      outside << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
                     .arg(b->objectName(), b->text())
                     .arg(at.x())
                     .arg(at.y())
                     .arg(at.width())
                     .arg(at.height());
  }
  return outside;
}

TEST_F(WindowPlacesTest, EveryWindowOpensWithinTheScreen) {
  for (const Shown& s : openAll()) {
    SCOPED_TRACE(s.name);
    if (!s.window) continue;
    // A screen smaller than a window's layout allows gets the layout's least.
    const QRect room = s.window->screen()->availableGeometry();
    const QSize least = s.window->minimumSizeHint().expandedTo(s.window->minimumSize());
    EXPECT_TRUE(s.window->frameGeometry().width() <= room.width() || s.window->width() == least.width())
        << s.window->frameGeometry().width() << " wide in " << room.width();
    EXPECT_TRUE(s.window->frameGeometry().height() <= room.height() || s.window->height() == least.height())
        << s.window->frameGeometry().height() << " high in " << room.height();
  }
}

TEST_F(WindowPlacesTest, EveryButtonStaysInReachFromALaptopScreenDown) {
  struct Room {
    const char* name;
    QSize size;
  };
  // A 1366x768 screen less a 32-pixel panel, and the smallest room a
  // window is laid out for.
  constexpr Room kRooms[] = {{"1366x736", QSize(1366, 736)}, {"1000x600", QSize(1000, 600)}};
  for (const Shown& s : openAll()) {
    if (!s.window) continue;
    for (const Room& room : kRooms) {
      SCOPED_TRACE(std::string(s.name) + " in " + room.name);
      // The main window keeps its one size, which fits the smallest room.
      if (s.window->minimumSize() == s.window->maximumSize()) {
        EXPECT_LE(s.window->width(), room.size.width());
        EXPECT_LE(s.window->height(), room.size.height());
      } else {
        s.window->resize(room.size);
        QApplication::processEvents();
        EXPECT_EQ(s.window->size(), room.size) << "its layout asks for more";
      }
      QApplication::processEvents();
      const QStringList outside = buttonsOutside(s.window);
      EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral("; ")).toStdString();
      EXPECT_FALSE(s.window->findChildren<QAbstractButton*>().isEmpty());
    }
  }
}

TEST(WindowPlaceTest, APlaceIsPutBackOnlyWhereItFitsWhole) {
  struct Case {
    const char* name;
    QRect frame;
    bool fits;
  };
  const QRect room(0, 32, 1366, 736);
  const Case kCases[] = {
      {"inside", QRect(100, 100, 800, 500), true},
      {"the whole room", room, true},
      {"under the panel", QRect(0, 0, 800, 500), false},
      {"taller than the room", QRect(0, 32, 800, 737), false},
      {"off to the right", QRect(1000, 100, 400, 300), false},
      {"on a screen gone", QRect(1500, 100, 400, 300), false},
      {"nothing kept", QRect(), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(placeFits(c.frame, room), c.fits);
  }
}

TEST_F(WindowPlacesTest, OffUnlessTheProgramAsksNothingIsKeptOrPutBack) {
  QSettings().remove(QStringLiteral("windows"));
  ASSERT_FALSE(windowPlacesRemembered());
  OrderHistoryDialog* dialog = window->openOrderHistory();
  dialog->move(23, 29);
  dialog->hide();
  EXPECT_FALSE(QSettings().contains(placeGeometryKey(QStringLiteral("orderHistory"))));
}

TEST_F(WindowPlacesTest, ADialogComesBackAsLargeAsAndWhereItWasLeft) {
  const Remembering on;
  const QRect left(23, 29, 700, 600);
  {
    OrderHistoryDialog dialog(files, messages, {});
    dialog.show();
    dialog.setGeometry(left);
    QApplication::processEvents();
    dialog.hide();
  }
  EXPECT_TRUE(QSettings().contains(placeGeometryKey(QStringLiteral("orderHistory"))));
  {
    OrderHistoryDialog dialog(files, messages, {});
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.geometry(), left);
  }
  // Left on a larger screen than there is now: opened as designed instead.
  QSettings().setValue(placeFrameKey(QStringLiteral("orderHistory")), QRect(0, 0, 5000, 4000));
  OrderHistoryDialog dialog(files, messages, {});
  EXPECT_NE(dialog.geometry(), left);
  const QRect room = dialog.screen()->availableGeometry();
  EXPECT_LE(dialog.height(), room.height());
}

TEST_F(WindowPlacesTest, TheMainWindowComesBackWhereItWasLeftAtItsOneSize) {
  const QSize pinned = window->size();
  const QPoint centred = window->pos();
  const Remembering on;
  restart();
  EXPECT_EQ(window->pos(), centred) << "nothing kept yet: centred as ever";
  window->move(centred + QPoint(17, 11));
  QApplication::processEvents();
  window->hide();
  restart();
  EXPECT_EQ(window->pos(), centred + QPoint(17, 11));
  EXPECT_EQ(window->size(), pinned);
}

}  // namespace
}  // namespace veq::ui::testing
