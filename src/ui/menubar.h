#pragma once
// The window's menu bar, built from the menu table. Items are reached by
// MenuId; each command's handler is bound to its row.

#include <array>
#include <functional>
#include <memory>

#include "ui/menutable.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QMainWindow;
class QObject;

namespace veq::ui {

class MenuBar {
 public:
  // Builds every menu, item and separator into the window's menu bar.
  explicit MenuBar(QMainWindow& window);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  QAction* action(MenuId id) const { return actions_[static_cast<std::size_t>(id)]; }
  void setVisible(MenuId id, bool visible);
  void setEnabled(MenuId id, bool enabled);
  void setChecked(MenuId id, bool checked);

  // The item's click runs the handler.
  void bind(MenuId id, std::function<void()> handler);
  bool isBound(MenuId id) const { return static_cast<bool>(handlers_[static_cast<std::size_t>(id)]); }
  // Runs the item's handler as its click would, whatever the item's state.
  void run(MenuId id);

  // Whether a visible and enabled item has this key as its shortcut.
  bool ownsKey(const QKeyEvent* event) const;
  // In this box an enabled item's shortcut wins over the box's own editing
  // key; a disabled item leaves the key to the box.
  void guardShortcuts(QLineEdit* box);

 private:
  std::unique_ptr<QObject> shortcutGuard_;
  std::array<QAction*, kMenuItemCount> actions_{};
  std::array<std::function<void()>, kMenuItemCount> handlers_{};
};

}  // namespace veq::ui
