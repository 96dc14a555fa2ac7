#pragma once
// The explorer's line chart: one line per series through the designs the
// model stands behind, each with the colour, marker and line of that series
// in every chart (chart/look.h); the other designs hollow and grey, never
// joined; the target as a dash-dotted horizontal line. Hovering a point shows
// its design and any note.

#include <QChartView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "explore/plan.h"
#include "platform/files.h"

class QLabel;
class QLineSeries;
class QValueAxis;

namespace veq::ui {

struct ExplorerLabels {
  QString x;  // axis titles: plain names
  QString y;
  QString series;  // the series input's plain name; empty without a series
  QString line;    // the one line's name without a series (the strategy); y when empty
  std::optional<double> target;
  QString targetText;  // "Orders per hour ≥ 300"
  // The x range as the planner gave it, when it reads as numbers.
  std::optional<std::pair<double, double>> xRange;
  bool xCounts = false;  // whole-number ticks: pickers, zones, aisles
  bool yCounts = false;
  // What an exported chart says above itself: the plot and the fixed values.
  QString title;
  QString subtitle;
};

class ExplorerChart : public QChartView {
 public:
  explicit ExplorerChart(QWidget* parent = nullptr);

  void draw(const explore::PlanResult& result, const ExplorerLabels& labels);
  // The chart as PNG, SVG or PDF, by the name's suffix (PNG without one),
  // written whole or not at all.
  platform::WriteResult write(const QString& path);

  // Greys the chart and says why it is not the plan's (a refusal, work
  // still running); an empty reason shows it as drawn.
  void setRefusal(const QString& reason);
  bool stale() const { return !refusal_.isEmpty(); }
  QString refusal() const { return refusal_; }

  // What a point's tooltip says; set by the window.
  std::function<QString(std::size_t series, const explore::PlanPoint& point)> describe;

  // The series drawn, one of each per series value: the line through the
  // plausible points with their markers, and the hollow markers of the others.
  const std::vector<QLineSeries*>& markers() const { return markers_; }
  const std::vector<QLineSeries*>& hollow() const { return hollow_; }
  QLineSeries* targetLine() const { return target_; }
  // Points the axes leave out: those the model cannot stand behind that lie
  // beyond the plausible ones' range. They are still listed in Points.
  std::size_t outside() const { return outside_; }
  // What an exported chart carries above the plot: the title, and the
  // strategy and fixed values under it.
  QString exportHeading() const;

  // Only the markers' series and the target are named in the legend.
  void syncLegend();

 private:
  void hover(std::size_t series, bool plausible, const QPointF& at, bool entered);

  void resizeEvent(QResizeEvent* event) override;
  // The point under the pointer names itself: found by distance on screen,
  // so hollow points, drawn without a line to hover, show theirs too.
  void mouseMoveEvent(QMouseEvent* event) override;
  bool showingTip_ = false;

  QValueAxis* xAxis_;
  QString refusal_;
  QString title_;
  QString subtitle_;
  std::size_t outside_ = 0;
  QLabel* refusalLabel_;
  QValueAxis* yAxis_;
  std::vector<QLineSeries*> markers_;
  std::vector<QLineSeries*> hollow_;
  QLineSeries* target_ = nullptr;
  // The points behind each series' markers, to name the one under the mouse.
  std::vector<std::vector<explore::PlanPoint>> plausible_;
  std::vector<std::vector<explore::PlanPoint>> noted_;
};

}  // namespace veq::ui
