/*
 * A dialog that reads an order-history file on a background job, then shows the file's profile: a
 * figures table, suggested values for three input boxes, a popularity curve and a histogram of
 * lines per order. Control runs chooseFile → load → start, which disables the controls and starts
 * job_; finish then reports a cancellation, or reports a failure and refills the column lists, or
 * keeps the result in shown_ and redraws everything through showProfile. When the planner picks a
 * column in any of the three lists, columnChosen reads the same file again with those columns. The
 * Window callbacks pass a loaded history out, and pass the suggested values to the window, which
 * returns the boxes it skipped. Closing or destroying the dialog stops the job first.
 */
#include "ui/orderhistorydialog.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "chart/look.h"
#include "format/numberforms.h"
#include "ui/look.h"
#include "ui/windowplace.h"

namespace veq::ui {

namespace {

using orders::Profile;

// Whole counts written with digit grouping by format::groupedNumber.
QString grouped(std::uint64_t n) { return QString::fromStdString(format::groupedNumber(n)); }
QString decimal(double x) { return QString::fromStdString(format::picture(x, "#,##0.0#")); }
// Takes a fraction and writes it as a percent. For example, 0.375 is passed to the picture as
// 37.5, and " %" is appended.
QString share(double x) { return QString::fromStdString(format::picture(100 * x, "#,##0.0")) + QStringLiteral(" %"); }

// One row of the figures table: its label and how its value is written.
struct FigureRow {
  std::string_view label;
  // A plain function pointer, so only captureless lambdas or free functions fit here; that is why
  // the top-share rows use the topShare<I> template, not a lambda that captures an index.
  QString (*value)(const LoadedHistory&);
};

template <std::size_t I>
QString topShare(const LoadedHistory& h) {
  return share(h.profile.topShares[I].lineShare);
}
// Chooses the label by index at compile time. The static_assert below ties the four texts to
// orders::kSharePercents.
template <std::size_t I>
constexpr std::string_view kTopLabel = I == 0   ? "Top 5% of SKUs: share of lines"
                                       : I == 1 ? "Top 10% of SKUs: share of lines"
                                       : I == 2 ? "Top 20% of SKUs: share of lines"
                                                : "Top 50% of SKUs: share of lines";
// If the share percents change, this stops compiling until the four labels are changed to match.
static_assert(orders::kSharePercents == std::array<unsigned, 4>{5, 10, 20, 50}, "the top-share rows' labels");

// Row order is the display order, and figuresText() copies the rows back out in this same order.
constexpr auto kFigureRows = std::to_array<FigureRow>({
    {"Orders", [](const LoadedHistory& h) { return grouped(h.profile.orders); }},
    {"Lines", [](const LoadedHistory& h) { return grouped(h.profile.lines); }},
    {"Distinct SKUs", [](const LoadedHistory& h) { return grouped(h.profile.skus); }},
    {"Lines per order: mean", [](const LoadedHistory& h) { return decimal(h.profile.meanLinesPerOrder); }},
    {"Lines per order: median", [](const LoadedHistory& h) { return decimal(h.profile.medianLinesPerOrder); }},
    {"Lines per order: 90th percentile", [](const LoadedHistory& h) { return grouped(h.profile.p90LinesPerOrder); }},
    {"Lines per order: maximum", [](const LoadedHistory& h) { return grouped(h.profile.maxLinesPerOrder); }},
    {"Pieces per line: mean", [](const LoadedHistory& h) { return decimal(h.profile.meanPiecesPerLine); }},
    {kTopLabel<0>, &topShare<0>},
    {kTopLabel<1>, &topShare<1>},
    {kTopLabel<2>, &topShare<2>},
    {kTopLabel<3>, &topShare<3>},
    {"Rows read", [](const LoadedHistory& h) { return grouped(h.rows); }},
    {"Rows left out", [](const LoadedHistory& h) { return QString::fromStdString(orders::leftOutSummary(h.leftOut)); }},
});

// The boxes a history suggests values for, with how each is typed.
struct SuggestionRow {
  model::Box box;
  // A pointer to member that selects which Suggestion of SuggestedInputs fills this row; it is
  // applied as suggested.*suggestion.
  const orders::Suggestion orders::SuggestedInputs::*suggestion;
  int decimals;  // the typed value's most decimals
};
// S is typed as a whole number; n and Np are typed with up to two decimals. suggestedValues() and
// showProfile() both follow this order.
constexpr auto kSuggestionRows = std::to_array<SuggestionRow>({
    {model::Box::S, &orders::SuggestedInputs::skus, 0},
    {model::Box::n, &orders::SuggestedInputs::linesPerOrder, 2},
    {model::Box::Np, &orders::SuggestedInputs::piecesPerLine, 2},
});

// A value as a planner types it: no grouping, no trailing zeros.
QString typedText(double x, int decimals) {
  // Writes the value with exactly `decimals` places, then trims. For example, 4.5 with 2 gives
  // "4.50" → "4.5", and 12 with 2 gives "12.00" → "12." → "12".
  QString s = QString::number(x, 'f', decimals);
  // Only text with a decimal point is trimmed, so a whole number such as "40", written with 0
  // decimals, keeps its zero.
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  }
  return s;
}

QTableWidgetItem* cell(const QString& s) {
  auto* item = new QTableWidgetItem(s);
  // ItemIsEditable is left out, so cells can be selected and copied but not typed into.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Starts with no rows and one column per heading. The last column stretches to fill the width, and
// the others fit their contents.
QTableWidget* table(QWidget* parent, const char* name, const char* accessible, const QStringList& headings) {
  auto* t = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setAccessibleName(QString::fromLatin1(accessible));
  t->setHorizontalHeaderLabels(headings);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  t->horizontalHeader()->setStretchLastSection(true);
  t->setWordWrap(true);
  return t;
}

QComboBox* combo(QWidget* parent, const char* name, const char* accessible) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setAccessibleName(QString::fromLatin1(accessible));
  c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return c;
}

QChartView* chartView(QWidget* parent, const char* name, const char* accessible, const QString& title) {
  // The chart has no parent here; QChartView takes ownership of it when the view is built on the
  // next lines.
  auto* chart = new QChart;
  chart->setTitle(title);
  chart->legend()->setAlignment(Qt::AlignBottom);
  auto* view = new QChartView(chart, parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setAccessibleName(QString::fromLatin1(accessible));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(320, 240);
  return view;
}

// Empties a chart; its series and axes go with it.
void clearChart(QChart* chart) {
  // removeAllSeries() deletes the series. removeAxis() only hands an axis back to the caller, so
  // each axis is deleted explicitly; without that, every redraw would keep the old axes in memory.
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

// An axis of whole numbers from `from` to at least `to`, at round steps.
QValueAxis* axis(const QString& title, double from, double to) {
  // The range is set exactly. For a span of 10 or less, there is one tick per whole number, so 0
  // to 6 gives 7 ticks. Wider spans use applyNiceNumbers(), which can widen the range to round
  // values, hence "at least `to`".
  auto* a = new QValueAxis;
  a->setRange(from, to);
  a->setTitleText(title);
  a->setLabelFormat(QStringLiteral("%d"));
  if (to - from <= 10) {
    a->setTickCount(static_cast<int>(to - from) + 1);
  } else {
    a->applyNiceNumbers();
  }
  return a;
}

// Attaches both axes to every series already on the chart, so all series must be added before this
// call.
void attach(QChart* chart, QValueAxis* x, QValueAxis* y) {
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
}

// The 99th percentile of lines per order: the chart's axis ends there, so
// that a few very large orders do not squeeze the rest into one bar.
std::uint64_t p99(const Profile& p) {
  // The order count the cumulative sum must reach. For 250 orders, 0.99 × 250 = 247.5, rounded up
  // to 248.
  const auto needed = static_cast<std::uint64_t>(std::ceil(0.99 * static_cast<double>(p.orders)));
  std::uint64_t seen = 0;
  // Walks the buckets in their stored order, adding up orders, and returns the line count of the
  // first bucket where the total reaches needed. With no buckets, it falls through to the maximum.
  for (const orders::LineCountBucket& b : p.linesPerOrder) {
    seen += b.orders;
    if (seen >= needed) return b.lines;
  }
  return p.maxLinesPerOrder;
}

constexpr std::string_view kTitle = "Load Order History...";
// The look table's grey dashed series, for the uniform reference line.
constexpr std::size_t kReferenceLook = 7;
static_assert(chart::kSeriesLooks[kReferenceLook].line == Qt::DashLine, "the reference line is dashed");

}  // namespace

OrderHistoryDialog::OrderHistoryDialog(FileDialogService& files, MessageService& messages, Window window,
                                       QWidget* parent)
    : QDialog(parent), files_(files), messages_(messages), window_(std::move(window)) {
  setObjectName(QStringLiteral("orderHistoryDialog"));
  setWindowTitle(QStringLiteral("Order History"));
  setAccessibleName(QStringLiteral("Order History"));

  // Keeps this placeholder until a read succeeds; finish() sets it only to loadedPath_.
  file_ = new QLabel(QStringLiteral("No order history loaded."), this);
  file_->setObjectName(QStringLiteral("file"));
  file_->setAccessibleName(QStringLiteral("Order history file"));
  file_->setWordWrap(true);
  chooseButton_ = new QPushButton(QStringLiteral("&Open File..."), this);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_, 1);
  fileRow->addWidget(chooseButton_);

  orderColumn_ = combo(this, "orderColumn", "Order column");
  skuColumn_ = combo(this, "skuColumn", "SKU column");
  qtyColumn_ = combo(this, "qtyColumn", "Quantity column");
  auto* columns = new QFormLayout;
  columns->addRow(QStringLiteral("Order column:"), orderColumn_);
  columns->addRow(QStringLiteral("SKU column:"), skuColumn_);
  columns->addRow(QStringLiteral("Quantity column:"), qtyColumn_);
  for (QComboBox* c : {orderColumn_, skuColumn_, qtyColumn_}) {
    // The lists start empty and disabled; setRunning() enables each one once it holds items.
    c->setEnabled(false);
    // Only the planner's choice reads again, not the filling of the lists.
    connect(c, &QComboBox::activated, this, &OrderHistoryDialog::columnChosen);
  }

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setAccessibleName(QStringLiteral("Reading progress"));
  // A range of 0 to 1000 gives the bar tenth-of-a-percent steps.
  progress_->setRange(0, 1000);
  progress_->setValue(0);
  connect(&job_, &BackgroundJob::progressed, progress_, [this](std::uint64_t done, std::uint64_t total) {
    // Integer arithmetic: 3,500 done of 10,000 gives 350. A total of 0 leaves the bar as it was.
    if (total > 0) progress_->setValue(static_cast<int>(1000 * done / total));
  });
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  // Cancel is enabled only while a read runs; setRunning() toggles it.
  cancelButton_->setEnabled(false);
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(cancelButton_);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setAccessibleName(QStringLiteral("Reading status"));
  status_->setWordWrap(true);

  figures_ = table(this, "profileTable", "Order history profile", {QStringLiteral("Figure"), QStringLiteral("Value")});
  suggestions_ = table(this, "suggestionTable", "Suggested inputs",
                       {QStringLiteral("Input"), QStringLiteral("Value"), QStringLiteral("From")});

  popularity_ = chartView(this, "popularityChart", "Popularity curve: share of lines against share of SKUs",
                          QStringLiteral("Share of lines on the most popular SKUs"));
  lineCounts_ = chartView(this, "lineCountChart", "Histogram of lines per order", QStringLiteral("Lines per order"));
  lineCountNote_ = new QLabel(this);
  lineCountNote_->setObjectName(QStringLiteral("lineCountNote"));
  lineCountNote_->setAccessibleName(QStringLiteral("Histogram note"));
  lineCountNote_->setWordWrap(true);
  auto* charts = new QHBoxLayout;
  charts->addWidget(popularity_);
  auto* lineCountColumn = new QVBoxLayout;
  lineCountColumn->addWidget(lineCounts_, 1);
  lineCountColumn->addWidget(lineCountNote_);
  charts->addLayout(lineCountColumn);

  useButton_ = new QPushButton(QStringLiteral("&Use These Values"), this);
  useButton_->setEnabled(false);
  useNote_ = new QLabel(this);
  useNote_->setObjectName(QStringLiteral("useNote"));
  useNote_->setAccessibleName(QStringLiteral("Values typed"));
  useNote_->setWordWrap(true);
  auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
  const std::pair<QPushButton*, const char*> buttons[] = {{chooseButton_, "Open File..."},
                                                          {cancelButton_, "Cancel"},
                                                          {useButton_, "Use These Values"},
                                                          {closeButton, "Close"}};
  for (const auto& [button, name] : buttons) {
    // Object names are derived from the captions: "Open File..." becomes "openfile", and "Use
    // These Values" becomes "usethesevalues".
    button->setObjectName(QString::fromLatin1(name).remove(QLatin1Char('.')).remove(QLatin1Char(' ')).toLower());
    button->setAccessibleName(QString::fromLatin1(name));
    // With auto-default off, Enter in a combo box does not press one of these buttons.
    button->setAutoDefault(false);
  }
  connect(chooseButton_, &QPushButton::clicked, this, &OrderHistoryDialog::chooseFile);
  connect(cancelButton_, &QPushButton::clicked, this, &OrderHistoryDialog::cancel);
  connect(useButton_, &QPushButton::clicked, this, &OrderHistoryDialog::useValues);
  // QDialog::close() sends a close event, so closeEvent() stops any running read.
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(useNote_, 1);
  buttonRow->addWidget(useButton_);
  buttonRow->addWidget(closeButton);

  auto* tables = new QHBoxLayout;
  tables->addWidget(figures_, 2);
  tables->addWidget(suggestions_, 3);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fileRow);
  layout->addLayout(columns);
  layout->addLayout(progressRow);
  layout->addWidget(status_);
  layout->addLayout(tables, 1);
  layout->addLayout(charts, 1);
  layout->addLayout(buttonRow);
  resizeWithinScreen(this, QSize(900, 820));
  rememberWindowPlace(this, QStringLiteral("orderHistory"));
}

