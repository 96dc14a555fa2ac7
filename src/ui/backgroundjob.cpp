/*
 * Runs posted work one task at a time on its own worker thread, newest first in priority. Each
 * post cancels every queued task and the last one posted, then tags the new task with a
 * generation. Progress and results return to the object's thread as queued calls, and only those
 * of the current generation are acted on, so a superseded task's output is dropped. Cancelled
 * tasks still run, with their flag set.
 */
#include "ui/backgroundjob.h"

#include <QMetaObject>

namespace veq::ui {

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent), worker_([this] { loop(); }) {}

BackgroundJob::~BackgroundJob() {
  {
    const std::lock_guard lock(mutex_);
    quitting_ = true;
    for (Task& task : queue_) task.cancel->store(true);
    if (latestCancel_) latestCancel_->store(true);
  }
  changed_.notify_all();
  worker_.join();
  // Deliveries still queued for the window's thread die with this object.
}

void BackgroundJob::post(Work work) {
  auto flag = std::make_shared<std::atomic<bool>>(false);
  // Counts work posted but not yet returned; it drops before the delivery is queued.
  const std::uint64_t generation = ++generation_;
  outstanding_.fetch_add(1);
  {
    const std::lock_guard lock(mutex_);
    for (Task& task : queue_) task.cancel->store(true);
    if (latestCancel_) latestCancel_->store(true);
    queue_.push_back({std::move(work), flag, generation});
  }
  latestCancel_ = std::move(flag);
  changed_.notify_all();
}

void BackgroundJob::cancel() {
  if (latestCancel_) latestCancel_->store(true);
}

void BackgroundJob::stop() {
  std::unique_lock lock(mutex_);
  for (Task& task : queue_) task.cancel->store(true);
  if (latestCancel_) latestCancel_->store(true);
  // Blocks until the worker has drained the queue and finished its task; cancelled tasks still run
  // to the end first.
  changed_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void BackgroundJob::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quitting_ || !queue_.empty(); });
    // On quitting, queued tasks still run, cancelled, before the thread ends.
    if (queue_.empty()) return;  // quitting with nothing left
    Task task = std::move(queue_.front());
    queue_.pop_front();
    // Set before unlocking, so stop() never sees an empty queue while the popped task is not yet
    // marked running.
    running_ = true;
    lock.unlock();
    const std::uint64_t generation = task.generation;
    const JobControl control{*task.cancel, [this, generation](std::uint64_t done, std::uint64_t total) {
                               QMetaObject::invokeMethod(
                                   this,
                                   [this, generation, done, total] {
                                     if (generation == generation_) emit progressed(done, total);
                                   },
                                   Qt::QueuedConnection);
                             }};
    Delivery delivery = task.work(control);
    outstanding_.fetch_sub(1);
    QMetaObject::invokeMethod(
        this, [this, generation, delivery = std::move(delivery)] { deliver(generation, delivery); },
        Qt::QueuedConnection);
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

void BackgroundJob::deliver(std::uint64_t generation, const Delivery& delivery) {
  if (generation == generation_) delivery();
}

}  // namespace veq::ui
