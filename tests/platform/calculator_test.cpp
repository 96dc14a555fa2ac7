/*
 * Drives CalculatorLauncher through FakeWindowSystem, an in-memory desktop, and checks which
 * window it activates, which programs it starts and what it answers. The fixture hands the fake to
 * the launcher but keeps a raw pointer to it. Each test arranges windows and installed programs on
 * the fake, calls launch() with the event loop running, then inspects what the fake recorded. The
 * fake's windows() acts as the clock for a started program: each listing counts down that
 * program's pending window until the window joins onScreen. Pids come from the start order, so the
 * first started program has pid 1001 and window id 10010, the numbers the tests expect.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <map>

#include "platform/calculator.h"

namespace veq::platform {
namespace {

using namespace std::chrono_literals;

// A desktop in memory: windows on screen, installed programs, and what each
// program does once started.
class FakeWindowSystem final : public WindowSystem {
 public:
  // Describes how one installed program behaves when startProgram runs it; a default Program
  // starts, keeps running and opens no window.
  struct Program {
    bool starts = true;
    std::optional<QString> windowTitle;  // the window it opens, if any
    bool namesItsProcess = false;        // its window carries its pid
    int listingsBeforeWindow = 0;        // how long its window takes to appear
    bool keepsRunning = true;
  };

  static Program unstartable() {
    Program p;
    p.starts = false;
    return p;
  }

  bool listable = true;
  bool activationFails = false;
  std::vector<WindowInfo> onScreen;
  std::map<QString, Program> installed;  // by name

  std::vector<quint64> activated;
  QStringList startedPaths;

  bool canListWindows() override { return listable; }

  std::vector<WindowInfo> windows() override {
    // Each pending window counts down once per listing and is added when the count passes zero, so
    // listingsLeft 3 adds it on the fourth call. The count then stays negative and never matches
    // again, so each window is added once.
    for (auto& p : pending_)
      if (p.listingsLeft-- == 0) onScreen.push_back(p.window);
    return onScreen;
  }

  bool activate(quint64 id) override {
    if (activationFails) return false;
    activated.push_back(id);
    return true;
  }

  // An installed name maps to /usr/bin/<name>; an empty path means the program is not installed.
  QString findProgram(const QString& name) override { return installed.count(name) ? "/usr/bin/" + name : QString(); }

  std::optional<qint64> startProgram(const QString& path) override {
    // Strips the /usr/bin/ prefix that findProgram added; at() throws for a name that is not in
    // installed.
    const Program& program = installed.at(path.mid(QString("/usr/bin/").size()));
    if (!program.starts) return std::nullopt;
    startedPaths << path;
    // The pid is taken after appending, so the first started program gets 1001 and the second
    // 1002.
    const qint64 pid = 1000 + startedPaths.size();
    if (program.keepsRunning) running_.push_back(pid);
    if (program.windowTitle) {
      // The window id is ten times the pid, 10010 for pid 1001. Its pid field is 0 unless the
      // program names its process.
      WindowInfo w{quint64(pid) * 10, *program.windowTitle, program.namesItsProcess ? pid : 0};
      pending_.push_back({w, program.listingsBeforeWindow});
    }
    return pid;
  }

  bool isRunning(qint64 pid) override { return std::find(running_.begin(), running_.end(), pid) != running_.end(); }

  // Makes every started program count as ended for isRunning; windows already listed stay in
  // onScreen.
  void endAll() { running_.clear(); }

 private:
  struct Pending {
    WindowInfo window;
    int listingsLeft;
  };
  std::vector<Pending> pending_;
  std::vector<qint64> running_;
};

// Records what one launch answered: found stays empty until the callback runs, and answers counts
// the calls, so a duplicate answer shows up.
struct Launch {
  std::optional<bool> found;
  int answers = 0;
};

class CalculatorLauncherTest : public ::testing::Test {
 protected:
  CalculatorLauncherTest() {
    auto system = std::make_unique<FakeWindowSystem>();
    // The launcher owns the fake after the move; this pointer stays valid only as long as launcher
    // lives.
    fake = system.get();
    CalculatorOptions options;
    // The tests expect these names to be tried in this order, so kcalc is chosen over xcalc when
    // both are installed.
    options.programs = {"gnome-calculator", "kcalc", "xcalc"};
    // A short timeout and a one-millisecond poll keep every wait in these tests to milliseconds.
    options.startTimeout = 50ms;
    options.pollInterval = 1ms;
    launcher = std::make_unique<CalculatorLauncher>(std::move(system), options);
  }

  // Launches and waits for the answer, the event loop running meanwhile.
  Launch launch() {
    Launch result;
    // The callback captures result by reference, so the answer has to arrive before this function
    // returns; the wait below either sees it or fails.
    launcher->launch(&context, [&result](bool found) {
      result.found = found;
      ++result.answers;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.found.has_value(); }, 10000));
    QTest::qWait(5);  // a second answer would arrive here
    return result;
  }

  QObject context;
  FakeWindowSystem* fake = nullptr;
  std::unique_ptr<CalculatorLauncher> launcher;
};

// The cases expect an exact title to win over any prefix match, and the earliest prefix match to
// win otherwise. A title that only contains the word, or differs from it in case, gives no match.
TEST(FindByTitle, ExactTitleFirstThenATitleBeginningWithIt) {
  const struct {
    const char* name;
    std::vector<WindowInfo> windows;
    quint64 expected;  // 0: none
  } cases[] = {
      {"exact", {{1, "Editor", 0}, {2, "Calculator", 0}}, 2},
      {"exact wins over an earlier prefix", {{1, "Calculator - Scientific", 0}, {2, "Calculator", 0}}, 2},
      {"prefix", {{1, "Calculatrice", 0}, {3, "Calculator - Basic", 0}}, 3},
      {"first of two prefixes", {{4, "Calculator 1", 0}, {5, "Calculator 2", 0}}, 4},
      {"title inside another is no match", {{1, "My Calculator", 0}}, 0},
      {"case matters", {{1, "calculator", 0}}, 0},
      {"nothing on screen", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowInfo* w = findByTitle(c.windows, "Calculator");
    EXPECT_EQ(w ? w->id : 0, c.expected);
  }
}

TEST_F(CalculatorLauncherTest, ActivatesARunningCalculatorAndStartsNothing) {
  fake->onScreen = {{7, "Terminal", 0}, {9, "Calculator", 0}};
  fake->installed["xcalc"] = {};
  const Launch l = launch();
  EXPECT_EQ(l.found, true);
  EXPECT_EQ(l.answers, 1);
  EXPECT_EQ(fake->activated, std::vector<quint64>{9});
  EXPECT_TRUE(fake->startedPaths.isEmpty());
}

// The test checks that the launcher starts only the first installed program in its list and
// activates that program's window once it appears.
TEST_F(CalculatorLauncherTest, StartsTheFirstInstalledCalculatorAndActivatesItsWindowOnceShown) {
  // kcalc's window appears only on the fourth listing, so the launcher has to keep polling; xcalc,
  // later in the list, is never started.
  fake->installed["kcalc"] = {.windowTitle = "Calculator", .listingsBeforeWindow = 3};
  fake->installed["xcalc"] = {.windowTitle = "Calculator"};
  const Launch l = launch();
  EXPECT_EQ(l.found, true);
  EXPECT_EQ(l.answers, 1);
  EXPECT_EQ(fake->startedPaths, QStringList{"/usr/bin/kcalc"});
  EXPECT_EQ(fake->activated, std::vector<quint64>{10010});
}

TEST_F(CalculatorLauncherTest, FindsTheStartedCalculatorByItsProcessWhenItsTitleDiffers) {
  // The title KCalc does not match, so only the window's pid 1001 ties it to the started program.
  fake->installed["kcalc"] = {.windowTitle = "KCalc", .namesItsProcess = true, .listingsBeforeWindow = 1};
  EXPECT_EQ(launch().found, true);
  EXPECT_EQ(fake->activated, std::vector<quint64>{10010});
}

TEST_F(CalculatorLauncherTest, TriesTheNextInstalledCalculatorWhenOneDoesNotStart) {
  // gnome-calculator fails to start and kcalc is not installed, which leaves xcalc.
  fake->installed["gnome-calculator"] = FakeWindowSystem::unstartable();
  fake->installed["xcalc"] = {.windowTitle = "Calculator"};
  EXPECT_EQ(launch().found, true);
  EXPECT_EQ(fake->startedPaths, QStringList{"/usr/bin/xcalc"});
}

TEST_F(CalculatorLauncherTest, NotFoundWhenNoCalculatorCanBeStarted) {
  const struct {
    const char* name;
    std::map<QString, FakeWindowSystem::Program> installed;
  } cases[] = {
      {"none installed", {}},
      {"installed but not startable",
       {{"kcalc", FakeWindowSystem::unstartable()}, {"xcalc", FakeWindowSystem::unstartable()}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's launcher is reused across cases; only the installed programs are replaced.
    fake->installed = c.installed;
    const Launch l = launch();
    EXPECT_EQ(l.found, false);
    EXPECT_EQ(l.answers, 1);
    EXPECT_TRUE(fake->activated.empty());
  }
}

TEST_F(CalculatorLauncherTest, NotFoundWhenTheStartedCalculatorNeverShowsAWindowAndEnds) {
  // No window ever appears and the process is not running, so the launcher has to give up.
  fake->installed["xcalc"] = {.windowTitle = std::nullopt, .keepsRunning = false};
  const Launch l = launch();
  EXPECT_EQ(l.found, false);
  EXPECT_EQ(l.answers, 1);
  EXPECT_EQ(fake->startedPaths.size(), 1);
}

TEST_F(CalculatorLauncherTest, AStartedCalculatorThatRunsCountsAsFoundWhereWindowsCannotBeSeen) {
  // With windows unlistable, a started process that is still running is the only sign of success.
  fake->listable = false;
  fake->installed["xcalc"] = {.windowTitle = "Calculator"};
  EXPECT_EQ(launch().found, true);
  EXPECT_TRUE(fake->activated.empty());
  // The second command starts no other.
  EXPECT_EQ(launch().found, true);
  EXPECT_EQ(fake->startedPaths.size(), 1);
}

TEST_F(CalculatorLauncherTest, ASecondLaunchActivatesTheSameCalculatorAndStartsNoOther) {
  fake->installed["kcalc"] = {.windowTitle = "KCalc", .namesItsProcess = true};
  ASSERT_EQ(launch().found, true);
  EXPECT_EQ(launch().found, true);
  EXPECT_EQ(fake->startedPaths.size(), 1);
  // Both launches activate window 10010, the one the first launch started.
  EXPECT_EQ(fake->activated, (std::vector<quint64>{10010, 10010}));
}

TEST_F(CalculatorLauncherTest, ASecondLaunchWaitsForTheStartedCalculatorWhoseWindowIsNotSeen) {
  // A calculator whose window neither carries the title nor names its process.
  fake->installed["xcalc"] = {.windowTitle = "xcalc"};
  ASSERT_EQ(launch().found, true);
  EXPECT_EQ(launch().found, true);
  EXPECT_EQ(fake->startedPaths.size(), 1);
}

TEST_F(CalculatorLauncherTest, StartsAgainOnceTheStartedCalculatorHasEnded) {
  fake->installed["xcalc"] = {.windowTitle = "xcalc"};
  ASSERT_EQ(launch().found, true);
  // Ends the process and removes its window, so the second launch sees nothing left of the first.
  fake->endAll();
  fake->onScreen.clear();
  EXPECT_EQ(launch().found, true);
  EXPECT_EQ(fake->startedPaths.size(), 2);
}

TEST_F(CalculatorLauncherTest, StartsOneWhenActivationFails) {
  fake->onScreen = {{9, "Calculator", 0}};
  fake->activationFails = true;
  // Activating window 9 fails, so the launcher falls back to starting xcalc, which shows no window
  // and ends.
  fake->installed["xcalc"] = {.windowTitle = std::nullopt, .keepsRunning = false};
  EXPECT_EQ(launch().found, false);
  EXPECT_EQ(fake->startedPaths.size(), 1);
}

TEST_F(CalculatorLauncherTest, LaunchesDuringTheWaitShareItsAnswer) {
  // The window needs five listings, so the second launch arrives while the first is still waiting.
  fake->installed["xcalc"] = {.windowTitle = "Calculator", .listingsBeforeWindow = 5};
  Launch first, second;
  launcher->launch(&context, [&](bool found) {
    first.found = found;
    ++first.answers;
  });
  launcher->launch(&context, [&](bool found) {
    second.found = found;
    ++second.answers;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.found && second.found; }, 10000));
  EXPECT_EQ(first.found, true);
  EXPECT_EQ(second.found, true);
  // Each callback runs once, and only one program is started, so both launches share the one wait.
  EXPECT_EQ(first.answers + second.answers, 2);
  EXPECT_EQ(fake->startedPaths.size(), 1);
}

TEST_F(CalculatorLauncherTest, NoAnswerToAContextThatIsGone) {
  fake->installed["xcalc"] = {.windowTitle = "Calculator", .listingsBeforeWindow = 2};
  bool answered = false;
  auto gone = std::make_unique<QObject>();
  launcher->launch(gone.get(), [&](bool) { answered = true; });
  // The context is destroyed before the event loop runs, so its callback must never be called.
  gone.reset();
  // A later launch shows when the shared wait has ended.
  const Launch l = launch();
  EXPECT_EQ(l.found, true);
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace veq::platform
