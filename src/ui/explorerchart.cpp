#include "ui/explorerchart.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "chart/axes.h"
#include "chart/look.h"
#include "chart/render.h"

namespace veq::ui {

namespace {

static_assert(chart::kSeriesLookCount == explore::kMaxSeries, "every series the explorer draws has a look of its own");

// A marker drawn once as an image: the chart paints it at every point in one
// pass, where a marker of its own per point would be a scene item each.
QImage markerImage(QScatterSeries::MarkerShape shape, const QColor& colour, bool filled) {
  const int size = static_cast<int>(chart::kMarkerSize) + 2;
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, filled ? 1.0 : chart::kHollowOutline));
  p.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
  const QRectF box(1, 1, chart::kMarkerSize, chart::kMarkerSize);
  const QPointF c = box.center();
  const double r = chart::kMarkerSize / 2;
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

// A legend entry no wider than a legend keeps beside the plot: long result
// names lose their middle, so their start and their value both show.
QString elided(const QString& text) {
  constexpr int kLegendWidth = 220;
  return QFontMetrics(QFont()).elidedText(text, Qt::ElideMiddle, kLegendWidth);
}

QList<QPointF> pointsOf(const std::vector<explore::PlanPoint>& points) {
  QList<QPointF> out;
  out.reserve(static_cast<qsizetype>(points.size()));
  for (const explore::PlanPoint& p : points) out.append(QPointF(p.x, p.y));
  return out;
}

}  // namespace

ExplorerChart::ExplorerChart(QWidget* parent)
    : QChartView(new QChart, parent), xAxis_(new QValueAxis), refusalLabel_(new QLabel(this)), yAxis_(new QValueAxis) {
  refusalLabel_->setObjectName(QStringLiteral("lblChartRefusal"));
  refusalLabel_->setWordWrap(true);
  refusalLabel_->setAlignment(Qt::AlignCenter);
  refusalLabel_->setStyleSheet(
      QStringLiteral("QLabel { background: rgba(255, 255, 255, 220); border: 1px solid grey; "
                     "padding: 8px; }"));
  refusalLabel_->hide();
  // Moves without a button pressed reach mouseMoveEvent: the tooltips need them.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setRenderHint(QPainter::Antialiasing);
  chart()->addAxis(xAxis_, Qt::AlignBottom);
  chart()->addAxis(yAxis_, Qt::AlignLeft);
  chart()->legend()->setAlignment(Qt::AlignRight);
  chart()->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  xAxis_->setLabelFormat(QStringLiteral("%g"));
  yAxis_->setLabelFormat(QStringLiteral("%g"));
}

void ExplorerChart::draw(const explore::PlanResult& result, const ExplorerLabels& labels) {
  QChart* c = chart();
  c->removeAllSeries();
  markers_.clear();
  hollow_.clear();
  plausible_.assign(result.series.size(), {});
  noted_.assign(result.series.size(), {});
  target_ = nullptr;
  xAxis_->setTitleText(labels.x);
  yAxis_->setTitleText(labels.y);
  title_ = labels.title;
  subtitle_ = labels.subtitle;

  // The axes hold the designs the model stands behind: one design far out of
  // range would squeeze the others into a line. Only without any such design
  // do the others set the range.
  chart::Extent extent, every;
  const auto add = [&](QXYSeries* s) {
    c->addSeries(s);
    s->attachAxis(xAxis_);
    s->attachAxis(yAxis_);
  };
  for (std::size_t k = 0; k < result.series.size(); ++k) {
    for (const explore::PlanPoint& p : result.series[k].points) {
      (p.note.empty() ? plausible_[k] : noted_[k]).push_back(p);
      if (p.note.empty()) extent.add(p.x, p.y);
      every.add(p.x, p.y);
    }
  }
  if (extent.empty()) extent = every;
  // The points' x range, before the target widens the y range.
  const bool anyPoint = !extent.empty();
  double xMin = extent.xMin, xMax = extent.xMax;
  if (labels.target) extent.addY(*labels.target);
  // The axes first: every series added after them is laid out once.
  const chart::Values xValues = labels.xCounts ? chart::Values::Counts : chart::Values::Real;
  const chart::Values yValues = labels.yCounts ? chart::Values::Counts : chart::Values::Real;
  if (!extent.empty()) {
    // Counts write their labels whole; the others as the numbers come.
    xAxis_->setLabelFormat(QStringLiteral("%g"));
    yAxis_->setLabelFormat(QStringLiteral("%g"));
    if (labels.xRange) {
      // The range the planner asked for, not the one the points happen to fill.
      xMin = labels.xRange->first;
      xMax = labels.xRange->second;
      chart::setGivenRange(*xAxis_, xMin, xMax, xValues);
    } else {
      chart::setNiceRange(*xAxis_, extent.xMin, extent.xMax, xValues);
    }
    chart::setNiceRange(*yAxis_, extent.yMin, extent.yMax, yValues);
  }
  outside_ = 0;
  for (const auto& points : noted_)
    for (const explore::PlanPoint& p : points)
      if (p.x < xAxis_->min() || p.x > xAxis_->max() || p.y < yAxis_->min() || p.y > yAxis_->max()) ++outside_;
  for (std::size_t k = 0; k < result.series.size(); ++k) {
    const explore::PlanSeries& series = result.series[k];
    // Legend entries that differ in their first words, and fit the legend.
    const QString name = elided(
        labels.series.isEmpty() ? (labels.line.isEmpty() ? labels.y : labels.line)
                                : QStringLiteral("%1: %2").arg(labels.series, QString::fromStdString(series.value)));
    const QColor colour = chart::seriesColour(k);
    const QScatterSeries::MarkerShape shape = chart::seriesLook(k).marker;

    // Lines and their markers: one series, the markers painted as images.
    auto* line = new QLineSeries;
    line->setName(name);
    line->setPen(chart::seriesPen(k));
    line->setMarkerSize(chart::kMarkerSize + 2);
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
    others->setMarkerSize(chart::kMarkerSize + 2);
    others->setLightMarker(markerImage(shape, QColor::fromRgb(chart::kHollowGrey), false));
    others->setPointsVisible(true);
    add(others);
    others->replace(pointsOf(noted_[k]));
    hollow_.push_back(others);
    connect(others, &QLineSeries::hovered, this,
            [this, k](const QPointF& at, bool entered) { hover(k, false, at, entered); });
  }
  if (labels.target && anyPoint) {
    target_ = new QLineSeries;
    target_->setName(elided(labels.targetText));
    target_->setPen(chart::targetPen());
    target_->append(xMin, *labels.target);
    target_->append(xMax, *labels.target);
    add(target_);
  }
  c->legend()->setVisible(true);
  syncLegend();
  // A legend on screen shows new markers as it lays them out; they are hidden again after that.
  QTimer::singleShot(0, this, [this] { syncLegend(); });
}