// Stops the job, whose completion callback captures this dialog.
OrderHistoryDialog::~OrderHistoryDialog() { job_.stop(); }

void OrderHistoryDialog::closeEvent(QCloseEvent* event) {
  job_.stop();
  QDialog::closeEvent(event);
}

void OrderHistoryDialog::chooseFile() {
  const std::optional<QString> chosen =
      files_.openFileName(this, QStringLiteral("Load Order History"), QString::fromLatin1(kFilter));
  // A cancelled file dialog, or an empty name, starts nothing.
  if (chosen && !chosen->isEmpty()) load(*chosen);
}

void OrderHistoryDialog::load(const QString& path, const orders::ReadOptions& options) {
  // path_ is the file being read. loadedPath_ changes only when a read succeeds, so a failed or
  // cancelled read leaves the shown history's path as it was.
  path_ = path;
  start(options);
}

// Only asks the job to cancel; finish() later sees load.cancelled and reports it.
void OrderHistoryDialog::cancel() { job_.cancel(); }

void OrderHistoryDialog::setRunning(bool running) {
  cancelButton_->setEnabled(running);
  chooseButton_->setEnabled(!running);
  // A column list is usable only when no read runs and it holds headers.
  for (QComboBox* c : {orderColumn_, skuColumn_, qtyColumn_}) c->setEnabled(!running && c->count() > 0);
  // Use These Values needs a history already shown, even while the lists show a failed file's
  // headers.
  useButton_->setEnabled(!running && shown_.has_value());
}

