// The window itself: start-up, its parts, the table that binds the menu
// items to their commands, and the commands of the inputs, the strategies,
// Accept Input, Perform Analysis, the grids and the graph.
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <cmath>
#include <variant>

#include "format/numberforms.h"
#include "model/acceptance.h"
#include "model/analysis.h"
#include "model/plausibility.h"
#include "model/strategy.h"
#include "platform/calculator.h"
#include "platform/printer.h"
#include "ui/comparisonview.h"
#include "ui/inputarea.h"
#include "ui/look.h"
#include "ui/resultarea.h"
#include "ui/resultsgraph.h"
#include "ui/simulationdialog.h"
#include "ui/twips.h"
#include "ui/windowmenu.h"
#include "ui/windowplace.h"

namespace veq::ui {

namespace {

using model::Box;
using model::Check;
using model::StrategyKind;
using Pane = ResultArea::Pane;

constexpr int kOuterWidthTwips = 9600;
constexpr int kOuterHeightTwips = 7200;
const QColor kBackground(255, 255, 128);

// The grid commands of each family.
struct FamilyCommands {
  MenuId gridOn;
  MenuId gridOff;
  MenuId gridErase;
  MenuId exportGrid;
  CommandMessage eraseQuestion;
  const char* exportName;
  // The menu changes of the family's first run (on, off and erase become reachable).
  std::optional<WindowState> firstRun;
};
constexpr std::array<FamilyCommands, model::kFamilyCount> kFamilyCommands{{
    {MenuId::mnuSOPSWPGrid, MenuId::mnuSOPSWPGridOff, MenuId::mnuSOPSWPGridErase, MenuId::mnuSOPSWPResultsGrid,
     CommandMessage::EraseSopSwpGrid, "sop-swp-results.txt", std::nullopt},
    {MenuId::mnuPASGrid, MenuId::mnuPASGridOff, MenuId::mnuPASGridErase, MenuId::mnuPASResultsGrid,
     CommandMessage::ErasePasGrid, "pas-results.txt", WindowState::PasGridsReached},
}};
const FamilyCommands& commandsOf(history::Family f) { return kFamilyCommands[static_cast<std::size_t>(f)]; }

}  // namespace

MainWindow::MainWindow(Services services, QWidget* parent) : QMainWindow(parent), menus_(*this) {
  setObjectName(QStringLiteral("frmWVEQ"));
  takeServices(services);

  // Fixed single border: minimise and close, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromLatin1(kCaption));

  bindCommands();
  buildClientArea();
  installEventFilter(this);
  Form_Load();
  bindLoadUndo();
}

// Ctrl+Z undoes the last load. No menu item shows it: the window's own
// action, enabled only while there is a load to undo. A box keeps the key
// while it has an edit of its own to undo; one without hands it on.
void MainWindow::bindLoadUndo() {
  undoLoad_ = new QAction(this);
  undoLoad_->setObjectName(QStringLiteral("actUndoLoad"));
  undoLoad_->setShortcut(QKeySequence::Undo);
  undoLoad_->setShortcutContext(Qt::WindowShortcut);
  undoLoad_->setEnabled(false);
  addAction(undoLoad_);
  connect(undoLoad_, &QAction::triggered, this, &MainWindow::undoLoad);
  for (QLineEdit* box : client_->findChildren<QLineEdit*>()) {
    box->installEventFilter(this);
    // Later typing makes the load's undo stale.
    connect(box, &QLineEdit::textEdited, this, &MainWindow::dropLoadUndo);
  }
}

MainWindow::~MainWindow() {
  // The child widgets outlive this part of the object; no rule may run on
  // the focus changes and text changes of their destruction.
  destroying_ = true;
  removeEventFilter(this);
  for (QLineEdit* box : client_->findChildren<QLineEdit*>()) box->removeEventFilter(this);
  comparison_.reset();
  inputs_.reset();
  results_.reset();
}

void MainWindow::bindCommands() {
  using Run = void (*)(MainWindow&);
  struct Command {
    MenuId id;
    Run run;
  };
  static constexpr Command kCommands[] = {
      {MenuId::mnuProjectExit, [](MainWindow& w) { w.endProgram(); }},
      {MenuId::mnuNew, [](MainWindow& w) { w.mnuNew_Click(); }},
      {MenuId::mnuOpen, [](MainWindow& w) { w.mnuOpen_Click(); }},
      {MenuId::mnuCloseFile, [](MainWindow& w) { w.mnuCloseFile_Click(); }},
      {MenuId::mnuSave, [](MainWindow& w) { w.mnuSave_Click(); }},
      {MenuId::mnuSaveAs, [](MainWindow& w) { w.mnuSaveAs_Click(); }},
      {MenuId::mnuPrintWorkspace, [](MainWindow& w) { w.mnuPrintWorkspace_Click(); }},
      {MenuId::mnuPrintToFile, [](MainWindow& w) { w.mnuPrintToFile_Click(); }},
      {MenuId::mnuExit, [](MainWindow& w) { w.mnuExit_Click(); }},
      {MenuId::mnuAcceptDefaults, [](MainWindow& w) { w.mnuAcceptDefaults_Click(); }},
      {MenuId::mnuClearDefaults, [](MainWindow& w) { w.mnuClearDefaults_Click(); }},
      {MenuId::mnuClearDataInput, [](MainWindow& w) { w.mnuClearDataInput_Click(); }},
      {MenuId::mnuClearStrategy, [](MainWindow& w) { w.mnuClearStrategy_Click(); }},
      {MenuId::mnuPerformAnalysis, [](MainWindow& w) { w.mnuPerformAnalysis_Click(); }},
      {MenuId::mnuClearResultsWindow, [](MainWindow& w) { w.mnuClearResultsWindow_Click(); }},
      {MenuId::mnuNoOfZones, [](MainWindow& w) { w.mnuNoOfZones_Click(); }},
      {MenuId::mnuSetColor, [](MainWindow&) {}},
      {MenuId::mnuSetDefaultColor, [](MainWindow& w) { w.setBackground(QColor(192, 255, 255)); }},  // light cyan
      // Light yellow, the window's design colour.
      {MenuId::mnuSetVantrelColors, [](MainWindow& w) { w.setBackground(kBackground); }},
      {MenuId::mnuCalculator, [](MainWindow& w) { w.mnuCalculator_Click(); }},
      {MenuId::mnuResultsGraph, [](MainWindow& w) { w.showGraph(false); }},
      {MenuId::mnuEnlargedGraph, [](MainWindow& w) { w.showGraph(true); }},
      {MenuId::mnuHideResutsGraph, [](MainWindow& w) { w.mnuHideResutsGraph_Click(); }},
      {MenuId::mnuContents, [](MainWindow& w) { w.say(CommandMessage::HelpContents); }},
      // The Help menu's logo has nothing to show.
      {MenuId::mnuShowLogo, [](MainWindow&) {}},
      {MenuId::mnuAbout, [](MainWindow& w) { w.say(CommandMessage::About); }},
  };
  for (const Command& c : kCommands) menus_.bind(c.id, [this, run = c.run] { run(*this); });
  for (const model::Strategy& s : model::kStrategies) {
    if (model::chosen(s)) menus_.bind(itemsOf(s.kind).item, [this, kind = s.kind] { chooseStrategy(kind); });
  }
  for (const history::Family f : model::kAllFamilies) {
    const FamilyCommands& c = commandsOf(f);
    menus_.bind(c.gridOn, [this, f] { showGrid(f); });
    menus_.bind(c.gridOff, [this, f] { hideGrid(f); });
    menus_.bind(c.gridErase, [this, f] { eraseGrid(f); });
    menus_.bind(c.exportGrid, [this, f] { exportGrid(f); });
  }
  for (const GraphBackground& b : kGraphBackgrounds)
    menus_.bind(b.item, [this, index = b.index] { comparison_->setGraphBackground(index); });
#ifndef NDEBUG
  for (const MenuItem& row : menuTable())
    Q_ASSERT_X(!row.hasCommand() || menus_.isBound(row.id), "bindCommands", row.name.data());
#endif
}

void MainWindow::buildClientArea() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("clientArea"));
  client_->setAutoFillBackground(true);
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, kBackground);
  pal.setColor(QPalette::WindowText, Qt::black);
  client_->setPalette(pal);
  client_->setFont(windowFont(true));
  setCentralWidget(client_);

  inputs_ = std::make_unique<InputArea>(client_, state_, menus_);
  connect(inputs_.get(), &InputArea::failed, this, &MainWindow::boxFailed);
  results_ = std::make_unique<ResultArea>(client_);
  connect(results_.get(), &ResultArea::acceptClicked, this, &MainWindow::cmdInputValuesAccept_Click);

  txtFilename = new QLineEdit(client_);
  txtFilename->setObjectName(QStringLiteral("txtFilename"));
  txtFilename->setGeometry(twipsRect(60, 6270, 4910, 285));
  txtFilename->hide();

  windowMenu_ = new WindowMenu(
      client_, menus_,
      {[this] { loadInputFileChosen(); }, [this] { loadOrderHistoryChosen(); }, [this] { openExplorer(); },
       [this] { checkBySimulation(); }, [this] { return canCheckBySimulation(); }});

  txtComments = new QLineEdit(client_);
  txtComments->setObjectName(QStringLiteral("txtComments"));
  txtComments->setGeometry(twipsRect(5040, 6270, 4455, 285));
  txtComments->hide();

  menus_.guardShortcuts(txtFilename);
  menus_.guardShortcuts(txtComments);

  comparison_ = std::make_unique<ComparisonView>(client_, history_);
  connect(comparison_.get(), &ComparisonView::gridDoubleClicked, this, &MainWindow::hideGrid);
  connect(comparison_.get(), &ComparisonView::exportRequested, this, &MainWindow::exportGrid);
  connect(comparison_.get(), &ComparisonView::graphClicked, this, [this] { showGraph(false); });
  connect(comparison_.get(), &ComparisonView::graphEnlargeRequested, this, [this] { showGraph(true); });
  connect(comparison_.get(), &ComparisonView::graphNormalSizeRequested, this, [this] { showGraph(false); });
  connect(comparison_.get(), &ComparisonView::graphSavePictureRequested, this, &MainWindow::saveGraphPicture);
}

