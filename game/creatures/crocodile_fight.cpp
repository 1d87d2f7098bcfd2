#include "game/creatures/crocodile_fight.h"

#include <glm/geometric.hpp>

#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/creatures/crocodile_script.h"
#include "game/gameplay/level_script.h"

namespace didud {

namespace {
// The bite clip's length: the swim picks up again after it.
constexpr double kBiteSeconds = 0.6;
}  // namespace

void CrocodileFight::Describe(TypeBuilder<CrocodileFight>& type) {
  type.Field("crocodile", &CrocodileFight::crocodile)
      .Field("level", &CrocodileFight::level)
      .Field("reach", &CrocodileFight::reach)
      .Field("biteDamage", &CrocodileFight::biteDamage)
      .Field("bitePause", &CrocodileFight::bitePause)
      .State("fightShown", &CrocodileFight::fightShown)
      .State("nextBite", &CrocodileFight::nextBite)
      .State("shownHealth", &CrocodileFight::shownHealth)
      .Method("SwimOn", &CrocodileFight::SwimOn);
}

void CrocodileFight::SwimOn() {
  CrocodileScript* croc = crocodile.Get();
  ClipPlayer* clips = croc ? croc->_anim.Get() : nullptr;
  // A dead crocodile's clips are switched off and keep their last pose.
  if (clips && clips->IsEnabled()) clips->Play("swim");
}

void CrocodileFight::OnUpdate() {
  CrocodileScript* croc = crocodile.Get();
  LevelScript* tracker = level.Get();
  if (!croc || !tracker || !croc->doSwim) return;
  if (!fightShown) {
    fightShown = true;
    tracker->ShowFight();
  }
  // Both bars are the tracker's: the crocodile's follows what the shark's bites took.
  if (tracker->diverHealth < shownHealth) {
    tracker->UpdateHealths(0, shownHealth - tracker->diverHealth);
    shownHealth = tracker->diverHealth;
  }
  Image* sharkBar = tracker->didudHealth.Get();
  if (tracker->diverHealth == 0 || (sharkBar && sharkBar->FillAmount() == 0)) return;

  Runtime& runtime = GetRuntime();
  if (runtime.Time().Now() < nextBite) return;
  Object* shark = tracker->didud.Get();
  if (!shark) return;
  // It twists round to whichever side the shark comes from: behind it is no safer.
  if (glm::distance(croc->Owner().Position(), shark->Position()) > reach) return;
  Bite(*tracker);
}

void CrocodileFight::Bite(LevelScript& tracker) {
  double now = GetRuntime().Time().Now();
  nextBite = now + bitePause;
  CrocodileScript& croc = *crocodile.Get();
  if (ClipPlayer* clips = croc._anim.Get()) clips->Play("biteLow");
  Invoke("SwimOn", kBiteSeconds);
  tracker.UpdateHealths(biteDamage, 0);
}

}  // namespace didud
