// Messages: a call by method name to every component of an object that lists it.

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace didud {

void Object::SendMessage(std::string_view method, const CallArg& arg) {
  if (!ActiveInHierarchy()) return;
  MethodId id = runtime_->Types().FindMethod(method);
  if (id == 0) return;  // no type lists it, so no receiver anywhere
  // By index: a receiver may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    const MethodInfo* info = c.Type().FindMethod(id);
    if (info && !info->invoke(c, arg))
      runtime_->Log().Error("{}: message {} takes {}, not {}", Path(), method,
                            ArgKindName(info->arg), ArgKindName(KindOf(arg)));
  }
}

void InvokeAll(const CallList& calls) {
  for (const PersistentCall& call : calls) {
    Object* target = call.target.Get();
    if (!target) continue;
    for (const auto& c : target->Components()) {
      if (c->Type().name != call.component) continue;
      c->Call(call.method, call.arg);
      break;
    }
  }
}

}  // namespace didud
