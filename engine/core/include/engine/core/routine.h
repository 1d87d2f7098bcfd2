#pragma once
// Timed routines are C++20 coroutines owned by a component:
//
//   Routine LevelManagerScript::HideSheet() {
//     co_await Wait(2.0);  // game time
//     sheet->SetActive(false);
//   }
//   StartRoutine(HideSheet());
//
// A routine runs at once up to its first co_await, then from the frame loop. It ends when
// its body returns, when its object is deactivated or destroyed, or when stopped.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace didud {

class RoutineRunner;

class Routine {
 public:
  struct promise_type {
    RoutineRunner* runner = nullptr;
    uint32_t slot = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // The runner destroys finished frames itself, so it can tell "done" from "stopped".
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Gives the coroutine frame to the runner.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Waits this many seconds of game time (the routine resumes on the first frame after).
struct Wait {
  // Written out, since clang before 16 cannot build an aggregate from parentheses.
  explicit Wait(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

/// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

/// Resumes on the first frame (this one included) on which the condition holds.
struct Until {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

/// Stops the routine it was returned for; harmless once that routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineRunner* runner, uint32_t slot, uint32_t generation)
      : runner_(runner), slot_(slot), generation_(generation) {}
  void Stop();
  bool Running() const;

 private:
  RoutineRunner* runner_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace didud
