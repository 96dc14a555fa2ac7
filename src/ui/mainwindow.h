#pragma once
// The one window of the program, frmWVEQ. It owns the analysis state and the
// run history, and its parts: the menu bar, the input area, the result area
// and the comparison view. The window keeps the order of steps of each
// command; the parts keep their widgets. Commands live in mainwindow.cpp
// (start-up, inputs, strategies, Accept Input, Perform Analysis, grids and
// graph) and mainwindow_commands.cpp (project, file, print, colour and utility
// commands).

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "format/error.h"
#include "history/history.h"
#include "model/analysis.h"
#include "model/boxes.h"
#include "model/datafile.h"
#include "model/state.h"
#include "orders/history.h"
#include "platform/files.h"
#include "ui/commandmessages.h"
#include "ui/menubar.h"
#include "ui/services.h"

class QAction;
class QLineEdit;

namespace veq::ui {

class ComparisonView;
class ExplorerWindow;
class InputArea;
class OrderHistoryDialog;
struct TypedValue;
class ResultArea;
class SimulationDialog;
class WindowMenu;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Services services = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  const model::AnalysisState& state() const { return state_; }
  const history::History& history() const { return history_; }
  QAction* action(MenuId id) const { return menus_.action(id); }
  // Whether the item's click runs a command.
  bool handles(MenuId id) const { return menus_.isBound(id); }
  // Runs an item's command as its click would, whatever the item's state;
  // for tests, which reach items the menus hide.
  void runCommand(MenuId id) { menus_.run(id); }

  // The window's caption without strategy suffix.
  static constexpr const char* kCaption = "Windows VEQ (2.00)";

  // Leaves the window as New, choosing the file's strategy and typing its
  // values would, without the messages of the boxes emptied on the
  // way. A file that cannot be loaded is reported, naming the file and the
  // line, and changes nothing; the report is returned, nothing when the file
  // was loaded.
  std::optional<format::Error> loadInputFile(const QString& path);
  // The same for inputs already read and checked (a design chosen in the
  // explorer). Undoable: Ctrl+Z brings back the strategy and the boxes of
  // before the last load, until the next typing or run.
  void loadInputs(const model::DataFileInputs& inputs);
  // Whether Ctrl+Z would undo a load.
  bool canUndoLoad() const { return loadUndo_.has_value(); }

  // Opens the design explorer on the current strategy and box values, or
  // brings the open one to the front.
  ExplorerWindow* openExplorer();

  // "Load Order History...": opens the order history dialog, or brings the
  // open one to the front (null until opened, and once closed).
  OrderHistoryDialog* openOrderHistory();
  OrderHistoryDialog* orderHistoryDialog() const;
  // The history loaded last and its file, kept when the dialog closes; null
  // and empty before any.
  std::shared_ptr<const orders::History> orderHistory() const { return orderHistory_; }
  const QString& orderHistoryFile() const { return orderHistoryFile_; }

  // "Check by Simulation...": whether the current family has a run, and the
  // dialog that checks its latest run (null until opened, and once closed).
  bool canCheckBySimulation() const;
  SimulationDialog* simulationDialog() const;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;

  // ---- Start-up and the window's own events ----------------------------------
  void takeServices(const Services& services);
  void bindCommands();
  void bindLoadUndo();
  void buildClientArea();
  void Form_Load();
  void fitOuterSize();
  void centreOnScreen();

  // ---- Shared procedures ------------------------------------------------------
  void ShowResultPanes();
  void HideResultPanes();
  void ClearResultPanes();
  void ShowInputFields();
  void HideInputFields();
  void setupStrategy(model::StrategyKind kind);
  void chooseStrategy(model::StrategyKind kind);
  void DrawFloorPlan();
  void boxFailed(model::Box box, model::Check check);
  // The message box of a command; args fill %1, %2 of its text.
  Answer say(CommandMessage message, const QString& arg1 = {}, const QString& arg2 = {});
  // Shows a failure's message box and returns what it said.
  format::Error sayFailure(CommandMessage message, const QString& arg1 = {}, const QString& arg2 = {});
  // Nothing when the file was written; otherwise shows `message` with the
  // file and the reason, and returns it.
  std::optional<format::Error> writeFailure(const platform::WriteResult& result, CommandMessage message);
  Answer showMessage(const MessageRequest& request);
  void endProgram();

