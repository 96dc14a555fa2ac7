// "Check by Simulation..." in the window menu: enabled once the family has a
// run, a dialog whose closed-form column is what the panes show, a simulated
// column filled off the window's thread, Cancel and closing that stop the work;
// the demand (uniform, the loaded history, skewed) and the storage policies
// compared side by side.
#include <QAccessible>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QValueAxis>

#include "chart/look.h"
#include "ui/orderhistorydialog.h"
#include "ui/simulationdialog.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

// Fixture helpers for the window's "windowMenu" menu and the simulation dialog. They find widgets
// by object name and call the window-driving helpers this fixture inherits (restart,
// chooseFreshStrategy, type, accept, run, pane, files).
class SimulationDialogTest : public WindowTest {
 public:
  // The item is matched on its full text, mnemonic ampersand included. When no item matches, a
  // non-fatal failure is recorded and nullptr is returned.
  QAction* checkItem() const {
    auto* menu = window->findChild<QMenu*>(QStringLiteral("windowMenu"));
    for (QAction* a : menu->actions())
      if (a->text() == QStringLiteral("Check by &Simulation...")) return a;
    ADD_FAILURE() << "no Check by Simulation... item";
    return nullptr;
  }
  bool itemEnabled() const {
    // Emits aboutToShow as the menu would when it opens, so any enabling tied to that signal runs
    // before the item's state is read.
    emit window->findChild<QMenu*>(QStringLiteral("windowMenu"))->aboutToShow();
    return checkItem()->isEnabled();
  }
  // QTRY_VERIFY_WITH_TIMEOUT keeps processing events and polls for up to 60,000 ms, which lets the
  // background simulation deliver its figures. It returns from this void function when it fails.
  static void waitForFigures(SimulationDialog* dialog) { QTRY_VERIFY_WITH_TIMEOUT(!dialog->pending(), 60'000); }
  // Opens the dialog from the menu and waits for its first simulation.
  SimulationDialog* open() const {
    // Triggering the item is what makes the window create and show the dialog, which
    // window->simulationDialog() then hands back.
    checkItem()->trigger();
    SimulationDialog* dialog = window->simulationDialog();
    // EXPECT rather than ASSERT, so this helper can still return a value. A null dialog is passed
    // on for the calling test to ASSERT on.
    EXPECT_NE(dialog, nullptr);
    if (dialog) waitForFigures(dialog);
    return dialog;
  }
  static QTableWidget* table(SimulationDialog* d) {
    // Null when the dialog has no child with that object name.
    return d->findChild<QTableWidget*>(QStringLiteral("simulationTable"));
  }
  static QLabel* label(SimulationDialog* d, const char* name) {
    // The name is streamed into the failure message so a missing label says which one.
    auto* l = d->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(l, nullptr) << name;
    return l;
  }
  // The row of the table whose quantity reads `quantity`; -1 when none.
  static int rowOf(SimulationDialog* d, const QString& quantity) {
    // Looks the table up again on each pass; rows are compared on the Quantity column's exact
    // text.
    for (int r = 0; r < table(d)->rowCount(); ++r)
      if (table(d)->item(r, SimulationDialog::Quantity)->text() == quantity) return r;
    return -1;
  }
  static QString tableText(SimulationDialog* d) { return d->tableText(); }
  // Expects an item in that cell; a cell with no item would be a null dereference.
  static QString cellText(SimulationDialog* d, int row, int column) { return table(d)->item(row, column)->text(); }
  // The mean and the half-width of a cell "mean ± half-width".
  static std::pair<double, double> estimate(const QString& shown) {
    // Thousands separators are stripped before the split. For example, "1,234.5 ± 6.7" becomes
    // "1234.5 ± 6.7" and gives {1234.5, 6.7}. With no " ± " there is one part, and value(1) is an
    // empty string that reads as 0.
    const QStringList parts = QString(shown).remove(QLatin1Char(',')).split(QStringLiteral(" ± "));
    EXPECT_EQ(parts.size(), 2) << shown.toStdString();
    return {parts.value(0).toDouble(), parts.value(1).toDouble()};
  }
  static void simulate(SimulationDialog* d, int batches) {
    d->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(batches);
    d->findChild<QPushButton*>(QStringLiteral("simulate"))->click();
    // pending() must be true right after the click, because the figures arrive later from the
    // worker. waitForFigures then waits for it to turn false.
    EXPECT_TRUE(d->pending());
    waitForFigures(d);
  }
  // SWP with zoning: 4 zones, 14 orders per batch, 8 pickers, the rest defaults.
  void runWorkedExample() const {
    // The argument is the menu object name of the strategy. type() fills the named input fields
    // before the run is accepted and started.
    chooseFreshStrategy("mnuSWPwZoning");
    type("txtNz", "4");
    type("txtNch", "14");
    type("txtNpick", "8");
    accept();
    run();
  }
};

// Row label shared by two tests; its closed-form cell repeats the "Orders processed per hour..."
// row rather than a pane line.
constexpr const char* kAllZones = "Orders per hour, every zone's walk paid";

// Repeated for the start-up strategy and two chosen ones. The menu item stays disabled after
// accept() and only turns on once run() has produced a run.
TEST_F(SimulationDialogTest, ShowsThePanesClosedFormBesideTheSimulatedValues) {
  // The cast gives the braced list one element type, so nullptr can stand beside the string
  // literals; nullptr means keep the start-up strategy.
  for (const char* strategy : {static_cast<const char*>(nullptr), "mnuSWPwZoning", "mnuPASwoZoning"}) {
    SCOPED_TRACE(strategy ? strategy : "start-up SOP");
    restart();
    if (strategy) chooseFreshStrategy(strategy);
    EXPECT_FALSE(itemEnabled());
    accept();
    EXPECT_FALSE(itemEnabled());
    run();
    ASSERT_TRUE(itemEnabled());

    SimulationDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    QTableWidget* t = table(dialog);
    // Each compared row must reappear in the final-values pane as "label = closed form", with the
    // same digits.
    const QStringList finals = pane("pctFinalValues")->lines();
    int compared = 0;
    for (int r = 0; r < t->rowCount(); ++r) {
      const QString label = t->item(r, SimulationDialog::Quantity)->text();
      const QString closedForm = t->item(r, SimulationDialog::ClosedForm)->text();
      SCOPED_TRACE(label.toStdString());
      // Checked before the skips below, so every row, including those with no closed form, must
      // have a simulated value.
      EXPECT_FALSE(t->item(r, SimulationDialog::Simulated)->text().isEmpty());
      if (closedForm.isEmpty()) continue;
      // Every zone's walk paid stands beside the closed form's orders per hour.
      if (label == QString::fromLatin1(kAllZones)) {
        // This row's closed form must equal the plain per-hour row's closed form, which is the one
        // the panes show.
        const int perHour = rowOf(dialog, QStringLiteral("Orders processed per hour..."));
        ASSERT_GE(perHour, 0);
        EXPECT_EQ(closedForm, t->item(perHour, SimulationDialog::ClosedForm)->text());
        continue;
      }
      // On failure, all pane lines are printed joined by " | " to show what was there.
      EXPECT_TRUE(finals.contains(label + QStringLiteral(" = ") + closedForm)) << finals.join(" | ").toStdString();
      ++compared;
    }
    // Travel, retrieval, labour time(s) and orders per hour at least.
    EXPECT_GE(compared, 4);

    // Copy puts exactly tableText() on the clipboard: tab-separated columns, with the heading row
    // first.
    dialog->findChild<QPushButton*>(QStringLiteral("copy"))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), dialog->tableText());
    EXPECT_TRUE(dialog->tableText().startsWith(QStringLiteral("Quantity\tClosed form\tSimulated (95%)\tDifference\n")));
  }
}

