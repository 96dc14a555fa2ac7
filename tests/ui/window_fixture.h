#pragma once
// A fresh window per test on the offscreen platform, with scripted message
// boxes and helpers that act as a user would: typing, leaving a box,
// double-clicking, choosing menu items.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string_view>

#include "fakes.h"
#include "ui/mainwindow.h"
#include "ui/menutable.h"
#include "ui/resultpane.h"

namespace veq::ui::testing {

class WindowTest : public ::testing::Test {
 public:
  void SetUp() override { window = std::make_unique<MainWindow>(Services{&messages, &files, nullptr, nullptr}); }
  void TearDown() override { window.reset(); }

  // A new window, as at program start, for the next case of a table.
  void restart() {
    window.reset();
    SetUp();
  }

  template <class T = QWidget>
  T* widget(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QLineEdit* box(const char* name) const { return widget<QLineEdit>(name); }
  ResultPane* pane(const char* name) const { return widget<ResultPane>(name); }
  QAction* action(const char* name) const {
    QAction* a = window->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // Triggers a menu item as a click would; a disabled item does nothing.
  void choose(const char* name) const { action(name)->trigger(); }
  // Runs the command of a menu item that no visible item reaches; the
  // handler is named after its item ("mnuSave_Click").
  void invoke(const char* handler) const {
    const std::string_view item = std::string_view(handler).substr(0, std::string_view(handler).rfind("_Click"));
    ASSERT_TRUE(window->handles(menuIdNamed(item))) << handler;
    window->runCommand(menuIdNamed(item));
  }
  void accept() const { widget<QPushButton>("cmdInputValuesAccept")->click(); }
  void run() const { choose("mnuPerformAnalysis"); }
  // Check by Simulation on a run of the default inputs, opened from the
  // right-click menu as a user opens it (the menu sets its items' states as
  // it opens); null if it did not open.
  SimulationDialog* openSimulation() const {
    accept();
    run();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("windowMenu"));
    emit menu->aboutToShow();
    for (QAction* a : menu->actions())
      if (a->text() == QStringLiteral("Check by &Simulation...")) a->trigger();
    return window->simulationDialog();
  }
  // From the start-up set-up to this strategy with its default inputs.
  void chooseFreshStrategy(const char* item) const {
    invoke("mnuClearStrategy_Click");
    choose(item);
    invoke("mnuAcceptDefaults_Click");
  }

  // Makes the window the active one, so that focus moves as for a user.
  void activate() const {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Selects the whole text of a box and types over it key by key; every key
  // runs the change rule.
  void type(const char* name, const QString& text) const {
    QLineEdit* b = box(name);
    b->setFocus(Qt::OtherFocusReason);
    b->selectAll();
    if (text.isEmpty())
      QTest::keyClick(b, Qt::Key_Backspace);
    else
      QTest::keyClicks(b, text);
  }
  // Moves the focus from the box to another control, as a click would.
  void leave(const char* name) const {
    QLineEdit* b = box(name);
    b->setFocus(Qt::OtherFocusReason);
    widget<QPushButton>("cmdInputValuesAccept")->setFocus(Qt::MouseFocusReason);
  }
  void doubleClick(const char* name) const { QTest::mouseDClick(box(name), Qt::LeftButton); }

  FakeMessages messages;
  FakeFiles files;
  std::unique_ptr<MainWindow> window;
};

}  // namespace veq::ui::testing

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << "{";
  for (const QString& s : list) *os << "\n  \"" << s.toStdString() << '"';
  *os << "\n}";
}
