#include "ui/floorplan.h"

#include <qdrawutil.h>
#include <QPainter>
#include <cmath>

#include "format/numberforms.h"
#include "ui/twips.h"

namespace veq::ui {

FloorPlan::FloorPlan(QWidget* parent) : QWidget(parent) {
  resize(twipsToPx(kWidthTwips), twipsToPx(kHeightTwips));
  setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent fills every pixel
}

int FloorPlan::innerWidthTwips() const { return pxToTwips(width() - 2 * kBorderPx); }

void FloorPlan::draw(int aisles) {
  clearDrawing();
  if (aisles < 1) return;

  const double width = std::floor(double(innerWidthTwips()) + 1.0);
  // Only a box wider than 32767 twips could overflow the 16-bit step; such a
  // box gets no sketch rather than a wrong one.
  const auto step = format::nearestInt16(width / double(aisles));
  if (!step) return;
  step_ = *step;

  // Line i lies at i * step. A step of 0 (more than twice as many aisles as
  // twips) stacks every line at x = 0: keep that one line. Otherwise |step| >= 1
  // needs aisles <= 2 * |width|, so the count stays bounded by the box.
  const int count = step_ == 0 ? qMin(1, aisles - 1) : aisles - 1;
  lines_.reserve(count);
  for (int i = 1; i <= count; ++i) {
    const int x = i * step_;
    lines_.append(QLine(x, kLineTopTwips, x, kLineBottomTwips));
  }
  update();
}

void FloorPlan::clearDrawing() {
  lines_.clear();
  step_ = 0;
  update();
}

QVector<QLine> FloorPlan::lines() const { return lines_; }

int FloorPlan::step() const { return step_; }

void FloorPlan::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QBrush white(Qt::white);
  qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true, &white);

  const QRect inner = rect().adjusted(kBorderPx, kBorderPx, -kBorderPx, -kBorderPx);
  painter.setClipRect(inner);
  painter.translate(inner.topLeft());
  painter.setPen(QPen(Qt::black, 1));
  for (const QLine& line : lines_) {
    painter.drawLine(twipsToPx(line.x1()), twipsToPx(line.y1()), twipsToPx(line.x2()), twipsToPx(line.y2()));
  }
}

}  // namespace veq::ui