// Walks every descendant widget of the dialog and requires a non-empty accessible name on each
// interactive one.
TEST_F(SimulationDialogTest, EveryControlHasAnAccessibleName) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  int controls = 0;
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    // Kept are combo boxes, spin boxes, push buttons, tables, progress bars, chart views and
    // free-standing line edits. A line edit whose parent is a spin box is skipped along with every
    // other widget.
    if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QSpinBox*>(w) && !qobject_cast<QPushButton*>(w) &&
        !qobject_cast<QTableWidget*>(w) && !qobject_cast<QProgressBar*>(w) && !qobject_cast<QChartView*>(w) &&
        // A spin box's own line edit goes by the spin box's name.
        !(qobject_cast<QLineEdit*>(w) && !qobject_cast<QSpinBox*>(w->parentWidget())))
      continue;
    ++controls;
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
  // At least nine such controls must have been found, so the loop cannot pass by finding none.
  EXPECT_GE(controls, 9);
  // A freshly opened dialog starts at the dialog's own default batch count.
  EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->value(), SimulationDialog::kDefaultBatches);
}

// The histogram draws as every chart does: its bars as a first series, the
// closed form as a target.
TEST_F(SimulationDialogTest, TheHistogramTakesItsLooksFromTheChartsTable) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  auto* view = dialog->findChild<QChartView*>(QStringLiteral("histogram"));
  ASSERT_NE(view, nullptr);
  QStringList names;
  // Every series must be a QLineSeries, the bars included. The closed form takes the target pen
  // and any other series takes series pen 0.
  for (QAbstractSeries* s : view->chart()->series()) {
    const auto* line = qobject_cast<QLineSeries*>(s);
    ASSERT_NE(line, nullptr);
    SCOPED_TRACE(line->name().toStdString());
    names << line->name();
    EXPECT_EQ(line->pen(), line->name() == QStringLiteral("Closed form") ? chart::targetPen() : chart::seriesPen(0));
  }
  // Order matters: the simulated bars come first, the closed-form marker second.
  EXPECT_EQ(names, (QStringList{"Simulated batches", "Closed form"}));
}

