#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/printer.h"

namespace veq::platform {
namespace {

QImage windowLikeImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor(255, 255, 128));
  return image;
}

int pageCount(const QByteArray& pdf) {
  // "/Type /Pages" (the page tree) is not a page.
  static const QRegularExpression page("/Type\\s*/Page(?!s)");
  int pages = 0;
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
    QTemporaryDir dir;
    const QString path = dir.filePath("workspace.pdf");
    const PrintResult printed = makePdfPrinter(path)->print(windowLikeImage(c.width, c.height));
    ASSERT_TRUE(std::holds_alternative<Printed>(printed)) << std::get<PrintFailure>(printed).reason.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pageCount(pdf), 1);
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
  }
}

TEST(PdfPrinter, FailsWithAReasonWhereTheFileCannotBeWritten) {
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
