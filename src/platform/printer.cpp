#include "platform/printer.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace veq::platform {

namespace {

class DefaultPrinter final : public WorkspacePrinter {
 public:
  PrintResult print(const QImage& image) override {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a printer a default QPrinter quietly turns into a PDF printer
    // with no file; refuse instead of printing nowhere.
    if (info.isNull()) return PrintFailure{QStringLiteral("No default printer is installed.")};
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Windows VEQ workspace"));
    return printImage(printer, image);
  }
};

class PdfPrinter final : public WorkspacePrinter {
 public:
  explicit PdfPrinter(QString path) : path_(std::move(path)) {}

  PrintResult print(const QImage& image) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path_);
    printer.setDocName(QStringLiteral("Windows VEQ workspace"));
    if (PrintResult printed = printImage(printer, image); std::holds_alternative<PrintFailure>(printed)) return printed;
    // QPdfEngine reports a file it cannot open only through begin(); a file
    // that vanished or stayed empty is a failure all the same.
    if (QFileInfo(path_).size() <= 0) return PrintFailure{QStringLiteral("Nothing was written to %1.").arg(path_)};
    return Printed{};
  }

 private:
  QString path_;
};

}  // namespace

PrintResult printImage(QPrinter& printer, const QImage& image) {
  if (image.isNull()) return PrintFailure{QStringLiteral("There is no image to print.")};
  // A window is usually wider than tall: turning the page makes it larger.
  printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer))
    return PrintFailure{QStringLiteral("The printer %1 could not be opened.")
                            .arg(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName())};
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

std::unique_ptr<WorkspacePrinter> makeDefaultPrinter() { return std::make_unique<DefaultPrinter>(); }

std::unique_ptr<WorkspacePrinter> makePdfPrinter(const QString& path) { return std::make_unique<PdfPrinter>(path); }

}  // namespace veq::platform
