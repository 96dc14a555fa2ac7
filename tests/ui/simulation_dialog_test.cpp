// "Check by Simulation..." in the window menu: enabled once the family has a
// run, a dialog whose closed-form column is what the panes show, a simulated
// column filled off the window's thread, Cancel and closing that stop the work.
#include <QAccessible>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QLineSeries>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>

#include "chart/look.h"
#include "ui/simulationdialog.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

class SimulationDialogTest : public WindowTest {
 public:
  QAction* checkItem() const {
    auto* menu = window->findChild<QMenu*>(QStringLiteral("windowMenu"));
    for (QAction* a : menu->actions())
      if (a->text() == QStringLiteral("Check by &Simulation...")) return a;
    ADD_FAILURE() << "no Check by Simulation... item";
    return nullptr;
  }
  bool itemEnabled() const {
    emit window->findChild<QMenu*>(QStringLiteral("windowMenu"))->aboutToShow();
    return checkItem()->isEnabled();
  }
  static void waitForFigures(SimulationDialog* dialog) { QTRY_VERIFY_WITH_TIMEOUT(!dialog->pending(), 60'000); }
  // Opens the dialog from the menu and waits for its first simulation.
  SimulationDialog* open() const {
    checkItem()->trigger();
    SimulationDialog* dialog = window->simulationDialog();
    EXPECT_NE(dialog, nullptr);
    if (dialog) waitForFigures(dialog);
    return dialog;
  }
  static QTableWidget* table(SimulationDialog* d) {
    return d->findChild<QTableWidget*>(QStringLiteral("simulationTable"));
  }
};

TEST_F(SimulationDialogTest, ShowsThePanesClosedFormBesideTheSimulatedValues) {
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
    const QStringList finals = pane("pctFinalValues")->lines();
    int compared = 0;
    for (int r = 0; r < t->rowCount(); ++r) {
      const QString label = t->item(r, SimulationDialog::Quantity)->text();
      const QString closedForm = t->item(r, SimulationDialog::ClosedForm)->text();
      SCOPED_TRACE(label.toStdString());
      EXPECT_FALSE(t->item(r, SimulationDialog::Simulated)->text().isEmpty());
      if (closedForm.isEmpty()) continue;
      EXPECT_TRUE(finals.contains(label + QStringLiteral(" = ") + closedForm)) << finals.join(" | ").toStdString();
      ++compared;
    }
    // Travel, retrieval, labour time(s) and orders per hour at least.
    EXPECT_GE(compared, 4);

    dialog->findChild<QPushButton*>(QStringLiteral("copy"))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), dialog->tableText());
    EXPECT_TRUE(dialog->tableText().startsWith(QStringLiteral("Quantity\tClosed form\tSimulated (95%)\tDifference\n")));
  }
}

TEST_F(SimulationDialogTest, EveryControlHasAnAccessibleName) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  int controls = 0;
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QSpinBox*>(w) && !qobject_cast<QPushButton*>(w) &&
        !qobject_cast<QTableWidget*>(w) && !qobject_cast<QProgressBar*>(w) && !qobject_cast<QChartView*>(w))
      continue;
    ++controls;
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
  EXPECT_GE(controls, 9);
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
  for (QAbstractSeries* s : view->chart()->series()) {
    const auto* line = qobject_cast<QLineSeries*>(s);
    ASSERT_NE(line, nullptr);
    SCOPED_TRACE(line->name().toStdString());
    names << line->name();
    EXPECT_EQ(line->pen(), line->name() == QStringLiteral("Closed form") ? chart::targetPen() : chart::seriesPen(0));
  }
  EXPECT_EQ(names, (QStringList{"Simulated batches", "Closed form"}));
}

TEST_F(SimulationDialogTest, CancelAndClosingStopALongSimulation) {
  accept();
  run();
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(100'000'000);
  dialog->findChild<QComboBox*>(QStringLiteral("routing"))->setCurrentIndex(4);
  QSignalSpy finished(dialog, &SimulationDialog::simulationFinished);
  dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->click();
  ASSERT_TRUE(dialog->working());
  // The window keeps answering while the simulation runs.
  QTest::qWait(50);
  EXPECT_TRUE(dialog->working());
  dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->working(), 100);
  QTRY_VERIFY(!dialog->pending());
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(
      dialog->findChild<QLabel*>(QStringLiteral("status"))->text().startsWith(QStringLiteral("Cancelled after")));

  dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->click();
  ASSERT_TRUE(dialog->working());
  dialog->close();
  EXPECT_FALSE(dialog->working());
  QTRY_VERIFY(window->simulationDialog() == nullptr);
}

}  // namespace
}  // namespace veq::ui::testing
