#pragma once
// The one window of the program, frmWVEQ. Its behaviour is split over three
// source files that share this class: mainwindow*.cpp (window, menus, input
// boxes, acceptance, runs, strategies, panes, floor plan), mainwindow_results.cpp
// (results grids, graph, grid export) and mainwindow_commands.cpp (project,
// file, print, colour and utility commands). Each of the last two keeps its own
// state in a part struct defined in its file.

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <string_view>

#include "history/history.h"
#include "model/boxes.h"
#include "model/state.h"
#include "ui/services.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace veq::ui {

class ResultPane;
class FloorPlan;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Services services = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // For tests and for the parts.
  const model::AnalysisState& state() const { return state_; }
  const history::History& history() const { return history_; }
  // The menu item or separator of that name; null when there is none.
  QAction* action(std::string_view name) const;
  MessageService& messages() { return *messages_; }
  FileDialogService& files() { return *files_; }
  // Set by the commands part (a real one when Services left it null).
  platform::WorkspacePrinter& printer() { return *printer_; }
  platform::CalculatorService& calculator() { return *calculator_; }

  // The window's caption without strategy suffix.
  static constexpr const char* kCaption = "Windows VEQ (2.00)";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  // ---- Shared procedures (window part), used by all three parts ----------
  void ShowResultPanes();
  void HideResultPanes();
  void ClearResultPanes();
  void ResetResultPanes();
  void ShowInputFields();
  void HideInputFields();
  void ShowInputFrames();
  void SetupStrategyNone();
  void SetupStrategySopWithoutZoning();
  void SetupStrategySopWithZoning();
  void SetupStrategySwpWithoutZoning();
  void SetupStrategySwpWithZoning();
  void SetupStrategyPasWithoutZoning();
  void SetupStrategyPasWithZoning();
  void DrawFloorPlan();
  // Clears the floor-plan picture and hides it with its four caption boxes.
  void HideFloorPlan();
  void LoadDefaultInputs();
  void ClearAllInputs();
  void ClearDataInputs();
  // Sets a box's text from the program; its change rule runs as for typing.
  void setBoxText(model::Box box, const QString& text);
  QLineEdit* box(model::Box b) const { return boxes_[static_cast<std::size_t>(b)]; }
  QLabel* boxLabel(model::Box b) const { return labels_[static_cast<std::size_t>(b)]; }
  // Shows a message box through the message service; an empty title becomes
  // the application's name.
  Answer showMessage(const QString& text, const QString& title = {}, Buttons buttons = Buttons::Ok,
                     Icon icon = Icon::None, Answer defaultButton = Answer::Ok);

  // ---- Hooks of the results part (mainwindow_results.cpp) ---------------
  void initResultsPart();                     // constructor: grids and graph follow the first paint
  void createResultsWidgets();                // creates grids and graph now if not yet there
  void fillResultsGrid(history::Family family);  // after a run is recorded
  bool resultsGraphVisible() const;
  void drawResultsGraph();

  // ---- Hook of the commands part (mainwindow_commands.cpp) --------------
  void initCommandsPart();  // constructor; also sets printer_/calculator_ when null

  // ---- Controls ---------------------------------------------------------
  std::array<QLineEdit*, model::kBoxCount> boxes_{};
  std::array<QLabel*, model::kBoxCount> labels_{};
  QFrame* Shape1 = nullptr;
  QFrame* Shape2 = nullptr;
  QFrame* Shape3 = nullptr;
  QLabel* lblInputValues = nullptr;
  QLabel* lblIntValues = nullptr;
  QLabel* lblFinalValues = nullptr;
  ResultPane* pctInputValues = nullptr;
  ResultPane* pctIntValues = nullptr;
  ResultPane* pctFinalValues = nullptr;
  QPushButton* cmdInputValuesAccept = nullptr;
  FloorPlan* pctFloorPlan = nullptr;
  QLineEdit* txtFloorPlan = nullptr;
  QLineEdit* txtFloorPlan2 = nullptr;
  QLineEdit* txtFloorPlan3 = nullptr;
  QLineEdit* txtFloorPlan4 = nullptr;
  QLineEdit* txtFilename = nullptr;
  QLineEdit* txtComments = nullptr;
  // The client area below the menu bar; every control's twips position is
  // relative to it.
  QWidget* client_ = nullptr;

  // ---- State --------------------------------------------------------------
  model::AnalysisState state_;
  history::History history_;

  // ---- Services -----------------------------------------------------------
  MessageService* messages_ = nullptr;
  FileDialogService* files_ = nullptr;
  platform::WorkspacePrinter* printer_ = nullptr;
  platform::CalculatorService* calculator_ = nullptr;

 private slots:
  // Window part.
  void mnuPerformAnalysis_Click();
  void cmdInputValuesAccept_Click();
  void mnuSOPwoZoning_Click();
  void mnuSOPwZoning_Click();
  void mnuSWPwoZoning_Click();
  void mnuSWPwZoning_Click();
  void mnuPASwoZoning_Click();
  void mnuPASwZoning_Click();
  void mnuClearStrategy_Click();
  void mnuAcceptDefaults_Click();
  void mnuClearDefaults_Click();
  void mnuClearDataInput_Click();

  // Results part.
  void mnuSOPSWPGrid_Click();
  void mnuSOPSWPGridOff_Click();
  void mnuPASGrid_Click();
  void mnuPASGridOff_Click();
  void mnuSOPSWPGridErase_Click();
  void mnuPASGridErase_Click();
  void mnuResultsGraph_Click();
  void mnuEnlargedGraph_Click();
  void mnuHideResutsGraph_Click();
  void mnuGraphBackgroundColorBlack_Click();
  void mnuGraphBackgroundColorBlue_Click();
  void mnuGraphBackgroundColorWhite_Click();
  void mnuSOPSWPResultsGrid_Click();
  void mnuPASResultsGrid_Click();

  // Commands part.
  void mnuNew_Click();
  void mnuExit_Click();
  void mnuProjectExit_Click();
  void mnuAbout_Click();
  void mnuContents_Click();
  void mnuShowLogo_Click();
  void mnuCalculator_Click();
  void mnuNoOfZones_Click();
  void mnuClearResultsWindow_Click();
  void txtComments_DblClick();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  void mnuOpen_Click();
  void mnuCloseFile_Click();
  void mnuPrintWorkspace_Click();
  void mnuPrintToFile_Click();
  void mnuSetColor_Click();
  void mnuSetDefaultColor_Click();
  void mnuSetVantrelColors_Click();

 private:
  // Part state of the other two source files. The deleters are defined there,
  // so each part's struct stays private to its file. The parts are destroyed
  // before the child widgets: a part must not own a widget that has a parent.
  struct ResultsPart;
  struct ResultsPartDeleter {
    void operator()(ResultsPart* part) const;
  };
  struct CommandsPart;
  struct CommandsPartDeleter {
    void operator()(CommandsPart* part) const;
  };
  std::unique_ptr<ResultsPart, ResultsPartDeleter> results_;
  std::unique_ptr<CommandsPart, CommandsPartDeleter> commands_;

  // Window part internals (mainwindow*.cpp).
  void Form_Load();
  void buildControls();
  void buildMenus();
  void setupStrategy(model::StrategyKind kind);
  void chooseStrategy(model::StrategyKind kind);
  void boxChanged(model::Box box);
  void boxLostFocus(model::Box box);
  void boxDoubleClicked(model::Box box);
  void boxFailed(model::Box box, model::Check check);
  int boxIndexOf(const QObject* watched) const;
  bool actionOwnsKey(const QKeyEvent* event) const;
  void fitOuterSize();
  void centreOnScreen();

  std::unique_ptr<MessageService> ownMessages_;
  std::unique_ptr<FileDialogService> ownFiles_;
  bool destroying_ = false;
  bool frameFitted_ = false;  // outer size corrected for a frame reported after showing
};

}  // namespace veq::ui
