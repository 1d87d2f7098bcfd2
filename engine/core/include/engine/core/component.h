#pragma once
// The base of every component. The engine calls the On... hooks in the frame order of
// the runtime; overriding a hook is all it takes to be called. Hooks skip inactive
// objects and disabled components; messages skip inactive objects only; direct calls
// and button handlers reach a component in any state.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/call_arg.h"
#include "engine/core/contact.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace didud {

class Component : public Handled {
 public:
  Component() = default;
  virtual ~Component();

  // Hooks. They are public so the type registry can see which ones a type overrides;
  // only the engine calls them.
  /// Once, at the first moment the object is active in the hierarchy (enabled or not).
  virtual void OnCreated() {}
  /// Each time the component starts running: object active and component enabled.
  virtual void OnEnabled() {}
  /// Once, before the first frame update, at the "start hooks due" step of a frame.
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnAfterUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDisabled() {}
  /// When the object is destroyed, for components whose OnCreated ran.
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}
  virtual void OnCollisionEnter(const Contact&) {}

  Object& Owner() const { return *owner_; }
  Runtime& GetRuntime() const;
  const TypeInfo& Type() const { return *type_; }

  bool IsEnabled() const { return enabled_; }
  /// Takes effect at once: OnEnabled or OnDisabled run before this returns.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return running_; }

  /// Calls a method of this component's by-name list; false (and a log line) when the
  /// type has no such method or the argument does not fit.
  bool Call(std::string_view method, const CallArg& arg = {});

  /// Calls `method` by name after `delay` seconds of game time, even if the object is
  /// inactive by then; ends with the component.
  void Invoke(std::string_view method, double delay);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);

  /// Starts a routine owned by this component; an inactive object starts nothing.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 private:
  friend class World;
  friend class Object;
  friend class RoutineRunner;
  friend class HookList;

  Object* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // OnCreated has run
  bool running_ = false;  // OnEnabled has run and OnDisabled has not since
  bool started_ = false;
  int32_t hookSlots_[3] = {-1, -1, -1};
  std::vector<uint32_t> routineSlots_;
};

}  // namespace didud
