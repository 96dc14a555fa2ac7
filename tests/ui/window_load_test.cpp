// Loading an input data file (at start-up or from the window's right-click
// menu): the window ends as New, the file's strategy and typing its values
// would leave it; a file that cannot be loaded changes nothing.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <optional>

#include "format/error.h"
#include "model/boxes.h"
#include "model/datafile.h"
#include "ui/inputarea.h"
#include "ui/menutable.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

// Everything a user can see of the window and everything the state holds that
// a file could touch, one line per fact, so that a difference reads plainly.
QStringList look(const MainWindow& w) {
  // One fact per line in a fixed order: the caption, then each box in boxRules order with its text
  // and whether it is shown and enabled, so two windows' lists compare entry by entry.
  QStringList out{"caption " + w.windowTitle()};
  for (const model::BoxRule& r : model::boxRules()) {
    // Each box is looked up by the object name that boxObjectName derives from its rule's box.
    const auto* b = w.findChild<QLineEdit*>(QString::fromStdString(veq::ui::boxObjectName(r.box)));
    out << QStringLiteral("%1 \"%2\" shown %3 enabled %4")
               .arg(b->objectName(), b->text())
               .arg(!b->isHidden())
               .arg(b->isEnabled());
  }
  // Every menuTable item adds its visible, enabled and checked flags, which is where a loaded
  // strategy's checkmark and the state of Perform Analysis show up.
  for (const MenuItem& item : menuTable()) {
    const QAction* a = w.action(item.id);
    out << QStringLiteral("%1 visible %2 enabled %3 checked %4")
               .arg(QString::fromLatin1(item.name.data(), item.name.size()))
               .arg(a->isVisible())
               .arg(a->isEnabled())
               .arg(a->isChecked());
  }
  // These panes and controls are outside the box table, so only whether each is shown is recorded.
  for (const char* name : {"Shape1", "Shape2", "Shape3", "pctFloorPlan", "txtFilename", "cmdInputValuesAccept"})
    out << QStringLiteral("%1 shown %2").arg(name).arg(!w.findChild<QWidget*>(name)->isHidden());
  out << "comment \"" + w.findChild<QLineEdit*>("txtComments")->text() + "\"";
  // The file the state would save, with each CRLF turned into "|" so the whole file fits on one
  // line; this catches a state field that differs even where no widget shows it.
  out << "file " + QString::fromStdString(model::dataFileContent(w.state())).replace("\r\n", "|");
  out << "fileName " + QString::fromStdString(w.state().fileName);
  // Run counts of both families, so a load that dropped or reset the history would differ.
  out << QStringLiteral("runs %1 %2")
             .arg(w.history().runCount(history::Family::SopSwp))
             .arg(w.history().runCount(history::Family::Pas));
  return out;
}

class LoadTest : public WindowTest {
 protected:
  // Writes the bytes into the test's folder and returns the path; a failed open or short write
  // fails the test, but the path is still returned.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    return path;
  }
  // The window a user gets by hand: New, the strategy from its menu, each
  // value typed into its box.
  void byHand(MainWindow& w, const char* strategyItem, const std::vector<std::pair<const char*, QString>>& values) {
    // The order a load is compared against: New, then the strategy's menu item, then setText on
    // each named box.
    w.runCommand(MenuId::mnuNew);
    w.findChild<QAction*>(strategyItem)->trigger();
    for (const auto& [box, text] : values) w.findChild<QLineEdit*>(box)->setText(text);
  }

  // A fresh folder for each test, removed with the fixture, so file names never collide between
  // tests.
  QTemporaryDir dir;
};