void OrderHistoryDialog::start(const orders::ReadOptions& options) {
  progress_->setValue(0);
  status_->setText(QStringLiteral("Reading %1...").arg(QFileInfo(path_).fileName()));
  setRunning(true);
  pending_ = true;
  job_.start<HistoryLoad>(
      [path = path_, options](const JobControl& control) { return loadOrderHistory(path, options, control); },
      [this](HistoryLoad& load) { finish(load); });
}

void OrderHistoryDialog::finish(HistoryLoad& load) {
  pending_ = false;
  // On cancel, shown_ and every table and chart stay as they were; the message names the file
  // still shown, if any.
  if (load.cancelled) {
    status_->setText(shown_
                         ? QStringLiteral("Cancelled; the history of %1 stays.").arg(QFileInfo(loadedPath_).fileName())
                         : QStringLiteral("Cancelled."));
  } else if (!load.loaded) {
    // With no loaded history, the Order and SKU lists are left with nothing selected and the
    // quantity list selects its no-quantity entry, so the planner picks columns and columnChosen()
    // reads again.
    fillColumns(load.headers, std::nullopt, load.missingColumn);
    status_->setText(load.failure);
    QString text = load.failure;
    // The hint to choose a column is added only when the file gave headers to choose from.
    if (load.missingColumn && !load.headers.isEmpty())
      text += QStringLiteral(" Choose the %1 column in the dialog.").arg(qs(orders::columnName(*load.missingColumn)));
    messages_.show(this, {text, qs(kTitle), Buttons::Ok, Icon::Warning, Answer::Ok});
  } else {
    shown_ = std::move(load.loaded);
    loadedPath_ = path_;
    fillColumns(load.headers, shown_, std::nullopt);
    file_->setText(QDir::toNativeSeparators(loadedPath_));
    // Fills the bar, whatever the last progress report was.
    progress_->setValue(progress_->maximum());
    status_->setText(
        QStringLiteral("Read %1 rows of %2.").arg(grouped(shown_->rows), QFileInfo(loadedPath_).fileName()));
    // Clears the previous "Typed ..." note, since it described values from the history being
    // replaced.
    useNote_->clear();
    showProfile();
    // The loaded callback is optional; without it, the history stays in this dialog only.
    if (window_.loaded) window_.loaded(shown_->history, loadedPath_);
  }
  setRunning(false);
  // Emitted on cancel, failure and success alike, after the controls are enabled again.
  emit loadFinished();
}

