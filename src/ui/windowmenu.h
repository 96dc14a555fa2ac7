#pragma once
// The right-click menu of the window's free area and input area. The File,
// Tools and Help menus stay hidden in the menu bar; this menu reaches the
// commands of theirs a planner needs, loading an input data file or an
// order history, exploring designs and checking the latest run by simulation.

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "ui/menutable.h"

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace veq::ui {

class MenuBar;

class WindowMenu : public QObject {
 public:
  // The window's own commands of this menu.
  struct Own {
    std::function<void()> load;         // "Load Input Data File...", always enabled
    std::function<void()> loadOrders;   // "Load Order History...", always enabled
    std::function<void()> explore;      // "Explore Designs...", always enabled
    std::function<void()> simulate;     // "Check by Simulation..."
    std::function<bool()> canSimulate;  // whether the current family has a run
  };

  // Shown on a right click (or the Menu key) on `area` and on every child that
  // has no menu of its own.
  WindowMenu(QWidget* area, MenuBar& menus, Own own);

  QMenu* menu() const { return menu_; }
  // Shows the menu at `pos` of the area and runs the chosen item.
  void popUp(const QPoint& pos);
  // Each item enabled as its menu bar item is (the loader and the explorer
  // always, the simulation when there is a run to check); done whenever the
  // menu is about to show.
  void syncEnabled() const;

 private:
  struct Item {
    std::optional<MenuId> command;  // the menu bar item it runs; none for the window's own
    QAction* action;
  };

  QWidget* area_;
  MenuBar& menus_;
  Own own_;
  QMenu* menu_;
  std::vector<Item> items_;
  QAction* simulateAction_ = nullptr;
};

}  // namespace veq::ui