// ---- Start-up --------------------------------------------------------------

void MainWindow::fitOuterSize() {
  const QSize outer(twipsToPx(kOuterWidthTwips), twipsToPx(kOuterHeightTwips));
  const QSize frame = frameGeometry().size() - geometry().size();
  setFixedSize(outer - frame);
}

void MainWindow::centreOnScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QRect outer = frameGeometry();
  // In twips and single precision, from the size as read back; no clamping.
  const float top = (static_cast<float>(pxToTwips(area.height())) - static_cast<float>(pxToTwips(outer.height()))) / 2;
  const float left = (static_cast<float>(pxToTwips(area.width())) - static_cast<float>(pxToTwips(outer.width()))) / 2;
  move(area.x() + twipsToPx(static_cast<int>(std::lround(left))),
       area.y() + twipsToPx(static_cast<int>(std::lround(top))));
}

void MainWindow::Form_Load() {
  fitOuterSize();
  if (!rememberWindowPlace(this, QStringLiteral("main"))) centreOnScreen();
  show();
  txtComments->show();
  // Step 5, clearing the window's own drawing surface: the window draws
  // nothing of its own.
  history_ = history::History{};
  latestRuns_ = {};
  setupStrategy(StrategyKind::SopWithoutZoning);
  inputs_->fill(model::defaultInputs());
}

