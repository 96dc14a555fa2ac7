/*
 * Builds the window's menu bar from the rows of menuTable() and keeps every resulting action in
 * actions_, indexed by MenuId. Commands reach their code through handlers that bind() registers
 * and run() calls when an action is triggered. enter() applies the constexpr row of kTransitions
 * for a WindowState, showing, hiding, enabling, disabling or checking items, with some changes
 * depending on the strategy kind passed in. A ShortcutGuard installed on input boxes keeps a box
 * from claiming a key that an enabled, visible menu item owns.
 */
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

// Filters the key events of input boxes so that a key bound to a usable menu item reaches the menu
// rather than the box.
class ShortcutGuard final : public QObject {
 public:
  explicit ShortcutGuard(const MenuBar& menus) : menus_(menus) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || !menus_.ownsKey(static_cast<QKeyEvent*>(event))) return false;
    // Ignoring the override leaves the key to the shortcut, and returning true keeps the box from
    // seeing the override and claiming the key itself.
    event->ignore();
    return true;
  }

 private:
  const MenuBar& menus_;
};

enum class Change : std::uint8_t {
  Show,
  Hide,
  Enable,
  Disable,
  ShowWhenChosen,  // shown when the state's strategy kind is a chosen one, else hidden
  EnableFamilies,
  UncheckVariants,
  CheckVariant,  // the state's kind checked, the others not; only its family's menu selectable
};
// Changes that apply to every family or variant ignore item, so they can leave it at its default.
struct MenuChange {
  Change change;
  MenuId item = MenuId::mnuProject;  // unused by the changes of every family or variant
};
struct Transition {
  WindowState state;
  // Ten slots fit the longest row, NewProject; a row given more than ten changes fails to compile
  // as too many initializers.
  std::array<MenuChange, 10> changes;  // the row's changes; the rest of the row is empty
  std::size_t count;
};

template <typename... Changes>
constexpr Transition row(WindowState state, Changes... changes) {
  return {state, {MenuChange{changes}...}, sizeof...(changes)};
}
constexpr MenuChange show(MenuId id) { return {Change::Show, id}; }
constexpr MenuChange hide(MenuId id) { return {Change::Hide, id}; }
constexpr MenuChange enable(MenuId id) { return {Change::Enable, id}; }
constexpr MenuChange disable(MenuId id) { return {Change::Disable, id}; }
constexpr MenuChange showWhenChosen(MenuId id) { return {Change::ShowWhenChosen, id}; }
// These three changes work over all chosen strategies and need no item.
constexpr MenuChange kEnableFamilies{Change::EnableFamilies};
constexpr MenuChange kUncheckVariants{Change::UncheckVariants};
constexpr MenuChange kCheckVariant{Change::CheckVariant};

using enum MenuId;
// Indexed by WindowState.
constexpr std::array kTransitions{
    row(WindowState::NewProject, disable(mnuCloseFile), disable(mnuSave), disable(mnuSaveAs), hide(mnuEdit),
        hide(mnuRun), show(mnuVEQStrategy), enable(mnuOpen), kEnableFamilies, enable(mnuNoOfZones),
        disable(mnuPrintToFile)),
    row(WindowState::StrategyCleared, kEnableFamilies, kUncheckVariants, hide(mnuEdit), hide(mnuRun),
        disable(mnuClearStrategy), disable(mnuPerformAnalysis), disable(mnuNoOfZones)),
    row(WindowState::FileClosed, enable(mnuOpen), hide(mnuEdit), hide(mnuRun), disable(mnuCloseFile), disable(mnuSave),
        disable(mnuSaveAs), disable(mnuPrintToFile), disable(mnuNoOfZones)),
    row(WindowState::InputsMissing, hide(mnuRun), disable(mnuSaveAs)),
    row(WindowState::InputsAccepted, show(mnuRun), enable(mnuPerformAnalysis), enable(mnuSaveAs),
        disable(mnuPrintToFile)),
    row(WindowState::AnalysisRun, enable(mnuClearResultsWindow), enable(mnuPrintToFile)),
    row(WindowState::PanesCleared, disable(mnuPerformAnalysis)),
    row(WindowState::InputFieldsShown, enable(mnuClearDataInput), enable(mnuAcceptDefaults)),
    row(WindowState::InputFieldsHidden, disable(mnuClearDataInput)),
    row(WindowState::BoxFailed, hide(mnuRun)),
    row(WindowState::DefaultsFilling, disable(mnuCloseFile)),
    row(WindowState::DefaultsFilled, enable(mnuSaveAs)),
    row(WindowState::DataInputCleared, disable(mnuPerformAnalysis), hide(mnuRun)),
    row(WindowState::StrategySetUp, showWhenChosen(mnuEdit), kCheckVariant, enable(mnuClearStrategy),
        enable(mnuNoOfZones)),
    row(WindowState::StrategyChosen, enable(mnuNoOfZones)),
    row(WindowState::AcceptPressed, enable(mnuClearDataInput)),
    row(WindowState::PasGridsReached, enable(mnuPASGrid), enable(mnuPASGridOff), enable(mnuPASGridErase)),
    row(WindowState::FileNamed, enable(mnuSave)),
};

