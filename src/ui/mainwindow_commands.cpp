// Project, file, print, colour and utility commands: New, the two Exits, the
// calculator, No. Of Zones, Clear Results Window, the input data file, Print
// Workspace and the window colours; and the services they use.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QThread>

#include "model/datafile.h"
#include "platform/calculator.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "ui/comparisonview.h"
#include "ui/filenames.h"
#include "ui/inputarea.h"
#include "ui/look.h"
#include "ui/mainwindow.h"
#include "ui/qtservices.h"
#include "ui/report.h"
#include "ui/resultarea.h"

namespace veq::ui {

namespace {

using model::Box;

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

// The service given, or a real one kept in `own`.
template <typename Service, typename Make>
Service* given(Service* service, std::unique_ptr<Service>& own, Make make) {
  if (service) return service;
  own = make();
  return own.get();
}

}  // namespace

void MainWindow::takeServices(const Services& services) {
  messages_ = given(services.messages, ownMessages_, [] { return std::make_unique<QtMessageService>(); });
  files_ = given(services.files, ownFiles_, [] { return std::make_unique<QtFileDialogService>(); });
  printer_ = given(services.printer, ownPrinter_, [] { return platform::makeDefaultPrinter(); });
  calculator_ = given(services.calculator, ownCalculator_, [] { return std::make_unique<LazyCalculator>(); });
  clock_ = services.clock ? services.clock : [] { return QDateTime::currentDateTime(); };
}

// ---- Project commands -------------------------------------------------------

void MainWindow::mnuNew_Click() {
  dropLoadUndo();
  menus_.enter(WindowState::NewProject);
  // Clear Data Input still sees the previous strategy: New keeps strategyKind.
  inputs_->fill(model::clearAllInputs());
  inputs_->fill(model::clearDataInputs(state_.strategyKind));
  // Before the set-up, which shows the panes only where no grid covers them.
  comparison_->hideGrids();
  setupStrategy(model::StrategyKind::None);
  ClearResultPanes();
  txtComments->setText(QStringLiteral("   New project...!"));
  txtFilename->clear();
  txtFilename->hide();
  // Replaces the "[Untitled]" caption the set-up gave.
  setWindowTitle(QString::fromLatin1(kCaption));
  inputs_->setBoxEnabled(Box::Nz, true);
  inputs_->setBoxEnabled(Box::Nch, true);
  results_->hideFloorPlan();
  inputs_->showFrames();
}

void MainWindow::mnuExit_Click() {
  if (say(CommandMessage::ConfirmExit) == Answer::Yes) endProgram();
}

// Ends the program: the window closes and the event loop, if one runs, ends.
// Without a running loop (window tests drive the window directly) exit()
// would make every later event loop return at once, so it is not called.
void MainWindow::endProgram() {
  close();
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

// ---- Utility commands ---------------------------------------------------------

void MainWindow::mnuCalculator_Click() {
  // The answer may come later (a started calculator is waited for); the
  // window stays responsive meanwhile, and a closed window gets no answer.
  calculator_->launch(this, [this](bool found) {
    if (!found) say(CommandMessage::NoCalculator);
  });
}

void MainWindow::mnuNoOfZones_Click() {
  inputs_->setBoxEnabled(Box::Nz, say(CommandMessage::NoOfZonesAccess) == Answer::Yes);
}

void MainWindow::mnuClearResultsWindow_Click() {
  results_->clear(ResultArea::Pane::Intermediate);
  results_->clear(ResultArea::Pane::Final);
}

// ---- Input data file ----------------------------------------------------------

void MainWindow::mnuSave_Click() {
  const QString name = QString::fromStdString(state_.fileName);
  if (name.isEmpty()) {
    say(CommandMessage::NoFileToSave);
    return;
  }
  if (say(CommandMessage::FileExists, name) != Answer::Yes) return;
  writeFailure(platform::writeWholeFile(name, QByteArray::fromStdString(model::dataFileContent(state_))),
               CommandMessage::SaveFailed);
}

void MainWindow::mnuSaveAs_Click() {
  const std::optional<QString> chosen =
      files_->saveFileName(this, QStringLiteral("Save Input As"), QString::fromStdString(state_.fileName),
                           QStringLiteral("Win VEQ data files (*.dat);;All files (*)"));
  if (!chosen || chosen->isEmpty()) {
    say(CommandMessage::Cancelled);
    return;
  }
  // The dialog has already asked about replacing an existing file.
  if (writeFailure(platform::writeWholeFile(*chosen, QByteArray::fromStdString(model::dataFileContent(state_))),
                   CommandMessage::SaveAsFailed))
    return;
  state_.fileName = chosen->toStdString();
  // Save Input now has a file to rewrite.
  menus_.enter(WindowState::FileNamed);
}

void MainWindow::mnuOpen_Click() {
  ClearResultPanes();
  // Hidden after Clear Strategy or Close File, the button cannot take the focus.
  if (!results_->focusAccept()) say(CommandMessage::Cancelled);
}

void MainWindow::mnuCloseFile_Click() {
  dropLoadUndo();
  txtFilename->clear();
  txtFilename->hide();
  inputs_->fill(model::clearAllInputs());
  ClearResultPanes();
  state_.fileName.clear();
  setWindowTitle(QString::fromLatin1(kCaption));
  HideInputFields();
  HideResultPanes();
  menus_.enter(WindowState::FileClosed);
  txtComments->setText(QStringLiteral(" Welcome to Windows Veqmar (VEQ)"));
}

// ---- Printing and colours -----------------------------------------------------

void MainWindow::mnuPrintWorkspace_Click() {
  const QString kept = txtComments->text();
  // The printed image carries the caption in the comment box.
  txtComments->setText(windowTitle());
  const QImage image = grab().toImage();
  const platform::PrintResult printed = printer_->print(image);
  if (const auto* failure = std::get_if<platform::PrintFailure>(&printed))
    say(CommandMessage::PrintFailed, failure->reason);
  txtComments->setText(kept);
}

// What Print Results to File proposes: the strategy the caption names (the
// one set up at start-up has no kind of its own yet) and its latest run.
QString MainWindow::reportName() const {
  const auto runs = history_.runCount(history::familyOf(state_.strategyKind));
  const QString strategy = windowTitle().section(QStringLiteral(" - "), 1);
  return nameFromWords({strategy, QStringLiteral("run"), QString::number(runs)}, QStringLiteral("pdf"));
}

// The report of the latest run and of the family's runs, as PDF (the
// default) or text. Enabled from a run until the next acceptance, as ever.
void MainWindow::mnuPrintToFile_Click() {
  const std::optional<QString> name = files_->saveFileName(this, QStringLiteral("Print Results to File"), reportName(),
                                                           QStringLiteral("PDF files (*.pdf);;Text files (*.txt)"));
  if (!name || name->isEmpty()) {
    say(CommandMessage::Cancelled);
    return;
  }
  history::ReportView view;
  view.caption = windowTitle().toStdString();
  view.date = QLocale::c().toString(clock_(), QStringLiteral("d MMMM yyyy, HH:mm")).toStdString();
  for (const auto pane : {ResultArea::Pane::Input, ResultArea::Pane::Intermediate, ResultArea::Pane::Final})
    view.panes[static_cast<std::size_t>(pane)] = {results_->caption(pane).toStdString(), results_->lines(pane)};
  view.floorPlanAisles = results_->floorPlanAisles();
  view.kind = state_.strategyKind;
  view.warning = results_->warning().toStdString();
  writeFailure(writeReport(*name, history::makeReport(view, history_), results_->floorPlanLines()),
               CommandMessage::ReportFailed);
}

// Only the window's own background: labels are transparent and show it, the
// panes, boxes, grids and graph keep their own colours.
void MainWindow::setBackground(const QColor& colour) {
  QPalette p = client_->palette();
  p.setColor(QPalette::Window, colour);
  client_->setPalette(p);
}

}  // namespace veq::ui
