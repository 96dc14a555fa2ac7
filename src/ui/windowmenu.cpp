/*
 * Builds one pop-up menu from a fixed table of rows, each either forwarding to a menu bar item
 * through MenuBar::run or calling one of the window's own callbacks. The constructor creates every
 * action once, in table order, and records each with its menu bar id in items_. syncEnabled reads
 * that list each time the menu is about to show, copying the enabled state of the matching menu
 * bar action or asking canSimulate. popUp maps a position given in the area's coordinates to
 * global ones before showing the menu.
 */
#include "ui/windowmenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "ui/look.h"
#include "ui/menubar.h"

namespace veq::ui {

namespace {

// The window's own commands, which have no menu bar item.
enum class OwnCommand : std::uint8_t { None, Load, LoadOrders, Explore, Simulate };

// One menu entry: a row with a command runs that menu bar item; otherwise `own` picks the
// callback, and the constructor treats any own value other than Load, LoadOrders or Explore as the
// simulation item.
struct Row {
  std::optional<MenuId> command;
  OwnCommand own;
  // "&" marks the access key; empty: the menu bar item's own caption.
  std::string_view caption;
  bool separatorBefore;
};

// Table order is menu order; separatorBefore draws a line above its row, so lines fall before
// Explore, Print Workspace, the simulation and the Calculator.
constexpr auto kRows = std::to_array<Row>({
    {MenuId::mnuNew, OwnCommand::None, "", false},
    {MenuId::mnuSaveAs, OwnCommand::None, "", false},
    {std::nullopt, OwnCommand::Load, "&Load Input Data File...", false},
    {std::nullopt, OwnCommand::LoadOrders, "Load &Order History...", false},
    {std::nullopt, OwnCommand::Explore, "&Explore Designs...", true},
    {MenuId::mnuPrintWorkspace, OwnCommand::None, "", true},
    {MenuId::mnuPrintToFile, OwnCommand::None, "", false},
    {std::nullopt, OwnCommand::Simulate, "Check by &Simulation...", true},
    {MenuId::mnuCalculator, OwnCommand::None, "", true},
    // The menu bar's item says only "About...".
    {MenuId::mnuAbout, OwnCommand::None, "&About Win VEQ...", false},
});

// An empty caption borrows the menu bar item's caption through *row.command, so a row with an
// empty caption must name a menu bar item.
QString captionOf(const Row& row) { return qs(row.caption.empty() ? menuItem(*row.command).caption : row.caption); }

}  // namespace

WindowMenu::WindowMenu(QWidget* area, MenuBar& menus, Own own)
    : QObject(area), area_(area), menus_(menus), own_(std::move(own)), menu_(new QMenu(area)) {
  menu_->setObjectName(QStringLiteral("windowMenu"));
  menu_->setAccessibleName(QStringLiteral("Windows VEQ commands"));
  for (const Row& row : kRows) {
    if (row.separatorBefore) menu_->addSeparator();
    QAction* action = menu_->addAction(captionOf(row));
    // Assistive technology names a menu item by its text without the "&".
    action->setStatusTip(action->text().remove(QLatin1Char('&')));
    if (row.command) {
      connect(action, &QAction::triggered, this, [this, id = *row.command] { menus_.run(id); });
    } else if (row.own == OwnCommand::Load) {
      connect(action, &QAction::triggered, this, [this] { own_.load(); });
    } else if (row.own == OwnCommand::LoadOrders) {
      connect(action, &QAction::triggered, this, [this] { own_.loadOrders(); });
    } else if (row.own == OwnCommand::Explore) {
      connect(action, &QAction::triggered, this, [this] { own_.explore(); });
    } else {
      // Kept so that syncEnabled can tell the simulation item apart from the other own commands,
      // which it always enables.
      simulateAction_ = action;
      // Checked again here: the menu may be stale when an item is triggered.
      connect(action, &QAction::triggered, this, [this] {
        if (own_.canSimulate()) own_.simulate();
      });
    }
    items_.push_back({row.command, action});
  }
  // Enabled states are refreshed just before each showing rather than tracked, so later changes on
  // the menu bar reach this menu too.
  connect(menu_, &QMenu::aboutToShow, this, &WindowMenu::syncEnabled);
  // With CustomContextMenu, Qt emits customContextMenuRequested with a position in area_'s
  // coordinates instead of handling the request itself.
  area_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(area_, &QWidget::customContextMenuRequested, this, &WindowMenu::popUp);
}

void WindowMenu::syncEnabled() const {
  for (const Item& item : items_) {
    if (item.command)
      item.action->setEnabled(menus_.action(*item.command)->isEnabled());
    else
      item.action->setEnabled(item.action != simulateAction_ || own_.canSimulate());
  }
}

// exec runs until an item is chosen or the menu is dismissed; a chosen item's triggered slot runs
// before exec returns.
void WindowMenu::popUp(const QPoint& pos) { menu_->exec(area_->mapToGlobal(pos)); }

}  // namespace veq::ui
