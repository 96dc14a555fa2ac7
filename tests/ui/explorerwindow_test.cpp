// The design explorer as a planner uses it: after a run, a sweep of pickers
// for one to six zones against a target of 300 orders per hour, the chart's
// series and hollow points, the best design, loading it into the window, and
// the exports read back.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QValueAxis>
#include <QWindow>
#include <set>
#include <sstream>

#include "chart/look.h"
#include "explore/rows.h"
#include "explore/simulated.h"
#include "sim/throughput.h"
#include "table/evaluator.h"
#include "ui/explorerchart.h"
#include "ui/explorerwindow.h"
#include "ui/inputarea.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

void pick(QComboBox* box, int data) {
  const int at = box->findData(data);
  ASSERT_GE(at, 0) << data;
  box->setCurrentIndex(at);
}

QRgb centre(const QImage& marker) { return marker.pixel(marker.width() / 2, marker.height() / 2); }
bool hasGrey(const QImage& marker) {
  for (int y = 0; y < marker.height(); ++y)
    for (int x = 0; x < marker.width(); ++x) {
      const QColor c = marker.pixelColor(x, y);
      if (c.alpha() == 255 && c.red() == c.green() && c.green() == c.blue() && c.red() > 100 && c.red() < 200)
        return true;
    }
  return false;
}

int column(const char* name) { return static_cast<int>(*explore::findColumn(name)); }
int allZones() { return static_cast<int>(explore::allZonesColumn()); }

class ExplorerTest : public WindowTest {
 protected:
  // After a run of SOP with zoning on 3,000 SKUs, as a planner comes to the explorer.
  ExplorerWindow* openAfterRun() {
    chooseFreshStrategy("mnuSOPwZoning");
    type("txtS", "3000");
    accept();
    run();
    EXPECT_FALSE(messages.count() > 0 && messages.last().title == "Perform Analysis...");
    ExplorerWindow* explorer = window->openExplorer();
    waitIdle(explorer);
    return explorer;
  }
  static void waitIdle(ExplorerWindow* explorer) {
    ASSERT_TRUE(QTest::qWaitFor([explorer] { return explorer->idle(); }, 20000));
  }
  // x = pickers 1 to 30, a line per number of zones 1 to 6, orders per hour
  // against a target of at least 300, the fewest pickers first.
  static void planPickersByZones(ExplorerWindow* explorer) {
    const ExplorerControls& c = explorer->controls();
    pick(c.x, static_cast<int>(model::Box::Npick));
    c.xFrom->setText("1");
    c.xTo->setText("30");
    c.xStep->setText("1");
    pick(c.series, static_cast<int>(model::Box::Nz));
    c.seriesValues->setText("1:6");
    pick(c.y, column("ordersPerHour"));
    c.target->setChecked(true);
    c.targetValue->setText("300");
    pick(c.rankBy, column("Npick"));
    c.order->setCurrentIndex(c.order->findData(static_cast<int>(explore::Order::Min)));
    waitIdle(explorer);
  }
  static QList<double> xs(const QXYSeries* s) {
    QList<double> out;
    for (const QPointF& p : s->points()) out << p.x();
    return out;
  }
};

