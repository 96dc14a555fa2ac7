// The input data file (Save Input, Save Input As...), Open... and Close File.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "commands_fixture.h"
#include "fullfs.h"

namespace veq::ui::testing {
namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened yields a marker instead of empty bytes, so it never matches the
  // expected content and shows plainly in a failure.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // This succeeds only when every byte was written, not on a short write.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A folder this process may not create files in: a read-only one, or, where
// permissions do not bind (root), a read-only system folder.
QString unwritableFolder(const QTemporaryDir& dir) {
  const QString folder = dir.filePath("read-only");
  QDir().mkpath(folder);
  // The owner keeps read and execute but loses write on the folder.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QFile probe(folder + "/probe");
  // A probe write tests whether the permissions actually bind for this process.
  if (!probe.open(QIODevice::WriteOnly)) return folder;
  // The permissions did not bind, so the probe is removed before falling back.
  probe.remove();
  return "/sys";
}

// This is the box expected both when a file dialog returns no name and when Open runs after Clear
// Strategy.
const BoxSeen kCancelledBox{"You cancelled the dialog box!", "", Buttons::Ok, Icon::None, Answer::Ok};

class DataFileTest : public CommandsTest {
 protected:
  // Save Input As... under this name, the dialog answered by script. The
  // item itself is enabled only by an accepted input or Accept Defaults.
  void saveAs(const QString& path) {
    // This scripts the name the next file dialog returns.
    files.answer(path);
    // The slot is invoked by name, so this also saves in the start-up case, where the menu item is
    // still disabled.
    invoke("mnuSaveAs_Click");
  }

