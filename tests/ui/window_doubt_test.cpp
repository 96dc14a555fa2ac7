// A run the model cannot stand behind: its sentence under the panes (read as
// a screen reader reads it), in the grid's tooltips of that run and in the
// report; nothing of it after a plausible run or once the run is withdrawn.
#include <QAccessible>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "commands_fixture.h"
#include "ui/resultsgrid.h"
#include "ui/twips.h"

namespace veq::ui::testing {
namespace {

constexpr const char* kMainAisleNegative = "Main-aisle travel time is negative: ";

class DoubtTest : public CommandsTest {
 protected:
  QLabel* line() const { return widget<QLabel>("lblRunWarning"); }
  QLabel* icon() const { return widget<QLabel>("imgRunWarning"); }
  bool lineShown() const { return !line()->isHidden() && !icon()->isHidden(); }
  // What a screen reader reads of the line.
  QString spoken(QAccessible::Text which) const {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line());
    EXPECT_NE(a, nullptr);
    return a ? a->text(which) : QString();
  }
  // Five zones in SOP w Zoning on the default design: fewer than one aisle
  // visit per zone tour.
  void doubtfulRun() {
    chooseFreshStrategy("mnuSOPwZoning");
    type("txtNz", "5");
    messages.clear();
    accept();
    run();
  }
  ResultsGrid* grdS() const { return widget<ResultsGrid>("grdS"); }
  QString reportText() {
    const QString path = dir.filePath("results.txt");
    files.answer(path);
    choose("mnuPrintToFile");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
  }

  QTemporaryDir dir;
};

TEST_F(DoubtTest, ADoubtfulRunSaysWhyUnderThePanesToEyesAndScreenReaders) {
  doubtfulRun();
  EXPECT_EQ(messages.count(), 0u) << messages.texts().join(" | ").toStdString();
  ASSERT_TRUE(lineShown());
  const QString sentence = spoken(QAccessible::Name);
  EXPECT_TRUE(sentence.startsWith(QLatin1String(kMainAisleNegative))) << sentence.toStdString();
  EXPECT_TRUE(sentence.endsWith(QLatin1String("use fewer zones or larger batches."))) << sentence.toStdString();
  EXPECT_TRUE(spoken(QAccessible::Description).contains(sentence));
  EXPECT_EQ(line()->toolTip(), sentence);
  // The line shows as much of it as fits, from its start.
  const QString shownText = line()->text();
  EXPECT_TRUE(sentence.startsWith(shownText.left(shownText.size() - 1))) << shownText.toStdString();
  EXPECT_EQ(line()->palette().color(QPalette::WindowText), QColor(176, 0, 0));
  EXPECT_FALSE(icon()->pixmap().isNull());
}

TEST_F(DoubtTest, TheLineUsesTheRoomBelowTheCommentBoxInsideTheWindow) {
  doubtfulRun();
  const QRect client = window->centralWidget()->rect();
  for (QWidget* w : {static_cast<QWidget*>(line()), static_cast<QWidget*>(icon())}) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_TRUE(client.contains(w->geometry())) << "inside the client area";
    for (const char* other : {"txtComments", "txtFilename", "pctFinalValues", "pctFloorPlan"})
      EXPECT_FALSE(w->geometry().intersects(widget(other)->geometry())) << other;
  }
  EXPECT_EQ(window->frameGeometry().size(), QSize(twipsToPx(9600), twipsToPx(7200)));
}

TEST_F(DoubtTest, APlausibleRunSaysNothing) {
  accept();
  run();
  EXPECT_FALSE(lineShown());
  EXPECT_EQ(spoken(QAccessible::Name), QString());
  EXPECT_EQ(grdS()->cellToolTip(0, 1), QString());
  EXPECT_EQ(grdS()->cellToolTip(25, 1), QStringLiteral(" 141.875440782316"));
  EXPECT_FALSE(reportText().contains(QLatin1String("Warning")));

  // After a doubtful run, a plausible one takes the line away.
  doubtfulRun();
  ASSERT_TRUE(lineShown());
  type("txtNz", "1");
  accept();
  run();
  EXPECT_FALSE(lineShown());
}

