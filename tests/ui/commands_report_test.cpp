// Print Results to File...: a one-page PDF report (its text read back with
// pdftotext) or the same texts as CR LF lines, written whole or not at all.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "commands_fixture.h"
#include "fullfs.h"
#include "ui/resultpane.h"

namespace veq::ui::testing {
namespace {

// A fixed clock, passed to the window's services below, so the date line of every report is known
// in advance.
const QDateTime kPrinted(QDate(2026, 12, 13), QTime(9, 30));

class ReportTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    // The base fixture's window is replaced by one that reads the fixed clock; the fake services
    // themselves are the same.
    window = std::make_unique<MainWindow>(Services{&messages, &files, &printer, &calculator, [] { return kPrinted; }});
  }

  // EXPECT rather than ASSERT, since gtest's ASSERT needs a void function; a file that cannot be
  // opened gives empty bytes, and the caller's comparison then fails.
  QByteArray read(const QString& path) const {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }

  // Print Results to File... into `path`, as a user who picks that name.
  void printTo(const QString& path) {
    // The fake file dialog returns this path for the next question it is asked.
    files.answer(path);
    choose("mnuPrintToFile");
  }

  // A fresh temporary directory for each test, removed with the fixture.
  QTemporaryDir dir;
};

// Runs of blanks as one, so that text laid out by position compares with
// the pane's "label = value".
QString squeezed(QString s) { return s.replace(QRegularExpression(" +"), " ").trimmed(); }

// The ".txt" name picks the text form although the proposed name ends in ".pdf"; every line, the
// last one included, must end in CR LF.
TEST_F(ReportTest, TheTextReportOfADefaultSopRunIsTheseBytes) {
  accept();
  run();
  const QString path = dir.filePath("results.txt");
  printTo(path);
  // On failure the texts of any boxes are printed, joined by " | ".
  EXPECT_EQ(messages.count(), 0u) << messages.texts().join(" | ").toStdString();
  // Exactly one file dialog is opened, and its title, proposed name and filter are those of Print
  // Results to File.
  ASSERT_EQ(files.log().size(), 1u);
  EXPECT_EQ(files.log()[0].title, "Print Results to File");
  // The name proposed says which strategy and run the report holds.
  EXPECT_EQ(files.log()[0].suggestedName, "sop-w-o-zoning-run-1.pdf");
  EXPECT_EQ(files.log()[0].filter, "PDF files (*.pdf);;Text files (*.txt)");
  const char* const kLines[] = {
      "Windows VEQ (2.00) - SOP w/o Zoning",
      "13 December 2026, 09:30",
      "",
      "Input:",
      "No. of aisles                    =   20   ",
      "No. of SKUs in system            =  2000 ",
      "Length of aisle (ft)             =  100.0",
      "C-C aisle distance               =   10.0",
      "Picker travel speed (ft/min)     =  250.0",
      "No. of zones                     =     1 ",
      "No. of orders per batch          =     1 ",
      "R/D time (min/item)              =    0.1",
      "Avg. no. of pieces per SKU       =    2.0",
      "Average no. of SKU per order     =    5.0",
      "Labor Fatigue Factor             =    1.0",
      "No. of pickers                   =    10 ",
      "",
      "Intermediate:",
      "Parameter p of positive binomial = 0.002483",
      "No. of aisles in one zone        =  20 ",
      "Value of small s                 =  100 ",
      "Value of small q                 = 0.997517",
      "theta - fr. of non-empty orders  = 0.993067",
      "alpha                            = 0.220089",
      "",
      "Final Values:",
      "Pick-aisle travel time (min)     = 1.9744",
      "Main-aisle travel time (min)     = 1.2477",
      "Total travel time (min)          = 3.2221",
      "Total retrieval time (min)       = 1.007",
      "Total labor time per batch (min) = 4.2291",
      "Total labor time per order (min) = 4.2291",
      "Orders processed per hour...     = 141.9",
      "Orders processed / hr / picker   = 14.2",
      "",
      "Floor Plan: 20 Pick Aisles off the Main Aisle",
      "",
      // Every history value as its pane shows it, each column as wide as
      // its widest value and two blanks.
      "SOP/SWP Run No.                          1         2         3         4         5",
      "No. of aisles                           20",
      "No. of SKUs in system                 2000",
      "Length of aisle (ft)                 100.0",
      "C-C aisle distance                    10.0",
      "Picker travel speed (ft/min)         250.0",
      "No. of zones                             1",
      "No. of orders per batch                  1",
      "R/D time (min/item)                    0.1",
      "Avg. no. of pieces per SKU             2.0",
      "Average no. of SKU per order           5.0",
      "Labor Fatigue Factor                   1.0",
      "No. of pickers                          10",
      "Parameter p of pos. binomial      0.002483",
      "No. of aisles in one zone               20",
      "Value of small s                       100",
      "Value of small q                  0.997517",
      "theta - fr. of non-empty orders   0.993067",
      "alpha                             0.220089",
      "Pick-aisle travel time (min)        1.9744",
      "Main-aisle travel time (min)        1.2477",
      "Total travel time (min)             3.2221",
      "Total retrieval time (min)           1.007",
      "Total labor time per batch (min)    4.2291",
      "Total labor time per order (min)    4.2291",
      "Orders processed per hour...         141.9",
      "Orders processed / hr / picker        14.2",
      "",
      // The run that exists, with the pane's figure.
      "Productivity",
      "Run Number   Orders / Hr per picker",
      "1            14.2",
  };
  QByteArray expected;
  // CR LF is appended after every line, so the file must also end in CR LF.
  for (const char* line : kLines) expected += QByteArray(line) + "\r\n";
  // Compared as std::string so that gtest prints both texts when they differ.
  EXPECT_EQ(read(path).toStdString(), expected.toStdString());
}

