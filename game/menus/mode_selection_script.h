#pragma once
// The choice between the ten challenges and the free mode: each sets the level number and
// goes on to the shark screen through the loading screen. Nothing else happens here.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Sfx;

class ModeSelectionScript : public Component {
 public:
  static constexpr const char* kTypeName = "ModeSelectionScript";
  static void Describe(TypeBuilder<ModeSelectionScript>& type);

  Weak<Sfx> sfx;

  void ChallengesClicked();
  void FreeModeClicked();

 private:
  void Choose(int level);
};

}  // namespace didud
