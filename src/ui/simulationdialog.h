#pragma once
// "Check by Simulation...": the latest run's closed-form values beside the
// same quantities simulated under stated assumptions (the demand and the
// storage chosen), with a histogram of the simulated labour time per batch;
// and the three storage policies side by side on the same simulated orders.
// The simulation runs on a thread of its own and stops when the dialog closes.
// The dialog checks the latest run of the window's current family and names
// it; figures never stand beside another run's closed form, and a choice
// changed after them marks them out of date until the next simulation.

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

#include "model/analysis.h"
#include "model/strategy.h"
#include "orders/history.h"
#include "sim/simulation.h"
#include "ui/backgroundjob.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

class QChartView;
class QCloseEvent;

namespace veq::ui {

class SimulationDialog : public QDialog {
  Q_OBJECT

 public:
  // Starts simulating the run's design at once, with the default choices;
  // `number` is the run's number in its family, as the grids count.
  SimulationDialog(const model::RunResult& run, std::int64_t number, QWidget* parent = nullptr);
  ~SimulationDialog() override;

  SimulationDialog(const SimulationDialog&) = delete;
  SimulationDialog& operator=(const SimulationDialog&) = delete;

  static constexpr int kDefaultBatches = 10'000;
  // The table's columns.
  enum Column { Quantity, ClosedForm, Simulated, Difference };
  // The storage comparison's columns: the quantity, the closed form, then
  // one per storage policy in sim::kStorages' order.
  enum CompareColumn { CompareQuantity, CompareClosedForm, CompareFirstStorage };
  // The demand choices, in the list's order.
  enum DemandChoice { UniformDemand, HistoryDemand, SkewedDemand };

  // The order history the simulation may draw from (null: none loaded), and
  // its file's name; the demand choice follows it.
  void setOrderHistory(std::shared_ptr<const orders::History> history, const QString& file);

  // Whether the simulating thread is still at work.
  bool working() const { return job_.busy(); }
  // Whether a simulation was started and its figures are not shown yet.
  bool pending() const { return pending_; }
  // Which run the dialog checks: the latest of the current family, with its
  // number; null when the family has no run, and then nothing can be
  // simulated. A run other than the one shown clears the figures, and a run
  // still simulating for the one before is dropped.
  void followRun(model::Family family, const model::RunResult* run, std::int64_t number);
  // Whether a choice changed since the figures shown were simulated.
  bool outOfDate() const { return outOfDate_; }
  // The table as text, one line per row, cells separated by tabs: what Copy
  // puts on the clipboard.
  QString tableText() const;

 public slots:
  void start();
  // Simulates every storage policy on the same orders, side by side.
  void compareStorage();
  void cancel();

 signals:
  void simulationFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void stop();
  void fillClosedForm();
  void nameRun();
  void clearFigures();
  void markOutOfDate();
  // The options of the choices made, or why they cannot be simulated.
  std::variant<sim::Options, sim::Refusal> chosenOptions() const;
  void demandChanged();
  void run(bool compare);
  void showResult(const std::variant<sim::Result, sim::Refusal>& outcome, bool compare);
  void showComparison(const sim::Result& result);
  // The bars of the first batches kept; `done` batches ran in all.
  void drawHistogram(const std::vector<double>& samples, std::uint64_t done);
  void showTimeLeft(std::uint64_t done, std::uint64_t total);
  void setRunning(bool running);

  std::optional<model::RunResult> run_;  // none: the family has no run
  model::Family family_ = model::Family::SopSwp;
  std::int64_t runNumber_ = 0;
  std::uint64_t checks_ = 0;  // runs followed; a result for an earlier one is dropped
  bool outOfDate_ = false;
  bool hasFigures_ = false;
  QElapsedTimer clock_;
  QLabel* runName_ = nullptr;
  QLabel* implausible_ = nullptr;
  QLabel* outOfDateNote_ = nullptr;
  QLabel* allZonesNote_ = nullptr;
  QLabel* timeLeft_ = nullptr;
  QLabel* batchesLabel_ = nullptr;
  QComboBox* routing_ = nullptr;
  QSpinBox* batches_ = nullptr;
  QComboBox* demand_ = nullptr;
  QLineEdit* skewA_ = nullptr;
  QLineEdit* skewB_ = nullptr;
  QLabel* demandNote_ = nullptr;
  QComboBox* storage_ = nullptr;
  QSpinBox* seed_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* compareButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* table_ = nullptr;
  QTableWidget* compare_ = nullptr;
  QChartView* chart_ = nullptr;
  std::shared_ptr<const orders::History> history_;
  QString historyFile_;

  using Outcome = std::variant<sim::Result, sim::Refusal>;
  bool pending_ = false;  // of the simulation started last; the window's thread only
  BackgroundJob job_;     // last, so that it stops before the rest goes
};

}  // namespace veq::ui
