/*
 * Simulates the design of the latest run and shows the simulated means beside the run's
 * closed-form values, with their relative difference, a histogram of labor time per batch or wave,
 * and a table that sets every storage policy side by side. The constructor builds the widgets,
 * names the run, lays out one row per quantity and then starts a simulation at once. run() turns
 * the choices into sim::Options, clears the old figures and hands the simulation to job_; its
 * completion callback passes the outcome to showResult only if no other run was followed in the
 * meantime, which checks_ tracks. followRun swaps in another run and cancels any simulation still
 * running. Any choice changed after figures are shown greys them through markOutOfDate until the
 * next simulation.
 */
#include "ui/simulationdialog.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>

#include "chart/axes.h"
#include "chart/look.h"
#include "format/numberforms.h"
#include "model/boxes.h"
#include "model/plausibility.h"
#include "model/results.h"
#include "model/strategy.h"
#include "sim/throughput.h"
#include "ui/look.h"
#include "ui/windowplace.h"

namespace veq::ui {

namespace {

// Where the closed form has no picture string of its own.
constexpr std::string_view kPlainPicture = "#,##0.0###";
// The histogram's bar count: the span between the widened lowest and highest values is cut into
// this many bars of equal width.
constexpr int kBins = 30;
// The splitter shares its width 3 : 2 between the figures and the histogram.
constexpr int kHistogramShare = 1000;

// One table row's label, its closed-form value if the family shows one, and the picture string
// that formats that value.
struct Shown {
  QString label;
  std::optional<double> closedForm;  // empty where the family's panes show none
  std::string_view picture;
};

// A simulated quantity as the family's panes show its closed-form value.
Shown shownFor(const sim::QuantityRow& q, const model::RunResult& run) {
  // The family decides which label, pane and picture of each result value apply.
  const model::Family family = model::familyOf(run.state.strategyKind);
  // The first result value whose name matches the quantity's closed form and that sits on the
  // Final pane of this family supplies the label, the value read from the run and its picture.
  for (const model::ResultValue& v : model::resultValues())
    if (v.name == q.closedForm && v.in(family).pane == model::Pane::Final)
      return {qs(v.in(family).label), v.read(run), v.in(family).picture};
  // No match leaves the closed form empty, so the row's Closed form and Difference cells stay
  // blank.
  return {qs(q.label), std::nullopt, kPlainPicture};
}

// The same, except that beside orders per hour with every zone's walk paid
// stands the closed form's orders per hour: the figure it questions.
Shown shownBeside(const sim::QuantityRow& q, const model::RunResult& run) {
  Shown shown = shownFor(q, run);
  // Only this one row borrows the value and picture of another row; its label stays its own.
  if (q.quantity == sim::Quantity::OrdersPerHourAllZones) {
    // Finds the OrdersPerHour row in sim::kQuantities by its index, so that row's closed form is
    // read with its own label and picture.
    const Shown perHour = shownFor(sim::kQuantities[sim::quantityIndex(sim::Quantity::OrdersPerHour)], run);
    shown.closedForm = perHour.closedForm;
    shown.picture = perHour.picture;
  }
  return shown;
}

// Each quantity row flags the families that show it: one flag for PAS and one shared by SOP and
// SWP.
bool inFamily(const sim::QuantityRow& q, model::Family f) { return f == model::Family::Pas ? q.pas : q.sopSwp; }

QString text(double x, std::string_view picture) { return QString::fromStdString(format::picture(x, picture)); }

// Cells are enabled and selectable but leave out Qt::ItemIsEditable, so the planner can select and
// copy the figures but cannot type over them.
QTableWidgetItem* cell(const QString& s) {
  auto* item = new QTableWidgetItem(s);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// A simulated mean with the half-width of its 95% interval: the mean to the
// digits the interval justifies.
QString estimateText(const sim::Estimate& e) { return qs(format::meanAndHalfWidth(e.mean, e.halfWidth)); }

// The whole count with its digits grouped, as for tours and batches done.
QString grouped(std::uint64_t n) { return qs(format::groupedNumber(n)); }

bool isPas(model::Family f) { return f == model::Family::Pas; }

// What a family simulates one at a time: PAS picks in waves.
QString unitsOf(model::Family f) { return isPas(f) ? QStringLiteral("waves") : QStringLiteral("batches"); }
// For example "Number of waves:" for PAS; the constructor and followRun chop the trailing colon
// off to make the spin box's accessible name.
QString unitsLabel(model::Family f) { return QStringLiteral("Number of %1:").arg(unitsOf(f)); }

// Sentences the planner must not miss: the run's implausibility, the zoned
// throughput that parts from the closed form.
const QColor kWarning(170, 0, 0);
// Figures that no longer answer the choices shown.
const QColor kOutOfDate(150, 150, 150);

// The inputs of the run that differ from the window's defaults, by their
// plain names.
QString namedInputsAwayFromDefaults(const model::AnalysisState& state) {
  // Each input appears as its plain name, a space and its value, and the entries are joined by ",
  // ". The result is empty when every input is at its default, and nameRun then says so.
  QStringList away;
  for (const model::BoxValue& b : model::inputsAwayFromDefaults(state))
    away << QStringLiteral("%1 %2").arg(qs(model::rule(b.box).plainName), qs(format::plainMean(b.value)));
  return away.join(QStringLiteral(", "));
}

// The demand choices, in the list's order (SimulationDialog::DemandChoice).
struct DemandRow {
  sim::Demand demand;
  const char* label;
};
// chosenOptions and setOrderHistory index this array with DemandChoice values, so its order and
// the enum's order must match.
constexpr std::array<DemandRow, 3> kDemandRows{{
    {sim::Demand::Uniform, "Uniform (every SKU alike)"},
    {sim::Demand::History, "The loaded order history"},
    {sim::Demand::Skewed, "Skewed"},
}};

// Used both as the tooltip of the disabled history entry and as the refusal when history demand is
// chosen with no history loaded.
constexpr const char* kNoHistory =
    "No order history is loaded: load one with Load Order History... in the window's menu.";

}  // namespace

// The run is copied into the optional run_, so the dialog keeps its own copy of the run it checks.
SimulationDialog::SimulationDialog(const model::RunResult& run, std::int64_t number, QWidget* parent)
    : QDialog(parent), run_(run), family_(model::familyOf(run.state.strategyKind)), runNumber_(number) {
  setObjectName(QStringLiteral("simulationDialog"));
  setWindowTitle(QStringLiteral("Check by Simulation"));
  setAccessibleName(QStringLiteral("Check by Simulation"));

  routing_ = new QComboBox(this);
  routing_->setObjectName(QStringLiteral("routing"));
  // The list index equals the index into sim::kRoutings, which chosenOptions relies on when it
  // reads the choice back.
  for (const sim::RoutingName& r : sim::kRoutings) routing_->addItem(qs(r.label));
  batches_ = new QSpinBox(this);
  batches_->setObjectName(QStringLiteral("batches"));
  // The lower bound of 1 keeps the count positive, so chosenOptions can cast it to an unsigned
  // count.
  batches_->setRange(1, 100'000'000);
  batches_->setGroupSeparatorShown(true);
  batches_->setValue(kDefaultBatches);
  demand_ = new QComboBox(this);
  demand_->setObjectName(QStringLiteral("demand"));
  for (const DemandRow& d : kDemandRows) demand_->addItem(QString::fromLatin1(d.label));
  // Default skew of 20% of the SKUs carrying 80% of the lines; chosenOptions parses both fields as
  // text.
  skewA_ = new QLineEdit(QStringLiteral("20"), this);
  skewA_->setObjectName(QStringLiteral("skewA"));
  skewA_->setAccessibleName(QStringLiteral("Skew A: percentage of the SKUs"));
  skewB_ = new QLineEdit(QStringLiteral("80"), this);
  skewB_->setObjectName(QStringLiteral("skewB"));
  skewB_->setAccessibleName(QStringLiteral("Skew B: percentage of the lines they carry"));
  auto* skewRow = new QHBoxLayout;
  skewRow->addWidget(skewA_);
  skewRow->addWidget(new QLabel(QStringLiteral("% of the SKUs carry"), this));
  skewRow->addWidget(skewB_);
  skewRow->addWidget(new QLabel(QStringLiteral("% of the lines"), this));
  demandNote_ = new QLabel(this);
  demandNote_->setObjectName(QStringLiteral("demandNote"));
  demandNote_->setAccessibleName(QStringLiteral("Demand note"));
  demandNote_->setWordWrap(true);
  storage_ = new QComboBox(this);
  storage_->setObjectName(QStringLiteral("storage"));
  // As with routing, the list index is the index into sim::kStorages.
  for (const sim::StorageName& s : sim::kStorages) storage_->addItem(qs(s.label));
  // The same seed draws the same orders: a check can be repeated exactly.
  seed_ = new QSpinBox(this);
  seed_->setObjectName(QStringLiteral("seed"));
  seed_->setRange(1, std::numeric_limits<int>::max());
  // The seed starts at the simulation's own default. The range starts at 1, so 0 cannot be
  // entered.
  seed_->setValue(static_cast<int>(sim::Options{}.seed));
  // Called before the demand signals are connected, so demandChanged runs once by hand. It
  // disables the history entry, sets its tooltip and sets the skew fields and note. demand_, the
  // skew fields and demandNote_ must already exist at this point.
  setOrderHistory(nullptr, QString());
  // Each demand edit refreshes whether the skew fields are enabled and the note under them, which
  // for a skew that cannot be used is the reason it is refused.
  connect(demand_, &QComboBox::currentIndexChanged, this, &SimulationDialog::demandChanged);
  connect(skewA_, &QLineEdit::textChanged, this, &SimulationDialog::demandChanged);
  connect(skewB_, &QLineEdit::textChanged, this, &SimulationDialog::demandChanged);

  auto* form = new QFormLayout;
  const QString routingLabel = QStringLiteral("Routing policy:");
  const QString batchesLabel = unitsLabel(family_);
  const QString demandLabel = QStringLiteral("Demand:");
  const QString storageLabel = QStringLiteral("Storage policy:");
  // Kept as a member so that followRun can switch its text between waves and batches when the
  // family changes.
  batchesLabel_ = new QLabel(batchesLabel, this);
  form->addRow(routingLabel, routing_);
  form->addRow(batchesLabel_, batches_);
  form->addRow(demandLabel, demand_);
  form->addRow(QStringLiteral("Skew:"), skewRow);
  form->addRow(QString(), demandNote_);
  form->addRow(storageLabel, storage_);
  const QString seedLabel = QStringLiteral("Random seed:");
  form->addRow(seedLabel, seed_);
  // chopped(1) drops the trailing colon, so "Random seed:" becomes the accessible name "Random
  // seed".
  seed_->setAccessibleName(seedLabel.chopped(1));
  routing_->setAccessibleName(routingLabel.chopped(1));
  batches_->setAccessibleName(batchesLabel.chopped(1));
  demand_->setAccessibleName(demandLabel.chopped(1));
  storage_->setAccessibleName(storageLabel.chopped(1));

  startButton_ = new QPushButton(QStringLiteral("&Simulate"), this);
  compareButton_ = new QPushButton(QStringLiteral("Compare S&torage"), this);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  copyButton_ = new QPushButton(QStringLiteral("&Copy"), this);
  auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
  const std::pair<QPushButton*, const char*> buttons[] = {{startButton_, "Simulate"},
                                                          {compareButton_, "Compare Storage"},
                                                          {cancelButton_, "Cancel"},
                                                          {copyButton_, "Copy"},
                                                          {closeButton, "Close"}};
  auto* buttonRow = new QHBoxLayout;
  for (const auto& [button, name] : buttons) {
    // The object name is the caption lowercased without spaces, so "Compare Storage" becomes
    // "comparestorage".
    button->setObjectName(QString::fromLatin1(name).remove(QLatin1Char(' ')).toLower());
    button->setAccessibleName(QString::fromLatin1(name));
    // No button becomes the dialog's default, so pressing Enter in a field presses none of them.
    button->setAutoDefault(false);
    buttonRow->addWidget(button);
  }
  connect(startButton_, &QPushButton::clicked, this, &SimulationDialog::start);
  connect(compareButton_, &QPushButton::clicked, this, &SimulationDialog::compareStorage);
  connect(cancelButton_, &QPushButton::clicked, this, &SimulationDialog::cancel);
  // Copies only the main table as tab-separated text; the comparison table is not copied.
  connect(copyButton_, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(tableText()); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setAccessibleName(QStringLiteral("Simulation progress"));
  // The bar counts in thousandths of the whole: 2,500 done of 10,000 sets it to 250.
  progress_->setRange(0, 1000);
  connect(&job_, &BackgroundJob::progressed, progress_, [this](std::uint64_t done, std::uint64_t total) {
    progress_->setValue(static_cast<int>(1000 * done / total));
  });
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setAccessibleName(QStringLiteral("Simulation status"));
  status_->setWordWrap(true);
  timeLeft_ = new QLabel(this);
  timeLeft_->setObjectName(QStringLiteral("timeLeft"));
  timeLeft_->setAccessibleName(QStringLiteral("Time left"));
  // A second connection to the same signal feeds the estimate of the time left.
  connect(&job_, &BackgroundJob::progressed, this, &SimulationDialog::showTimeLeft);

  // Sentences shown only when they apply: each says it all in its text.
  const std::tuple<QLabel**, const char*, const char*> notes[] = {
      {&runName_, "checkedRun", "Run checked"},
      {&implausible_, "implausibility", "The run's plausibility"},
      {&outOfDateNote_, "outOfDate", "Figures out of date"},
      {&allZonesNote_, "allZonesNote", "Zoned throughput with every zone's walk paid"},
  };
  // Each entry holds the address of a member pointer, so the loop creates and sets up the four
  // member labels in one place.
  for (const auto& [label, name, title] : notes) {
    *label = new QLabel(this);
    (*label)->setObjectName(QString::fromLatin1(name));
    (*label)->setAccessibleName(QString::fromLatin1(title));
    (*label)->setWordWrap(true);
    (*label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  setTextColour(implausible_, kWarning);
  setTextColour(allZonesNote_, kWarning);

  // The four columns follow the Column enum: Quantity, ClosedForm, Simulated, Difference.
  table_ = new QTableWidget(0, 4, this);
  table_->setObjectName(QStringLiteral("simulationTable"));
  table_->setAccessibleName(QStringLiteral("Closed form and simulation"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Quantity"), QStringLiteral("Closed form"),
                                     QStringLiteral("Simulated (95%)"), QStringLiteral("Difference")});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  QStringList compareHeadings{QStringLiteral("Quantity"), QStringLiteral("Closed form")};
  for (const sim::StorageName& s : sim::kStorages) compareHeadings << qs(s.column);
  // Two fixed columns plus one per storage policy. showComparison finds a policy's column as
  // CompareFirstStorage plus the policy's enum value.
  compare_ = new QTableWidget(0, static_cast<int>(compareHeadings.size()), this);
  compare_->setObjectName(QStringLiteral("compareTable"));
  compare_->setAccessibleName(QStringLiteral("Storage policies compared on the same orders"));
  compare_->setHorizontalHeaderLabels(compareHeadings);
  compare_->verticalHeader()->hide();
  compare_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignBottom);
  // The view takes ownership of the chart, which is why the chart is created without a parent.
  chart_ = new QChartView(chart, this);
  chart_->setObjectName(QStringLiteral("histogram"));
  chart_->setAccessibleName(QStringLiteral("Histogram of the simulated labor time per batch"));
  chart_->setRenderHint(QPainter::Antialiasing);
  chart_->setMinimumSize(300, 240);

  // The figures on the left, the histogram beside them: on a laptop's wide,
  // low screen both tables show every row and the histogram keeps its height.
  auto* figures = new QWidget(this);
  auto* left = new QVBoxLayout(figures);
  left->setContentsMargins(0, 0, 0, 0);
  left->addWidget(runName_);
  left->addLayout(form);
  left->addWidget(progress_);
  left->addWidget(timeLeft_);
  left->addWidget(status_);
  left->addWidget(implausible_);
  left->addWidget(outOfDateNote_);
  // Compact rows; on a low screen the tables scroll before the window outgrows it.
  for (QTableWidget* t : {table_, compare_}) {
    // The row height is the font's height plus 6 pixels.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  }
  // The two tables share the spare height equally (stretch 1 each), while the labels keep their
  // natural heights.
  left->addWidget(table_, 1);
  left->addWidget(allZonesNote_);
  left->addWidget(compare_, 1);
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setObjectName(QStringLiteral("figuresAndHistogram"));
  // Neither pane can be dragged down to nothing.
  split->setChildrenCollapsible(false);
  split->addWidget(figures);
  split->addWidget(chart_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setSizes({3 * kHistogramShare, 2 * kHistogramShare});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split, 1);
  layout->addLayout(buttonRow);
  resizeWithinScreen(this, QSize(1240, 760));
  rememberWindowPlace(this, QStringLiteral("simulation"));
  // The rows must exist before start(): showResult writes into cells that fillClosedForm creates.
  nameRun();
  fillClosedForm();

  // Any choice made after the figures leaves them answering another question.
  connect(routing_, &QComboBox::currentIndexChanged, this, &SimulationDialog::markOutOfDate);
  connect(batches_, &QSpinBox::valueChanged, this, &SimulationDialog::markOutOfDate);
  connect(demand_, &QComboBox::currentIndexChanged, this, &SimulationDialog::markOutOfDate);
  connect(skewA_, &QLineEdit::textChanged, this, &SimulationDialog::markOutOfDate);
  connect(skewB_, &QLineEdit::textChanged, this, &SimulationDialog::markOutOfDate);
  connect(storage_, &QComboBox::currentIndexChanged, this, &SimulationDialog::markOutOfDate);
  connect(seed_, &QSpinBox::valueChanged, this, &SimulationDialog::markOutOfDate);
  // run_ was just set from the reference, so this starts a simulation with the default choices.
  start();
}

// The body runs before any member is destroyed, so the job stops while the widgets its callbacks
// use still exist.
SimulationDialog::~SimulationDialog() { stop(); }

// Closing also stops the job, so a hidden dialog keeps no simulation running.
void SimulationDialog::closeEvent(QCloseEvent* event) {
  stop();
  QDialog::closeEvent(event);
}

void SimulationDialog::stop() { job_.stop(); }

// The Cancel button's slot. If the simulation still reports a result, showResult shows it with a
// status saying it was cancelled and after how many units.
void SimulationDialog::cancel() { job_.cancel(); }

void SimulationDialog::setRunning(bool running) {
  // run_ converts to bool: with no run, Simulate and Compare stay disabled even when idle.
  startButton_->setEnabled(!running && run_);
  compareButton_->setEnabled(!running && run_);
  routing_->setEnabled(!running);
  batches_->setEnabled(!running);
  demand_->setEnabled(!running);
  storage_->setEnabled(!running);
  seed_->setEnabled(!running);
  // The skew fields are enabled only when idle and with Skewed demand chosen.
  const bool skewed = demand_->currentIndex() == SkewedDemand;
  skewA_->setEnabled(!running && skewed);
  skewB_->setEnabled(!running && skewed);
  cancelButton_->setEnabled(running);
}

void SimulationDialog::setOrderHistory(std::shared_ptr<const orders::History> history, const QString& file) {
  history_ = std::move(history);
  historyFile_ = file;
  // A QComboBox's default model is a QStandardItemModel, so the history entry can be disabled and
  // given a tooltip item by item.
  auto* items = qobject_cast<QStandardItemModel*>(demand_->model());
  QStandardItem* item = items->item(HistoryDemand);
  const QString label = QString::fromLatin1(kDemandRows[HistoryDemand].label);
  item->setEnabled(history_ != nullptr);
  if (history_) {
    item->setText(label + QStringLiteral(" (%1)").arg(QFileInfo(file).fileName()));
    item->setToolTip(QDir::toNativeSeparators(file));
  } else {
    item->setText(label);
    item->setToolTip(QString::fromLatin1(kNoHistory));
    // Moving off history, when none is loaded, changes the index, which fires demandChanged and
    // markOutOfDate through their connections. The explicit call below covers the case where the
    // index did not move.
    if (demand_->currentIndex() == HistoryDemand) demand_->setCurrentIndex(UniformDemand);
  }
  demandChanged();
}

void SimulationDialog::demandChanged() {
  const auto choice = static_cast<DemandChoice>(demand_->currentIndex());
  // pending_ stands for "a simulation is running" here, the same condition setRunning is given.
  const bool running = pending_;
  skewA_->setEnabled(!running && choice == SkewedDemand);
  skewB_->setEnabled(!running && choice == SkewedDemand);
  QString note;
  // Only history demand with a loaded history gets an explanatory note. Skewed demand shows a note
  // only when its entries are refused, and every other case clears the note.
  if (choice == HistoryDemand && history_) {
    note = QStringLiteral(
               "The orders are drawn from %1; its %2 SKUs stand in for the box S, which the simulation "
               "does not use.")
               .arg(QFileInfo(historyFile_).fileName(),
                    QString::fromStdString(format::groupedNumber(history_->skus.size())));
  } else if (choice == SkewedDemand) {
    // The full option check is reused just to validate the skew fields.
    const auto chosen = chosenOptions();
    if (const auto* refused = std::get_if<sim::Refusal>(&chosen)) note = QString::fromStdString(refused->message);
  }
  demandNote_->setText(note);
}

std::variant<sim::Options, sim::Refusal> SimulationDialog::chosenOptions() const {
  sim::Options options;
  options.batches = static_cast<std::uint64_t>(batches_->value());
  // A single routing and, below, a single storage; run() replaces the storages with every policy
  // when comparing.
  options.routings = {sim::kRoutings[static_cast<std::size_t>(routing_->currentIndex())].routing};
  // The labor samples are kept because drawHistogram draws from them.
  options.keepLaborSamples = true;
  options.storages = {sim::kStorages[static_cast<std::size_t>(storage_->currentIndex())].storage};
  options.seed = static_cast<std::uint64_t>(seed_->value());
  const auto choice = static_cast<DemandChoice>(demand_->currentIndex());
  options.demand = kDemandRows[static_cast<std::size_t>(choice)].demand;
  // Refused before the skew is read, since history demand cannot run without a history.
  if (choice == HistoryDemand && !history_) return sim::Refusal{kNoHistory};
  if (choice == SkewedDemand) {
    const std::pair<QLineEdit*, const char*> parts[] = {{skewA_, "A, the percentage of the SKUs,"},
                                                        {skewB_, "B, the percentage of the lines they carry,"}};
    double values[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
      bool ok = false;
      // Spaces around the number are trimmed; text such as "20%" or an empty field fails to parse
      // and ends in the refusal below, which quotes the text as typed.
      values[i] = parts[i].first->text().trimmed().toDouble(&ok);
      if (!ok)
        return sim::Refusal{QStringLiteral("The skew's %1 is a number between 0 and 100, as in 20 and 80, but it reads "
                                           "\"%2\".")
                                .arg(QString::fromLatin1(parts[i].second), parts[i].first->text())
                                .toStdString()};
    }
    options.skew = {values[0], values[1]};
    // Parsing only proves both entries are numbers; sim::skewRefusal decides whether the pair can
    // be simulated.
    if (auto refused = sim::skewRefusal(options.skew)) return *refused;
  }
  return options;
}

void SimulationDialog::nameRun() {
  const QString family = isPas(family_) ? QStringLiteral("PAS") : QStringLiteral("SOP and SWP");
  // With no run, only the sentence saying so is shown, and the implausibility line is hidden.
  if (!run_) {
    runName_->setText(
        QStringLiteral("No run to check: %1 has no run yet. Perform Analysis first, then Simulate.").arg(family));
    implausible_->hide();
    return;
  }
  const QString away = namedInputsAwayFromDefaults(run_->state);
  const model::Strategy& strategy = model::strategy(run_->state.strategyKind);
  // Before a strategy is chosen the window runs as SOP and SWP.
  const QString runOf =
      model::chosen(strategy) ? qs(strategy.caption) : family + QStringLiteral(", no strategy chosen");
  runName_->setText(QStringLiteral("Checks run %1 of %2 (%3).")
                        .arg(QString::number(runNumber_), runOf,
                             away.isEmpty() ? QStringLiteral("every input at its default") : away));
  // The plausibility line is shown only when model::implausibility returns a sentence for this
  // run.
  const auto implausible = model::implausibility(*run_);
  implausible_->setText(implausible ? qs(*implausible) : QString());
  implausible_->setAccessibleDescription(implausible_->text());
  implausible_->setVisible(implausible.has_value());
}

void SimulationDialog::followRun(model::Family family, const model::RunResult* run, std::int64_t number) {
  // The same run number in the same family counts as the same run: nothing is redrawn and a
  // running simulation carries on.
  if (run && run_ && family == family_ && number == runNumber_) return;
  // Still no run in the same family: nothing changes.
  if (!run && !run_ && family == family_) return;
  // Any simulation started earlier captured the old count, so its result no longer matches and is
  // dropped on arrival.
  ++checks_;
  if (pending_) {
    // Its figures would stand beside another run's closed form.
    job_.cancel();
    pending_ = false;
    status_->setText(QStringLiteral("The simulation of run %1 was stopped: the run to check changed.").arg(runNumber_));
  } else {
    status_->setText(run ? QStringLiteral("Run %1 is not simulated yet: press Simulate.").arg(number) : QString());
  }
  // The run is copied, so the caller's pointer need not outlive this call.
  run_ = run ? std::optional<model::RunResult>(*run) : std::nullopt;
  family_ = family;
  runNumber_ = number;
  progress_->setValue(0);
  batchesLabel_->setText(unitsLabel(family_));
  batches_->setAccessibleName(batchesLabel_->text().chopped(1));
  nameRun();
  fillClosedForm();
  // Enables Simulate and Compare only if the new run exists.
  setRunning(false);
}

void SimulationDialog::fillClosedForm() {
  // Rows are removed before clearFigures, which then resets the notes, flags and histogram over
  // empty tables.
  table_->setRowCount(0);
  compare_->setRowCount(0);
  clearFigures();
  if (!run_) return;
  int row = 0;
  // The rows follow sim::kQuantities filtered by family. showResult and showComparison walk the
  // same filter to find their row, so all three must filter alike.
  for (const sim::QuantityRow& q : sim::kQuantities) {
    if (!inFamily(q, family_)) continue;
    const Shown shown = shownBeside(q, *run_);
    const QString closedForm = shown.closedForm ? text(*shown.closedForm, shown.picture) : QString();
    table_->insertRow(row);
    table_->setItem(row, Quantity, cell(shown.label));
    table_->setItem(row, ClosedForm, cell(closedForm));
    table_->setItem(row, Simulated, cell({}));
    table_->setItem(row, Difference, cell({}));
    compare_->insertRow(row);
    compare_->setItem(row, CompareQuantity, cell(shown.label));
    compare_->setItem(row, CompareClosedForm, cell(closedForm));
    for (int c = CompareFirstStorage; c < compare_->columnCount(); ++c) compare_->setItem(row, c, cell({}));
    ++row;
  }
  // An extra last row for the count of zone tours; showResult writes it at the row index reached
  // after its loop.
  table_->insertRow(row);
  table_->setItem(row, Quantity, cell(QStringLiteral("Zone tours simulated")));
  for (const int c : {ClosedForm, Simulated, Difference}) table_->setItem(row, c, cell({}));
}

void SimulationDialog::clearFigures() {
  for (int r = 0; r < table_->rowCount(); ++r)
    for (const int c : {Simulated, Difference}) {
      // Every figure column has an item, since fillClosedForm sets one in each cell, the tours row
      // included.
      table_->item(r, c)->setText({});
      table_->item(r, c)->setForeground(palette().text());
    }
  for (int r = 0; r < compare_->rowCount(); ++r)
    for (int c = CompareFirstStorage; c < compare_->columnCount(); ++c) {
      compare_->item(r, c)->setText({});
      compare_->item(r, c)->setForeground(palette().text());
    }
  allZonesNote_->clear();
  allZonesNote_->setAccessibleDescription({});
  allZonesNote_->hide();
  // The zones note may have been greyed by markOutOfDate; it gets its warning colour back.
  setTextColour(allZonesNote_, kWarning);
  outOfDateNote_->hide();
  outOfDate_ = false;
  hasFigures_ = false;
  timeLeft_->clear();
  // With no samples, drawHistogram only clears the chart and sets its title.
  drawHistogram({}, 0);
}

void SimulationDialog::markOutOfDate() {
  // Runs only once per set of figures; with none shown there is nothing to grey.
  if (!hasFigures_ || outOfDate_) return;
  outOfDate_ = true;
  outOfDateNote_->setText(QStringLiteral(
      "Out of date: the choices changed since these figures were simulated. Press Simulate to bring them up to "
      "date."));
  outOfDateNote_->setAccessibleDescription(outOfDateNote_->text());
  outOfDateNote_->show();
  for (QTableWidget* t : {table_, compare_})
    for (int r = 0; r < t->rowCount(); ++r)
      for (int c = t == table_ ? int{Simulated} : int{CompareFirstStorage}; c < t->columnCount(); ++c)
        t->item(r, c)->setForeground(kOutOfDate);
  setTextColour(allZonesNote_, kOutOfDate);
}

void SimulationDialog::start() { run(false); }

void SimulationDialog::compareStorage() { run(true); }

void SimulationDialog::run(bool compare) {
  if (!run_) return;
  auto chosen = chosenOptions();
  // A refusal starts nothing and leaves the current figures and their out-of-date state as they
  // were.
  if (const auto* refused = std::get_if<sim::Refusal>(&chosen)) {
    // Nothing starts: the figures shown stay, and the sentence says why.
    status_->setText(QString::fromStdString(refused->message));
    return;
  }
  sim::Options options = std::get<sim::Options>(std::move(chosen));
  if (compare) {
    // Comparing simulates every policy in sim::kStorages' order, whatever storage is chosen.
    options.storages.clear();
    for (const sim::StorageName& s : sim::kStorages) options.storages.push_back(s.storage);
  }
  // The job holds the history it draws from, whatever the window loads meanwhile.
  std::shared_ptr<const orders::History> history =
      options.demand == sim::Demand::History ? history_ : std::shared_ptr<const orders::History>();
  progress_->setValue(0);
  status_->setText(compare ? QStringLiteral("Simulating every storage policy...") : QStringLiteral("Simulating..."));
  clearFigures();
  setRunning(true);
  pending_ = true;
  // Measures the time elapsed, from which showTimeLeft estimates the time left.
  clock_.start();
  job_.start<Outcome>(
      [options, history, state = run_->state](const JobControl& control) {
        sim::Options withHistory = options;
        // The raw pointer stays valid while this lambda runs, because the lambda owns a shared
        // pointer to the same history.
        withHistory.history = history.get();
        sim::Control simControl;
        simControl.cancel = &control.cancel;
        simControl.progress = control.progress;
        return sim::simulate(state, withHistory, simControl);
      },
      [this, compare, check = checks_](Outcome& outcome) {
        // A result for a run no longer shown is dropped.
        if (check == checks_) showResult(outcome, compare);
      });
}

void SimulationDialog::showTimeLeft(std::uint64_t done, std::uint64_t total) {
  // Progress reported after the simulation ended or was abandoned does not change the label.
  if (!pending_) return;
  const auto left = format::timeLeftText(static_cast<double>(clock_.elapsed()) / 1000, done, total);
  timeLeft_->setText(left ? qs(*left) : QString());
}

void SimulationDialog::showResult(const std::variant<sim::Result, sim::Refusal>& outcome, bool compare) {
  pending_ = false;
  setRunning(false);
  timeLeft_->clear();
  if (const auto* refused = std::get_if<sim::Refusal>(&outcome)) {
    status_->setText(QString::fromStdString(refused->message));
    emit simulationFinished();
    return;
  }
  const sim::Result& result = std::get<sim::Result>(outcome);
  // The main table shows the storage chosen, also when all were simulated.
  const sim::Storage chosen = sim::kStorages[static_cast<std::size_t>(storage_->currentIndex())].storage;
  const auto found = std::find_if(result.policies.begin(), result.policies.end(),
                                  [chosen](const sim::PolicyResult& p) { return p.storage == chosen; });
  const sim::PolicyResult& policy = found != result.policies.end() ? *found : result.policies.front();
  // The comparison table is filled only by Compare Storage, and clearFigures emptied it
  // beforehand.
  if (compare) showComparison(result);
  int row = 0;
  for (const sim::QuantityRow& q : sim::kQuantities) {
    if (!inFamily(q, family_)) continue;
    const std::optional<double> closedForm = shownBeside(q, *run_).closedForm;
    const sim::Estimate& e = policy.estimates[sim::quantityIndex(q.quantity)];
    // A mean that is not finite leaves both cells blank.
    if (std::isfinite(e.mean)) {
      table_->item(row, Simulated)->setText(estimateText(e));
      // The difference is the closed form relative to the simulation: closed form 110 against a
      // simulated 100 shows "+10.0 %". A simulated mean of 0 leaves the cell blank rather than
      // divide by it.
      if (closedForm && e.mean != 0)
        table_->item(row, Difference)
            ->setText(QString::asprintf("%+.1f %%", 100 * (*closedForm - e.mean) / std::abs(e.mean)));
    }
    // sim::allZonesNote decides whether the two figures part enough to warrant a note; no sentence
    // hides it.
    if (q.quantity == sim::Quantity::OrdersPerHourAllZones && closedForm) {
      const auto note = sim::allZonesNote(*closedForm, e.mean);
      allZonesNote_->setText(note ? qs(*note) : QString());
      allZonesNote_->setAccessibleDescription(allZonesNote_->text());
      allZonesNote_->setVisible(note.has_value());
    }
    ++row;
  }
  // The row after the loop is the tours row that fillClosedForm appended.
  table_->item(row, Simulated)->setText(grouped(policy.tours));
  const QString batches = grouped(result.batchesDone) + QLatin1Char(' ') + unitsOf(family_);
  status_->setText(result.cancelled
                       ? QStringLiteral("Cancelled after %1; the figures rest on those.").arg(batches)
                       : QStringLiteral("%1 simulated; the difference is the closed form's, relative to the "
                                        "simulation.")
                             .arg(batches));
  // A cancelled run leaves the bar where it stopped.
  if (!result.cancelled) progress_->setValue(progress_->maximum());
  drawHistogram(policy.laborSamples, result.batchesDone);
  // Only from here on does a changed choice mark the figures out of date.
  hasFigures_ = true;
  emit simulationFinished();
}

// Uses the same family filter as fillClosedForm to find rows. Each policy's column assumes the
// sim::Storage values run from 0 in sim::kStorages' order.
void SimulationDialog::showComparison(const sim::Result& result) {
  int row = 0;
  for (const sim::QuantityRow& q : sim::kQuantities) {
    if (!inFamily(q, family_)) continue;
    for (const sim::PolicyResult& p : result.policies)
      compare_->item(row, CompareFirstStorage + static_cast<int>(p.storage))
          ->setText(estimateText(p.estimates[sim::quantityIndex(q.quantity)]));
    ++row;
  }
}

void SimulationDialog::drawHistogram(const std::vector<double>& samples, std::uint64_t done) {
  QChart* chart = chart_->chart();
  chart->removeAllSeries();
  // A removed axis is the caller's again: each redraw would otherwise leak one.
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  const bool pas = isPas(family_);
  const QString units = unitsOf(family_);
  QString title =
      pas ? QStringLiteral("Labor time per wave and zone (min)") : QStringLiteral("Labor time per batch (min)");
  // Only the first batches' times are kept: the bars say so.
  if (done > sim::kMostSamples)
    title += QStringLiteral(": first %1 %2 of %3").arg(grouped(sim::kMostSamples), units, grouped(done));
  chart->setTitle(title);
  // The title is set even when there is nothing to draw, so an empty chart still names its
  // quantity.
  if (samples.empty() || !run_) return;
  const double closedForm = run_->state.laborTimePerBatch;
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  // The span covers both the samples and the closed form, so the closed-form line always falls
  // inside the axis.
  const chart::Span span = chart::widened(std::min(*low, closedForm), std::max(*high, closedForm));
  const double from = span.min, to = span.max;
  // With a span of 10 to 40 each bar is 1 minute wide. A sample of 25.3 falls in bar 15, and a
  // sample at exactly 40 would compute bar 30 and is clamped into the last bar, 29.
  const double width = (to - from) / kBins;
  std::vector<int> counts(kBins, 0);
  for (const double x : samples)
    ++counts[static_cast<std::size_t>(std::clamp(static_cast<int>((x - from) / width), 0, kBins - 1))];

  // The bars look as the first series of any chart, the closed form as a target.
  auto* bars = new QLineSeries;
  bars->setName(QStringLiteral("Simulated ") + units);
  bars->setPen(chart::seriesPen(0));
  int most = 0;
  // Each bar is drawn as four points (up, across, down), so a single line series traces the whole
  // histogram as steps.
  for (int i = 0; i < kBins; ++i) {
    const double left = from + i * width;
    const int n = counts[static_cast<std::size_t>(i)];
    most = std::max(most, n);
    bars->append(left, 0);
    bars->append(left, n);
    bars->append(left + width, n);
    bars->append(left + width, 0);
  }
  auto* line = new QLineSeries;
  line->setName(QStringLiteral("Closed form"));
  line->setPen(chart::targetPen());
  // A vertical line at the closed-form value, as tall as the highest bar.
  line->append(closedForm, 0);
  line->append(closedForm, most);
  chart->addSeries(bars);
  chart->addSeries(line);
  auto* x = new QValueAxis;
  chart::setNiceRange(*x, from, to);
  x->setTitleText(QStringLiteral("minutes"));
  auto* y = new QValueAxis;
  chart::setNiceRange(*y, 0, most, chart::Values::Counts);
  y->setTitleText(units);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // Both series share one pair of axes, so the line and the bars line up in minutes and in counts.
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
}

// Includes the heading and every row, empty cells as empty fields, and ends with a newline after
// the last row.
QString SimulationDialog::tableText() const {
  QStringList lines;
  QStringList heading;
  for (int c = 0; c < table_->columnCount(); ++c) heading << table_->horizontalHeaderItem(c)->text();
  lines << heading.join(QLatin1Char('\t'));
  for (int r = 0; r < table_->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table_->columnCount(); ++c) cells << table_->item(r, c)->text();
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace veq::ui
