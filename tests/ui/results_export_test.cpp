// The grid export from the window: the file byte for byte, the counter, the
// dialog, a cancel and a file that cannot be written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fullfs.h"
#include "results_fixture.h"

namespace veq::ui::testing {
namespace {

// The lines of the inputs both runs share, and p.
const QByteArray kSharedLines =
    "No. of SKUs in system             2000                    0                       0                       0       "
    "                0\r\n"
    "Length of aisle (ft)              100                     0                       0                       0       "
    "                0\r\n"
    "C-C aisle distance                10                      0                       0                       0       "
    "                0\r\n"
    "Picker travel speed (ft/min)      250                     0                       0                       0       "
    "                0\r\n"
    "No. of zones                      1                       0                       0                       0       "
    "                0\r\n"
    "No. of orders per batch           1                       0                       0                       0       "
    "                0\r\n"
    "R/D time (min/item)               .1                      0                       0                       0       "
    "                0\r\n"
    "Avg. no. of pieces per SKU        2                       0                       0                       0       "
    "                0\r\n"
    "Average no. of SKU per order      5                       0                       0                       0       "
    "                0\r\n"
    "Labor Fatigue Factor              1                       0                       0                       0       "
    "                0\r\n"
    "No. of pickers                    10                      0                       0                       0       "
    "                0\r\n"
    "Parameter p of pos. binomial      .00248266832959012      0                       0                       0       "
    "                0\r\n";

// One SOP run with 11 aisles and the other defaults.
const QByteArray kSopSwpExport =
    "SOP/SWP Run No.                   1                       2                       3                       4       "
    "                5\r\n"
    "No. of aisles                     11                      0                       0                       0       "
    "                0\r\n" +
    kSharedLines +
    "No. of aisles in one zone         11                      0                       0                       0       "
    "                0\r\n"
    "Value of small s                  182                     0                       0                       0       "
    "                0\r\n"
    "Value of small q                  .99751733167041         0                       0                       0       "
    "                0\r\n"
    "theta - fr. of non-empty orders   .993067331824473        0                       0                       0       "
    "                0\r\n"
    "alpha                             .363905064724723        0                       0                       0       "
    "                0\r\n"
    "Pick-aisle travel time (min)      1.81375645645259        0                       0                       0       "
    "                0\r\n"
    "Main-aisle travel time (min)      .666305781840288        0                       0                       0       "
    "                0\r\n"
    "Total travel time (min)           2.48006223829288        0                       0                       0       "
    "                0\r\n"
    "Total retrieval time (min)        1.00698106558675        0                       0                       0       "
    "                0\r\n"
    "Total labor time per batch (min)  3.48704330387963        0                       0                       0       "
    "                0\r\n"
    "Total labor time per order (min)  3.48704330387963        0                       0                       0       "
    "                0\r\n"
    "Orders processed per hour...      172.065543130035        0                       0                       0       "
    "                0\r\n"
    "Orders processed / hr / picker    17.2065543130035        0                       0                       0       "
    "                0\r\n";

// One PAS run with the defaults.
const QByteArray kPasExport =
    "PAS Run No.                       1                       2                       3                       4       "
    "                5\r\n"
    "No. of aisles                     20                      0                       0                       0       "
    "                0\r\n" +
    kSharedLines +
    "No. of aisles in one zone         20                      0                       0                       0       "
    "                0\r\n"
    "No. of SKUs/wave                  1000                    0                       0                       0       "
    "                0\r\n"
    "No. of SKUs/wave/zone             1000                    0                       0                       0       "
    "                0\r\n"
    "Serpentine travel time (min)      8.78                    0                       0                       0       "
    "                0\r\n"
    "Total extract time (min)          200                     0                       0                       0       "
    "                0\r\n"
    "Total labor time per order (min)  208.78                  0                       0                       0       "
    "                0\r\n"
    "Orders processed per hour...      57.4767698055369        0                       0                       0       "
    "                0\r\n";

// Reads the whole file for a byte comparison. A file that cannot be opened gives a marker text
// that matches neither expected export, so the failure shows a readable value.
QByteArray contents(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "(cannot be read)";
  return f.readAll();
}

// Adds a temporary folder that holds the files the tests export to; QTemporaryDir removes it and
// its contents when the fixture is destroyed.
class ExportTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    // Every later path is built with dir.filePath, so the tests rely on this folder existing.
    ASSERT_TRUE(dir.isValid());
  }
  // Makes one PAS run with the default inputs: choose the PAS strategy without zoning, accept the
  // inputs, then run. The expected PAS export shows 20 aisles for this run.
  void pasRun() const {
    chooseFreshStrategy("mnuPASwoZoning");
    accept();
    run();
  }
  QTemporaryDir dir;
};

