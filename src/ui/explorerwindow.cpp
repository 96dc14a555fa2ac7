/*
 * Drives the design explorer: the left panel sets what to plot and the fixed values, the middle
 * shows the chart or its points, and the right panel lists the best designs. Every edit calls
 * schedule(), which restarts a zero-interval single-shot timer, so all the edits of one event turn
 * lead to a single start(). start() reads the controls into a plan and either greys the chart with
 * a refusal or runs the sweep on the background job, tagged with a new generation. apply() takes a
 * result only if its generation is still the latest; it then moves the pending plan and grid into
 * plan_ and grid_ and redraws the chart, the points, the best designs and the status. While the
 * chart is stale, the points, the best designs and both exports are disabled, and tooltips,
 * exports and loading a best design always read plan_, the plan that is drawn.
 */
#include "ui/explorerwindow.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "explore/engine.h"
#include "explore/select.h"
#include "explore/simulated.h"
#include "model/results.h"
#include "model/strategy.h"
#include "platform/files.h"
#include "sim/simulation.h"
#include "sim/throughput.h"
#include "table/designs.h"
#include "ui/explorerchart.h"
#include "ui/filenames.h"
#include "ui/look.h"
#include "ui/services.h"
#include "ui/windowplace.h"

namespace veq::ui {

namespace {

// Six significant digits in the shortest form: 0.5 gives "0.5", 1234567 gives "1.23457e+06".
QString number(double x) { return QString::number(x, 'g', 6); }

// Data of the series combo's "None" entry: plan() leaves the plan's series unset for it, and
// strategyChanged() disables the series values box.
constexpr int kNoSeries = -1;
// The best-designs spin box starts at this count.
constexpr std::size_t kDefaultBest = 5;

// The comparisons a target offers, in its combo box's order; their signs are
// the comparison table's.
constexpr std::array<explore::Comparison, 2> kTargetComparisons{explore::Comparison::GreaterOrEqual,
                                                                explore::Comparison::LessOrEqual};

// Sets the object name from Latin-1 text and the name that accessibility tools read out.
void name(QWidget* w, const char* objectName, const QString& accessible) {
  w->setObjectName(QString::fromLatin1(objectName));
  w->setAccessibleName(accessible);
}

// A design's orders per hour with every zone's walk paid, from the simulation
// in the design's own stream; none where it refuses the design or is stopped.
explore::Simulator allZonesSimulator(std::uint64_t batches, const std::atomic<bool>* cancel) {
  // Captures the batch count and the cancel pointer by value, so the pointer must stay valid for
  // every call; start() passes the job's own flag, which lives as long as the job runs.
  return [batches, cancel](const model::AnalysisState& design, std::uint64_t stream) -> std::optional<double> {
    sim::Options options;
    options.batches = batches;
    options.stream = stream;
    sim::Control control;
    control.cancel = cancel;
    const auto simulated = sim::simulate(design, options, control);
    const auto* result = std::get_if<sim::Result>(&simulated);
    // A simulation that returns its other alternative, one that was cancelled, and one with no
    // policies all give no figure.
    if (!result || result->cancelled || result->policies.empty()) return std::nullopt;
    return result->policies.front().estimates[sim::quantityIndex(sim::Quantity::OrdersPerHourAllZones)].mean;
  };
}

// A sentence ends in one full stop, even where it quotes one that has its own.
QString sentence(QString text) {
  // "5 designs" becomes "5 designs.", while a text that already ends in a full stop is returned
  // unchanged.
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text;
}

// Selects the item whose data is `data`, if there is one; whether it was.
bool selectData(QComboBox* box, int data) {
  // findData gives -1 when no item carries the data, and the current selection is then left alone.
  const int at = box->findData(data);
  if (at >= 0) box->setCurrentIndex(at);
  return at >= 0;
}

}  // namespace

// The chart's points as a table: series, x, y and note, series after series.
class ExplorerPointsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Flattens the series into rows, all of series 0 first, and each row keeps its series index for
  // column 0; the begin and end calls make attached views drop their old rows.
  void reset(const explore::PlanResult& result, const ExplorerLabels& labels) {
    beginResetModel();
    rows_.clear();
    for (std::size_t k = 0; k < result.series.size(); ++k)
      for (const explore::PlanPoint& p : result.series[k].points) rows_.push_back({k, p});
    series_.clear();
    for (const explore::PlanSeries& s : result.series) series_ << QString::fromStdString(s.value);
    // Column 0 is always the series column, even when its header is empty; the window hides that
    // column when there is no series.
    headers_ = QStringList{labels.series, labels.x, labels.y, QStringLiteral("Note")};
    hasSeries_ = !labels.series.isEmpty();
    endResetModel();
  }

  // A flat table: only the invisible root has rows, and no row has children.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const auto& [series, point] = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
      case 0:
        // value() gives an empty string for an index outside the list.
        return series_.value(static_cast<qsizetype>(series));
      case 1:
        return number(point.x);
      case 2:
        return number(point.y);
      default:
        return qs(point.note);
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical) return section + 1;
    return headers_.value(section);
  }
  bool hasSeries() const { return hasSeries_; }

 private:
  std::vector<std::pair<std::size_t, explore::PlanPoint>> rows_;
  QStringList series_;
  QStringList headers_;
  bool hasSeries_ = false;
};

