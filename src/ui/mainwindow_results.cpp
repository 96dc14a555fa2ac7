// Results grids, results graph and grid export (placeholder until written).
#include "ui/mainwindow.h"

namespace veq::ui {

struct MainWindow::ResultsPart {};

void MainWindow::ResultsPartDeleter::operator()(ResultsPart* part) const { delete part; }

void MainWindow::initResultsPart() { results_.reset(new ResultsPart); }
void MainWindow::fillResultsGrid(history::Family) {}
bool MainWindow::resultsGraphVisible() const { return false; }
void MainWindow::drawResultsGraph() {}

void MainWindow::mnuSOPSWPGrid_Click() {}
void MainWindow::mnuSOPSWPGridOff_Click() {}
void MainWindow::mnuPASGrid_Click() {}
void MainWindow::mnuPASGridOff_Click() {}
void MainWindow::mnuSOPSWPGridErase_Click() {}
void MainWindow::mnuPASGridErase_Click() {}
void MainWindow::mnuResultsGraph_Click() {}
void MainWindow::mnuEnlargedGraph_Click() {}
void MainWindow::mnuHideResutsGraph_Click() {}
void MainWindow::mnuGraphBackgroundColorBlack_Click() {}
void MainWindow::mnuGraphBackgroundColorBlue_Click() {}
void MainWindow::mnuGraphBackgroundColorWhite_Click() {}
void MainWindow::mnuSOPSWPResultsGrid_Click() {}
void MainWindow::mnuPASResultsGrid_Click() {}

}  // namespace veq::ui
