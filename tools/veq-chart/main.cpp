// veq-chart: draws a CSV that veq-batch writes as a line chart, one line per
// value of a series column, into an SVG, PNG or PDF file, without a display.

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <istream>
#include <map>
#include <optional>
#include <streambuf>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "chart/axes.h"
#include "chart/look.h"
#include "chart/render.h"
#include "format/csv.h"
#include "format/numberforms.h"
#include "model/columns.h"
#include "platform/files.h"
#include "table/simcolumns.h"

namespace {

// Values beyond this are left out: an axis reaching further would overflow
// while it rounds its ends and counts its ticks.
constexpr double kLargestDrawn = 1e300;

// CLI11 shows this after the option help; it describes the counts, markers and exit codes the code
// below keeps, so changes there must be matched here.
constexpr const char* kFooter = R"(
FILE is a CSV file with a header line, such as veq-batch writes, and must be
a regular file. Rows with a text in the error column are left out and counted
in a note under the chart, as are rows whose x or y cell is empty or not a
number, and rows whose x or y is not finite or beyond +-1e300 (no axis could
hold it). Rows with a text in the note column (values the model cannot stand
behind) are drawn as hollow markers, not joined into their line, and counted.
The points of each line are joined in the order of x.

Axis titles and legends use the plain names of the inputs, results and
simulated columns ("Orders per hour", "Zones = 4"); the axes leave room around
the points, and counts (aisles, zones, pickers) tick on whole numbers. Each
line gets its own colour and marker: 12 colours, 6 marker shapes, solid lines
for the first 6 and dashed for the next 6; a 13th line starts over. --target
Y draws a dashed horizontal line at Y.

The output format follows the file name's ending: .svg, .png or .pdf. The
file is replaced only once the whole chart is written; on failure what was
there before stays.

Exit status: 0 the chart is written and its note says what it holds, 1 it
cannot be written, 2 usage error or unreadable input.)";

std::string printable(std::string_view text) { return veq::format::printableText(text); }

enum class Cell { Value, Missing, Undrawable };

// A cell's number: missing when empty or not wholly a number, undrawable when
// it is not finite or too large for an axis.
Cell number(const std::string& text, double& value) {
  // An empty cell is missing, never read as zero.
  if (text.empty()) return Cell::Missing;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole cell must be a number: trailing text such as "12 min" or "3,5" stops strtod early
  // and makes the cell missing.
  if (end != text.c_str() + text.size()) return Cell::Missing;
  // strtod accepts "inf" and "nan" and gives infinity on "1e999", so such cells are undrawable,
  // not missing; 2e300 is undrawable by the limit.
  if (!std::isfinite(value) || std::fabs(value) > kLargestDrawn) return Cell::Undrawable;
  return Cell::Value;
}

// The plain name of a column from the box, result and simulation tables
// ("Orders per hour", "Orders per hour, every zone's walk paid (simulated)");
// a column the tables do not know keeps its own name.
QString plainName(const std::string& column) {
  // The model's table gives the plain name as a UTF-8 view, copied here with its size.
  if (const auto text = veq::model::columnText(column))
    return QString::fromUtf8(text->plainName.data(), static_cast<qsizetype>(text->plainName.size()));
  if (const auto simulated = veq::table::simulationPlainName(column)) return QString::fromStdString(*simulated);
  return QString::fromStdString(printable(column));
}

// Counts (aisles, zones, pickers) take whole-number ticks.
veq::chart::Values valuesOf(const std::string& column) {
  const auto text = veq::model::columnText(column);
  // Any column the model's table does not know, simulated ones included, ticks as real values.
  return text && text->count ? veq::chart::Values::Counts : veq::chart::Values::Real;
}

struct Point {
  double x, y;
  bool noted;  // the row has a note: drawn hollow, never joined
};

struct Series {
  std::string value;  // the series column's value; empty without --series
  std::vector<Point> points;
};