// Builds every control first, so that the first sweep, scheduled at the end, reads filled
// controls.
ExplorerWindow::ExplorerWindow(const ExplorerStart& start, Loader load, FileDialogService& files, QWidget* parent)
    : QWidget(parent, Qt::Window), load_(std::move(load)), files_(files) {
  setObjectName(QStringLiteral("frmExplorer"));
  setWindowTitle(QString::fromLatin1(kTitle));
  setAccessibleName(QString::fromLatin1(kTitle));
  // Restarting a single-shot timer that is already running only postpones it, so schedule() may be
  // called any number of times before the one timeout.
  timer_.setSingleShot(true);
  // Edits made together (a strategy that refills the choices) make one sweep.
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &ExplorerWindow::start);
  buildControls(start);
  // The chart wants the room; on a laptop's screen the window fits, its tables narrower.
  resizeWithinScreen(this, QSize(1360, 760));
  rememberWindowPlace(this, QStringLiteral("explorer"));
  // The first sweep runs once control returns to the event loop, not inside the constructor.
  schedule();
}

// Stops and waits for the worker while every member still exists: a running sweep's work uses
// `this`, since it counts cancelled sweeps.
ExplorerWindow::~ExplorerWindow() { job_.stop(); }

void ExplorerWindow::buildControls(const ExplorerStart& start) {
  auto* layout = new QHBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->setObjectName(QStringLiteral("splExplorer"));
  splitter->setChildrenCollapsible(false);
  layout->addWidget(splitter);

  // ---- The plan: what is plotted, and the fixed values -----------------------
  auto* planPanel = new QWidget;
  auto* planLayout = new QVBoxLayout(planPanel);
  planLayout->setContentsMargins(0, 0, 0, 0);
  auto* plot = new QGroupBox(QStringLiteral("Plot"));
  auto* plotForm = new QFormLayout(plot);
  c_.strategy = new QComboBox;
  name(c_.strategy, "cboStrategy", QStringLiteral("Strategy"));
  // Only strategies that model::chosen accepts are offered; each item's data is the strategy kind
  // as an int.
  for (const model::Strategy& s : model::kStrategies)
    if (model::chosen(s)) c_.strategy->addItem(qs(s.caption), static_cast<int>(s.kind));
  plotForm->addRow(QStringLiteral("Strategy:"), c_.strategy);
  c_.y = new QComboBox;
  name(c_.y, "cboY", QStringLiteral("Result to plot"));
  plotForm->addRow(QStringLiteral("Result (y):"), c_.y);
  c_.x = new QComboBox;
  name(c_.x, "cboX", QStringLiteral("Input on the x axis"));
  plotForm->addRow(QStringLiteral("Input (x):"), c_.x);
  c_.xFrom = new QLineEdit;
  name(c_.xFrom, "txtXFrom", QStringLiteral("x from"));
  c_.xTo = new QLineEdit;
  name(c_.xTo, "txtXTo", QStringLiteral("x to"));
  c_.xStep = new QLineEdit(QStringLiteral("1"));
  name(c_.xStep, "txtXStep", QStringLiteral("x step"));
  auto* range = new QHBoxLayout;
  range->addWidget(c_.xFrom);
  range->addWidget(new QLabel(QStringLiteral("to")));
  range->addWidget(c_.xTo);
  range->addWidget(new QLabel(QStringLiteral("step")));
  range->addWidget(c_.xStep);
  plotForm->addRow(QStringLiteral("From:"), range);
  c_.series = new QComboBox;
  name(c_.series, "cboSeries", QStringLiteral("Series input"));
  plotForm->addRow(QStringLiteral("Series:"), c_.series);
  c_.seriesValues = new QLineEdit;
  name(c_.seriesValues, "txtSeriesValues", QStringLiteral("Series values"));
  c_.seriesValues->setPlaceholderText(QStringLiteral("1:6 or 1,2,4"));
  c_.seriesValues->setToolTip(QStringLiteral("FROM:TO, FROM:TO:STEP or a list V1,V2,... (at most 12 values)"));
  plotForm->addRow(QStringLiteral("Values:"), c_.seriesValues);
  c_.target = new QCheckBox(QStringLiteral("Target"));
  name(c_.target, "chkTarget", QStringLiteral("Target"));
  c_.targetComparison = new QComboBox;
  name(c_.targetComparison, "cboTargetComparison", QStringLiteral("Target comparison"));
  // Items follow kTargetComparisons; each shows its comparison's sign and carries the comparison
  // as an int.
  for (const explore::Comparison comparison : kTargetComparisons) {
    const std::string_view sign = explore::comparisonRow(comparison).sign;
    c_.targetComparison->addItem(QString::fromUtf8(sign.data(), static_cast<qsizetype>(sign.size())),
                                 static_cast<int>(comparison));
  }
  c_.targetValue = new QLineEdit;
  name(c_.targetValue, "txtTargetValue", QStringLiteral("Target value"));
  auto* target = new QHBoxLayout;
  target->addWidget(c_.target);
  target->addWidget(c_.targetComparison);
  target->addWidget(c_.targetValue);
  plotForm->addRow(target);
  planLayout->addWidget(plot);

  auto* fixed = new QGroupBox(QStringLiteral("Fixed values"));
  fixedForm_ = new QFormLayout(fixed);
  // One edit per box rule, starting from the start texts at the box's index; c_.fixed is indexed
  // by box, and plan() reads it in that order.
  for (const model::BoxRule& r : model::boxRules()) {
    auto* edit = new QLineEdit(start.texts[static_cast<std::size_t>(r.box)]);
    edit->setObjectName(QStringLiteral("fixed") + qs(r.name));
    // The box takes its label as its accessible name.
    edit->setAccessibleName(qs(r.plainName));
    fixedForm_->addRow(qs(r.plainName) + QLatin1Char(':'), edit);
    c_.fixed[static_cast<std::size_t>(r.box)] = edit;
    connect(edit, &QLineEdit::textChanged, this, &ExplorerWindow::schedule);
  }
  auto* fixedScroll = new QScrollArea;
  fixedScroll->setWidget(fixed);
  fixedScroll->setWidgetResizable(true);
  fixedScroll->setFrameShape(QFrame::NoFrame);
  // The scroll area takes the panel's remaining height.
  planLayout->addWidget(fixedScroll, 1);
  planPanel->setMinimumWidth(230);
  splitter->addWidget(planPanel);

  // ---- The chart and its points -------------------------------------------------
  auto* middlePanel = new QWidget;
  auto* middle = new QVBoxLayout(middlePanel);
  middle->setContentsMargins(0, 0, 0, 0);
  c_.views = new QTabWidget;
  name(c_.views, "tabViews", QStringLiteral("Chart and points"));
  chart_ = new ExplorerChart;
  name(chart_, "chtExplorer", QStringLiteral("Chart"));
  // Tooltips describe points with the plan that is drawn, not with the controls as they now stand.
  chart_->describe = [this](std::size_t series, const explore::PlanPoint& point) { return describe(series, point); };
  c_.views->addTab(chart_, QStringLiteral("Chart"));
  c_.points = new QTableView;
  name(c_.points, "tblPoints", QStringLiteral("Points of the chart"));
  // Parented to the table view, so the model goes away with it.
  pointsModel_ = new ExplorerPointsModel(c_.points);
  c_.points->setModel(pointsModel_);
  c_.points->horizontalHeader()->setStretchLastSection(true);
  c_.views->addTab(c_.points, QStringLiteral("Points"));
  middle->addWidget(c_.views, 1);
  c_.status = new QLabel;
  name(c_.status, "lblStatus", QStringLiteral("Status"));
  c_.status->setWordWrap(true);
  middle->addWidget(c_.status);
  auto* exports = new QHBoxLayout;
  c_.progress = new QProgressBar;
  name(c_.progress, "prgSimulation", QStringLiteral("Simulation progress"));
  c_.progress->setVisible(false);
  c_.cancel = new QPushButton(QStringLiteral("Cancel"));
  name(c_.cancel, "cmdCancel", QStringLiteral("Cancel the simulation"));
  c_.cancel->setVisible(false);
  exports->addWidget(c_.progress, 1);
  exports->addWidget(c_.cancel);
  c_.exportChart = new QPushButton(QStringLiteral("Export Chart..."));
  name(c_.exportChart, "cmdExportChart", QStringLiteral("Export Chart..."));
  c_.exportTable = new QPushButton(QStringLiteral("Export Table..."));
  name(c_.exportTable, "cmdExportTable", QStringLiteral("Export Table..."));
  exports->addStretch(1);
  exports->addWidget(c_.exportChart);
  exports->addWidget(c_.exportTable);
  c_.close = new QPushButton(QStringLiteral("Close"));
  name(c_.close, "cmdClose", QStringLiteral("Close"));
  exports->addWidget(c_.close);
  middle->addLayout(exports);
  splitter->addWidget(middlePanel);

  // ---- The best designs -----------------------------------------------------------
  auto* bestBox = new QGroupBox(QStringLiteral("Best designs"));
  auto* bestLayout = new QVBoxLayout(bestBox);
  auto* bestForm = new QFormLayout;
  c_.bestCount = new QSpinBox;
  name(c_.bestCount, "spnBestCount", QStringLiteral("Number of best designs"));
  c_.bestCount->setRange(1, 100);
  c_.bestCount->setValue(static_cast<int>(kDefaultBest));
  bestForm->addRow(QStringLiteral("Show:"), c_.bestCount);
  c_.rankBy = new QComboBox;
  name(c_.rankBy, "cboRankBy", QStringLiteral("Rank by"));
  bestForm->addRow(QStringLiteral("Rank by:"), c_.rankBy);
  c_.order = new QComboBox;
  name(c_.order, "cboOrder", QStringLiteral("Order"));
  c_.order->addItem(QStringLiteral("Fewest or lowest first"), static_cast<int>(explore::Order::Min));
  c_.order->addItem(QStringLiteral("Most or highest first"), static_cast<int>(explore::Order::Max));
  bestForm->addRow(QStringLiteral("Order:"), c_.order);
  c_.simulatedCheck = new QCheckBox(QStringLiteral("Check by simulation"));
  name(c_.simulatedCheck, "chkSimulatedCheck", QStringLiteral("Check by simulation"));
  c_.simulatedCheck->setToolTip(
      QStringLiteral("Adds each best design's orders per hour with every zone's walk paid, simulated."));
  bestForm->addRow(c_.simulatedCheck);
  bestLayout->addLayout(bestForm);
  c_.best = new QTableWidget;
  name(c_.best, "tblBest", QStringLiteral("Best designs"));
  c_.best->setEditTriggers(QAbstractItemView::NoEditTriggers);
  c_.best->setSelectionBehavior(QAbstractItemView::SelectRows);
  c_.best->setSelectionMode(QAbstractItemView::SingleSelection);
  c_.best->setToolTip(QStringLiteral("Double-click a design to load it into the main window."));
  c_.best->verticalHeader()->setVisible(false);
  bestLayout->addWidget(c_.best, 1);
  c_.bestNote = new QLabel;
  name(c_.bestNote, "lblBestNote", QStringLiteral("Why no design ranks"));
  c_.bestNote->setWordWrap(true);
  c_.bestNote->setVisible(false);
  bestLayout->addWidget(c_.bestNote);
  bestBox->setMinimumWidth(220);
  splitter->addWidget(bestBox);
  // The chart takes what the window gains or loses; the panels keep their widths.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setStretchFactor(2, 0);
  splitter->setSizes({300, 770, 290});

  // Long result names would widen their panels; the list shows them whole.
  for (QComboBox* box : {c_.strategy, c_.y, c_.x, c_.series, c_.rankBy, c_.order}) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
  }

  // ---- Start values and reactions -------------------------------------------------
  selectData(
      c_.strategy,
      static_cast<int>(start.kind == model::StrategyKind::None ? model::StrategyKind::SopWithoutZoning : start.kind));
  // These first selections happen before any connect below, so they trigger no handler; choosing
  // the strategy first lets fillChoices() fill x, y, series and rank for it. A start kind of None
  // falls back to SOP without zoning.
  fillChoices();
  // By default x sweeps the strategy's own box from 1 to 30, the results are ranked by that box,
  // and y is orders per hour.
  const model::Box twelfth = model::ownBox(static_cast<model::StrategyKind>(c_.strategy->currentData().toInt()));
  selectData(c_.x, static_cast<int>(twelfth));
  c_.xFrom->setText(QStringLiteral("1"));
  c_.xTo->setText(QStringLiteral("30"));
  selectData(c_.y, static_cast<int>(*explore::findColumn("ordersPerHour")));
  selectData(c_.rankBy, static_cast<int>(explore::boxColumn(twelfth)));
  // Sets up which fixed boxes are shown and enabled; its schedule() and the constructor's restart
  // the same timer, so only one first sweep runs.
  strategyChanged();

  // fillChoices() blocks the signals of the boxes it refills, so only strategyChanged() schedules
  // here.
  connect(c_.strategy, &QComboBox::currentIndexChanged, this, [this] {
    fillChoices();
    strategyChanged();
  });
  // Changing x or the series changes which fixed boxes are swept and must therefore be disabled.
  connect(c_.x, &QComboBox::currentIndexChanged, this, &ExplorerWindow::strategyChanged);
  connect(c_.series, &QComboBox::currentIndexChanged, this, &ExplorerWindow::strategyChanged);
  for (QComboBox* box : {c_.targetComparison, c_.rankBy, c_.order})
    connect(box, &QComboBox::currentIndexChanged, this, &ExplorerWindow::schedule);
  // A target is a value of the result: another result does not keep it.
  connect(c_.y, &QComboBox::currentIndexChanged, this, [this] {
    dropTarget();
    schedule();
  });
  connect(c_.simulatedCheck, &QCheckBox::toggled, this, &ExplorerWindow::schedule);
  for (QLineEdit* edit : {c_.xFrom, c_.xTo, c_.xStep, c_.seriesValues, c_.targetValue})
    connect(edit, &QLineEdit::textChanged, this, &ExplorerWindow::schedule);
  connect(c_.target, &QCheckBox::toggled, this, &ExplorerWindow::schedule);
  connect(c_.bestCount, &QSpinBox::valueChanged, this, &ExplorerWindow::schedule);
  // A double click, or Enter on the selected row.
  connect(c_.best, &QTableWidget::cellActivated, this, [this](int row, int) { loadBest(row); });
  connect(c_.exportChart, &QPushButton::clicked, this, &ExplorerWindow::exportChart);
  connect(c_.exportTable, &QPushButton::clicked, this, &ExplorerWindow::exportTable);
  // Only the latest job is asked to stop; its partial result still reaches apply(), which marks it
  // cancelled.
  connect(c_.cancel, &QPushButton::clicked, this, [this] { job_.cancel(); });
  // The range is set again with each report; until the first one, the range 0..0 set by start()
  // shows a busy bar.
  connect(&job_, &BackgroundJob::progressed, this, [this](std::uint64_t done, std::uint64_t total) {
    c_.progress->setRange(0, static_cast<int>(total));
    c_.progress->setValue(static_cast<int>(done));
  });
  connect(c_.close, &QPushButton::clicked, this, &QWidget::close);
  // Escape and Ctrl+W close the window like the Close button.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, &QWidget::close);
  }
}

