// veq-chart: draws a CSV that veq-batch writes as a line chart, one line per
// value of a series column, into an SVG, PNG or PDF file, without a display.

#include <QApplication>
#include <QChart>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "csv.h"
#include "model/columns.h"

namespace {

constexpr const char* kFooter = R"(
FILE is a CSV file with a header line, such as veq-batch writes. Rows with a
text in the error column are left out and counted in a note under the chart,
as are rows whose x or y cell is empty or not a number. The points of each
line are joined in the order of x. The output format follows the file name's
ending: .svg, .png or .pdf.

Exit status: 0 the chart is written, 1 it cannot be written, 2 usage error or
unreadable input.)";

enum class Format { Svg, Png, Pdf };

std::optional<Format> formatOf(const std::string& path) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == "svg") return Format::Svg;
  if (suffix == "png") return Format::Png;
  if (suffix == "pdf") return Format::Pdf;
  return std::nullopt;
}

std::optional<double> number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

QString axisTitle(const std::string& column) {
  const auto text = veq::model::columnText(column);
  const std::string_view unit = text ? text->unit : std::string_view{};
  QString title = QString::fromStdString(column);
  if (!unit.empty()) title += " (" + QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size())) + ")";
  return title;
}

struct Series {
  std::string name;
  std::vector<QPointF> points;
};

struct Data {
  std::vector<Series> series;  // in order of first appearance
  std::size_t failed = 0;
  std::size_t withoutValue = 0;
};

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The note under the chart: what was left out, or that nothing was.
QString noteText(const Data& data) {
  std::string note;
  if (data.failed) note = plural(data.failed, "failed row", "failed rows");
  if (data.withoutValue) {
    if (!note.empty()) note += " and ";
    note += plural(data.withoutValue, "row", "rows") + " without an x or y value";
  }
  if (note.empty()) return "Every row is drawn.";
  return QString::fromStdString(note + (data.failed + data.withoutValue == 1 ? " is" : " are") + " left out.");
}

struct Request {
  std::string inputName, xName, yName, seriesName, outputName, title;
  int width = 960, height = 600;
};

// The rows of the CSV grouped into lines; a sentence when the file or a
// column name is wrong.
std::variant<Data, std::string> readData(const Request& request) {
  std::ifstream file(request.inputName, std::ios::binary);
  if (!file) return "cannot open " + request.inputName + ": " + std::strerror(errno);
  veq::batch::CsvReader reader(file);
  if (reader.next() != veq::batch::CsvReader::Result::Record) return request.inputName + ": no header line";
  const std::vector<std::string> header(reader.fields().begin(),
                                        reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
  const auto columnOf = [&header](const std::string& name) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return i;
    return std::nullopt;
  };
  std::string names;
  for (const std::string& name : header) names += (names.empty() ? "" : ", ") + name;
  struct Wanted {
    const char* option;
    const std::string& name;
  };
  const Wanted wanted[3] = {{"--x", request.xName}, {"--y", request.yName}, {"--series", request.seriesName}};
  std::optional<std::size_t> columns[3];
  for (int i = 0; i < 3; ++i) {
    if (wanted[i].name.empty()) continue;
    columns[i] = columnOf(wanted[i].name);
    if (!columns[i])
      return std::string(wanted[i].option) + ": " + request.inputName + " has no column \"" + wanted[i].name +
             "\" (it has " + names + ")";
  }
  const auto errorColumn = columnOf("error");

  Data data;
  std::map<std::string, std::size_t> seriesIndex;
  veq::batch::CsvReader::Result read;
  while ((read = reader.next()) == veq::batch::CsvReader::Result::Record) {
    const auto cell = [&reader](std::optional<std::size_t> c) -> std::string {
      return c && *c < reader.fieldCount() ? reader.fields()[*c] : std::string();
    };
    if (errorColumn && !cell(errorColumn).empty()) {
      ++data.failed;
      continue;
    }
    const auto x = number(cell(columns[0]));
    const auto y = number(cell(columns[1]));
    if (!x || !y) {
      ++data.withoutValue;
      continue;
    }
    const std::string key = columns[2] ? request.seriesName + " = " + cell(columns[2]) : request.yName;
    const auto [it, added] = seriesIndex.emplace(key, data.series.size());
    if (added) data.series.push_back({key, {}});
    data.series[it->second].points.emplace_back(*x, *y);
  }
  if (read != veq::batch::CsvReader::Result::End)
    return request.inputName + ": line " + std::to_string(reader.lineNumber()) + ": " +
           (read == veq::batch::CsvReader::Result::Malformed ? reader.reason() : "the input cannot be read");
  return data;
}