TEST_F(SimulationDialogTest, CancelAndClosingStopALongSimulation) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // A hundred million batches keep the worker busy well past the waits below. Routing index 4 is
  // simply a non-default choice.
  dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(100'000'000);
  dialog->findChild<QComboBox*>(QStringLiteral("routing"))->setCurrentIndex(4);
  // Counts simulationFinished, which must fire exactly once even when the work is cancelled.
  QSignalSpy finished(dialog, &SimulationDialog::simulationFinished);
  dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->click();
  ASSERT_TRUE(dialog->working());
  // The window keeps answering while the simulation runs.
  QTest::qWait(50);
  EXPECT_TRUE(dialog->working());
  dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
  // working() must turn false within 100 ms of Cancel. pending() may only clear once the event
  // loop has handled the stop.
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->working(), 100);
  QTRY_VERIFY(!dialog->pending());
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(
      dialog->findChild<QLabel*>(QStringLiteral("status"))->text().startsWith(QStringLiteral("Cancelled after")));

  // A second long simulation, this time stopped by closing the dialog instead of Cancel.
  dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->click();
  ASSERT_TRUE(dialog->working());
  dialog->close();
  // Checked at once, with no event processing: close() itself stops the work.
  EXPECT_FALSE(dialog->working());
  // After closing, the window eventually drops its dialog, so simulationDialog() returns null once
  // events have run.
  QTRY_VERIFY(window->simulationDialog() == nullptr);
}

// Loads the real excerpt through the window menu's order history dialog.
void loadExcerpt(WindowTest& test) {
  // Queues the path that the fixture's file chooser will answer. The directory macro and the file
  // name join as adjacent string literals at compile time.
  test.files.answer(QStringLiteral(VEQ_TEST_SOURCE_DIR "/tests/data/orders/online-retail-excerpt.csv"));
  auto* menu = test.window->findChild<QMenu*>(QStringLiteral("windowMenu"));
  for (QAction* a : menu->actions())
    if (a->text() == QStringLiteral("Load &Order History...")) a->trigger();
  OrderHistoryDialog* orders = test.window->orderHistoryDialog();
  ASSERT_NE(orders, nullptr);
  // Reading the CSV happens in the background; the history exists only once the dialog's pending()
  // clears, within 30 s.
  QTRY_VERIFY_WITH_TIMEOUT(!orders->pending(), 30'000);
  ASSERT_NE(test.window->orderHistory(), nullptr);
}

// Compares storage policies under history demand and expects every storage column of every
// comparison row to be an estimate.
TEST_F(SimulationDialogTest, HistoryDemandAndCompareStorageFillEveryColumn) {
  accept();
  run();
  // Before any history the choice is there, disabled, and says why.
  SimulationDialog* before = open();
  ASSERT_NE(before, nullptr);
  auto* demand = before->findChild<QComboBox*>(QStringLiteral("demand"));
  auto* items = qobject_cast<QStandardItemModel*>(demand->model());
  // The history choice stays in the combo box while no history is loaded, but its model item is
  // disabled and its tooltip names the menu item that loads one.
  EXPECT_FALSE(items->item(SimulationDialog::HistoryDemand)->isEnabled());
  EXPECT_TRUE(items->item(SimulationDialog::HistoryDemand)->toolTip().contains(QStringLiteral("Load Order History")));

  loadExcerpt(*this);
  // The same model item from the dialog opened earlier becomes enabled once the history loads,
  // with no reopening.
  EXPECT_TRUE(items->item(SimulationDialog::HistoryDemand)->isEnabled());
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  demand = dialog->findChild<QComboBox*>(QStringLiteral("demand"));
  items = qobject_cast<QStandardItemModel*>(demand->model());
  ASSERT_TRUE(items->item(SimulationDialog::HistoryDemand)->isEnabled());
  // After loading, the history entry's text names the loaded file.
  EXPECT_TRUE(demand->itemText(SimulationDialog::HistoryDemand).contains(QStringLiteral("online-retail-excerpt.csv")));
  demand->setCurrentIndex(SimulationDialog::HistoryDemand);
  // Choosing history demand puts its SKU count into the demand note, saying those SKUs replace the
  // box S.
  EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("demandNote"))
                  ->text()
                  .contains(QStringLiteral("its 203 SKUs stand in for the box S, which the simulation does not use")));
  dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(2'000);
  // Compare Storage runs the simulation once per storage policy. Like Simulate, it leaves
  // pending() true until all the figures are in.
  dialog->findChild<QPushButton*>(QStringLiteral("comparestorage"))->click();
  ASSERT_TRUE(dialog->pending());
  waitForFigures(dialog);
  const QString status = dialog->findChild<QLabel*>(QStringLiteral("status"))->text();
  EXPECT_TRUE(status.contains(QStringLiteral("simulated"))) << status.toStdString();

  auto* compare = dialog->findChild<QTableWidget*>(QStringLiteral("compareTable"));
  ASSERT_NE(compare, nullptr);
  QStringList headings;
  for (int c = 0; c < compare->columnCount(); ++c) headings << compare->horizontalHeaderItem(c)->text();
  // One column per storage policy after the quantity and closed form. Random is the first, at
  // CompareFirstStorage.
  EXPECT_EQ(headings, (QStringList{"Quantity", "Closed form", "Random", "Across", "Within"}));
  ASSERT_GE(compare->rowCount(), 4);
  for (int r = 0; r < compare->rowCount(); ++r) {
    SCOPED_TRACE(compare->item(r, SimulationDialog::CompareQuantity)->text().toStdString());
    for (int c = SimulationDialog::CompareFirstStorage; c < compare->columnCount(); ++c)
      EXPECT_TRUE(compare->item(r, c)->text().contains(QStringLiteral(" ± "))) << c;
  }
  // The main table shows the storage chosen, random.
  EXPECT_EQ(table(dialog)->item(0, SimulationDialog::Simulated)->text(),
            compare->item(0, SimulationDialog::CompareFirstStorage)->text());
}

