#include "ui/explorerchart.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace veq::ui {

namespace {

// Twelve colours a reader tells apart, also in print.
constexpr std::array<QRgb, kMaxSeries> kColours{0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b,
                                                0xe377c2, 0x17becf, 0xbcbd22, 0x393b79, 0x7f7f7f, 0x000000};
// Six shapes; with the colours every one of twelve series differs twice.
constexpr std::array<QScatterSeries::MarkerShape, 6> kShapes{
    QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
    QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
    QScatterSeries::MarkerShapePentagon, QScatterSeries::MarkerShapeStar};
const QColor kImplausible(0x99, 0x99, 0x99);
const QColor kTarget(0xb0, 0x1c, 0x1c);
constexpr qreal kMarkerSize = 9;

// A marker drawn once as an image: the chart paints it at every point in one
// pass, where a marker of its own per point would be a scene item each.
QImage markerImage(QScatterSeries::MarkerShape shape, const QColor& colour, bool filled) {
  const int size = static_cast<int>(kMarkerSize) + 2;
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, filled ? 1.0 : 1.5));
  p.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
  const QRectF box(1, 1, kMarkerSize, kMarkerSize);
  const QPointF c = box.center();
  const double r = kMarkerSize / 2;
  const auto polygon = [&](int corners, double startDegrees, bool star) {
    QPolygonF points;
    const int steps = star ? 2 * corners : corners;
    for (int i = 0; i < steps; ++i) {
      const double radius = star && i % 2 == 1 ? r * 0.45 : r;
      const double angle = (startDegrees + 360.0 * i / steps) * M_PI / 180;
      points << QPointF(c.x() + radius * std::cos(angle), c.y() - radius * std::sin(angle));
    }
    p.drawPolygon(points);
  };
  switch (shape) {
    case QScatterSeries::MarkerShapeCircle:
      p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case QScatterSeries::MarkerShapeRectangle:
      p.drawRect(box.adjusted(1, 1, -1, -1));
      break;
    case QScatterSeries::MarkerShapeTriangle:
      polygon(3, 90, false);
      break;
    case QScatterSeries::MarkerShapeRotatedRectangle:
      polygon(4, 90, false);
      break;
    case QScatterSeries::MarkerShapePentagon:
      polygon(5, 90, false);
      break;
    case QScatterSeries::MarkerShapeStar:
      polygon(5, 90, true);
      break;
  }
  return image;
}

QList<QPointF> pointsOf(const std::vector<ExplorerPoint>& points) {
  QList<QPointF> out;
  out.reserve(static_cast<qsizetype>(points.size()));
  for (const ExplorerPoint& p : points) out.append(QPointF(p.x, p.y));
  return out;
}

// Paints what the view shows on a device that writes into `file`; whether all of it got there.
bool paintToFile(QGraphicsView& view, QPaintDevice& device, QFile& file) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  view.render(&painter, QRectF(QPointF(0, 0), view.viewport()->size()), view.viewport()->rect());
  const bool ended = painter.end();
  file.close();
  return ended && file.error() == QFileDevice::NoError;
}

}  // namespace

QColor ExplorerChart::colour(std::size_t k) { return QColor::fromRgb(kColours[k % kColours.size()]); }

ExplorerChart::ExplorerChart(QWidget* parent)
    : QChartView(new QChart, parent), xAxis_(new QValueAxis), yAxis_(new QValueAxis) {
  setRenderHint(QPainter::Antialiasing);
  chart()->addAxis(xAxis_, Qt::AlignBottom);
  chart()->addAxis(yAxis_, Qt::AlignLeft);
  chart()->legend()->setAlignment(Qt::AlignRight);
  chart()->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  xAxis_->setLabelFormat(QStringLiteral("%g"));
  yAxis_->setLabelFormat(QStringLiteral("%g"));
}

