// The file dialogs: the extension a filter adds to a typed name, the folder
// kept for the next dialog, and the real save and open dialogs answered by a
// timer, starting in the folder used last.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "ui/filenames.h"
#include "ui/qtservices.h"

namespace veq::ui::testing {
namespace {

TEST(FileNamesTest, ExtensionOfAFilter) {
  struct Case {
    const char* filter;
    const char* extension;
  };
  constexpr Case kCases[] = {
      {"PDF files (*.pdf)", "pdf"},
      {"Win VEQ data files (*.dat);;All files (*)", "dat"},
      {"Text files (*.txt *.csv)", "txt"},
      {"All files (*)", ""},
      {"Anything (*.*)", ""},
      {"Backups (*.ba?)", ""},
      {"No pattern at all", ""},
      {"*.png", "png"},
      {"", ""},
  };
  for (const Case& c : kCases) {
    // Labels any failure with the filter text, so the failing row of the table can be told apart
    // from the others.
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(filterExtension(QString::fromLatin1(c.filter)), QString::fromLatin1(c.extension));
  }
}

// The cases expect the extension only where the name has none: "plan" and "plan." both become
// "plan.pdf", never "plan..pdf"; ".plan" counts as having no extension and gains ".txt"; a dot in
// a folder name ("p.d") is ignored; any existing extension, even one the filter does not list, is
// kept; a name ending in a slash, an empty name and "All files (*)" are left unchanged.
TEST(FileNamesTest, TypedNameGetsTheFiltersExtensionWhenItHasNone) {
  struct Case {
    const char* name;
    const char* filter;
    const char* result;
  };
  constexpr Case kCases[] = {
      {"/home/p/plan", "PDF files (*.pdf)", "/home/p/plan.pdf"},
      {"/home/p/plan.pdf", "PDF files (*.pdf)", "/home/p/plan.pdf"},
      {"/home/p/plan.txt", "PDF files (*.pdf)", "/home/p/plan.txt"},
      {"/home/p/plan.", "PDF files (*.pdf)", "/home/p/plan.pdf"},
      {"/home/p/plan", "All files (*)", "/home/p/plan"},
      {"/home/p/.plan", "Text files (*.txt)", "/home/p/.plan.txt"},
      {"/home/p.d/plan", "Text files (*.txt)", "/home/p.d/plan.txt"},
      {"/home/p/", "PDF files (*.pdf)", "/home/p/"},
      {"", "PDF files (*.pdf)", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " | " + c.filter);
    EXPECT_EQ(withFilterExtension(QString::fromLatin1(c.name), QString::fromLatin1(c.filter)),
              QString::fromLatin1(c.result));
  }
}

// The folder kept is the absolute, cleaned folder of the chosen file: ".." is resolved
// ("plans/../x.dat" gives "/home/p"), an empty name keeps nothing, and a relative name is resolved
// against the current directory.
TEST(FileNamesTest, FolderToRememberAndWhereTheNextDialogStarts) {
  EXPECT_EQ(folderToRemember(QStringLiteral("/home/p/plans/results.pdf")), QStringLiteral("/home/p/plans"));
  EXPECT_EQ(folderToRemember(QStringLiteral("/home/p/plans/../x.dat")), QStringLiteral("/home/p"));
  EXPECT_EQ(folderToRemember(QString()), QString());
  EXPECT_EQ(folderToRemember(QStringLiteral("relative.dat")), QDir::currentPath());

  struct Case {
    const char* folder;
    const char* suggested;
    const char* start;
  };
  // startPath joins the kept folder and the suggested name: a trailing slash on the folder is not
  // doubled, an absolute suggestion replaces the folder, an empty suggestion gives the folder
  // alone and an empty folder leaves the suggestion as it is.
  constexpr Case kCases[] = {
      {"/home/p/plans", "results.pdf", "/home/p/plans/results.pdf"},
      {"/home/p/plans/", "sop-swp-results.txt", "/home/p/plans/sop-swp-results.txt"},
      {"/home/p/plans", "/data/open.dat", "/data/open.dat"},
      {"/home/p/plans", "", "/home/p/plans"},
      {"", "results.pdf", "results.pdf"},
      {"", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.folder) + " | " + c.suggested);
    EXPECT_EQ(startPath(QString::fromLatin1(c.folder), QString::fromLatin1(c.suggested)), QString::fromLatin1(c.start));
  }
}

// Expected rule: each word is lowercased, every run of characters other than letters and digits
// becomes one hyphen, hyphens at the ends are dropped, and the words are joined by hyphens before
// the dot and extension; "Travel time (min)" gives "travel-time-min", and the blank word "  " adds
// nothing, not even a hyphen.
TEST(FileNamesTest, AProposedNameIsMadeFromWhatTheFileHolds) {
  struct Case {
    QStringList words;
    const char* extension;
    const char* name;
  };
  // Plain const rather than constexpr because QStringList is not a literal type.
  const Case kCases[] = {
      {{"swp-zoning", "Orders per hour", "by", "Pickers"}, "png", "swp-zoning-orders-per-hour-by-pickers.png"},
      {{"sop", "run", "12"}, "pdf", "sop-run-12.pdf"},
      {{"Travel time (min)", "by", "C-C aisle distance (ft)"}, "csv", "travel-time-min-by-c-c-aisle-distance-ft.csv"},
      {{"R/D time per item: ", "  "}, "svg", "r-d-time-per-item.svg"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nameFromWords(c.words, QString::fromLatin1(c.extension)), QString::fromLatin1(c.name));
  }
}

// Answers the next modal file dialog: records where it opened, then acts.
void answerDialog(QString& openedIn, QString& proposed, std::function<void(QFileDialog*)> act) {
  // A zero-delay single shot runs only once the event loop turns, which is the loop the modal
  // dialog's exec starts; so answerDialog has to be called before the dialog is asked for, and the
  // referenced strings must outlive that call.
  QTimer::singleShot(0, [&openedIn, &proposed, act = std::move(act)] {
    // If no file dialog is the active modal widget, the lambda returns with nothing recorded and
    // nothing answered.
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Read before act runs, so it records the folder the service opened the dialog in, not one the
    // answer moves it to.
    openedIn = dialog->directory().absolutePath();
    // value(0) gives an empty string when nothing is selected, rather than indexing past the end.
    proposed = dialog->selectedFiles().value(0);
    act(dialog);
  });
}

// Each test gets a fresh temporary folder, and the "files" settings group is wiped before and
// after, so a folder kept by one test never decides where another test's dialog opens.
class RealFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QSettings().remove(QStringLiteral("files"));
  }
  void TearDown() override { QSettings().remove(QStringLiteral("files")); }

  QTemporaryDir dir;
  QtFileDialogService files;
};