TEST_F(ExplorerTest, PickersByZonesAgainstATarget) {
  ExplorerWindow* explorer = openAfterRun();
  ASSERT_NE(explorer, nullptr);
  const ExplorerControls& c = explorer->controls();
  // Prefilled from the main window.
  EXPECT_EQ(c.strategy->currentText(), "SOP w Zoning");
  EXPECT_EQ(c.fixed[static_cast<std::size_t>(model::Box::S)]->text(), "3000");
  planPickersByZones(explorer);

  ExplorerChart* chart = explorer->chart();
  ASSERT_EQ(chart->markers().size(), 6u);
  ASSERT_EQ(chart->hollow().size(), 6u);
  // The legend names six series and the target, in plain words.
  // The legend lays its markers out when the chart is next painted.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(explorer));
  QCoreApplication::processEvents();
  QStringList legend;
  for (QLegendMarker* m : chart->chart()->legend()->markers())
    if (m->isVisible()) legend << m->label();
  EXPECT_EQ(legend, (QStringList{"Zones: 1", "Zones: 2", "Zones: 3", "Zones: 4", "Zones: 5", "Zones: 6",
                                 "Orders per hour ≥ 300"}));
  const auto* xAxis = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Horizontal).constFirst());
  const auto* yAxis = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).constFirst());
  EXPECT_EQ(xAxis->titleText(), "Pickers");
  EXPECT_EQ(yAxis->titleText(), "Orders per hour");

  // Three zones: 3, 6, 9, ... pickers are joined, the others hollow and grey.
  QList<double> multiples, others;
  for (int k = 1; k <= 30; ++k) (k % 3 == 0 ? multiples : others) << k;
  EXPECT_EQ(xs(chart->markers()[2]), multiples);
  EXPECT_EQ(xs(chart->hollow()[2]), others);
  std::set<QRgb> colours;
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const QLineSeries* joined = chart->markers()[k];
    const QLineSeries* hollow = chart->hollow()[k];
    // Filled markers on a line; hollow grey markers with no line.
    EXPECT_TRUE(joined->pointsVisible());
    EXPECT_NE(joined->pen().style(), Qt::NoPen);
    EXPECT_EQ(centre(joined->lightMarker()), joined->color().rgba());
    EXPECT_TRUE(hollow->pointsVisible());
    EXPECT_EQ(hollow->pen().style(), Qt::NoPen);
    EXPECT_EQ(qAlpha(centre(hollow->lightMarker())), 0);
    EXPECT_TRUE(hasGrey(hollow->lightMarker()));
    colours.insert(joined->color().rgb());
    // Series k looks as series k of every chart: the chart library's table.
    EXPECT_EQ(joined->pen(), chart::seriesPen(k));
  }
  EXPECT_EQ(colours.size(), 6u);
  ASSERT_NE(chart->targetLine(), nullptr);
  EXPECT_EQ(chart->targetLine()->points().constFirst().y(), 300);
  EXPECT_EQ(chart->targetLine()->pen(), chart::targetPen());
  // Every implausible point is hollow: as many as the sweep noted.
  qsizetype hollowPoints = 0;
  for (const QLineSeries* s : chart->hollow()) hollowPoints += s->count();
  EXPECT_EQ(static_cast<std::uint64_t>(hollowPoints), explorer->result().noted);
  EXPECT_GT(hollowPoints, 0);

  // A hollow point's tooltip names its design and why it is not plausible.
  const explore::PlanPoint eight = explorer->result().series[2].points[7];
  EXPECT_EQ(explorer->describe(2, eight).split('\n').mid(0, 2), (QStringList{"Zones: 3", "Pickers: 8"}));
  EXPECT_TRUE(explorer->describe(2, eight).contains("not a multiple of the no. of zones"))
      << explorer->describe(2, eight).toStdString();
  // The chart shows it for the point nearest the mouse.
  emit chart->hollow()[2]->hovered(QPointF(8.1, eight.y), true);
  EXPECT_EQ(QToolTip::text(), explorer->describe(2, eight));
  emit chart->markers()[2]->hovered(QPointF(9, 300), true);
  EXPECT_EQ(QToolTip::text(), "Zones: 3\nPickers: 9\nOrders per hour: 315.843");
  emit chart->markers()[2]->hovered(QPointF(9, 300), false);

  // The points read as a table too.
  const QAbstractItemModel* points = c.points->model();
  EXPECT_EQ(points->rowCount(), 180);
  EXPECT_EQ(points->headerData(1, Qt::Horizontal).toString(), "Pickers");
  EXPECT_EQ(points->index(68, 0).data().toString(), "3");
  EXPECT_EQ(points->index(68, 1).data().toString(), "9");
  EXPECT_EQ(points->index(68, 2).data().toString(), "315.843");

  // The best design meeting the target with the fewest pickers: 3 zones, 9 pickers.
  ASSERT_GE(c.best->rowCount(), 1);
  QStringList header;
  for (int i = 0; i < c.best->columnCount(); ++i) header << c.best->horizontalHeaderItem(i)->text();
  EXPECT_EQ(header, (QStringList{"#", "Pickers", "Zones", "Orders per hour"}));
  QStringList first;
  for (int i = 0; i < c.best->columnCount(); ++i) first << c.best->item(0, i)->text();
  EXPECT_EQ(first, (QStringList{"1", "9", "3", "315.843"}));
  for (int r = 0; r < c.best->rowCount(); ++r) EXPECT_GE(c.best->item(r, 3)->text().toDouble(), 300) << r;

  // Double-clicking it loads it as a data file would, ready for Accept Input and Run.
  explorer->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(explorer));
  const QRect cell = c.best->visualItemRect(c.best->item(0, 1));
  // A double click as the window system delivers it: press, release, then the double click.
  QTest::mouseClick(c.best->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(c.best->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(window->windowTitle(), "Windows VEQ (2.00) - SOP w Zoning");
  EXPECT_EQ(box("txtNz")->text(), "3");
  EXPECT_EQ(box("txtNpick")->text(), "9");
  EXPECT_EQ(box("txtS")->text(), "3000");
  EXPECT_FALSE(action("mnuPerformAnalysis")->isEnabled());
  messages.clear();
  accept();
  run();
  EXPECT_EQ(messages.count(), 0u) << messages.texts().join(" | ").toStdString();
  EXPECT_NEAR(window->state().ordersPerHour, 315.8431758829029, 1e-9);

  // Enter on a selected design loads it too.
  c.best->setFocus();
  c.best->setCurrentCell(1, 1);
  QTest::keyClick(c.best, Qt::Key_Return);
  EXPECT_EQ(box("txtNpick")->text(), "12");
}

TEST_F(ExplorerTest, ExportsAreWrittenAndReadBack) {
  ExplorerWindow* explorer = openAfterRun();
  planPickersByZones(explorer);
  explorer->show();
  const ExplorerControls& c = explorer->controls();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  struct Case {
    const char* file;
    QByteArray start;
  };
  for (const Case& k : {Case{"chart.svg", "<?xml"}, Case{"chart.pdf", "%PDF"}, Case{"chart.png", "\x89PNG"}}) {
    SCOPED_TRACE(k.file);
    const QString path = dir.filePath(k.file);
    files.answer(path);
    c.exportChart->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(k.start));
    EXPECT_EQ(c.status->text(), QStringLiteral("Chart written to %1.").arg(QDir::toNativeSeparators(path)));
  }
  const QImage png(dir.filePath("chart.png"));
  EXPECT_EQ(png.size(), explorer->chart()->viewport()->size());
  ASSERT_FALSE(files.log().empty());
  EXPECT_EQ(files.log().back().title, "Export Chart");
  // The name proposed says what the chart shows.
  EXPECT_EQ(files.log().back().suggestedName, "sop-zoning-orders-per-hour-by-pickers.png");

  // The table has the batch tool's columns and rows, byte for byte.
  const QString csvPath = dir.filePath("designs.csv");
  files.answer(csvPath);
  c.exportTable->click();
  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray written = csv.readAll();
  auto sweep = explore::Grid::parse("sop-zoning", {"S=3000"}, {"Nz=1:6", "Npick=1:30"});
  ASSERT_TRUE(std::holds_alternative<explore::Grid>(sweep));
  std::ostringstream batchOutput;
  table::runSweep(std::get<explore::Grid>(sweep), batchOutput, table::RunOptions{});
  EXPECT_EQ(written.toStdString(), batchOutput.str());
  const QList<QByteArray> lines = written.split('\n');
  EXPECT_EQ(lines.size(), 182);  // header, 180 designs, the empty piece after the last line end
  EXPECT_TRUE(lines[0].startsWith("kind,I,S,d,a,v,Nz,Nch,c,Np,n,Lff,Npick,Nw,"));
  EXPECT_TRUE(lines[0].endsWith(",error,note"));

  // A cancelled dialog writes nothing and says nothing.
  const QString before = c.status->text();
  c.exportTable->click();
  EXPECT_EQ(c.status->text(), before);
}

