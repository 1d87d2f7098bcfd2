#pragma once
// The house network's own thread: jobs run there once their wait is over, in the order
// they fall due. Stopping drops the jobs still waiting.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace didud {

class AdWorker {
 public:
  AdWorker();
  /// Joins the thread; a job running finishes first, the waiting ones never run.
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  /// Safe from any thread: runs `job` on the worker `seconds` of real time from now.
  void After(double seconds, std::function<void()> job);

 private:
  using Clock = std::chrono::steady_clock;
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace didud