TEST_F(RealFileDialogTest, SaveAddsTheFiltersExtensionAndTheNextDialogsOpenInThatFolder) {
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("plans")));
  // Cleaned so it matches the form of path the service returns, compared directly below.
  const QString plans = QDir::cleanPath(dir.filePath(QStringLiteral("plans")));
  QString openedIn, proposed;
  answerDialog(openedIn, proposed, [&](QFileDialog* d) {
    d->setDirectory(plans);
    d->selectFile(QStringLiteral("north-hall"));
    static_cast<QDialog*>(d)->accept();  // as the Save or Open button does
  });
  const std::optional<QString> saved =
      files.saveFileName(nullptr, QStringLiteral("Print Results to File"), QStringLiteral("results.pdf"),
                         QStringLiteral("PDF files (*.pdf);;Text files (*.txt)"));
  ASSERT_TRUE(saved.has_value());
  // "north-hall" gained ".pdf" from the first filter, the one selected when the dialog opened.
  EXPECT_EQ(*saved, plans + QStringLiteral("/north-hall.pdf"));

  // The next save proposes the caller's name in that folder.
  answerDialog(openedIn, proposed, [](QFileDialog* d) { d->reject(); });
  // Rejecting the dialog gives no value.
  EXPECT_FALSE(files
                   .saveFileName(nullptr, QStringLiteral("Export"), QStringLiteral("pas-results.txt"),
                                 QStringLiteral("Text files (*.txt);;All files (*)"))
                   .has_value());
  // The second dialog opened in the folder the first save kept, and proposed the caller's new name
  // inside it.
  EXPECT_EQ(openedIn, plans);
  EXPECT_EQ(proposed, plans + QStringLiteral("/pas-results.txt"));

  // So does an open dialog, and what it opens becomes the folder kept.
  QFile other(dir.filePath(QStringLiteral("orders.csv")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  answerDialog(openedIn, proposed, [&](QFileDialog* d) {
    d->selectFile(other.fileName());
    static_cast<QDialog*>(d)->accept();  // as the Save or Open button does
  });
  const std::optional<QString> opened =
      files.openFileName(nullptr, QStringLiteral("Load Order History"), QStringLiteral("All files (*)"));
  // The open dialog also started in the folder kept by the save.
  EXPECT_EQ(openedIn, plans);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(QDir::cleanPath(*opened), QDir::cleanPath(other.fileName()));
  // After the open, the kept folder is the opened file's folder, stored in cleaned form.
  EXPECT_EQ(QSettings().value(QStringLiteral("files/lastFolder")).toString(), QDir::cleanPath(dir.path()));
}

TEST_F(RealFileDialogTest, AllFilesAddsNothingAndAFolderGoneSinceIsNotUsed) {
  QString openedIn, proposed;
  answerDialog(openedIn, proposed, [&](QFileDialog* d) {
    d->setDirectory(dir.path());
    d->selectFile(QStringLiteral("plain"));
    static_cast<QDialog*>(d)->accept();  // as the Save or Open button does
  });
  const std::optional<QString> saved = files.saveFileName(
      nullptr, QStringLiteral("Export"), QStringLiteral("designs.csv"), QStringLiteral("All files (*)"));
  ASSERT_TRUE(saved.has_value());
  // "All files (*)" names no extension, so "plain" is returned as typed.
  EXPECT_EQ(*saved, QDir::cleanPath(dir.path()) + QStringLiteral("/plain"));

  // Points the kept folder at a path that was never created.
  QSettings().setValue(QStringLiteral("files/lastFolder"), dir.filePath(QStringLiteral("gone")));
  answerDialog(openedIn, proposed, [](QFileDialog* d) { d->reject(); });
  EXPECT_FALSE(files
                   .saveFileName(nullptr, QStringLiteral("Export"), QStringLiteral("designs.csv"),
                                 QStringLiteral("CSV files (*.csv)"))
                   .has_value());
  // Only checks that the dialog did not open inside the missing folder, not where it opened
  // instead.
  EXPECT_FALSE(openedIn.startsWith(dir.filePath(QStringLiteral("gone"))));
  // The caller's suggested name is still proposed when the kept folder is not used.
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("/designs.csv")));
}

}  // namespace
}  // namespace veq::ui::testing
