#include "game/gameplay/whale_fish_detector_script.h"

#include "engine/core/object.h"

namespace didud {

void WhaleFishDetectorScript::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || contact.other->Tag() != "Fish") return;
  // The whole school goes, not just the fish that touched.
  if (Object* school = contact.other->Parent()) school->SetActive(false);
}

}  // namespace didud
