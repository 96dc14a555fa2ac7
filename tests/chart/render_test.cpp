// A chart as file bytes: each format starts as its readers expect and has the
// size asked for; saving is all or nothing, and a failure says the path and
// the reason.
#include "chart/render.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QTemporaryDir>
#include <cerrno>

#include "chart/look.h"
#include "fullfs.h"

namespace veq::chart {
namespace {

// A small chart of one series, painted as the programs paint theirs.
class SmallChart {
 public:
  // The chart goes to scene_, which deletes it with itself; the series belongs to the chart once
  // added.
  SmallChart() {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Orders per hour by Pickers"));
    auto* line = new QLineSeries;
    line->setPen(seriesPen(0));
    line->append(1, 100);
    line->append(2, 180);
    chart->addSeries(line);
    chart->createDefaultAxes();
    // Chart geometry and scene rectangle are both 320 by 200, so a render of that size maps the
    // scene one to one.
    chart->setGeometry(0, 0, 320, 200);
    scene_.addItem(chart);
    scene_.setSceneRect(0, 0, 320, 200);
  }
  // The returned painter draws the given area of the scene into the same area of the target; it
  // captures this, so it must not outlive the SmallChart.
  Paint paint() {
    return [this](QPainter& painter, const QRectF& area) { scene_.render(&painter, area, area); };
  }

 private:
  QGraphicsScene scene_;
};

// Fails the test when render gave something other than bytes, yet still returns an empty array so
// the caller's checks run on.
QByteArray bytesOf(const Rendered& rendered) {
  const auto* bytes = std::get_if<QByteArray>(&rendered);
  EXPECT_NE(bytes, nullptr);
  return bytes ? *bytes : QByteArray();
}

// A marker text for an unopenable file makes content comparisons fail visibly rather than match an
// expected empty result.
QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(Render, EachFormatStartsAsItsReadersExpect) {
  SmallChart chart;
  const struct {
    const char* name;
    Format format;
    QByteArray start;
    QByteArray holds;  // a mark of a whole file
  } cases[] = {
      {"PNG", Format::Png, "\x89PNG\r\n\x1a\n", "IEND"},
      {"SVG", Format::Svg, "<?xml", "<title>A title</title>"},
      {"PDF", Format::Pdf, "%PDF-", "%%EOF"},
  };
  // `start` is each format's leading signature and `holds` a mark that only a finished file
  // carries; the SVG's mark is the title passed to render.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = bytesOf(render(c.format, QSize(320, 200), QStringLiteral("A title"), chart.paint()));
    EXPECT_TRUE(bytes.startsWith(c.start)) << bytes.left(16).toStdString();
    EXPECT_TRUE(bytes.contains(c.holds));
  }
  // The PNG has the size asked for, on white where nothing is drawn.
  const QImage image =
      QImage::fromData(bytesOf(render(Format::Png, QSize(320, 200), {}, [](QPainter&, const QRectF&) {})));
  EXPECT_EQ(image.size(), QSize(320, 200));
  // A painter that draws nothing leaves the background, so a corner pixel must be white.
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(Render, TheFormatFollowsTheNamesEnding) {
  const struct {
    const char* path;
    std::optional<Format> format;
  } cases[] = {
      {"chart.png", Format::Png},  {"chart.SVG", Format::Svg}, {"a/b/chart.Pdf", Format::Pdf},
      {"chart.gif", std::nullopt}, {"chart", std::nullopt},
  };
  // The ending decides regardless of case or folder: "chart.SVG" and "a/b/chart.Pdf" are
  // recognised, while "gif" or no ending give none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(formatOf(QString::fromLatin1(c.path)), c.format);
  }
}

TEST(Save, WritesTheBytesOrSaysThePathAndWhy) {
  QTemporaryDir dir;
  SmallChart chart;
  const QString path = dir.filePath(QStringLiteral("chart.svg"));
  const Rendered svg = render(Format::Svg, QSize(320, 200), QStringLiteral("A title"), chart.paint());
  // save answers with a variant: Written on success, or a WriteFailure carrying the path and the
  // reason.
  const platform::WriteResult written = save(path, svg);
  ASSERT_TRUE(std::holds_alternative<platform::Written>(written));
  EXPECT_EQ(contentOf(path), bytesOf(svg));

  const struct {
    const char* name;
    QString path;
    Rendered rendered;
    QString reason;
  } cases[] = {
      {"a missing folder", dir.filePath(QStringLiteral("no_such_folder/chart.svg")), svg,
       QStringLiteral("No such file or directory")},
      {"nothing to draw on", dir.filePath(QStringLiteral("empty.png")),
       render(Format::Png, QSize(0, 0), {}, chart.paint()), QStringLiteral("no PNG could be made of the chart")},
  };
  // A path into a missing folder fails with the system's text; a 0 by 0 PNG fails before any file
  // with its own reason; neither may leave a file behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::WriteResult failed = save(c.path, c.rendered);
    const auto* failure = std::get_if<platform::WriteFailure>(&failed);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->path, c.path);
    EXPECT_EQ(failure->reason, c.reason);
    EXPECT_FALSE(QFile::exists(c.path));
  }
}

// The disk fills up while the chart is written: the old chart stays.
class FullDisk final : public platform::FileCalls {
 public:
  // Every write fails with ENOSPC as on a full disk; only write is replaced here.
  ssize_t write(int, const void*, std::size_t) const override {
    errno = ENOSPC;
    return -1;
  }
};

// Each format is saved over a file that already holds other text, in a fresh folder.
TEST(Save, OnAFullDiskTheOldChartStays) {
  SmallChart chart;
  const QString older = QStringLiteral("an older chart");
  for (const Format format : {Format::Png, Format::Svg, Format::Pdf}) {
    SCOPED_TRACE(static_cast<int>(format));
    const Rendered rendered = render(format, QSize(320, 200), {}, chart.paint());
    // Through injected system calls, everywhere.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart"));
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(older.toUtf8());
    }
    // The third argument routes save's system calls through FullDisk.
    const platform::WriteResult injected = save(path, rendered, FullDisk{});
    ASSERT_TRUE(std::holds_alternative<platform::WriteFailure>(injected));
    EXPECT_EQ(std::get<platform::WriteFailure>(injected).reason, QStringLiteral("No space left on device"));
    EXPECT_EQ(contentOf(path), older.toUtf8());
    // The folder must hold only the original file: no temporary file may remain after the failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chart")});
  }

  // On a real full file system, where one can be mounted.
  const veq::testing::FullFileSystem disk;
  // The real file system may be unavailable; the injected checks above have run by then, and only
  // this part is skipped, with its reason.
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  ASSERT_TRUE(disk.put("chart.png", "an older chart"));
  // put comes before fill, so the older chart is in place and only the new write runs out of
  // space.
  ASSERT_TRUE(disk.fill());
  const QString path = QString::fromStdString(disk.path("chart.png"));
  const platform::WriteResult written = save(path, render(Format::Png, QSize(320, 200), {}, chart.paint()));
  ASSERT_TRUE(std::holds_alternative<platform::WriteFailure>(written));
  EXPECT_EQ(std::get<platform::WriteFailure>(written).reason, QStringLiteral("No space left on device"));
  EXPECT_EQ(contentOf(path), older.toUtf8());
}

}  // namespace
}  // namespace veq::chart