// The inputs, results and ranking columns of the chosen strategy, keeping
// each choice where the strategy still has it.
void ExplorerWindow::fillChoices() {
  // Refills x, series, y and rank for the strategy now chosen.
  const auto kind = static_cast<model::StrategyKind>(c_.strategy->currentData().toInt());
  const model::Family family = model::familyOf(kind);
  // Clearing and refilling would emit index changes at every step; blocked, neither the y
  // handler's dropTarget() nor a schedule() runs from inside this method.
  const QSignalBlocker bx(c_.x), bs(c_.series), by(c_.y), br(c_.rankBy);
  // Previous choices are kept by their data; -1 (or kNoSeries) when a box is still empty, as on
  // the first fill.
  const int x = c_.x->currentData().isValid() ? c_.x->currentData().toInt() : -1;
  const int series = c_.series->currentData().isValid() ? c_.series->currentData().toInt() : kNoSeries;
  const int y = c_.y->currentData().isValid() ? c_.y->currentData().toInt() : -1;
  const int rank = c_.rankBy->currentData().isValid() ? c_.rankBy->currentData().toInt() : -1;
  c_.x->clear();
  c_.series->clear();
  c_.y->clear();
  c_.rankBy->clear();
  // "None" is added first, so it becomes the current item whenever the previous series is no
  // longer offered.
  c_.series->addItem(QStringLiteral("None"), kNoSeries);
  for (const model::BoxRule& r : model::boxRules()) {
    // Only the boxes this strategy uses can be swept or ranked by.
    if (!model::boxUsed(r.box, kind)) continue;
    c_.x->addItem(qs(r.plainName), static_cast<int>(r.box));
    c_.series->addItem(qs(r.plainName), static_cast<int>(r.box));
    // The rank combo carries column numbers, while x and series carry box numbers.
    c_.rankBy->addItem(qs(r.plainName), static_cast<int>(explore::boxColumn(r.box)));
  }
  const auto results = model::resultValues();
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (!results[i].belongsTo(family)) continue;
    // The column comes from the index in the whole result list, skipped results included, so a
    // result keeps its column across strategies.
    const int column = static_cast<int>(explore::kInputColumns + i);
    c_.y->addItem(qs(results[i].plainName), column);
    c_.rankBy->addItem(qs(results[i].plainName), column);
  }
  // The all-zones column exists only for strategies that have it; its full name is also its
  // tooltip, since the combo boxes can be narrow.
  if (explore::hasAllZones(kind)) {
    const QString allZones = qs(explore::kAllZonesName);
    const int column = static_cast<int>(explore::allZonesColumn());
    c_.y->addItem(allZones, column);
    c_.y->setItemData(c_.y->count() - 1, allZones, Qt::ToolTipRole);
    c_.rankBy->addItem(allZones, column);
    c_.rankBy->setItemData(c_.rankBy->count() - 1, allZones, Qt::ToolTipRole);
  }
  const model::Box twelfth = model::ownBox(kind);
  // Keeps the previous x where this strategy still has it, otherwise uses the strategy's own box.
  if (!selectData(c_.x, x)) selectData(c_.x, static_cast<int>(twelfth));
  selectData(c_.series, series);
  // A y that is no longer offered falls back to orders per hour; on the first fill (y is -1) there
  // is no target to drop.
  if (!selectData(c_.y, y)) {
    selectData(c_.y, static_cast<int>(*explore::findColumn("ordersPerHour")));
    // The target was a value of the result that is gone.
    if (y >= 0) dropTarget();
  }
  if (!selectData(c_.rankBy, rank)) selectData(c_.rankBy, static_cast<int>(explore::boxColumn(twelfth)));
}

