// A monkey test of the windows the right-click menu opens: Check by
// Simulation, Explore Designs and Load Order History, each opened through its
// row of the menu, then used at random inside (typing into its boxes, choosing
// in its lists, ticking its boxes, pressing its buttons, exporting through the
// file dialog into a temporary folder) and closed, from a few fixed seeds.
// Every window's promises are checked after every step; a failure prints the
// seed and the steps taken.

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "monkey_text.h"
#include "ui/explorerwindow.h"
#include "ui/orderhistorydialog.h"
#include "ui/simulationdialog.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

// The rows of the window's right-click menu that open a window of their own.
enum class Row { Simulation, Explorer, Orders };
struct RowName {
  Row row;
  const char* caption;
};
constexpr RowName kRows[] = {
    {Row::Simulation, "Check by &Simulation..."},
    {Row::Explorer, "&Explore Designs..."},
    {Row::Orders, "Load &Order History..."},
};

constexpr int kSeconds = 1000;

bool showsRealNumber(const QString& text) {
  return !text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) &&
         !text.contains(QStringLiteral("inf"), Qt::CaseInsensitive);
}

// A control a user can reach: shown and enabled.
bool reachable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

template <class T>
std::vector<T*> reachableChildren(const QWidget* window) {
  std::vector<T*> out;
  for (T* w : window->findChildren<T*>())
    if (reachable(w)) out.push_back(w);
  return out;
}

std::string name(const QObject* o) { return o->objectName().isEmpty() ? "(unnamed)" : o->objectName().toStdString(); }

