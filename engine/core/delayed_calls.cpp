/*
 * Runs component methods at a set game time, from a heap shared by all owners. Schedule pushes a
 * call, Cancel only blanks its owner, and RunDue pops what is due and looks the method up by its
 * id.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/log.h"

namespace didud {

namespace {
// The standard heap keeps its greatest element in front, so comparing by "later" puts the earliest
// there; equal times run in the order scheduled.
bool Later(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}
constexpr double kTimeSlack = 1e-9;
}  // namespace

void DelayedCalls::Schedule(Component& owner, MethodId method, double due) {
  heap_.push_back({due, order_++, &owner, method});
  std::push_heap(heap_.begin(), heap_.end(), [](auto& a, auto& b) { return Later(a, b); });
}

void DelayedCalls::Cancel(const Component& owner, MethodId method) {
  // Cancelled calls stay in the heap with no owner and are dropped when due.
  for (Call& call : heap_)
    if (call.owner.Get() == &owner && (method == 0 || call.method == method)) call.owner.Reset();
}

bool DelayedCalls::Pending(const Component& owner, MethodId method) const {
  for (const Call& call : heap_)
    if (call.owner.Get() == &owner && call.method == method) return true;
  return false;
}

void DelayedCalls::RunDue(double now, AppLog& log) {
  // Calls scheduled from here on get this number or higher, so a method that reschedules itself
  // without delay cannot keep the loop going.
  uint64_t firstNew = order_;
  auto later = [](auto& a, auto& b) { return Later(a, b); };
  while (!heap_.empty() && heap_.front().due <= now + kTimeSlack &&
         heap_.front().order < firstNew) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    // Copied out and popped before the invoke, since the method may schedule again and move the
    // heap's storage.
    Call call = heap_.back();
    heap_.pop_back();
    Component* owner = call.owner.Get();
    if (!owner) continue;
    const MethodInfo* method = owner->Type().FindMethod(call.method);
    if (!method || !method->invoke(*owner, {}))
      log.Error("{}: delayed call of a method {} does not list", owner->Owner().Path(),
                owner->Type().name);
  }
}

}  // namespace didud
