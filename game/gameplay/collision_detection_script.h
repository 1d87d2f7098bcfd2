#pragma once
// What the player's shark does to what it touches: it eats fish, breaks level 1's cage
// door, bites the diver and the crocodile, hurries fish that swim past, finds the gold
// chest, throws oil barrels out of the water and lifts the net away. Each rule reports to
// the level's tracker or completes the level itself. One sits on every shark's trigger
// volume; the sharks hang under one root, and the chosen one is its child number
// Constansts::selectedDidud.

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AudioSource;
class DidudInputController;
class Image;
class LevelScript;

class CollisionDetectionScript : public Component {
 public:
  static constexpr const char* kTypeName = "CollisionDetectionScript";
  static void Describe(TypeBuilder<CollisionDetectionScript>& type);

  /// Copied where a fish is eaten.
  Weak<Object> bloodParticles;
  SoundRef fishEatAudio;
  SoundRef coinAudio;  ///< kept for the scene; the coin pickups play their own
  SoundRef barrelAudio;
  Weak<AudioSource> _audioSource;
  Weak<Object> levelCompleteDialog;
  Weak<Object> progressBarObj;  ///< kept for the scene; the level manager shows it
  /// Level 1's cage bar: its fill is the door's damage, and a full bar breaks the door.
  Weak<Image> progressBar;
  SoundRef cageHitSound;
  SoundRef cageBrakeSound;
  /// This shark's controller; its strength sets what every bite does.
  Weak<DidudInputController> didudScript;
  // Run-time state.
  /// The tracker on the object tagged "Level", found at scene start.
  Weak<LevelScript> levelScript;
  /// The last barrel thrown, so that a barrel still in reach counts once.
  Weak<Object> prevBarrel;

  void OnStart() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;
  void OnCollisionEnter(const Contact& contact) override;

 private:
  void ShowLevelCompleteDialog();

  void EatFish(Object& fish);
  void HitCage(Object& door);
  void ThrowBarrel(Object& barrel);
  void LiftNet(Object& net);
  void SpeedUp(Object& fish);
  /// The chosen shark plays its bite.
  void SendAttack();
  void PlayOnce(const SoundRef& clip);
  float Strength() const;
};

}  // namespace didud
