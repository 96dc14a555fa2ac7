/*
 * Turns the extent of the points drawn into Qt Charts value-axis ranges. widened and withRoom give
 * a span some width; niceScale picks a step through niceNumber, rounds the ends out to multiples
 * of it and grows the step until the tick count fits. setNiceRange applies that scale as fixed
 * ticks, while setGivenRange keeps the exact span and anchors dynamic ticks on the scale's step.
 * drawable checks the ends an axis ended up with.
 */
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

// Equal or reversed ends (max <= min) become [min, min + w], with w at least 1: for min = 5e12,
// |min| times 1e-9 is 5000, so the span is [5e12, 5e12 + 5000].
Span widened(double min, double max) {
  if (max > min) return {min, max};
  return {min, min + std::max(1.0, std::fabs(min) * 1e-9)};
}

Span withRoom(double min, double max) {
  // Example: [0, 100] gets 5 of room each side, giving [-5, 105]; a single value 10 gets 0.5,
  // giving [9.5, 10.5].
  const double room = max > min ? (max - min) / 20 : std::max(0.5, std::fabs(min) * 1e-9);
  return {min - room, max + room};
}

namespace {

// 1, 2, 5 or 10 times the power of ten at or below `x` (x > 0): the nearest
// when rounding, else the smallest not below x.
double niceNumber(double x, bool round) {
  // power is the power of ten at or below x: for 120 it is 100 and the fraction 1.2, so rounding
  // gives 100 and not rounding gives 200; for 340 both give 500.
  const double power = std::pow(10.0, std::floor(std::log10(x)));
  const double fraction = x / power;
  double nice = 10;
  if (round)
    nice = fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10;
  else
    nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
  return nice * power;
}

}  // namespace

Scale niceScale(double min, double max, Values values, int mostTicks) {
  const Span span = widened(min, max);
  // Fewer than 2 ticks is raised to 2, so the division by ticks - 1 below never divides by zero.
  const int ticks = std::max(mostTicks, 2);
  const double width = span.max - span.min;
  // Non-finite ends or widths, or a width that is not positive, get the widened span as is, with
  // its width as the one step.
  if (!std::isfinite(span.min) || !std::isfinite(span.max) || !std::isfinite(width) || !(width > 0))
    return {span.min, span.max, width, 2};
  // Worked: [0, 100] with 7 ticks: niceNumber(100, false) is 100, and 100 / 6, about 16.7, rounds
  // to 20; ends 0 and 100 then need round(100 / 20) + 1 = 6 ticks, which fits.
  double step = niceNumber(niceNumber(width, false) / (ticks - 1), true);
  // Steps of at least 1 that are 1, 2 or 5 times a power of ten are whole, so count axes never
  // tick between whole numbers.
  if (values == Values::Counts) step = std::max(step, 1.0);
  // Widen the step until the rounded-out ends need no more than `ticks` ticks.
  for (int guard = 0; guard < 8; ++guard) {
    const double lo = std::floor(span.min / step) * step;
    const double hi = std::ceil(span.max / step) * step;
    const double count = std::round((hi - lo) / step) + 1;
    // On the eighth try the scale is returned whatever its count; a count below 2 is reported as
    // 2.
    if (count <= ticks || guard == 7) return {lo, hi, step, static_cast<int>(std::max(count, 2.0))};
    // Growing by 1.5 and rounding up to a nice number moves a step of 20 to 50, and 50 to 100.
    step = niceNumber(step * 1.5, false);
  }
  return {span.min, span.max, width, 2};
}

void setNiceRange(QValueAxis& axis, double min, double max, Values values) {
  const Scale scale = niceScale(min, max, values);
  // With fixed ticks the count alone spaces them evenly from min to max, so they fall on the
  // scale's steps.
  axis.setTickType(QValueAxis::TicksFixed);
  axis.setRange(scale.min, scale.max);
  axis.setTickCount(scale.ticks);
  if (values == Values::Counts) axis.setLabelFormat(QStringLiteral("%.0f"));
}

void setNiceRanges(QValueAxis& x, QValueAxis& y, const Extent& extent, Values xValues, Values yValues) {
  // An extent with no points still holds its infinite defaults; returning here leaves both axes as
  // they were.
  if (extent.empty()) return;
  setNiceRange(x, extent.xMin, extent.xMax, xValues);
  setNiceRange(y, extent.yMin, extent.yMax, yValues);
}

void setGivenRange(QValueAxis& axis, double min, double max, Values values) {
  const Span span = widened(min, max);
  const Scale scale = niceScale(span.min, span.max, values);
  // The axis keeps the exact widened span, while the ticks start from niceScale's rounded-out min
  // and follow its step, so they land on nice multiples inside the span.
  axis.setRange(span.min, span.max);
  axis.setTickType(QValueAxis::TicksDynamic);
  axis.setTickAnchor(scale.min);
  axis.setTickInterval(scale.step);
  if (values == Values::Counts) axis.setLabelFormat(QStringLiteral("%.0f"));
}

// The width is checked apart from the ends, since two huge finite ends can still differ by
// infinity.
bool drawable(const QValueAxis& axis) {
  return std::isfinite(axis.min()) && std::isfinite(axis.max()) && axis.min() < axis.max() &&
         std::isfinite(axis.max() - axis.min());
}

}  // namespace veq::chart
