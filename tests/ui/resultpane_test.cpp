// The result pane as a print surface: lines, runs at twips positions, clearing,
// the double click and what a screen reader gets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "ui/resultpane.h"
#include "ui/twips.h"

namespace veq::ui {

// Defined in veq::ui, not the anonymous namespace, so argument-dependent lookup finds it for the
// nested Run type and googletest prints runs readably when a comparison fails.
static void PrintTo(const ResultPane::Run& run, std::ostream* os) {
  *os << "{" << run.xTwips << ", " << run.yTwips << ", \"" << run.text.toStdString() << "\"}";
}

namespace {

using PaneRun = ResultPane::Run;

// A value of std::nullopt marks a line with no value, unlike an empty string.
model::PaneLine withValue(std::string label, std::string value) { return {std::move(label), std::move(value)}; }
model::PaneLine withoutValue(std::string label) { return {std::move(label), std::nullopt}; }

// One line's height in twips, taken from the pane font's line spacing.
int lineTwips(const ResultPane& pane) { return pxToTwips(QFontMetrics(pane.font()).lineSpacing()); }

TEST(ResultPane, StartsEmpty) {
  ResultPane pane(4455, 3015);
  // 4455 x 3015 twips at 15 twips a pixel gives 297 x 201 pixels.
  EXPECT_EQ(pane.size(), QSize(297, 201));
  EXPECT_EQ(pane.lineCount(), 0);
  EXPECT_TRUE(pane.lines().isEmpty());
  EXPECT_TRUE(pane.runs().isEmpty());
  EXPECT_EQ(pane.printYTwips(), 0);
}

TEST(ResultPane, LinesReadAsLabelEqualsValue) {
  struct Case {
    const char* name;
    model::PaneLine line;
    QString text;
  };
  // The value is printed verbatim after " = ", spaces included; a missing value ends the line at
  // "=" with no space, while an empty value keeps it.
  const Case cases[] = {
      {"formatted value", withValue("No. of aisles", "   20   "), "No. of aisles =    20   "},
      {"bare number", withValue("No. of SKUs in system", "  2000 "), "No. of SKUs in system =   2000 "},
      {"missing value", withoutValue("Value of small q"), "Value of small q ="},
      {"empty value is still printed", withValue("alpha", ""), "alpha = "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultPane pane;
    pane.printLine(c.line);
    EXPECT_EQ(pane.lines(), QStringList{c.text});
    EXPECT_EQ(pane.lineCount(), 1);
  }
}

TEST(ResultPane, RunsSitAtTheirTwipsPositions) {
  ResultPane pane;
  pane.printLine(withValue("Parameter p of positive binomial", ".0024827"));
  pane.printLine(withoutValue("Value of small q"));
  pane.printLine(withValue("alpha", ".220089"));
  const int h = lineTwips(pane);
  // Each line puts the label at x 75, "=" at 2900 and the value at 3200 twips, and each new line
  // sits h twips below the one before.
  const QVector<PaneRun> expected = {
      {75, 0, "Parameter p of positive binomial"},
      {2900, 0, "="},
      {3200, 0, ".0024827"},
      {75, h, "Value of small q"},
      {2900, h, "="},  // no value run: the line ends after the separator
      {75, 2 * h, "alpha"},
      {2900, 2 * h, "="},
      {3200, 2 * h, ".220089"},
  };
  EXPECT_EQ(pane.runs(), expected);
  EXPECT_EQ(pane.printYTwips(), 3 * h);
  // A line height in whole pixels keeps the twips-to-pixel conversion exact for every line.
  EXPECT_EQ(h % kTwipsPerPixel, 0) << "lines stay on the pixel grid";
}

TEST(ResultPane, LineAfterClearStartsAtTheTop) {
  ResultPane pane;
  pane.printLine(withValue("a", "1"));
  pane.printLine(withValue("b", "2"));
  pane.clear();
  EXPECT_EQ(pane.lineCount(), 0);
  EXPECT_TRUE(pane.runs().isEmpty());
  EXPECT_EQ(pane.printYTwips(), 0);

  pane.printLine(withValue("c", "3"));
  EXPECT_EQ(pane.lines(), QStringList{"c = 3"});
  EXPECT_EQ(pane.runs().front(), (PaneRun{75, 0, "c"}));
}

TEST(ResultPane, LinesBelowTheBottomAreKeptButNotScrolled) {
  // 1575 twips is 105 pixels, far less than 40 lines need.
  ResultPane pane(4455, 1575);
  for (int i = 0; i < 40; ++i) pane.printLine(withValue("line " + std::to_string(i), std::to_string(i)));
  EXPECT_EQ(pane.lineCount(), 40);
  EXPECT_EQ(pane.lines().back(), "line 39 = 39");
  // The last run's y lies below the pane's height: it is kept in the text but never drawn into
  // view.
  EXPECT_GT(twipsToPx(pane.runs().back().yTwips), pane.height());
}

TEST(ResultPane, PaintsTextOnTheWindowColour) {
  ResultPane pane(4455, 1575);
  const QColor base = pane.palette().color(QPalette::Base);
  const auto inkPixels = [&] {
    const QImage image = pane.grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) != base;
    return n;
  };
  EXPECT_EQ(inkPixels(), 0);
  pane.printLine(withValue("Total travel time (min)", "3.2221"));
  EXPECT_GT(inkPixels(), 0);
  pane.clear();
  EXPECT_EQ(inkPixels(), 0);
}

TEST(ResultPane, DoubleClickEmitsTheSignalOnly) {
  ResultPane pane;
  pane.printLine(withValue("a", "1"));
  QSignalSpy spy(&pane, &ResultPane::doubleClicked);
  // A double click at pixel (10, 5), over the first line.
  QTest::mouseDClick(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(pane.lineCount(), 1) << "clearing is the window's decision";
}

TEST(ResultPane, ScreenReaderReadsTheLines) {
  ResultPane pane;
  pane.setAccessibleName("Input:");
  pane.printLine(withValue("No. of aisles", "   20   "));
  pane.printLine(withoutValue("No. of zones"));

  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&pane);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->text(QAccessible::Name), "Input:");
  // The lines are joined by "\n" with no newline after the last one.
  const QString expected = "No. of aisles =    20   \nNo. of zones =";
  EXPECT_EQ(iface->text(QAccessible::Value), expected);
  EXPECT_TRUE(iface->state().readOnly);
  EXPECT_TRUE(iface->state().multiLine);

