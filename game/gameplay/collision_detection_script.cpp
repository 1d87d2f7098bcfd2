#include "game/gameplay/collision_detection_script.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/control/didud_input_controller.h"
#include "game/gameplay/level_script.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"

namespace didud {

namespace {

bool Contains(const std::string& name, std::string_view part) {
  return name.find(part) != std::string::npos;
}

// Where the freed shark swims out of the cage.
constexpr glm::vec3 kCageExit{94.0f, -52.0f, -129.0f};
// The kick that throws a barrel out of the water, in newtons for one physics step.
constexpr glm::vec3 kBarrelLift{0.0f, 198000.0f, 0.0f};

}  // namespace

void CollisionDetectionScript::Describe(TypeBuilder<CollisionDetectionScript>& type) {
  type.Field("bloodParticles", &CollisionDetectionScript::bloodParticles)
      .Field("fishEatAudio", &CollisionDetectionScript::fishEatAudio)
      .Field("coinAudio", &CollisionDetectionScript::coinAudio)
      .Field("barrelAudio", &CollisionDetectionScript::barrelAudio)
      .Field("_audioSource", &CollisionDetectionScript::_audioSource)
      .Field("levelCompleteDialog", &CollisionDetectionScript::levelCompleteDialog)
      .Field("progressBarObj", &CollisionDetectionScript::progressBarObj)
      .Field("progressBar", &CollisionDetectionScript::progressBar)
      .Field("cageHitSound", &CollisionDetectionScript::cageHitSound)
      .Field("cageBrakeSound", &CollisionDetectionScript::cageBrakeSound)
      .Field("didudScript", &CollisionDetectionScript::didudScript)
      .State("levelScript", &CollisionDetectionScript::levelScript)
      .State("prevBarrel", &CollisionDetectionScript::prevBarrel)
      .Method("ShowLevelCompleteDialog", &CollisionDetectionScript::ShowLevelCompleteDialog);
}

void CollisionDetectionScript::OnStart() {
  Object* level = GetRuntime().FindWithTag("Level");
  levelScript = level ? level->GetComponent<LevelScript>() : nullptr;
}

void CollisionDetectionScript::OnTriggerEnter(const Contact& contact) {
  if (!contact.other) return;
  Object& other = *contact.other;
  const std::string& name = other.Name();
  LevelScript* level = levelScript.Get();
  // The first rule that fits is the only one applied, and the tag comes first: a fish
  // is eaten whatever its name says.
  if (other.Tag() == "Fish") {
    EatFish(other);
  } else if (name == "CageDoor") {
    HitCage(other);
  } else if (Contains(name, "DIver")) {
    // "DIver" is how the diver's collider is named; the object told to die is "Diver".
    SendAttack();
    if (level) level->UpdateDiverHealth(Strength() / 5);
  } else if (Contains(name, "Croc")) {
    SendAttack();
    if (level) level->UpdateCrocHealth(Strength() / 6);
  } else if (Contains(name, "Fish")) {
    SpeedUp(other);
  } else if (name == "Chest") {
    ShowLevelCompleteDialog();
  } else if (Contains(name, "Barrel")) {
    ThrowBarrel(other);
  } else if (name == "Net") {
    LiftNet(other);
  }
}

void CollisionDetectionScript::OnTriggerExit(const Contact& contact) {
  if (!contact.other || !Contains(contact.other->Name(), "Fish")) return;
  // Not the inverse of the entry's 1.2: a fish that passes through leaves at 0.6 its speed.
  if (auto* agent = contact.other->GetComponent<NavMeshAgent>()) agent->speed *= 0.5f;
}

void CollisionDetectionScript::OnCollisionEnter(const Contact& contact) {
  if (contact.other) GetRuntime().Log().Info("{}", contact.other->Name());
}

void CollisionDetectionScript::ShowLevelCompleteDialog() {
  if (Object* dialog = levelCompleteDialog.Get()) dialog->SetActive(true);
}

void CollisionDetectionScript::EatFish(Object& fish) {
  Runtime& runtime = GetRuntime();
  if (Object* blood = bloodParticles.Get())
    runtime.Instantiate(*blood, fish.Position(), fish.Rotation());
  SendAttack();
  PlayOnce(fishEatAudio);
  runtime.Destroy(fish);
  if (LevelScript* level = levelScript.Get()) level->UpdateFishCount();
}

void CollisionDetectionScript::HitCage(Object& door) {
  Image* bar = progressBar.Get();
  if (!bar) {
    GetRuntime().Log().Error("{}: CollisionDetectionScript: 'progressBar' is not set",
                             Owner().Path());
    return;
  }
  bar->SetFillAmount(bar->FillAmount() + Strength() / 10);
  bool effectsOn = saved::EffectsOn(GetRuntime().Prefs());
  if (effectsOn) PlayOnce(cageHitSound);
  // The cage answers every hit: whatever on the door shakes it does so now.
  door.SendMessage("ShakeCamera");
  // Exactly full: the fill is clamped, so the hit that passes 1 lands on it. A broken
  // door hit again breaks again; the dialog shows only once whatever asks for it.
  if (bar->FillAmount() != 1.0f) return;
  if (effectsOn) PlayOnce(cageBrakeSound);
  if (Object* escape = door.FindChild("cageescape")) {
    if (auto* body = escape->GetComponent<Rigidbody>()) body->SetKinematic(false);
  }
  if (Object* shark = GetRuntime().Find("Didud")) {
    if (auto* animator = shark->GetComponent<Animator>()) animator->SetBool("Swim", true);
    // The swim out of the cage is scripted: physics and the player let go of the shark.
    if (auto* body = shark->GetComponent<Rigidbody>()) body->SetKinematic(true);
    if (auto* controller = shark->GetComponent<DidudInputController>())
      controller->SetEnabled(false);
    GetRuntime().Tweens().Move(*shark, kCageExit, 2.0f).Delay(0.2);
  }
  Invoke("ShowLevelCompleteDialog", 3.0);
}

void CollisionDetectionScript::ThrowBarrel(Object& barrel) {
  // Only the last barrel is remembered: A, B, then A again throws A a second time.
  if (prevBarrel.Get() == &barrel) return;
  prevBarrel = &barrel;
  PlayOnce(barrelAudio);
  for (size_t part : {size_t{1}, size_t{2}}) {
    if (Object* child = barrel.Child(part)) child->SetActive(false);
  }
  if (auto* body = barrel.GetComponent<Rigidbody>()) {
    body->SetKinematic(false);
    body->AddForce(kBarrelLift);
    // Drawn one by one: the order of the draws is part of a replayable run.
    RandomSource& random = GetRuntime().Random();
    float rx = random.Range(-1.0f, 1.0f);
    float rz = random.Range(-1.0f, 1.0f);
    int m = random.Range(10000, 50000);
    body->AddRelativeTorque({rx * m, 0.0f, rz * m});
  } else {
    GetRuntime().Log().Error("{}: a barrel needs a Rigidbody to be thrown", barrel.Path());
  }
  GetRuntime().Destroy(barrel, 2.0);
  if (LevelScript* level = levelScript.Get()) level->UpdateBarrelCount();
}

void CollisionDetectionScript::LiftNet(Object& net) {
  GetRuntime().Tweens().MoveLocalAxis(net, Axis::Y, 420.0f, 4.0f).SpeedBased().Ease(Ease::Linear);
  // Complete at once: the rescue is the net going up, not its arrival.
  ShowLevelCompleteDialog();
}

void CollisionDetectionScript::SpeedUp(Object& fish) {
  if (auto* agent = fish.GetComponent<NavMeshAgent>()) {
    agent->speed *= 1.2f;
  } else {
    // Scene content: anything named with "Fish" but not tagged so must swim on an agent.
    GetRuntime().Log().Error("{}: a fish passing the shark has no NavMeshAgent", fish.Path());
  }
}

void CollisionDetectionScript::SendAttack() {
  Object* root = &Owner();
  while (root->Parent()) root = root->Parent();
  if (Constansts::selectedDidud < 0) return;
  if (Object* chosen = root->Child(static_cast<size_t>(Constansts::selectedDidud)))
    chosen->SendMessage("AttackPressed");
}

void CollisionDetectionScript::PlayOnce(const SoundRef& clip) {
  if (AudioSource* audio = _audioSource.Get()) audio->PlayOneShot(clip);
}

float CollisionDetectionScript::Strength() const {
  DidudInputController* controller = didudScript.Get();
  return controller ? controller->strength : 0.0f;
}

}  // namespace didud