void OrderHistoryDialog::fillColumns(const QStringList& headers, const std::optional<LoadedHistory>& loaded,
                                     std::optional<orders::Column> missing) {
  // With no headers, the lists keep their previous items and selection.
  if (headers.isEmpty()) return;
  const auto fill = [&](QComboBox* c, const QStringList& first, const std::optional<QString>& used) {
    c->clear();
    c->addItems(first + headers);
    const qsizetype at = used ? headers.indexOf(*used) : -1;
    // An index into headers is shifted by the prefix items. For the quantity list with prefix
    // [no-quantity] and headers [Order, Sku, Qty], a used "Qty" at 2 selects 3; a missing used
    // selects 0, the no-quantity entry. For a list without a prefix, it selects −1, so nothing is
    // selected.
    c->setCurrentIndex(at >= 0 ? static_cast<int>(first.size() + at) : (first.isEmpty() ? -1 : 0));
  };
  const auto header = [&](const QString& h, orders::Column c) -> std::optional<QString> {
    // Returns the loaded header for a column, but not for the column the read reported missing, so
    // that list starts unselected.
    if (loaded && missing != c) return h;
    return std::nullopt;
  };
  fill(orderColumn_, {}, header(loaded ? loaded->orderHeader : QString(), orders::Column::Order));
  fill(skuColumn_, {}, header(loaded ? loaded->skuHeader : QString(), orders::Column::Sku));
  // The quantity header is already optional; nullopt selects the no-quantity entry at index 0.
  fill(qtyColumn_, {QString::fromLatin1(kNoQuantity)}, loaded ? loaded->qtyHeader : std::nullopt);
}

