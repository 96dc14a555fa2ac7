#include "platform/printer.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace veq::platform {

namespace {

void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

class DefaultPrinter final : public WorkspacePrinter {
 public:
  bool print(const QImage& image, QString* error) override {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a printer a default QPrinter quietly turns into a PDF printer
    // with no file; refuse instead of printing nowhere.
    if (info.isNull()) {
      setError(error, QStringLiteral("No default printer is installed."));
      return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Windows VEQ workspace"));
    return printImage(printer, image, error);
  }
};

class PdfPrinter final : public WorkspacePrinter {
 public:
  explicit PdfPrinter(QString path) : path_(std::move(path)) {}

  bool print(const QImage& image, QString* error) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path_);
    printer.setDocName(QStringLiteral("Windows VEQ workspace"));
    if (!printImage(printer, image, error)) return false;
    // QPdfEngine reports a file it cannot open only through begin(); a file
    // that vanished or stayed empty is a failure all the same.
    if (QFileInfo(path_).size() <= 0) {
      setError(error, QStringLiteral("Nothing was written to %1.").arg(path_));
      return false;
    }
    return true;
  }

 private:
  QString path_;
};

}  // namespace

bool printImage(QPrinter& printer, const QImage& image, QString* error) {
  if (image.isNull()) {
    setError(error, QStringLiteral("There is no image to print."));
    return false;
  }
  // A window is usually wider than tall: turning the page makes it larger.
  printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) {
    setError(error, QStringLiteral("The printer %1 could not be opened.")
                        .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                             : printer.printerName()));
    return false;
  }
  // The painter's window is the printable area in device pixels.
  const QRect area = painter.viewport();
  const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
  const QRect target(area.x() + (area.width() - size.width()) / 2,
                     area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
  if (!painter.end()) {
    setError(error, QStringLiteral("The print job could not be completed."));
    return false;
  }
  return true;
}

std::unique_ptr<WorkspacePrinter> makeDefaultPrinter() { return std::make_unique<DefaultPrinter>(); }

std::unique_ptr<WorkspacePrinter> makePdfPrinter(const QString& path) {
  return std::make_unique<PdfPrinter>(path);
}

}  // namespace veq::platform
