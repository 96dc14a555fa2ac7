#include "ui/menubar.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/look.h"

namespace veq::ui {

namespace {

class ShortcutGuard final : public QObject {
 public:
  explicit ShortcutGuard(const MenuBar& menus) : menus_(menus) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || !menus_.ownsKey(static_cast<QKeyEvent*>(event))) return false;
    event->ignore();
    return true;
  }

 private:
  const MenuBar& menus_;
};

}  // namespace

MenuBar::~MenuBar() = default;

void MenuBar::guardShortcuts(QLineEdit* box) { box->installEventFilter(shortcutGuard_.get()); }

MenuBar::MenuBar(QMainWindow& window) : shortcutGuard_(std::make_unique<ShortcutGuard>(*this)) {
  const auto table = menuTable();
  std::array<QMenu*, 4> open{};  // the menu currently being filled at each depth
  for (const MenuItem& row : table) {
    QMenu* parentMenu = row.depth > 0 ? open[static_cast<std::size_t>(row.depth - 1)] : nullptr;
    QAction* a = nullptr;
    if (row.isMenu()) {
      QMenu* m = parentMenu ? parentMenu->addMenu(qs(row.caption)) : window.menuBar()->addMenu(qs(row.caption));
      m->setObjectName(qs(row.name));
      open[static_cast<std::size_t>(row.depth)] = m;
      a = m->menuAction();
    } else if (row.isSeparator()) {
      a = parentMenu->addSeparator();
    } else {
      a = parentMenu->addAction(qs(row.caption));
      a->setCheckable(row.checkable());
      if (!row.shortcut.empty()) {
        a->setShortcut(QKeySequence(qs(row.shortcut), QKeySequence::PortableText));
        // A hidden top-level menu silences its items' shortcuts; the window
        // keeps them acting while the item itself is visible and enabled.
        window.addAction(a);
      }
      if (row.hasCommand()) {
        QObject::connect(a, &QAction::triggered, &window, [this, id = row.id] { run(id); });
      }
    }
    a->setObjectName(qs(row.name));
    a->setVisible(row.visible);
    a->setEnabled(row.enabled);
    actions_[static_cast<std::size_t>(row.id)] = a;
  }
}

void MenuBar::setVisible(MenuId id, bool visible) { action(id)->setVisible(visible); }
void MenuBar::setEnabled(MenuId id, bool enabled) { action(id)->setEnabled(enabled); }
void MenuBar::setChecked(MenuId id, bool checked) { action(id)->setChecked(checked); }

void MenuBar::bind(MenuId id, std::function<void()> handler) {
  handlers_[static_cast<std::size_t>(id)] = std::move(handler);
}

void MenuBar::run(MenuId id) {
  if (const auto& handler = handlers_[static_cast<std::size_t>(id)]) handler();
}

bool MenuBar::ownsKey(const QKeyEvent* event) const {
  const QKeySequence pressed(event->keyCombination());
  for (const QAction* a : actions_)
    if (!a->shortcut().isEmpty() && a->isEnabled() && a->isVisible() && a->shortcut() == pressed) return true;
  return false;
}

}  // namespace veq::ui