void OrderHistoryDialog::columnChosen() {
  orders::ReadOptions options;
  // Index −1 means nothing is chosen, and is passed on as an empty column name.
  options.orderColumn = orderColumn_->currentIndex() >= 0 ? orderColumn_->currentText().toStdString() : std::string();
  options.skuColumn = skuColumn_->currentIndex() >= 0 ? skuColumn_->currentText().toStdString() : std::string();
  // Index 0 is the no-quantity entry, and −1 is treated the same way; either one reads the file
  // without a quantity column.
  if (qtyColumn_->currentIndex() <= 0)
    options.noQtyColumn = true;
  else
    options.qtyColumn = qtyColumn_->currentText().toStdString();
  // Reads path_ again, which is the last file tried, not necessarily the one shown.
  start(options);
}

std::vector<TypedValue> OrderHistoryDialog::suggestedValues() const {
  std::vector<TypedValue> values;
  // With no history shown, returns no values, so the window is given nothing to type.
  if (!shown_) return values;
  const orders::SuggestedInputs suggested = orders::suggestedInputs(shown_->profile);
  for (const SuggestionRow& row : kSuggestionRows)
    values.push_back({row.box, typedText((suggested.*row.suggestion).value, row.decimals)});
  return values;
}

void OrderHistoryDialog::showProfile() {
  // Rows are rebuilt from zero on every load, not updated in place.
  figures_->setRowCount(0);
  for (const FigureRow& row : kFigureRows) {
    const int r = figures_->rowCount();
    figures_->insertRow(r);
    figures_->setItem(r, Figure, cell(qs(row.label)));
    figures_->setItem(r, Value, cell(row.value(*shown_)));
  }
  suggestions_->setRowCount(0);
  // Used here only for the derivation texts; the typed texts come from suggestedValues(), which
  // derives the same suggestions from the same profile.
  const orders::SuggestedInputs suggested = orders::suggestedInputs(shown_->profile);
  const std::vector<TypedValue> values = suggestedValues();
  for (std::size_t i = 0; i < kSuggestionRows.size(); ++i) {
    const int r = suggestions_->rowCount();
    suggestions_->insertRow(r);
    // simplified() folds the caption's line breaks and runs of spaces into single spaces for one
    // table cell.
    suggestions_->setItem(r, Input, cell(qs(model::rule(kSuggestionRows[i].box).caption).simplified()));
    suggestions_->setItem(r, Typed, cell(values[i].text));
    suggestions_->setItem(r, Derivation,
                          cell(QString::fromStdString((suggested.*kSuggestionRows[i].suggestion).derivation)));
  }
  figures_->resizeRowsToContents();
  suggestions_->resizeRowsToContents();
  drawPopularity();
  drawLineCounts();
}

