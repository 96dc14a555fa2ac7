// The one table of series looks: twelve colours a reader tells apart, every
// pair of series different in colour and in marker or line, and series past
// the table starting over.
#include "chart/look.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace veq::chart {
namespace {

TEST(SeriesLook, TwelveDistinctColoursAndEveryPairDiffersTwice) {
  ASSERT_EQ(kSeriesLookCount, 12u);
  std::set<QRgb> colours;
  std::set<std::pair<int, int>> markerAndLine;
  for (std::size_t n = 0; n < kSeriesLookCount; ++n) {
    SCOPED_TRACE(n);
    const SeriesLook& look = seriesLook(n);
    colours.insert(look.colour);
    markerAndLine.insert({static_cast<int>(look.marker), static_cast<int>(look.line)});
    // No series is drawn in white, nor in the grey of points the model does not stand behind.
    EXPECT_NE(look.colour, qRgb(255, 255, 255));
    EXPECT_NE(look.colour, kHollowGrey);
    EXPECT_NE(look.line, Qt::NoPen);
  }
  EXPECT_EQ(colours.size(), kSeriesLookCount);
  EXPECT_EQ(markerAndLine.size(), kSeriesLookCount);
}

TEST(SeriesLook, PensAndColoursComeFromTheTableAndStartOverAfterIt) {
  const struct {
    std::size_t n;
    std::size_t row;
  } cases[] = {{0, 0}, {5, 5}, {6, 6}, {11, 11}, {12, 0}, {19, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(seriesColour(c.n).rgb(), kSeriesLooks[c.row].colour);
    const QPen pen = seriesPen(c.n);
    EXPECT_EQ(pen.color().rgb(), kSeriesLooks[c.row].colour);
    EXPECT_EQ(pen.style(), kSeriesLooks[c.row].line);
    EXPECT_EQ(pen.widthF(), kLineWidth);
  }
  // The first six lines solid, the next six dashed.
  EXPECT_EQ(seriesPen(0).style(), Qt::SolidLine);
  EXPECT_EQ(seriesPen(6).style(), Qt::DashLine);
  // The target stands apart from every series: a dash-dotted line.
  for (std::size_t n = 0; n < kSeriesLookCount; ++n) EXPECT_NE(targetPen().style(), seriesPen(n).style()) << n;
}

}  // namespace
}  // namespace veq::chart
