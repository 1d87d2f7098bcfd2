/*
 * Plays a scene's sound effects through one player on its own object and controls the shared
 * background music. At creation it finds its player, sets up the two toggle buttons, then starts
 * or stops the music according to playBgMusic and the saved switch. Play calls check the effects
 * switch first, while the pause, stop and fade-out calls skip that check. Volume fades run as
 * tweens that hold the player weakly.
 */
#include "game/audio/sfx.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/audio/music_object.h"
#include "game/audio/sound_switch.h"
#include "game/state/saved_progress.h"

namespace didud {

namespace {

constexpr float kFadeOutSeconds = 0.15f;

}  // namespace

void Sfx::Describe(TypeBuilder<Sfx>& type) {
  type.Field("sfxBtn", &Sfx::sfxBtn)
      .Field("mfxBtn", &Sfx::mfxBtn)
      .Field("sfxEnabled", &Sfx::sfxEnabled)
      .Field("sfxDisabled", &Sfx::sfxDisabled)
      .Field("mfxEnabled", &Sfx::mfxEnabled)
      .Field("mfxDisabled", &Sfx::mfxDisabled)
      .Field("buttonSound", &Sfx::buttonSound)
      .Field("playBgMusic", &Sfx::playBgMusic)
      .State("audioSource", &Sfx::audioSource)
      .State("music", &Sfx::music)
      .Method("SfxClicked", &Sfx::SfxClicked)
      .Method("MfxClicked", &Sfx::MfxClicked)
      .Method("PlayButtonSound", static_cast<void (Sfx::*)()>(&Sfx::PlayButtonSound))
      .Method("PauseSoundEffect", &Sfx::PauseSoundEffect)
      .Method("ResumeSoundEffect", &Sfx::ResumeSoundEffect)
      .Method("StopSoundEffect", &Sfx::StopSoundEffect)
      .Method("StopAllSoundEffect", &Sfx::StopAllSoundEffect)
      .Method("FadeOutSoundEffect", &Sfx::FadeOutSoundEffect);
}

bool Sfx::IsSoundEnabled() const {
  // Any value but 0 is off: other screens may have written something we never write.
  return saved::EffectsOn(GetRuntime().Prefs());
}

void Sfx::OnCreated() {
  Runtime& rt = GetRuntime();
  audioSource = Owner().GetComponent<AudioSource>();
  if (!audioSource)
    rt.Log().Error("{}: Sfx: no AudioSource on the object, effects stay silent", Owner().Path());

  ShowIfOff(rt.Prefs(), saved::kSfx, {sfxBtn, sfxEnabled, sfxDisabled});
  ShowIfOff(rt.Prefs(), saved::kMfx, {mfxBtn, mfxEnabled, mfxDisabled});

  Object* existing = rt.FindWithTag(kMusicTag);
  if (!playBgMusic) {
    // The object stays, so the next scene with music finds it and starts it again.
    if (AudioSource* player = existing ? existing->GetComponent<AudioSource>() : nullptr)
      player->Stop();
    // The music handle stays empty on this path, so MfxClicked in such a scene still stores the
    // switch but starts nothing.
    return;
  }
  // Created only when no tagged object is found; otherwise each scene would add another tune on
  // top of the running one.
  if (!existing) existing = CreateMusicObject(rt);
  music = existing ? existing->GetComponent<AudioSource>() : nullptr;
  AudioSource* player = music.Get();
  if (!player) {
    rt.Log().Error("{}: Sfx: no music player (\"Prefabs/Music\" missing or without an AudioSource)",
                   Owner().Path());
    return;
  }
  // Play restarts a tune already running: each scene with music begins it afresh.
  if (saved::MusicOff(rt.Prefs())) {
    // A newly made music object starts playing by itself, so with music switched off it has to be
    // stopped, not just left alone.
    player->Stop();
  } else {
    player->Play();
  }
}

void Sfx::PlaySoundEffect(const SoundRef& clip) {
  if (!IsSoundEnabled()) return;
  if (AudioSource* player = audioSource.Get()) player->PlayOneShot(clip);
}

void Sfx::PlaySoundEffect(std::string_view, const SoundRef& clip) {
  PlaySoundEffect(clip);
}

void Sfx::PlayButtonSound() {
  PlaySoundEffect(buttonSound);
}

void Sfx::PlayButtonSound(std::string_view) {
  PlayButtonSound();
}

void Sfx::PlaySound(const SoundRef& clip) {
  if (!IsSoundEnabled()) return;
  AudioSource* player = audioSource.Get();
  if (!player) return;
  player->SetClip(clip);
  player->Play();
}

void Sfx::PlaySoundEffect(const SoundRef& clip, double delay) {
  if (!IsSoundEnabled()) return;
  StartRoutine(PlayLater(clip, delay));
}

// The clip is taken by value because the routine outlives the call that started it, and a
// reference could be dangling after the wait. The player is looked up again afterwards for the
// same reason.
Routine Sfx::PlayLater(SoundRef clip, double delay) {
  co_await Wait{delay};
  // Deliberately not asking the switch again: the sound was granted when it was asked for.
  if (AudioSource* player = audioSource.Get()) player->PlayOneShot(clip);
}

// The player is added before the switch is read, so the caller gets a valid pointer even while
// effects are off. Each call adds another one and nothing here removes it.
AudioSource* Sfx::PlaySoundEffect(const SoundRef& clip, bool loop) {
  auto* player = Owner().AddComponent<AudioSource>();
  if (!IsSoundEnabled()) return player;
  player->SetClip(clip);
  if (loop) player->SetLoop(true);
  player->Play();
  return player;
}

void Sfx::PlaySoundEffectFade(const SoundRef& clip, float startVal, float endVal, float duration,
                              bool loop) {
  if (!IsSoundEnabled()) return;
  AudioSource* player = audioSource.Get();
  if (!player) return;
  player->SetVolume(startVal);
  // A looping sound has to be the player's current clip, so it replaces the one set before; the
  // one-shot branch leaves the current clip and its looping untouched.
  if (loop) {
    player->SetLoop(true);
    player->SetClip(clip);
    player->Play();
  } else {
    player->PlayOneShot(clip);
  }
  Weak<AudioSource> target(player);
  // Moves the volume in a straight line: from 0.2 to 1 over 2 seconds, it stands at 0.6 after one
  // second. The weak handle covers a player that disappears before the tween ends.
  GetRuntime().Tweens().Value(
      startVal, endVal, duration,
      [target](float v) {
        if (AudioSource* p = target.Get()) p->SetVolume(v);
      },
      &Owner());
}

void Sfx::PauseSoundEffect() {
  if (AudioSource* player = audioSource.Get()) player->Pause();
}

void Sfx::ResumeSoundEffect() {
  if (AudioSource* player = audioSource.Get()) player->UnPause();
}

void Sfx::StopSoundEffect() {
  if (AudioSource* player = audioSource.Get()) player->Stop();
}

// Players added for single sounds are not kept in a list, so the object's components are searched
// for them. The music player sits on another object and keeps running.
void Sfx::StopAllSoundEffect() {
  for (const auto& component : Owner().Components())
    if (auto* player = dynamic_cast<AudioSource*>(component.get())) player->Stop();
}

void Sfx::FadeOutSoundEffect() {
  AudioSource* player = audioSource.Get();
  if (!player) return;
  Weak<AudioSource> target(player);
  // The player is left running at full volume: a caller that wants silence stops it too.
  GetRuntime()
      .Tweens()
      .Value(
          1.0f, 0.0f, kFadeOutSeconds,
          [target](float v) {
            if (AudioSource* p = target.Get()) p->SetVolume(v);
          },
          &Owner())
      .OnComplete([target] {
        // Without this reset the player would stay at volume 0 and later effects would be
        // inaudible. A volume set before the fade is not restored; it becomes 1.
        if (AudioSource* p = target.Get()) p->SetVolume(1.0f);
      });
}

// FlipSwitch returns the new state, so turning effects on is confirmed by a click and turning them
// off is silent.
void Sfx::SfxClicked() {
  // The click is heard only when there is sound to hear.
  if (FlipSwitch(GetRuntime().Prefs(), saved::kSfx, {sfxBtn, sfxEnabled, sfxDisabled}))
    if (AudioSource* player = audioSource.Get()) player->PlayOneShot(buttonSound);
}

// The switch is stored before the player is looked up, so the choice is kept even in a scene
// without music.
void Sfx::MfxClicked() {
  const bool on = FlipSwitch(GetRuntime().Prefs(), saved::kMfx, {mfxBtn, mfxEnabled, mfxDisabled});
  AudioSource* player = music.Get();
  if (!player) return;
  if (on)
    player->Play();
  else
    player->Stop();
}

}  // namespace didud