void ExplorerChart::draw(const ExplorerResult& result, const ExplorerLabels& labels) {
  QChart* c = chart();
  c->removeAllSeries();
  markers_.clear();
  hollow_.clear();
  plausible_.assign(result.series.size(), {});
  noted_.assign(result.series.size(), {});
  target_ = nullptr;
  xAxis_->setTitleText(labels.x);
  yAxis_->setTitleText(labels.y);

  double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, yMin = xMin, yMax = -xMin;
  const auto add = [&](QXYSeries* s) {
    c->addSeries(s);
    s->attachAxis(xAxis_);
    s->attachAxis(yAxis_);
  };
  for (std::size_t k = 0; k < result.series.size(); ++k) {
    for (const ExplorerPoint& p : result.series[k].points) {
      (p.note.empty() ? plausible_[k] : noted_[k]).push_back(p);
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
  }
  if (labels.target) {
    yMin = std::min(yMin, *labels.target);
    yMax = std::max(yMax, *labels.target);
  }
  // The axes first: every series added after them is laid out once.
  if (xMin <= xMax) {
    // A single value still gets an axis of some width.
    xAxis_->setRange(xMin, xMax > xMin ? xMax : xMin + 1);
    yAxis_->setRange(yMin, yMax > yMin ? yMax : yMin + 1);
    xAxis_->applyNiceNumbers();
    yAxis_->applyNiceNumbers();
  }
  for (std::size_t k = 0; k < result.series.size(); ++k) {
    const ExplorerSeries& series = result.series[k];
    const QString name = labels.series.isEmpty()
                             ? labels.y
                             : QStringLiteral("%1: %2").arg(labels.series, QString::fromStdString(series.value));
    const QColor colour = ExplorerChart::colour(k);
    const QScatterSeries::MarkerShape shape = kShapes[k % kShapes.size()];

    // Lines and their markers: one series, the markers painted as images.
    auto* line = new QLineSeries;
    line->setName(name);
    line->setPen(QPen(colour, 2));
    line->setMarkerSize(kMarkerSize + 2);
    line->setLightMarker(markerImage(shape, colour, true));
    line->setPointsVisible(true);
    add(line);
    // Points after the axes, so that the line is laid out once.
    line->replace(pointsOf(plausible_[k]));
    markers_.push_back(line);
    connect(line, &QLineSeries::hovered, this,
            [this, k](const QPointF& at, bool entered) { hover(k, true, at, entered); });

    // The other designs: the same marker, hollow and grey, and no line.
    auto* others = new QLineSeries;
    others->setName(name);
    others->setPen(Qt::NoPen);
    others->setMarkerSize(kMarkerSize + 2);
    others->setLightMarker(markerImage(shape, kImplausible, false));
    others->setPointsVisible(true);
    add(others);
    others->replace(pointsOf(noted_[k]));
    hollow_.push_back(others);
    connect(others, &QLineSeries::hovered, this,
            [this, k](const QPointF& at, bool entered) { hover(k, false, at, entered); });
  }
  if (labels.target && xMin <= xMax) {
    target_ = new QLineSeries;
    target_->setName(labels.targetText);
    QPen pen(kTarget, 2, Qt::DashLine);
    target_->setPen(pen);
    target_->append(xMin, *labels.target);
    target_->append(xMax, *labels.target);
    add(target_);
  }
  c->legend()->setVisible(true);
  syncLegend();
  // A legend on screen shows new markers as it lays them out; they are hidden again after that.
  QTimer::singleShot(0, this, [this] { syncLegend(); });
}

void ExplorerChart::syncLegend() {
  for (QLegendMarker* m : chart()->legend()->markers()) {
    const auto* s = m->series();
    const bool named = s == target_ || std::find(markers_.begin(), markers_.end(), s) != markers_.end();
    if (m->isVisible() != named) m->setVisible(named);
  }
}

void ExplorerChart::hover(std::size_t series, bool plausible, const QPointF& at, bool entered) {
  if (!entered || !describe) {
    QToolTip::hideText();
    return;
  }
  const std::vector<ExplorerPoint>& points = (plausible ? plausible_ : noted_)[series];
  // The point of the series nearest the mouse, on screen.
  const QPointF mouse = chart()->mapToPosition(at);
  const auto distance = [&](const ExplorerPoint& p) {
    const QPointF d = chart()->mapToPosition(QPointF(p.x, p.y)) - mouse;
    return d.x() * d.x() + d.y() * d.y();
  };
  const auto nearest =
      std::min_element(points.begin(), points.end(),
                       [&](const ExplorerPoint& a, const ExplorerPoint& b) { return distance(a) < distance(b); });
  if (nearest == points.end()) return;
  QToolTip::showText(QCursor::pos(), describe(series, *nearest), this);
}

bool ExplorerChart::write(const QString& path) {
  syncLegend();
  const QString suffix = QFileInfo(path).suffix().toLower();
  const QSize size = viewport()->size();
  if (suffix == QLatin1String("svg") || suffix == QLatin1String("pdf")) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (suffix == QLatin1String("svg")) {
      QSvgGenerator svg;
      svg.setOutputDevice(&file);
      svg.setSize(size);
      svg.setViewBox(QRect(QPoint(0, 0), size));
      svg.setTitle(QStringLiteral("Explore Designs"));
      return paintToFile(*this, svg, file);
    }
    QPdfWriter pdf(&file);
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    return paintToFile(*this, pdf, file);
  }
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  render(&painter, QRectF(QPointF(0, 0), size), viewport()->rect());
  painter.end();
  return image.save(path, "PNG");
}

}  // namespace veq::ui
