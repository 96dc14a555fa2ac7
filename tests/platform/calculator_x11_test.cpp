// The X11 calculator service against a real X server of its own (Xvfb, no
// window manager) and the real xcalc, whose window is titled "Calculator".
#include <gtest/gtest.h>
#include <signal.h>
#include <xcb/xcb.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <cstring>

#include "platform/calculator.h"

namespace veq::platform {
namespace {

using namespace std::chrono_literals;

class X11CalculatorTest : public ::testing::Test {
 protected:
  // Skips rather than fails where Xvfb or xcalc is missing. It then starts a private server and
  // connects to the root window of its first screen.
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    if (QStandardPaths::findExecutable("xcalc").isEmpty()) GTEST_SKIP() << "xcalc is not installed";
    // The server picks a free display itself and writes its number to stdout.
    server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "800x600x24"});
    ASSERT_TRUE(server_.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server_.canReadLine(); }, 20000)) << "Xvfb gave no display";
    // The printed number becomes a display name such as :5, used by both xcb and xcalc.
    display_ = ":" + QString::fromLatin1(server_.readLine().trimmed());
    conn_ = xcb_connect(display_.toLatin1().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(conn_));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
  }

  void TearDown() override {
    // The calculator the launcher started is not a QProcess of this fixture, so it is ended by its
    // pid.
    if (startedPid_ > 0) ::kill(static_cast<pid_t>(startedPid_), SIGTERM);
    // The calculator is stopped before the server. Each gets SIGTERM first, then SIGKILL if it has
    // not finished after five seconds.
    for (QProcess* p : {&calculator_, &server_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(5000)) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
    if (conn_) xcb_disconnect(conn_);
  }

  void startXcalc() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    calculator_.setProcessEnvironment(env);
    calculator_.start("xcalc", {});
    ASSERT_TRUE(calculator_.waitForStarted(10000));
    // Returns only once xcalc has mapped a window titled Calculator, so each test finds that
    // window on the stack.
    ASSERT_TRUE(QTest::qWaitFor([&] { return topWindowTitled("Calculator") != XCB_WINDOW_NONE; }, 20000));
  }

  // A top-level window of ours with a title, shown or not.
  xcb_window_t makeWindow(const char* title, bool mapped) {
    const xcb_window_t w = xcb_generate_id(conn_);
    xcb_create_window(conn_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 200, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // Sets WM_NAME as an 8-bit STRING, the property that title() reads back.
    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(std::strlen(title)), title);
    if (mapped) xcb_map_window(conn_, w);
    sync();
    return w;
  }

  // A GetInputFocus round trip. The server handles requests in order, so every request sent before
  // has been processed when this returns.
  void sync() { std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr)); }

  QByteArray title(xcb_window_t w) {
    auto* r =
        xcb_get_property_reply(conn_, xcb_get_property(conn_, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 1024), nullptr);
    QByteArray t = r ? QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r))
                     : QByteArray();
    std::free(r);
    return t;
  }

  bool viewable(xcb_window_t w) {
    auto* r = xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, w), nullptr);
    // Viewable means the window and all its ancestors are mapped, so an unmapped window from
    // makeWindow never counts.
    const bool v = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return v;
  }

  // Children of the root, bottom of the stack first.
  std::vector<xcb_window_t> stack() {
    auto* r = xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root_), nullptr);
    std::vector<xcb_window_t> out(xcb_query_tree_children(r),
                                  xcb_query_tree_children(r) + xcb_query_tree_children_length(r));
    std::free(r);
    return out;
  }

  // Walks the stack from the bottom and returns the first viewable child of the root whose title
  // equals t exactly, or XCB_WINDOW_NONE.
  xcb_window_t topWindowTitled(const char* t) {
    for (xcb_window_t w : stack())
      if (viewable(w) && title(w) == t) return w;
    return XCB_WINDOW_NONE;
  }

  xcb_window_t focus() {
    auto* r = xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr);
    const xcb_window_t f = r ? r->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(r);
    return f;
  }

  // Uses a fresh context for each call. It gives up after 30 seconds and counts a missing answer
  // as false.
  bool launch(CalculatorLauncher& launcher) {
    std::optional<bool> found;
    QObject context;
    launcher.launch(&context, [&](bool f) { found = f; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return found.has_value(); }, 30000));
    return found.value_or(false);
  }

  QProcess server_;
  QProcess calculator_;
  QString display_;
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  // Holds the pid of the calculator the launcher started, for TearDown to end; 0 when there is
  // none.
  qint64 startedPid_ = 0;
};

TEST_F(X11CalculatorTest, ARunningCalculatorIsRaisedAndGetsTheFocus) {
  // A hidden window with the same title must not be chosen.
  const xcb_window_t hidden = makeWindow("Calculator", false);
  startXcalc();
  const xcb_window_t calc = topWindowTitled("Calculator");
  // Other is created after xcalc, so it sits above xcalc in the stack and is then given the focus.
  const xcb_window_t other = makeWindow("Other", true);
  xcb_set_input_focus(conn_, XCB_INPUT_FOCUS_POINTER_ROOT, other, XCB_CURRENT_TIME);
  sync();
  ASSERT_EQ(focus(), other);

  CalculatorOptions options;  // nothing to start: only activation can succeed
  CalculatorLauncher launcher(makeX11WindowSystem(display_), options);
  EXPECT_TRUE(launch(launcher));

  // Activation has to move the focus to xcalc's window and raise it above Other; the last viewable
  // child of the root is the topmost.
  EXPECT_EQ(focus(), calc);
  EXPECT_NE(focus(), hidden);
  std::vector<xcb_window_t> shown;
  for (xcb_window_t w : stack())
    if (viewable(w)) shown.push_back(w);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), calc) << "the calculator is not on top";
  EXPECT_FALSE(launcher.startedPid());
}

TEST_F(X11CalculatorTest, StartsTheCalculatorWhenNoneRunsAndFocusesItsWindow) {
  CalculatorOptions options;
  // The first name is not installed, so the launcher has to fall through to xcalc.
  options.programs = {"no-such-calculator", "xcalc"};
  CalculatorLauncher launcher(makeX11WindowSystem(display_), options);
  EXPECT_TRUE(launch(launcher));
  ASSERT_TRUE(launcher.startedPid());
  // Recorded so that TearDown can end the process the launcher started.
  startedPid_ = *launcher.startedPid();

  const xcb_window_t calc = topWindowTitled("Calculator");
  ASSERT_NE(calc, XCB_WINDOW_NONE);
  EXPECT_EQ(focus(), calc);
  // The second command finds it again and starts no other.
  EXPECT_TRUE(launch(launcher));
  EXPECT_EQ(launcher.startedPid(), startedPid_);
}

}  // namespace
}  // namespace veq::platform
