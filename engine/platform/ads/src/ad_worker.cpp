/*
 * Runs delayed jobs on one thread, sleeping until the earliest is due or a new job or the
 * destructor wakes it.
 */
#include "ad_worker.h"

namespace didud {

AdWorker::AdWorker() : thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void AdWorker::After(double seconds, std::function<void()> job) {
  auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(seconds < 0 ? 0 : seconds));
  {
    std::lock_guard lock(mutex_);
    // Jobs with the same due time keep the order they were added in, as a multimap inserts equal
    // keys last.
    jobs_.emplace(due, std::move(job));
  }
  wake_.notify_one();
}

void AdWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = jobs_.begin();
    // Waking proves nothing by itself: an earlier job may have arrived, so the loop looks at the
    // front again.
    if (Clock::now() < first->first) {
      wake_.wait_until(lock, first->first);
      continue;
    }
    std::function<void()> job = std::move(first->second);
    jobs_.erase(first);
    // The job runs unlocked so that it, or another thread meanwhile, can call After without
    // deadlock.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace didud
