#pragma once
// Work that must not hold the window: one worker thread runs the jobs one
// after another, each with a flag that asks it to stop and a way to report
// its progress. Progress and the result reach the window's thread through
// queued calls, so the callbacks may touch widgets. A new job supersedes the
// one before: that one is asked to stop and its result is dropped. Going
// away asks every job to stop and waits for the worker.

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace veq::ui {

// What a job sees while it works, on the worker thread.
struct JobControl {
  const std::atomic<bool>& cancel;  // set when the job is to stop at its next check
  // Posts progress to the window's thread; safe to call often.
  std::function<void(std::uint64_t done, std::uint64_t total)> progress;
};

class BackgroundJob : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundJob(QObject* parent = nullptr);
  ~BackgroundJob() override;  // cancels every job and waits for the worker

  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // Runs `work` on the worker thread once the jobs before it have stopped
  // (they are asked to at once), then calls `done` with its result on the
  // window's thread, unless a later job was started meanwhile or the helper
  // is gone. A cancelled job still delivers what it made.
  template <typename Result>
  void start(std::function<Result(const JobControl&)> work, std::function<void(Result&)> done) {
    post([work = std::move(work), done = std::move(done)](const JobControl& control) -> Delivery {
      auto result = std::make_shared<Result>(work(control));
      return [done, result] { done(*result); };
    });
  }

  // Asks the latest job to stop at its next check; its result still arrives.
  void cancel();
  // Asks every job to stop and waits until the worker has none left; the
  // latest job's result still arrives, as after cancel().
  void stop();
  // Whether a job is queued or running on the worker (its result may still
  // be on its way to the window's thread).
  bool busy() const { return outstanding_.load() > 0; }

 signals:
  // The latest job's progress, on the window's thread.
  void progressed(std::uint64_t done, std::uint64_t total);

 private:
  using Delivery = std::function<void()>;
  using Work = std::function<Delivery(const JobControl&)>;
  struct Task {
    Work work;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::uint64_t generation;
  };

  void post(Work work);
  void loop();
  void deliver(std::uint64_t generation, const Delivery& delivery);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Task> queue_;
  std::shared_ptr<std::atomic<bool>> latestCancel_;  // the window's thread only
  bool running_ = false;                             // under mutex_
  bool quitting_ = false;                            // under mutex_
  std::atomic<int> outstanding_ = 0;
  std::uint64_t generation_ = 0;  // of the latest job; the window's thread only
  std::thread worker_;            // last: started once the rest is ready
};

}  // namespace veq::ui