// An export that cannot be written says where and why, and leaves what was there.
TEST_F(ExplorerTest, AnExportThatCannotBeWrittenSaysWhereAndWhy) {
  ExplorerWindow* explorer = openAfterRun();
  explorer->show();
  const ExplorerControls& c = explorer->controls();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* file;
    QPushButton* button;
    const char* what;
  };
  for (const Case& k : {Case{"no_such_folder/chart.png", c.exportChart, "chart"},
                        Case{"no_such_folder/chart.pdf", c.exportChart, "chart"},
                        Case{"no_such_folder/designs.csv", c.exportTable, "table"}}) {
    SCOPED_TRACE(k.file);
    const QString path = dir.filePath(k.file);
    files.answer(path);
    k.button->click();
    EXPECT_EQ(c.status->text(), QStringLiteral("Cannot write the %1 to %2: No such file or directory")
                                    .arg(QString::fromLatin1(k.what), QDir::toNativeSeparators(path)));
    EXPECT_FALSE(QFile::exists(path));
  }
  // Nothing but the new file replaces the old one, and only when it is whole.
  const QString path = dir.filePath("chart.svg");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older chart");
  }
  files.answer(path);
  c.exportChart->click();
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().startsWith("<?xml"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.svg"});
}

TEST_F(ExplorerTest, TheWindowMenuOpensItAndEveryControlHasAnAccessibleName) {
  auto* menu = window->findChild<QMenu*>("windowMenu");
  ASSERT_NE(menu, nullptr);
  QAction* explore = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == "&Explore Designs...") explore = a;
  ASSERT_NE(explore, nullptr);
  explore->trigger();
  auto* explorer = window->findChild<ExplorerWindow*>();
  ASSERT_NE(explorer, nullptr);
  EXPECT_TRUE(explorer->isVisible());
  EXPECT_EQ(explorer->windowTitle(), "Explore Designs");
  // A second time brings the same window forward.
  explore->trigger();
  EXPECT_EQ(window->findChildren<ExplorerWindow*>().size(), 1);
  waitIdle(explorer);
  // Before a strategy is chosen the explorer starts as the window does, on SOP without zoning.
  EXPECT_EQ(explorer->controls().strategy->currentText(), "SOP w/o Zoning");
  EXPECT_EQ(explorer->result().designs, 30u);

  const ExplorerControls& c = explorer->controls();
  const QList<QWidget*> controls{c.strategy,
                                 c.y,
                                 c.x,
                                 c.xFrom,
                                 c.xTo,
                                 c.xStep,
                                 c.series,
                                 c.seriesValues,
                                 c.target,
                                 c.targetComparison,
                                 c.targetValue,
                                 c.bestCount,
                                 c.rankBy,
                                 c.order,
                                 c.best,
                                 c.points,
                                 c.views,
                                 c.status,
                                 c.exportChart,
                                 c.exportTable,
                                 explorer->chart()};
  for (QWidget* w : controls) EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
  for (const model::BoxRule& r : model::boxRules())
    EXPECT_EQ(c.fixed[static_cast<std::size_t>(r.box)]->accessibleName(), QString::fromUtf8(r.plainName.data()));
}

