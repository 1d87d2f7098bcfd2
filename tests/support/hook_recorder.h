#pragma once
// A component that writes every hook it receives into a shared journal, so tests can
// compare the order of hooks across objects with one expected list.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace didud::test {

class HookRecorder : public Component {
 public:
  static constexpr const char* kTypeName = "HookRecorder";
  static inline std::vector<std::string>* journal = nullptr;

  static void Describe(TypeBuilder<HookRecorder>& type) {
    type.Field("label", &HookRecorder::label)
        .Field("other", &HookRecorder::other)
        .State("updates", &HookRecorder::updates)
        .Method("Ping", &HookRecorder::Ping)
        .Method("Add", &HookRecorder::Add)
        .Method("Later", &HookRecorder::Later);
  }

  std::string label;
  Weak<Object> other;
  int updates = 0;
  int pings = 0;
  int added = 0;

  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { ++updates; }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

  void Ping() { ++pings; }
  void Add(int amount) { added += amount; }
  void Later() { Note("later"); }

 private:
  void Note(const std::string& hook) {
    if (journal) journal->push_back((label.empty() ? Owner().Name() : label) + ":" + hook);
  }
};

}  // namespace didud::test
