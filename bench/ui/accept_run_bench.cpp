// Accept Input plus Perform Analysis on the default inputs, through the real
// button and menu item of the window on the offscreen platform, each followed
// by an immediate repaint of the three result panes.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include "ui/mainwindow.h"
#include "ui/resultpane.h"

namespace {

void AcceptAndPerformAnalysis(benchmark::State& state) {
  veq::ui::MainWindow window;  // start-up shows it with the defaults loaded
  auto* accept = window.findChild<QPushButton*>("cmdInputValuesAccept");
  QAction* run = window.action(veq::ui::MenuId::mnuPerformAnalysis);
  const QList<veq::ui::ResultPane*> panes = window.findChildren<veq::ui::ResultPane*>();
  if (!accept || !run || panes.size() != 3) {
    state.SkipWithError("cmdInputValuesAccept, mnuPerformAnalysis or the three panes not found");
    return;
  }
  QApplication::processEvents();

  for (auto _ : state) {
    accept->click();
    run->trigger();
    for (veq::ui::ResultPane* pane : panes) pane->repaint();
  }

  int lines = 0;
  for (const veq::ui::ResultPane* pane : panes) lines += pane->lineCount();
  if (lines != 12 + 6 + 8) state.SkipWithError("the panes do not show a complete default run");
}
// A fixed count of runs, the same in every repetition.
BENCHMARK(AcceptAndPerformAnalysis)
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
