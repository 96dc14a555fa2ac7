#pragma once
// "Load Order History...": a planner's order history read off the window's
// thread, the columns it was read by (changeable), its profile as figures and
// two charts, and the model inputs it suggests, typed into the window's boxes
// on request. Closing the dialog stops the reading.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/boxes.h"
#include "orders/history.h"
#include "orders/profile.h"
#include "ui/backgroundjob.h"
#include "ui/orderhistoryload.h"
#include "ui/services.h"

class QChartView;
class QCloseEvent;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace veq::ui {

// A value for a box, as typed.
struct TypedValue {
  model::Box box;
  QString text;
};

class OrderHistoryDialog : public QDialog {
  Q_OBJECT

 public:
  // What the dialog asks of the window.
  struct Window {
    // A history was loaded from the file.
    std::function<void(std::shared_ptr<const orders::History>, const QString& file)> loaded;
    // Types the values into the boxes the current strategy shows and returns
    // those it skipped.
    std::function<std::vector<model::Box>(const std::vector<TypedValue>&)> use;
  };

  OrderHistoryDialog(FileDialogService& files, MessageService& messages, Window window, QWidget* parent = nullptr);
  ~OrderHistoryDialog() override;

  OrderHistoryDialog(const OrderHistoryDialog&) = delete;
  OrderHistoryDialog& operator=(const OrderHistoryDialog&) = delete;

  // The table's columns.
  enum FigureColumn { Figure, Value };
  enum SuggestionColumn { Input, Typed, Derivation };

  static constexpr const char* kFilter = "Order history (*.csv *.txt *.tsv);;All files (*)";
  static constexpr const char* kNoQuantity = "(none: one piece a line)";

  // Asks for a file and loads it, the columns guessed.
  void chooseFile();
  // Loads `path`; named columns when given, else guessed.
  void load(const QString& path, const orders::ReadOptions& options = {});
  // Stops the reading; the history shown before stays.
  void cancel();
  // Types S, n and Np as the profile suggests into the window's boxes.
  void useValues();

  // Whether the reading thread is still at work.
  bool working() const { return job_.busy(); }
  // Whether a reading was started and its outcome is not shown yet.
  bool pending() const { return pending_; }
  // The values "Use These Values" types, in box order; empty before a load.
  std::vector<TypedValue> suggestedValues() const;
  // The figures table as text, one "label<TAB>value" line per row.
  QString figuresText() const;

 signals:
  void loadFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void start(const orders::ReadOptions& options);
  void finish(HistoryLoad& load);
  void fillColumns(const QStringList& headers, const std::optional<LoadedHistory>& loaded,
                   std::optional<orders::Column> missing);
  void columnChosen();
  void showProfile();
  void drawPopularity();
  void drawLineCounts();
  void setRunning(bool running);

  FileDialogService& files_;
  MessageService& messages_;
  Window window_;

  QLabel* file_ = nullptr;
  QPushButton* chooseButton_ = nullptr;
  QComboBox* orderColumn_ = nullptr;
  QComboBox* skuColumn_ = nullptr;
  QComboBox* qtyColumn_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QTableWidget* figures_ = nullptr;
  QTableWidget* suggestions_ = nullptr;
  QChartView* popularity_ = nullptr;
  QChartView* lineCounts_ = nullptr;
  QLabel* lineCountNote_ = nullptr;
  QPushButton* useButton_ = nullptr;
  QLabel* useNote_ = nullptr;

  QString path_;        // of the reading started last
  QString loadedPath_;  // of the history shown
  std::optional<LoadedHistory> shown_;
  bool pending_ = false;  // the window's thread only
  BackgroundJob job_;     // last, so that it stops before the rest goes
};

}  // namespace veq::ui
