#pragma once
// "Check by Simulation...": the latest run's closed-form values beside the
// same quantities simulated under stated assumptions (the demand and the
// storage chosen), with a histogram of the simulated labour time per batch;
// and the three storage policies side by side on the same simulated orders.
// The simulation runs on a thread of its own and stops when the dialog closes.

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "model/analysis.h"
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
  // Starts simulating the run's design at once, with the default choices.
  explicit SimulationDialog(const model::RunResult& run, QWidget* parent = nullptr);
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
  // The options of the choices made, or why they cannot be simulated.
  std::variant<sim::Options, sim::Refusal> chosenOptions() const;
  void demandChanged();
  void run(bool compare);
  void showResult(const std::variant<sim::Result, sim::Refusal>& outcome, bool compare);
  void showComparison(const sim::Result& result);
  void drawHistogram(const std::vector<double>& samples);
  void setRunning(bool running);

  model::RunResult run_;
  QComboBox* routing_ = nullptr;
  QSpinBox* batches_ = nullptr;
  QComboBox* demand_ = nullptr;
  QLineEdit* skewA_ = nullptr;
  QLineEdit* skewB_ = nullptr;
  QLabel* demandNote_ = nullptr;
  QComboBox* storage_ = nullptr;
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
