#pragma once
// The window's menu bar, built from the menu table. Items are reached by
// MenuId; each command's handler is bound to its row.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/menutable.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QMainWindow;
class QObject;

namespace veq::ui {

// The window's named states, each a row of menu changes (kTransitions in
// menubar.cpp) that the window enters as a whole.
enum class WindowState : std::uint8_t {
  NewProject,         // New: the Strategy menu and every family open, nothing to save or run
  StrategyCleared,    // Clear Strategy: no variant checked, Edit and Run gone
  FileClosed,         // Close File: nothing to save, print or run
  InputsMissing,      // Accept Input found a value missing
  InputsAccepted,     // Accept Input passed: Run shown, Perform Analysis enabled
  AnalysisRun,        // a run succeeded: its results can be cleared and printed
  PanesCleared,       // the result panes emptied: nothing to run until Accept Input
  InputFieldsShown,   // a strategy's boxes shown: its data can be cleared or defaulted
  InputFieldsHidden,  // no boxes shown: no data to clear
  BoxFailed,          // a box refused its value: Run gone until Accept Input
  DefaultsFilling,    // Accept Defaults about to fill the boxes: no file to close
  DefaultsFilled,     // Accept Defaults filled them: they can be saved under a name
  DataInputCleared,   // Clear Data Input: nothing to run
  StrategySetUp,      // a strategy kind set up (entered with the kind; None for none)
  StrategyChosen,     // a strategy chosen from its menu: the zones reachable
  AcceptPressed,      // Accept Input pressed, before its checks
  PasGridsReached,    // the first PAS run: the PAS grid commands reachable
  FileNamed,          // Save Input As wrote a file: Save Input has it to rewrite
};

class MenuBar {
 public:
  // Builds every menu, item and separator into the window's menu bar.
  explicit MenuBar(QMainWindow& window);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  QAction* action(MenuId id) const { return actions_[static_cast<std::size_t>(id)]; }

  // Makes the menu changes of a window state, in the order of its row; every
  // change of an item's state goes through here. `kind` is the strategy kind
  // of a state that depends on one.
  void enter(WindowState state, model::StrategyKind kind = model::StrategyKind::None);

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
  void setVisible(MenuId id, bool visible);
  void setEnabled(MenuId id, bool enabled);
  void setChecked(MenuId id, bool checked);

  std::unique_ptr<QObject> shortcutGuard_;
  std::array<QAction*, kMenuItemCount> actions_{};
  std::array<std::function<void()>, kMenuItemCount> handlers_{};
};

}  // namespace veq::ui