// One line per series, its points in the order of x, with value axes that
// hold every point.
QChart* makeChart(Data& data, const Request& request) {
  auto* chart = new QChart;
  chart->setTitle(QString::fromStdString(request.title.empty() ? request.yName + " by " + request.xName
                                                               : request.title));
  chart->setAnimationOptions(QChart::NoAnimation);
  auto* xAxis = new QValueAxis;
  auto* yAxis = new QValueAxis;
  xAxis->setLabelFormat("%g");
  yAxis->setLabelFormat("%g");
  xAxis->setTitleText(axisTitle(request.xName));
  yAxis->setTitleText(axisTitle(request.yName));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
  for (Series& s : data.series) {
    std::stable_sort(s.points.begin(), s.points.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    auto* line = new QLineSeries;
    line->setName(QString::fromStdString(s.name));
    line->setPointsVisible(true);
    for (const QPointF& p : s.points) {
      line->append(p);
      xMin = std::min(xMin, p.x());
      xMax = std::max(xMax, p.x());
      yMin = std::min(yMin, p.y());
      yMax = std::max(yMax, p.y());
    }
    chart->addSeries(line);
    line->attachAxis(xAxis);
    line->attachAxis(yAxis);
  }
  if (xMin <= xMax) {
    // A single value still gets an axis of some width.
    xAxis->setRange(xMin, xMax > xMin ? xMax : xMin + 1);
    yAxis->setRange(yMin, yMax > yMin ? yMax : yMin + 1);
    xAxis->applyNiceNumbers();
    yAxis->applyNiceNumbers();
  }
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignRight);
  return chart;
}

// Paints the scene on a device that writes into `file`; whether all of it got there.
bool paintToFile(QGraphicsScene& scene, const QRectF& area, QPaintDevice& device, QFile& file) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  scene.render(&painter, area, area);
  const bool ended = painter.end();
  file.close();
  return ended && file.error() == QFileDevice::NoError;
}

// Renders the scene into the file; false when the file cannot be written.
bool writeScene(QGraphicsScene& scene, Format format, const Request& request, const QString& title) {
  const QString output = QString::fromStdString(request.outputName);
  const QRectF area(0, 0, request.width, request.height);
  if (format == Format::Png) {
    QImage image(request.width, request.height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
    painter.end();
    return image.save(output, "PNG");
  }
  QFile file(output);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (format == Format::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(QSize(request.width, request.height));
    svg.setViewBox(area);
    svg.setTitle(title);
    return paintToFile(scene, area, svg, file);
  }
  QPdfWriter pdf(&file);
  pdf.setResolution(96);
  pdf.setPageSize(QPageSize(QSizeF(request.width * 72.0 / 96, request.height * 72.0 / 96), QPageSize::Point));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  return paintToFile(scene, area, pdf, file);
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
  app.add_option("--title", request.title, "Title above the chart (default: Y by X)");
  app.set_version_flag("--version", std::string("veq-chart ") + VEQ_VERSION);
  app.footer(kFooter);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  const auto fail = [](const std::string& message, int status) {
    std::cerr << "veq-chart: " << message << '\n';
    return status;
  };

  const auto format = formatOf(request.outputName);
  if (!format) return fail("cannot write " + request.outputName + ": use a name ending in .svg, .png or .pdf", 2);
  auto read = readData(request);
  if (auto* error = std::get_if<std::string>(&read)) return fail(*error, 2);
  Data& data = std::get<Data>(read);

  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's note that it chose a runtime folder itself says nothing to the user.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || message.startsWith("QStandardPaths:")) return;
    std::cerr << "veq-chart: " << message.toStdString() << '\n';
  });
  QApplication application(argc, argv);

  // The note takes a line under the chart.
  QGraphicsScene scene;
  QChart* chart = makeChart(data, request);
  auto* note = new QGraphicsSimpleTextItem(noteText(data));
  const qreal noteHeight = note->boundingRect().height() + 12;
  chart->setGeometry(0, 0, request.width, request.height - noteHeight);
  scene.addItem(chart);
  scene.addItem(note);
  note->setPos(12, request.height - noteHeight + 4);
  scene.setSceneRect(0, 0, request.width, request.height);
  scene.setBackgroundBrush(Qt::white);

  if (!writeScene(scene, *format, request, chart->title())) return fail("cannot write " + request.outputName, 1);
  if (data.series.empty()) std::cerr << "veq-chart: no rows to draw; the chart is empty\n";
  return 0;
}