struct Data {
  std::vector<Series> series;  // in order of first appearance
  std::size_t failed = 0;
  std::size_t withoutValue = 0;
  std::size_t undrawable = 0;
  std::size_t noted = 0;
};

// Puts the count in front: plural(3, "row", "rows") gives "3 rows".
std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + std::string(veq::format::plural(n, one, many));
}

// The note under the chart: what was left out, or that nothing was, and
// which points are drawn hollow.
QString noteText(const Data& data) {
  std::vector<std::string> parts;
  if (data.failed) parts.push_back(plural(data.failed, "failed row", "failed rows"));
  if (data.withoutValue) parts.push_back(plural(data.withoutValue, "row", "rows") + " without an x or y value");
  if (data.undrawable)
    parts.push_back(plural(data.undrawable, "row", "rows") + " with an x or y not finite or beyond \u00b11e300");
  std::string note;
  for (std::size_t i = 0; i < parts.size(); ++i)
    note += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  const std::size_t left = data.failed + data.withoutValue + data.undrawable;
  // The verb follows the rows left out, not the number of parts: 1 failed row and 2 rows without a
  // value make "are".
  note = note.empty() ? "Every row is drawn." : note + (left == 1 ? " is" : " are") + " left out.";
  // Noted rows are drawn, so they are not part of the left-out total above.
  if (data.noted)
    note +=
        " " + plural(data.noted, "row", "rows") + " with a note " + (data.noted == 1 ? "is" : "are") + " drawn hollow.";
  return QString::fromStdString(note);
}

struct Request {
  std::string inputName, xName, yName, seriesName, outputName, title;
  // The defaults lie inside the ranges main checks for --width and --height.
  int width = 960, height = 600;
  std::optional<double> target;
};

std::string cannotOpen(const std::string& name, const veq::platform::OpenFailure& failure) {
  switch (failure.why) {
    case veq::platform::NotOpened::Directory:
      return "cannot open " + name + ": it is a directory";
    case veq::platform::NotOpened::NotRegular:
      return "cannot open " + name + ": it is not a regular file but " + failure.kind.toStdString();
    case veq::platform::NotOpened::Missing:
    case veq::platform::NotOpened::System:
      break;
  }
  // A missing file or a system error is described by the reason the platform layer gives.
  return "cannot open " + name + ": " + failure.reason.toStdString();
}

