#include "chart/axes.h"

#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace veq::chart {

void Extent::addX(double x) {
  xMin = std::min(xMin, x);
  xMax = std::max(xMax, x);
}

void Extent::addY(double y) {
  yMin = std::min(yMin, y);
  yMax = std::max(yMax, y);
}

Span widened(double min, double max) {
  if (max > min) return {min, max};
  return {min, min + std::max(1.0, std::fabs(min) * 1e-9)};
}

void setNiceRange(QValueAxis& axis, double min, double max) {
  const Span span = widened(min, max);
  axis.setRange(span.min, span.max);
  axis.applyNiceNumbers();
}

void setNiceRanges(QValueAxis& x, QValueAxis& y, const Extent& extent) {
  if (extent.empty()) return;
  setNiceRange(x, extent.xMin, extent.xMax);
  setNiceRange(y, extent.yMin, extent.yMax);
}

bool drawable(const QValueAxis& axis) {
  return std::isfinite(axis.min()) && std::isfinite(axis.max()) && axis.min() < axis.max() &&
         std::isfinite(axis.max() - axis.min());
}

}  // namespace veq::chart
