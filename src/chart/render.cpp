/*
 * Makes a chart, given as a Paint callback, into the bytes of a PNG, SVG or PDF in memory and
 * hands them to the platform's whole-file writer. kFormats ties each format to its file suffix and
 * its failure text; formatOf looks it up by suffix and nameOf by format. render opens a QBuffer,
 * and renderInto sets up the device for the format and paints through paintOn; the result is the
 * bytes or a RenderFailure. save turns that failure into a WriteFailure for the path.
 */
#include "chart/render.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace veq::chart {

namespace {

// Screen pixels per inch, the same on every platform the charts are drawn on,
// so a PDF page is as large as the picture on screen.
constexpr int kPixelsPerInch = 96;
constexpr double kPointsPerInch = 72;

struct FormatName {
  Format format;
  const char* suffix;
  const char* noFile;
};
constexpr FormatName kFormats[] = {
    {Format::Png, "png", "no PNG could be made of the chart"},
    {Format::Svg, "svg", "no SVG could be made of the chart"},
    {Format::Pdf, "pdf", "no PDF could be made of the chart"},
};

const FormatName& nameOf(Format format) {
  for (const FormatName& f : kFormats)
    if (f.format == format) return f;
  // Every enumerator is in the table, so this return only ends the function on every path.
  return kFormats[0];
}

bool paintOn(QPaintDevice& device, const QRectF& area, const Paint& paint) {
  QPainter painter;
  // A device that cannot be painted on fails the render rather than yielding an empty file.
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter, area);
  // end() returns false when painting did not finish, and that fails the render.
  return painter.end();
}

bool renderInto(QBuffer& buffer, Format format, QSize size, const QString& title, const Paint& paint) {
  const QRectF area(QPointF(0, 0), size);
  switch (format) {
    case Format::Png: {
      QImage image(size, QImage::Format_ARGB32);
      // A new QImage holds no set pixels; filling it white gives the PNG its white background.
      image.fill(Qt::white);
      return paintOn(image, area, paint) && image.save(&buffer, "PNG");
    }
    case Format::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(size);
      // The view box equals the size, so the painter's pixel coordinates map one to one onto the
      // SVG.
      svg.setViewBox(area);
      svg.setTitle(title);
      return paintOn(svg, area, paint);
    }
    case Format::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setResolution(kPixelsPerInch);
      // At 96 pixels and 72 points to the inch, each pixel is 0.75 points: an 800 by 600 chart
      // makes a 600 by 450 point page.
      const double pointsPerPixel = kPointsPerInch / kPixelsPerInch;
      pdf.setPageSize(
          QPageSize(QSizeF(size.width() * pointsPerPixel, size.height() * pointsPerPixel), QPageSize::Point));
      // With no margins the painted area fills the whole page.
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      return paintOn(pdf, area, paint);
    }
  }
  return false;
}

}  // namespace

std::optional<Format> formatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const FormatName& f : kFormats)
    if (suffix == QLatin1String(f.suffix)) return f.format;
  return std::nullopt;
}

Rendered render(Format format, QSize size, const QString& title, const Paint& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const bool made = renderInto(buffer, format, size, title, paint);
  // The buffer is closed before `bytes` is handed back, so everything the writers put into it is
  // there.
  buffer.close();
  if (!made) return RenderFailure{QString::fromLatin1(nameOf(format).noFile)};
  return bytes;
}

platform::WriteResult save(const QString& path, const Rendered& rendered) {
  // Uses default FileCalls; the three-argument form lets callers supply their own.
  return save(path, rendered, platform::FileCalls{});
}

platform::WriteResult save(const QString& path, const Rendered& rendered, const platform::FileCalls& calls) {
  // The render's reason is kept and the path added, so a caller meets one kind of failure
  // whichever step went wrong.
  if (const auto* failure = std::get_if<RenderFailure>(&rendered)) return platform::WriteFailure{path, failure->reason};
  return platform::writeWholeFile(path, std::get<QByteArray>(rendered), calls);
}

}  // namespace veq::chart