// Shows the fixed values the strategy uses; the swept ones are not fixed.
void ExplorerWindow::strategyChanged() {
  // Without a series the data is kNoSeries, which matches no box, so only x is counted as swept.
  const auto kind = static_cast<model::StrategyKind>(c_.strategy->currentData().toInt());
  const int x = c_.x->currentData().toInt();
  const int series = c_.series->currentData().toInt();
  for (const model::Box box : model::kAllBoxes) {
    QLineEdit* edit = c_.fixed[static_cast<std::size_t>(box)];
    // Rows of boxes the strategy does not use are hidden but keep their text.
    fixedForm_->setRowVisible(edit, model::boxUsed(box, kind));
    const bool swept = static_cast<int>(box) == x || static_cast<int>(box) == series;
    edit->setEnabled(!swept);
  }
  c_.seriesValues->setEnabled(series != kNoSeries);
  // The simulated check is offered only where the strategy has an all-zones figure.
  c_.simulatedCheck->setEnabled(explore::hasAllZones(kind));
  schedule();
}

void ExplorerWindow::schedule() { timer_.start(); }

// Refuses only a target that is not a number; errors in the other texts are reported by
// explore::makeGrid in start().
std::variant<explore::Plan, QString> ExplorerWindow::plan() const {
  explore::Plan p;
  p.kind = static_cast<model::StrategyKind>(c_.strategy->currentData().toInt());
  // Every fixed text is copied, swept and unused boxes included, trimmed of surrounding spaces.
  for (std::size_t i = 0; i < model::kBoxCount; ++i) p.texts[i] = c_.fixed[i]->text().trimmed().toStdString();
  p.x = static_cast<model::Box>(c_.x->currentData().toInt());
  p.xFrom = c_.xFrom->text().trimmed().toStdString();
  p.xTo = c_.xTo->text().trimmed().toStdString();
  p.xStep = c_.xStep->text().trimmed().toStdString();
  const int series = c_.series->currentData().toInt();
  // "None" leaves the plan without a series.
  if (series != kNoSeries) p.series = static_cast<model::Box>(series);
  p.seriesValues = c_.seriesValues->text().trimmed().toStdString();
  p.y = static_cast<std::size_t>(c_.y->currentData().toInt());
  if (c_.target->isChecked()) {
    bool ok = false;
    const double value = c_.targetValue->text().trimmed().toDouble(&ok);
    // A target value of "abc" gives: Target: "abc" is not a number.
    if (!ok) return QStringLiteral("Target: \"%1\" is not a number.").arg(c_.targetValue->text());
    p.target = explore::PlanTarget{static_cast<explore::Comparison>(c_.targetComparison->currentData().toInt()), value};
  }
  p.bestCount = static_cast<std::size_t>(c_.bestCount->value());
  p.rankColumn = static_cast<std::size_t>(c_.rankBy->currentData().toInt());
  p.order = static_cast<explore::Order>(c_.order->currentData().toInt());
  return p;
}

