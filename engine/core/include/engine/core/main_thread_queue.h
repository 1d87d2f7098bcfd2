#pragma once
// Callbacks posted from other threads (an ad network's callback, a file fetch) and run
// on the main thread at the start of the next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace didud {

class MainThreadQueue {
 public:
  /// Safe from any thread.
  void Post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(callback));
  }
  /// Main thread: runs what was posted before the call, in posting order.
  void RunPosted() {
    {
      std::lock_guard lock(mutex_);
      running_.swap(posted_);
    }
    for (auto& callback : running_) callback();
    running_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
};

}  // namespace didud
