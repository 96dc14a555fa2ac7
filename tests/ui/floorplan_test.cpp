// The floor-plan picture: the aisle spacing, the separator lines and their
// clearing, for the accepted range of aisles and beyond it.
#include <gtest/gtest.h>

#include <QImage>
#include <climits>

#include "ui/floorplan.h"
#include "ui/twips.h"

namespace veq::ui {
namespace {

TEST(FloorPlan, BoxSizeAndInnerWidth) {
  FloorPlan plan;
  EXPECT_EQ(plan.size(), QSize(twipsToPx(3495), twipsToPx(1790)));
  // A two-pixel border on each side.
  EXPECT_EQ(plan.innerWidthTwips(), 3435);
  EXPECT_TRUE(plan.lines().isEmpty());
  EXPECT_EQ(plan.step(), 0);
}

TEST(FloorPlan, StepAndLines) {
  struct Case {
    int aisles;
    int step;  // nearest(3436 / aisles), halves to even
    int lastX;
  };
  const Case cases[] = {
      {1, 3436, 0},         // no line
      {9, 382, 8 * 382},    // 381.78
      {10, 344, 9 * 344},   // 343.6
      {20, 172, 19 * 172},  // 171.8: 172, 344, ... 3268
      {99, 35, 98 * 35},    // 34.71
      {100, 34, 99 * 34},   // 34.36
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aisles);
    FloorPlan plan;
    plan.draw(c.aisles);
    EXPECT_EQ(plan.step(), c.step);
    const QVector<QLine> lines = plan.lines();
    ASSERT_EQ(lines.size(), c.aisles - 1);
    for (int i = 1; i < c.aisles; ++i) {
      EXPECT_EQ(lines[i - 1], QLine(i * c.step, 235, i * c.step, 1400)) << "line " << i;
    }
    if (!lines.isEmpty()) {
      EXPECT_EQ(lines.back().x1(), c.lastX);
    }
  }
}

TEST(FloorPlan, HalfwayStepRoundsToEven) {
  // 3436 / 8 = 429.5 -> 430 (even); 3436 / 2291 = 1.4998 -> 1.
  FloorPlan plan;
  plan.draw(8);
  EXPECT_EQ(plan.step(), 430);
  plan.draw(2291);
  EXPECT_EQ(plan.step(), 1);
  EXPECT_EQ(plan.lines().size(), 2290);
}

TEST(FloorPlan, RedrawWithFewerAislesLeavesNoOldLines) {
  FloorPlan plan;
  plan.draw(20);
  plan.draw(3);
  const QVector<QLine> expected = {QLine(1145, 235, 1145, 1400), QLine(2290, 235, 2290, 1400)};
  EXPECT_EQ(plan.lines(), expected);  // 3436 / 3 = 1145.33
}

TEST(FloorPlan, ClearDrawingEmptiesThePicture) {
  FloorPlan plan;
  plan.draw(10);
  plan.clearDrawing();
  EXPECT_TRUE(plan.lines().isEmpty());
  EXPECT_EQ(plan.step(), 0);
}

TEST(FloorPlan, OutOfRangeAislesNeverCrashOrLoop) {
  struct Case {
    const char* name;
    int aisles;
    int step;
    int lineCount;
  };
  const Case cases[] = {
      {"zero", 0, 0, 0},
      {"negative", -5, 0, 0},
      {"most negative", INT_MIN, 0, 0},
      // 3436 / 6872 = 0.5 exactly -> 0: every line would sit at x = 0.
      {"step halves to zero", 6872, 0, 1},
      {"largest", INT_MAX, 0, 1},
      {"step one", 6871, 1, 6870},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloorPlan plan;
    plan.draw(20);
    plan.draw(c.aisles);
    EXPECT_EQ(plan.step(), c.step);
    EXPECT_EQ(plan.lines().size(), c.lineCount);
    if (c.lineCount == 1 && c.step == 0) {
      EXPECT_EQ(plan.lines().front(), QLine(0, 235, 0, 1400));
    }
    (void)plan.grab();  // painting copes as well
  }
}

TEST(FloorPlan, PaintsBlackLinesOnWhiteInsideTheBorder) {
  FloorPlan plan;
  plan.draw(20);
  const QImage image = plan.grab().toImage();
  const int border = FloorPlan::kBorderPx;
  const int y = border + twipsToPx(800);
  // First line at 172 twips = 11.5 pixels -> 11 (nearest; 172 / 15 = 11.47).
  EXPECT_EQ(image.pixelColor(border + 11, y), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(border + 5, y), QColor(Qt::white));
  // Above the lines' top (235 twips = 16 pixels) the picture is white.
  EXPECT_EQ(image.pixelColor(border + 11, border + 10), QColor(Qt::white));
  plan.clearDrawing();
  EXPECT_EQ(plan.grab().toImage().pixelColor(border + 11, y), QColor(Qt::white));
}

}  // namespace
}  // namespace veq::ui
