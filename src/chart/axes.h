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

// The span with room on each side, a twentieth of its width (half a unit
// around a single value), so that a marker at an end of the points is drawn
// whole inside the plot once the ends are rounded out.
Span withRoom(double min, double max);

// What an axis counts in: counts (pickers, zones, batches) take whole-number
// ticks only.
enum class Values { Real, Counts };

// Ticks a reader can add up in their head: a step of 1, 2 or 5 times a power
// of ten (at least 1 for counts), ends on multiples of the step that hold
// [min, max] (widened), and at most `mostTicks` ticks but never fewer than 2.
struct Scale {
  double min = 0;
  double max = 1;
  double step = 1;
  int ticks = 2;  // min, max and the steps between
};
Scale niceScale(double min, double max, Values values = Values::Real, int mostTicks = 7);

// Sets the axis to hold [min, max] (widened), its ends rounded out to nice
// numbers and its ticks on the steps between them.
void setNiceRange(QValueAxis& axis, double min, double max, Values values = Values::Real);
// Both axes of a chart around `extent`; axes of an empty extent stay as they are.
void setNiceRanges(QValueAxis& x, QValueAxis& y, const Extent& extent, Values xValues = Values::Real,
                   Values yValues = Values::Real);
// Sets the axis to exactly [min, max] (widened), the range a planner gave,
// with ticks on the nice steps inside it.
void setGivenRange(QValueAxis& axis, double min, double max, Values values = Values::Real);

// Whether an axis can show what it was given: finite ends in order.
bool drawable(const QValueAxis& axis);

}  // namespace veq::chart
