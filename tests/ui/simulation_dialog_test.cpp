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
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>

#include "chart/look.h"
#include "ui/orderhistorydialog.h"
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
        !qobject_cast<QTableWidget*>(w) && !qobject_cast<QProgressBar*>(w) && !qobject_cast<QChartView*>(w) &&
        // A spin box's own line edit goes by the spin box's name.
        !(qobject_cast<QLineEdit*>(w) && !qobject_cast<QSpinBox*>(w->parentWidget())))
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

// Loads the real excerpt through the window menu's order history dialog.
void loadExcerpt(WindowTest& test) {
  test.files.answer(QStringLiteral(VEQ_TEST_SOURCE_DIR "/tests/data/orders/online-retail-excerpt.csv"));
  auto* menu = test.window->findChild<QMenu*>(QStringLiteral("windowMenu"));
  for (QAction* a : menu->actions())
    if (a->text() == QStringLiteral("Load &Order History...")) a->trigger();
  OrderHistoryDialog* orders = test.window->orderHistoryDialog();
  ASSERT_NE(orders, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(!orders->pending(), 30'000);
  ASSERT_NE(test.window->orderHistory(), nullptr);
}

TEST_F(SimulationDialogTest, HistoryDemandAndCompareStorageFillEveryColumn) {
  accept();
  run();
  // Before any history the choice is there, disabled, and says why.
  SimulationDialog* before = open();
  ASSERT_NE(before, nullptr);
  auto* demand = before->findChild<QComboBox*>(QStringLiteral("demand"));
  auto* items = qobject_cast<QStandardItemModel*>(demand->model());
  EXPECT_FALSE(items->item(SimulationDialog::HistoryDemand)->isEnabled());
  EXPECT_TRUE(items->item(SimulationDialog::HistoryDemand)->toolTip().contains(QStringLiteral("Load Order History")));

  loadExcerpt(*this);
  EXPECT_TRUE(items->item(SimulationDialog::HistoryDemand)->isEnabled());
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  demand = dialog->findChild<QComboBox*>(QStringLiteral("demand"));
  items = qobject_cast<QStandardItemModel*>(demand->model());
  ASSERT_TRUE(items->item(SimulationDialog::HistoryDemand)->isEnabled());
  EXPECT_TRUE(demand->itemText(SimulationDialog::HistoryDemand).contains(QStringLiteral("online-retail-excerpt.csv")));
  demand->setCurrentIndex(SimulationDialog::HistoryDemand);
  EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("demandNote"))
                  ->text()
                  .contains(QStringLiteral("its 203 SKUs stand in for the box S, which the simulation does not use")));
  dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(2'000);
  dialog->findChild<QPushButton*>(QStringLiteral("comparestorage"))->click();
  ASSERT_TRUE(dialog->pending());
  waitForFigures(dialog);
  const QString status = dialog->findChild<QLabel*>(QStringLiteral("status"))->text();
  EXPECT_TRUE(status.contains(QStringLiteral("simulated"))) << status.toStdString();

  auto* compare = dialog->findChild<QTableWidget*>(QStringLiteral("compareTable"));
  ASSERT_NE(compare, nullptr);
  QStringList headings;
  for (int c = 0; c < compare->columnCount(); ++c) headings << compare->horizontalHeaderItem(c)->text();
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
  struct Case {
    const char* a;
    const char* b;
    const char* said;  // empty: it runs
  };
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
    const QString note = dialog->findChild<QLabel*>(QStringLiteral("demandNote"))->text();
    dialog->findChild<QPushButton*>(QStringLiteral("simulate"))->click();
    const QString status = dialog->findChild<QLabel*>(QStringLiteral("status"))->text();
    if (*c.said) {
      EXPECT_FALSE(dialog->pending());
      EXPECT_TRUE(note.contains(QString::fromLatin1(c.said))) << note.toStdString();
      EXPECT_TRUE(status.contains(QString::fromLatin1(c.said))) << status.toStdString();
    } else {
      EXPECT_TRUE(note.isEmpty()) << note.toStdString();
      ASSERT_TRUE(dialog->pending());
      waitForFigures(dialog);
      EXPECT_FALSE(table(dialog)->item(0, SimulationDialog::Simulated)->text().isEmpty());
    }
  }
}

TEST_F(SimulationDialogTest, CancelStopsALongComparison) {
  accept();
  run();
  loadExcerpt(*this);
  SimulationDialog* dialog = open();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QComboBox*>(QStringLiteral("demand"))->setCurrentIndex(SimulationDialog::HistoryDemand);
  dialog->findChild<QSpinBox*>(QStringLiteral("batches"))->setValue(100'000'000);
  QSignalSpy finished(dialog, &SimulationDialog::simulationFinished);
  dialog->findChild<QPushButton*>(QStringLiteral("comparestorage"))->click();
  ASSERT_TRUE(dialog->working());
  QTest::qWait(50);
  EXPECT_TRUE(dialog->working());
  dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->working(), 100);
  QTRY_VERIFY(!dialog->pending());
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
  const QWidget* dialogs[] = {open(), window->orderHistoryDialog()};
  for (const QWidget* dialog : dialogs) {
    ASSERT_NE(dialog, nullptr);
    SCOPED_TRACE(dialog->metaObject()->className());
    const QRect room = dialog->screen()->availableGeometry();
    EXPECT_LE(dialog->width(), room.width());
    EXPECT_LE(dialog->height() + 32, room.height());
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
      SCOPED_TRACE(button->text().toStdString());
      EXPECT_TRUE(dialog->rect().contains(QRect(button->mapTo(dialog, QPoint(0, 0)), button->size())));
    }
  }
}

}  // namespace
}  // namespace veq::ui::testing