void OrderHistoryDialog::drawPopularity() {
  QChart* chart = popularity_->chart();
  clearChart(chart);
  auto* curve = new QLineSeries;
  curve->setName(QStringLiteral("This history"));
  // Both shares are fractions, drawn as percentages from 0 to 100.
  for (const orders::CurvePoint& p : shown_->profile.curve) curve->append(100 * p.skuShare, 100 * p.lineShare);
  curve->setPen(chart::seriesPen(0));
  auto* uniform = new QLineSeries;
  uniform->setName(QStringLiteral("Every SKU alike"));
  uniform->append(0, 0);
  uniform->append(100, 100);
  // The uniform diagonal is a reference: the look table's grey dashed line.
  uniform->setPen(chart::seriesPen(kReferenceLook));
  chart->addSeries(curve);
  chart->addSeries(uniform);
  QValueAxis* x = axis(QStringLiteral("% of SKUs, most popular first"), 0, 100);
  QValueAxis* y = axis(QStringLiteral("% of lines"), 0, 100);
  // Six ticks on 0 to 100 put a gridline every 20 percent, instead of the ticks that axis() chose
  // for this wider span.
  for (QValueAxis* a : {x, y}) a->setTickCount(6);
  attach(chart, x, y);
}

// Draws each bucket as a bar outline of four points centred on its line count. For 3 lines and 40
// orders, the points are (2.5, 0), (2.5, 40), (3.5, 40), (3.5, 0); neighbouring bars join along
// the zero line.
void OrderHistoryDialog::drawLineCounts() {
  QChart* chart = lineCounts_->chart();
  clearChart(chart);
  const Profile& p = shown_->profile;
  const std::uint64_t cap = p99(p);
  auto* bars = new QLineSeries;
  bars->setName(QStringLiteral("Orders"));
  bars->setPen(chart::seriesPen(0));
  std::uint64_t most = 0, beyond = 0;
  for (const orders::LineCountBucket& b : p.linesPerOrder) {
    // Buckets above the 99th percentile are counted, not drawn, so that the note below can report
    // them.
    if (b.lines > cap) {
      beyond += b.orders;
      continue;
    }
    const double left = static_cast<double>(b.lines) - 0.5, right = left + 1;
    const auto n = static_cast<double>(b.orders);
    most = std::max(most, b.orders);
    bars->append(left, 0);
    bars->append(left, n);
    bars->append(right, n);
    bars->append(right, 0);
  }
  chart->addSeries(bars);
  // There is only one series, so the legend is hidden.
  chart->legend()->hide();
  // The x axis runs to cap + 1, so the last bar's right edge at cap + 0.5 fits. The y axis runs to
  // at least 1, so a chart with no orders still has a range.
  attach(chart, axis(QStringLiteral("lines per order"), 0, static_cast<double>(cap + 1)),
         axis(QStringLiteral("orders"), 0, static_cast<double>(std::max<std::uint64_t>(most, 1))));
  // The note appears only when some orders were left off the chart; exactly one such order is
  // written in the singular.
  lineCountNote_->setText(
      beyond == 0 ? QString()
                  : QStringLiteral("The axis ends at the 99th percentile, %1 lines; %2 with more are not drawn.")
                        .arg(grouped(cap),
                             beyond == 1 ? QStringLiteral("1 order") : grouped(beyond) + QStringLiteral(" orders")));
}