TEST_F(ExportTest, ExportWritesTheGridLayoutByteForByte) {
  // runs(1) makes SOP/SWP run 1 with 10 + 1 = 11 aisles, which is the run that kSopSwpExport
  // holds.
  runs(1);
  pasRun();
  struct Case {
    const char* item;
    const char* title;
    const char* suggested;
    // A reference is enough here because both expected arrays are namespace constants that outlive
    // the loop.
    const QByteArray& expected;
  };
  const Case cases[] = {
      {"mnuSOPSWPResultsGrid", "SOP/SWP Results Grid...", "sop-swp-results.txt", kSopSwpExport},
      {"mnuPASResultsGrid", "PAS Results Grid...", "pas-results.txt", kPasExport},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each case writes its own suggested name in the temporary folder, so the second export never
    // meets the first file.
    const QString path = dir.filePath(QString::fromLatin1(c.suggested));
    // The stubbed save dialog returns this path for the export that follows.
    files.answer(path);
    // Cleared so that the zero-message check below counts only this case's export.
    messages.clear();
    // Calls the item's click handler by the name formed from the item name plus "_Click".
    invoke((std::string(c.item) + "_Click").c_str());
    // Asserted first because calling back() on an empty log would be undefined.
    ASSERT_FALSE(files.log().empty());
    EXPECT_EQ(files.log().back().title, c.title);
    EXPECT_EQ(files.log().back().suggestedName, c.suggested);
    // Each expected line is a 34-character label, then five 24-character slots, ended by CR LF.
    // Slots without a run hold 0. For example, "No. of SKUs in system" is 21 characters and is
    // padded with 13 spaces before "2000".
    EXPECT_EQ(contents(path), c.expected);
    // A successful export shows no message box.
    EXPECT_EQ(messages.count(), 0u);
  }
  // With one run exported from each grid, the history of each family reports exportColumn 1.
  EXPECT_EQ(window->history().of(history::Family::SopSwp).exportColumn, 1);
  EXPECT_EQ(window->history().of(history::Family::Pas).exportColumn, 1);
}

TEST_F(ExportTest, ExportReplacesAnEarlierFile) {
  const QString path = dir.filePath("results.txt");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(10000, 'x'));
  }
  runs(1);
  files.answer(path);
  invoke("mnuSOPSWPResultsGrid_Click");
  // The old file is longer than the export, so equal contents prove that the file was truncated
  // and not overwritten in place with a tail left behind.
  EXPECT_EQ(contents(path), kSopSwpExport);
}

TEST_F(ExportTest, GridContextMenuExportsThatGrid) {
  pasRun();
  const QString path = dir.filePath("pas.txt");
  files.answer(path);
  // The grid's own context-menu action goes through the same save dialog. It suggests the PAS name
  // because it is triggered on grdP.
  grdP()->exportAction()->trigger();
  // Exactly one dialog request is logged, so the export asked only once.
  ASSERT_EQ(files.log().size(), 1u);
  EXPECT_EQ(files.log()[0].suggestedName, "pas-results.txt");
  EXPECT_EQ(contents(path), kPasExport);
  EXPECT_EQ(window->history().of(history::Family::Pas).exportColumn, 1);
}

TEST_F(ExportTest, CancelledDialogIsAnsweredAsSuch) {
  runs(1);
  messages.clear();
  // nullopt stands for a cancelled dialog. The window answers it with an OK box that has no title
  // and no icon.
  files.answer(std::nullopt);
  invoke("mnuSOPSWPResultsGrid_Click");
  ASSERT_EQ(messages.count(), 1u);
  const MessageRequest& said = messages.last();
  EXPECT_EQ(said.text, "You cancelled the dialog box!");
  EXPECT_EQ(said.title, "");
  EXPECT_EQ(said.buttons, Buttons::Ok);
  EXPECT_EQ(said.icon, Icon::None);
  // An empty folder proves that the cancel wrote nothing.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ExportTest, FileThatCannotBeWrittenIsNamedWithTheReason) {
  runs(1);
  struct Case {
    const char* name;
    QString path;
  };
  // Neither path can be opened for writing: one lies under a folder that does not exist, and the
  // other names the temporary folder itself.
  const Case cases[] = {
      {"folder that does not exist", dir.filePath("missing/results.txt")},
      {"a folder in the file's place", dir.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    files.answer(c.path);
    invoke("mnuSOPSWPResultsGrid_Click");
    ASSERT_EQ(messages.count(), 1u);
    const MessageRequest& said = messages.last();
    // The path appears in native separators. The platform's reason text is not compared word for
    // word. The size check requires at least two characters after ": ", and with the final period
    // that means a non-empty reason.
    const QString start = "The results could not be written to " + QDir::toNativeSeparators(c.path) + ": ";
    EXPECT_TRUE(said.text.startsWith(start)) << said.text.toStdString();
    EXPECT_GT(said.text.size(), start.size() + 1) << "a reason follows";
    EXPECT_TRUE(said.text.endsWith('.'));
    EXPECT_EQ(said.title, "Export Results Grid...");
    EXPECT_EQ(said.buttons, Buttons::Ok);
    EXPECT_EQ(said.icon, Icon::Warning);
  }
  // The failed export must not create the missing folder on its way.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}

TEST_F(ExportTest, OnAFullDiskTheOldFileStays) {
  const veq::testing::FullFileSystem disk;
  // Skipped, with the reason shown, where no full file system can be set up.
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  // The older file is put in place before the disk is filled, so it exists when the export fails
  // for lack of space.
  ASSERT_TRUE(disk.put("results.txt", "an older export"));
  ASSERT_TRUE(disk.fill());
  const QString path = QString::fromStdString(disk.path("results.txt"));
  runs(1);
  messages.clear();
  files.answer(path);
  invoke("mnuSOPSWPResultsGrid_Click");
  ASSERT_EQ(messages.count(), 1u);
  // Here the message must carry the exact system reason for a full disk.
  EXPECT_EQ(messages.last().text, "The results could not be written to " + path + ": No space left on device.");
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // The failed export must leave the earlier file's contents as they were.
  EXPECT_EQ(kept.readAll(), "an older export");
}

}  // namespace
}  // namespace veq::ui::testing
