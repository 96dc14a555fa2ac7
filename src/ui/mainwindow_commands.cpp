// Project, file, print, colour and utility commands (placeholder until written).
#include "ui/mainwindow.h"

namespace veq::ui {

struct MainWindow::CommandsPart {};

void MainWindow::CommandsPartDeleter::operator()(CommandsPart* part) const { delete part; }

void MainWindow::initCommandsPart() { commands_.reset(new CommandsPart); }

void MainWindow::mnuNew_Click() {}
void MainWindow::mnuExit_Click() {}
void MainWindow::mnuProjectExit_Click() {}
void MainWindow::mnuAbout_Click() {}
void MainWindow::mnuContents_Click() {}
void MainWindow::mnuShowLogo_Click() {}
void MainWindow::mnuCalculator_Click() {}
void MainWindow::mnuNoOfZones_Click() {}
void MainWindow::mnuClearResultsWindow_Click() {}
void MainWindow::txtComments_DblClick() {}
void MainWindow::mnuSave_Click() {}
void MainWindow::mnuSaveAs_Click() {}
void MainWindow::mnuOpen_Click() {}
void MainWindow::mnuCloseFile_Click() {}
void MainWindow::mnuPrintWorkspace_Click() {}
void MainWindow::mnuPrintToFile_Click() {}
void MainWindow::mnuSetColor_Click() {}
void MainWindow::mnuSetDefaultColor_Click() {}
void MainWindow::mnuSetVantrelColors_Click() {}

}  // namespace veq::ui
