// The cost of the run comparison after a run, on the offscreen platform:
// refilling a results grid from the history and redrawing the graph (the
// widgets alone), and Perform Analysis through the window with the grid and
// the graph shown, against the same run with both hidden.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "history/history.h"
#include "ui/mainwindow.h"
#include "ui/resultsgraph.h"
#include "ui/resultsgrid.h"

namespace {

using veq::history::Family;

// Runs with 21, 22, ... aisles; each run has its own productivity.
veq::history::History runs(int count) {
  veq::history::History h;
  veq::model::RunResult run;
  veq::model::AnalysisState& s = run.state;
  s.I = 20;
  s.S = 2000;
  s.d = 100;
  s.a = 10;
  s.v = 250;
  s.Nz = 1;
  s.Nch = 1;
  s.c = 0.1;
  s.Np = 2;
  s.n = 5;
  s.Lff = 1;
  s.Npick = 10;
  s.p = 0.00248266832959012;
  s.q = 0.99751733167041;
  s.travelTime = 3.2221;
  s.ordersPerHour = 141.9;
  for (int k = 0; k < count; ++k) {
    s.I += 1;
    s.ordersPerHour += 3.25;
    veq::history::recordRun(h, run);
  }
  return h;
}

// What the window does after a run while both are on screen, painted at once.
// Two histories one run apart take turns, so that every cell and every bar
// changes, as they do after a run once five runs are kept.
void RefillGridAndRedrawGraph(benchmark::State& state) {
  QWidget host;
  QFont windowFont(QStringLiteral("Liberation Sans"));
  windowFont.setPointSizeF(8.25);
  windowFont.setBold(true);
  host.setFont(windowFont);
  host.resize(640, 480);
  veq::ui::ResultsGrid grid(Family::SopSwp, &host);
  veq::ui::ResultsGraph graph(&host);
  grid.applyShownLayout();
  grid.setGeometry(242, 0, 392, 433);
  graph.setGeometry(242, 326, 89, 89);
  host.show();
  QApplication::processEvents();
  const std::array<veq::history::History, 2> histories = {runs(7), runs(8)};

  std::size_t turn = 0;
  for (auto _ : state) {
    const veq::history::History& history = histories[turn++ % 2];
    grid.setTexts(veq::history::gridTexts(history, Family::SopSwp), veq::history::fullTexts(history, Family::SopSwp));
    graph.setValues(veq::history::graphValues(history, veq::model::StrategyKind::SopWithoutZoning));
    grid.viewport()->repaint();
    graph.viewport()->repaint();
  }
  if (grid.cellText(0, 5).isEmpty()) state.SkipWithError("the grid was not filled");
}
BENCHMARK(RefillGridAndRedrawGraph)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Accept Input and Perform Analysis through the window, then the paint that
// follows; with `shown`, the SOP/SWP grid and the results graph are on screen.
void PerformAnalysis(benchmark::State& state, bool shown) {
  veq::ui::MainWindow window;
  // The grids and the graph are made just after the window's first paint.
  QElapsedTimer waited;
  waited.start();
  while (!window.findChild<veq::ui::ResultsGraph*>() && waited.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  auto* accept = window.findChild<QPushButton*>("cmdInputValuesAccept");
  QAction* run = window.action(veq::ui::MenuId::mnuPerformAnalysis);
  auto* grid = window.findChild<veq::ui::ResultsGrid*>("grdS");
  auto* graph = window.findChild<veq::ui::ResultsGraph*>("grpResultsGraph1");
  if (!accept || !run || !grid || !graph) {
    state.SkipWithError("cmdInputValuesAccept, mnuPerformAnalysis, grdS or grpResultsGraph1 not found");
    return;
  }
  auto* aisles = window.findChild<QLineEdit*>("txtI");
  if (!aisles) {
    state.SkipWithError("txtI not found");
    return;
  }
  accept->click();
  if (shown) {
    window.action(veq::ui::MenuId::mnuSOPSWPGrid)->trigger();
    window.action(veq::ui::MenuId::mnuResultsGraph)->trigger();
  }
  QApplication::processEvents();

  // Every run differs from the one before, so every column of the grid and
  // every bar of the graph changes.
  int k = 0;
  for (auto _ : state) {
    aisles->setText(QString::number(11 + k++ % 10));
    accept->click();
    run->trigger();
    QApplication::processEvents();
  }
  if (window.history().runCount(Family::SopSwp) < 1) state.SkipWithError("no run was made");
}
BENCHMARK_CAPTURE(PerformAnalysis, GridAndGraphHidden, false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(PerformAnalysis, GridAndGraphShown, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