TEST_F(DoubtTest, TheRunsColumnInTheGridCarriesTheSentence) {
  accept();
  run();  // run 1: plausible
  doubtfulRun();
  const QString sentence = spoken(QAccessible::Name);
  ASSERT_FALSE(sentence.isEmpty());
  // Run 2 is the doubtful one: its heading and every data cell say why;
  // run 1 keeps its whole values alone.
  EXPECT_EQ(grdS()->cellToolTip(0, 2), sentence);
  EXPECT_EQ(grdS()->cellToolTip(0, 1), QString());
  for (int row = 1; row < grdS()->gridRowCount(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(grdS()->cellToolTip(row, 2).endsWith(sentence));
    EXPECT_FALSE(grdS()->cellToolTip(row, 1).contains(sentence));
    EXPECT_FALSE(grdS()->cellToolTip(row, 3).contains(sentence));
  }
  // A cell that shows text keeps its whole value first, and its text as ever.
  EXPECT_TRUE(grdS()->cellToolTip(1, 2).startsWith(QStringLiteral(" 20\n")));
  EXPECT_EQ(grdS()->cellText(1, 2), QStringLiteral(" 20"));
  // Erased with the grid's data.
  messages.answer(Answer::Yes);
  choose("mnuSOPSWPGridErase");
  EXPECT_EQ(grdS()->cellToolTip(0, 2), QString());
  EXPECT_EQ(grdS()->cellToolTip(1, 2), QString());
}

TEST_F(DoubtTest, TheReportCarriesTheSentenceUnderThePanes) {
  doubtfulRun();
  const QString sentence = spoken(QAccessible::Name);
  const QStringList lines = reportText().split(QStringLiteral("\r\n"));
  const qsizetype at = lines.indexOf(QStringLiteral("Warning: ") + sentence);
  ASSERT_GT(at, 0) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[at - 2].startsWith(QLatin1String("Orders processed / hr / picker"))) << lines[at - 2].toStdString();

  // The PDF draws it too, under the final pane.
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils, scripts/deps.sh) is needed";
  const QString pdf = dir.filePath("results.pdf");
  files.answer(pdf);
  choose("mnuPrintToFile");
  QProcess p;
  p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(" +"), " ");
  EXPECT_TRUE(text.contains(QStringLiteral("Warning: ") + QLatin1String(kMainAisleNegative).trimmed()))
      << text.toStdString();
}

TEST_F(DoubtTest, TheLineGoesWhenThePanesAreClearedAndHidesWithThem) {
  enum class After { Withdrawn, Hidden, Shown };
  struct Case {
    const char* name;
    std::function<void(DoubtTest&)> act;
    After after;
  };
  const Case cases[] = {
      {"New", [](DoubtTest& t) { t.choose("mnuNew"); }, After::Withdrawn},
      {"another strategy", [](DoubtTest& t) { t.choose("mnuSWPwZoning"); }, After::Withdrawn},
      {"Clear Results Window", [](DoubtTest& t) { t.choose("mnuClearResultsWindow"); }, After::Withdrawn},
      {"Accept Input", [](DoubtTest& t) { t.accept(); }, After::Withdrawn},
      {"the final pane double-clicked",
       [](DoubtTest& t) { QTest::mouseDClick(t.pane("pctFinalValues"), Qt::LeftButton); }, After::Withdrawn},
      {"the input pane double-clicked",
       [](DoubtTest& t) { QTest::mouseDClick(t.pane("pctInputValues"), Qt::LeftButton); }, After::Shown},
      // Its emptied boxes fail their checks, which clears the panes.
      {"Clear Strategy", [](DoubtTest& t) { t.invoke("mnuClearStrategy_Click"); }, After::Withdrawn},
      {"the grid shown", [](DoubtTest& t) { t.choose("mnuSOPSWPGrid"); }, After::Hidden},
      {"the grid shown and hidden again",
       [](DoubtTest& t) {
         t.choose("mnuSOPSWPGrid");
         t.choose("mnuSOPSWPGridOff");
       },
       After::Shown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    doubtfulRun();
    ASSERT_TRUE(lineShown());
    messages.clear();
    c.act(*this);
    EXPECT_EQ(lineShown(), c.after == After::Shown);
    EXPECT_EQ(spoken(QAccessible::Name).isEmpty(), c.after == After::Withdrawn);
  }
}

}  // namespace
}  // namespace veq::ui::testing
