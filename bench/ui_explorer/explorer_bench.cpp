// How long the explorer's chart takes to follow an edit: 5,000 designs (SOP
// with three zones, five numbers of pickers by aisle lengths 1 to 1,000 ft;
// ten pickers over three zones are drawn hollow), a fixed value changed,
// the sweep run off the window's thread, the chart, the points and the best
// designs refilled and the chart painted. Wall time from the edit to the
// painted chart, against a goal of 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QLineSeries>
#include <QTimer>
#include <algorithm>
#include <ctime>

#include "model/boxes.h"
#include "ui/explorerchart.h"
#include "ui/explorerwindow.h"
#include "ui/qtservices.h"

namespace {

using veq::model::Box;

constexpr double kGoalMs = 100;

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

veq::ui::ExplorerStart sopWithZoning() {
  veq::ui::ExplorerStart start;
  start.kind = veq::model::StrategyKind::SopWithZoning;
  for (const veq::model::BoxRule& r : veq::model::boxRules())
    start.texts[static_cast<std::size_t>(r.box)] =
        QString::fromUtf8(r.defaultText.data(), static_cast<qsizetype>(r.defaultText.size()));
  return start;
}

// Waits, as the window's event loop does, until the chart shows the controls.
// The loop sleeps while the sweep runs, so it takes no time from it.
bool settle(veq::ui::ExplorerWindow& explorer) {
  if (explorer.idle()) return true;
  QEventLoop loop;
  QObject::connect(&explorer, &veq::ui::ExplorerWindow::updated, &loop, [&] {
    if (explorer.idle()) loop.quit();
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  return explorer.idle();
}

void EditToRedrawnChart(benchmark::State& state) {
  veq::ui::QtFileDialogService files;
  veq::ui::ExplorerWindow explorer(
      sopWithZoning(), [](const veq::model::DataFileInputs&) {}, files);
  const veq::ui::ExplorerControls& c = explorer.controls();
  c.x->setCurrentIndex(c.x->findData(static_cast<int>(Box::d)));
  c.xFrom->setText(QStringLiteral("1"));
  c.xTo->setText(QStringLiteral("1000"));
  c.fixed[static_cast<std::size_t>(Box::Nz)]->setText(QStringLiteral("3"));
  c.series->setCurrentIndex(c.series->findData(static_cast<int>(Box::Npick)));
  c.seriesValues->setText(QStringLiteral("3,6,9,10,12"));
  explorer.show();
  if (!settle(explorer)) {
    state.SkipWithError("the explorer did not settle");
    return;
  }
  QLineEdit* retrieval = c.fixed[static_cast<std::size_t>(Box::c)];
  const std::array<QString, 2> times{QStringLiteral("0.2"), QStringLiteral("0.1")};
  std::size_t turn = 0;
  double slowest = 0, total = 0, cpu = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = processCpuSeconds();
    retrieval->setText(times[turn++ % 2]);
    if (!settle(explorer)) {
      state.SkipWithError("the explorer did not settle");
      return;
    }
    explorer.chart()->viewport()->repaint();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    cpu += processCpuSeconds() - cpuBefore;
    state.SetIterationTime(seconds);
    slowest = std::max(slowest, seconds * 1000);
    total += seconds * 1000;
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["slowest_ms"] = slowest;
  // Every thread's processor time: what the redraw costs a machine that is not shared.
  state.counters["cpu_ms"] = cpu * 1000 / static_cast<double>(state.iterations());
  // At most 1 meets the goal.
  state.counters["mean_of_goal"] = mean / kGoalMs;
  state.counters["slowest_of_goal"] = slowest / kGoalMs;
  qsizetype points = 0;
  for (const QLineSeries* s : explorer.chart()->markers()) points += s->count();
  for (const QLineSeries* s : explorer.chart()->hollow()) points += s->count();
  state.counters["points"] = static_cast<double>(points);
  if (points != 5000) state.SkipWithError("the chart does not hold 5,000 points");
}
BENCHMARK(EditToRedrawnChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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
