#pragma once
// "Explore Designs": how one result moves as one input moves, one line per
// value of a second input, with the best designs that meet a target. The
// planner's choices start from the main window's strategy and boxes; every
// edit redraws the chart from a sweep computed off the window's thread, and
// an edit cancels the sweep it supersedes. A best design double-clicked goes
// to the main window as a loaded input data file would.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "explore/plan.h"
#include "model/boxes.h"
#include "model/datafile.h"
#include "model/state.h"
#include "ui/backgroundjob.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace veq::ui {

class ExplorerChart;
class ExplorerPointsModel;
class FileDialogService;

// Where the explorer starts: a strategy and the texts of the thirteen boxes.
struct ExplorerStart {
  model::StrategyKind kind = model::StrategyKind::SopWithoutZoning;
  std::array<QString, model::kBoxCount> texts;
};

// The controls a planner uses, named as the code and tests reach them.
struct ExplorerControls {
  QComboBox* strategy = nullptr;
  QComboBox* y = nullptr;  // item data: the column
  QComboBox* x = nullptr;  // item data: the box
  QLineEdit* xFrom = nullptr;
  QLineEdit* xTo = nullptr;
  QLineEdit* xStep = nullptr;
  QComboBox* series = nullptr;  // item data: the box, -1 for none
  QLineEdit* seriesValues = nullptr;
  QCheckBox* target = nullptr;
  QComboBox* targetComparison = nullptr;
  QLineEdit* targetValue = nullptr;
  std::array<QLineEdit*, model::kBoxCount> fixed{};
  QSpinBox* bestCount = nullptr;
  QComboBox* rankBy = nullptr;  // item data: the column
  QComboBox* order = nullptr;
  // Adds each best design's orders per hour with every zone's walk paid, simulated.
  QCheckBox* simulatedCheck = nullptr;
  QTableWidget* best = nullptr;
  QLabel* bestNote = nullptr;  // why no design ranks
  QTableView* points = nullptr;
  QTabWidget* views = nullptr;
  QLabel* status = nullptr;
  QPushButton* exportChart = nullptr;
  QPushButton* exportTable = nullptr;
  QProgressBar* progress = nullptr;  // while designs are simulated
  QPushButton* cancel = nullptr;
  QPushButton* close = nullptr;
};

class ExplorerWindow : public QWidget {
  Q_OBJECT

 public:
  using Loader = std::function<void(const model::DataFileInputs&)>;
  ExplorerWindow(const ExplorerStart& start, Loader load, FileDialogService& files, QWidget* parent = nullptr);
  ~ExplorerWindow() override;

  ExplorerWindow(const ExplorerWindow&) = delete;
  ExplorerWindow& operator=(const ExplorerWindow&) = delete;

  static constexpr const char* kTitle = "Explore Designs";

  const ExplorerControls& controls() const { return c_; }
  ExplorerChart* chart() const { return chart_; }
  // Whether the chart shows what the controls say (no edit waiting, no sweep running).
  bool idle() const { return !timer_.isActive() && shown_ == requested_; }
  const explore::PlanResult& result() const { return result_; }
  // Whether the chart is marked as not showing the controls' plan (a refusal,
  // a simulation running or cancelled); the exports are off then.
  bool stale() const;
  // Batches simulated a design (10,000 unless a test says fewer).
  void setSimulatedBatches(std::uint64_t batches) { batches_ = batches; }
  // Sweeps stopped because an edit superseded them.
  std::uint64_t cancelledSweeps() const { return cancelledSweeps_.load(); }
  // The texts of every box of best design `row`.
  std::array<std::string, model::kBoxCount> bestDesignTexts(int row) const;
  // Loads best design `row` into the main window, as its double-click does.
  void loadBest(int row);
  // The tooltip of a point of series k.
  QString describe(std::size_t series, const explore::PlanPoint& point) const;

  QString proposedName(const QString& extension) const;
  void exportChart();
  void exportTable();

 signals:
  // The chart, the points and the best designs show the latest edit.
  void updated();

 private:
  void buildControls(const ExplorerStart& start);
  void strategyChanged();
  void fillChoices();
  void schedule();
  void start();
  void apply(std::uint64_t generation, std::shared_ptr<explore::PlanResult> result);
  void showBest();
  void markStale(const QString& reason);
  void dropTarget();
  void offerShown(bool offered);
  std::variant<explore::Plan, QString> plan() const;

  ExplorerControls c_;
  QFormLayout* fixedForm_ = nullptr;
  ExplorerChart* chart_ = nullptr;
  ExplorerPointsModel* pointsModel_ = nullptr;
  Loader load_;
  FileDialogService& files_;

  QTimer timer_;
  std::atomic<std::uint64_t> cancelledSweeps_ = 0;
  std::uint64_t requested_ = 0;
  std::uint64_t shown_ = 0;
  explore::Plan plan_;  // what the chart shows
  std::optional<explore::PlanGrid> grid_;
  explore::Plan pendingPlan_;
  std::optional<explore::PlanGrid> pendingGrid_;
  explore::PlanResult result_;
  std::uint64_t batches_ = 10'000;
  BackgroundJob job_;  // one sweep at a time; a superseded one stops at its next block; last, so it stops first
};

}  // namespace veq::ui
