// Loading an input data file: at start-up from the command line, or from the
// window's right-click menu. No menu bar command reads these files. A design
// chosen in the explorer loads the same way.
#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <variant>

#include "model/datafile.h"
#include "platform/files.h"
#include "ui/explorerwindow.h"
#include "ui/inputarea.h"
#include "ui/mainwindow.h"
#include "ui/orderhistorydialog.h"
#include "ui/simulationdialog.h"

namespace veq::ui {

namespace {

// A real input data file is well under 1 KB; reading stops past this, so that
// a wrong choice such as a large binary file costs nothing.
constexpr qint64 kLargestInputFile = 64 * 1024;

// Why a file could not be read, as the end of the load's message.
QString notReadBecause(const platform::OpenFailure& failure) {
  return platform::whyNotOpened(failure) + QLatin1Char('.');
}

}  // namespace

std::optional<format::Error> MainWindow::loadInputFile(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  // Only a regular file is read, so a named pipe or a device is answered at
  // once instead of freezing the window.
  const auto bytes = platform::readRegularFile(path, kLargestInputFile);
  if (const auto* failure = std::get_if<platform::OpenFailure>(&bytes))
    return sayFailure(CommandMessage::LoadFailed, shown, notReadBecause(*failure));
  const QByteArray& content = std::get<QByteArray>(bytes);
  const auto read =
      model::readDataFile(std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
  if (const auto* error = std::get_if<model::DataFileError>(&read))
    return sayFailure(CommandMessage::LoadFailed, shown,
                      QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromStdString(error->message)));
  loadInputs(std::get<model::DataFileInputs>(read));
  return std::nullopt;
}

void MainWindow::loadInputs(const model::DataFileInputs& inputs) {
  model::DataFileInputs before{state_.strategyKind, {}};
  for (const model::Box box : model::kAllBoxes) before.values.push_back({box, inputs_->text(box).toStdString()});
  // The load's own New and strategy choice drop the undo of a load before.
  applyInputs(inputs);
  loadUndo_ = std::move(before);
  undoLoad_->setEnabled(true);
}

// Back to the strategy and the boxes of before the last load, the way the
// load itself went.
void MainWindow::undoLoad() {
  if (!loadUndo_) return;
  const model::DataFileInputs before = std::move(*loadUndo_);
  dropLoadUndo();
  applyInputs(before);
}

void MainWindow::dropLoadUndo() {
  loadUndo_.reset();
  if (undoLoad_) undoLoad_->setEnabled(false);
}

bool MainWindow::undoLoadTakes(QObject* watched, QEvent* event) const {
  if (event->type() != QEvent::ShortcutOverride || !loadUndo_) return false;
  if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) return false;
  const auto* box = qobject_cast<const QLineEdit*>(watched);
  return box && !box->isUndoAvailable();
}

void MainWindow::applyInputs(const model::DataFileInputs& inputs) {
  // New empties boxes whose check then fails (the pieces per SKU); the file's
  // values replace them at once, so those messages would only confuse.
  const QScopedValueRollback quiet(quiet_, true);
  mnuNew_Click();
  if (inputs.kind == model::StrategyKind::None) {
    // No strategy chosen in the file: the set-up of start-up.
    state_.strategyKind = model::StrategyKind::None;
    setupStrategy(model::StrategyKind::SopWithoutZoning);
  } else {
    chooseStrategy(inputs.kind);
  }
  for (const model::DataFileValue& value : inputs.values)
    inputs_->setText(value.box, QString::fromStdString(value.text));
}

ExplorerWindow* MainWindow::openExplorer() {
  if (!explorer_) {
    ExplorerStart start;
    if (state_.strategyKind != model::StrategyKind::None) start.kind = state_.strategyKind;
    for (const model::Box box : model::kAllBoxes) start.texts[static_cast<std::size_t>(box)] = inputs_->text(box);
    explorer_ = new ExplorerWindow(
        start, [this](const model::DataFileInputs& inputs) { loadInputs(inputs); }, *files_, this);
    explorer_->setAttribute(Qt::WA_DeleteOnClose);
  }
  explorer_->show();
  explorer_->raise();
  explorer_->activateWindow();
  return explorer_;
}

OrderHistoryDialog* MainWindow::openOrderHistory() {
  if (!orderDialog_) {
    OrderHistoryDialog::Window window;
    window.loaded = [this](std::shared_ptr<const orders::History> history, const QString& file) {
      orderHistory_ = std::move(history);
      orderHistoryFile_ = file;
      if (simulation_) simulation_->setOrderHistory(orderHistory_, orderHistoryFile_);
    };
    window.use = [this](const std::vector<TypedValue>& values) { return typeSuggestedValues(values); };
    orderDialog_ = new OrderHistoryDialog(*files_, *messages_, std::move(window), this);
    orderDialog_->setAttribute(Qt::WA_DeleteOnClose);
  }
  orderDialog_->show();
  orderDialog_->raise();
  orderDialog_->activateWindow();
  return orderDialog_;
}

OrderHistoryDialog* MainWindow::orderHistoryDialog() const { return orderDialog_.data(); }

void MainWindow::loadOrderHistoryChosen() { openOrderHistory()->chooseFile(); }

// As a planner types them: each box's change rule, then its lost-focus rule,
// with their messages; a box the current strategy does not show is skipped.
std::vector<model::Box> MainWindow::typeSuggestedValues(const std::vector<TypedValue>& values) {
  dropLoadUndo();
  std::vector<model::Box> skipped;
  for (const TypedValue& value : values) {
    if (inputs_->typable(value.box))
      inputs_->typeAndLeave(value.box, value.text);
    else
      skipped.push_back(value.box);
  }
  raise();
  activateWindow();
  return skipped;
}

void MainWindow::loadInputFileChosen() {
  const std::optional<QString> chosen = files_->openFileName(
      this, QStringLiteral("Load Input Data File"), QStringLiteral("Win VEQ data files (*.dat);;All files (*)"));
  if (chosen && !chosen->isEmpty()) loadInputFile(*chosen);
}

}  // namespace veq::ui
