// "Load Order History..." in the window menu: a real excerpt read off the
// window's thread and profiled, its columns changeable, its suggested inputs
// typed into the boxes, a bad file reported with its name and line, and a
// long read that Cancel and closing stop.
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ui/orderhistorydialog.h"
#include "window_fixture.h"

namespace veq::ui::testing {
namespace {

// The macro and the literal join into one string, so the path points into the source tree's
// checked-in excerpt.
const QString kExcerpt = QStringLiteral(VEQ_TEST_SOURCE_DIR "/tests/data/orders/online-retail-excerpt.csv");

// The helpers below build on the window, the answered file dialogs and the message log of
// WindowTest.
class OrderHistoryTest : public WindowTest {
 public:
  // Finds the item by its full text, "&" mnemonic marker included, so a change of wording or
  // mnemonic makes the lookup fail with a recorded failure and a null result.
  QAction* loadItem() const {
    auto* menu = window->findChild<QMenu*>(QStringLiteral("windowMenu"));
    for (QAction* a : menu->actions())
      if (a->text() == QStringLiteral("Load &Order History...")) return a;
    ADD_FAILURE() << "no Load Order History... item";
    return nullptr;
  }
  // Opens the dialog from the menu with the file answered, and waits for the reading.
  OrderHistoryDialog* openWith(const QString& path) {
    // The answer has to be queued before the item is triggered, since triggering asks for a file
    // name at once.
    files.answer(path);
    loadItem()->trigger();
    OrderHistoryDialog* dialog = window->orderHistoryDialog();
    EXPECT_NE(dialog, nullptr);
    // The reading runs off the window's thread; the QTRY macro keeps processing events for up to
    // 30 s, which lets the finished result reach the dialog and clear pending().
    if (dialog) waitFor(dialog);
    return dialog;
  }
  static void waitFor(OrderHistoryDialog* dialog) { QTRY_VERIFY_WITH_TIMEOUT(!dialog->pending(), 30'000); }
  // figuresText holds one "label<TAB>value" line per figure; requiring the tab after the label
  // keeps "Lines" from matching "Lines per order: mean", and the value is the text after that tab.
  static QString figure(OrderHistoryDialog* dialog, const QString& label) {
    for (const QString& line : dialog->figuresText().split(QLatin1Char('\n')))
      if (line.startsWith(label + QLatin1Char('\t'))) return line.mid(label.size() + 1);
    ADD_FAILURE() << "no figure " << label.toStdString();
    return {};
  }
  template <class T = QWidget>
  static T* part(OrderHistoryDialog* dialog, const char* name) {
    T* w = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // A fresh folder for each test, removed with the fixture.
  QTemporaryDir dir;
  QString write(const char* name, const QByteArray& bytes) const {
    const QString path = dir.filePath(QString::fromLatin1(name));
    // The QFile closes when it goes out of scope, so the bytes are on disk before the dialog reads
    // the returned path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
};

TEST_F(OrderHistoryTest, LoadsTheExcerptAndShowsItsProfile) {
  OrderHistoryDialog* dialog = openWith(kExcerpt);
  ASSERT_NE(dialog, nullptr);
  // Exactly one file request, with the order-history filter.
  ASSERT_EQ(files.log().size(), 1u);
  EXPECT_EQ(files.log().back().filter, QStringLiteral("Order history (*.csv *.txt *.tsv);;All files (*)"));
  EXPECT_EQ(messages.count(), 0u) << messages.texts().join(" | ").toStdString();

  struct Case {
    const char* label;
    const char* value;
  };
  // Worked check: 288 lines over 30 orders gives the mean 9.6 lines per order.
  const Case cases[] = {
      {"Orders", "30"},
      {"Lines", "288"},
      {"Distinct SKUs", "203"},
      {"Lines per order: mean", "9.6"},
      {"Lines per order: median", "8.5"},
      {"Lines per order: 90th percentile", "19"},
      {"Lines per order: maximum", "34"},
      {"Pieces per line: mean", "22.97"},
      {"Rows read", "298"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(figure(dialog, QString::fromLatin1(c.label)), QString::fromLatin1(c.value));
  }
  const QString leftOut = figure(dialog, QStringLiteral("Rows left out"));
  // The left-out figure gives the count first and names the line of the first row left out.
  EXPECT_TRUE(leftOut.startsWith(QStringLiteral("left out 9 rows"))) << leftOut.toStdString();
  EXPECT_TRUE(leftOut.contains(QStringLiteral("(first at line 143)"))) << leftOut.toStdString();
  // One share figure per entry of kSharePercents, each printed as a percentage.
  for (const unsigned p : orders::kSharePercents) {
    const QString share = figure(dialog, QStringLiteral("Top %1% of SKUs: share of lines").arg(p));
    EXPECT_TRUE(share.endsWith(QStringLiteral(" %"))) << share.toStdString();
  }

  // The columns used, among the file's headers.
  EXPECT_EQ(part<QComboBox>(dialog, "orderColumn")->currentText(), "InvoiceNo");
  EXPECT_EQ(part<QComboBox>(dialog, "skuColumn")->currentText(), "StockCode");
  EXPECT_EQ(part<QComboBox>(dialog, "qtyColumn")->currentText(), "Quantity");
  // Index 0 of the quantity box is the choice of no quantity column.
  EXPECT_EQ(part<QComboBox>(dialog, "qtyColumn")->itemText(0), "(none: one piece a line)");
  EXPECT_EQ(part<QComboBox>(dialog, "orderColumn")->count(), 8);

  // The suggestions with their derivations; the window keeps the history.
  auto* suggestions = part<QTableWidget>(dialog, "suggestionTable");
  ASSERT_EQ(suggestions->rowCount(), 3);
  EXPECT_EQ(suggestions->item(0, OrderHistoryDialog::Derivation)->text(), "203 distinct SKUs in 288 lines");
  // After a good load the window keeps the history and the file it came from.
  ASSERT_NE(window->orderHistory(), nullptr);
  EXPECT_EQ(window->orderHistory()->orderCount(), 30u);
  EXPECT_EQ(window->orderHistoryFile(), kExcerpt);
  // The popularity chart is expected to draw more than one series, the line-count chart exactly
  // one.
  EXPECT_GT(part<QChartView>(dialog, "popularityChart")->chart()->series().size(), 1);
  EXPECT_EQ(part<QChartView>(dialog, "lineCountChart")->chart()->series().size(), 1);
}

TEST_F(OrderHistoryTest, ChangingAColumnReadsTheFileAgain) {
  OrderHistoryDialog* dialog = openWith(kExcerpt);
  ASSERT_NE(dialog, nullptr);
  auto* qty = part<QComboBox>(dialog, "qtyColumn");
  // setCurrentIndex does not emit activated, which QComboBox emits only on user interaction, so
  // the test emits it to act as the user.
  qty->setCurrentIndex(0);
  emit qty->activated(0);
  // The re-read is expected to begin at once, before any event is processed.
  EXPECT_TRUE(dialog->pending());
  waitFor(dialog);
  EXPECT_EQ(messages.count(), 0u) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(qty->currentText(), "(none: one piece a line)");
  // Each row one piece: the cancellations count as lines too.
  EXPECT_EQ(figure(dialog, QStringLiteral("Pieces per line: mean")), "1.0");
  EXPECT_EQ(figure(dialog, QStringLiteral("Rows left out")), "no rows left out");

  auto* sku = part<QComboBox>(dialog, "skuColumn");
  // findText gives -1 when no header has that name, hence the check.
  const int description = sku->findText(QStringLiteral("Description"));
  ASSERT_GE(description, 0);
  sku->setCurrentIndex(description);
  emit sku->activated(description);
  waitFor(dialog);
  EXPECT_EQ(sku->currentText(), "Description");
  // The quantity choice made before survives the re-read started by the SKU box.
  EXPECT_EQ(qty->currentText(), "(none: one piece a line)");
}

TEST_F(OrderHistoryTest, UseTheseValuesTypesThemIntoTheBoxes) {
  OrderHistoryDialog* dialog = openWith(kExcerpt);
  ASSERT_NE(dialog, nullptr);
  // Cleared so only messages caused by the click are counted.
  messages.clear();
  part<QPushButton>(dialog, "usethesevalues")->click();
  EXPECT_EQ(box("txtS")->text(), "203");
  EXPECT_EQ(box("txtn")->text(), "9.6");
  EXPECT_EQ(box("txtNp")->text(), "22.97");
  // The typed text also reaches the window's state: S as an integer, Np as a double.
  EXPECT_EQ(window->state().S, 203);
  EXPECT_DOUBLE_EQ(window->state().Np, 22.97);
  EXPECT_EQ(messages.count(), 0u) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(part<QLabel>(dialog, "useNote")->text(), "Typed S = 203, n = 9.6, Np = 22.97.");

  // With no strategy no box is shown: each is skipped, and said so.
  invoke("mnuClearStrategy_Click");
  part<QPushButton>(dialog, "usethesevalues")->click();
  EXPECT_EQ(part<QLabel>(dialog, "useNote")->text(),
            "Skipped S, n, Np: the current strategy does not show their boxes.");
}

TEST_F(OrderHistoryTest, ABadFileIsReportedWithItsNameAndLine) {
  struct Case {
    const char* name;
    QByteArray bytes;  // empty: a folder of this name
    QStringList said;
  };
  const Case cases[] = {
      {"malformed.csv", "order,sku,qty\n1,A,2\n1,\"B,3\n", {"line 3", "quoted"}},
      {"no-sku.csv", "order,qty\n1,2\n", {"no SKU column", "Choose the SKU column"}},
      {"folder", "", {"it is a folder"}},
      {"unusable.csv", "order,sku,qty\n1,A,0\n2,B,-1\n", {"no usable order line"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from restart() with an empty message log, so each dialog and its report
    // belong to one case alone.
    restart();
    messages.clear();
    QString path;
    if (c.bytes.isEmpty()) {
      path = dir.filePath(QString::fromLatin1(c.name));
      ASSERT_TRUE(QDir().mkpath(path));
    } else {
      path = write(c.name, c.bytes);
    }
    OrderHistoryDialog* dialog = openWith(path);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(messages.count(), 1u);
    const QString text = messages.last().text;
    // The report names the file in the platform's native separators.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    for (const QString& s : c.said) EXPECT_TRUE(text.contains(s)) << text.toStdString();
    EXPECT_EQ(messages.last().title, "Load Order History...");
    // A failed read leaves the window with no history and the "use these values" button disabled.
    EXPECT_EQ(window->orderHistory(), nullptr);
    EXPECT_FALSE(part<QPushButton>(dialog, "usethesevalues")->isEnabled());
  }
}

TEST_F(OrderHistoryTest, CancelAndClosingStopALongRead) {
  // About 60 MB: far more than a read takes between two checks of the flag.
  QByteArray bytes = "order,sku,qty\n";
  const QByteArray row = "order-000000000001,sku-0000000000000000000000001,1\n";
  // Each row is 51 bytes, so about 1.18 million rows; reserving first avoids regrowing the buffer
  // on every append.
  bytes.reserve(60'000'000);
  while (bytes.size() < 60'000'000) bytes += row;
  const QString path = write("large.csv", bytes);

  // Opening the excerpt first gives a history on show that the cancelled reads must leave in
  // place.
  OrderHistoryDialog* dialog = openWith(kExcerpt);
  ASSERT_NE(dialog, nullptr);
  // The spy is attached before load so the finish signal cannot be missed.
  QSignalSpy finished(dialog, &OrderHistoryDialog::loadFinished);
  dialog->load(path);
  // working() is true straight after load, so the read is under way before any event is processed.
  ASSERT_TRUE(dialog->working());
  EXPECT_TRUE(part<QPushButton>(dialog, "cancel")->isEnabled());
  part<QPushButton>(dialog, "cancel")->click();
  // The 100 ms limit means Cancel has to stop the read at its next check of the flag, long before
  // the 60 MB are read.
  QTRY_VERIFY_WITH_TIMEOUT(!dialog->working(), 100);
  // The dialog also stops waiting, and loadFinished fires once for the cancelled read.
  QTRY_VERIFY(!dialog->pending());
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(part<QLabel>(dialog, "status")->text().startsWith(QStringLiteral("Cancelled")));
  // The history shown before stays.
  EXPECT_EQ(figure(dialog, QStringLiteral("Orders")), "30");
  EXPECT_EQ(window->orderHistoryFile(), kExcerpt);

  dialog->load(path);
  ASSERT_TRUE(dialog->working());
  dialog->close();
  // Checked with no wait: closing stops the read before close() returns.
  EXPECT_FALSE(dialog->working());
  // The window lets go of the dialog only later, hence the QTRY.
  QTRY_VERIFY(window->orderHistoryDialog() == nullptr);
  EXPECT_EQ(window->orderHistoryFile(), kExcerpt);
}

TEST_F(OrderHistoryTest, EveryControlHasAnAccessibleName) {
  OrderHistoryDialog* dialog = openWith(kExcerpt);
  ASSERT_NE(dialog, nullptr);
  int controls = 0;
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    // Only combo boxes, push buttons, tables, progress bars and chart views are counted.
    if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QPushButton*>(w) && !qobject_cast<QTableWidget*>(w) &&
        !qobject_cast<QProgressBar*>(w) && !qobject_cast<QChartView*>(w))
      continue;
    ++controls;
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
  // At least 11 such controls, so a control dropped from the dialog fails the test.
  EXPECT_GE(controls, 11);
  // The cells are plain text items.
  auto* figures = part<QTableWidget>(dialog, "profileTable");
  for (int r = 0; r < figures->rowCount(); ++r)
    for (int c = 0; c < figures->columnCount(); ++c) EXPECT_FALSE(figures->item(r, c)->text().isEmpty());
}

}  // namespace
}  // namespace veq::ui::testing