// The rows of the CSV grouped into lines; a sentence when the file or a
// column name is wrong.
std::variant<Data, std::string> readData(const Request& request) {
  const std::string shownName = printable(request.inputName);
  auto opened = veq::platform::openRegularFile(QString::fromStdString(request.inputName));
  if (const auto* failure = std::get_if<veq::platform::OpenFailure>(&opened)) return cannotOpen(shownName, *failure);
  // The buffer reads through the descriptor owned by the handle in `opened`, which therefore must
  // outlive the stream and the reader.
  veq::platform::DescriptorStreamBuffer buffer(std::get<veq::platform::FileHandle>(opened).fd());
  std::istream file(&buffer);
  veq::format::CsvReader reader(file);
  const auto first = reader.next();
  // An empty file has no header line; a read error on the first line is reported with its line
  // number.
  if (std::holds_alternative<veq::format::CsvEnd>(first)) return shownName + ": no header line (the file is empty)";
  if (const auto* e = std::get_if<veq::format::CsvError>(&first))
    return shownName + ": line " + std::to_string(e->line) + ": " + e->sentence;
  // The header is copied, bounded by fieldCount(), before next() moves the reader on to the data
  // rows.
  const std::vector<std::string> header(reader.fields().begin(),
                                        reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
  // Linear search: when two columns share a name, the first one wins.
  const auto columnOf = [&header](const std::string& name) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return i;
    return std::nullopt;
  };
  std::string names;
  // Every header name goes into the refusal sentence, so the user sees which columns exist.
  for (const std::string& name : header) names += (names.empty() ? "" : ", ") + printable(name);
  struct Wanted {
    const char* option;
    const std::string& name;
  };
  const Wanted wanted[3] = {{"--x", request.xName}, {"--y", request.yName}, {"--series", request.seriesName}};
  std::optional<std::size_t> columns[3];
  for (int i = 0; i < 3; ++i) {
    // Without --series, columns[2] stays unset and every row falls into one series with an empty
    // key.
    if (wanted[i].name.empty()) continue;
    columns[i] = columnOf(wanted[i].name);
    if (!columns[i])
      return std::string(wanted[i].option) + ": " + shownName + " has no column \"" + printable(wanted[i].name) +
             "\" (it has " + names + ")";
  }
  // Both columns are optional; without them no row counts as failed or noted.
  const auto errorColumn = columnOf("error");
  const auto noteColumn = columnOf("note");

  Data data;
  std::map<std::string, std::size_t> seriesIndex;
  veq::format::CsvOutcome read;
  while (std::holds_alternative<veq::format::CsvRecord>(read = reader.next())) {
    // An unset column, or an index past a short row's last field, reads as an empty cell.
    const auto cell = [&reader](std::optional<std::size_t> c) -> std::string {
      return c && *c < reader.fieldCount() ? reader.fields()[*c] : std::string();
    };
    // The error check comes first, so a failed row is counted only as failed even when its x or y
    // is empty too.
    if (errorColumn && !cell(errorColumn).empty()) {
      ++data.failed;
      continue;
    }
    double x = 0, y = 0;
    const Cell xCell = number(cell(columns[0]), x);
    const Cell yCell = number(cell(columns[1]), y);
    // Missing is checked before undrawable: a row with x empty and y infinite counts as without a
    // value.
    if (xCell == Cell::Missing || yCell == Cell::Missing) {
      ++data.withoutValue;
      continue;
    }
    if (xCell == Cell::Undrawable || yCell == Cell::Undrawable) {
      ++data.undrawable;
      continue;
    }
    const bool noted = noteColumn && !cell(noteColumn).empty();
    if (noted) ++data.noted;
    const std::string key = columns[2] ? cell(columns[2]) : std::string();
    // emplace keeps the first index for a key, so lines stay in order of first appearance; keys
    // compare as text, so "4" and "4.0" make two lines.
    const auto [it, added] = seriesIndex.emplace(key, data.series.size());
    if (added) data.series.push_back({key, {}});
    // it->second is the series' index whether the key was new or already present.
    data.series[it->second].points.push_back({x, y, noted});
  }
  // The loop stops on the end or on a CSV error; on an error, the rows read so far are dropped and
  // only the sentence is returned.
  if (const auto* e = std::get_if<veq::format::CsvError>(&read))
    return shownName + ": line " + std::to_string(e->line) + ": " + e->sentence;
  return data;
}

struct Chart {
  QChart* chart;
  QValueAxis* xAxis;
  QValueAxis* yAxis;
};