TEST_F(ExplorerTest, AnEditCancelsTheSweepItSupersedes) {
  ExplorerWindow* explorer = openAfterRun();
  const ExplorerControls& c = explorer->controls();
  // Five zones on 3,000 SKUs take the solver some 20,000 passes a design: a
  // sweep of 5,000 such designs is still running when the next edit comes.
  c.fixed[static_cast<std::size_t>(model::Box::Nz)]->setText("5");
  pick(c.x, static_cast<int>(model::Box::d));
  c.xFrom->setText("1");
  c.xTo->setText("5000");
  ASSERT_TRUE(QTest::qWaitFor([explorer] { return !explorer->idle(); }));
  QCoreApplication::processEvents();  // the sweep starts
  const std::uint64_t before = explorer->cancelledSweeps();
  c.xTo->setText("3");
  waitIdle(explorer);
  EXPECT_EQ(explorer->cancelledSweeps(), before + 1);
  EXPECT_EQ(explorer->result().designs, 3u);
  EXPECT_EQ(explorer->chart()->markers().front()->count() + explorer->chart()->hollow().front()->count(), 3);
}

TEST_F(ExplorerTest, StartsFromALoadedInputDataFile) {
  const QString file = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../examples/swp-zoning.dat");
  ASSERT_FALSE(window->loadInputFile(file).has_value());
  ExplorerWindow* explorer = window->openExplorer();
  waitIdle(explorer);
  const ExplorerControls& c = explorer->controls();
  EXPECT_EQ(c.strategy->currentText(), "SWP w Zoning");
  for (const model::BoxRule& r : model::boxRules()) {
    if (!model::boxUsed(r.box, model::StrategyKind::SwpWithZoning)) continue;
    SCOPED_TRACE(std::string(r.name));
    EXPECT_EQ(c.fixed[static_cast<std::size_t>(r.box)]->text(), box(veq::ui::boxObjectName(r.box).c_str())->text());
  }
  EXPECT_EQ(explorer->result().designs, 30u);
  EXPECT_EQ(explorer->result().failed, 0u);
}

TEST_F(ExplorerTest, RefusesWhatItCannotDrawAndSaysWhy) {
  ExplorerWindow* explorer = openAfterRun();
  const ExplorerControls& c = explorer->controls();
  struct Case {
    const char* name;
    const char* xTo;
    const char* series;
    const char* expected;
  };
  const Case cases[] = {
      {"empty range end", "", "1:6", "Pickers: TO is empty."},
      {"thirteen series", "30", "1:13", "At most 12 series can be told apart; 13 values are given."},
      {"reversed range", "0", "1:6", "Pickers: the range is reversed: TO \"0\" is below FROM \"1\"."},
  };
  pick(c.series, static_cast<int>(model::Box::Nz));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.xTo->setText(k.xTo);
    c.seriesValues->setText(k.series);
    waitIdle(explorer);
    EXPECT_EQ(c.status->text(), k.expected);
  }
  // Twelve series are drawn, each with its own colour.
  c.xTo->setText("30");
  c.seriesValues->setText("1:12");
  waitIdle(explorer);
  ASSERT_EQ(explorer->chart()->markers().size(), 12u);
  std::set<QRgb> colours;
  std::set<QByteArray> markers;
  std::size_t k = 0;
  for (const QLineSeries* s : explorer->chart()->markers()) {
    // The same twelve colours and lines as veq-chart's files.
    EXPECT_EQ(s->pen(), chart::seriesPen(k++));
    colours.insert(s->color().rgb());
    // The marker's outline, whatever its colour.
    const QImage shape = s->lightMarker().convertToFormat(QImage::Format_Alpha8);
    markers.insert(QByteArray(reinterpret_cast<const char*>(shape.constBits()), shape.sizeInBytes()));
  }
  EXPECT_EQ(colours.size(), 12u);
  EXPECT_EQ(markers.size(), 6u);
}

