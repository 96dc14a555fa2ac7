#include "ui/resultsgraph.h"

#include <QAction>
#include <QActionGroup>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QContextMenuEvent>
#include <QGraphicsLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "format/numberforms.h"
#include "history/report.h"
#include "ui/look.h"

namespace veq::ui {

namespace {

// Fonts at the normal size, where the whole chart is 89 pixels square.
constexpr int kSmallTitlePixels = 8;
constexpr int kSmallLabelPixels = 6;

// The value axis is worked out from values held within these magnitudes, so
// that its round steps, its ends and the span between them stay far from the
// largest and the smallest doubles; a bar beyond the axis is drawn at its end.
constexpr double kLargestScaled = 1e306;
constexpr double kSmallestScaled = 1e-300;

// Not-a-number has no bar; an accepted run never gives one.
double scaled(double v) {
  if (std::isnan(v) || std::fabs(v) < kSmallestScaled) return 0.0;
  return std::clamp(v, -kLargestScaled, kLargestScaled);
}

// Perceived brightness, so that pure blue counts as dark.
bool isDark(const QColor& c) { return 299 * c.red() + 587 * c.green() + 114 * c.blue() < 128'000; }

}  // namespace

QColor ResultsGraph::paletteColor(int index) {
  static constexpr std::array<QRgb, 16> kPalette{
      qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
      qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
      qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
  };
  return QColor(kPalette[static_cast<std::size_t>(std::clamp(index, 0, 15))]);
}

// Given its chart at construction: a chart set later would leave the view's
// first one unowned.
ResultsGraph::ResultsGraph(QWidget* parent) : QChartView(new QChart, parent) {
  setObjectName(QStringLiteral("grpResultsGraph1"));
  setAccessibleName(qs(history::kGraphTitle));
  setRenderHint(QPainter::Antialiasing);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  QChart* chart = this->chart();
  chart->setTitle(qs(history::kGraphTitle));
  chart->legend()->hide();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setPlotAreaBackgroundVisible(false);
  // The chart's own minimum would stretch the view past its 1335 twips square.
  chart->setMinimumSize(16, 16);

  bars_ = new QBarSet(qs(history::kGraphValueAxisTitle));
  bars_->append(QList<qreal>(5, 0.0));
  auto* series = new QBarSeries;
  series->append(bars_);
  series->setBarWidth(0.6);
  chart->addSeries(series);

  runAxis_ = new QBarCategoryAxis;
  runAxis_->setTitleText(qs(history::kGraphRunAxisTitle));
  for (const std::string_view label : history::kGraphRunLabels) runAxis_->append(qs(label));
  runAxis_->setGridLineVisible(false);
  chart->addAxis(runAxis_, Qt::AlignBottom);
  series->attachAxis(runAxis_);

  valueAxis_ = new QValueAxis;
  valueAxis_->setTitleText(qs(history::kGraphValueAxisTitle));
  valueAxis_->setLabelFormat(QStringLiteral("%g"));
  valueAxis_->setTickCount(3);
  valueAxis_->setRange(0, 2);
  chart->addAxis(valueAxis_, Qt::AlignLeft);
  series->attachAxis(valueAxis_);
  // The bars carry no labels; the whole number is a hover away.
  connect(series, &QBarSeries::hovered, this,
          [this](bool entered, int index) { setToolTip(entered ? barToolTip(index) : QString()); });

  backgroundGroup_ = new QActionGroup(this);
  for (std::size_t i = 0; i < kGraphBackgrounds.size(); ++i) {
    const GraphBackground& choice = kGraphBackgrounds[i];
    auto* action = new QAction(qs(menuItem(choice.item).caption), backgroundGroup_);
    action->setObjectName(QString::fromLatin1(choice.objectName));
    action->setCheckable(true);
    const int index = choice.index;
    connect(action, &QAction::triggered, this, [this, index] { setBackgroundIndex(index); });
    backgroundActions_[i] = action;
  }
  sizeAction_ = new QAction(this);
  sizeAction_->setObjectName(QStringLiteral("actGraphSize"));
  connect(sizeAction_, &QAction::triggered, this, [this] {
    if (enlarged_)
      emit normalSizeRequested();
    else
      emit enlargeRequested();
  });
  savePictureAction_ = new QAction(QStringLiteral("Save Picture..."), this);
  savePictureAction_->setObjectName(QStringLiteral("actGraphSavePicture"));
  connect(savePictureAction_, &QAction::triggered, this, [this] { emit savePictureRequested(); });

  applyFonts();
  updateDescription();
}

void ResultsGraph::setValues(const std::array<double, 5>& values) {
  values_ = values;
  updateRange();
  updateDescription();
}

std::pair<double, double> ResultsGraph::valueAxisRange() const { return {valueAxis_->min(), valueAxis_->max()}; }

double ResultsGraph::barHeight(int slot) const { return bars_->at(slot - 1); }

QString ResultsGraph::barToolTip(int index) const {
  if (index < 0 || index >= static_cast<int>(values_.size())) return {};
  return QString::fromStdString(format::generalNumber(values_[static_cast<std::size_t>(index)]));
}

void ResultsGraph::updateRange() {
  const auto [bottom, top] = niceRange();
  // A new range costs a new layout of the chart, so an unchanged one is not
  // set again; likewise the bars.
  if (valueAxis_->min() != bottom || valueAxis_->max() != top) valueAxis_->setRange(bottom, top);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const double v = std::isnan(values_[i]) ? 0.0 : std::clamp(values_[i], bottom, top);
    if (bars_->at(static_cast<int>(i)) != v) bars_->replace(static_cast<int>(i), v);
  }
}

std::pair<double, double> ResultsGraph::niceRange() const {
  double low = 0;
  double high = 0;
  for (const double v : values_) {
    low = std::min(low, scaled(v));
    high = std::max(high, scaled(v));
  }
  // Round numbers at the ends of the value axis.
  const int intervals = valueAxis_->tickCount() - 1;
  if (high <= low) return {0, intervals};  // nothing but zeros
  const double span = high - low;
  const double raw = span / intervals;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude * 10;
  for (const double nice : {1.0, 2.0, 2.5, 5.0}) {
    if (nice * magnitude * intervals >= span * (1 - 1e-12)) {
      step = nice * magnitude;
      break;
    }
  }
  double bottom = std::floor(low / step) * step;
  double top = bottom + step * intervals;
  while (top < high) {
    step = step * 2;
    bottom = std::floor(low / step) * step;
    top = bottom + step * intervals;
  }
  return {bottom, top};
}

void ResultsGraph::setBackgroundIndex(int index) {
  backgroundIndex_ = std::clamp(index, 0, 15);
  applyColors();
}

void ResultsGraph::setEnlarged(bool enlarged) {
  enlarged_ = enlarged;
  applyFonts();
}

QString ResultsGraph::chartTitle() const { return chart()->title(); }
QString ResultsGraph::runAxisTitle() const { return runAxis_->titleText(); }
QString ResultsGraph::valueAxisTitle() const { return valueAxis_->titleText(); }
QStringList ResultsGraph::runAxisLabels() const { return runAxis_->categories(); }

QAction* ResultsGraph::backgroundAction(int index) const {
  for (std::size_t i = 0; i < kGraphBackgrounds.size(); ++i)
    if (kGraphBackgrounds[i].index == index) return backgroundActions_[i];
  return nullptr;
}

void ResultsGraph::applyColors() {
  const QColor background = paletteColor(backgroundIndex_);
  const bool dark = isDark(background);
  const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
  const QColor lines = dark ? QColor(200, 200, 200) : QColor(96, 96, 96);
  // Bars that stand out from black, blue and white alike.
  const QColor bar = dark ? QColor(255, 200, 0) : QColor(0, 112, 192);

  QChart* c = chart();
  c->setBackgroundBrush(background);
  c->setBackgroundPen(Qt::NoPen);
  c->setTitleBrush(text);
  setBackgroundBrush(background);
  for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(runAxis_), static_cast<QAbstractAxis*>(valueAxis_)}) {
    axis->setLabelsBrush(axis == runAxis_ && !enlarged_ ? QColor(Qt::transparent) : text);
    axis->setTitleBrush(text);
    axis->setLinePenColor(lines);
    axis->setGridLineColor(lines);
  }
  bars_->setColor(bar);
  bars_->setBorderColor(bar);

  for (std::size_t i = 0; i < kGraphBackgrounds.size(); ++i)
    backgroundActions_[i]->setChecked(kGraphBackgrounds[i].index == backgroundIndex_);
}

