/*
 * Exercises the printers from makePdfPrinter and makeDefaultPrinter, which take a QImage and
 * return a PrintResult holding either Printed or a PrintFailure with a reason. Written PDFs are
 * read back and checked for one page and one image. They are also compared, with date and ids
 * masked, against what printImage writes through a high-resolution QPrinter. The failure tests fix
 * the exact reason text for a full disk, an unopenable path, an empty image and a missing default
 * printer.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "fullfs.h"
#include "platform/printer.h"

namespace veq::platform {
namespace {

// A single opaque colour fills the image, so the output depends only on its size.
QImage windowLikeImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor(255, 255, 128));
  return image;
}

int pageCount(const QByteArray& pdf) {
  // "/Type /Pages" (the page tree) is not a page.
  static const QRegularExpression page("/Type\\s*/Page(?!s)");
  int pages = 0;
  // Latin-1 maps every byte to one character, so the binary streams inside the PDF decode without
  // loss and cannot break the match.
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++pages;
  return pages;
}

TEST(PdfPrinter, PrintsTheImageOnOnePage) {
  const struct {
    const char* name;
    int width, height;
  } cases[] = {{"wide window", 800, 600}, {"tall window", 300, 900}, {"one pixel", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh directory per case keeps one case's file from being read as another's.
    QTemporaryDir dir;
    const QString path = dir.filePath("workspace.pdf");
    const PrintResult printed = makePdfPrinter(path)->print(windowLikeImage(c.width, c.height));
    // The streamed reason is evaluated only when the assertion fails, so std::get never sees a
    // Printed value.
    ASSERT_TRUE(std::holds_alternative<Printed>(printed)) << std::get<PrintFailure>(printed).reason.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pageCount(pdf), 1);
    // Exactly one image object: the picture is neither split across objects nor written twice.
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
  }
}

// What is inherently different from one run to the next: the date and the
// document's ids.
QByteArray withoutDateAndIds(QByteArray pdf) {
  // Both parts become the same token, so two files that differ only there compare equal.
  static const QRegularExpression variable("/CreationDate \\(D:[^)]*\\)|/ID \\[[^\\]]*\\]");
  return QString::fromLatin1(pdf).replace(variable, QStringLiteral("<variable>")).toLatin1();
}

// The printer renders in memory and writes the file whole; the document is the
// one the high-resolution PDF printer writes to a file itself.
TEST(PdfPrinter, WritesWhatThePdfPrinterWritesItself) {
  const struct {
    const char* name;
    int width, height;
  } cases[] = {{"wide window", 800, 600}, {"tall window", 300, 900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString direct = dir.filePath("direct.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(direct);
    // The document name is written into the file, so it must match the name makePdfPrinter gives
    // its own document for the comparison to hold.
    printer.setDocName(QStringLiteral("Windows VEQ workspace"));
    ASSERT_TRUE(std::holds_alternative<Printed>(printImage(printer, windowLikeImage(c.width, c.height))));
    const QString path = dir.filePath("workspace.pdf");
    ASSERT_TRUE(std::holds_alternative<Printed>(makePdfPrinter(path)->print(windowLikeImage(c.width, c.height))));
    QFile expected(direct), written(path);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray want = expected.readAll();
    EXPECT_EQ(withoutDateAndIds(written.readAll()), withoutDateAndIds(want));
    // Confirms the masking is not vacuous: the direct file does carry a creation date.
    EXPECT_TRUE(want.contains("/CreationDate"));
  }
}

TEST(PdfPrinter, OnAFullDiskFailsWithThePathAndTheReasonAndLeavesTheOldFile) {
  const testing::FullFileSystem disk;
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  // The old file is written before the disk is filled, so replacing it is the case under test.
  ASSERT_TRUE(disk.put("workspace.pdf", "an older print"));
  ASSERT_TRUE(disk.fill());
  // Overwriting an existing file and creating a new one must both fail the same way.
  for (const char* name : {"workspace.pdf", "new.pdf"}) {
    SCOPED_TRACE(name);
    const QString path = QString::fromStdString(disk.path(name));
    const PrintResult printed = makePdfPrinter(path)->print(windowLikeImage(800, 600));
    ASSERT_TRUE(std::holds_alternative<PrintFailure>(printed));
    EXPECT_EQ(std::get<PrintFailure>(printed).reason,
              "The PDF could not be written to " + path + ": No space left on device.");
  }
  // The failed prints left the earlier content untouched and created no new file.
  QFile kept(QString::fromStdString(disk.path("workspace.pdf")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "an older print");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(disk.path("new.pdf"))));
}

TEST(PdfPrinter, FailsWithAReasonWhereTheFileCannotBeWritten) {
  // Here the reason names the printer that could not be opened, not a failed write as on a full
  // disk.
  const PrintResult printed = makePdfPrinter("/nonexistent-folder/workspace.pdf")->print(windowLikeImage(10, 10));
  ASSERT_TRUE(std::holds_alternative<PrintFailure>(printed));
  EXPECT_EQ(std::get<PrintFailure>(printed).reason,
            "The printer /nonexistent-folder/workspace.pdf could not be opened.");
}

TEST(PdfPrinter, RefusesAnEmptyImage) {
  QTemporaryDir dir;
  const PrintResult printed = makePdfPrinter(dir.filePath("x.pdf"))->print(QImage());
  ASSERT_TRUE(std::holds_alternative<PrintFailure>(printed));
  EXPECT_EQ(std::get<PrintFailure>(printed).reason, "There is no image to print.");
}

TEST(DefaultPrinter, FailsWithoutAPrinterInsteadOfPrintingNowhere) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed here";
  const PrintResult printed = makeDefaultPrinter()->print(windowLikeImage(10, 10));
  ASSERT_TRUE(std::holds_alternative<PrintFailure>(printed));
  EXPECT_EQ(std::get<PrintFailure>(printed).reason, "No default printer is installed.");
}

}  // namespace
}  // namespace veq::platform
