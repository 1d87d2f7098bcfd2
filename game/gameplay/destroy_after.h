#pragma once
// Takes its object away a while after it starts: the blood burst spawned where a fish is
// eaten would otherwise pile up in the scene, one object per bite.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class DestroyAfter : public Component {
 public:
  static constexpr const char* kTypeName = "DestroyAfter";
  static void Describe(TypeBuilder<DestroyAfter>& type);

  /// Game seconds from the object's start.
  float delay = 2.0f;

  void OnStart() override;
};

}  // namespace didud
