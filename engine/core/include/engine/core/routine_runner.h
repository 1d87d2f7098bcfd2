#pragma once
// Runs the routines of one runtime: a heap of timed waits, a list of frame waits and a
// list of condition waits. Waking does not allocate; each routine owns its coroutine
// frame, allocated once when it starts.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/timer_heap.h"

namespace didud {

class Component;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  /// Runs the routine up to its first wait; `owner` ends it when deactivated. The
  /// returned handle is empty if the routine finished without waiting.
  RoutineHandle Start(Routine routine, Component& owner, double now);
  /// Resumes every routine whose wait is over at game time `now`. Waits begun during
  /// this call are due at the earliest on the next one.
  void RunDue(double now);

  void Stop(uint32_t slot, uint32_t generation);
  void StopAllOf(Component& owner);
  bool Running(uint32_t slot, uint32_t generation) const;
  size_t Count() const { return slots_.size() - free_.size(); }

  // Called by the awaitables of routine.h on the routine being suspended.
  void WaitFor(uint32_t slot, double seconds);
  void WaitFrame(uint32_t slot);
  void WaitUntil(uint32_t slot, std::function<bool()> condition);

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 1;
    bool stopRequested = false;
    std::function<bool()> condition;
  };
  struct Ticket {
    uint32_t slot;
    uint32_t generation;
  };

  void Resume(uint32_t slot);
  void Free(uint32_t slot);
  bool Live(const Ticket& t) const {
    return t.slot < slots_.size() && slots_[t.slot].generation == t.generation &&
           slots_[t.slot].handle;
  }

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  TimerHeap<Ticket> timed_;
  std::vector<Ticket> nextFrame_, nextFrameRunning_;
  std::vector<Ticket> conditions_;
  double now_ = 0;
  uint32_t current_ = UINT32_MAX;
};

}  // namespace didud
