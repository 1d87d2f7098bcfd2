#include "game/gameplay/level_script.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/didud_input_controller.h"
#include "game/creatures/crocodile_script.h"
#include "game/state/constansts.h"

namespace didud {

namespace {

void SetActive(const Weak<Object>& ref, bool active) {
  if (Object* object = ref.Get()) object->SetActive(active);
}

void Show(const Weak<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->text = std::move(text);
}

// Off and on in one frame: whatever plays when the label is shown (its pop) plays again.
void Restart(const Weak<Text>& label) {
  if (Text* t = label.Get()) {
    t->Owner().SetActive(false);
    t->Owner().SetActive(true);
  }
}

}  // namespace

void LevelScript::Describe(TypeBuilder<LevelScript>& type) {
  type.Field("isFishEatLevel", &LevelScript::isFishEatLevel)
      .Field("fishBar", &LevelScript::fishBar)
      .Field("fishText", &LevelScript::fishText)
      .Field("numOfFish", &LevelScript::numOfFish)
      .Field("envFish", &LevelScript::envFish)
      .Field("whaleFishDetector", &LevelScript::whaleFishDetector)
      .State("fishCount", &LevelScript::fishCount)
      .Field("isCoinsCollectLevel", &LevelScript::isCoinsCollectLevel)
      .Field("coinsBar", &LevelScript::coinsBar)
      .Field("coinsText", &LevelScript::coinsText)
      .Field("numOfCoins", &LevelScript::numOfCoins)
      .State("coinsCount", &LevelScript::coinsCount)
      .Field("isBarrelCollectLevel", &LevelScript::isBarrelCollectLevel)
      .Field("barrelsBar", &LevelScript::barrelsBar)
      .Field("barrelsText", &LevelScript::barrelsText)
      .Field("numOfBarrels", &LevelScript::numOfBarrels)
      .State("barrelsCount", &LevelScript::barrelsCount)
      .Field("diverHealthObj", &LevelScript::diverHealthObj)
      .Field("diverHealthText", &LevelScript::diverHealthText)
      .State("diverHealth", &LevelScript::diverHealth)
      .Field("diverHealthBar", &LevelScript::diverHealthBar)
      .Field("healths", &LevelScript::healths)
      .Field("didudHealth", &LevelScript::didudHealth)
      .Field("bloodEffect", &LevelScript::bloodEffect)
      .Field("crocodileHealth", &LevelScript::crocodileHealth)
      .Field("crocodileScript", &LevelScript::crocodileScript)
      .Field("youWin", &LevelScript::youWin)
      .Field("youLose", &LevelScript::youLose)
      .Field("fightText", &LevelScript::fightText)
      .State("didud", &LevelScript::didud)
      .Field("mapCamera", &LevelScript::mapCamera)
      .Field("levelCompleteDialog", &LevelScript::levelCompleteDialog)
      .Field("levelFailedDialog", &LevelScript::levelFailedDialog)
      .Method("UpdateFishCount", &LevelScript::UpdateFishCount)
      .Method("UpdateCoinsCount", &LevelScript::UpdateCoinsCount)
      .Method("UpdateBarrelCount", &LevelScript::UpdateBarrelCount)
      .Method("UpdateDiverHealth", &LevelScript::UpdateDiverHealth)
      .Method("UpdateCrocHealth", &LevelScript::UpdateCrocHealth)
      .Method("ShowFight", &LevelScript::ShowFight)
      .Method("ShowLevelComplete", &LevelScript::ShowLevelComplete)
      .Method("ShowLevelFailed", &LevelScript::ShowLevelFailed);
}

void LevelScript::OnStart() {
  Show(fishText, "0");
  Show(coinsText, "0");
  didud = GetRuntime().Find("Didud");
  if (isFishEatLevel) {
    SetActive(fishBar, true);
    SetActive(envFish, false);
    // The detector would take fish away before the shark could count them.
    SetActive(whaleFishDetector, false);
  }
  if (isCoinsCollectLevel) SetActive(coinsBar, true);
  // Every level but a pure fish-eating one shows the mini-map.
  if (!isFishEatLevel || isCoinsCollectLevel) SetActive(mapCamera, true);
  if (isBarrelCollectLevel) {
    SetActive(barrelsBar, true);
    Show(barrelsText, std::to_string(numOfBarrels));
    barrelsCount = numOfBarrels;
  }
  if (Constansts::levelNum == kFreeModeLevel) {
    // The free mode's coin panel sits higher; only its height changes, and an element's
    // anchored position is its local x and y.
    if (Object* bar = coinsBar.Get()) {
      glm::vec3 at = bar->LocalPosition();
      bar->SetLocalPosition({at.x, -66.5f, at.z});
    }
  }
  if (crocodileHealth) SetActive(healths, true);
  if (diverHealthObj) SetActive(diverHealthObj, true);
}

void LevelScript::UpdateFishCount() {
  if (!isFishEatLevel) return;
  ++fishCount;
  Show(fishText, std::to_string(fishCount));
  Restart(fishText);
  if (fishCount >= numOfFish && !isCoinsCollectLevel) {
    SetActive(levelCompleteDialog, true);
  } else {
    CheckForLevelComplete();
  }
}

void LevelScript::UpdateCoinsCount() {
  if (!isCoinsCollectLevel) return;
  ++coinsCount;
  Show(coinsText, std::to_string(coinsCount));
  Restart(coinsText);
  if (coinsCount >= numOfCoins && !isFishEatLevel) {
    // A coin taken after the target never shows more than the target.
    Show(coinsText, std::to_string(numOfCoins));
    SetActive(levelCompleteDialog, true);
  } else {
    CheckForLevelComplete();
  }
}

void LevelScript::UpdateBarrelCount() {
  if (!isBarrelCollectLevel) return;
  --barrelsCount;
  Show(barrelsText, std::to_string(barrelsCount));
  Restart(barrelsText);
  if (barrelsCount > 0) {
    CheckForLevelComplete();
  } else {
    Show(barrelsText, "0");
    SetActive(levelCompleteDialog, true);
  }
}

void LevelScript::CheckForLevelComplete() {
  // With both fish and coins to get, whichever target is reached second completes.
  if (coinsCount >= numOfCoins && fishCount >= numOfFish) SetActive(levelCompleteDialog, true);
}

void LevelScript::UpdateDiverHealth(float health) {
  HitOpponent(health, "Diver");
}

void LevelScript::UpdateCrocHealth(float health) {
  HitOpponent(health, "Croc");
}

void LevelScript::HitOpponent(float health, const char* opponent) {
  // Clamped, so a run of equal bites lands on exactly 0 instead of a hair below it.
  diverHealth = std::clamp(diverHealth - health, 0.0f, 1.0f);
  Show(diverHealthText, std::to_string(static_cast<int>(std::floor(diverHealth * 100.0f))) + "%");
  if (Object* bar = diverHealthBar.Get()) bar->SetLocalScale({diverHealth, 1.0f, 1.0f});
  if (diverHealth != 0.0f) return;
  // A bite on an opponent already dead lands here again: it dies again and the dialog is
  // asked for again, which its own component shows only once.
  if (Object* bar = diverHealthBar.Get()) {
    if (Object* panel = bar->Parent()) panel->SetActive(false);
  }
  Show(diverHealthText, "0%");
  Invoke("ShowLevelComplete", 2.0);
  if (Object* victim = GetRuntime().Find(opponent)) victim->SendMessage("Dead");
}

void LevelScript::UpdateHealths(float _didudHealth, float _crocodileHealth) {
  Image* sharkBar = didudHealth.Get();
  if (sharkBar) sharkBar->SetFillAmount(sharkBar->FillAmount() - _didudHealth);
  if (_didudHealth > 0) {
    if (Image* blood = bloodEffect.Get()) {
      blood->Owner().SetActive(false);
      blood->Owner().SetActive(true);
    }
  }
  Image* crocBar = crocodileHealth.Get();
  if (crocBar) crocBar->SetFillAmount(crocBar->FillAmount() - _crocodileHealth);

  // The shark's bar is read first: when both run out in one exchange, the shark has lost.
  bool sharkDown = sharkBar && sharkBar->FillAmount() == 0.0f;
  if (!sharkDown) {
    if (crocBar && crocBar->FillAmount() == 0.0f) {
      SetActive(youWin, true);
      Invoke("ShowLevelComplete", 1.0);
    }
    return;
  }
  if (Object* shark = didud.Get()) {
    if (auto* body = shark->GetComponent<Rigidbody>()) body->SetKinematic(true);
    if (auto* controller = shark->GetComponent<DidudInputController>())
      controller->SetEnabled(false);
    // Belly up while it sinks: the roll about its own Z is over long before the sinking.
    TweenManager& tweens = GetRuntime().Tweens();
    glm::vec3 angles = shark->LocalEulerAngles();
    tweens.RotateLocal(*shark, {angles.x, angles.y, 180.0f}, 1.5f);
    tweens.MoveAxis(*shark, Axis::Y, -65.0f, 4.0f);
  }
  SetActive(youLose, true);
  // Whatever the crocodile still has pending belongs to a fight that is over.
  if (CrocodileScript* crocodile = crocodileScript.Get()) crocodile->CancelInvoke();
  Invoke("ShowLevelFailed", 1.0);
}

void LevelScript::ShowLevelComplete() {
  SetActive(youWin, false);
  SetActive(levelCompleteDialog, true);
}

void LevelScript::ShowLevelFailed() {
  SetActive(youLose, false);
  SetActive(levelFailedDialog, true);
}

void LevelScript::ShowFight() {
  Object* banner = fightText.Get();
  if (!banner) return;
  TweenManager& tweens = GetRuntime().Tweens();
  Weak<Object> bannerRef = banner;
  // The sequence runs on the tracker's object: a sequence bound to the banner would wait
  // forever, the banner being hidden until the sequence shows it.
  tweens.Sequence(&Owner())
      .AppendInterval(0.25)
      .AppendCallback([bannerRef] {
        if (Object* b = bannerRef.Get()) b->SetActive(true);
      })
      .Append(tweens.Scale(*banner, {1.2f, 1.2f, 0.0f}, 0.1f).Loops(1, LoopType::PingPong))
      .AppendInterval(1.5)
      .AppendCallback([bannerRef] {
        if (Object* b = bannerRef.Get()) b->SetActive(false);
      });
}

}  // namespace didud
