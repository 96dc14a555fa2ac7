// Print Workspace (to a PDF file and without a printer), Set Color, which
// does nothing, and the window colours.
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "commands_fixture.h"
#include "ui/twips.h"

namespace veq::ui::testing {
namespace {

int pdfPageCount(const QByteArray& pdf) {
  // "/Type /Pages" is the page tree, not a page.
  static const QRegularExpression page("/Type\\s*/Page(?!s)");
  int pages = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++pages;
  return pages;
}

// The fixed sentence, then the printer's reason.
BoxSeen printFailedBox(const char* reason) {
  return {QStringLiteral("The Workspace could not be printed.\n") + reason, "Print Workspace Error...", Buttons::Ok,
          Icon::Warning, Answer::Ok};
}

TEST_F(CommandsTest, PrintWorkspaceToAPdfShowsTheCaptionInTheCommentBoxAndRestoresIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("workspace.pdf");
  const auto pdf = platform::makePdfPrinter(path);
  printer.through = pdf.get();
  box("txtComments")->setText("before printing");

  choose("mnuPrintWorkspace");

  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(printer.calls, 1);
  EXPECT_EQ(printer.commentWhilePrinting, "Windows VEQ (2.00) - SOP w/o Zoning");
  EXPECT_EQ(printer.printed.size(), window->grab().size());  // the whole window
  EXPECT_EQ(box("txtComments")->text(), "before printing");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_EQ(pdfPageCount(bytes), 1);
}

TEST_F(CommandsTest, PrintWorkspaceThatFailsSaysSoOnceAndRestoresTheCommentBox) {
  printer.succeeds = false;
  box("txtComments")->setText("kept");
  choose("mnuPrintWorkspace");
  EXPECT_EQ(onlyBox(), printFailedBox("no printer"));
  EXPECT_EQ(printer.commentWhilePrinting, "Windows VEQ (2.00) - SOP w/o Zoning");
  EXPECT_EQ(box("txtComments")->text(), "kept");
}

TEST_F(CommandsTest, PrintWorkspaceWithoutAnyPrinterInstalled) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  const auto none = platform::makeDefaultPrinter();
  printer.through = none.get();
  box("txtComments")->setText("kept");
  choose("mnuPrintWorkspace");
  EXPECT_EQ(onlyBox(), printFailedBox("No default printer is installed."));
  EXPECT_EQ(box("txtComments")->text(), "kept");
}

TEST_F(CommandsTest, SetColorDoesNothing) {
  accept();
  run();
  const QImage before = window->grab().toImage();
  for (const char* item : {"mnuSetColor"}) {
    SCOPED_TRACE(item);
    choose(item);
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(printer.calls, 0);
    EXPECT_EQ(window->grab().toImage(), before);
  }
}

TEST_F(CommandsTest, ColourCommandsChangeOnlyTheWindowBackground) {
  accept();
  QWidget* client = widget("clientArea");
  QWidget* label = widget("lblI");
  QWidget* pane = widget("pctInputValues");
  // A point on the right of the first label, past its text: background.
  const QPoint onLabel = label->geometry().topRight() + QPoint(-3, 3);
  // The bottom right corner of the input pane, below its lines.
  const QPoint onPane = pane->geometry().bottomRight() - QPoint(4, 4);
  const QImage initial = client->grab().toImage();
  const QRgb paneColour = initial.pixel(onPane);

  const struct {
    const char* item;
    QColor background;
  } steps[] = {
      {"mnuSetDefaultColor", QColor(192, 255, 255)},
      {"mnuSetVantrelColors", QColor(255, 255, 128)},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.item);
    choose(s.item);
    const QImage now = client->grab().toImage();
    EXPECT_EQ(client->palette().color(QPalette::Window), s.background);
    EXPECT_EQ(QColor(now.pixel(onLabel)), s.background);
    EXPECT_EQ(now.pixel(onPane), paneColour);
  }
  // Default then Vantrel: back to the window as it started.
  EXPECT_EQ(client->grab().toImage(), initial);
  EXPECT_EQ(messages.count(), 0u);
}

}  // namespace
}  // namespace veq::ui::testing