TEST_F(LoadTest, LeavesTheWindowAsNewTheStrategyAndTypingTheValuesWould) {
  struct Case {
    const char* name;
    const char* strategyItem;
    QByteArray file;
    std::vector<std::pair<const char*, QString>> typed;
  };
  const std::vector<std::pair<const char*, QString>> common{
      {"txtI", "30"}, {"txtS", "4000"}, {"txtd", "120.5"}, {"txta", "12"}, {"txtv", "200"}};
  // Appends a case's seven strategy-specific boxes to the five shared ones, giving the twelve
  // values a file carries.
  const auto with = [&common](std::vector<std::pair<const char*, QString>> rest) {
    auto all = common;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  };
  // Each file is the header, the strategy number and twelve values. The last case uses bare line
  // feeds with no padding, and the typed texts keep the file's own spellings such as ".2" and
  // "0.1".
  const Case cases[] = {
      {"SOP w/o Zoning", "mnuSOPwoZoning",
       "Win VEQ Data File:\r\n 1 \r\n 30 \r\n 4000 \r\n 120.5 \r\n 12 \r\n 200 \r\n 1 \r\n 1 \r\n .2 \r\n 3 \r\n 7 \r\n"
       " 1.5 \r\n 8 \r\n",
       with({{"txtNz", "1"},
             {"txtNch", "1"},
             {"txtc", ".2"},
             {"txtNp", "3"},
             {"txtn", "7"},
             {"txtLff", "1.5"},
             {"txtNpick", "8"}})},
      {"SWP w Zoning", "mnuSWPwZoning",
       "Win VEQ Data File:\r\n 4 \r\n 30 \r\n 4000 \r\n 120.5 \r\n 12 \r\n 200 \r\n 4 \r\n 10 \r\n .1 \r\n 2 \r\n 5 "
       "\r\n"
       " 1 \r\n 12 \r\n",
       with({{"txtNz", "4"},
             {"txtNch", "10"},
             {"txtc", ".1"},
             {"txtNp", "2"},
             {"txtn", "5"},
             {"txtLff", "1"},
             {"txtNpick", "12"}})},
      {"PAS w Zoning, line feeds only", "mnuPASwZoning",
       "Win VEQ Data File:\n6\n30\n4000\n120.5\n12\n200\n3\n1\n0.1\n2\n5\n1\n150\n",
       with({{"txtNz", "3"},
             {"txtNch", "1"},
             {"txtc", "0.1"},
             {"txtNp", "2"},
             {"txtn", "5"},
             {"txtLff", "1"},
             {"txtNw", "150"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window has a history and another family set up before the load.
    window = std::make_unique<MainWindow>(Services{&messages, &files, nullptr, nullptr});
    choose("mnuSOPwZoning");
    accept();
    run();
    messages.clear();
    // The expected window gets the same set-up by triggering its own actions and button, and
    // shares the messages service.
    MainWindow expected(Services{&messages, &files, nullptr, nullptr});
    expected.findChild<QAction*>("mnuSOPwZoning")->trigger();
    expected.findChild<QPushButton*>("cmdInputValuesAccept")->click();
    expected.action(MenuId::mnuPerformAnalysis)->trigger();
    byHand(expected, c.strategyItem, c.typed);
    // Cleared after both set-ups, so the count below holds only what the load showed.
    messages.clear();

    // An empty optional means the load succeeded; a filled one would carry the error.
    ASSERT_FALSE(window->loadInputFile(write("input.dat", c.file)).has_value());
    // look includes the run counts, so this also checks that the one SOP/SWP run from the set-up
    // survived the load.
    EXPECT_EQ(look(*window), look(expected));
    EXPECT_EQ(messages.count(), 0u) << messages.texts().join(" / ").toStdString();
  }
}

TEST_F(LoadTest, StrategyKindZeroKeepsTheSetUpOfStartUp) {
  // PAS is chosen first, so the caption, checkmark and boxes below can only come from the load.
  choose("mnuPASwoZoning");
  ASSERT_FALSE(window
                   ->loadInputFile(write(
                       "none.dat", model::dataFileContent(model::defaultInputState(model::StrategyKind::None)).c_str()))
                   .has_value());
  // Kind None gives the start-up set-up: the SOP w/o Zoning caption and checkmark, PAS disabled,
  // and txtNpick shown with its default 10.
  EXPECT_EQ(window->windowTitle(), "Windows VEQ (2.00) - SOP w/o Zoning");
  EXPECT_EQ(window->state().strategyKind, model::StrategyKind::None);
  EXPECT_TRUE(action("mnuSOPwoZoning")->isChecked());
  EXPECT_FALSE(action("mnuPAS")->isEnabled());
  EXPECT_EQ(box("txtNpick")->text(), "10");
  EXPECT_FALSE(box("txtNpick")->isHidden());
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(LoadTest, AFileThatCannotBeLoadedIsNamedWithItsLineAndChangesNothing) {
  choose("mnuSWPwZoning");
  type("txtNz", "3");
  // Taken after choosing SWP and typing into txtNz, so a failed load that reset either one would
  // show.
  const QStringList before = look(*window);
  struct Case {
    const char* name;
    QString path;
    QString reason;
  };
  const QString wrongHeader = write("results.dat", "kind,I,S\r\n1,2,3\r\n");
  const QString badValue =
      write("bad.dat",
            "Win VEQ Data File:\r\n 3 \r\n 20 \r\n 2000 \r\n 100 \r\n 10 \r\n 250 \r\n 1 \r\n 1 \r\n .1 \r\n"
            " 0 \r\n 5 \r\n 1 \r\n 10 \r\n");
  const QString shortFile = write("short.dat", "Win VEQ Data File:\r\n 3 \r\n 20 \r\n");
  const QString pipe = dir.filePath("pipe.dat");
  // A FIFO in the folder; the loader must reject it by its file type, since opening a FIFO for
  // reading waits for a writer.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const Case cases[] = {
      {"missing", dir.filePath("gone.dat"), "there is no such file."},
      {"a folder", dir.path(), "it is a folder."},
      // Answered at once: nothing waits for a writer or reads a device.
      {"a named pipe", pipe, "it is not a regular file but a named pipe."},
      {"a device", "/dev/zero", "it is not a regular file but a character device."},
      {"not an input data file", wrongHeader,
       "line 1: the file does not start with \"Win VEQ Data File:\", so it is not an input data file."},
      {"a value its box would not keep", badValue,
       "line 11: \"0\" does not fit \"Avg. no. of pieces per SKU\": Should be a real number from 0 to 100."},
      {"too short", shortFile,
       "line 4: the file ends here, but an input data file has 14 lines: the header, the strategy and the twelve "
       "values."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // Each failure returns an error and shows exactly one warning box, whose text starts with the
    // path in native separators.
    const std::optional<format::Error> error = window->loadInputFile(c.path);
    ASSERT_TRUE(error.has_value());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text,
              "The input data file " + QDir::toNativeSeparators(c.path) + " could not be loaded: " + c.reason);
    EXPECT_EQ(messages.last().title, "Load Input Data File...");
    // What is returned is what the box said.
    EXPECT_EQ(QString::fromStdString(error->message), messages.last().text);
    EXPECT_EQ(QString::fromStdString(error->title), messages.last().title);
    EXPECT_EQ(messages.last().icon, Icon::Warning);
    // Nothing the user can see or the state holds has changed from the snapshot taken before any
    // case.
    EXPECT_EQ(look(*window), before);
  }
}

// The window menu's item of that caption, by caption, not by place.
QAction* itemOf(const QMenu* menu, const QString& caption) {
  // Matches the full caption, including the & mnemonic marker.
  for (QAction* a : menu->actions())
    if (a->text() == caption) return a;
  // With no match the failure is recorded and a static, unattached action is returned, so the
  // caller's trigger() does nothing.
  ADD_FAILURE() << "no item " << caption.toStdString();
  static QAction none;
  return &none;
}

TEST_F(LoadTest, SavedInputsComeBackThroughTheWindowMenu) {
  choose("mnuPASwZoning");
  type("txtNz", "2");
  type("txtNw", "300");
  accept();
  const QString path = dir.filePath("saved.dat");
  // The save dialog is answered with this path.
  files.answer(path);
  auto* menu = window->findChild<QMenu*>("windowMenu");
  ASSERT_NE(menu, nullptr);
  itemOf(menu, "Save Input &As...")->trigger();
  const QByteArray saved = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // Strategy 6 is PAS w Zoning, as in the load cases above.
  ASSERT_TRUE(saved.startsWith("Win VEQ Data File:\r\n 6 \r\n"));

  // A new window, so only the saved file can carry the inputs across.
  window = std::make_unique<MainWindow>(Services{&messages, &files, nullptr, nullptr});
  messages.clear();
  files.answer(path);
  menu = window->findChild<QMenu*>("windowMenu");
  itemOf(menu, "&Load Input Data File...")->trigger();
  // The log holds the save dialog and then the load dialog; index 1 is the load.
  ASSERT_EQ(files.log().size(), 2u);
  EXPECT_EQ(files.log()[1].title, "Load Input Data File");
  EXPECT_TRUE(files.log()[1].filter.contains("*.dat"));
  // The round trip is byte-exact: the loaded state saves to the very bytes that were written.
  EXPECT_EQ(QByteArray::fromStdString(model::dataFileContent(window->state())), saved);
  EXPECT_EQ(window->windowTitle(), "Windows VEQ (2.00) - PAS w Zoning");
  EXPECT_EQ(box("txtNw")->text(), "300");
  EXPECT_EQ(messages.count(), 0u);

  // A cancelled dialog loads nothing and says nothing.
  const QStringList before = look(*window);
  // No answer is given to the dialog this time, so nothing is chosen.
  itemOf(menu, "&Load Input Data File...")->trigger();
  EXPECT_EQ(look(*window), before);
  EXPECT_EQ(messages.count(), 0u);
}

}  // namespace
}  // namespace veq::ui::testing