TEST_F(ReportTest, ThePdfReportIsOnePageWhoseTextHoldsEveryPaneLine) {
  // The test fails, rather than skips, when pdftotext is not on the path.
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils, scripts/deps.sh) is needed";
  accept();
  run();
  // Two runs, so the history columns and the productivity table hold more than one run.
  run();
  const QString path = dir.filePath("results.pdf");
  printTo(path);
  EXPECT_EQ(messages.count(), 0u) << messages.texts().join(" | ").toStdString();
  const QByteArray pdf = read(path);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  // Vector text: the page draws no image.
  EXPECT_FALSE(pdf.contains("/Subtype /Image"));

  QProcess p;
  // "-layout" keeps each report row on one text line, and "-" sends the text to standard output.
  p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  // pdftotext ends each page with a form feed, so one form feed means one page.
  EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << "one page";
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines << squeezed(line);
  // The squeezed lines are joined with line breaks, so each wanted text must lie within one line.
  const QString all = lines.join(QLatin1Char('\n'));

  QStringList wanted{"Windows VEQ (2.00) - SOP w/o Zoning",
                     "13 December 2026, 09:30",
                     "Input:",
                     "Intermediate:",
                     "Final Values:",
                     "SOP/SWP Run No. 1 2 3 4 5",
                     "Productivity",
                     "Run Number",
                     "Orders / Hr"};
  for (const char* name : {"pctInputValues", "pctIntValues", "pctFinalValues"}) {
    ASSERT_GT(pane(name)->lineCount(), 0) << name;
    // The pane lines are squeezed too, since the PDF lays out by position and spacing differs.
    for (const QString& line : pane(name)->lines()) wanted << squeezed(line);
  }
  for (const QString& w : wanted) EXPECT_TRUE(all.contains(w)) << w.toStdString() << "\nin:\n" << all.toStdString();
}

TEST_F(ReportTest, ACancelledDialogWritesNothingAndSaysSo) {
  accept();
  run();
  // No path from the dialog stands for Cancel.
  files.answer(std::nullopt);
  choose("mnuPrintToFile");
  EXPECT_EQ(onlyBox(), (BoxSeen{"You cancelled the dialog box!", "", Buttons::Ok, Icon::None, Answer::Ok}));
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ReportTest, AFailedWriteNamesTheFileAndTheReasonAndKeepsWhatWasThere) {
  accept();
  run();
  struct Case {
    const char* name;
    QString path;
  };
  // The tests may run as root, for whom permissions do not stop a write.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.pdf"));
  const Case cases[] = {
      {"missing folder, PDF", dir.filePath("missing/results.pdf")},
      {"missing folder, text", dir.filePath("missing/results.txt")},
      {"a folder of that name", dir.filePath("folder.pdf")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    printTo(c.path);
    const BoxSeen box = onlyBox();
    EXPECT_EQ(box.title, "Print Results to File...");
    EXPECT_EQ(box.icon, Icon::Warning);
    // The path appears with native separators, and after ": " a reason of at least two characters
    // must follow.
    const QString prefix = "The report could not be written to " + QDir::toNativeSeparators(c.path) + ": ";
    EXPECT_TRUE(box.text.startsWith(prefix) && box.text.size() > prefix.size() + 1) << box.text.toStdString();
    EXPECT_FALSE(QFileInfo(c.path).isFile());
  }
  // After all three cases the directory holds only folder.pdf, so no file is left behind by a
  // failed write.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"folder.pdf"});
  // Nothing was written inside the folder either.
  EXPECT_TRUE(QDir(dir.filePath("folder.pdf")).isEmpty());
}

TEST_F(ReportTest, AReportReplacesAnEarlierFileWhole) {
  accept();
  run();
  const QString path = dir.filePath("results.txt");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is far longer than the report, so any of its 'x' bytes left at the end would
    // show that the report did not replace the file whole.
    old.write(QByteArray(100000, 'x'));
  }
  printTo(path);
  EXPECT_EQ(messages.count(), 0u);
  const QByteArray now = read(path);
  EXPECT_TRUE(now.startsWith("Windows VEQ (2.00) - SOP w/o Zoning\r\n"));
  EXPECT_FALSE(now.contains('x'));
}

// The fault a save file had: its commit missed the failed flush and left an
// empty report in place of the old file, saying nothing.
TEST_F(ReportTest, OnAFullDiskBothFormsFailAndTheOldFileStays) {
  const veq::testing::FullFileSystem disk;
  // FullFileSystem gives a reason when it cannot be set up here, and the test is then skipped.
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  // Old files are written before the disk is filled, so there is something for a failed report to
  // keep.
  ASSERT_TRUE(disk.put("results.txt", "an older report"));
  ASSERT_TRUE(disk.put("results.pdf", "an older PDF"));
  ASSERT_TRUE(disk.fill());
  accept();
  run();
  for (const char* name : {"results.txt", "results.pdf"}) {
    SCOPED_TRACE(name);
    const QString path = QString::fromStdString(disk.path(name));
    const QByteArray before = read(path);
    messages.clear();
    printTo(path);
    // The path is compared as given here, and the reason is the system's full-disk text.
    EXPECT_EQ(onlyBox().text, "The report could not be written to " + path + ": No space left on device.");
    // The old bytes are unchanged for both the text and the PDF form.
    EXPECT_EQ(read(path), before);
  }
}

}  // namespace
}  // namespace veq::ui::testing