// ---- Events ------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (destroying_) return false;

  if (watched == this) {
    // A window manager reports the frame only after the window is shown:
    // then the outer size is corrected once and the window centred again.
    if (!frameFitted_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        frameGeometry().size() != geometry().size()) {
      frameFitted_ = true;
      fitOuterSize();
      if (!rememberWindowPlace(this, QStringLiteral("main"))) centreOnScreen();
    }
    return false;
  }

  if (undoLoadTakes(watched, event)) {
    event->ignore();
    return true;
  }
  if (watched == txtComments && event->type() == QEvent::MouseButtonDblClick) txtComments->clear();
  return false;
}

// ---- Messages ------------------------------------------------------------------

Answer MainWindow::showMessage(const MessageRequest& request) {
  return quiet_ ? request.defaultButton : messages_->show(this, request);
}

namespace {

// A command message's text with its arguments filled in.
QString commandText(const CommandMessageRow& row, const QString& arg1, const QString& arg2) {
  QString text = qs(row.text);
  // One pass over the text, so that a file name holding "%2" stays as it is.
  if (text.contains(QLatin1String("%2")))
    text = text.arg(arg1, arg2);
  else if (text.contains(QLatin1String("%1")))
    text = text.arg(arg1);
  return text;
}

}  // namespace

