#pragma once
// A flash: each time its object is shown, its image fades from the colour it was given to
// nothing over `seconds`, and then the object switches itself off. The fight's blood
// flash is one, replayed by switching it off and on at every bite.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween.h"

namespace didud {

class FlashScript : public Component {
 public:
  static constexpr const char* kTypeName = "FlashScript";
  static void Describe(TypeBuilder<FlashScript>& type);

  float seconds = 0.6f;

  void OnCreated() override;
  void OnEnabled() override;

 private:
  float alpha_ = 1;  // the image's own, taken when first created
  Tween fade_;       // a replay starts the fade afresh
};

}  // namespace didud
