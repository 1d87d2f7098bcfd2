#pragma once
// A second trigger, apart from the shark's, that clears away the fish groups it touches.
// Where fish are counted the tracker switches it off, so that no fish the shark needs
// vanishes.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class WhaleFishDetectorScript : public Component {
 public:
  static constexpr const char* kTypeName = "WhaleFishDetectorScript";

  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace didud
