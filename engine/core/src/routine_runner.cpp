/*
 * Drives coroutines that belong to components, each in a numbered slot. Start runs a routine up to
 * its first wait; the awaiters find the runner and slot in the routine's promise and queue a
 * ticket, and RunDue later resumes frame waits first, then timed waits, then conditions. Slots are
 * reused, so tickets and handles also carry a generation that tells a routine from a later one in
 * the same slot.
 */
#include "engine/core/routine_runner.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component.h"

namespace didud {

void Wait::await_suspend(Routine::Handle routine) const {
  routine.promise().runner->WaitFor(routine.promise().slot, seconds);
}
void NextFrame::await_suspend(Routine::Handle routine) const {
  routine.promise().runner->WaitFrame(routine.promise().slot);
}
void Until::await_suspend(Routine::Handle routine) const {
  routine.promise().runner->WaitUntil(routine.promise().slot, condition);
}

// A handle without a runner, such as the one Start returns for a routine that is already over,
// does nothing.
void RoutineHandle::Stop() {
  if (runner_) runner_->Stop(slot_, generation_);
}
bool RoutineHandle::Running() const {
  return runner_ && runner_->Running(slot_, generation_);
}

RoutineRunner::~RoutineRunner() {
  for (Slot& slot : slots_)
    if (slot.handle) slot.handle.destroy();
}

RoutineHandle RoutineRunner::Start(Routine routine, Component& owner, double now) {
  // Set before the first resume, because WaitFor counts from now_: started at 10, a wait of 0.5
  // seconds in the first stretch is due at 10.5.
  now_ = now;
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.handle = routine.Release();
  s.owner = &owner;
  s.stopRequested = false;
  s.handle.promise().runner = this;
  s.handle.promise().slot = slot;
  owner.routineSlots_.push_back(slot);
  // Kept from before the resume: if the routine ends at once, Free raises the slot's generation
  // and the check below fails.
  uint32_t generation = s.generation;
  Resume(slot);
  if (!Running(slot, generation)) return {};
  return {this, slot, generation};
}

void RoutineRunner::Resume(uint32_t slot) {
  // Resumes nest when a routine starts another one, so the outer slot is put back afterwards.
  uint32_t outer = current_;
  current_ = slot;
  slots_[slot].handle.resume();
  current_ = outer;
  // slots_ may have grown while the routine ran, so look the slot up again.
  Slot& s = slots_[slot];
  if (s.handle.done() || s.stopRequested) Free(slot);
}

void RoutineRunner::Free(uint32_t slot) {
  Slot& s = slots_[slot];
  Routine::Handle handle = s.handle;
  if (s.owner) {
    std::vector<uint32_t>& owned = s.owner->routineSlots_;
    auto it = std::find(owned.begin(), owned.end(), slot);
    if (it != owned.end()) {
      *it = owned.back();
      owned.pop_back();
    }
  }
  s.handle = {};
  s.owner = nullptr;
  s.condition = nullptr;
  s.stopRequested = false;
  // Makes old handles and tickets stale; on wrapping round, the counter skips 0.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(slot);
  // Destroying runs the frame's destructors, which may start or stop other routines;
  // the slot is already free by then.
  handle.destroy();
}

void RoutineRunner::Stop(uint32_t slot, uint32_t generation) {
  if (!Running(slot, generation)) return;
  // A coroutine's frame cannot be destroyed while it is executing, so a routine that stops itself
  // is only marked, and Resume frees it.
  if (slot == current_) {
    slots_[slot].stopRequested = true;  // freed when it next suspends
    return;
  }
  Free(slot);
}

void RoutineRunner::StopAllOf(Component& owner) {
  // A copy, because Free takes slots out of the owner's list during the loop.
  std::vector<uint32_t> owned = owner.routineSlots_;
  for (uint32_t slot : owned) Stop(slot, slots_[slot].generation);
}

bool RoutineRunner::Running(uint32_t slot, uint32_t generation) const {
  return slot < slots_.size() && slots_[slot].generation == generation && slots_[slot].handle &&
         !slots_[slot].stopRequested;
}

void RoutineRunner::WaitFor(uint32_t slot, double seconds) {
  timed_.Push(now_ + seconds, {slot, slots_[slot].generation});
}

void RoutineRunner::WaitFrame(uint32_t slot) {
  nextFrame_.push_back({slot, slots_[slot].generation});
}

void RoutineRunner::WaitUntil(uint32_t slot, std::function<bool()> condition) {
  slots_[slot].condition = std::move(condition);
  conditions_.push_back({slot, slots_[slot].generation});
}

void RoutineRunner::RunDue(double now) {
  now_ = now;
  uint64_t mark = timed_.Mark();

  // Swapped out first, so a routine that waits for the next frame again lands in the other list
  // and is not resumed twice in this call.
  nextFrameRunning_.swap(nextFrame_);
  for (const Ticket& t : nextFrameRunning_)
    if (Live(t)) Resume(t.slot);
  nextFrameRunning_.clear();

  Ticket due;
  while (timed_.TakeDue(now, mark, due))
    if (Live(due)) Resume(due.slot);

  // Condition waits: the list is rebuilt in place; routines that wait on a condition
  // again while resumed append themselves and are looked at next frame.
  size_t count = conditions_.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Ticket t = conditions_[i];
    if (!Live(t) || !slots_[t.slot].condition) continue;
    if (slots_[t.slot].condition()) {
      // Cleared before the resume, because the routine may set a new condition while it runs.
      slots_[t.slot].condition = nullptr;
      Resume(t.slot);
    } else {
      // kept never passes i, so no unread ticket is overwritten.
      conditions_[kept++] = t;
    }
  }
  // Closes the gap and keeps what was appended: with 4 tickets looked at, 1 kept and 2 added,
  // erasing positions 1 to 3 leaves 3.
  conditions_.erase(conditions_.begin() + kept, conditions_.begin() + count);
}

}  // namespace didud