// While the controls say something the explorer refuses, the chart it shows
// is another plan's: it is greyed with the refusal, and neither export writes it.
TEST_F(ExplorerTest, ARefusedPlanMarksTheChartAndTurnsTheExportsOff) {
  ExplorerWindow* explorer = openAfterRun();
  planPickersByZones(explorer);
  explorer->show();
  const ExplorerControls& c = explorer->controls();
  EXPECT_FALSE(explorer->stale());
  EXPECT_TRUE(c.exportChart->isEnabled());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* name;
    QLineEdit* edit;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"a million pickers", c.xTo, "1000000",
       "The plan holds 6000000 designs; at most 200000 can be drawn. Use a larger step or fewer values."},
      {"no range start", c.xFrom, "", "Pickers: FROM is empty."},
      {"letters for a series value", c.seriesValues, "abc",
       "Zones: value 1 \"abc\" is not a decimal number of at most 18 digits."},
      {"letters for the target", c.targetValue, "abc", "Target: \"abc\" is not a number."},
      {"a fixed value the box refuses", c.fixed[static_cast<std::size_t>(model::Box::I)], "1000",
       "Aisles \"1000\": Should be an integer from 1 to 100."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QString before = k.edit->text();
    k.edit->setText(k.text);
    waitIdle(explorer);
    EXPECT_EQ(c.status->text(), k.expected);
    EXPECT_FALSE(c.status->text().contains("..")) << "one full stop ends a sentence";
    EXPECT_TRUE(explorer->stale());
    EXPECT_EQ(explorer->chart()->refusal(), k.expected);
    EXPECT_LT(explorer->chart()->chart()->opacity(), 1.0);
    EXPECT_FALSE(c.exportChart->isEnabled());
    EXPECT_FALSE(c.exportTable->isEnabled());
    EXPECT_FALSE(c.best->isEnabled());
    // Not even when asked directly.
    const QString path = dir.filePath("refused.png");
    files.answer(path);
    explorer->exportChart();
    files.answer(dir.filePath("refused.csv"));
    explorer->exportTable();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(dir.filePath("refused.csv")));
    // Put back, the plan is drawn and exported again.
    k.edit->setText(before);
    waitIdle(explorer);
    EXPECT_FALSE(explorer->stale());
    EXPECT_EQ(explorer->chart()->chart()->opacity(), 1.0);
    EXPECT_TRUE(c.exportChart->isEnabled());
    EXPECT_TRUE(c.exportTable->isEnabled());
    EXPECT_TRUE(c.best->isEnabled());
  }
}

// SWP with zoning, 4 zones, 14 orders a batch, 8 pickers: the closed
// form's 408.2 orders an hour is one zone's picker's; with every zone's walk
// paid the simulation makes some 283.
TEST_F(ExplorerTest, TheWorkedExampleShowsTheClosedFormAndTheSimulatedFigure) {
  chooseFreshStrategy("mnuSWPwZoning");
  type("txtNz", "4");
  type("txtNch", "14");
  type("txtNpick", "8");
  accept();
  run();
  ExplorerWindow* explorer = window->openExplorer();
  waitIdle(explorer);
  const ExplorerControls& c = explorer->controls();
  pick(c.x, static_cast<int>(model::Box::Nz));
  c.xFrom->setText("4");
  c.xTo->setText("4");
  pick(c.y, column("ordersPerHour"));
  waitIdle(explorer);
  ASSERT_EQ(explorer->result().series.at(0).points.size(), 1u);
  const double closedForm = explorer->result().series[0].points[0].y;
  EXPECT_NEAR(closedForm, 408.2, 0.05);

  // Plotted: one design simulated in its own stream, 10,000 batches.
  pick(c.y, allZones());
  waitIdle(explorer);
  EXPECT_FALSE(explorer->stale());
  ASSERT_EQ(explorer->result().series.at(0).points.size(), 1u);
  const double simulated = explorer->result().series[0].points[0].y;
  EXPECT_GT(simulated, 276);
  EXPECT_LT(simulated, 290);
  EXPECT_EQ(explorer->chart()->markers().at(0)->points().at(0).y(), simulated);
  const auto* yAxis = qobject_cast<QValueAxis*>(explorer->chart()->chart()->axes(Qt::Vertical).constFirst());
  EXPECT_EQ(yAxis->titleText(), "Orders per hour, every zone's walk paid (simulated)");

  // Checked beside the closed form in Best designs, the note as its tooltip.
  pick(c.y, column("ordersPerHour"));
  c.simulatedCheck->setChecked(true);
  waitIdle(explorer);
  ASSERT_EQ(c.best->rowCount(), 1);
  const int last = c.best->columnCount() - 1;
  EXPECT_EQ(c.best->horizontalHeaderItem(last)->text(), "Simulated, every zone's walk paid");
  // The same design in the same stream: the same figure as plotted.
  EXPECT_EQ(c.best->item(0, last)->text(), QString::number(simulated, 'g', 6));
  const std::optional<std::string> note = sim::allZonesNote(closedForm, simulated);
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(c.best->item(0, last)->toolTip().toStdString(), *note);
  // Without the check the column goes.
  c.simulatedCheck->setChecked(false);
  waitIdle(explorer);
  EXPECT_NE(c.best->horizontalHeaderItem(c.best->columnCount() - 1)->text(), "Simulated, every zone's walk paid");
}