// Checks that row i of the table is the row for state i; reordering the rows breaks the build
// instead of misrouting enter().
constexpr bool transitionsIndexedByState() {
  for (std::size_t i = 0; i < kTransitions.size(); ++i)
    if (static_cast<std::size_t>(kTransitions[i].state) != i) return false;
  return true;
}
static_assert(transitionsIndexedByState(), "the transition table is indexed by window state");

}  // namespace

MenuBar::~MenuBar() = default;

void MenuBar::enter(WindowState state, model::StrategyKind kind) {
  // Whether the kind counts as chosen is worked out once and then serves both ShowWhenChosen and
  // CheckVariant.
  const bool chosen = model::chosen(model::strategy(kind));
  const Transition& t = kTransitions[static_cast<std::size_t>(state)];
  for (std::size_t i = 0; i < t.count; ++i) {
    const MenuChange& c = t.changes[i];
    switch (c.change) {
      case Change::Show:
      case Change::Hide:
        setVisible(c.item, c.change == Change::Show);
        break;
      case Change::Enable:
      case Change::Disable:
        setEnabled(c.item, c.change == Change::Enable);
        break;
      case Change::EnableFamilies:
        for (const model::Strategy& s : model::kStrategies)
          if (model::chosen(s)) setEnabled(itemsOf(s.kind).menu, true);
        break;
      case Change::UncheckVariants:
        for (const model::Strategy& s : model::kStrategies)
          if (model::chosen(s)) setChecked(itemsOf(s.kind).item, false);
        break;
      case Change::ShowWhenChosen:
        setVisible(c.item, chosen);
        break;
      case Change::CheckVariant:
        for (const model::Strategy& other : model::kStrategies) {
          if (!model::chosen(other)) continue;
          // Only the variant of the current kind ends up checked; every other chosen variant is
          // unchecked.
          setChecked(itemsOf(other.kind).item, other.kind == kind);
          // Once a strategy is chosen, only its own family's menu stays selectable.
          if (!chosen)
            setEnabled(itemsOf(other.kind).menu, true);
          else if (itemsOf(other.kind).menu != itemsOf(kind).menu)
            setEnabled(itemsOf(other.kind).menu, false);
        }
        break;
    }
  }
}

// One guard object serves every box it is installed on.
void MenuBar::guardShortcuts(QLineEdit* box) { box->installEventFilter(shortcutGuard_.get()); }

MenuBar::MenuBar(QMainWindow& window) : shortcutGuard_(std::make_unique<ShortcutGuard>(*this)) {
  const auto table = menuTable();
  // A row's parent is the menu that was opened most recently at the depth above it, so every item
  // must come after its menu's row.
  std::array<QMenu*, 4> open{};  // the menu currently being filled at each depth
  for (const MenuItem& row : table) {
    QMenu* parentMenu = row.depth > 0 ? open[static_cast<std::size_t>(row.depth - 1)] : nullptr;
    QAction* a = nullptr;
    if (row.isMenu()) {
      QMenu* m = parentMenu ? parentMenu->addMenu(qs(row.caption)) : window.menuBar()->addMenu(qs(row.caption));
      m->setObjectName(qs(row.name));
      open[static_cast<std::size_t>(row.depth)] = m;
      // A menu's own action is stored as well, so a whole menu can be shown, hidden or enabled
      // like a single item.
      a = m->menuAction();
    } else if (row.isSeparator()) {
      a = parentMenu->addSeparator();
    } else {
      a = parentMenu->addAction(qs(row.caption));
      a->setCheckable(row.checkable());
      if (!row.shortcut.empty()) {
        // PortableText reads the shortcut text in its platform-independent form.
        a->setShortcut(QKeySequence(qs(row.shortcut), QKeySequence::PortableText));
        // A hidden top-level menu silences its items' shortcuts; the window
        // keeps them acting while the item itself is visible and enabled.
        window.addAction(a);
      }
      if (row.hasCommand()) {
        // The handler is looked up only when the action is triggered, so bind() may come after the
        // menu bar is built.
        QObject::connect(a, &QAction::triggered, &window, [this, id = row.id] { run(id); });
      }
    }
    a->setObjectName(qs(row.name));
    // Each action starts with the visibility and enabled state its table row gives.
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
  // A command with no bound handler does nothing.
  if (const auto& handler = handlers_[static_cast<std::size_t>(id)]) handler();
}

bool MenuBar::ownsKey(const QKeyEvent* event) const {
  // The pressed key combination is compared with the shortcut of every stored action; only an
  // action with a shortcut that is both enabled and visible owns the key.
  const QKeySequence pressed(event->keyCombination());
  for (const QAction* a : actions_)
    if (!a->shortcut().isEmpty() && a->isEnabled() && a->isVisible() && a->shortcut() == pressed) return true;
  return false;
}

}  // namespace veq::ui
