// Draws a small sweep with the built veq-chart in each format and opens what
// it wrote.

#include <gtest/gtest.h>

#include <QImageReader>
#include <QString>
#include <QXmlStreamReader>

#include <string>

#include "program.h"

namespace {

using veq::testing::readAll;
using veq::testing::runProgram;
using veq::testing::tempPath;

// A sweep with failed rows (11 SKUs count as missing) in both families.
const std::string& sweepFile() {
  static const std::string path = [] {
    const auto r = runProgram("veq-batch", "--kind swp-zoning --sweep S=11,2000 --sweep Nz=1,2,4 --sweep Nch=2:10:2");
    EXPECT_EQ(r.exitCode, 1) << r.err;  // the failed rows
    return veq::testing::writeInput("chart_sweep.csv", r.out);
  }();
  return path;
}

TEST(VeqChart, RendersEachFormat) {
  struct Case {
    const char* file;
    std::string size;  // extra arguments
    int width, height;
  };
  const Case cases[] = {
      {"chart.svg", "", 960, 600},
      {"chart.png", "", 960, 600},
      {"chart_small.png", "--width 640 --height 400", 640, 400},
      {"chart.pdf", "", 960, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string out = tempPath(c.file);
    const auto r = runProgram("veq-chart", "'" + sweepFile() + "' --x Nch --y ordersPerHour --series Nz " + c.size +
                                               " -o '" + out + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string bytes = readAll(out);
    ASSERT_GT(bytes.size(), 0u);
    const QString name = QString::fromStdString(out);
    if (name.endsWith(".svg")) {
      QXmlStreamReader xml(QByteArray::fromStdString(bytes));
      ASSERT_TRUE(xml.readNextStartElement());
      EXPECT_EQ(xml.name().toString(), "svg");
      while (!xml.atEnd()) xml.readNext();
      EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
      // The note under the chart counts the rows left out; axis titles carry units.
      EXPECT_NE(bytes.find("15 failed rows are left out."), std::string::npos);
      EXPECT_NE(bytes.find("ordersPerHour (orders/h)"), std::string::npos);
      EXPECT_NE(bytes.find("Nz = 4"), std::string::npos);
    } else if (name.endsWith(".png")) {
      QImageReader image(name);
      EXPECT_EQ(image.format(), "png");
      EXPECT_EQ(image.size(), QSize(c.width, c.height));
      EXPECT_FALSE(image.read().isNull());
    } else {
      EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
      EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
    }
  }
}

TEST(VeqChart, BadInputIsRefusedBeforeAnyFile) {
  struct Case {
    const char* name;
    std::string arguments;
    std::string err;
  };
  const std::string missing = tempPath("no_such.csv");
  const Case cases[] = {
      {"unknown column", "--x Nch --y speed -o '" + tempPath("bad.svg") + "'",
       "veq-chart: --y: " + sweepFile() + " has no column \"speed\""},
      {"unknown format", "--x Nch --y ordersPerHour -o '" + tempPath("bad.gif") + "'",
       "veq-chart: cannot write " + tempPath("bad.gif") + ": use a name ending in .svg, .png or .pdf\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = runProgram("veq-chart", "'" + sweepFile() + "' " + c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
  }
  EXPECT_EQ(readAll(tempPath("bad.svg")), "");
  for (const char* format : {"svg", "png", "pdf"}) {
    SCOPED_TRACE(format);
    const std::string unwritable = tempPath("no_such_folder/chart.") + format;
    const auto r = runProgram("veq-chart", "'" + sweepFile() + "' --x Nch --y p -o '" + unwritable + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "veq-chart: cannot write " + unwritable + "\n");
  }
  const auto r = runProgram("veq-chart", "'" + missing + "' --x Nch --y p -o '" + tempPath("bad.png") + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "veq-chart: cannot open " + missing + ": No such file or directory\n");
}

}  // namespace
