/*
 * Lets a component reach its runtime's services through its owner: calls by method name, delayed
 * calls and routines. Names are looked up in the component's type; Call runs the method at once,
 * while Invoke hands its id and due time to DelayedCalls. Calls that cannot be made are logged
 * with the owner's path and do not throw here.
 */
#include "engine/core/component.h"

#include "engine/core/delayed_calls.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine_runner.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace didud {

Component::~Component() {
  Unregister();
}

Runtime& Component::GetRuntime() const {
  return owner_->GetRuntime();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; the world is not told.
  if (owner_->ActiveInHierarchy()) GetRuntime().GetWorld().SyncComponent(*this);
}

bool Component::Call(std::string_view method, const CallArg& arg) {
  const MethodInfo* info = type_->FindMethod(method);
  if (!info) {
    GetRuntime().Log().Error("{}: {} has no method {} to call by name", owner_->Path(), type_->name,
                             method);
    return false;
  }
  if (!info->invoke(*this, arg)) {
    GetRuntime().Log().Error("{}: {}.{} takes {}, not {}", owner_->Path(), type_->name, method,
                             ArgKindName(info->arg), ArgKindName(KindOf(arg)));
    return false;
  }
  return true;
}

void Component::Invoke(std::string_view method, double delay) {
  // Looked up now, so a wrong name is reported by the caller's own call and not when it falls due.
  // Methods with an argument are refused because RunDue passes none.
  const MethodInfo* info = type_->FindMethod(method);
  if (!info || info->arg != ArgKind::None) {
    GetRuntime().Log().Error("{}: {} has no method {} without arguments to call later",
                             owner_->Path(), type_->name, method);
    return;
  }
  Runtime& runtime = GetRuntime();
  // The delay becomes an absolute game time: 2.5 asked for at time 10 is due at 12.5.
  runtime.Delayed().Schedule(*this, info->id, runtime.Time().Now() + delay);
}

void Component::CancelInvoke() {
  GetRuntime().Delayed().Cancel(*this);
}

void Component::CancelInvoke(std::string_view method) {
  MethodId id = GetRuntime().Types().FindMethod(method);
  // An id of 0 means that no type lists the name. It must not be passed on, since
  // DelayedCalls::Cancel takes 0 as every method of the owner.
  if (id != 0) GetRuntime().Delayed().Cancel(*this, id);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Runtime& runtime = GetRuntime();
  if (!owner_->ActiveInHierarchy()) {
    runtime.Log().Warning("{}: {} cannot start a routine on an inactive object", owner_->Path(),
                          type_->name);
    return {};
  }
  return runtime.Routines().Start(std::move(routine), *this, runtime.Time().Now());
}

void Component::StopAllRoutines() {
  GetRuntime().Routines().StopAllOf(*this);
}

}  // namespace didud