// The closed form says a few pickers make the target; ranked by the simulated
// figure, the best design makes it in simulation.
TEST_F(ExplorerTest, RankingByTheSimulatedFigurePicksADesignThatMeetsTheTarget) {
  chooseFreshStrategy("mnuSWPwZoning");
  type("txtNz", "4");
  type("txtNch", "14");
  type("txtNpick", "8");
  accept();
  run();
  ExplorerWindow* explorer = window->openExplorer();
  explorer->setSimulatedBatches(2000);
  waitIdle(explorer);
  const ExplorerControls& c = explorer->controls();
  pick(c.x, static_cast<int>(model::Box::Npick));
  c.xFrom->setText("4");
  c.xTo->setText("24");
  c.xStep->setText("4");
  pick(c.rankBy, column("Npick"));
  c.order->setCurrentIndex(c.order->findData(static_cast<int>(explore::Order::Min)));
  struct Case {
    const char* name;
    int y;
  };
  std::vector<double> pickers;
  for (const Case& k : {Case{"closed form", column("ordersPerHour")}, Case{"simulated", allZones()}}) {
    SCOPED_TRACE(k.name);
    pick(c.y, k.y);
    c.target->setChecked(true);
    c.targetValue->setText("600");
    waitIdle(explorer);
    ASSERT_GE(c.best->rowCount(), 1);
    pickers.push_back(c.best->item(0, 1)->text().toDouble());
    EXPECT_GE(c.best->item(0, 2)->text().toDouble(), 600);
  }
  // The simulation asks for more pickers than the closed form.
  EXPECT_GT(pickers[1], pickers[0]);
  // The design chosen by the simulated figure makes the target in simulation.
  c.simulatedCheck->setChecked(true);
  pick(c.y, column("ordersPerHour"));
  c.target->setChecked(true);
  c.targetValue->setText("1");
  pick(c.rankBy, allZones());
  c.order->setCurrentIndex(c.order->findData(static_cast<int>(explore::Order::Max)));
  waitIdle(explorer);
  ASSERT_GE(c.best->rowCount(), 1);
  EXPECT_EQ(c.best->item(0, 1)->text(), "24");
}

