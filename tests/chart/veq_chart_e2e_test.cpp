// Draws a small sweep with the built veq-chart in each format and opens what
// it wrote.

#include <gtest/gtest.h>

#include <QImageReader>
#include <QString>
#include <QXmlStreamReader>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fullfs.h"
#include "program.h"

namespace {

using veq::testing::readAll;
using veq::testing::runProgram;
using veq::testing::tempPath;

// A sweep with failed rows (11 SKUs count as missing) in both families.
const std::string& sweepFile() {
  // A static local, so veq-batch runs once per test program and every test reuses the same CSV.
  static const std::string path = [] {
    // The sweep makes 2 × 3 × 5 = 30 rows (S of 11 or 2000, Nz of 1, 2, 4, Nch of 2 to 10 by 2);
    // the 15 with S=11 fail.
    const auto r = runProgram("veq-batch", "--kind swp-zoning --sweep S=11,2000 --sweep Nz=1,2,4 --sweep Nch=2:10:2");
    // Exit code 1 is expected because of the failed rows, yet the output is still written and
    // used.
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
  // Charts default to 960 by 600; only the small PNG passes a size.
  const Case cases[] = {
      {"chart.svg", "", 960, 600},
      {"chart.png", "", 960, 600},
      {"chart_small.png", "--width 640 --height 400", 640, 400},
      {"chart.pdf", "", 960, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string out = tempPath(c.file);
    // Arguments pass through a shell, as the $(printf ...) case below relies on, so paths are
    // single-quoted.
    const auto r = runProgram(
        "veq-chart", "'" + sweepFile() + "' --x Nch --y ordersPerHour --series Nz " + c.size + " -o '" + out + "'");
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
      // The note under the chart counts the rows left out; axis titles and
      // legends use the plain names of the tables.
      EXPECT_NE(bytes.find("15 failed rows are left out."), std::string::npos);
      EXPECT_NE(bytes.find("Orders per hour by Orders per batch"), std::string::npos);
      EXPECT_NE(bytes.find("Zones = 4"), std::string::npos);
      // The raw column name must not appear anywhere in the file, only its plain name.
      EXPECT_EQ(bytes.find("ordersPerHour"), std::string::npos);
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
  // The unknown-column message goes on past the expected text, so each case compares only a prefix
  // of stderr.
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
  // The refused run must leave nothing at bad.svg.
  EXPECT_EQ(readAll(tempPath("bad.svg")), "");
  // A failure at write time exits 1, not the 2 of bad input, and its message is the system's
  // reason.
  for (const char* format : {"svg", "png", "pdf"}) {
    SCOPED_TRACE(format);
    const std::string unwritable = tempPath("no_such_folder/chart.") + format;
    const auto r = runProgram("veq-chart", "'" + sweepFile() + "' --x Nch --y p -o '" + unwritable + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "veq-chart: cannot write " + unwritable + ": No such file or directory\n");
  }
  // A missing input is bad input: exit 2 and "cannot open".
  const auto r = runProgram("veq-chart", "'" + missing + "' --x Nch --y p -o '" + tempPath("bad.png") + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "veq-chart: cannot open " + missing + ": No such file or directory\n");
}

TEST(VeqChart, OnlyARegularFileIsReadAndEveryEchoedByteIsPrintable) {
  const std::string folder = tempPath("chart_folder");
  std::filesystem::create_directories(folder);
  const std::string pipe = tempPath("chart_pipe.csv");
  std::filesystem::remove(pipe);
  // A named pipe with no writer; the tool must refuse it by its type without waiting in open.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The header holds a control byte and a byte that is not valid UTF-8, both of which the error
  // message must escape.
  const std::string binary = veq::testing::writeInput("chart_binary.csv", "a,b\x01\xff\n1,2\n");
  struct Case {
    const char* name;
    std::string arguments;
    std::string err;
  };
  const std::string out = " -o '" + tempPath("never.svg") + "'";
  // Every echoed byte outside printable text is shown as \x and two hex digits: the escape in the
  // column name becomes \x1B.
  const Case cases[] = {
      {"a folder", "'" + folder + "' --x a --y b" + out, "veq-chart: cannot open " + folder + ": it is a directory\n"},
      // Answered at once: a pipe without a writer would block an open() that waits.
      {"a named pipe", "'" + pipe + "' --x a --y b" + out,
       "veq-chart: cannot open " + pipe + ": it is not a regular file but a named pipe\n"},
      {"a device", "/dev/zero --x a --y b" + out,
       "veq-chart: cannot open /dev/zero: it is not a regular file but a character device\n"},
      {"control and non-UTF-8 bytes", "'" + binary + "' --x \"$(printf 'x\\033[2J')\" --y b" + out,
       "veq-chart: --x: " + binary + " has no column \"x\\x1B[2J\" (it has a, b\\x01\\xFF)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = runProgram("veq-chart", c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err);
  }
  // None of the refused runs may have written never.svg.
  EXPECT_FALSE(std::filesystem::exists(tempPath("never.svg")));
}

TEST(VeqChart, ValuesNoAxisCanHoldAreLeftOutAndCounted) {
  // Rows 1, 2, 5, 6 and 7 hold values not finite or beyond ±1e300 (5 rows), row 8 has no y (1
  // row), leaving only rows 3 and 4 drawn.
  const std::string csv = veq::testing::writeInput(
      "chart_huge.csv", "Nch,ordersPerHour\n1,1.5e308\n2,-1.5e308\n3,5\n4,6\n5,inf\n6,nan\n7,1e400\n8,\n");
  const std::string out = tempPath("chart_huge.svg");
  const auto r = runProgram("veq-chart", "'" + csv + "' --x Nch --y ordersPerHour -o '" + out + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string svg = readAll(out);
  EXPECT_NE(svg.find("1 row without an x or y value and 5 rows with an x or y not finite or beyond \u00b11e300 are "
                     "left out."),
            std::string::npos);
  // No inf or nan may show up as a label.
  EXPECT_EQ(svg.find(">inf<"), std::string::npos);
  EXPECT_EQ(svg.find(">nan<"), std::string::npos);
  // --target must be a finite number; nan is refused as bad input with exit 2.
  const auto bad = runProgram("veq-chart", "'" + csv + "' --x Nch --y ordersPerHour --target nan -o '" + out + "'");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, "veq-chart: --target: nan is not a finite number\n");
}

// Twelve lines, each its own colour, and a 13th that starts over; rows with a
// note are hollow and counted; the target is a line of its own in the legend.
TEST(VeqChart, TwelveSeriesGetTheirOwnLookNotedRowsAreHollowAndTheTargetIsDrawn) {
  // 13 zones × 4 Nch values = 52 rows; each zone's Nch=3 row carries a note, giving the 13 hollow
  // rows; y is 100 + 10z + c, e.g. z=5, c=2 gives 152.
  std::string rows = "kind,Nz,Nch,ordersPerHour,note,error\n";
  for (int z = 1; z <= 13; ++z)
    for (int c = 1; c <= 4; ++c)
      rows += "4," + std::to_string(z) + "," + std::to_string(c) + "," + std::to_string(100 + 10 * z + c) + "," +
              (c == 3 ? "Main-aisle travel time is negative" : "") + ",\n";
  const std::string csv = veq::testing::writeInput("chart_twelve.csv", rows);
  const std::string out = tempPath("chart_twelve.svg");
  const auto r =
      runProgram("veq-chart", "'" + csv + "' --x Nch --y ordersPerHour --series Nz --target 150 -o '" + out + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string svg = readAll(out);
  EXPECT_NE(svg.find("Every row is drawn. 13 rows with a note are drawn hollow."), std::string::npos);
  EXPECT_NE(svg.find("Target 150"), std::string::npos);
  EXPECT_NE(svg.find("Zones = 13"), std::string::npos);
  std::set<std::string> strokes;
  // `stroke="` is 8 characters, so each substring is "#" and six hex digits: one distinct stroke
  // colour.
  for (std::size_t at = svg.find("stroke=\"#"); at != std::string::npos; at = svg.find("stroke=\"#", at + 1))
    strokes.insert(svg.substr(at + 8, 7));
  // Twelve line colours, the target's, and the grid's and axes' greys.
  EXPECT_GE(strokes.size(), 13u);
}

// The texts of an SVG's text elements, in order.
std::vector<std::string> svgTexts(const std::string& svg) {
  // Collects each text element's text with its children's, trimmed, in document order.
  std::vector<std::string> texts;
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("text"))
      texts.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString());
  return texts;
}

// A simulated column has its plain name too; the best rows of a ranking sit
// inside the plot, not on its edges, and pickers tick on whole numbers.
TEST(VeqChart, SimulatedColumnsHavePlainNamesAndTheBestRowsSitInsideTheirAxes) {
  // A run ranked by a simulated column, over pickers 4 to 8, gives a CSV whose columns include
  // simulated ones.
  const auto batch = runProgram("veq-batch",
                                "--kind swp-zoning --set Nz=4 --set Nch=14 --sweep Npick=4:8 --simulate 200 "
                                "--top 5 --by simOrdersPerHourAllZones");
  ASSERT_EQ(batch.exitCode, 0) << batch.err;
  const std::string csv = veq::testing::writeInput("chart_top.csv", batch.out);
  const std::string out = tempPath("chart_top.svg");
  const auto r = runProgram("veq-chart", "'" + csv + "' --x Npick --y simOrdersPerHourAllZones -o '" + out + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> texts = svgTexts(readAll(out));
  const auto has = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has("Orders per hour, every zone's walk paid (simulated) by Pickers"));
  EXPECT_TRUE(has("Pickers"));
  EXPECT_FALSE(has("simOrdersPerHourAllZones"));
  // The pickers' axis: whole numbers only, the first below 4 and the last above 8.
  std::vector<double> ticks;
  // Keeps labels that parse whole as a number, have no decimal point and are under 20, taken here
  // as the pickers' ticks.
  for (const std::string& text : texts) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size() && text.find('.') == std::string::npos && value < 20)
      ticks.push_back(value);
  }
  ASSERT_GE(ticks.size(), 2u);
  // Room around the points moves the outer ticks beyond the data: below 4 and above 8.
  EXPECT_LT(*std::min_element(ticks.begin(), ticks.end()), 4);
  EXPECT_GT(*std::max_element(ticks.begin(), ticks.end()), 8);
  // No label may be a half picker such as 4.5 or 5.5.
  for (const std::string& text : texts) EXPECT_FALSE(text.starts_with("4.5") || text.starts_with("5.5")) << text;
}

// The help text must mention each option and each rule about what the chart leaves out.
TEST(VeqChart, HelpListsTheOptionsAndWhatTheChartLeavesOut) {
  const auto r = runProgram("veq-chart", "--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* said : {"--target", "--series", "note column", "hollow", "12 colours", "6 marker shapes",
                           "beyond +-1e300", "plain names", "regular file", "what was\nthere before stays"}) {
    SCOPED_TRACE(said);
    EXPECT_NE(r.out.find(said), std::string::npos);
  }
}

// A chart drawn over an older one keeps that file's permissions and, where
// the tool may give it, its owner and group.
TEST(VeqChart, AReplacedChartKeepsItsModeAndOwner) {
  // Only root may hand a file to another owner, so others chown to their own ids, which leaves
  // owner and group unchanged.
  const bool root = ::geteuid() == 0;
  for (const char* name : {"kept_mode.svg", "kept_mode.png", "kept_mode.pdf"}) {
    SCOPED_TRACE(name);
    const std::string out = tempPath(name);
    veq::testing::writeInput(name, "an older chart");
    ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
    const uid_t owner = root ? 4321 : ::geteuid();
    const gid_t group = root ? 4322 : ::getegid();
    ASSERT_EQ(::chown(out.c_str(), owner, group), 0);
    const auto r = runProgram("veq-chart", "'" + sweepFile() + "' --x Nch --y ordersPerHour -o '" + out + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(readAll(out), "an older chart");
    struct stat st {};
    ASSERT_EQ(::stat(out.c_str(), &st), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file type.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
  }
}

// The chart is written whole or not at all: on a full disk the tool says why,
// exits 1, and leaves the file that was there, or none.
TEST(VeqChart, OnAFullDiskEachFormatFailsAndLeavesWhatWasThere) {
  const veq::testing::FullFileSystem disk;
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  ASSERT_TRUE(disk.put("chart.svg", "an older chart"));
  ASSERT_TRUE(disk.put("chart.png", "an older chart"));
  ASSERT_TRUE(disk.put("chart.pdf", "an older chart"));
  ASSERT_TRUE(disk.fill());
  // Existing names must keep their older content; new names must not be created at all.
  for (const char* name : {"chart.svg", "chart.png", "chart.pdf", "new.svg", "new.png", "new.pdf"}) {
    SCOPED_TRACE(name);
    const std::string out = disk.path(name);
    const auto r = runProgram("veq-chart", "'" + sweepFile() + "' --x Nch --y ordersPerHour -o '" + out + "'");
    // Running out of space is a write failure: exit 1 with the system's reason.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "veq-chart: cannot write " + out + ": No space left on device\n");
    if (std::string(name).starts_with("chart"))
      EXPECT_EQ(readAll(out), "an older chart");
    else
      EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
