#pragma once
// Stands in for the level timer on "Time": counts the requests to start it.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud::test {

class TimerProbe : public Component {
 public:
  static constexpr const char* kTypeName = "TimerProbe";
  static void Describe(TypeBuilder<TimerProbe>& type) {
    type.Method("StartTimer", &TimerProbe::StartTimer);
  }
  void StartTimer() { ++starts; }
  int starts = 0;
};

}  // namespace didud::test