// Simulating many designs takes a while: the window shows how far it is, a
// planner can stop it, and what was done is shown as incomplete.
TEST_F(ExplorerTest, ASimulationShowsItsProgressAndCanBeCancelled) {
  chooseFreshStrategy("mnuSWPwZoning");
  type("txtNz", "4");
  accept();
  run();
  ExplorerWindow* explorer = window->openExplorer();
  // Long enough a design that Cancel comes well before the end.
  explorer->setSimulatedBatches(50'000);
  waitIdle(explorer);
  explorer->show();
  const ExplorerControls& c = explorer->controls();
  pick(c.x, static_cast<int>(model::Box::Npick));
  c.xFrom->setText("4");
  c.xTo->setText("100");
  pick(c.y, allZones());
  ASSERT_TRUE(QTest::qWaitFor([&c] { return c.progress->isVisible() && c.progress->value() >= 1; }, 20000));
  EXPECT_TRUE(c.cancel->isVisible());
  EXPECT_TRUE(explorer->stale());
  EXPECT_FALSE(c.exportChart->isEnabled());
  c.cancel->click();
  waitIdle(explorer);
  EXPECT_TRUE(explorer->result().cancelled);
  EXPECT_LT(explorer->result().series.at(0).points.size(), 97u);
  EXPECT_TRUE(explorer->stale());
  EXPECT_TRUE(c.status->text().startsWith("Simulation cancelled: the chart shows the "))
      << c.status->text().toStdString();
  EXPECT_FALSE(c.progress->isVisible());
  EXPECT_FALSE(c.cancel->isVisible());
  // A result of its own is plotted anew.
  pick(c.y, column("ordersPerHour"));
  waitIdle(explorer);
  EXPECT_FALSE(explorer->stale());
}

// The simulated figure is a zoned strategy's only.
TEST_F(ExplorerTest, OnlyZonedStrategiesOfferTheSimulatedFigure) {
  ExplorerWindow* explorer = openAfterRun();
  const ExplorerControls& c = explorer->controls();
  struct Case {
    const char* strategy;
    bool offered;
  };
  for (const Case& k : {Case{"SOP w Zoning", true}, Case{"SWP w Zoning", true}, Case{"SOP w/o Zoning", false},
                        Case{"PAS w Zoning", false}}) {
    SCOPED_TRACE(k.strategy);
    c.strategy->setCurrentIndex(c.strategy->findText(k.strategy));
    waitIdle(explorer);
    EXPECT_EQ(c.y->findData(allZones()) >= 0, k.offered);
    EXPECT_EQ(c.rankBy->findData(allZones()) >= 0, k.offered);
    EXPECT_EQ(c.simulatedCheck->isEnabled(), k.offered);
  }
}

// The axes are the plausible designs', and counts tick in whole numbers.
TEST_F(ExplorerTest, TheAxesHoldThePlausibleDesignsAndTheRangeAsGiven) {
  ExplorerWindow* explorer = openAfterRun();
  planPickersByZones(explorer);
  const ExplorerControls& c = explorer->controls();
  const auto* xAxis = qobject_cast<QValueAxis*>(explorer->chart()->chart()->axes(Qt::Horizontal).constFirst());
  const auto* yAxis = qobject_cast<QValueAxis*>(explorer->chart()->chart()->axes(Qt::Vertical).constFirst());
  // The x range as given, in whole numbers of pickers.
  EXPECT_EQ(xAxis->min(), 1);
  EXPECT_EQ(xAxis->max(), 30);
  EXPECT_EQ(xAxis->labelFormat(), "%.0f");
  double plausibleMax = 0, plausibleMin = 1e300;
  for (const explore::PlanSeries& s : explorer->result().series)
    for (const explore::PlanPoint& p : s.points)
      if (p.note.empty()) {
        plausibleMax = std::max(plausibleMax, p.y);
        plausibleMin = std::min(plausibleMin, p.y);
      }
  EXPECT_LE(yAxis->min(), plausibleMin);
  EXPECT_GE(yAxis->max(), plausibleMax);
  // Aisle length is no count: its ticks are as the numbers come.
  pick(c.x, static_cast<int>(model::Box::d));
  c.xFrom->setText("100");
  c.xTo->setText("200");
  c.xStep->setText("10");
  waitIdle(explorer);
  EXPECT_EQ(xAxis->labelFormat(), "%g");
  EXPECT_EQ(xAxis->min(), 100);
  EXPECT_EQ(xAxis->max(), 200);
  pick(c.x, static_cast<int>(model::Box::Npick));
  c.xFrom->setText("1");
  c.xTo->setText("30");
  c.xStep->setText("1");
  // An implausible design far beyond the others leaves the axes alone, and is counted.
  pick(c.y, column("ordersPerHour"));
  c.fixed[static_cast<std::size_t>(model::Box::Nz)]->setText("3");
  pick(c.series, -1);
  waitIdle(explorer);
  EXPECT_EQ(yAxis->labelFormat(), "%g");  // orders per hour are no count
  const double top = yAxis->max();
  for (const QLineSeries* s : explorer->chart()->markers())
    for (const QPointF& p : s->points()) EXPECT_LE(p.y(), top);
}

// Another result does not keep a target set for the one before.
TEST_F(ExplorerTest, ANewResultClearsTheTarget) {
  ExplorerWindow* explorer = openAfterRun();
  planPickersByZones(explorer);
  const ExplorerControls& c = explorer->controls();
  ASSERT_NE(explorer->chart()->targetLine(), nullptr);
  pick(c.y, column("travelTime"));
  waitIdle(explorer);
  EXPECT_FALSE(c.target->isChecked());
  EXPECT_TRUE(c.targetValue->text().isEmpty());
  EXPECT_EQ(explorer->chart()->targetLine(), nullptr);
}

// A tooltip under the pointer, for a filled point and for a hollow one.
TEST_F(ExplorerTest, APointUnderThePointerShowsItsTooltip) {
  ExplorerWindow* explorer = openAfterRun();
  planPickersByZones(explorer);
  explorer->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(explorer));
  // The pointer is over the explorer, the window on top.
  explorer->raise();
  explorer->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(explorer));
  ExplorerChart* chart = explorer->chart();
  QCoreApplication::processEvents();
  struct Case {
    const char* name;
    QLineSeries* series;
    std::size_t k;
    std::size_t point;
  };
  const explore::PlanSeries& zones3 = explorer->result().series[2];
  for (const Case& k : {Case{"filled", chart->markers()[2], 2, 8}, Case{"hollow", chart->hollow()[2], 2, 7}}) {
    SCOPED_TRACE(k.name);
    const explore::PlanPoint& p = zones3.points[k.point];
    // A tooltip goes a moment after it is hidden: none may be left from before.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    // Moves as the window system delivers them, to the window, which finds the widget under the pointer.
    QWindow* handle = explorer->windowHandle();
    // A double click of an earlier test may leave the test's mouse with a button down,
    // which would make these moves a drag that nothing under the pointer sees.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, chart->viewport()->mapTo(explorer, QPoint(1, 1)));
    const QPoint at = chart->mapFromScene(chart->chart()->mapToPosition(QPointF(p.x, p.y), k.series));
    QTest::mouseMove(handle, chart->viewport()->mapTo(explorer, QPoint(1, 1)));
    QTest::mouseMove(handle, chart->viewport()->mapTo(explorer, at));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == explorer->describe(k.k, p); }, 2000))
        << QToolTip::text().toStdString();
  }
}

