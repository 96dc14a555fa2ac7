// A monkey test of the window: random typing, focus moves, clicks, menu items,
// shortcuts, context menus and message-box answers from a fixed seed, with the
// window's promises checked after every event. A failure prints the seed, the
// number of events and the events themselves; VEQ_MONKEY_SEED and
// VEQ_MONKEY_EVENTS replay it, or run a longer session.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "commands_fixture.h"
#include "model/analysis.h"
#include "model/boxes.h"
#include "model/datafile.h"
#include "monkey_text.h"
#include "ui/commandmessages.h"
#include "ui/inputarea.h"
#include "ui/orderhistorydialog.h"
#include "ui/resultsgraph.h"
#include "ui/resultsgrid.h"

namespace veq::ui::testing {
namespace {

// Message boxes answered at random with one of their buttons; the question
// before leaving the program is always answered No, so the session goes on.
class RandomMessages : public MessageService {
 public:
  explicit RandomMessages(Random& random) : random_(random) {}

  Answer show(QWidget*, const MessageRequest& request) override {
    titles.push_back(request.title);
    const auto& exit = kCommandMessages[static_cast<std::size_t>(CommandMessage::ConfirmExit)];
    if (request.title == QString::fromUtf8(exit.title.data(), static_cast<int>(exit.title.size()))) return Answer::No;
    switch (request.buttons) {
      case Buttons::Ok:
        return Answer::Ok;
      case Buttons::YesNo:
        return pick(random_, 2) ? Answer::Yes : Answer::No;
      case Buttons::YesNoCancel: {
        const Answer answers[] = {Answer::Yes, Answer::No, Answer::Cancel};
        return answers[pick(random_, 3)];
      }
    }
    return Answer::Ok;
  }

  QStringList titles;  // of the boxes shown during the current event

 private:
  Random& random_;
};

// Save dialogs answered with a file in the test's folder or cancelled.
class RandomFiles : public FileDialogService {
 public:
  explicit RandomFiles(Random& random) : random_(random) {}
  std::optional<QString> saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    lastSaved = pick(random_, 3) == 0 ? std::nullopt : std::optional<QString>(fileName());
    return lastSaved;
  }
  // One of the files saved before (data files, exports, pictures), or one not there.
  std::optional<QString> openFileName(QWidget*, const QString&, const QString&) override {
    if (nextOpen) return std::exchange(nextOpen, std::nullopt);
    if (pick(random_, 3) == 0) return std::nullopt;
    return fileName();
  }

  std::optional<QString> lastSaved;  // the last save dialog's answer
  std::optional<QString> nextOpen;   // the next open dialog's answer, once

 private:
  QString fileName() {
    return QString::fromStdString(::testing::TempDir()) + QStringLiteral("veq_monkey_%1.txt").arg(pick(random_, 4));
  }

