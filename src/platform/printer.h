#pragma once
// Printing an image of the window: on the system's default printer, or into a
// PDF file (used by tests and usable as a print-to-file fallback).

#include <QString>
#include <memory>

class QImage;
class QPrinter;

namespace veq::platform {

class WorkspacePrinter {
 public:
  virtual ~WorkspacePrinter() = default;
  // Prints the image on one page, scaled to fit and centred, keeping its
  // aspect. On failure returns false and, when error is given, says why.
  virtual bool print(const QImage& image, QString* error) = 0;
};

// The default printer of the system; fails when none is installed.
std::unique_ptr<WorkspacePrinter> makeDefaultPrinter();

// A one-page PDF written to path (replaced if it exists).
std::unique_ptr<WorkspacePrinter> makePdfPrinter(const QString& path);

// Draws the image onto a printer that is set up but not yet painted on: the
// orientation follows the image's shape, the image is scaled to the printable
// area and centred. Shared by both printers.
bool printImage(QPrinter& printer, const QImage& image, QString* error);

}  // namespace veq::platform
