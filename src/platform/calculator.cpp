#include "platform/calculator.h"

#include <QTimer>

namespace veq::platform {

QStringList defaultCalculatorPrograms() {
#ifdef Q_OS_WIN
  return {QStringLiteral("c:\\windows\\calc.exe")};
#else
  // Desktop calculators first, the bare X one last.
  return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),         QStringLiteral("mate-calc"),
          QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
#endif
}

const WindowInfo* findByTitle(const std::vector<WindowInfo>& windows, const QString& title) {
  for (const auto& w : windows)
    if (w.title == title) return &w;
  for (const auto& w : windows)
    if (w.title.startsWith(title)) return &w;
  return nullptr;
}

CalculatorLauncher::CalculatorLauncher(std::unique_ptr<WindowSystem> system, CalculatorOptions options)
    : system_(std::move(system)), options_(std::move(options)), timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(options_.pollInterval);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { poll(); });
}

CalculatorLauncher::~CalculatorLauncher() = default;

void CalculatorLauncher::launch(QObject* context, std::function<void(bool)> done) {
  waiters_.push_back({context, context != nullptr, std::move(done)});
  // A launch while a start is being waited for shares its answer rather than
  // starting a second calculator.
  if (timer_->isActive()) return;

  if (activateExisting()) return finish(true);

  const bool oursRuns = started_ && system_->isRunning(*started_);
  if (oursRuns && !system_->canListWindows()) return finish(true);
  if (!oursRuns) {
    started_.reset();
    if (!startCalculator()) return finish(false);
  }
  // Freshly started (or still starting): its window may take a while to map.
  deadline_ = std::chrono::steady_clock::now() + options_.startTimeout;
  timer_->start();
}

bool CalculatorLauncher::activateExisting() {
  if (!system_->canListWindows()) return false;
  const std::vector<WindowInfo> windows = system_->windows();
  const WindowInfo* found = findByTitle(windows, options_.title);
  // Calculators not titled "Calculator" (KCalc, galculator) are still found
  // when they are the one we started and they name their process.
  if (!found && started_) {
    for (const auto& w : windows)
      if (w.pid == *started_) {
        found = &w;
        break;
      }
  }
  return found && system_->activate(found->id);
}

bool CalculatorLauncher::startCalculator() {
  for (const QString& name : options_.programs) {
    const QString path = system_->findProgram(name);
    if (path.isEmpty()) continue;
    if (auto pid = system_->startProgram(path)) {
      started_ = *pid;
      return true;
    }
  }
  return false;
}

void CalculatorLauncher::poll() {
  if (activateExisting()) return finish(true);
  if (std::chrono::steady_clock::now() < deadline_) return;
  // No window seen in time, but a calculator we started and that still runs
  // is there for the user (or its window cannot be seen from here).
  finish(started_ && system_->isRunning(*started_));
}

void CalculatorLauncher::finish(bool found) {
  timer_->stop();
  std::vector<Waiter> waiters;
  waiters.swap(waiters_);
  for (auto& w : waiters)
    if (!w.hadContext || w.context) w.done(found);
}

std::unique_ptr<CalculatorService> makeSystemCalculator() {
  CalculatorOptions options;
  options.programs = defaultCalculatorPrograms();
  return std::make_unique<CalculatorLauncher>(makeX11WindowSystem(), std::move(options));
}

}  // namespace veq::platform
