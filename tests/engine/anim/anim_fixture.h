#pragma once
// What the animation tests share: controller files written into the runtime's temp folder,
// a receiver for clip events, and a look through the log for one line.

#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/asset_catalogue.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/runtime/headless_runtime.h"

namespace didud::test {

// Counts the clip events it receives; Footstep adds its argument so a lost or wrong
// argument shows in the total.
class EventCounter : public Component {
 public:
  static constexpr const char* kTypeName = "EventCounter";
  static void Describe(TypeBuilder<EventCounter>& type) {
    type.Method("AttackAnim", &EventCounter::AttackAnim)
        .Method("Footstep", &EventCounter::Footstep);
  }
  void AttackAnim() { ++attacks; }
  void Footstep(int weight) { footsteps += weight; }
  int attacks = 0;
  int footsteps = 0;
};

inline HeadlessDef WithEventCounter() {
  return {.registerTypes = [](TypeRegistry& r) { r.Register<EventCounter>(); }};
}

/// Writes TEMP/NAME.json and lists it as controller NAME; returns the file's path.
inline std::string AddController(HeadlessRuntime& rt, const std::string& name,
                                 std::string_view json) {
  std::string file = rt.TempPath() + "/" + name + ".json";
  std::ofstream(file) << json;
  rt.Assets().Add(AssetKind::Controller, name, file);
  return file;
}

/// Whether one kept log line holds every piece.
inline bool LogLineHas(const HeadlessRuntime& rt, std::initializer_list<std::string_view> pieces) {
  for (const LogLine& line : rt.Log().Recent()) {
    bool all = true;
    for (std::string_view piece : pieces) all = all && line.text.find(piece) != std::string::npos;
    if (all) return true;
  }
  return false;
}

}  // namespace didud::test
