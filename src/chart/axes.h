#pragma once
// Value axes that hold every point drawn: the extent of the points, widened
// where it has no width, rounded out to nice numbers.

#include <limits>

class QValueAxis;

namespace veq::chart {

// The smallest box around the points seen; empty until the first.
struct Extent {
  double xMin = std::numeric_limits<double>::infinity();
  double xMax = -std::numeric_limits<double>::infinity();
  double yMin = std::numeric_limits<double>::infinity();
  double yMax = -std::numeric_limits<double>::infinity();

  bool empty() const { return !(xMin <= xMax); }
  void add(double x, double y) {
    addX(x);
    addY(y);
  }
  void addX(double x);
  void addY(double y);
};

struct Span {
  double min = 0;
  double max = 0;
};

// A single value still gets an axis of some width: one unit, or for a value
// so large that one unit is lost in rounding, a billionth of it.
Span widened(double min, double max);

// Sets the axis to hold [min, max] (widened) and rounds its ends out to nice numbers.
void setNiceRange(QValueAxis& axis, double min, double max);
// Both axes of a chart around `extent`; axes of an empty extent stay as they are.
void setNiceRanges(QValueAxis& x, QValueAxis& y, const Extent& extent);

// Whether an axis can show what it was given: finite ends in order.
bool drawable(const QValueAxis& axis);

}  // namespace veq::chart
