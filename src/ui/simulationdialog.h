#pragma once
// "Check by Simulation...": the latest run's closed-form values beside the
// same quantities simulated under stated assumptions, with a histogram of the
// simulated labour time per batch. The simulation runs on a thread of its own
// and stops when the dialog closes.

#include <QDialog>
#include <memory>
#include <variant>

#include "model/analysis.h"
#include "sim/simulation.h"
#include "ui/backgroundjob.h"

class QComboBox;
class QLabel;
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

  // Whether the simulating thread is still at work.
  bool working() const { return job_.busy(); }
  // Whether a simulation was started and its figures are not shown yet.
  bool pending() const { return pending_; }
  // The table as text, one line per row, cells separated by tabs: what Copy
  // puts on the clipboard.
  QString tableText() const;

 public slots:
  void start();
  void cancel();

 signals:
  void simulationFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void stop();
  void fillClosedForm();
  void showResult(const std::variant<sim::Result, sim::Refusal>& outcome);
  void drawHistogram(const std::vector<double>& samples);
  void setRunning(bool running);

  model::RunResult run_;
  QComboBox* routing_ = nullptr;
  QSpinBox* batches_ = nullptr;
  QPushButton* startButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* table_ = nullptr;
  QChartView* chart_ = nullptr;

  using Outcome = std::variant<sim::Result, sim::Refusal>;
  bool pending_ = false;  // of the simulation started last; the window's thread only
  BackgroundJob job_;     // last, so that it stops before the rest goes
};

}  // namespace veq::ui