  QAccessibleTextInterface* text = iface->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), expected.size());
  EXPECT_EQ(text->text(0, text->characterCount()), expected);
  // "No. of aisles =    20   " is 24 characters and the newline is offset 24, so the second line
  // runs from 25 to 37.
  EXPECT_EQ(text->text(25, 37), "No. of zones");

  pane.clear();
  // Clearing also empties what the screen reader gets.
  EXPECT_EQ(iface->text(QAccessible::Value), "");
  EXPECT_EQ(text->characterCount(), 0);
}

TEST(ResultPane, CharacterRectsFollowThePaintedRuns) {
  ResultPane pane;
  pane.printLine(withValue("ab", "7"));
  pane.printLine(withValue("c", "8"));
  const QFontMetrics fm(pane.font());
  // "ab = 7\nc = 8": offsets 0 'a', 3 '=', 5 '7', 6 "\n", 7 'c'.
  EXPECT_EQ(pane.characterRect(0).left(), twipsToPx(75));
  EXPECT_EQ(pane.characterRect(0).top(), 0);
  EXPECT_EQ(pane.characterRect(3).left(), twipsToPx(2900));
  EXPECT_EQ(pane.characterRect(5).left(), twipsToPx(3200));
  // The newline and an offset past the end have no rectangle.
  EXPECT_TRUE(pane.characterRect(6).isEmpty());
  // The second line starts one line spacing down, in pixels.
  EXPECT_EQ(pane.characterRect(7).top(), fm.lineSpacing());
  EXPECT_TRUE(pane.characterRect(99).isEmpty());
}

}  // namespace
}  // namespace veq::ui
