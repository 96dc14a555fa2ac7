#include "ui/windowmenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "ui/menubar.h"

namespace veq::ui {

namespace {

struct Row {
  std::optional<MenuId> command;
  const char* caption;  // "&" marks the access key; without it, the accessible name
  bool separatorBefore;
};

constexpr std::array<Row, 6> kRows{{
    {MenuId::mnuSaveAs, "Save Input &As...", false},
    {std::nullopt, "&Load Input Data File...", false},
    {MenuId::mnuPrintWorkspace, "Print &Workspace", true},
    {MenuId::mnuPrintToFile, "Print Results to &File...", false},
    {MenuId::mnuCalculator, "&Calculator", true},
    {MenuId::mnuAbout, "&About Win VEQ...", false},
}};

}  // namespace

WindowMenu::WindowMenu(QWidget* area, const MenuBar& menus, std::function<void()> load)
    : QObject(area), area_(area), menus_(menus), menu_(new QMenu(area)) {
  menu_->setObjectName(QStringLiteral("windowMenu"));
  menu_->setAccessibleName(QStringLiteral("Windows VEQ commands"));
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const Row& row = kRows[i];
    if (row.separatorBefore) menu_->addSeparator();
    QAction* action = menu_->addAction(QString::fromLatin1(row.caption));
    // Assistive technology names a menu item by its text without the "&".
    action->setStatusTip(action->text().remove(QLatin1Char('&')));
    if (row.command) {
      connect(action, &QAction::triggered, this, [this, id = *row.command] { menus_.run(id); });
    } else {
      connect(action, &QAction::triggered, this, load);
    }
    items_[i] = {row.command, action};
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