TEST_F(SimulationDialogTest, ASkewIsCheckedBeforeItRuns) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QComboBox*>(QStringLiteral("demand"))->setCurrentIndex(SimulationDialog::SkewedDemand);
  auto* a = dialog->findChild<QLineEdit*>(QStringLiteral("skewA"));
  auto* b = dialog->findChild<QLineEdit*>(QStringLiteral("skewB"));
  ASSERT_TRUE(a->isEnabled());
  // A table of skew inputs. said holds the text that must appear in both the demand note and the
  // status; an empty said means the inputs are accepted and the simulation runs.
  struct Case {
    const char* a;
    const char* b;
    const char* said;  // empty: it runs
  };
  // Covers, in order: a non-numeric A, an empty B, B below A, A at the edge 0, and a valid 20/80
  // skew.
  const Case cases[] = {
      {"abc", "80", "The skew's A, the percentage of the SKUs, is a number between 0 and 100"},
      {"20", "", "The skew's B, the percentage of the lines they carry, is a number"},
      {"20", "10", "so B is at least A"},
      {"0", "80", "strictly between 0 and 100"},
      {"20", "80", ""},
  };
  dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(2'000);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "/" + c.b);
    a->setText(QString::fromLatin1(c.a));
    b->setText(QString::fromLatin1(c.b));
    // The note is read before the click, so it must already reflect the typed text. The status is
    // read after the click.
    const QString note = dialog->findChild<QLabel*>(QStringLiteral("demandNote"))->text();
    dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->click();
    const QString status = dialog->findChild<QLabel*>(QStringLiteral("status"))->text();
    // A non-empty said marks a rejected case: nothing may start, so pending() stays false.
    if (*c.said) {
      EXPECT_FALSE(dialog->pending());
      EXPECT_TRUE(note.contains(QString::fromLatin1(c.said))) << note.toStdString();
      EXPECT_TRUE(status.contains(QString::fromLatin1(c.said))) << status.toStdString();
    } else {
      // An accepted skew leaves the note empty and really starts a simulation, which is awaited so
      // the next case starts idle.
      EXPECT_TRUE(note.isEmpty()) << note.toStdString();
      ASSERT_TRUE(dialog->pending());
      waitForFigures(dialog);
      EXPECT_FALSE(table(dialog)->item(0, SimulationDialog::Simulated)->text().isEmpty());
    }
  }
}

