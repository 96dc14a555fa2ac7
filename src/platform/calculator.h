#pragma once
// Bringing up the system calculator: activate a running one by its window
// title, or start one and wait for its window without blocking the event loop.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace veq::platform {

// What the window uses.
class CalculatorService {
 public:
  virtual ~CalculatorService() = default;
  // Activates or starts the calculator and later calls done(found) once, on
  // the event loop's thread; done may run before launch returns. done is
  // dropped if context is destroyed first.
  virtual void launch(QObject* context, std::function<void(bool found)> done) = 0;
};

// A top-level window a user can see.
struct WindowInfo {
  quint64 id = 0;
  QString title;
  qint64 pid = 0;  // owning process where the window tells it, else 0
};

// The operating-system access the launcher needs, small enough to fake.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // False where other programs' windows cannot be seen (no X connection).
  virtual bool canListWindows() = 0;
  virtual std::vector<WindowInfo> windows() = 0;
  // Brings the window to the front with the input focus.
  virtual bool activate(quint64 id) = 0;
  // The full path of an installed program, or empty.
  virtual QString findProgram(const QString& name) = 0;
  // Starts the program detached in a normal window; its pid, or nothing.
  virtual std::optional<qint64> startProgram(const QString& path) = 0;
  virtual bool isRunning(qint64 pid) = 0;
};

struct CalculatorOptions {
  QString title = QStringLiteral("Calculator");
  QStringList programs;  // tried in order; the first installed one is started
  std::chrono::milliseconds startTimeout{5000};
  std::chrono::milliseconds pollInterval{100};
};

// The programs tried on this operating system.
QStringList defaultCalculatorPrograms();

// Among windows, the one titled exactly title, else the first whose title
// begins with it; nullptr when there is none.
const WindowInfo* findByTitle(const std::vector<WindowInfo>& windows, const QString& title);

// The launch algorithm over any WindowSystem. A calculator it started is
// remembered: while it runs, a later launch activates it and starts no other,
// and it counts as found even where its window cannot be seen.
class CalculatorLauncher final : public CalculatorService {
 public:
  explicit CalculatorLauncher(std::unique_ptr<WindowSystem> system, CalculatorOptions options = {});
  ~CalculatorLauncher() override;

  void launch(QObject* context, std::function<void(bool found)> done) override;

  // The calculator this launcher started, if any (tests end it).
  std::optional<qint64> startedPid() const { return started_; }

 private:
  struct Waiter {
    QPointer<QObject> context;
    bool hadContext = false;
    std::function<void(bool)> done;
  };

  bool activateExisting();
  bool startCalculator();
  void poll();
  void finish(bool found);

  std::unique_ptr<WindowSystem> system_;
  CalculatorOptions options_;
  std::optional<qint64> started_;
  std::vector<Waiter> waiters_;
  std::unique_ptr<QTimer> timer_;
  std::chrono::steady_clock::time_point deadline_;
};

// The X11 window system on the named display (empty: $DISPLAY). Programs it
// starts are told the same display.
std::unique_ptr<WindowSystem> makeX11WindowSystem(const QString& displayName = {});

// The calculator of this desktop.
std::unique_ptr<CalculatorService> makeSystemCalculator();

}  // namespace veq::platform