  Random& random_;
};

bool showsRealNumber(const QString& text) {
  return !text.contains(QStringLiteral("NaN"), Qt::CaseInsensitive) &&
         !text.contains(QStringLiteral("Inf"), Qt::CaseInsensitive);
}

class MonkeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(Services{&messages, &files, &printer, &calculator});
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->findChild<ResultsGraph*>() != nullptr; }));
    activate();
    // Every Perform Analysis, by menu, key or click, counts once it has run:
    // the window's own handler is connected first.
    QObject::connect(window->action(MenuId::mnuPerformAnalysis), &QAction::triggered, [this] {
      if (!messages.titles.contains(QString::fromUtf8(model::kRunFailedTitle.data())))
        ++expectedRuns[static_cast<std::size_t>(model::familyOf(window->state().strategyKind))];
    });
  }

  void TearDown() override {
    window.reset();
    for (int i = 0; i < 4; ++i)
      QFile::remove(QString::fromStdString(::testing::TempDir()) + QStringLiteral("veq_monkey_%1.txt").arg(i));
  }

  void activate() {
    window->activateWindow();
    // Shortcuts need the active window; a session without one only loses their events.
    (void)QTest::qWaitForWindowActive(window.get(), 1000);
  }

  template <class T = QWidget>
  T* widget(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }

  // A control a user can reach: shown, enabled, on a shown window.
  static bool reachable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

  std::vector<QLineEdit*> reachableBoxes() const {
    std::vector<QLineEdit*> out;
    for (const auto& r : model::kBoxRules) {
      auto* b = window->findChild<QLineEdit*>(QString::fromStdString(ui::boxObjectName(r.box)));
      if (reachable(b)) out.push_back(b);
    }
    return out;
  }

  // Items a click reaches: visible and enabled, in menus that are shown and
  // enabled. Project > Exit ends the session and is left out.
  std::vector<const MenuItem*> reachableItems() const {
    std::vector<const MenuItem*> out;
    std::vector<const MenuItem*> parents;
    for (const MenuItem& item : menuTable()) {
      parents.resize(static_cast<std::size_t>(item.depth));
      if (item.isMenu()) parents.push_back(&item);
      if (!item.hasCommand() || item.id == MenuId::mnuProjectExit) continue;
      bool shown = true;
      for (const MenuItem* p : parents) {
        const QAction* a = window->action(p->id);
        shown = shown && a->isVisible() && a->isEnabled();
      }
      const QAction* a = window->action(item.id);
      if (shown && a->isVisible() && a->isEnabled()) out.push_back(&item);
    }
    return out;
  }

  // Answers the context menu that is about to open: an item at random, or Esc.
  void answerNextPopup() {
    QTimer::singleShot(0, [this] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      std::vector<QAction*> items;
      for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible() && a->isEnabled()) items.push_back(a);
      QAction* chosen = items.empty() || pick(random, 4) == 0 ? nullptr : items[pick(random, items.size())];
      menu->close();
      if (chosen) chosen->trigger();
    });
  }

  // One random event; returns what it did, for the replay list.
  std::string event() {
    messages.titles.clear();
    const auto boxes = reachableBoxes();
    switch (pick(random, 14)) {
      case 0:
      case 1: {  // typing
        if (boxes.empty()) break;
        QLineEdit* b = boxes[pick(random, boxes.size())];
        const QString text = randomText(random);
        b->setFocus(Qt::MouseFocusReason);
        if (pick(random, 2)) b->selectAll();
        QTest::keyClicks(b, text);
        return "type \"" + text.left(40).toStdString() + (text.size() > 40 ? "...\"" : "\"") + " into " +
               b->objectName().toStdString();
      }
      case 2: {  // pasting
        if (boxes.empty()) break;
        QLineEdit* b = boxes[pick(random, boxes.size())];
        const QString text = randomText(random);
        QGuiApplication::clipboard()->setText(text);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        return "paste \"" + text.left(40).toStdString() + "\" into " + b->objectName().toStdString();
      }
      case 3: {  // focus moves: Tab or a click elsewhere
        if (pick(random, 2) && QApplication::focusWidget()) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          return "Tab";
        }
        auto* accept = widget<QPushButton>("cmdInputValuesAccept");
        if (reachable(accept)) accept->setFocus(Qt::MouseFocusReason);
        return "focus to Accept Input";
      }
      case 4: {
        auto* accept = widget<QPushButton>("cmdInputValuesAccept");
        if (!reachable(accept)) break;
        QTest::mouseClick(accept, Qt::LeftButton);
        return "click Accept Input";
      }
      case 5: {
        if (boxes.empty()) break;
        QLineEdit* b = boxes[pick(random, boxes.size())];
        QTest::mouseDClick(b, Qt::LeftButton);
        return "double-click " + b->objectName().toStdString();
      }
      case 6:
      case 7: {  // a menu item
        const auto items = reachableItems();
        if (items.empty()) break;
        const MenuItem* item = items[pick(random, items.size())];
        window->action(item->id)->trigger();
        return "menu " + std::string(item->name);
      }
      case 8: {  // a shortcut, to whatever has the focus
        std::vector<const MenuItem*> keyed;
        for (const MenuItem& item : menuTable())
          if (!item.shortcut.empty()) keyed.push_back(&item);
        const MenuItem* item = keyed[pick(random, keyed.size())];
        if (!window->isActiveWindow()) activate();
        const QKeySequence key(QString::fromLatin1(item->shortcut.data(), static_cast<int>(item->shortcut.size())));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key[0].key()), key[0].keyboardModifiers());
        return "key " + std::string(item->shortcut);
      }
      case 9: {  // Accept Input and Perform Analysis, the usual pair
        auto* accept = widget<QPushButton>("cmdInputValuesAccept");
        if (reachable(accept)) QTest::mouseClick(accept, Qt::LeftButton);
        window->action(MenuId::mnuPerformAnalysis)->trigger();
        return "Accept Input, then Perform Analysis";
      }
      case 10: {  // the right button on a grid, the graph or the window: its menu, answered at random
        const char* names[] = {"grdS", "grdP", "grpResultsGraph1", "clientArea", "lblS", "pctFloorPlan"};
        const char* name = names[pick(random, std::size(names))];
        QWidget* w = widget(name);
        if (!reachable(w)) break;
        const QPoint at = w->mapTo(window.get(), QPoint(static_cast<int>(pick(random, std::max(1, w->width()))),
                                                        static_cast<int>(pick(random, std::max(1, w->height())))));
        answerNextPopup();
        QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, at);
        QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, at);
        QCoreApplication::processEvents();  // the answer runs here when no menu opened
        return std::string("right-click ") + name;
      }
      case 11: {  // clicks and double clicks on the panes, the grids and the graph
        const char* names[] = {"pctInputValues", "pctIntValues", "pctFinalValues",  "pctFloorPlan",
                               "grdS",           "grdP",         "grpResultsGraph1"};
        const char* name = names[pick(random, std::size(names))];
        QWidget* w = widget(name);
        if (!reachable(w)) break;
        if (auto* grid = qobject_cast<ResultsGrid*>(w)) w = grid->viewport();
        const QPoint at(static_cast<int>(pick(random, std::max(1, w->width()))),
                        static_cast<int>(pick(random, std::max(1, w->height()))));
        if (pick(random, 2)) {
          QTest::mouseDClick(w, Qt::LeftButton, {}, at);
          return std::string("double-click ") + name;
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        return std::string("click ") + name;
      }
      case 12: {  // Save Input As... from the window's right-click menu, as a planner saves
        QWidget* area = widget("clientArea");
        if (!reachable(area)) break;
        const bool enabled = window->action(MenuId::mnuSaveAs)->isEnabled();
        files.lastSaved.reset();
        QTimer::singleShot(0, [] {
          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          if (!menu) return;
          QAction* saveAs = nullptr;
          for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Save Input &As...")) saveAs = a;
          menu->close();
          if (saveAs && saveAs->isEnabled()) saveAs->trigger();
        });
        const QPoint at = area->mapTo(window.get(), QPoint(2, 2));
        QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, at);
        QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
        if (!enabled) return "right-click the window, Save Input As... (disabled)";
        savedAs = files.lastSaved;
        return "right-click the window, Save Input As... " +
               (savedAs ? "to " + savedAs->toStdString() : std::string("cancelled"));
      }
      case 13:
        return orderHistory();
    }
    return "nothing to do";
  }

  // The order history dialog: opened with the real excerpt or a file of the
  // session, then a step inside it, then closed at times.
  std::string orderHistory() {
    const bool excerpt = pick(random, 2) == 0;
    if (excerpt) files.nextOpen = QStringLiteral(VEQ_TEST_SOURCE_DIR "/tests/data/orders/online-retail-excerpt.csv");
    window->openOrderHistory()->chooseFile();
    OrderHistoryDialog* dialog = window->orderHistoryDialog();
    if (!dialog) return "order history: no dialog";
    std::string what = excerpt ? "order history: the excerpt" : "order history: a session file";
    if (!QTest::qWaitFor([dialog] { return !dialog->pending(); }, 30'000)) return what + ", still reading";
    if (excerpt) ++orderHistoriesRead;
    switch (pick(random, 4)) {
      case 0:
        dialog->findChild<QPushButton*>(QStringLiteral("usethesevalues"))->click();
        what += ", Use These Values";
        break;
      case 1: {
        auto* qty = dialog->findChild<QComboBox*>(QStringLiteral("qtyColumn"));
        if (qty->isEnabled() && qty->count() > 0) {
          const int at = static_cast<int>(pick(random, static_cast<std::size_t>(qty->count())));
          qty->setCurrentIndex(at);
          emit qty->activated(at);
          (void)QTest::qWaitFor([dialog] { return !dialog->pending(); }, 30'000);
          what += ", quantity column " + std::to_string(at);
        }
        break;
      }
      case 2:
        dialog->cancel();
        what += ", Cancel";
        break;
      default:
        break;
    }
    if (pick(random, 2) == 0) {
      dialog->close();
      what += ", closed";
    }
    activate();
    return what;
  }

  // What the window promises after every event; an empty text when it holds.
  std::string broken(const std::string& what) {
    // A file Save Input As wrote holds the window's strategy and inputs.
    if (savedAs) {
      const std::optional<QString> name = std::exchange(savedAs, std::nullopt);
      ++savesAsAfterAccept;
      if (messages.titles.isEmpty()) {
        QFile file(*name);
        if (!file.open(QIODevice::ReadOnly)) return "Save Input As wrote no " + name->toStdString();
        const QByteArray bytes = file.readAll();
        if (bytes.toStdString() != model::dataFileContent(window->state()))
          return "Save Input As wrote other bytes than the window's inputs";
      }
    }
    bool undone = false;  // a strategy chosen, or a box's failed check
    for (const MenuItem& item : menuTable())
      if (item.checkable() && what == "menu " + std::string(item.name)) undone = true;
    for (const auto& r : model::kBoxRules)
      if (r.failureClearsPanes &&
          messages.titles.contains(QString::fromUtf8(r.title.data(), static_cast<int>(r.title.size()))))
        undone = true;
    if (what.find("Accept Input") != std::string::npos) {
      accepted = window->action(MenuId::mnuPerformAnalysis)->isEnabled();
    } else if (undone) {
      accepted = false;
    }
    if (window->action(MenuId::mnuPerformAnalysis)->isEnabled() && !accepted)
      return "Perform Analysis is enabled without an acceptance since the last undoing event";

    for (const history::Family f : model::kAllFamilies)
      if (window->history().runCount(f) != expectedRuns[static_cast<std::size_t>(f)])
        return "the history counts " + std::to_string(window->history().runCount(f)) + " runs, not " +
               std::to_string(expectedRuns[static_cast<std::size_t>(f)]);

    const auto* grdS = widget<ResultsGrid>("grdS");
    const auto* grdP = widget<ResultsGrid>("grdP");
    if (!grdS->isHidden() && !grdP->isHidden()) return "both grids are shown";
    const bool gridShown = !grdS->isHidden() || !grdP->isHidden();
    for (const char* name : {"pctInputValues", "pctIntValues", "pctFinalValues"})
      if (widget(name)->isHidden() != gridShown)
        return std::string(name) + " is shown together with a grid, or neither is";

    for (const char* name : {"pctInputValues", "pctIntValues", "pctFinalValues"})
      for (const QString& line : widget<ResultPane>(name)->lines())
        if (!showsRealNumber(line)) return std::string(name) + " shows \"" + line.toStdString() + "\"";
    for (const ResultsGrid* grid : {grdS, grdP}) {
      for (int row = 0; row < grid->gridRowCount(); ++row)
        for (int column = 0; column < 6; ++column)
          if (!showsRealNumber(grid->cellText(row, column)) || !showsRealNumber(grid->cellToolTip(row, column)))
            return grid->objectName().toStdString() + " shows " + grid->cellText(row, column).toStdString();
      // The headings are the true run numbers of the five latest runs.
      const std::int64_t count = window->history().runCount(grid->family());
      if (count > 0) {
        const auto headings = history::runHeadings(count);
        for (int j = 1; j <= 5; ++j)
          if (grid->cellText(0, j) != QString::fromStdString(headings[static_cast<std::size_t>(j - 1)]))
            return grid->objectName().toStdString() + " heading " + grid->cellText(0, j).toStdString();
      }
    }
    // The comment box takes typing and pasting too: only what a run writes there is checked.
    const auto* comments = widget<QLineEdit>("txtComments");
    if (ranBefore != expectedRuns && !showsRealNumber(comments->text()))
      return "the comment box shows " + comments->text().toStdString();
    ranBefore = expectedRuns;
    for (const QWidget* w : window->findChildren<QWidget*>())
      if (!showsRealNumber(w->toolTip())) return w->objectName().toStdString() + "'s tooltip";
    for (const double v : widget<ResultsGraph>("grpResultsGraph1")->values())
      if (!std::isfinite(v)) return "the graph holds a value that is not a real number";
    return {};
  }

  // Runs `count` events from `seed`; on a broken promise, fails with the replay.
  void session(std::uint64_t seed, std::size_t count) {
    random.seed(seed);
    std::vector<std::string> events;
    for (std::size_t i = 0; i < count; ++i) {
      events.push_back(event());
      const std::string problem = broken(events.back());
      if (problem.empty()) continue;
      std::string replay;
      for (std::size_t j = 0; j < events.size(); ++j) replay += std::to_string(j + 1) + ". " + events[j] + "\n";
      FAIL() << problem
             << "\nMessage boxes of the last event: " << messages.titles.join(QStringLiteral(" | ")).toStdString()
             << "\nReplay: VEQ_MONKEY_SEED=" << seed << " VEQ_MONKEY_EVENTS=" << events.size() << "\nEvents:\n"
             << replay;
    }
  }

  Random random;
  RandomMessages messages{random};
  RandomFiles files{random};
  RecordingPrinter printer;
  ScriptedCalculator calculator;
  std::unique_ptr<MainWindow> window;
  bool accepted = false;
  std::array<std::int64_t, model::kFamilyCount> expectedRuns{};
  std::array<std::int64_t, model::kFamilyCount> ranBefore{};  // the runs before the last event
  std::optional<QString> savedAs;                             // Save Input As answered with this file in the last event
  int savesAsAfterAccept = 0;  // Save Input As run while enabled, which takes an acceptance
  int orderHistoriesRead = 0;  // the excerpt read in the order history dialog
};

// A short session in every test run; VEQ_MONKEY_SEED and VEQ_MONKEY_EVENTS
// choose another seed or a longer one.
TEST_F(MonkeyTest, TheWindowKeepsItsPromisesUnderRandomUse) {
  const char* seed = std::getenv("VEQ_MONKEY_SEED");
  const char* events = std::getenv("VEQ_MONKEY_EVENTS");
  session(seed ? std::strtoull(seed, nullptr, 10) : 20261213, events ? std::strtoull(events, nullptr, 10) : 400);
  // The default session reaches saving after an acceptance, and the order
  // history dialog with a real history.
  if (!seed && !events) {
    EXPECT_GT(savesAsAfterAccept, 0);
    EXPECT_GT(orderHistoriesRead, 0);
  }
}

}  // namespace
}  // namespace veq::ui::testing