void ExplorerChart::setRefusal(const QString& reason) {
  refusal_ = reason;
  chart()->setOpacity(reason.isEmpty() ? 1.0 : 0.3);
  refusalLabel_->setText(reason);
  refusalLabel_->setVisible(!reason.isEmpty());
  resizeEvent(nullptr);
}

void ExplorerChart::resizeEvent(QResizeEvent* event) {
  if (event) QChartView::resizeEvent(event);
  // The reason sits across the middle of the chart, on top of it.
  const int width = std::max(100, viewport()->width() * 2 / 3);
  refusalLabel_->setFixedWidth(width);
  refusalLabel_->adjustSize();
  refusalLabel_->move((this->width() - width) / 2, (height() - refusalLabel_->height()) / 2);
  refusalLabel_->raise();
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
  const std::vector<explore::PlanPoint>& points = (plausible ? plausible_ : noted_)[series];
  // The point of the series nearest the mouse, on screen.
  const QPointF mouse = chart()->mapToPosition(at);
  const auto distance = [&](const explore::PlanPoint& p) {
    const QPointF d = chart()->mapToPosition(QPointF(p.x, p.y)) - mouse;
    return d.x() * d.x() + d.y() * d.y();
  };
  const auto nearest = std::min_element(
      points.begin(), points.end(),
      [&](const explore::PlanPoint& a, const explore::PlanPoint& b) { return distance(a) < distance(b); });
  if (nearest == points.end()) return;
  QToolTip::showText(QCursor::pos(), describe(series, *nearest), this);
}

void ExplorerChart::mouseMoveEvent(QMouseEvent* event) {
  QChartView::mouseMoveEvent(event);
  if (!describe || stale()) return;
  // Within a marker's reach of the pointer, the nearest point of any series.
  const QPointF mouse = event->position();
  const double reach = chart::kMarkerSize / 2 + 3;
  double best = reach * reach;
  // The axes are linear: two points fix the scale, and a sweep of many
  // designs is searched in arithmetic, not one mapping per point.
  const QPointF low(xAxis_->min(), yAxis_->min());
  const QPointF high(xAxis_->max(), yAxis_->max());
  const QPointF lowAt = mapFromScene(chart()->mapToPosition(low));
  const QPointF highAt = mapFromScene(chart()->mapToPosition(high));
  if (high.x() <= low.x() || high.y() <= low.y()) return;
  const QPointF unit((highAt.x() - lowAt.x()) / (high.x() - low.x()), (highAt.y() - lowAt.y()) / (high.y() - low.y()));
  std::optional<std::pair<std::size_t, explore::PlanPoint>> found;
  for (const auto* points : {&plausible_, &noted_})
    for (std::size_t k = 0; k < points->size(); ++k)
      for (const explore::PlanPoint& p : (*points)[k]) {
        const double dx = lowAt.x() + (p.x - low.x()) * unit.x() - mouse.x();
        const double dy = lowAt.y() + (p.y - low.y()) * unit.y() - mouse.y();
        const double distance = dx * dx + dy * dy;
        if (distance <= best) {
          best = distance;
          found = std::pair(k, p);
        }
      }
  if (found) {
    QToolTip::showText(event->globalPosition().toPoint(), describe(found->first, found->second), viewport());
    showingTip_ = true;
  } else if (showingTip_) {
    QToolTip::hideText();
    showingTip_ = false;
  }
}

QString ExplorerChart::exportHeading() const {
  if (title_.isEmpty()) return {};
  return QStringLiteral("<b>%1</b><br><small>%2</small>").arg(title_.toHtmlEscaped(), subtitle_.toHtmlEscaped());
}

platform::WriteResult ExplorerChart::write(const QString& path) {
  syncLegend();
  const QSize size = viewport()->size();
  const chart::Format format = chart::formatOf(path).value_or(chart::Format::Png);
  // A chart read away from the window says what it plots and with which fixed values.
  const QString shownTitle = chart()->title();
  chart()->setTitle(exportHeading());
  chart()->layout()->activate();
  const chart::Rendered rendered = chart::render(
      format, size, QStringLiteral("Explore Designs"),
      [this](QPainter& painter, const QRectF& area) { this->render(&painter, area, viewport()->rect()); });
  chart()->setTitle(shownTitle);
  chart()->layout()->activate();
  return chart::save(path, rendered);
}

}  // namespace veq::ui