  // ---- Commands ---------------------------------------------------------------
  void mnuPerformAnalysis_Click();
  void cmdInputValuesAccept_Click();
  void mnuClearStrategy_Click();
  void mnuAcceptDefaults_Click();
  void mnuClearDefaults_Click();
  void mnuClearDataInput_Click();
  void showGrid(history::Family family);
  void hideGrid(history::Family family);
  void eraseGrid(history::Family family);
  void exportGrid(history::Family family);
  void showGraph(bool enlarged);
  void mnuHideResutsGraph_Click();
  void saveGraphPicture();
  void mnuNew_Click();
  void mnuExit_Click();
  void mnuCalculator_Click();
  void mnuNoOfZones_Click();
  void mnuClearResultsWindow_Click();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  void mnuOpen_Click();
  void mnuCloseFile_Click();
  void mnuPrintWorkspace_Click();
  void mnuPrintToFile_Click();
  QString reportName() const;
  void setBackground(const QColor& colour);
  void loadInputFileChosen();
  void applyInputs(const model::DataFileInputs& inputs);
  void undoLoad();
  void dropLoadUndo();
  // Whether a Ctrl+Z pressed in the box `watched` is the window's: a box with
  // an edit of its own to undo keeps the key.
  bool undoLoadTakes(QObject* watched, QEvent* event) const;
  void checkBySimulation();
  void followLatestRun();
  void loadOrderHistoryChosen();
  std::vector<model::Box> typeSuggestedValues(const std::vector<TypedValue>& values);

  // ---- Services ---------------------------------------------------------------
  std::unique_ptr<MessageService> ownMessages_;
  std::unique_ptr<FileDialogService> ownFiles_;
  std::unique_ptr<platform::WorkspacePrinter> ownPrinter_;
  std::unique_ptr<platform::CalculatorService> ownCalculator_;
  MessageService* messages_ = nullptr;
  FileDialogService* files_ = nullptr;
  platform::WorkspacePrinter* printer_ = nullptr;
  platform::CalculatorService* calculator_ = nullptr;
  std::function<QDateTime()> clock_;

  // ---- State --------------------------------------------------------------------
  model::AnalysisState state_;
  history::History history_;
  // The latest run of each family, as recorded in the history.
  std::array<std::optional<model::RunResult>, model::kFamilyCount> latestRuns_;

  // ---- Parts ----------------------------------------------------------------------
  MenuBar menus_;
  // The client area below the menu bar; every control's twips position is
  // relative to it.
  QWidget* client_ = nullptr;
  std::unique_ptr<InputArea> inputs_;
  std::unique_ptr<ResultArea> results_;
  std::unique_ptr<ComparisonView> comparison_;
  WindowMenu* windowMenu_ = nullptr;  // owned by the client area
  QPointer<SimulationDialog> simulation_;
  QLineEdit* txtFilename = nullptr;
  QLineEdit* txtComments = nullptr;
  QPointer<ExplorerWindow> explorer_;
  QPointer<OrderHistoryDialog> orderDialog_;
  std::shared_ptr<const orders::History> orderHistory_;
  QString orderHistoryFile_;

  // The strategy and box texts of before the last load, while it can be
  // undone: typing, a run and every command that writes the boxes or the
  // strategy make the load final.
  std::optional<model::DataFileInputs> loadUndo_;
  QAction* undoLoad_ = nullptr;

  bool destroying_ = false;
  bool quiet_ = false;        // while loading a file: message boxes answer their default
  bool frameFitted_ = false;  // outer size corrected for a frame reported after showing
};

}  // namespace veq::ui
