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

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "csv.h"
#include "units.h"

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
  const std::string_view unit = veq::batch::columnUnit(column);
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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws a veq-batch CSV as a line chart (SVG, PNG or PDF).", "veq-chart"};
  std::string inputName, xName, yName, seriesName, outputName, title;
  int width = 960, height = 600;
  app.add_option("file", inputName, "CSV file written by veq-batch")->required();
  app.add_option("--x", xName, "Column along the horizontal axis")->required();
  app.add_option("--y", yName, "Column along the vertical axis")->required();
  app.add_option("--series", seriesName, "Column whose values each get their own line");
  app.add_option("-o,--output", outputName, "The chart file: .svg, .png or .pdf")->required();
  app.add_option("--width", width, "Width in pixels (default 960)")->check(CLI::Range(200, 10000));
  app.add_option("--height", height, "Height in pixels (default 600)")->check(CLI::Range(150, 10000));
  app.add_option("--title", title, "Title above the chart (default: Y by X)");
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

  const auto format = formatOf(outputName);
  if (!format) return fail("cannot write " + outputName + ": use a name ending in .svg, .png or .pdf", 2);

  std::ifstream file(inputName, std::ios::binary);
  if (!file) return fail("cannot open " + inputName + ": " + std::strerror(errno), 2);
  veq::batch::CsvReader reader(file);
  if (reader.next() != veq::batch::CsvReader::Result::Record) return fail(inputName + ": no header line", 2);
  const std::vector<std::string> header(reader.fields().begin(),
                                        reader.fields().begin() + static_cast<std::ptrdiff_t>(reader.fieldCount()));
  const auto columnOf = [&header](const std::string& name) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return i;
    return std::nullopt;
  };
  std::string names;
  for (const std::string& name : header) names += (names.empty() ? "" : ", ") + name;
  std::optional<std::size_t> columns[3];
  const std::string* wanted[3] = {&xName, &yName, &seriesName};
  const char* options[3] = {"--x", "--y", "--series"};
  for (int i = 0; i < 3; ++i) {
    if (wanted[i]->empty()) continue;
    columns[i] = columnOf(*wanted[i]);
    if (!columns[i]) return fail(std::string(options[i]) + ": " + inputName + " has no column \"" + *wanted[i] + "\" (it has " + names + ")", 2);
  }
  const auto errorColumn = columnOf("error");

  Data data;
  std::map<std::string, std::size_t> seriesIndex;
  veq::batch::CsvReader::Result read;
  while ((read = reader.next()) == veq::batch::CsvReader::Result::Record) {
    const auto& f = reader.fields();
    const auto cell = [&](std::optional<std::size_t> c) -> std::string {
      return c && *c < reader.fieldCount() ? f[*c] : std::string();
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
    const std::string key = columns[2] ? seriesName + " = " + cell(columns[2]) : yName;
    const auto [it, added] = seriesIndex.emplace(key, data.series.size());
    if (added) data.series.push_back({key, {}});
    data.series[it->second].points.emplace_back(*x, *y);
  }
  if (read != veq::batch::CsvReader::Result::End)
    return fail(inputName + ": line " + std::to_string(reader.lineNumber()) + ": " +
                    (read == veq::batch::CsvReader::Result::Malformed ? reader.reason() : "the input cannot be read"),
                2);

  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's note that it chose a runtime folder itself says nothing to the user.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || message.startsWith("QStandardPaths:")) return;
    std::cerr << "veq-chart: " << message.toStdString() << '\n';
  });
  QApplication application(argc, argv);

  auto* chart = new QChart;
  chart->setTitle(QString::fromStdString(title.empty() ? yName + " by " + xName : title));
  chart->setAnimationOptions(QChart::NoAnimation);
  auto* xAxis = new QValueAxis;
  auto* yAxis = new QValueAxis;
  xAxis->setLabelFormat("%g");
  yAxis->setLabelFormat("%g");
  xAxis->setTitleText(axisTitle(xName));
  yAxis->setTitleText(axisTitle(yName));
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

  // The note takes a line under the chart.
  QGraphicsScene scene;
  auto* note = new QGraphicsSimpleTextItem(noteText(data));
  const qreal noteHeight = note->boundingRect().height() + 12;
  chart->setGeometry(0, 0, width, height - noteHeight);
  scene.addItem(chart);
  scene.addItem(note);
  note->setPos(12, height - noteHeight + 4);
  const QRectF area(0, 0, width, height);
  scene.setSceneRect(area);
  scene.setBackgroundBrush(Qt::white);

  const QString output = QString::fromStdString(outputName);
  bool written = false;
  if (*format == Format::Png) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, area, area);
    painter.end();
    written = image.save(output, "PNG");
  } else if (*format == Format::Svg) {
    QFile file(output);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(QSize(width, height));
    svg.setViewBox(area);
    svg.setTitle(chart->title());
    QPainter painter;
    written = file.open(QIODevice::WriteOnly) && painter.begin(&svg);
    if (written) {
      scene.render(&painter, area, area);
      written = painter.end();
      file.close();
      written = written && file.error() == QFileDevice::NoError;
    }
  } else {
    QPdfWriter pdf(output);
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(width * 72.0 / 96, height * 72.0 / 96), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    written = painter.begin(&pdf);
    if (written) {
      scene.render(&painter, QRectF(0, 0, width, height), area);
      written = painter.end();
    }
  }
  if (!written) return fail("cannot write " + outputName, 1);
  if (data.series.empty()) std::cerr << "veq-chart: no rows to draw; the chart is empty\n";
  return 0;
}