void ExplorerWindow::start() {
  // The sweep still running is asked to stop at once; its result will then fail the generation
  // check in apply().
  job_.cancel();
  // Each call takes a new generation, so a result from any earlier call is dropped.
  const std::uint64_t generation = ++requested_;
  c_.progress->setVisible(false);
  c_.cancel->setVisible(false);
  auto made = plan();
  // A refused plan runs no job: the chart keeps the last drawing, greyed, with the reason, and
  // updated() still reports the new generation.
  if (const auto* refusal = std::get_if<QString>(&made)) {
    markStale(*refusal);
    shown_ = generation;
    emit updated();
    return;
  }
  explore::Plan p = std::get<explore::Plan>(std::move(made));
  auto grid = explore::makeGrid(p);
  if (const auto* refusal = std::get_if<format::Error>(&grid)) {
    markStale(QString::fromStdString(refusal->message));
    shown_ = generation;
    emit updated();
    return;
  }
  // Held as pending: plan_ and grid_ change only in apply(), so describe(), the exports and
  // loadBest() keep matching the chart while the sweep runs.
  pendingPlan_ = p;
  pendingGrid_ = std::get<explore::PlanGrid>(std::move(grid));
  const bool simulates = explore::simulates(p);
  // No check when y already is the all-zones figure, or when the strategy has none.
  const bool check = c_.simulatedCheck->isEnabled() && c_.simulatedCheck->isChecked() &&
                     p.y != explore::allZonesColumn() && explore::hasAllZones(p.kind);
  // Only simulation takes long enough to need progress and Cancel.
  if (simulates || check) {
    // Seconds of work: the chart says it is not yet the plan's, and the planner may stop it.
    markStale(QStringLiteral("Simulating the designs..."));
    c_.progress->setRange(0, 0);
    c_.progress->setVisible(true);
    c_.cancel->setVisible(true);
  }
  // Used as the job count when evaluating a plan without simulation.
  const unsigned jobs = explore::availableCores();
  using Swept = std::shared_ptr<explore::PlanResult>;
  job_.start<Swept>(
      [this, jobs, simulates, check, batches = batches_, planned = std::move(p),
       g = *pendingGrid_](const JobControl& control) -> Swept {
        // The simulator watches the job's cancel flag, so Cancel stops the simulations as well as
        // the sweep.
        const explore::Simulator simulate = allZonesSimulator(batches, &control.cancel);
        auto result = std::make_shared<explore::PlanResult>(
            simulates ? explore::evaluateSimulatedPlan(planned, g, simulate, &control.cancel, control.progress)
                      : explore::evaluatePlan(planned, g, jobs, &control.cancel));
        // A cancelled sweep is not checked; a check that Cancel cut short leaves the result marked
        // cancelled.
        if (check && !result->cancelled) {
          result->checks = explore::checkBest(*result, simulate, &control.cancel, control.progress);
          result->cancelled = control.cancel.load();
        }
        if (result->cancelled) ++cancelledSweeps_;
        return result;
      },
      // A later edit's sweep supersedes this one's result; Cancel keeps what was done.
      [this, generation](Swept& result) { apply(generation, result); });
}

