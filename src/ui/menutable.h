#pragma once
// The menu bar of the window as one table: every menu, submenu, item and
// separator in tree order, with its caption, shortcut and initial states.

#include <span>
#include <string_view>

namespace veq::ui {

struct MenuItem {
  int depth;                  // 0: top-level menu; 1: in a menu; 2, 3: in submenus
  std::string_view name;      // objectName, e.g. "mnuPerformAnalysis"
  std::string_view caption;   // "&" marks the access key; "-" is a separator
  std::string_view shortcut;  // portable text such as "Ctrl+R"; empty for none
  bool visible = true;
  bool enabled = true;
  bool checkable = false;     // the six strategy variants carry a check mark
  bool hasClick = false;      // the window has a slot named <name>_Click

  bool isSeparator() const { return caption == "-"; }
};

// In menu order. A row is a menu (or submenu) when the next row is deeper.
std::span<const MenuItem> menuTable();

}  // namespace veq::ui