// One line per series, its points in the order of x, with value axes that
// hold every point and the target; the legend shows each line's marker.
Chart makeChart(Data& data, const Request& request) {
  // The chart takes ownership of the axes and series added to it, and the scene in main takes
  // ownership of the chart.
  auto* chart = new QChart;
  // Without --title the title reads "Y by X" in plain names, e.g. "Orders per hour by Zones".
  chart->setTitle(request.title.empty() ? plainName(request.yName) + " by " + plainName(request.xName)
                                        : QString::fromStdString(request.title));
  // Without animation, the single render draws every series in its final place.
  chart->setAnimationOptions(QChart::NoAnimation);
  auto* xAxis = new QValueAxis;
  auto* yAxis = new QValueAxis;
  xAxis->setLabelFormat("%g");
  yAxis->setLabelFormat("%g");
  xAxis->setTitleText(plainName(request.xName));
  yAxis->setTitleText(plainName(request.yName));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  // Legend entries take the marker shape of their series, so each entry matches its line's
  // markers.
  chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  const auto attach = [&](QXYSeries* series, bool inLegend) {
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    // Only the filled-marker series is passed with inLegend true, so each line shows once in the
    // legend.
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(inLegend);
  };

  veq::chart::Extent extent;
  const QString seriesTitle = plainName(request.seriesName);
  for (std::size_t n = 0; n < data.series.size(); ++n) {
    Series& s = data.series[n];
    // The stable sort keeps points with equal x in file order, so the line visits them as the CSV
    // lists them.
    std::stable_sort(s.points.begin(), s.points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    const veq::chart::SeriesLook& look = veq::chart::seriesLook(n);
    const QColor colour = veq::chart::seriesColour(n);
    auto* line = new QLineSeries;
    line->setPen(veq::chart::seriesPen(n));
    auto* markers = new QScatterSeries;
    // Without --series the single line is named after the y column; otherwise "Zones = 4" style
    // names come from the series value.
    markers->setName(request.seriesName.empty() ? plainName(request.yName)
                                                : seriesTitle + " = " + QString::fromStdString(printable(s.value)));
    markers->setMarkerShape(look.marker);
    markers->setMarkerSize(veq::chart::kMarkerSize);
    markers->setColor(colour);
    markers->setBorderColor(colour);
    auto* hollow = new QScatterSeries;
    hollow->setMarkerShape(look.marker);
    hollow->setMarkerSize(veq::chart::kMarkerSize);
    hollow->setBrush(Qt::NoBrush);
    // Hollow markers have an outline in the line's colour and no fill.
    hollow->setPen(QPen(colour, veq::chart::kHollowOutline));
    for (const Point& p : s.points) {
      (p.noted ? hollow : markers)->append(p.x, p.y);
      if (!p.noted) line->append(p.x, p.y);
      // Every point, noted or not, widens the extent that sizes the axes.
      extent.add(p.x, p.y);
    }
    attach(line, false);
    attach(hollow, false);
    attach(markers, true);
  }
  if (request.target) {
    auto* target = new QLineSeries;
    // The target is formatted with up to 10 significant digits: 400 gives "Target 400", 0.1 gives
    // "Target 0.1".
    target->setName(QStringLiteral("Target %1").arg(*request.target, 0, 'g', 10));
    target->setPen(veq::chart::targetPen());
    // Across the whole x range; with no point at all, over a unit width.
    const double from = extent.empty() ? 0 : extent.xMin, to = extent.empty() ? 1 : extent.xMax;
    target->append(from, *request.target);
    // When all points share one x, the target still spans one unit: points at x = 5 give a line
    // from 5 to 6.
    target->append(to > from ? to : from + 1, *request.target);
    // Adding the target to the extent makes the y axis reach it even when every point lies above
    // or below it.
    extent.add(from, *request.target);
    extent.addX(to > from ? to : from + 1);
    attach(target, true);
  }
  // Room around the points, so none sits on the plot's edge half cut off.
  if (!extent.empty()) {
    // Reached only when there is a point or a target; otherwise the axes keep their default
    // ranges.
    const veq::chart::Span x = veq::chart::withRoom(extent.xMin, extent.xMax);
    const veq::chart::Span y = veq::chart::withRoom(extent.yMin, extent.yMax);
    veq::chart::setNiceRange(*xAxis, x.min, x.max, valuesOf(request.xName));
    veq::chart::setNiceRange(*yAxis, y.min, y.max, valuesOf(request.yName));
  }
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignRight);
  return {chart, xAxis, yAxis};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws a veq-batch CSV as a line chart (SVG, PNG or PDF).", "veq-chart"};
  Request request;
  app.add_option("file", request.inputName, "CSV file written by veq-batch")->required();
  app.add_option("--x", request.xName, "Column along the horizontal axis")->required();
  app.add_option("--y", request.yName, "Column along the vertical axis")->required();
  app.add_option("--series", request.seriesName, "Column whose values each get their own line");
  app.add_option("-o,--output", request.outputName, "The chart file: .svg, .png or .pdf")->required();
  app.add_option("--width", request.width, "Width in pixels (default 960)")->check(CLI::Range(200, 10000));
  app.add_option("--height", request.height, "Height in pixels (default 600)")->check(CLI::Range(150, 10000));
  app.add_option("--title", request.title, "Title above the chart (default: Y by X, in plain names)");
  // The range check keeps an infinite --target out, so the target line fits an axis like any drawn
  // point.
  app.add_option("--target", request.target, "Draws a dashed horizontal line at this y value (a goal)")
      ->check(CLI::Range(-kLargestDrawn, kLargestDrawn));
  app.set_version_flag("--version", std::string("veq-chart ") + VEQ_VERSION);
  app.footer(kFooter);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit returns 0 for --help and --version, so those exit 0; every other parse error exits
    // with status 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  const auto fail = [](const std::string& message, int status) {
    std::fprintf(stderr, "veq-chart: %s\n", message.c_str());
    return status;
  };

  // The range check lets "nan" through: it compares false with both ends.
  if (request.target && !std::isfinite(*request.target))
    return fail("--target: " + std::to_string(*request.target) + " is not a finite number", 2);
  const std::string shownOutput = printable(request.outputName);
  const auto format = veq::chart::formatOf(QString::fromStdString(request.outputName));
  // The format comes from the output name's ending, checked before the input is read, so a bad
  // name is refused without reading the file.
  if (!format) return fail("cannot write " + shownOutput + ": use a name ending in .svg, .png or .pdf", 2);
  // The CSV is read before Qt starts, so usage and input errors exit 2 without a GUI setup.
  auto read = readData(request);
  if (auto* error = std::get_if<std::string>(&read)) return fail(*error, 2);
  Data& data = std::get<Data>(read);

  // This is set before QApplication exists, so Qt draws offscreen and needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's note that it chose a runtime folder itself says nothing to the user.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug messages and the note about the runtime folder are dropped; any other Qt message goes
    // to stderr with the tool's prefix.
    if (type == QtDebugMsg || message.startsWith("QStandardPaths:")) return;
    std::fprintf(stderr, "veq-chart: %s\n", message.toStdString().c_str());
  });
  // QApplication keeps argc by reference, and main's own argc outlives it.
  QApplication application(argc, argv);

  // The note takes a line under the chart.
  QGraphicsScene scene;
  const Chart chart = makeChart(data, request);
  // Axes that drawable() refuses end the run with status 1, since the input was read but cannot be
  // charted; an empty chart is not checked.
  if (!data.series.empty() && (!veq::chart::drawable(*chart.xAxis) || !veq::chart::drawable(*chart.yAxis)))
    return fail("cannot draw " + printable(request.inputName) + ": its values span more than an axis can hold", 1);
  auto* note = new QGraphicsSimpleTextItem(noteText(data));
  // The note's height plus 12 pixels is taken from the chart: with text 16 pixels high and
  // --height 600, the chart gets 572 and the note starts at 576.
  const qreal noteHeight = note->boundingRect().height() + 12;
  chart.chart->setGeometry(0, 0, request.width, request.height - noteHeight);
  scene.addItem(chart.chart);
  scene.addItem(note);
  note->setPos(12, request.height - noteHeight + 4);
  scene.setSceneRect(0, 0, request.width, request.height);
  // The white background sits behind the chart in every output format.
  scene.setBackgroundBrush(Qt::white);

  // The callback draws the scene's area into the area the renderer gives, at the requested size,
  // with the chart's title passed along.
  const auto rendered =
      veq::chart::render(*format, QSize(request.width, request.height), chart.chart->title(),
                         [&scene](QPainter& painter, const QRectF& area) { scene.render(&painter, area, area); });
  const auto written = veq::chart::save(QString::fromStdString(request.outputName), rendered);
  if (const auto* failure = std::get_if<veq::platform::WriteFailure>(&written))
    return fail("cannot write " + shownOutput + ": " + failure->reason.toStdString(), 1);
  // An empty chart is still written and exits 0; only this line on stderr tells the user.
  if (data.series.empty()) std::fputs("veq-chart: no rows to draw; the chart is empty\n", stderr);
  return 0;
}
