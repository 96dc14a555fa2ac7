// The background job: a result reaches the window's thread, a cancelled job
// stops at its next check, a superseded job's result is dropped, and a job
// that goes away while working stops its work before it is gone.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "ui/backgroundjob.h"

namespace veq::ui {
namespace {

// Spins until cancelled, reporting each pass; never ends on its own.
int untilCancelled(const JobControl& control, std::atomic<bool>& started) {
  // The count of loop passes is what each test receives as the result, so a job that is cancelled
  // before its first pass still yields 0.
  int passes = 0;
  // This is set before the loop so a test can wait until the worker is really running before it
  // cancels, replaces or destroys the job.
  started = true;
  while (!control.cancel.load()) {
    ++passes;
    control.progress(static_cast<std::uint64_t>(passes), 0);
    // Yielding on each pass keeps the busy loop from holding the processor while the test's thread
    // polls.
    QThread::yieldCurrentThread();
  }
  return passes;
}

TEST(BackgroundJob, DeliversResultAndProgressOnTheWindowsThread) {
  struct Case {
    const char* name;
    int input;
    int expected;
  };
  // Each input is squared, so 300 gives 90'000; the zero case shows that a result of 0 still
  // arrives, because the optional tells a delivered 0 apart from no delivery.
  const Case cases[] = {{"zero", 0, 0}, {"small", 7, 49}, {"larger", 300, 90'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackgroundJob job;
    std::vector<std::uint64_t> progress;
    QThread* progressThread = nullptr;
    // The thread is recorded inside the slot so the test can check that progress was handled on
    // the test's thread, not the worker's.
    QObject::connect(&job, &BackgroundJob::progressed, [&](std::uint64_t done, std::uint64_t total) {
      progressThread = QThread::currentThread();
      // Done and total are packed into one number so the vector checks both and their order:
      // progress(2, 2) becomes 2 * 1000 + 2 = 2002. This holds only while total stays below 1000.
      progress.push_back(done * 1000 + total);
    });
    std::optional<int> result;
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    // The case's input is copied to a local so the work lambda captures a plain int by value.
    const int input = c.input;
    job.start<int>(
        [input, &workThread](const JobControl& control) {
          workThread = QThread::currentThread();
          control.progress(1, 2);
          control.progress(2, 2);
          return input * input;
        },
        [&](int& value) {
          doneThread = QThread::currentThread();
          result = value;
        });
    // QTRY_VERIFY runs the event loop while it polls, which lets the queued result and progress
    // reach this thread.
    QTRY_VERIFY(result.has_value());
    EXPECT_EQ(*result, c.expected);
    EXPECT_FALSE(job.busy());
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_EQ(doneThread, QThread::currentThread());
    // Progress posted before the result arrives before it, in order.
    EXPECT_EQ(progress, (std::vector<std::uint64_t>{1002, 2002}));
    EXPECT_EQ(progressThread, QThread::currentThread());
  }
}

TEST(BackgroundJob, CancelStopsTheWorkAndStillDeliversWhatItMade) {
  BackgroundJob job;
  std::atomic<bool> started = false;
  std::optional<int> passes;
  job.start<int>([&started](const JobControl& control) { return untilCancelled(control, started); },
                 [&passes](int& value) { passes = value; });
  QTRY_VERIFY(started.load());
  EXPECT_TRUE(job.busy());
  job.cancel();
  QTRY_VERIFY(!job.busy());
  QTRY_VERIFY(passes.has_value());
  // Zero is allowed, because the cancel may land before the loop's first pass.
  EXPECT_GE(*passes, 0);
}

TEST(BackgroundJob, ALaterJobSupersedesTheOneBefore) {
  BackgroundJob job;
  std::atomic<bool> started = false;
  std::vector<int> delivered;
  // The first job's result is forced to -1, so any delivery from the superseded job would show up
  // in the vector as -1 beside the 2.
  job.start<int>([&started](const JobControl& control) { return untilCancelled(control, started) * 0 - 1; },
                 [&delivered](int& value) { delivered.push_back(value); });
  QTRY_VERIFY(started.load());
  // The second start comes while the first job is still spinning.
  job.start<int>([](const JobControl&) { return 2; }, [&delivered](int& value) { delivered.push_back(value); });
  QTRY_VERIFY(!delivered.empty());
  QTRY_VERIFY(!job.busy());
  // Draining the leftover events gives a late -1 a chance to arrive before the final check.
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered, std::vector<int>{2});
}

TEST(BackgroundJob, StopWaitsForTheWorkerAndTheLatestResultStillArrives) {
  BackgroundJob job;
  std::atomic<bool> started = false;
  std::optional<int> passes;
  job.start<int>([&started](const JobControl& control) { return untilCancelled(control, started); },
                 [&passes](int& value) { passes = value; });
  QTRY_VERIFY(started.load());
  job.stop();
  // This is checked at once rather than with QTRY, because stop is expected to return only after
  // the worker has ended.
  EXPECT_FALSE(job.busy());
  QTRY_VERIFY(passes.has_value());
}

TEST(BackgroundJob, GoingAwayWhileWorkingStopsTheWorkAndDropsItsResult) {
  // The flag is held by a shared pointer captured by value, so the work lambda owns its own
  // reference to it.
  auto stopped = std::make_shared<std::atomic<bool>>(false);
  std::atomic<bool> started = false;
  bool delivered = false;
  {
    BackgroundJob job;
    job.start<int>(
        [&started, stopped](const JobControl& control) {
          const int passes = untilCancelled(control, started);
          stopped->store(true);
          return passes;
        },
        [&delivered](int&) { delivered = true; });
    // Leaving the scope destroys the job while its work is still spinning.
    QTRY_VERIFY(started.load());
  }
  // The destructor waited for the work to end.
  EXPECT_TRUE(stopped->load());
  // Running the pending events shows that the result was dropped, not merely still queued.
  QCoreApplication::processEvents();
  EXPECT_FALSE(delivered);
}

}  // namespace
}  // namespace veq::ui
