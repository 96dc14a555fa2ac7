#pragma once
// The right-click menu of the window's free area and input area. The File,
// Tools and Help menus stay hidden in the menu bar; this menu reaches the
// commands of theirs a planner needs, and loading an input data file.

#include <QObject>
#include <array>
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
  // Shown on a right click (or the Menu key) on `area` and on every child that
  // has no menu of its own. The items without a menu bar item run `own`, in
  // menu order: "Load Input Data File...", "Explore Designs...".
  WindowMenu(QWidget* area, const MenuBar& menus, std::vector<std::function<void()>> own);

  QMenu* menu() const { return menu_; }
  // Shows the menu at `pos` of the area and runs the chosen item.
  void popUp(const QPoint& pos);
  // Each item enabled as its menu bar item is (the loader always); done
  // whenever the menu is about to show.
  void syncEnabled() const;

 private:
  struct Item {
    std::optional<MenuId> command;  // the menu bar item it runs; none for the window's own
    QAction* action;
  };

  QWidget* area_;
  const MenuBar& menus_;
  QMenu* menu_;
  std::vector<Item> items_;
};

}  // namespace veq::ui
