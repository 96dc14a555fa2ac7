#pragma once
// Printing an image of the window: on the system's default printer, or into a
// PDF file (used by tests and usable as a print-to-file fallback).

#include <QString>
#include <memory>
#include <variant>

class QImage;
class QPrinter;

namespace veq::platform {

struct Printed {};

struct PrintFailure {
  QString reason;  // a sentence: "No default printer is installed."
};

using PrintResult = std::variant<Printed, PrintFailure>;

class WorkspacePrinter {
 public:
  virtual ~WorkspacePrinter() = default;
  // Prints the image on one page, scaled to fit and centred, keeping its aspect.
  [[nodiscard]] virtual PrintResult print(const QImage& image) = 0;
};

// The default printer of the system; fails when none is installed.
std::unique_ptr<WorkspacePrinter> makeDefaultPrinter();

// A one-page PDF written to path (replaced if it exists).
std::unique_ptr<WorkspacePrinter> makePdfPrinter(const QString& path);

// Draws the image onto a printer that is set up but not yet painted on: the
// orientation follows the image's shape, the image is scaled to the printable
// area and centred. Shared by both printers.
PrintResult printImage(QPrinter& printer, const QImage& image);

}  // namespace veq::platform