void ResultsGraph::applyFonts() {
  QFont title = font();
  QFont label = font();
  title.setBold(true);
  QChart* c = chart();
  if (enlarged_) {
    title.setPointSizeF(font().pointSizeF() * 1.25);
    c->setMargins(QMargins(8, 8, 8, 8));
    valueAxis_->setTickCount(6);
  } else {
    title.setPixelSize(kSmallTitlePixels);
    label.setPixelSize(kSmallLabelPixels);
    c->setMargins(QMargins(1, 1, 2, 1));
    valueAxis_->setTickCount(3);
  }
  c->layout()->setContentsMargins(0, 0, 0, 0);
  c->setTitleFont(title);
  for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(runAxis_), static_cast<QAbstractAxis*>(valueAxis_)}) {
    axis->setLabelsFont(label);
    axis->setTitleFont(label);
  }
  // At 89 pixels a category is too narrow for the padding the chart puts
  // around its label, which would show as "...". The run numbers are left out
  // there (kept, tiny and transparent, so that the axis title keeps its
  // room); the bars keep their order and the enlarged graph numbers them.
  if (!enlarged_) {
    QFont tiny = label;
    tiny.setPixelSize(1);
    runAxis_->setLabelsFont(tiny);
  }
  updateRange();
  applyColors();
  sizeAction_->setText(enlarged_ ? QStringLiteral("Normal Size") : QStringLiteral("Enlarged Graph"));
}

void ResultsGraph::updateDescription() {
  QString text = QStringLiteral("Orders / Hr by run number:");
  // Two decimals as the axis shows them; from 1E+15 on, and for what is not
  // a real number, the tooltip's general form, which a screen reader can say
  // (the picture would spell 1.5E+308 in 309 digits).
  const auto spoken = [](double v) {
    return std::fabs(v) < 1e15 ? format::picture(v, "#,##0.0#") : format::generalNumber(v);
  };
  for (std::size_t i = 0; i < values_.size(); ++i) {
    text += QStringLiteral(" %1: %2%3")
                .arg(i + 1)
                .arg(QString::fromStdString(spoken(values_[i])))
                .arg(i + 1 < values_.size() ? QStringLiteral(";") : QStringLiteral("."));
  }
  setAccessibleDescription(text);
}

platform::WriteResult ResultsGraph::savePicture(const QString& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!grab().save(&buffer, "PNG"))
    return platform::WriteFailure{path, QStringLiteral("no picture could be made of the graph")};
  return platform::writeWholeFile(path, png);
}

void ResultsGraph::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ResultsGraph::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void ResultsGraph::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}

void ResultsGraph::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  pressed_ = false;
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void ResultsGraph::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  for (QAction* action : backgroundActions_) menu.addAction(action);
  menu.addSeparator();
  menu.addAction(sizeAction_);
  menu.addSeparator();
  menu.addAction(savePictureAction_);
  menu.exec(event->globalPos());
}

}  // namespace veq::ui
