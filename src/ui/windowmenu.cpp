#include "ui/windowmenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <string_view>

#include "ui/look.h"
#include "ui/menubar.h"

namespace veq::ui {

namespace {

struct Row {
  std::optional<MenuId> command;
  // "&" marks the access key; empty: the menu bar item's own caption.
  std::string_view caption;
  bool separatorBefore;
};

constexpr auto kRows = std::to_array<Row>({
    {MenuId::mnuSaveAs, "", false},
    {std::nullopt, "&Load Input Data File...", false},
    {std::nullopt, "&Explore Designs...", true},
    {MenuId::mnuPrintWorkspace, "", true},
    {MenuId::mnuPrintToFile, "", false},
    {MenuId::mnuCalculator, "", true},
    // The menu bar's item says only "About...".
    {MenuId::mnuAbout, "&About Win VEQ...", false},
});

QString captionOf(const Row& row) { return qs(row.caption.empty() ? menuItem(*row.command).caption : row.caption); }

}  // namespace

WindowMenu::WindowMenu(QWidget* area, const MenuBar& menus, std::vector<std::function<void()>> own)
    : QObject(area), area_(area), menus_(menus), menu_(new QMenu(area)) {
  auto nextOwn = own.begin();
  menu_->setObjectName(QStringLiteral("windowMenu"));
  menu_->setAccessibleName(QStringLiteral("Windows VEQ commands"));
  for (const Row& row : kRows) {
    if (row.separatorBefore) menu_->addSeparator();
    QAction* action = menu_->addAction(captionOf(row));
    // Assistive technology names a menu item by its text without the "&".
    action->setStatusTip(action->text().remove(QLatin1Char('&')));
    if (row.command) {
      connect(action, &QAction::triggered, this, [this, id = *row.command] { menus_.run(id); });
    } else {
      Q_ASSERT(nextOwn != own.end());
      if (nextOwn != own.end()) connect(action, &QAction::triggered, this, *nextOwn++);
    }
    items_.push_back({row.command, action});
  }
  connect(menu_, &QMenu::aboutToShow, this, &WindowMenu::syncEnabled);
  area_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(area_, &QWidget::customContextMenuRequested, this, &WindowMenu::popUp);
}

void WindowMenu::syncEnabled() const {
  for (const Item& item : items_)
    item.action->setEnabled(!item.command || menus_.action(*item.command)->isEnabled());
}

void WindowMenu::popUp(const QPoint& pos) {
  menu_->exec(area_->mapToGlobal(pos));
}

}  // namespace veq::ui