// Same stop as for Simulate, but for a long Compare Storage run under history demand. That is why
// the excerpt is loaded first.
TEST_F(SimulationDialogTest, CancelStopsALongComparison) {
  accept();
  run();
  loadExcerpt(*this);
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QComboBox*>(QStringLiteral("demand"))->setCurrentIndex(SimulationDialog::HistoryDemand);
  dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(100'000'000);
  QSignalSpy finished(dialog, &SimulationDialog::simulationFinished);
  // Compare Storage under history demand with a hundred million batches, so the comparison is
  // still running when Cancel is clicked.
  dialog->findChild<QPushButton*>(QStringLiteral("comparestorage"))->click();
  ASSERT_TRUE(dialog->working());
  QTest::qWait(50);
  EXPECT_TRUE(dialog->working());
  dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->working(), 100);
  QTRY_VERIFY(!dialog->pending());
  // The cancelled comparison still reports exactly one simulationFinished.
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(
      dialog->findChild<QLabel*>(QStringLiteral("status"))->text().startsWith(QStringLiteral("Cancelled after")));
}

// Both dialogs open within the screen's room (less a title bar), so that
// every button stays on a laptop's screen.
TEST_F(SimulationDialogTest, TheDialogsOpenWithinTheScreen) {
  accept();
  run();
  loadExcerpt(*this);
  // open() also waits for the first simulation. The order history dialog is the one loadExcerpt
  // left on the window.
  const QWidget* dialogs[] = {open(), window->orderHistoryDialog()};
  for (const QWidget* dialog : dialogs) {
    ASSERT_NE(dialog, nullptr);
    SCOPED_TRACE(dialog->metaObject()->className());
    // availableGeometry excludes the areas the screen reserves, such as task bars.
    const QRect room = dialog->screen()->availableGeometry();
    EXPECT_LE(dialog->width(), room.width());
    // Allows 32 pixels for a title bar above the dialog's height.
    EXPECT_LE(dialog->height() + 32, room.height());
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->text().toStdString());
      // Each button's rectangle, mapped into the dialog's coordinates, must lie wholly inside the
      // dialog.
      EXPECT_TRUE(dialog->rect().contains(QRect(button->mapTo(dialog, QPoint(0, 0)), button->size())));
    }
  }
}