Answer MainWindow::say(CommandMessage message, const QString& arg1, const QString& arg2) {
  const CommandMessageRow& row = kCommandMessages[static_cast<std::size_t>(message)];
  return showMessage({commandText(row, arg1, arg2), qs(row.title), row.buttons, row.icon, row.defaultButton});
}

format::Error MainWindow::sayFailure(CommandMessage message, const QString& arg1, const QString& arg2) {
  const CommandMessageRow& row = kCommandMessages[static_cast<std::size_t>(message)];
  say(message, arg1, arg2);
  return {commandText(row, arg1, arg2).toStdString(), std::string(row.title)};
}

std::optional<format::Error> MainWindow::writeFailure(const platform::WriteResult& result, CommandMessage message) {
  const auto* failure = std::get_if<platform::WriteFailure>(&result);
  if (!failure) return std::nullopt;
  return sayFailure(message, QDir::toNativeSeparators(failure->path), failure->reason);
}

// ---- Shared procedures ---------------------------------------------------------

void MainWindow::ShowResultPanes() { results_->show(); }

void MainWindow::HideResultPanes() { results_->hide(); }

void MainWindow::ClearResultPanes() {
  results_->clear();
  menus_.enter(WindowState::PanesCleared);
}

void MainWindow::ShowInputFields() {
  inputs_->showCommonFields();
  menus_.enter(WindowState::InputFieldsShown);
}

void MainWindow::HideInputFields() {
  inputs_->hideFields();
  menus_.enter(WindowState::InputFieldsHidden);
}

void MainWindow::DrawFloorPlan() { results_->drawFloorPlan(state_.I); }

// ---- Input boxes and the Edit menu ---------------------------------------------

void MainWindow::boxFailed(Box b, Check check) {
  const model::BoxRule& r = model::rule(b);
  showMessage({qs(r.message), qs(r.title), Buttons::Ok, Icon::Critical, Answer::Ok});
  // The reset runs the change rule of this box again, nested, before the
  // failure goes on.
  inputs_->setText(b, qs(check == Check::Loose ? r.looseReset : r.strictReset));
  if (r.failureClearsPanes) ClearResultPanes();
  menus_.enter(WindowState::BoxFailed);
}

void MainWindow::mnuAcceptDefaults_Click() {
  dropLoadUndo();
  menus_.enter(WindowState::DefaultsFilling);
  inputs_->fill(model::defaultInputs());
  menus_.enter(WindowState::DefaultsFilled);
}

void MainWindow::mnuClearDefaults_Click() {
  dropLoadUndo();
  inputs_->fill(model::clearAllInputs());
}

void MainWindow::mnuClearDataInput_Click() {
  dropLoadUndo();
  inputs_->fill(model::clearDataInputs(state_.strategyKind));
  menus_.enter(WindowState::DataInputCleared);
}

// ---- Strategies -------------------------------------------------------------------

void MainWindow::setupStrategy(StrategyKind kind) {
  const model::Strategy& s = model::strategy(kind);
  setWindowTitle(QString::fromLatin1(kCaption) + QStringLiteral(" - ") + qs(s.caption));
  menus_.enter(WindowState::StrategySetUp, kind);
  ShowInputFields();
  inputs_->showStrategyFields(s);
  // A grid on screen covers the panes' place: they come back when it goes.
  if (!comparison_->gridVisible()) ShowResultPanes();
  inputs_->setBoxEnabled(Box::Nz, s.zoning);
  inputs_->setBoxEnabled(Box::Nch, !s.oneOrderPerBatch);
  txtComments->setText(QString());
  followLatestRun();
}

