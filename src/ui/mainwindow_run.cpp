// Perform Analysis, the result panes' procedures and the floor-plan sketch.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <variant>

#include "format/numberforms.h"
#include "model/analysis.h"
#include "ui/floorplan.h"
#include "ui/mainwindow.h"
#include "ui/resultpane.h"

namespace veq::ui {

// ---- Perform Analysis -------------------------------------------------------

void MainWindow::mnuPerformAnalysis_Click() {
  // The result is either a RunError or a RunResult; only a RunResult replaces state_.
  auto outcome = model::performAnalysis(state_);
  if (const auto* error = std::get_if<model::RunError>(&outcome)) {
    // A run that cannot give real numbers changes nothing but the two result
    // panes, which would otherwise show an earlier run as if it were this one.
    showMessage(QString::fromStdString(error->message), QString::fromLatin1(model::kRunFailedTitle), Buttons::Ok,
                Icon::Critical);
    pctIntValues->clear();
    pctFinalValues->clear();
    return;
  }
  const model::RunResult& run = std::get<model::RunResult>(outcome);
  // The run's state replaces the whole of state_, not just the fields the run changed.
  state_ = run.state;

  pctIntValues->clear();
  for (const model::PaneLine& line : run.intermediate) pctIntValues->printLine(line);
  // The comments box is written only when the solver ran, so a run without it keeps the earlier
  // text.
  if (run.solverRan) txtComments->setText(QString::fromStdString(format::numberText(run.solver.shownAfterLastPass)));

  pctFinalValues->clear();
  for (const model::PaneLine& line : run.finals) pctFinalValues->printLine(line);
  // The run is recorded before the grid is filled, and the grid shown is the one for the family of
  // the current strategy.
  history::recordRun(history_, run);
  fillResultsGrid(history::familyOf(state_.strategyKind));

  action("mnuClearResultsWindow")->setEnabled(true);
  action("mnuPrintToFile")->setEnabled(true);
  DrawFloorPlan();
  // The graph is redrawn only if it is already on screen; this call never opens it.
  if (resultsGraphVisible()) drawResultsGraph();
}

// ---- Result panes -----------------------------------------------------------

void MainWindow::ShowResultPanes() {
  // The exact mirror of HideResultPanes; showing a results grid hides these panes and hiding the
  // grid shows them again.
  lblInputValues->show();
  lblIntValues->show();
  lblFinalValues->show();
  pctInputValues->show();
  pctIntValues->show();
  pctFinalValues->show();
  cmdInputValuesAccept->show();
}

void MainWindow::HideResultPanes() {
  lblInputValues->hide();
  lblIntValues->hide();
  lblFinalValues->hide();
  pctInputValues->hide();
  pctIntValues->hide();
  pctFinalValues->hide();
  cmdInputValuesAccept->hide();
}

void MainWindow::ClearResultPanes() {
  pctInputValues->clear();
  pctIntValues->clear();
  pctFinalValues->clear();
  // Clearing the panes also disables Perform Analysis, so a new Accept Input is needed before
  // another run.
  action("mnuPerformAnalysis")->setEnabled(false);
}

void MainWindow::ResetResultPanes() { ClearResultPanes(); }

// ---- Floor plan ---------------------------------------------------------------

void MainWindow::DrawFloorPlan() {
  pctFloorPlan->show();
  pctFloorPlan->clearDrawing();
  txtFloorPlan->show();
  txtFloorPlan2->show();
  txtFloorPlan3->show();
  txtFloorPlan4->show();
  const std::int32_t aisles = state_.I;
  // Further blanks in front of the number text line up one, two and three digits.
  const QString pad = aisles == 100 ? QString() : aisles < 10 ? QStringLiteral("   ") : QStringLiteral("  ");
  txtFloorPlan3->setText(pad + QString::fromStdString(format::numberText(aisles)));
  pctFloorPlan->draw(aisles);
  // A single aisle takes the singular caption; every other count takes the plural.
  txtFloorPlan4->setText(aisles == 1 ? QStringLiteral(" ---------------------  Pick Aisle  ----------------------->")
                                     : QStringLiteral(" ---------------------  Pick Aisles ----------------------->"));
}

void MainWindow::HideFloorPlan() {
  // The drawing is cleared before hiding, so a later DrawFloorPlan starts from a blank plan.
  pctFloorPlan->clearDrawing();
  pctFloorPlan->hide();
  txtFloorPlan->hide();
  txtFloorPlan2->hide();
  txtFloorPlan3->hide();
  txtFloorPlan4->hide();
}

}  // namespace veq::ui