// The README's worked example: the closed form's 408.2 orders per hour stand
// beside about 283 with every zone's walk paid, with the difference and the
// sentence that says they part.
TEST_F(SimulationDialogTest, ZonedThroughputStandsBesideEveryZonesWalkPaid) {
  runWorkedExample();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // Twenty thousand batches keep the half-width under 5 orders per hour, narrow enough for the 270
  // to 296 band checked below.
  simulate(dialog, 20'000);
  const int row = rowOf(dialog, QString::fromLatin1(kAllZones));
  ASSERT_GE(row, 0);
  EXPECT_EQ(cellText(dialog, row, SimulationDialog::ClosedForm), QStringLiteral("408.2"));
  // Structured binding of the mean and the half-width parsed from "mean ± half-width".
  const auto [mean, halfWidth] = estimate(cellText(dialog, row, SimulationDialog::Simulated));
  EXPECT_GT(mean, 270);
  EXPECT_LT(mean, 296);
  EXPECT_GT(halfWidth, 0);
  EXPECT_LT(halfWidth, 5);
  // The closed form's, relative to the simulation: about +44 %.
  const QString difference = cellText(dialog, row, SimulationDialog::Difference);
  ASSERT_TRUE(difference.endsWith(QStringLiteral(" %"))) << difference.toStdString();
  // chopped(2) drops the trailing " %". For example, (408.2 − 283) / 283 ≈ 0.442, shown as about
  // 44, inside the 35 to 52 band.
  const double percent = difference.chopped(2).toDouble();
  EXPECT_GT(percent, 35);
  EXPECT_LT(percent, 52);
  QLabel* note = label(dialog, "allZonesNote");
  // isVisibleTo asks whether the note would be visible whenever the dialog is, independent of
  // whether the dialog is on screen.
  EXPECT_TRUE(note->isVisibleTo(dialog));
  EXPECT_TRUE(note->text().contains(QStringLiteral("fewer than the closed form's 408.2")))
      << note->text().toStdString();
  // The note's text is also its accessible description, so screen readers get the whole sentence.
  EXPECT_EQ(note->accessibleDescription(), note->text());
  EXPECT_FALSE(note->accessibleName().isEmpty());

  // Without zoning the two agree and nothing is said.
  restart();
  accept();
  run();
  SimulationDialog* plain = open();
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(label(plain, "allZonesNote")->isVisibleTo(plain));
  // Even with the note hidden, the all-zones row still shows a difference.
  EXPECT_FALSE(cellText(plain, rowOf(plain, QString::fromLatin1(kAllZones)), SimulationDialog::Difference).isEmpty());
}

TEST_F(SimulationDialogTest, TheRunsImplausibilityStandsAboveTheTable) {
  // Six pickers over four zones: the rounding question is left unanswered.
  chooseFreshStrategy("mnuSWPwZoning");
  type("txtNz", "4");
  type("txtNch", "14");
  type("txtNpick", "6");
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // The run's implausibility line is looked up by object name and must be shown for this input.
  QLabel* line = label(dialog, "implausibility");
  ASSERT_TRUE(line->isVisibleTo(dialog));
  EXPECT_TRUE(line->text().startsWith(QStringLiteral("No. of pickers is not a multiple of the no. of zones")))
      << line->text().toStdString();
  EXPECT_EQ(line->accessibleDescription(), line->text());
  // The line's top lies above the table's top within the dialog.
  EXPECT_LT(line->mapTo(dialog, QPoint(0, 0)).y(), table(dialog)->mapTo(dialog, QPoint(0, 0)).y());
  // Its text colour differs from the dialog's own, so it stands out from ordinary labels.
  EXPECT_NE(line->palette().color(QPalette::WindowText), dialog->palette().color(QPalette::WindowText));

  // A default run is plausible, so the line is hidden.
  restart();
  accept();
  run();
  SimulationDialog* plausible = open();
  ASSERT_NE(plausible, nullptr);
  EXPECT_FALSE(label(plausible, "implausibility")->isVisibleTo(plausible));
}

// The dialog checks the latest run of the current family, says which, and
// never shows one run's figures beside another's closed form.
TEST_F(SimulationDialogTest, FollowsTheLatestRunOfTheFamily) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // The checked-run label names the run number, the family and the strategy, and says when every
  // input is at its default.
  EXPECT_TRUE(
      label(dialog, "checkedRun")->text().startsWith(QStringLiteral("Checks run 1 of SOP and SWP, no strategy chosen")))
      << label(dialog, "checkedRun")->text().toStdString();
  EXPECT_TRUE(label(dialog, "checkedRun")->text().contains(QStringLiteral("every input at its default")));
  // The labour-time row is the one followed across runs below; its index is reused after run 2
  // refills the table.
  const int labour = rowOf(dialog, QStringLiteral("Total labor time per batch (min)"));
  ASSERT_GE(labour, 0);
  const QString firstClosedForm = cellText(dialog, labour, SimulationDialog::ClosedForm);

  type("txtd", "200");
  type("txtNpick", "12");
  accept();
  run();
  // The dialog stays open across runs: the same dialog now follows run 2.
  ASSERT_EQ(window->simulationDialog(), dialog);
  const QString named = label(dialog, "checkedRun")->text();
  EXPECT_TRUE(named.startsWith(QStringLiteral("Checks run 2 of SOP and SWP, no strategy chosen")))
      << named.toStdString();
  // The label names the changed inputs with their values.
  EXPECT_TRUE(named.contains(QStringLiteral("Aisle length (ft) 200"))) << named.toStdString();
  EXPECT_TRUE(named.contains(QStringLiteral("Pickers 12"))) << named.toStdString();
  // An input left at its default is not listed; "Aisle length" does not match because it lacks the
  // s.
  EXPECT_FALSE(named.contains(QStringLiteral("Aisles"))) << named.toStdString();
  // Run 1's figures are gone; the closed form is run 2's.
  const QString secondClosedForm = cellText(dialog, labour, SimulationDialog::ClosedForm);
  // The closed form is refreshed as soon as run 2 exists, and it matches the final-values pane of
  // run 2.
  EXPECT_NE(secondClosedForm, firstClosedForm);
  EXPECT_TRUE(pane("pctFinalValues")
                  ->lines()
                  .contains(QStringLiteral("Total labor time per batch (min) = ") + secondClosedForm));
  // Every simulated cell is emptied, and stays empty until run 2 is simulated.
  for (int r = 0; r < table(dialog)->rowCount(); ++r)
    EXPECT_TRUE(cellText(dialog, r, SimulationDialog::Simulated).isEmpty()) << r;
  EXPECT_TRUE(label(dialog, "status")->text().contains(QStringLiteral("Run 2 is not simulated yet")));

  // Simulate checks run 2: the histogram's closed form is its labour time.
  simulate(dialog, 2'000);
  EXPECT_FALSE(cellText(dialog, labour, SimulationDialog::Simulated).isEmpty());
  auto* view = dialog->findChild<QChartView*>(QStringLiteral("histogram"));
  QLineSeries* closedFormLine = nullptr;
  for (QAbstractSeries* s : view->chart()->series())
    if (s->name() == QStringLiteral("Closed form")) closedFormLine = qobject_cast<QLineSeries*>(s);
  ASSERT_NE(closedFormLine, nullptr);
  // The closed-form marker's first point sits at exactly the window's current labour time per
  // batch.
  EXPECT_EQ(closedFormLine->at(0).x(), window->state().laborTimePerBatch);
  const auto [mean, halfWidth] = estimate(cellText(dialog, labour, SimulationDialog::Simulated));
  EXPECT_GT(mean, 0);
  EXPECT_GE(halfWidth, 0);

  // A family without a run: nothing to simulate, and the dialog says so.
  chooseFreshStrategy("mnuPASwoZoning");
  EXPECT_TRUE(label(dialog, "checkedRun")->text().startsWith(QStringLiteral("No run to check: PAS has no run yet")))
      << label(dialog, "checkedRun")->text().toStdString();
  EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->isEnabled());
  EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("comparestorage"))->isEnabled());
  EXPECT_EQ(table(dialog)->rowCount(), 0);

  // Its first run is the one checked next, in waves.
  accept();
  run();
  EXPECT_TRUE(label(dialog, "checkedRun")->text().startsWith(QStringLiteral("Checks run 1 of PAS w/o Zoning")));
  ASSERT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->isEnabled());
  simulate(dialog, 500);
  QStringList names;
  for (QAbstractSeries* s : view->chart()->series()) names << s->name();
  EXPECT_EQ(names, (QStringList{"Simulated waves", "Closed form"}));
  EXPECT_TRUE(label(dialog, "status")->text().startsWith(QStringLiteral("500 waves simulated")));
}