void MainWindow::chooseStrategy(StrategyKind kind) {
  dropLoadUndo();
  const model::Strategy& s = model::strategy(kind);
  ClearResultPanes();
  state_.strategyKind = kind;
  setupStrategy(kind);
  // Only SOP without zoning writes values: one zone, one order per batch.
  const bool writesOnes = kind == StrategyKind::SopWithoutZoning;
  if (writesOnes) inputs_->setText(Box::Nz, QStringLiteral("1"));
  inputs_->setBoxEnabled(Box::Nz, s.zoning);
  if (writesOnes) inputs_->setText(Box::Nch, QStringLiteral("1"));
  inputs_->setBoxEnabled(Box::Nch, !s.oneOrderPerBatch);
  menus_.enter(WindowState::StrategyChosen);
  inputs_->showFrames();
}

void MainWindow::mnuClearStrategy_Click() {
  dropLoadUndo();
  state_.strategyKind = StrategyKind::None;
  setWindowTitle(QString::fromLatin1(kCaption));
  menus_.enter(WindowState::StrategyCleared);
  HideInputFields();
  HideResultPanes();
  inputs_->fill(model::clearDataInputs(state_.strategyKind));
  txtComments->setText(QStringLiteral("Strategies Cleared."));
  results_->hideFloorPlan();
  inputs_->hideFrames();
}

// ---- Accept Input ----------------------------------------------------------

void MainWindow::cmdInputValuesAccept_Click() {
  menus_.enter(WindowState::AcceptPressed);
  ClearResultPanes();
  const model::Acceptance acceptance = model::decideAcceptance(state_);
  for (std::size_t i = 0; i < acceptance.lines.size(); ++i) {
    results_->print(Pane::Input, acceptance.lines[i]);
    if (i == 0 && acceptance.drawFloorPlan) DrawFloorPlan();
  }
  if (!acceptance.complete) {
    showMessage(
        {qs(model::kMissingInputsMessage), qs(model::kMissingInputsTitle), Buttons::Ok, Icon::Critical, Answer::Ok});
    menus_.enter(WindowState::InputsMissing);
    return;
  }
  menus_.enter(WindowState::InputsAccepted);

  switch (acceptance.pickerCheck) {
    case model::PickerCheck::NotApplicable:
    case model::PickerCheck::Whole:
      return;
    case model::PickerCheck::TooFewPickers:
      showMessage(
          {qs(model::kTooFewPickersMessage), qs(model::kTooFewPickersTitle), Buttons::Ok, Icon::Critical, Answer::Ok});
      results_->clear(Pane::Input);
      return;
    case model::PickerCheck::NotWhole:
      break;
  }

  const Answer answer = showMessage(
      {qs(model::kRoundingMessage), qs(model::kRoundingTitle), Buttons::YesNoCancel, Icon::Information, Answer::Yes});
  results_->clear(Pane::Input);
  if (answer != Answer::Yes && answer != Answer::No) return;
  // Rounding up past the largest count the field holds would overflow; the
  // count is then left as it is, as after Cancel.
  if (answer == Answer::Yes && !acceptance.yesFits) return;
  state_.pickersPerZoneUp = acceptance.pickersPerZoneUp;
  state_.pickersPerZoneDown = acceptance.pickersPerZoneDown;
  state_.Npick = answer == Answer::Yes ? acceptance.npickIfYes : acceptance.npickIfNo;
  inputs_->setText(Box::Npick, QString::fromStdString(format::numberText(state_.Npick)));
}

// ---- Perform Analysis -------------------------------------------------------

void MainWindow::mnuPerformAnalysis_Click() {
  dropLoadUndo();
  auto outcome = model::performAnalysis(state_);
  if (const auto* error = std::get_if<model::RunError>(&outcome)) {
    // A run that cannot give real numbers changes nothing but the two result
    // panes, which would otherwise show an earlier run as if it were this one.
    showMessage(
        {QString::fromStdString(error->message), qs(model::kRunFailedTitle), Buttons::Ok, Icon::Critical, Answer::Ok});
    results_->clear(Pane::Intermediate);
    results_->clear(Pane::Final);
    return;
  }
  const model::RunResult& run = std::get<model::RunResult>(outcome);
  state_ = run.state;

  results_->clear(Pane::Intermediate);
  results_->print(Pane::Intermediate, run.intermediate);
  if (run.solverRan) txtComments->setText(QString::fromStdString(format::numberText(run.solver.shownAfterLastPass)));

  results_->clear(Pane::Final);
  results_->print(Pane::Final, run.finals);
  // Where the planner reads the numbers: the model's doubt about them.
  const std::optional<std::string_view> doubt = model::implausibility(run);
  results_->setWarning(doubt ? QString::fromUtf8(doubt->data(), static_cast<qsizetype>(doubt->size())) : QString());
  history::recordRun(history_, run);
  const history::Family family = history::familyOf(state_.strategyKind);
  latestRuns_[static_cast<std::size_t>(family)] = run;
  comparison_->fill(family);
  if (const auto firstRun = commandsOf(family).firstRun) menus_.enter(*firstRun);

  menus_.enter(WindowState::AnalysisRun);
  DrawFloorPlan();
  if (comparison_->graphVisible()) comparison_->drawGraph(state_.strategyKind);
  followLatestRun();
}

