// The results graph in the window: its values for the current family, its
// titles, its places, clicks, background colours and its context menu.
#include <QChart>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "fullfs.h"
#include "results_fixture.h"

namespace veq::ui::testing {
namespace {

using Values = std::array<double, 5>;

// Orders per hour per picker of the default SOP run with 11..17 aisles.
constexpr std::array<double, 7> kPerPicker = {
    17.206554313003505, 16.751636330842938, 16.350819624014594, 15.975657259056884,
    15.651762136973549, 15.309926749061677, 14.98533538092226,
};
// Orders per hour of the default PAS run.
constexpr double kPasOrdersPerHour = 57.476769805536925;

// Compares the five plotted values one by one with EXPECT_DOUBLE_EQ, which allows a difference of
// four ULPs, and names the 1-based point on failure.
void expectValues(const ResultsGraph* g, const Values& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(g->values()[i], expected[i]) << "point " << i + 1;
}

TEST_F(ResultsTest, GraphStartsHiddenAtItsDesignPlace) {
  EXPECT_TRUE(graph()->isHidden());
  // Before it is shown, the graph sits at its design rectangle. A run made while it is hidden
  // leaves all five values at zero.
  EXPECT_EQ(graph()->geometry(), twipsRect(3720, 3600, 1095, 735));
  runs(1);
  EXPECT_TRUE(graph()->isHidden()) << "a run does not show it";
  expectValues(graph(), {0, 0, 0, 0, 0});
}

TEST_F(ResultsTest, DrawingBeforeAnyRunShowsFiveZerosWithTheTitles) {
  choose("mnuResultsGraph");
  EXPECT_FALSE(graph()->isHidden());
  // Once shown, the graph sits at the normal rectangle, which differs from the design one.
  EXPECT_EQ(graph()->geometry(), twipsRect(3635, 4890, 1335, 1335));
  expectValues(graph(), {0, 0, 0, 0, 0});
  EXPECT_EQ(graph()->chartTitle(), "Productivity");
  EXPECT_EQ(graph()->runAxisTitle(), "Run Number");
  EXPECT_EQ(graph()->valueAxisTitle(), "Orders / Hr");
  EXPECT_EQ(graph()->runAxisLabels(), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(ResultsTest, GraphShowsTheLastFiveRunsOldestFirst) {
  choose("mnuResultsGraph");  // on screen, so every run redraws it
  runs(3);
  // Three runs fill the first three slots and leave the other two at zero.
  expectValues(graph(), {kPerPicker[0], kPerPicker[1], kPerPicker[2], 0, 0});
  runs(4, 4);
  // After seven runs only runs 3 to 7 are plotted, oldest on the left. The axis labels stay 1 to
  // 5.
  expectValues(graph(), {kPerPicker[2], kPerPicker[3], kPerPicker[4], kPerPicker[5], kPerPicker[6]});
  // The description rounds to two decimals: 16.3508… becomes 16.35 and 15.9756… becomes 15.98.
  EXPECT_EQ(graph()->accessibleDescription(),
            "Orders / Hr by run number: 1: 16.35; 2: 15.98; 3: 15.65; 4: 15.31; 5: 14.99.");
}

TEST_F(ResultsTest, GraphIsNotRedrawnWhileHidden) {
  runs(1);
  choose("mnuResultsGraph");
  choose("mnuHideResutsGraph");
  // Run 2 is made while the graph is hidden, so it does not reach the plot yet.
  runs(1, 2);
  expectValues(graph(), {kPerPicker[0], 0, 0, 0, 0});
  choose("mnuResultsGraph");
  // Showing the graph again redraws it from the history and brings in run 2.
  expectValues(graph(), {kPerPicker[0], kPerPicker[1], 0, 0, 0});
}

TEST_F(ResultsTest, GraphPlotsTheFamilyOfTheChosenStrategyNotOfTheLastRun) {
  runs(1);
  chooseFreshStrategy("mnuPASwoZoning");
  accept();
  run();
  // The last run was PAS; the strategy is PAS.
  choose("mnuResultsGraph");
  // For PAS the graph plots orders per hour. For SOP/SWP it plots orders per hour per picker.
  expectValues(graph(), {kPasOrdersPerHour, 0, 0, 0, 0});
  // The last run is still the PAS run; no strategy chosen counts as SOP/SWP.
  invoke("mnuClearStrategy_Click");
  choose("mnuResultsGraph");
  // With the strategy cleared, the SOP/SWP run is plotted even though the last run was PAS.
  expectValues(graph(), {kPerPicker[0], 0, 0, 0, 0});
  choose("mnuSWPwZoning");
  choose("mnuResultsGraph");
  // A SWP strategy belongs to the same family as SOP, so it plots the same SOP/SWP run.
  expectValues(graph(), {kPerPicker[0], 0, 0, 0, 0});
}

TEST_F(ResultsTest, GraphPlacesFollowTheLastCommand) {
  const QRect normal = twipsRect(3635, 4890, 1335, 1335);
  const QRect enlarged = twipsRect(120, 150, 9375, 6105);
  struct Step {
    const char* item;
    QRect place;
    bool shown;
    bool enlarged;
  };
  // Hiding returns the graph to the normal rectangle and clears the enlarged flag. Showing after
  // an enlarge goes back to normal size.
  const Step steps[] = {
      {"mnuEnlargedGraph", enlarged, true, true}, {"mnuHideResutsGraph", normal, false, false},
      {"mnuResultsGraph", normal, true, false},   {"mnuEnlargedGraph", enlarged, true, true},
      {"mnuResultsGraph", normal, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.item);
    choose(s.item);
    EXPECT_EQ(graph()->geometry(), s.place);
    EXPECT_EQ(!graph()->isHidden(), s.shown);
    EXPECT_EQ(graph()->isEnlarged(), s.enlarged);
  }
}

TEST_F(ResultsTest, ClickingTheEnlargedGraphRedrawsItAtNormalSize) {
  choose("mnuEnlargedGraph");
  // The run is made while the graph is enlarged. The click must redraw it at normal size with that
  // run included.
  runs(1);
  QTest::mouseClick(graph()->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_FALSE(graph()->isHidden());
  EXPECT_EQ(graph()->geometry(), twipsRect(3635, 4890, 1335, 1335));
  expectValues(graph(), {kPerPicker[0], 0, 0, 0, 0});
}

TEST_F(ResultsTest, DoubleClickingTheGraphHidesIt) {
  choose("mnuResultsGraph");
  QTest::mouseDClick(graph()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_TRUE(graph()->isHidden());
  // Hiding by double-click keeps the normal rectangle for the next show.
  EXPECT_EQ(graph()->geometry(), twipsRect(3635, 4890, 1335, 1335));
}

TEST_F(ResultsTest, GraphIsDrawnOverTheGrid) {
  choose("mnuSOPSWPGrid");
  choose("mnuResultsGraph");
  const QPoint middle = graph()->geometry().center();
  // The widget at the graph's centre has the graph as its parent, which proves that the graph is
  // stacked above the shown grid.
  EXPECT_EQ(widget("clientArea")->childAt(middle)->parentWidget(), graph());
}

TEST_F(ResultsTest, BackgroundColourIsKeptWhileTheGraphIsHidden) {
  struct Case {
    const char* item;
    int index;
    QColor colour;
  };
  const Case cases[] = {
      {"mnuGraphBackgroundColorBlue", 9, QColor(0, 0, 255)},
      {"mnuGraphBackgroundColorBlack", 0, QColor(0, 0, 0)},
      {"mnuGraphBackgroundColorWhite", 15, QColor(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The graph is hidden first in each case, so the colour is chosen while it is off screen.
    choose("mnuHideResutsGraph");
    choose(c.item);
    EXPECT_TRUE(graph()->isHidden()) << "choosing a colour does not show the graph";
    choose("mnuResultsGraph");
    EXPECT_EQ(graph()->backgroundIndex(), c.index);
    EXPECT_EQ(graph()->chart()->backgroundBrush().color(), c.colour);
    // The stored index, the chart's brush and a pixel near the painted corner must all agree.
    EXPECT_EQ(graph()->grab().toImage().pixelColor(1, 1), c.colour);
  }
}

TEST_F(ResultsTest, GraphKeepsRoomForItsBarsAtNormalSize) {
  runs(1);
  choose("mnuResultsGraph");
  // Lets the chart lay itself out before its plot area is read.
  QApplication::processEvents();
  const QRectF plot = graph()->chart()->plotArea();
  EXPECT_GE(plot.width(), 40);
  EXPECT_GE(plot.height(), 40);
  const int windowPixels = QFontInfo(widget("clientArea")->font()).pixelSize();
  // At normal size the title font must be smaller than the window font. Enlarged, it must be at
  // least as large.
  EXPECT_LT(QFontInfo(graph()->chart()->titleFont()).pixelSize(), windowPixels) << "small fonts at the normal size";
  choose("mnuEnlargedGraph");
  EXPECT_GE(QFontInfo(graph()->chart()->titleFont()).pixelSize(), windowPixels);
}

TEST_F(ResultsTest, GraphContextMenuChangesSizeAndColour) {
  choose("mnuResultsGraph");
  ASSERT_EQ(graph()->sizeAction()->text(), "Enlarged Graph");
  // The size action toggles between the two rectangles, and its text names the size it would
  // switch to next.
  graph()->sizeAction()->trigger();
  EXPECT_EQ(graph()->geometry(), twipsRect(120, 150, 9375, 6105));
  EXPECT_EQ(graph()->sizeAction()->text(), "Normal Size");
  graph()->sizeAction()->trigger();
  EXPECT_EQ(graph()->geometry(), twipsRect(3635, 4890, 1335, 1335));
  EXPECT_FALSE(graph()->isHidden());

  graph()->backgroundAction(0)->trigger();
  EXPECT_EQ(graph()->backgroundIndex(), 0);
  EXPECT_TRUE(graph()->backgroundAction(0)->isChecked());
  choose("mnuGraphBackgroundColorBlue");
  // Choosing a colour from the window menu must check the matching background action in the
  // graph's context menu.
  EXPECT_TRUE(graph()->backgroundAction(9)->isChecked()) << "the menu shows the colour the command chose";
}

// Collects what Qt prints while it is installed.
class QtWarnings {
 public:
  // Installs collect as Qt's message handler and keeps the previous one, which the destructor
  // restores. Copying is deleted so the handler is restored only once.
  QtWarnings() { previous_ = qInstallMessageHandler(&collect); }
  ~QtWarnings() { qInstallMessageHandler(previous_); }
  QtWarnings(const QtWarnings&) = delete;
  QtWarnings& operator=(const QtWarnings&) = delete;
  // A function-local static list is used because the handler is a plain function with no object to
  // write into. The list outlives each instance, so callers clear it themselves.
  static QStringList& texts() {
    static QStringList collected;
    return collected;
  }

 private:
  // Appends every message of any type and ignores the context.
  static void collect(QtMsgType, const QMessageLogContext&, const QString& text) { texts() << text; }
  QtMessageHandler previous_ = nullptr;
};

TEST_F(ResultsTest, GraphScalesValuesNearTheLargestDouble) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Values values;
    const char* firstToolTip;
  };
  // For example, kMax and -kMax span a distance that overflows to infinity. The axis range
  // therefore cannot simply be the data's extremes, or the finite-span assertion fails.
  const Case cases[] = {
      {"orders per hour of 1.5E+308", {1.5e308, 17, 0, 0, 0}, "1.5E+308"},
      {"both largest doubles", {kMax, -kMax, 1, 0, 0}, "1.79769313486232E+308"},
      {"a huge negative value", {-1.5e308, 3, 0, 0, 0}, "-1.5E+308"},
      {"the smallest double", {std::numeric_limits<double>::denorm_min(), 0, 0, 0, 0}, "4.94065645841247E-324"},
      {"infinity", {kInf, 5, 0, 0, 0}, "Infinity"},
      {"a value the axis can show", {1e300, 2e300, 0, 0, 0}, "1E+300"},
  };
  ResultsGraph* g = graph();
  for (const bool enlarged : {false, true}) {
    g->setEnlarged(enlarged);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (enlarged ? ", enlarged" : ", normal size"));
      // One collector per case, so the previous handler is back in place before the next case
      // installs it again.
      QtWarnings warnings;
      g->setValues(c.values);
      // Warnings surface only when the chart is laid out and painted, so the grab is needed before
      // the collected texts are checked.
      g->grab();  // lays the chart out and paints it
      EXPECT_EQ(QtWarnings::texts(), QStringList());
      QtWarnings::texts().clear();
      const auto [bottom, top] = g->valueAxisRange();
      ASSERT_TRUE(std::isfinite(bottom) && std::isfinite(top));
      ASSERT_TRUE(std::isfinite(top - bottom));
      EXPECT_LT(bottom, top);
      for (int slot = 1; slot <= 5; ++slot) {
        const double v = c.values[static_cast<std::size_t>(slot - 1)];
        // Expected height is the value clamped to the axis range: above the top draws at the top
        // and below the bottom draws at the bottom. Infinity, for instance, is drawn at the top.
        const double expected = v > top ? top : v < bottom ? bottom : v;
        EXPECT_EQ(g->barHeight(slot), expected) << "slot " << slot;
      }
      EXPECT_EQ(g->barToolTip(0), c.firstToolTip);
    }
  }
  g->setValues({1.5e308, 17, 0, 0, 0});
  EXPECT_EQ(g->barHeight(1), g->valueAxisRange().second) << "drawn at the axis top";
  // barHeight counts slots from 1, while barToolTip takes a 0-based index. The small value in slot
  // 2 keeps its exact text even though the huge bar beside it is clipped.
  EXPECT_EQ(g->barToolTip(1), "17");
  g->setValues({1.5e308, -2e15, std::numeric_limits<double>::quiet_NaN(), 999999999999999, 17.125});
  EXPECT_EQ(g->barToolTip(0), "1.5E+308");
  // The description uses exponent form for huge values and "NaN" for NaN. 999999999999999 appears
  // with thousands separators and one decimal, and 17.125 is rounded to 17.13.
  EXPECT_EQ(g->accessibleDescription(),
            "Orders / Hr by run number: 1: 1.5E+308; 2: -2E+15; 3: NaN; 4: 999,999,999,999,999.0; 5: 17.13.");
}

TEST_F(ResultsTest, SavePictureWritesAPng) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("graph.png");
  runs(1);
  choose("mnuResultsGraph");
  files.answer(path);
  graph()->savePictureAction()->trigger();
  ASSERT_EQ(files.log().size(), 1u);
  EXPECT_EQ(files.log()[0].suggestedName, "results-graph.png");
  const QImage saved(path);
  ASSERT_FALSE(saved.isNull());
  // The saved picture has the graph's pixel size and raises no message box.
  EXPECT_EQ(saved.size(), graph()->size());
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ResultsTest, SavePictureCancelledOrUnwritable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  choose("mnuResultsGraph");
  messages.clear();
  files.answer(std::nullopt);
  graph()->savePictureAction()->trigger();
  // Unlike the grid export, cancelling the picture dialog shows no message.
  EXPECT_EQ(messages.count(), 0u) << "a cancelled dialog needs no answer";

  const QString path = dir.filePath("missing/graph.png");
  files.answer(path);
  graph()->savePictureAction()->trigger();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_TRUE(messages.last().text.startsWith("The picture could not be written to " + path + ": "))
      << messages.last().text.toStdString();
  EXPECT_EQ(messages.last().title, "Save Picture...");
  EXPECT_EQ(messages.last().icon, Icon::Warning);
  // The failed save must create neither the missing folder's file nor a partial picture.
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ResultsTest, SavePictureOnAFullDiskKeepsTheOldPicture) {
  const veq::testing::FullFileSystem disk;
  // Skipped where no full file system can be set up. The older picture is put in place before the
  // disk is filled.
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  ASSERT_TRUE(disk.put("graph.png", "an older picture"));
  ASSERT_TRUE(disk.fill());
  const QString path = QString::fromStdString(disk.path("graph.png"));
  runs(1);
  choose("mnuResultsGraph");
  messages.clear();
  files.answer(path);
  graph()->savePictureAction()->trigger();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "The picture could not be written to " + path + ": No space left on device.");
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // The failed save must leave the earlier picture untouched.
  EXPECT_EQ(kept.readAll(), "an older picture");
}

}  // namespace
}  // namespace veq::ui::testing