class DialogsMonkeyTest : public WindowTest {
 protected:
  // Right-clicks the window's free area and chooses `row` in the menu that
  // opens; whether the row was there and enabled.
  bool chooseRow(Row row) {
    const QString caption = QString::fromLatin1(kRows[static_cast<std::size_t>(row)].caption);
    bool chosen = false;
    QTimer::singleShot(0, [&chosen, caption] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      QAction* found = nullptr;
      for (QAction* a : menu->actions())
        if (a->text() == caption) found = a;
      menu->close();
      if (found && found->isEnabled()) {
        chosen = true;
        found->trigger();
      }
    });
    QWidget* area = widget("clientArea");
    const QPoint at = area->mapTo(window.get(), QPoint(2, 2));
    QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, at);
    QCoreApplication::processEvents();  // the answer runs here when no menu opened
    return chosen;
  }

  // One random act on a control of `w`: typing into a box, choosing an
  // enabled item of a list, ticking a box or setting a number; buttons are
  // left to each window's own steps.
  std::string poke(QWidget* w) {
    const auto edits = reachableChildren<QLineEdit>(w);
    const auto lists = reachableChildren<QComboBox>(w);
    const auto checks = reachableChildren<QCheckBox>(w);
    const auto spins = reachableChildren<QSpinBox>(w);
    switch (pick(random, 6)) {
      case 0:
      case 1:
      case 2: {
        if (edits.empty()) break;
        QLineEdit* edit = edits[pick(random, edits.size())];
        const QString text = randomText(random);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        if (text.isEmpty())
          QTest::keyClick(edit, Qt::Key_Backspace);
        else
          QTest::keyClicks(edit, text);
        return "type \"" + text.left(40).toStdString() + (text.size() > 40 ? "...\"" : "\"") + " into " + name(edit);
      }
      case 3: {
        if (lists.empty()) break;
        QComboBox* list = lists[pick(random, lists.size())];
        std::vector<int> enabled;
        for (int i = 0; i < list->count(); ++i)
          if (list->model()->flags(list->model()->index(i, 0)) & Qt::ItemIsEnabled) enabled.push_back(i);
        if (enabled.empty()) break;
        const int at = enabled[pick(random, enabled.size())];
        list->setCurrentIndex(at);
        emit list->activated(at);
        return "choose item " + std::to_string(at) + " of " + name(list);
      }
      case 4: {
        if (checks.empty()) break;
        QCheckBox* check = checks[pick(random, checks.size())];
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        return "click " + name(check);
      }
      default: {
        if (spins.empty()) break;
        QSpinBox* spin = spins[pick(random, spins.size())];
        // Small numbers: a count of batches stays quick to simulate.
        const int value = std::clamp(1 + static_cast<int>(pick(random, 120)), spin->minimum(), spin->maximum());
        spin->setValue(value);
        return "set " + name(spin) + " to " + std::to_string(value);
      }
    }
    return "nothing to poke";
  }

  // ---- Check by Simulation ------------------------------------------------------

  SimulationDialog* simulation() const { return window->simulationDialog(); }
  template <class T>
  T* in(QWidget* w, const char* objectName) const {
    T* child = w->findChild<T*>(QString::fromLatin1(objectName));
    EXPECT_NE(child, nullptr) << objectName;
    return child;
  }
  bool waitForFigures(SimulationDialog* d) const {
    return QTest::qWaitFor([d] { return !d->pending(); }, 120 * kSeconds);
  }
  // A few batches, so that every simulation takes a moment.
  void fewBatches(SimulationDialog* d) {
    auto* spin = in<QSpinBox>(d, "batches");
    if (spin->isEnabled()) spin->setValue(1 + static_cast<int>(pick(random, 200)));
  }

  std::string simulationStep(SimulationDialog* d) {
    auto* simulate = in<QPushButton>(d, "simulate");
    switch (pick(random, 7)) {
      case 0:
      case 1:
        return poke(d);
      case 2: {  // Simulate, and again once the figures are in
        fewBatches(d);
        simulate->click();
        if (!waitForFigures(d)) return "Simulate: no figures";
        simulate->click();
        if (!waitForFigures(d)) return "Simulate again: no figures";
        return "Simulate twice with " + in<QSpinBox>(d, "batches")->text().toStdString() + " batches";
      }
      case 3: {
        fewBatches(d);
        in<QPushButton>(d, "comparestorage")->click();
        if (!waitForFigures(d)) return "Compare Storage: no figures";
        return "Compare Storage";
      }
      case 4: {  // a long simulation, cancelled at once
        auto* spin = in<QSpinBox>(d, "batches");
        if (spin->isEnabled()) spin->setValue(10'000'000);
        simulate->click();
        in<QPushButton>(d, "cancel")->click();
        if (!waitForFigures(d)) return "Cancel: no figures";
        return "Simulate a long run, then Cancel";
      }
      case 5:
        in<QPushButton>(d, "copy")->click();
        copied = true;
        return "Copy";
      default: {  // Cancel with nothing to cancel
        auto* cancel = in<QPushButton>(d, "cancel");
        if (cancel->isEnabled()) cancel->click();
        if (!waitForFigures(d)) return "Cancel: no figures";
        return "Cancel";
      }
    }
  }

  std::string simulationBroken(SimulationDialog* d) {
    if (d->pending()) return {};
    if (std::exchange(copied, false) && QApplication::clipboard()->text() != d->tableText())
      return "Copy put other text than the table's on the clipboard";
    if (in<QPushButton>(d, "cancel")->isEnabled()) return "Cancel is enabled with nothing running";
    if (!in<QPushButton>(d, "simulate")->isEnabled()) return "Simulate is disabled with nothing running";
    for (const char* table : {"simulationTable", "compareTable"}) {
      const auto* t = in<QTableWidget>(d, table);
      for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
          if (!showsRealNumber(t->item(r, c)->text()))
            return std::string(table) + " shows \"" + t->item(r, c)->text().toStdString() + "\"";
    }
    if (in<QLabel>(d, "status")->text().isEmpty()) return "the status says nothing after a simulation";
    // Each redraw replaces the histogram's bars, closed-form line and axes.
    const QChart* chart = in<QChartView>(d, "histogram")->chart();
    if (chart->series().size() > 2 || chart->axes().size() > 2 || chart->series().size() != chart->axes().size())
      return "the histogram holds " + std::to_string(chart->series().size()) + " series and " +
             std::to_string(chart->axes().size()) + " axes";
    return {};
  }

  // ---- Explore Designs ----------------------------------------------------------

  ExplorerWindow* explorer() const { return window->findChild<ExplorerWindow*>(); }
  static bool waitIdle(ExplorerWindow* e) {
    return QTest::qWaitFor([e] { return e->idle(); }, 120 * kSeconds);
  }

  // A file name in the temporary folder with one of the extensions the
  // exports know, or none, or the answer is a cancel.
  std::optional<QString> exportName(const char* const* extensions, std::size_t count) {
    if (pick(random, 4) == 0) return std::nullopt;
    const char* extension = pick(random, 5) == 0 ? "" : extensions[pick(random, count)];
    return folder.filePath(QStringLiteral("export%1%2").arg(++exports).arg(QString::fromLatin1(extension)));
  }

  std::string explorerStep(ExplorerWindow* e) {
    const ExplorerControls& c = e->controls();
    if (!waitIdle(e)) return "the chart did not catch up";
    switch (pick(random, 7)) {
      case 0:
      case 1:
      case 2:
        return poke(e);
      case 3:
      case 4: {
        const bool chart = pick(random, 2) == 0;
        static const char* const kChart[] = {".png", ".svg", ".pdf"};
        static const char* const kTable[] = {".csv", ".txt"};
        const std::optional<QString> path =
            chart ? exportName(kChart, std::size(kChart)) : exportName(kTable, std::size(kTable));
        const std::size_t asked = files.log().size();
        files.answer(path);
        (chart ? c.exportChart : c.exportTable)->click();
        // Only an export that asked for a file writes one.
        if (files.log().size() > asked) exported = path;
        files.dropAnswers();
        return std::string(chart ? "Export Chart" : "Export Table") + " to " +
               (path ? path->toStdString() : std::string("(cancelled)"));
      }
      case 5: {  // a best design double-clicked goes to the main window
        if (c.best->rowCount() == 0) return "no best design to double-click";
        const int row = static_cast<int>(pick(random, static_cast<std::size_t>(c.best->rowCount())));
        const QRect cell = c.best->visualItemRect(c.best->item(row, 0));
        QTest::mouseDClick(c.best->viewport(), Qt::LeftButton, {}, cell.center());
        return "double-click best design " + std::to_string(row + 1);
      }
      default:
        c.views->setCurrentIndex(static_cast<int>(pick(random, static_cast<std::size_t>(c.views->count()))));
        return "show tab " + std::to_string(c.views->currentIndex());
    }
  }

  std::string explorerBroken(ExplorerWindow* e) {
    const ExplorerControls& c = e->controls();
    if (!waitIdle(e)) return "the chart did not catch up";
    if (c.status->text().isEmpty()) return "the status says nothing";
    if (const std::optional<QString> path = std::exchange(exported, std::nullopt)) {
      const QString status = c.status->text();
      const bool written = status.contains(QStringLiteral(" written to "));
      if (!written && !status.startsWith(QStringLiteral("Cannot write")))
        return "an export to " + path->toStdString() + " says \"" + status.toStdString() + "\"";
      if (written && (!QFileInfo::exists(*path) || QFileInfo(*path).size() == 0))
        return "an export said it wrote " + path->toStdString() + " but it is missing or empty";
    }
    const QAbstractItemModel* points = c.points->model();
    for (int r = 0; r < points->rowCount(); ++r)
      for (int col = 1; col <= 2; ++col)
        if (!showsRealNumber(points->index(r, col).data().toString()))
          return "the points table shows \"" + points->index(r, col).data().toString().toStdString() + "\"";
    for (int r = 0; r < c.best->rowCount(); ++r)
      for (int col = 0; col < c.best->columnCount(); ++col)
        if (const QTableWidgetItem* item = c.best->item(r, col); item && !showsRealNumber(item->text()))
          return "the best designs show \"" + item->text().toStdString() + "\"";
    return {};
  }

  // ---- Load Order History -------------------------------------------------------

  // The file the open dialog answers: the real excerpt, a file of random
  // text, one that is not there, or a cancel.
  std::optional<QString> orderFile() {
    switch (pick(random, 5)) {
      case 0:
        return std::nullopt;
      case 1:
        return folder.filePath(QStringLiteral("missing.csv"));
      case 2: {
        const QString path = folder.filePath(QStringLiteral("orders%1.csv").arg(++exports));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
          QString text = QStringLiteral("Invoice,StockCode,Quantity\n");
          for (std::size_t i = 0, n = pick(random, 30); i < n; ++i)
            text += randomText(random) + (pick(random, 3) ? QStringLiteral(",") : QStringLiteral("\n"));
          file.write(text.toUtf8());
        }
        return path;
      }
      default:
        return QStringLiteral(VEQ_TEST_SOURCE_DIR "/tests/data/orders/online-retail-excerpt.csv");
    }
  }
  static bool waitRead(OrderHistoryDialog* d) {
    return QTest::qWaitFor([d] { return !d->pending(); }, 120 * kSeconds);
  }

  std::string ordersStep(OrderHistoryDialog* d) {
    switch (pick(random, 6)) {
      case 0:
      case 1:
        return poke(d);
      case 2: {
        const std::optional<QString> file = orderFile();
        files.answer(file);
        in<QPushButton>(d, "openfile")->click();
        return "Open File... " + (file ? file->toStdString() : std::string("(cancelled)"));
      }
      case 3: {  // a reading cancelled at once
        files.answer(QStringLiteral(VEQ_TEST_SOURCE_DIR "/tests/data/orders/online-retail-excerpt.csv"));
        in<QPushButton>(d, "openfile")->click();
        auto* cancel = in<QPushButton>(d, "cancel");
        if (cancel->isEnabled()) cancel->click();
        return "Open File... the excerpt, then Cancel";
      }
      default: {
        auto* use = in<QPushButton>(d, "usethesevalues");
        if (!use->isEnabled()) return "Use These Values (disabled)";
        use->click();
        return "Use These Values";
      }
    }
  }

  std::string ordersBroken(OrderHistoryDialog* d) {
    if (!waitRead(d)) return "the reading did not end";
    if (in<QPushButton>(d, "cancel")->isEnabled()) return "Cancel is enabled with nothing being read";
    const QStringList figures = d->figuresText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : figures)
      if (!showsRealNumber(line.section(QLatin1Char('\t'), 1))) return "a figure shows \"" + line.toStdString() + "\"";
    for (const TypedValue& value : d->suggestedValues())
      if (!showsRealNumber(value.text)) return "a suggestion reads \"" + value.text.toStdString() + "\"";
    return {};
  }

  // ---- The session --------------------------------------------------------------

  // Opens `row`'s window through the menu, takes `count` random steps in it
  // with its promises checked after each, and closes it.
  void visit(Row row, std::size_t count) {
    if (row == Row::Simulation && !window->canCheckBySimulation()) {
      // A best design or suggested values loaded since: a run to check first.
      accept();
      run();
      log("Accept Input, then Perform Analysis");
      if (!window->canCheckBySimulation()) {
        // Values the last run refused: the strategy's defaults run.
        invoke("mnuAcceptDefaults_Click");
        accept();
        run();
        log("Accept Defaults, Accept Input, then Perform Analysis");
      }
    }
    if (row == Row::Orders) files.answer(orderFile());
    const bool opened = chooseRow(row);
    log(std::string("right-click the window, ") + kRows[static_cast<std::size_t>(row)].caption +
        (opened ? "" : " (disabled)"));
    if (!opened) {
      EXPECT_NE(row, Row::Simulation) << replay("Check by Simulation is disabled after a run");
      return;
    }
    for (std::size_t i = 0; i <= count && !HasFailure(); ++i) {
      std::string step, problem;
      switch (row) {
        case Row::Simulation: {
          SimulationDialog* d = simulation();
          ASSERT_NE(d, nullptr) << replay("no simulation dialog");
          if (i == 0) {
            // The first simulation starts as the dialog opens: let it end, or cancel it.
            if (pick(random, 2)) in<QPushButton>(d, "cancel")->click();
            step = waitForFigures(d) ? "the first figures" : "the first figures: none";
          } else {
            step = simulationStep(d);
          }
          problem = simulationBroken(d);
          break;
        }
        case Row::Explorer: {
          ExplorerWindow* e = explorer();
          ASSERT_NE(e, nullptr) << replay("no explorer");
          step = i == 0 ? "the first chart" : explorerStep(e);
          problem = explorerBroken(e);
          break;
        }
        case Row::Orders: {
          OrderHistoryDialog* d = window->orderHistoryDialog();
          ASSERT_NE(d, nullptr) << replay("no order history dialog");
          step = i == 0 ? "the first reading" : ordersStep(d);
          problem = ordersBroken(d);
          break;
        }
      }
      files.dropAnswers();
      log(step);
      ASSERT_TRUE(problem.empty()) << replay(problem);
    }
    close(row);
  }

  // Closes the window as its Close button or the title bar does; it goes.
  void close(Row row) {
    switch (row) {
      case Row::Simulation:
        if (pick(random, 2))
          in<QPushButton>(simulation(), "close")->click();
        else
          simulation()->close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return simulation() == nullptr; })) << replay("the dialog stays");
        break;
      case Row::Explorer:
        explorer()->close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return explorer() == nullptr; })) << replay("the explorer stays");
        break;
      case Row::Orders:
        if (pick(random, 2))
          in<QPushButton>(window->orderHistoryDialog(), "close")->click();
        else
          window->orderHistoryDialog()->close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->orderHistoryDialog() == nullptr; }))
            << replay("the dialog stays");
        break;
    }
    log("close");
  }

  void log(const std::string& step) { steps.push_back(step); }
  std::string replay(const std::string& problem) const {
    std::string text = problem + "\nSeed " + std::to_string(seed) + ", steps:\n";
    for (std::size_t i = 0; i < steps.size(); ++i) text += std::to_string(i + 1) + ". " + steps[i] + "\n";
    return text;
  }

  void session(std::uint64_t from, std::size_t rounds, std::size_t stepsEach) {
    seed = from;
    random.seed(seed);
    steps.clear();
    accept();
    run();
    log("Accept Input, then Perform Analysis");
    for (std::size_t round = 0; round < rounds && !HasFailure(); ++round) {
      // Every window in every round, in an order of the seed's.
      std::vector<Row> order{Row::Simulation, Row::Explorer, Row::Orders};
      std::shuffle(order.begin(), order.end(), random);
      for (const Row row : order) {
        visit(row, stepsEach);
        if (HasFailure()) return;
      }
    }
  }

  QTemporaryDir folder;
  Random random;
  std::uint64_t seed = 0;
  std::vector<std::string> steps;
  int exports = 0;
  bool copied = false;
  std::optional<QString> exported;  // the export of the last step
};

// Three short sessions in every test run; VEQ_DIALOGS_MONKEY_SEED replays
// one seed, VEQ_DIALOGS_MONKEY_ROUNDS makes the sessions longer, and
// VEQ_DIALOGS_MONKEY_LOG prints the steps of every session.
TEST_F(DialogsMonkeyTest, TheRightClickWindowsKeepTheirPromisesUnderRandomUse) {
  ASSERT_TRUE(folder.isValid());
  std::vector<std::uint64_t> seeds{20261213, 7, 424242};
  if (const QByteArray given = qgetenv("VEQ_DIALOGS_MONKEY_SEED"); !given.isEmpty()) seeds = {given.toULongLong()};
  const QByteArray rounds = qgetenv("VEQ_DIALOGS_MONKEY_ROUNDS");
  for (const std::uint64_t from : seeds) {
    SCOPED_TRACE("seed " + std::to_string(from));
    restart();
    session(from, rounds.isEmpty() ? 2 : rounds.toULongLong(), 8);
    if (HasFailure()) return;
    if (qEnvironmentVariableIsSet("VEQ_DIALOGS_MONKEY_LOG")) std::fprintf(stderr, "%s", replay("").c_str());
  }
}

}  // namespace
}  // namespace veq::ui::testing
