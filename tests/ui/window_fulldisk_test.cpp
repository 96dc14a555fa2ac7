// Every file the window writes, on a full disk: each save fails with the path
// and the reason, and leaves the file that was there byte for byte, or none
// where there was none.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <functional>

#include "commands_fixture.h"
#include "fullfs.h"
#include "ui/explorerwindow.h"
#include "ui/resultsgraph.h"

namespace veq::ui::testing {
namespace {

QByteArray readBack(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

class WindowFullDiskTest : public CommandsTest {
 protected:
  // The last thing the window said: a box, or the explorer's status line.
  QString lastBox() const { return messages.count() ? messages.last().text : QString(); }
};

TEST_F(WindowFullDiskTest, EverySaveFailsWithThePathAndTheReasonAndLeavesTheOldFile) {
  const veq::testing::FullFileSystem disk;
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  ASSERT_TRUE(QTest::qWaitFor([this] { return window->findChild<ResultsGraph*>() != nullptr; }));
  accept();
  run();
  choose("mnuResultsGraph");
  ExplorerWindow* explorer = window->openExplorer();
  ASSERT_TRUE(QTest::qWaitFor([explorer] { return explorer->idle(); }, 20000));
  explorer->show();
  const ExplorerControls& c = explorer->controls();
  const auto chart = [&] { c.exportChart->click(); };
  const auto status = [&] { return c.status->text(); };
  const auto box = [this] { return lastBox(); };

  struct Case {
    const char* file;
    std::function<void()> save;  // the dialog answers with the path
    std::function<QString()> said;
    const char* start;    // the sentence up to the path
    const char* between;  // from the path to the reason
    const char* end;      // after the reason
  };
  const Case cases[] = {
      {"input.dat", [&] { choose("mnuSaveAs"); }, box, "The file ", " could not be saved: ", "."},
      {"results.txt", [&] { invoke("mnuSOPSWPResultsGrid_Click"); }, box, "The results could not be written to ", ": ",
       "."},
      {"report.txt", [&] { choose("mnuPrintToFile"); }, box, "The report could not be written to ", ": ", "."},
      {"report.pdf", [&] { choose("mnuPrintToFile"); }, box, "The report could not be written to ", ": ", "."},
      {"graph.png", [&] { widget<ResultsGraph>("grpResultsGraph1")->savePictureAction()->trigger(); }, box,
       "The picture could not be written to ", ": ", "."},
      {"chart.png", chart, status, "Cannot write the chart to ", ": ", ""},
      {"chart.svg", chart, status, "Cannot write the chart to ", ": ", ""},
      {"chart.pdf", chart, status, "Cannot write the chart to ", ": ", ""},
      {"designs.csv", [&] { c.exportTable->click(); }, status, "Cannot write the table to ", ": ", ""},
  };
  for (const Case& k : cases) ASSERT_TRUE(disk.put(k.file, std::string("an older ") + k.file));
  ASSERT_TRUE(disk.fill());
  const QDir folder(QString::fromStdString(disk.path("")));
  const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
  for (const Case& k : cases) {
    for (const std::string& name : {std::string(k.file), "new-" + std::string(k.file)}) {
      SCOPED_TRACE(name);
      const QString path = QString::fromStdString(disk.path(name));
      messages.clear();
      files.answer(path);
      k.save();
      EXPECT_EQ(k.said(), k.start + QDir::toNativeSeparators(path) + k.between + "No space left on device" + k.end);
      if (name == k.file)
        EXPECT_EQ(readBack(path), QByteArray("an older ") + k.file);
      else
        EXPECT_FALSE(QFile::exists(path));
    }
  }
  EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), before);
}

}  // namespace
}  // namespace veq::ui::testing
