/*
 * Gives the dialogs their shared motion, sound and scene lookups. The play functions check the
 * player handle and the saved effects switch at the moment of playing, so a change in the settings
 * takes effect at the next sound. The lookups return null after logging which object or component
 * is absent, and callers carry on by testing the handle they stored.
 */
#include "game/dialogs/dialog_support.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_manager.h"
#include "game/ads/ads_manager.h"
#include "game/state/saved_progress.h"

namespace didud {

namespace {
// When a dialog starts both together, the sound comes 0.1 s before the panel moves, as kSlideDelay
// is 0.2.
constexpr double kDialogSoundDelay = 0.1;
}  // namespace

// The panel arrives 0.75 s after the call: 0.2 s of waiting and 0.55 s of sliding.
Tween SlidePanel(Object& panel, float y) {
  return panel.GetRuntime()
      .Tweens()
      .MoveLocalAxis(panel, Axis::Y, y, kSlideSeconds)
      .Delay(kSlideDelay)
      .Ease(Ease::OutExpo);
}

void PlayClick(const Weak<AudioSource>& click) {
  if (AudioSource* player = click.Get(); player && saved::EffectsOn(player->GetRuntime().Prefs()))
    player->Play();
}

void PlayOnce(const Weak<AudioSource>& player, const SoundRef& clip) {
  if (AudioSource* p = player.Get(); p && saved::EffectsOn(p->GetRuntime().Prefs()))
    p->PlayOneShot(clip);
}

// Both parameters are taken by value because the routine outlives the call: after the wait,
// references to the caller's arguments could dangle.
Routine PlayDialogSound(Weak<AudioSource> player, SoundRef clip) {
  co_await Wait(kDialogSoundDelay);
  PlayOnce(player, clip);
}

Object* FindOrReport(const Component& owner, std::string_view name) {
  Object* found = owner.GetRuntime().Find(name);
  if (!found)
    owner.GetRuntime().Log().Error("{}: {}: the scene has no object \"{}\"; its steps are skipped",
                                   owner.Owner().Path(), owner.Type().name, name);
  return found;
}

AudioSource* FindButtonSound(const Component& owner) {
  Object* object = FindOrReport(owner, "ButtonSound");
  AudioSource* player = object ? object->GetComponent<AudioSource>() : nullptr;
  // A missing object was already logged by FindOrReport, so this line is only for one that exists
  // without a player. FindAds splits its two cases the same way.
  if (object && !player)
    owner.GetRuntime().Log().Error("{}: {}: \"ButtonSound\" has no AudioSource; clicks are silent",
                                   owner.Owner().Path(), owner.Type().name);
  return player;
}

AdsManager* FindAds(const Component& owner) {
  Object* object = FindOrReport(owner, AdsManager::kObjectName);
  AdsManager* ads = object ? object->GetComponent<AdsManager>() : nullptr;
  if (object && !ads)
    owner.GetRuntime().Log().Error("{}: {}: \"{}\" carries no AdsManager; no ads are asked for",
                                   owner.Owner().Path(), owner.Type().name,
                                   AdsManager::kObjectName);
  return ads;
}

AudioSource* OwnAudio(const Component& owner) {
  AudioSource* player = owner.Owner().GetComponent<AudioSource>();
  if (!player)
    owner.GetRuntime().Log().Error("{}: {}: no AudioSource on the dialog; its sounds are silent",
                                   owner.Owner().Path(), owner.Type().name);
  return player;
}

AudioSource* OwnAudioMutedWithMusic(const Component& owner) {
  AudioSource* player = OwnAudio(owner);
  // The volume belongs to the player, so this silences whatever the dialog later plays through it,
  // even with effects switched on.
  if (player && saved::SwitchedOff(owner.GetRuntime().Prefs(), saved::kMfx)) player->SetVolume(0);
  return player;
}

void ReportUnset(const Component& owner, std::string_view field) {
  owner.GetRuntime().Log().Error(
      "{}: {}: field '{}' names nothing; the steps that use it are skipped", owner.Owner().Path(),
      owner.Type().name, field);
}

}  // namespace didud