TEST_F(SimulationDialogTest, AChoiceMadeAfterTheFiguresMarksThemOutOfDate) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // The mark starts hidden on fresh figures.
  QLabel* mark = label(dialog, "outOfDate");
  EXPECT_FALSE(mark->isVisibleTo(dialog));
  EXPECT_FALSE(dialog->outOfDate());
  // Each entry changes one dialog setting. The loop resimulates after each one, so every change is
  // made against up-to-date figures.
  const std::function<void()> choices[] = {
      [dialog] { dialog->findChild<QComboBox*>(QStringLiteral("routing"))->setCurrentIndex(1); },
      [dialog] { dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(3'000); },
      [dialog] {
        dialog->findChild<QComboBox*>(QStringLiteral("demand"))->setCurrentIndex(SimulationDialog::SkewedDemand);
      },
      [dialog] { dialog->findChild<QComboBox*>(QStringLiteral("storage"))->setCurrentIndex(1); },
      [dialog] { dialog->findChild<QSpinBox*>(QStringLiteral("seed"))->setValue(7); },
  };
  int n = 0;
  for (const auto& choose : choices) {
    SCOPED_TRACE(n++);
    choose();
    EXPECT_TRUE(dialog->outOfDate());
    EXPECT_TRUE(mark->isVisibleTo(dialog));
    EXPECT_TRUE(mark->text().startsWith(QStringLiteral("Out of date")));
    // Stale figures are drawn in grey (150, 150, 150) until a new simulation replaces them.
    EXPECT_EQ(table(dialog)->item(0, SimulationDialog::Simulated)->foreground().color(), QColor(150, 150, 150));
    // A new simulation clears the mark and restores the colour.
    simulate(dialog, 1'000);
    EXPECT_FALSE(dialog->outOfDate());
    EXPECT_FALSE(mark->isVisibleTo(dialog));
    EXPECT_NE(table(dialog)->item(0, SimulationDialog::Simulated)->foreground().color(), QColor(150, 150, 150));
  }
}

// Means to the digits their interval justifies, counts grouped, the histogram
// on nice whole-number ticks, cleared while a new simulation runs.
TEST_F(SimulationDialogTest, FiguresInOneNumberForm) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // An odd batch count checks that counts are shown with thousands separators, as in "12,345".
  simulate(dialog, 12'345);
  // Capture 3 holds the mean's decimals and capture 7 the half-width's. A group that does not
  // match captures an empty string, which counts as zero decimals.
  const QRegularExpression form(QStringLiteral(R"(^-?\d{1,3}(,\d{3})*(\.(\d+))? ± (\d{1,3}(,\d{3})*)(\.(\d+))?$)"));
  const QRegularExpression grouped(QStringLiteral(R"(^\d{1,3}(,\d{3})*$)"));
  int estimates = 0;
  for (int r = 0; r < table(dialog)->rowCount(); ++r) {
    const QString shown = cellText(dialog, r, SimulationDialog::Simulated);
    SCOPED_TRACE(shown.toStdString());
    if (shown.contains(QStringLiteral("±"))) {
      const QRegularExpressionMatch m = form.match(shown);
      ASSERT_TRUE(m.hasMatch());
      // The mean has one decimal fewer than the half-width below 1, none above.
      const qsizetype meanDecimals = m.captured(3).size(), halfDecimals = m.captured(7).size();
      // For example, "12.3 ± 0.45" has 2 half-width decimals and 1 mean decimal, while "1,234 ± 5"
      // has none in either.
      EXPECT_EQ(meanDecimals, std::max<qsizetype>(0, halfDecimals - 1));
      ++estimates;
    } else {
      // Cells without ± are plain counts, written as grouped whole numbers.
      EXPECT_TRUE(grouped.match(shown).hasMatch());
    }
  }
  EXPECT_GE(estimates, 5);
  EXPECT_TRUE(label(dialog, "status")->text().startsWith(QStringLiteral("12,345 batches simulated")));

  auto* view = dialog->findChild<QChartView*>(QStringLiteral("histogram"));
  QValueAxis* counts = nullptr;
  // Keeps the last vertical axis. qobject_cast leaves null if that axis is not a QValueAxis.
  for (QAbstractAxis* a : view->chart()->axes(Qt::Vertical)) counts = qobject_cast<QValueAxis*>(a);
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->titleText(), QStringLiteral("batches"));
  EXPECT_EQ(counts->min(), 0);
  // For example, a maximum of 2,000 with 5 ticks gives a step of 500.
  const double step = std::round((counts->max() - counts->min()) / (counts->tickCount() - 1));
  EXPECT_NEAR(step * (counts->tickCount() - 1), counts->max(), 1e-9);
  ASSERT_GE(step, 1);
  // The step's leading digit: 500 / 10² = 5. Only 1, 2 or 5 times a power of ten passes.
  const double lead = step / std::pow(10.0, std::floor(std::log10(step)));
  EXPECT_TRUE(lead == 1 || lead == 2 || lead == 5) << step;
  // Fewer batches than the histogram keeps, so the title does not say "first".
  EXPECT_FALSE(view->chart()->title().contains(QStringLiteral("first")));

  dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(100'000'000);
  dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->click();
  // Clicking Simulate clears the histogram's series at once, before any new figures arrive.
  EXPECT_TRUE(view->chart()->series().isEmpty());
  // Cancel and wait, so the test ends with no simulation left running.
  dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
  waitForFigures(dialog);
}

// The same seed draws the same orders; another draws others.
TEST_F(SimulationDialogTest, TheSeedRepeatsACheck) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  auto* seed = dialog->findChild<QSpinBox*>(QStringLiteral("seed"));
  ASSERT_NE(seed, nullptr);
  // The seed starts at 1. The three simulations below compare the whole copied table, not a single
  // cell.
  EXPECT_EQ(seed->value(), 1);
  simulate(dialog, 2'000);
  const QString first = tableText(dialog);
  seed->setValue(2);
  simulate(dialog, 2'000);
  EXPECT_NE(tableText(dialog), first);
  seed->setValue(1);
  simulate(dialog, 2'000);
  // Going back to seed 1 gives the same table, character for character.
  EXPECT_EQ(tableText(dialog), first);
}

// Only the first batches' labour times are kept for the bars: the chart says so.
TEST_F(SimulationDialogTest, TheHistogramSaysWhenItShowsTheFirstBatchesOnly) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // One batch more than the histogram keeps, so its title counts the kept batches against the
  // total.
  simulate(dialog, 1'000'001);
  const QString title = dialog->findChild<QChartView*>(QStringLiteral("histogram"))->chart()->title();
  EXPECT_TRUE(title.endsWith(QStringLiteral(": first 1,000,000 batches of 1,000,001"))) << title.toStdString();
}

// A simulation of run 1 still at work when run 2 comes never shows its figures.
TEST_F(SimulationDialogTest, ANewRunDropsTheSimulationOfTheOneBefore) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(100'000'000);
  dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->click();
  ASSERT_TRUE(dialog->pending());
  // Starting run 2 while run 1's simulation is still running.
  type("txtNpick", "12");
  accept();
  run();
  // Run 2 clears pending() at once, and the status names the stopped run.
  EXPECT_FALSE(dialog->pending());
  EXPECT_TRUE(label(dialog, "status")->text().contains(QStringLiteral("The simulation of run 1 was stopped")));
  // The worker may take up to 5 s to stop. The 50 ms wait then gives any late result of run 1 time
  // to arrive, and the table must still be empty afterwards.
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->working(), 5'000);
  QTest::qWait(50);
  for (int r = 0; r < table(dialog)->rowCount(); ++r)
    EXPECT_TRUE(cellText(dialog, r, SimulationDialog::Simulated).isEmpty()) << r;
  EXPECT_TRUE(label(dialog, "checkedRun")->text().startsWith(QStringLiteral("Checks run 2")));
  // Simulate is enabled again for run 2.
  EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->isEnabled());
}

}  // namespace
}  // namespace veq::ui::testing
