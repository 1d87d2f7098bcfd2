#pragma once
// One sound through the scene's sound service: when the scene starts, each time the object
// is enabled if asked to, and whenever something calls PlaySound (the diver, as it dies).

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Sfx;

class SoundScript : public Component {
 public:
  static constexpr const char* kTypeName = "SoundScript";
  static void Describe(TypeBuilder<SoundScript>& type);

  Weak<Sfx> sfx;
  SoundRef sound;
  /// Also play on every enabling; the first one then plays it twice (enabled, then start).
  bool playOnAwake = false;

  void PlaySound();

  void OnEnabled() override;
  void OnStart() override;
};

}  // namespace didud
