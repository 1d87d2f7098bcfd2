#pragma once
// Components the physics tests put on objects: one that writes every contact event into
// a shared journal, one that moves its object on each physics step, one that destroys
// what it touches.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/runtime/headless_runtime.h"

namespace didud::test {

/// One event as heard: "Gate trigger-enter Fish/Prey", and the collider it named.
struct Heard {
  std::string line;
  const Component* collider;
};

class ContactLog : public Component {
 public:
  static constexpr const char* kTypeName = "ContactLog";
  static inline std::vector<Heard>* journal = nullptr;

  void OnTriggerEnter(const Contact& c) override { Note("trigger-enter", c); }
  void OnTriggerExit(const Contact& c) override { Note("trigger-exit", c); }
  void OnCollisionEnter(const Contact& c) override { Note("collision-enter", c); }

 private:
  void Note(const char* what, const Contact& c) {
    if (journal)
      journal->push_back(
          {Owner().Name() + " " + what + " " + c.other->Name() + "/" + c.other->Tag(), c.collider});
  }
};

class Mover : public Component {
 public:
  static constexpr const char* kTypeName = "Mover";
  static void Describe(TypeBuilder<Mover>& type) { type.Field("step", &Mover::step); }
  glm::vec3 step{0.0f};  ///< metres per physics step
  void OnPhysicsStep() override { Owner().SetPosition(Owner().Position() + step); }
};

/// Destroys whatever tagged "Fish" enters its triggers.
class Eater : public Component {
 public:
  static constexpr const char* kTypeName = "Eater";
  void OnTriggerEnter(const Contact& c) override {
    if (c.other->Tag() == "Fish") GetRuntime().Destroy(*c.other);
  }
};

inline HeadlessDef PhysicsTestTypes() {
  return {.registerTypes = [](TypeRegistry& r) {
    r.Register<ContactLog>();
    r.Register<Mover>();
    r.Register<Eater>();
  }};
}

/// A journal for the current test; ContactLog writes into it while it lives.
class Journal {
 public:
  Journal() { ContactLog::journal = &heard; }
  ~Journal() { ContactLog::journal = nullptr; }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const Heard& h : heard) lines.push_back(h.line);
    return lines;
  }
  std::vector<Heard> heard;
};

using Lines = std::vector<std::string>;

}  // namespace didud::test