// Best designs says why none is shown; loading one says where it went.
TEST_F(ExplorerTest, BestDesignsSaysWhyNoneMeetsTheTargetAndLoadingSaysWhereItWent) {
  ExplorerWindow* explorer = openAfterRun();
  planPickersByZones(explorer);
  const ExplorerControls& c = explorer->controls();
  EXPECT_FALSE(c.bestNote->isVisible());
  c.targetValue->setText("100000");
  waitIdle(explorer);
  EXPECT_EQ(c.best->rowCount(), 0);
  EXPECT_TRUE(c.bestNote->text().startsWith("No design meets Orders per hour ≥ 100000; the best reaches "))
      << c.bestNote->text().toStdString();
  EXPECT_TRUE(c.bestNote->text().endsWith("."));
  c.targetValue->setText("300");
  waitIdle(explorer);
  explorer->show();
  explorer->loadBest(0);
  EXPECT_EQ(c.status->text(), "Loaded design 1 into the main window: Pickers 9, Zones 3.");
  EXPECT_EQ(box("txtNpick")->text(), "9");
}

// Close, Esc and Ctrl+W close the explorer.
TEST_F(ExplorerTest, CloseEscAndCtrlWCloseIt) {
  struct Case {
    const char* name;
    std::function<void(ExplorerWindow*)> close;
  };
  const Case cases[] = {
      {"Close", [](ExplorerWindow* e) { e->controls().close->click(); }},
      {"Esc", [](ExplorerWindow* e) { QTest::keyClick(e, Qt::Key_Escape); }},
      {"Ctrl+W", [](ExplorerWindow* e) { QTest::keyClick(e, Qt::Key_W, Qt::ControlModifier); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QPointer<ExplorerWindow> explorer = window->openExplorer();
    explorer->show();
    explorer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(explorer));
    k.close(explorer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return explorer.isNull() || !explorer->isVisible(); }, 2000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// On a laptop's screen it opens within the room, and from 1000 x 600 up the chart takes the room.
TEST_F(ExplorerTest, ItFitsTheScreenAndTheChartTakesTheRoom) {
  ExplorerWindow* explorer = window->openExplorer();
  waitIdle(explorer);
  const QRect room = explorer->screen()->availableGeometry();
  EXPECT_LE(explorer->width(), room.width());
  EXPECT_LE(explorer->height(), room.height() - 32);
  for (const QSize size : {QSize(1000, 600), QSize(1366, 736)}) {
    SCOPED_TRACE(size.width());
    explorer->resize(size);
    explorer->show();
    QCoreApplication::processEvents();
    auto* splitter = explorer->findChild<QSplitter*>("splExplorer");
    ASSERT_NE(splitter, nullptr);
    const QList<int> widths = splitter->sizes();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_GT(widths[1], widths[0]);
    EXPECT_GT(widths[1], widths[2]);
    EXPECT_LE(explorer->minimumSizeHint().width(), 1000);
    EXPECT_LE(explorer->minimumSizeHint().height(), 600);
    EXPECT_EQ(explorer->size(), size);
  }
}

// Without a series the line and the target are told apart by their first words.
TEST_F(ExplorerTest, LegendEntriesDifferInTheirFirstWords) {
  ExplorerWindow* explorer = openAfterRun();
  planPickersByZones(explorer);
  const ExplorerControls& c = explorer->controls();
  pick(c.series, -1);
  c.target->setChecked(true);
  c.targetValue->setText("300");
  waitIdle(explorer);
  explorer->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(explorer));
  QCoreApplication::processEvents();
  QStringList legend;
  for (QLegendMarker* m : explorer->chart()->chart()->legend()->markers())
    if (m->isVisible()) legend << m->label();
  EXPECT_EQ(legend, (QStringList{"SOP w Zoning", "Orders per hour ≥ 300"}));
}

// An exported chart says what it plots and with which fixed values.
TEST_F(ExplorerTest, AnExportedChartCarriesATitleAndTheFixedValues) {
  ExplorerWindow* explorer = openAfterRun();
  planPickersByZones(explorer);
  explorer->show();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("chart.svg");
  files.answer(path);
  explorer->controls().exportChart->click();
  EXPECT_TRUE(QFile::exists(path));
  const QString heading = explorer->chart()->exportHeading();
  EXPECT_TRUE(heading.contains("Orders per hour by Pickers, one line per zones")) << heading.toStdString();
  EXPECT_TRUE(heading.contains("SOP w Zoning; Aisles 20; SKUs 3000;")) << heading.toStdString();
  // The picture has it above the plot; the window's chart keeps no title.
  const QString png = dir.filePath("chart.png");
  files.answer(png);
  explorer->controls().exportChart->click();
  const QImage exported(png);
  const QImage shown = explorer->chart()->grab().toImage().convertToFormat(exported.format());
  ASSERT_EQ(exported.size(), shown.size());
  EXPECT_NE(exported.copy(0, 0, exported.width(), 40), shown.copy(0, 0, shown.width(), 40));
  EXPECT_TRUE(explorer->chart()->chart()->title().isEmpty());
}

}  // namespace
}  // namespace veq::ui::testing
