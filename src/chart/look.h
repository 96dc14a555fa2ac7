#pragma once
// How a series looks, wherever it is drawn: one table of twelve colours, the
// six marker shapes Qt Charts has and solid then dashed lines, and the pen of
// a target. The program's charts, the explorer's and the simulation
// histogram all draw from it, so series n looks the same on screen and in
// every exported file.

#include <QColor>
#include <QPen>
#include <QScatterSeries>
#include <Qt>
#include <cstddef>
#include <iterator>

namespace veq::chart {

struct SeriesLook {
  QRgb colour;
  QScatterSeries::MarkerShape marker;
  Qt::PenStyle line;
};

// The palette is veq-chart's: its exported files are what planners keep, so
// the window follows them. Twelve colours that stay apart on white and in
// print; every pair of series differs in colour and in marker or line.
inline constexpr SeriesLook kSeriesLooks[] = {
    {qRgb(31, 119, 180), QScatterSeries::MarkerShapeCircle, Qt::SolidLine},
    {qRgb(255, 127, 14), QScatterSeries::MarkerShapeRectangle, Qt::SolidLine},
    {qRgb(44, 160, 44), QScatterSeries::MarkerShapeTriangle, Qt::SolidLine},
    {qRgb(214, 39, 40), QScatterSeries::MarkerShapeRotatedRectangle, Qt::SolidLine},
    {qRgb(148, 103, 189), QScatterSeries::MarkerShapeStar, Qt::SolidLine},
    {qRgb(140, 86, 75), QScatterSeries::MarkerShapePentagon, Qt::SolidLine},
    {qRgb(227, 119, 194), QScatterSeries::MarkerShapeCircle, Qt::DashLine},
    {qRgb(127, 127, 127), QScatterSeries::MarkerShapeRectangle, Qt::DashLine},
    {qRgb(188, 189, 34), QScatterSeries::MarkerShapeTriangle, Qt::DashLine},
    {qRgb(23, 190, 207), QScatterSeries::MarkerShapeRotatedRectangle, Qt::DashLine},
    {qRgb(0, 0, 128), QScatterSeries::MarkerShapeStar, Qt::DashLine},
    {qRgb(128, 64, 0), QScatterSeries::MarkerShapePentagon, Qt::DashLine},
};
// Series told apart by their look; the 13th starts over.
inline constexpr std::size_t kSeriesLookCount = std::size(kSeriesLooks);

inline constexpr qreal kLineWidth = 2;
inline constexpr qreal kMarkerSize = 9;
inline constexpr qreal kHollowOutline = 1.5;
// Points the model does not stand behind, where a chart shows them apart.
inline constexpr QRgb kHollowGrey = qRgb(0x99, 0x99, 0x99);

// Series n's look; past the table it starts over.
inline const SeriesLook& seriesLook(std::size_t n) { return kSeriesLooks[n % kSeriesLookCount]; }
inline QColor seriesColour(std::size_t n) { return QColor::fromRgb(seriesLook(n).colour); }
// The pen of series n's line.
inline QPen seriesPen(std::size_t n) { return QPen(seriesColour(n), kLineWidth, seriesLook(n).line); }
// A goal or a reference value, drawn across the chart: red, dash-dotted.
inline QPen targetPen() { return QPen(QColor(200, 0, 0), kLineWidth, Qt::DashDotLine); }

}  // namespace veq::chart
