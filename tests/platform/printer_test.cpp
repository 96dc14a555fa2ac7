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
    QString error;
    ASSERT_TRUE(makePdfPrinter(path)->print(windowLikeImage(c.width, c.height), &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pageCount(pdf), 1);
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
  }
}

TEST(PdfPrinter, FailsWithAReasonWhereTheFileCannotBeWritten) {
  QString error;
  EXPECT_FALSE(makePdfPrinter("/nonexistent-folder/workspace.pdf")->print(windowLikeImage(10, 10), &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(PdfPrinter, RefusesAnEmptyImage) {
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(makePdfPrinter(dir.filePath("x.pdf"))->print(QImage(), &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(DefaultPrinter, FailsWithoutAPrinterInsteadOfPrintingNowhere) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed here";
  QString error;
  EXPECT_FALSE(makeDefaultPrinter()->print(windowLikeImage(10, 10), &error));
  EXPECT_EQ(error, "No default printer is installed.");
}

}  // namespace
}  // namespace veq::platform