// Stale means the chart shows a refusal or a cancelled sweep, not the controls' plan.
bool ExplorerWindow::stale() const { return chart_->stale(); }

// A target is a value of one result: it goes when the result does.
void ExplorerWindow::dropTarget() {
  // Blocked, so clearing schedules nothing; each caller schedules once itself.
  const QSignalBlocker bt(c_.target), bv(c_.targetValue);
  c_.target->setChecked(false);
  c_.targetValue->clear();
}

// The points, the best designs and both exports, offered only while the
// chart shows the controls' plan.
void ExplorerWindow::offerShown(bool offered) {
  for (QWidget* w : std::initializer_list<QWidget*>{c_.points, c_.best, c_.exportChart, c_.exportTable})
    w->setEnabled(offered);
}

// The chart, its points and the best designs no longer show the controls'
// plan: greyed with the reason, and nothing of them exported.
void ExplorerWindow::markStale(const QString& reason) {
  c_.status->setText(reason);
  chart_->setRefusal(reason);
  offerShown(false);
}

// The result moves out of the shared pointer into result_; the job's copy is left empty.
void ExplorerWindow::apply(std::uint64_t generation, std::shared_ptr<explore::PlanResult> result) {
  if (generation != requested_) return;  // a newer edit is on its way
  shown_ = generation;
  plan_ = pendingPlan_;
  grid_ = pendingGrid_;
  result_ = std::move(*result);
  c_.progress->setVisible(false);
  c_.cancel->setVisible(false);

  ExplorerLabels labels;
  labels.x = qs(explore::plainName(explore::boxColumn(plan_.x)));
  labels.y = qs(explore::plainName(plan_.y));
  // A series that is the same box as x adds no series label.
  if (plan_.series && *plan_.series != plan_.x)
    labels.series = qs(explore::plainName(explore::boxColumn(*plan_.series)));
  if (plan_.target) {
    labels.target = plan_.target->value;
    labels.targetText = QString::fromStdString(explore::targetText(plan_.y, *plan_.target));
  }
  labels.line = qs(model::strategy(plan_.kind).caption);
  bool fromOk = false, toOk = false;
  const double from = QString::fromStdString(plan_.xFrom).toDouble(&fromOk);
  const double to = QString::fromStdString(plan_.xTo).toDouble(&toOk);
  // The axis range follows the plan only when both ends parse and run upwards: "1" to "30" gives
  // 1..30, while "a", or 30 to 1, leaves the range to the points.
  if (fromOk && toOk && from <= to) labels.xRange = std::pair(from, to);
  labels.xCounts = explore::countsThings(explore::boxColumn(plan_.x));
  labels.yCounts = explore::countsThings(plan_.y);
  // Reads "Y by X", with ", one line per s" added when there is a series.
  labels.title = QStringLiteral("%1 by %2").arg(labels.y, labels.x);
  if (!labels.series.isEmpty()) labels.title += QStringLiteral(", one line per %1").arg(labels.series.toLower());
  // The subtitle lists the strategy, then each used and unswept box as its name and its text,
  // separated by "; ".
  QStringList fixed{qs(model::strategy(plan_.kind).caption)};
  for (const model::BoxRule& r : model::boxRules()) {
    const bool swept = r.box == plan_.x || (plan_.series && r.box == *plan_.series);
    if (!model::boxUsed(r.box, plan_.kind) || swept) continue;
    fixed << QStringLiteral("%1 %2").arg(qs(r.plainName),
                                         QString::fromStdString(plan_.texts[static_cast<std::size_t>(r.box)]));
  }
  labels.subtitle = fixed.join(QStringLiteral("; "));
  chart_->draw(result_, labels);
  pointsModel_->reset(result_, labels);
  // Without a series the series column is empty, so it is hidden.
  c_.points->setColumnHidden(0, labels.series.isEmpty());
  showBest();

  QString status = QStringLiteral("%1 designs").arg(result_.designs);
  status += QStringLiteral("; %1 outside the model's range or inconsistent (hollow, grey)").arg(result_.noted);
  if (chart_->outside() > 0)
    status += QStringLiteral(", %1 of them beyond the axes (listed in Points)").arg(chart_->outside());
  if (result_.failed > 0)
    status += QStringLiteral("; %1 without results, the first: %2")
                  .arg(result_.failed)
                  .arg(QString::fromStdString(result_.firstError));
  // A cancelled sweep is drawn but stays stale, so neither export and no best design can be loaded
  // from it.
  if (result_.cancelled) {
    // What was simulated before Cancel is drawn, but it is not the whole plan.
    std::size_t done = 0;
    for (const explore::PlanSeries& s : result_.series) done += s.points.size();
    markStale(QStringLiteral("Simulation cancelled: the chart shows the %1 designs done before it.").arg(done));
  } else {
    chart_->setRefusal({});
    offerShown(true);
    c_.status->setText(sentence(status));
  }
  // Sent once for every generation that is shown, whether refused or drawn.
  emit updated();
}

