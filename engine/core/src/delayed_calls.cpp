/*
 * Keeps method calls in a heap by due time until RunDue, given the current time, takes them out
 * and invokes them. Cancel only clears the owner of matching calls, which stay in the heap until
 * they come up and are skipped.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace didud {

void DelayedCalls::Schedule(Component& owner, MethodId method, double due) {
  heap_.Push(due, {&owner, method});
}

void DelayedCalls::Cancel(const Component& owner, MethodId method) {
  heap_.ForEach([&](Call& call) {
    // Method 0 matches every call of this owner. The due time is left alone, so the heap's order
    // still holds.
    if (call.owner.Get() == &owner && (method == 0 || call.method == method)) call.owner.Reset();
  });
}

void DelayedCalls::RunDue(double now, AppLog& log) {
  uint64_t mark = heap_.Mark();
  Call call;
  while (heap_.TakeDue(now, mark, call)) {
    Component* owner = call.owner.Get();
    // Either the call was cancelled or its owner has gone since it was scheduled.
    if (!owner) continue;
    const MethodInfo* method = owner->Type().FindMethod(call.method);
    if (!method || !method->invoke(*owner, {}))
      log.Error("{}: delayed call of a method {} does not list", owner->Owner().Path(),
                owner->Type().name);
  }
}

}  // namespace didud