// ---- Check by Simulation -----------------------------------------------------

bool MainWindow::canCheckBySimulation() const {
  const history::Family family = history::familyOf(state_.strategyKind);
  return history_.runCount(family) > 0 && latestRuns_[static_cast<std::size_t>(family)].has_value();
}

SimulationDialog* MainWindow::simulationDialog() const { return simulation_.data(); }

// One dialog at a time: a new check replaces the one open, whose work stops.
void MainWindow::checkBySimulation() {
  if (!canCheckBySimulation()) return;
  if (simulation_) delete simulation_.data();
  const history::Family family = history::familyOf(state_.strategyKind);
  simulation_ = new SimulationDialog(*latestRuns_[static_cast<std::size_t>(family)], history_.runCount(family), this);
  simulation_->setAttribute(Qt::WA_DeleteOnClose);
  simulation_->setOrderHistory(orderHistory_, orderHistoryFile_);
  simulation_->show();
}

// The open check follows the current family's latest run, or says it has none.
void MainWindow::followLatestRun() {
  if (!simulation_) return;
  const history::Family family = history::familyOf(state_.strategyKind);
  const auto& latest = latestRuns_[static_cast<std::size_t>(family)];
  simulation_->followRun(family, canCheckBySimulation() ? &*latest : nullptr, history_.runCount(family));
}

// ---- Grids and graph ---------------------------------------------------------

void MainWindow::showGrid(history::Family family) {
  comparison_->showGrid(family);
  HideResultPanes();
}

void MainWindow::hideGrid(history::Family family) {
  comparison_->hideGrid(family);
  // The other family's grid, if shown, keeps covering the panes' place.
  if (!comparison_->gridVisible()) ShowResultPanes();
}

void MainWindow::eraseGrid(history::Family family) {
  if (say(commandsOf(family).eraseQuestion) == Answer::Yes) comparison_->eraseGrid(family);
}

// The export of a whole grid: written completely to the chosen file or not at
// all. Only a cancelled dialog is reported as such.
void MainWindow::exportGrid(history::Family family) {
  history_.of(family).exportColumn = 1;
  const FamilyCommands& c = commandsOf(family);
  const std::optional<QString> name =
      files_->saveFileName(this, qs(menuItem(c.exportGrid).caption), QString::fromLatin1(c.exportName),
                           QStringLiteral("Text files (*.txt);;All files (*)"));
  if (!name || name->isEmpty()) {
    say(CommandMessage::Cancelled);
    return;
  }
  writeFailure(platform::writeWholeFile(*name, QByteArray::fromStdString(history::exportFile(history_, family))),
               CommandMessage::ExportFailed);
}

void MainWindow::showGraph(bool enlarged) {
  comparison_->placeGraph(enlarged);
  comparison_->drawGraph(state_.strategyKind);
}

void MainWindow::mnuHideResutsGraph_Click() {
  comparison_->placeGraph(false);
  comparison_->hideGraph();
}

void MainWindow::saveGraphPicture() {
  const std::optional<QString> name =
      files_->saveFileName(this, QStringLiteral("Save Picture..."), QStringLiteral("results-graph.png"),
                           QStringLiteral("PNG images (*.png)"));
  if (!name || name->isEmpty()) return;
  writeFailure(comparison_->saveGraphPicture(*name), CommandMessage::PictureFailed);
}

}  // namespace veq::ui
