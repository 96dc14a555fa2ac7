#include "platform/printer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/files.h"

namespace veq::platform {

namespace {

// The title of every print.
constexpr const char* kDocName = "Windows VEQ workspace";

// Draws the image on one page of `printer` (named `name` in a failure).
PrintResult drawFitted(QPagedPaintDevice& printer, const QImage& image, const QString& name) {
  if (image.isNull()) return PrintFailure{QStringLiteral("There is no image to print.")};
  // A window is usually wider than tall: turning the page makes it larger.
  printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) return PrintFailure{QStringLiteral("The printer %1 could not be opened.").arg(name)};
  // The painter's window is the printable area in device pixels.
  const QRect area = painter.viewport();
  const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
  const QRect target(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                     size.width(), size.height());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
  if (!painter.end()) return PrintFailure{QStringLiteral("The print job could not be completed.")};
  return Printed{};
}

class DefaultPrinter final : public WorkspacePrinter {
 public:
  PrintResult print(const QImage& image) override {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a printer a default QPrinter quietly turns into a PDF printer
    // with no file; refuse instead of printing nowhere.
    if (info.isNull()) return PrintFailure{QStringLiteral("No default printer is installed.")};
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(kDocName));
    return printImage(printer, image);
  }
};

class PdfPrinter final : public WorkspacePrinter {
 public:
  explicit PdfPrinter(QString path) : path_(std::move(path)) {}

  // Rendered in memory and then written whole, so that a failed or killed
  // print leaves the file that was there.
  PrintResult print(const QImage& image) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setDocName(QString::fromLatin1(kDocName));
    QByteArray bytes;
    {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      // The document and page of the high-resolution PDF printer above.
      QPdfWriter pdf(&buffer);
      pdf.setCreator(printer.creator());
      pdf.setTitle(printer.docName());
      pdf.setResolution(printer.resolution());
      pdf.setPageLayout(printer.pageLayout());
      if (PrintResult printed = drawFitted(pdf, image, path_); std::holds_alternative<PrintFailure>(printed))
        return printed;
    }
    const WriteResult written = writeWholeFile(path_, bytes);
    const auto* failure = std::get_if<WriteFailure>(&written);
    if (!failure) return Printed{};
    // Where no file can be made at all, as when the printer opened it itself.
    const QFileInfo target(path_);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir() || !folder.isDir() || !folder.isWritable())
      return PrintFailure{QStringLiteral("The printer %1 could not be opened.").arg(path_)};
    return PrintFailure{QStringLiteral("The PDF could not be written to %1: %2.").arg(path_, failure->reason)};
  }

 private:
  QString path_;
};

}  // namespace

PrintResult printImage(QPrinter& printer, const QImage& image) {
  return drawFitted(printer, image, printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName());
}

std::unique_ptr<WorkspacePrinter> makeDefaultPrinter() { return std::make_unique<DefaultPrinter>(); }

std::unique_ptr<WorkspacePrinter> makePdfPrinter(const QString& path) { return std::make_unique<PdfPrinter>(path); }

}  // namespace veq::platform