// The best designs: rank, the swept inputs, y and the ranking column.
void ExplorerWindow::showBest() {
  // Columns: x, the series when it differs from x, y, and the rank column unless it is one of
  // these; the "#" rank column comes first.
  std::vector<std::size_t> columns{explore::boxColumn(plan_.x)};
  if (plan_.series && *plan_.series != plan_.x) columns.push_back(explore::boxColumn(*plan_.series));
  columns.push_back(plan_.y);
  if (std::find(columns.begin(), columns.end(), plan_.rankColumn) == columns.end()) columns.push_back(plan_.rankColumn);
  QStringList headers{QStringLiteral("#")};
  for (const std::size_t column : columns) headers << qs(explore::plainName(column));
  // Simulated figures are shown only when there is one per best design and at least one design.
  const bool checked = result_.checks.size() == result_.best.size() && !result_.best.empty();
  if (checked) headers << QStringLiteral("Simulated, every zone's walk paid");
  c_.best->clear();
  c_.best->setColumnCount(static_cast<int>(headers.size()));
  c_.best->setHorizontalHeaderLabels(headers);
  c_.best->setRowCount(static_cast<int>(result_.best.size()));
  for (std::size_t r = 0; r < result_.best.size(); ++r) {
    const explore::RankedRow& row = result_.best[r];
    const auto row_ = static_cast<int>(r);
    c_.best->setItem(row_, 0, new QTableWidgetItem(QString::number(r + 1)));
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::size_t column = columns[i];
      // Input columns read the design's field at column - 1, y reads the stored best y, and any
      // other column, which can only be the rank column, reads the ranking key.
      double value = row.key;
      if (column >= 1 && column < explore::kInputColumns)
        value = row.design.fields[column - 1];
      else if (column == plan_.y)
        value = result_.bestY[r];
      c_.best->setItem(row_, static_cast<int>(i + 1), new QTableWidgetItem(number(value)));
    }
    if (checked) {
      const explore::AllZonesCheck& check = result_.checks[r];
      // A figure that is not finite leaves the cell empty.
      auto* item = new QTableWidgetItem(std::isfinite(check.simulated) ? number(check.simulated) : QString());
      if (const auto note = sim::allZonesNote(check.closedForm, check.simulated))
        item->setToolTip(QString::fromStdString(*note));
      c_.best->setItem(row_, static_cast<int>(columns.size() + 1), item);
    }
  }
  if (checked)
    c_.best->horizontalHeaderItem(static_cast<int>(columns.size() + 1))
        ->setToolTip(QStringLiteral("Orders per hour with every zone's walk paid, simulated (%1 batches a design).")
                         .arg(batches_));
  c_.best->resizeColumnsToContents();
  // The note shows only when explore::noBestReason gives a reason.
  const std::optional<std::string> why = explore::noBestReason(plan_, result_);
  c_.bestNote->setText(why ? QString::fromStdString(*why) : QString());
  c_.bestNote->setVisible(why.has_value());
}

