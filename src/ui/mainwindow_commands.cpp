// Project, file, print, colour and utility commands: New, the two Exits,
// About, Help, the calculator, No. Of Zones, Clear Results Window, the
// comment box, the input data file, Print Workspace and the window colours.
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QThread>

#include "model/datafile.h"
#include "platform/calculator.h"
#include "platform/printer.h"
#include "ui/mainwindow.h"
#include "ui/resultpane.h"
#include "ui/wholefile.h"

namespace veq::ui {

namespace {

using model::Box;

const QColor kDefaultColour(192, 255, 255);  // light cyan
const QColor kVantrelColour(255, 255, 128);  // light yellow, the window's design colour

const QString kCancelled = QStringLiteral("You cancelled the dialog box!");

// The calculator's X connection is opened on the first use, not at start-up.
class LazyCalculator final : public platform::CalculatorService {
 public:
  void launch(QObject* context, std::function<void(bool)> done) override {
    if (!real_) real_ = platform::makeSystemCalculator();
    real_->launch(context, std::move(done));
  }

 private:
  std::unique_ptr<platform::CalculatorService> real_;
};

// The Help menu's logo has nothing to show.
void ShowLogo() {}

// Ends the program: the window closes and the event loop, if one runs, ends.
// Without a running loop (window tests drive the window directly) exit()
// would make every later event loop return at once, so it is not called.
void endProgram(QWidget* window) {
  window->close();
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

// A write failure names the file and the system's reason; it is not a cancel.
QString saveFailure(const QString& path, const QString& reason) {
  return QStringLiteral("The file ") + path + QStringLiteral(" could not be saved: ") + reason + QStringLiteral(".");
}

// Only the window's own background: labels are transparent and show it, the
// panes, boxes, grids and graph keep their own colours.
void setBackground(QWidget* client, const QColor& colour) {
  QPalette p = client->palette();
  p.setColor(QPalette::Window, colour);
  client->setPalette(p);
}

}  // namespace

struct MainWindow::CommandsPart {
  std::unique_ptr<platform::WorkspacePrinter> ownPrinter;
  std::unique_ptr<platform::CalculatorService> ownCalculator;
};

void MainWindow::CommandsPartDeleter::operator()(CommandsPart* part) const { delete part; }

void MainWindow::initCommandsPart() {
  commands_.reset(new CommandsPart);
  if (!printer_) {
    commands_->ownPrinter = platform::makeDefaultPrinter();
    printer_ = commands_->ownPrinter.get();
  }
  if (!calculator_) {
    commands_->ownCalculator = std::make_unique<LazyCalculator>();
    calculator_ = commands_->ownCalculator.get();
  }
}

// ---- Project commands -------------------------------------------------------

void MainWindow::mnuNew_Click() {
  action("mnuCloseFile")->setEnabled(false);
  action("mnuSave")->setEnabled(false);
  action("mnuSaveAs")->setEnabled(false);
  action("mnuEdit")->setVisible(false);
  action("mnuRun")->setVisible(false);
  action("mnuVEQStrategy")->setVisible(true);
  for (const char* item : {"mnuOpen", "mnuSOP", "mnuSWP", "mnuPAS", "mnuNoOfZones"})
    action(item)->setEnabled(true);
  action("mnuPrintToFile")->setEnabled(false);
  action("mnuCloseFile")->setEnabled(false);
  // ClearDataInputs still sees the previous strategy: New keeps strategyKind.
  ClearAllInputs();
  ClearDataInputs();
  SetupStrategyNone();
  ClearResultPanes();
  txtComments->setText(QStringLiteral("   New project...!"));
  txtFilename->clear();
  txtFilename->hide();
  // Replaces the "[Untitled]" caption the set-up gave.
  setWindowTitle(QString::fromLatin1(kCaption));
  box(Box::Nz)->setEnabled(true);
  box(Box::Nch)->setEnabled(true);
  for (const char* grid : {"grdS", "grdP"})
    if (auto* g = findChild<QWidget*>(QString::fromLatin1(grid))) g->hide();
  HideFloorPlan();
  ShowInputFrames();
}

void MainWindow::mnuExit_Click() {
  const Answer answer = showMessage(QStringLiteral("Are you sure you want to exit Win VEQ?"),
                                    QStringLiteral("Exit Win VEQ"), Buttons::YesNo, Icon::Critical, Answer::Yes);
  if (answer == Answer::Yes) endProgram(this);
}

void MainWindow::mnuProjectExit_Click() { endProgram(this); }

// ---- Help and utility commands ---------------------------------------------

void MainWindow::mnuAbout_Click() {
  showMessage(QStringLiteral("Windows Veqmar\nVODIDU - Version 2.00"), QStringLiteral("About Win VEQ..."),
              Buttons::Ok, Icon::Information);
}

void MainWindow::mnuContents_Click() {
  showMessage(QStringLiteral("Help not available in Version 2.00"), QStringLiteral("Help Content..."), Buttons::Ok,
              Icon::Information);
}

void MainWindow::mnuShowLogo_Click() { ShowLogo(); }

void MainWindow::mnuCalculator_Click() {
  // The answer may come later (a started calculator is waited for); the
  // window stays responsive meanwhile, and a closed window gets no answer.
  calculator_->launch(this, [this](bool found) {
    if (!found) showMessage(QStringLiteral("Cannot Load Calculator..."));
  });
}

void MainWindow::mnuNoOfZones_Click() {
  const Answer answer = showMessage(QStringLiteral("Have access to the no. of zones text box? "),
                                    QStringLiteral("No. Of Zones."), Buttons::YesNo, Icon::Question, Answer::Yes);
  box(Box::Nz)->setEnabled(answer == Answer::Yes);
}

void MainWindow::mnuClearResultsWindow_Click() {
  pctIntValues->clear();
  pctFinalValues->clear();
}

void MainWindow::txtComments_DblClick() { txtComments->clear(); }

// ---- Input data file ----------------------------------------------------------

void MainWindow::mnuSave_Click() {
  const QString name = QString::fromStdString(state_.fileName);
  if (name.isEmpty()) {
    showMessage(QStringLiteral("No files to save."), QStringLiteral("Save"), Buttons::Ok, Icon::Warning);
    return;
  }
  // Asked whether or not the file exists: the name was chosen earlier.
  const Answer answer = showMessage(QStringLiteral("File ") + name + QStringLiteral(" exists.  Continue?"),
                                    QStringLiteral("Save"), Buttons::YesNo, Icon::Question, Answer::Yes);
  if (answer != Answer::Yes) return;
  const QString reason = writeWholeFile(name, QByteArray::fromStdString(model::dataFileContent(state_)));
  if (!reason.isEmpty())
    showMessage(saveFailure(name, reason), QStringLiteral("Save"), Buttons::Ok, Icon::Warning);
}

void MainWindow::mnuSaveAs_Click() {
  const std::optional<QString> chosen =
      files_->saveFileName(this, QStringLiteral("Save Input As"), QString::fromStdString(state_.fileName),
                           QStringLiteral("Win VEQ data files (*.dat);;All files (*)"));
  if (!chosen || chosen->isEmpty()) {
    showMessage(kCancelled);
    return;
  }
  // The dialog has already asked about replacing an existing file.
  const QString reason = writeWholeFile(*chosen, QByteArray::fromStdString(model::dataFileContent(state_)));
  if (!reason.isEmpty()) {
    showMessage(saveFailure(*chosen, reason), QStringLiteral("Save Input As"), Buttons::Ok, Icon::Warning);
    return;
  }
  state_.fileName = chosen->toStdString();
  // Save Input now has a file to rewrite.
  action("mnuSave")->setEnabled(true);
}

void MainWindow::mnuOpen_Click() {
  ResetResultPanes();
  // Hidden after Clear Strategy or Close File, the button cannot take the focus.
  if (cmdInputValuesAccept->isHidden() || !cmdInputValuesAccept->isEnabled()) {
    showMessage(kCancelled);
    return;
  }
  cmdInputValuesAccept->setFocus(Qt::OtherFocusReason);
}

void MainWindow::mnuCloseFile_Click() {
  txtFilename->clear();
  txtFilename->hide();
  ClearAllInputs();
  ClearResultPanes();
  action("mnuOpen")->setEnabled(true);
  state_.fileName.clear();
  setWindowTitle(QString::fromLatin1(kCaption));
  HideInputFields();
  HideResultPanes();
  action("mnuEdit")->setVisible(false);
  action("mnuRun")->setVisible(false);
  for (const char* item : {"mnuCloseFile", "mnuSave", "mnuSaveAs", "mnuPrintToFile", "mnuNoOfZones"})
    action(item)->setEnabled(false);
  txtComments->setText(QStringLiteral(" Welcome to Windows Veqmar (VEQ)"));
}

// ---- Printing and colours -----------------------------------------------------

void MainWindow::mnuPrintWorkspace_Click() {
  const QString kept = txtComments->text();
  // The printed image carries the caption in the comment box.
  txtComments->setText(windowTitle());
  const QImage image = grab().toImage();
  QString reason;
  if (!printer_->print(image, &reason))
    showMessage(QStringLiteral("The Workspace could not be printed."), QStringLiteral("Print Workspace Error..."),
                Buttons::Ok, Icon::Warning);
  txtComments->setText(kept);
}

void MainWindow::mnuPrintToFile_Click() {}

void MainWindow::mnuSetColor_Click() {}

void MainWindow::mnuSetDefaultColor_Click() { setBackground(client_, kDefaultColour); }

void MainWindow::mnuSetVantrelColors_Click() { setBackground(client_, kVantrelColour); }

}  // namespace veq::ui
