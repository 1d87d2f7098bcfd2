#pragma once
// The sound service of a scene: its own player for short effects, the two toggle buttons
// (effects and music) and a handle on the background music, which lives in one object
// kept across every scene. Every play operation asks the saved "Sfx" switch at the moment
// of the call, so a change made anywhere counts from the next sound on.

#include <string_view>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class AudioSource;
class Image;

class Sfx : public Component {
 public:
  static constexpr const char* kTypeName = "Sfx";
  static void Describe(TypeBuilder<Sfx>& type);

  Weak<Image> sfxBtn;  ///< optional
  Weak<Image> mfxBtn;  ///< optional
  PictureRef sfxEnabled;
  PictureRef sfxDisabled;
  PictureRef mfxEnabled;
  PictureRef mfxDisabled;
  SoundRef buttonSound;
  /// Whether this scene plays the background music; off, it stops it.
  bool playBgMusic = true;
  // Run-time state.
  Weak<AudioSource> audioSource;  ///< the effect player, on this object
  Weak<AudioSource> music;        ///< set only when playBgMusic is on

  /// Once over whatever the effect player plays; silent while effects are off.
  void PlaySoundEffect(const SoundRef& clip);
  /// The event name is for analytics, which we do not send.
  void PlaySoundEffect(std::string_view logEvent, const SoundRef& clip);
  void PlayButtonSound();
  void PlayButtonSound(std::string_view logEvent);
  /// Makes `clip` the effect player's current clip and starts it from its beginning,
  /// cutting off the last one started this way (one-shots go on).
  void PlaySound(const SoundRef& clip);
  /// The switch is read now, not when the `delay` (game seconds) is over.
  void PlaySoundEffect(const SoundRef& clip, double delay);
  /// Always adds a new player to this object and returns it (silent while effects are
  /// off); it lives as long as this object, so keep it as a Weak.
  AudioSource* PlaySoundEffect(const SoundRef& clip, bool loop);
  /// Sets the effect player's volume to `startVal`, plays `clip` (as its current clip,
  /// looping, when `loop`) and moves the volume linearly to `endVal` over `duration` game
  /// seconds. The volume and the looping stay as left, for every later effect.
  void PlaySoundEffectFade(const SoundRef& clip, float startVal, float endVal, float duration,
                           bool loop);
  // These act whatever the switch says.
  void PauseSoundEffect();
  void ResumeSoundEffect();
  void StopSoundEffect();
  /// The effect player and every player PlaySoundEffect(clip, loop) added.
  void StopAllSoundEffect();
  /// Volume from 1 to 0 over 0.15 s, then back to 1 without stopping the player.
  void FadeOutSoundEffect();
  /// Toggle handlers; each stores 0 or 1 and swaps its button's picture.
  void SfxClicked();
  void MfxClicked();
  /// Whether effects are on now (the stored "Sfx" is 0).
  bool IsSoundEnabled() const;

  void OnCreated() override;

 private:
  Routine PlayLater(SoundRef clip, double delay);
};

}  // namespace didud