// at() throws for a row outside the best designs; grid_ must already be set.
std::array<std::string, model::kBoxCount> ExplorerWindow::bestDesignTexts(int row) const {
  return explore::designTexts(*grid_, result_.best.at(static_cast<std::size_t>(row)).ordinal);
}

void ExplorerWindow::loadBest(int row) {
  // Only a drawn, current chart with a grid and a real row loads anything.
  if (!grid_ || stale() || row < 0 || static_cast<std::size_t>(row) >= result_.best.size()) return;
  const std::uint64_t ordinal = result_.best[static_cast<std::size_t>(row)].ordinal;
  load_(explore::designInputs(*grid_, ordinal));
  // The planner sees where the design went: the main window comes forward, and the explorer says which.
  if (QWidget* main = parentWidget()) {
    main->window()->raise();
    main->window()->activateWindow();
  }
  QStringList swept{QStringLiteral("%1 %2").arg(
      qs(explore::plainName(explore::boxColumn(plan_.x))),
      number(result_.best[static_cast<std::size_t>(row)].design.fields[static_cast<std::size_t>(plan_.x)]))};
  if (plan_.series && *plan_.series != plan_.x)
    swept << QStringLiteral("%1 %2").arg(
        qs(explore::plainName(explore::boxColumn(*plan_.series))),
        number(result_.best[static_cast<std::size_t>(row)].design.fields[static_cast<std::size_t>(*plan_.series)]));
  c_.status->setText(QStringLiteral("Loaded design %1 into the main window: %2.").arg(row + 1).arg(swept.join(", ")));
}

// Reads plan_ and result_, the plan drawn, so a tooltip matches the chart even while the controls
// have changed.
QString ExplorerWindow::describe(std::size_t series, const explore::PlanPoint& point) const {
  QStringList lines;
  if (plan_.series && *plan_.series != plan_.x && series < result_.series.size())
    lines << QStringLiteral("%1: %2").arg(qs(explore::plainName(explore::boxColumn(*plan_.series))),
                                          QString::fromStdString(result_.series[series].value));
  lines << QStringLiteral("%1: %2").arg(qs(explore::plainName(explore::boxColumn(plan_.x))), number(point.x));
  lines << QStringLiteral("%1: %2").arg(qs(explore::plainName(plan_.y)), number(point.y));
  if (!point.note.empty()) lines << qs(point.note);
  return lines.join(QLatin1Char('\n'));
}

// What an export proposes: the strategy, the result and the input swept.
QString ExplorerWindow::proposedName(const QString& extension) const {
  // The extension is passed on to nameFromWords along with the words.
  return nameFromWords({qs(model::strategy(plan_.kind).batchName), qs(explore::plainName(plan_.y)),
                        QStringLiteral("by"), qs(explore::plainName(explore::boxColumn(plan_.x)))},
                       extension);
}

void ExplorerWindow::exportChart() {
  if (stale()) return;  // an export writes what is shown, and the shown chart is not the plan
  const std::optional<QString> path =
      files_.saveFileName(this, QStringLiteral("Export Chart"), proposedName(QStringLiteral("png")),
                          QStringLiteral("PNG image (*.png);;SVG image (*.svg);;PDF document (*.pdf)"));
  // No path, or an empty one, means the dialog was closed without a choice.
  if (!path || path->isEmpty()) return;
  const QString shown = QDir::toNativeSeparators(*path);
  // The chart is written to the path as chosen; the native form is only for the status text.
  const platform::WriteResult written = chart_->write(*path);
  const auto* failure = std::get_if<platform::WriteFailure>(&written);
  c_.status->setText(failure ? QStringLiteral("Cannot write the chart to %1: %2").arg(shown, failure->reason)
                             : QStringLiteral("Chart written to %1.").arg(shown));
}

void ExplorerWindow::exportTable() {
  // Without a grid nothing has been drawn yet, so there is no table to write.
  if (!grid_ || stale()) return;
  const std::optional<QString> path =
      files_.saveFileName(this, QStringLiteral("Export Table"), proposedName(QStringLiteral("csv")),
                          QStringLiteral("CSV files (*.csv);;All files (*)"));
  if (!path || path->isEmpty()) return;
  const QString shown = QDir::toNativeSeparators(*path);
  // The simulated figures shown go with the table: the same designs, the same streams.
  const std::string csv = table::designsCsv(*grid_, explore::availableCores(), result_.figures);
  // Written whole or not at all: a table cut short by a full disk would read as a smaller sweep.
  const platform::WriteResult written =
      platform::writeWholeFile(*path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
  const auto* failure = std::get_if<platform::WriteFailure>(&written);
  c_.status->setText(failure ? QStringLiteral("Cannot write the table to %1: %2").arg(shown, failure->reason)
                             : QStringLiteral("Table written to %1.").arg(shown));
}

}  // namespace veq::ui