void OrderHistoryDialog::useValues() {
  // Does nothing without a shown history or a use callback.
  if (!shown_ || !window_.use) return;
  const std::vector<TypedValue> values = suggestedValues();
  // The window types what it can and returns the boxes it skipped; each value then goes into one
  // of two lists for the note.
  const std::vector<model::Box> skipped = window_.use(values);
  QStringList typed, left;
  for (const TypedValue& v : values) {
    const QString name = qs(model::rule(v.box).name);
    if (std::find(skipped.begin(), skipped.end(), v.box) != skipped.end())
      left << name;
    else
      typed << name + QStringLiteral(" = ") + v.text;
  }
  // With two values typed and one skipped, the note reads "Typed <name> = <value>, <name> =
  // <value>. Skipped <name>: the current strategy does not show its box."
  QString note = typed.isEmpty() ? QString() : QStringLiteral("Typed %1.").arg(typed.join(QStringLiteral(", ")));
  if (!left.isEmpty())
    note += (note.isEmpty() ? QString() : QStringLiteral(" ")) +
            QStringLiteral("Skipped %1: the current strategy does not show %2.")
                .arg(left.join(QStringLiteral(", ")),
                     left.size() == 1 ? QStringLiteral("its box") : QStringLiteral("their boxes"));
  useNote_->setText(note);
}

// Returns one line per figure row, as label, tab, value; before any load the table has no rows, so
// the result is empty.
QString OrderHistoryDialog::figuresText() const {
  QStringList lines;
  for (int r = 0; r < figures_->rowCount(); ++r)
    lines << figures_->item(r, Figure)->text() + QLatin1Char('\t') + figures_->item(r, Value)->text();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace veq::ui