  // The folder is deleted along with the fixture.
  QTemporaryDir dir;
};

// There are fourteen CRLF lines, each value padded with spaces. Against start-up, SOP w Zoning
// changes the second line from 0 to 2, "100" to "120.5", the eighth line to the zone count 2, ".1"
// to ".25" and the last line to 12. PAS w Zoning writes 6, 3 zones, 1.15 and 350.
TEST_F(DataFileTest, SaveInputAsWritesTheFourteenLinesByteForByte) {
  const struct {
    const char* name;
    std::function<void()> prepare;
    QByteArray expected;
  } cases[] = {
      {"start-up: no strategy chosen, the pickers written", [] {},
       "Win VEQ Data File:\r\n 0 \r\n 20 \r\n 2000 \r\n 100 \r\n 10 \r\n 250 \r\n 1 \r\n 1 \r\n .1 \r\n 2 \r\n"
       " 5 \r\n 1 \r\n 10 \r\n"},
      {"SOP w Zoning",
       [this] {
         choose("mnuSOPwZoning");
         type("txtNz", "2");
         type("txtd", "120.5");
         type("txtc", ".25");
         type("txtNpick", "12");
       },
       "Win VEQ Data File:\r\n 2 \r\n 20 \r\n 2000 \r\n 120.5 \r\n 10 \r\n 250 \r\n 2 \r\n 1 \r\n .25 \r\n 2 \r\n"
       " 5 \r\n 1 \r\n 12 \r\n"},
      {"PAS w Zoning: the orders per wave written in place of the pickers",
       [this] {
         choose("mnuNew");
         choose("mnuPASwZoning");
         invoke("mnuAcceptDefaults_Click");
         type("txtNz", "3");
         type("txtNw", "350");
         type("txtLff", "1.15");
       },
       "Win VEQ Data File:\r\n 6 \r\n 20 \r\n 2000 \r\n 100 \r\n 10 \r\n 250 \r\n 3 \r\n 1 \r\n .1 \r\n 2 \r\n"
       " 5 \r\n 1.15 \r\n 350 \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh window, as at program start.
    restart();
    c.prepare();
    // Boxes raised while preparing are cleared, so only those from saving count.
    messages.clear();
    const QString path = dir.filePath("input.dat");
    saveAs(path);
    EXPECT_EQ(messages.count(), 0u) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(readAll(path), c.expected);
    EXPECT_EQ(QString::fromStdString(state().fileName), path);
    ASSERT_EQ(files.log().size(), 1u);
    EXPECT_EQ(files.log().back().title, "Save Input As");
    // The fake dialogs are reset so the next case's log holds only its own dialog.
    files = FakeFiles{};
  }
}

TEST_F(DataFileTest, SaveInputWithoutAFileNameSaysSoAndWritesNothing) {
  invoke("mnuSave_Click");
  EXPECT_EQ(onlyBox(), (BoxSeen{"No files to save.", "Save", Buttons::Ok, Icon::Warning, Answer::Ok}));
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(DataFileTest, SaveInputAsksFirstAndRewritesTheFileOnlyOnYes) {
  const QString path = dir.filePath("input.dat");
  saveAs(path);
  const QByteArray first = readAll(path);
  ASSERT_TRUE(first.startsWith("Win VEQ Data File:\r\n"));
  // Save Input now has a file to rewrite.
  ASSERT_TRUE(action("mnuSave")->isEnabled());
  // Changing S turns the file's " 2000 " line into " 3000 ", the only difference a rewrite should
  // make.
  type("txtS", "3000");

  const struct {
    const char* name;
    Answer answer;
    QByteArray fileAfter;
  } cases[] = {
      {"No leaves the file untouched", Answer::No, first},
      {"Yes rewrites it", Answer::Yes, QByteArray(first).replace(" 2000 ", " 3000 ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    messages.answer(c.answer);
    choose("mnuSave");
    EXPECT_EQ(onlyBox(),
              (BoxSeen{"File " + path + " exists.  Continue?", "Save", Buttons::YesNo, Icon::Question, Answer::Yes}));
    EXPECT_EQ(readAll(path), c.fileAfter);
  }
}

TEST_F(DataFileTest, SaveInputAsCancelledSaysSoAndKeepsTheName) {
  invoke("mnuAcceptDefaults_Click");
  ASSERT_TRUE(action("mnuSaveAs")->isEnabled());
  // No name from the dialog stands for the user cancelling it.
  files.answer(std::nullopt);
  choose("mnuSaveAs");
  EXPECT_EQ(onlyBox(), kCancelledBox);
  EXPECT_TRUE(state().fileName.empty());
  EXPECT_FALSE(action("mnuSave")->isEnabled());
}

TEST_F(DataFileTest, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  const struct {
    const char* name;
    QString path;
  } cases[] = {
      {"folder that does not exist", dir.filePath("missing/input.dat")},
      {"folder that may not be written into", unwritableFolder(dir) + "/input.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    saveAs(c.path);
    const BoxSeen b = onlyBox();
    EXPECT_TRUE(b.text.startsWith("The file " + c.path + " could not be saved: ")) << b.text.toStdString();
    // A longer text proves that some reason follows the colon.
    EXPECT_GT(b.text.size(), ("The file " + c.path + " could not be saved: ").size());
    EXPECT_EQ(b.icon, Icon::Warning);
    EXPECT_FALSE(QFile::exists(c.path));
    // Nothing was saved, so there is still nothing Save Input could rewrite.
    EXPECT_TRUE(state().fileName.empty());
    EXPECT_FALSE(action("mnuSave")->isEnabled());
  }
}

TEST_F(DataFileTest, SaveInputIntoAFolderThatHasGoneNamesTheFileAndKeepsNoHalfFile) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("project"));
  const QString path = dir.filePath("project/input.dat");
  saveAs(path);
  // The folder is removed after the first save, so Save Input now targets a path whose folder is
  // gone.
  ASSERT_TRUE(QDir(dir.filePath("project")).removeRecursively());
  messages.clear();
  messages.answer(Answer::Yes);
  choose("mnuSave");
  // Two boxes are expected: the overwrite question, then the failure.
  ASSERT_EQ(messages.count(), 2u);
  const BoxSeen failure = seen(messages.last());
  EXPECT_TRUE(failure.text.startsWith("The file " + path + " could not be saved: ")) << failure.text.toStdString();
  EXPECT_EQ(failure.title, "Save");
  EXPECT_NE(failure.text, kCancelledBox.text);
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DataFileTest, SaveInputAsReplacesAnExistingFileWhole) {
  const QString path = dir.filePath("input.dat");
  // Four thousand filler bytes, more than the data file holds, so any leftover 'x' would show that
  // the old file was not replaced whole.
  ASSERT_TRUE(writeFile(path, QByteArray(4000, 'x')));
  saveAs(path);
  const QByteArray bytes = readAll(path);
  EXPECT_TRUE(bytes.startsWith("Win VEQ Data File:\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), 14);
  EXPECT_FALSE(bytes.contains('x'));
}

// On a full disk the file keeps its old bytes and the window names the file
// and the system's reason, through the dialog as a user would choose it.
TEST_F(DataFileTest, OnAFullDiskSaveInputAsAndSaveInputKeepTheOldFile) {
  const veq::testing::FullFileSystem disk;
  // The test is skipped where no full file system can be set up.
  if (!disk.skipReason().empty()) GTEST_SKIP() << disk.skipReason();
  const QString path = QString::fromStdString(disk.path("input.dat"));
  accept();
  ASSERT_TRUE(action("mnuSaveAs")->isEnabled());
  files.answer(path);
  choose("mnuSaveAs");
  ASSERT_EQ(messages.count(), 0u);
  const QByteArray old = readAll(path);
  ASSERT_TRUE(old.startsWith("Win VEQ Data File:"));

  ASSERT_TRUE(disk.fill());
  // The new content differs from the old, so unchanged bytes prove the old file was kept.
  type("txtI", "30");
  files.answer(path);
  choose("mnuSaveAs");
  EXPECT_EQ(onlyBox(), (BoxSeen{"The file " + path + " could not be saved: No space left on device.", "Save Input As",
                                Buttons::Ok, Icon::Warning, Answer::Ok}));
  EXPECT_EQ(readAll(path), old);

  // Save Input rewrites the name chosen before.
  messages.clear();
  messages.answer(Answer::Yes);
  invoke("mnuSave_Click");
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(seen(messages.last()), (BoxSeen{"The file " + path + " could not be saved: No space left on device.",
                                            "Save", Buttons::Ok, Icon::Warning, Answer::Ok}));
  EXPECT_EQ(readAll(path), old);
  // Hidden files are listed too, so any stray temporary file left by a failed save would appear
  // beside the filler and the data file.
  EXPECT_EQ(QDir(QString::fromStdString(disk.path(""))).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"filler", "input.dat"}));
}

TEST_F(CommandsTest, OpenAfterStartUpClearsThePanesAndFocusesAcceptInput) {
  accept();
  run();
  ASSERT_GT(pane("pctInputValues")->lineCount(), 0);
  choose("mnuOpen");
  EXPECT_EQ(messages.count(), 0u);
  for (const char* name : {"pctInputValues", "pctIntValues", "pctFinalValues"})
    EXPECT_EQ(pane(name)->lineCount(), 0) << name;
  EXPECT_FALSE(action("mnuPerformAnalysis")->isEnabled());
  // Focus is expected to land on the accept button.
  EXPECT_EQ(window->focusWidget(), widget("cmdInputValuesAccept"));
}

TEST_F(CommandsTest, OpenAfterClearStrategyCannotFocusTheHiddenButton) {
  invoke("mnuClearStrategy_Click");
  messages.clear();
  choose("mnuOpen");
  EXPECT_EQ(onlyBox(), kCancelledBox);
  // With the accept button hidden, focus cannot move to it.
  EXPECT_NE(window->focusWidget(), widget("cmdInputValuesAccept"));
}

TEST_F(CommandsTest, CloseFileEmptiesAndHidesTheProjectButKeepsTheStrategy) {
  QTemporaryDir dir;
  choose("mnuSOPwZoning");
  accept();
  run();
  files.answer(dir.filePath("input.dat"));
  choose("mnuSaveAs");  // enabled by the accepted input
  ASSERT_FALSE(state().fileName.empty());
  // The name box is filled and shown by hand so the test can see Close File empty and hide it.
  box("txtFilename")->setText("input.dat");
  box("txtFilename")->show();
  messages.clear();

  invoke("mnuCloseFile_Click");

  // Only the pieces box, which refuses to be emptied and holds "2" again.
  EXPECT_EQ(messages.texts(), QStringList{"Should be a real number from 0 to 100."});
  EXPECT_TRUE(state().fileName.empty());
  EXPECT_EQ(state().strategyKind, model::StrategyKind::SopWithZoning);
  EXPECT_TRUE(action("mnuSOPwZoning")->isChecked());
  EXPECT_EQ(window->windowTitle(), "Windows VEQ (2.00)");
  EXPECT_EQ(box("txtComments")->text(), " Welcome to Windows Veqmar (VEQ)");
  EXPECT_TRUE(box("txtFilename")->text().isEmpty());
  EXPECT_FALSE(shown("txtFilename"));
  // ClearAllInputs: the aisles back to 1, every other box empty, all hidden.
  EXPECT_EQ(box("txtI")->text(), "1");
  EXPECT_EQ(box("txtNp")->text(), "2");
  for (const char* name : {"txtS", "txtd", "txtNz", "txtLff", "txtNpick", "txtNw"}) {
    EXPECT_TRUE(box(name)->text().isEmpty()) << name;
    EXPECT_FALSE(shown(name)) << name;
  }
  for (const char* name :
       {"lblI", "lblLff", "pctInputValues", "pctIntValues", "pctFinalValues", "lblInputValues", "cmdInputValuesAccept"})
    EXPECT_FALSE(shown(name)) << name;
  for (const char* name : {"pctInputValues", "pctIntValues", "pctFinalValues"})
    EXPECT_EQ(pane(name)->lineCount(), 0) << name;
  EXPECT_FALSE(action("mnuEdit")->isVisible());
  EXPECT_FALSE(action("mnuRun")->isVisible());
  EXPECT_TRUE(action("mnuOpen")->isEnabled());
  for (const char* item : {"mnuCloseFile", "mnuSave", "mnuSaveAs", "mnuPrintToFile", "mnuNoOfZones",
                           "mnuPerformAnalysis", "mnuClearDataInput"})
    EXPECT_FALSE(action(item)->isEnabled()) << item;
  // Frames and floor plan stay as they were.
  for (const char* name : {"Shape1", "Shape2", "Shape3", "pctFloorPlan"}) EXPECT_TRUE(shown(name)) << name;
}

}  // namespace
}  // namespace veq::ui::testing
