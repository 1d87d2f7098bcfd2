#pragma once
// An audio player on an object: one current clip (Play, Stop, Pause) and any number of
// overlapping one-shots. It sounds only while its object is active and it is enabled:
// deactivating, disabling or destroying it stops everything it plays. Clip lengths run in
// real seconds (see audio_system.h), so the time scale never stretches a sound.

#include "engine/audio/audio_backend.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  static void Describe(TypeBuilder<AudioSource>& type);

  SoundRef clip;  ///< the current clip, which Play starts
  /// 0..1; scales the current clip and the one-shots. Written directly it counts from the
  /// next play; SetVolume also reaches the sounds already playing.
  float volume = 1.0f;
  /// Read when a clip starts; SetLoop mid-play takes effect at the end of the pass.
  bool loop = false;
  /// Plays `clip` when the component is enabled the first time (music); never again after.
  bool playOnAwake = false;

  /// Plays `oneShot` once at volume × `volumeScale`, over whatever plays; it is not the
  /// current clip. Dropped while output is paused, or while the player is not running.
  void PlayOneShot(SoundRef oneShot, float volumeScale = 1.0f);
  /// Starts `clip` from its beginning, replacing the current one (even the same clip);
  /// one-shots go on. A player whose object is inactive plays nothing (and logs it).
  void Play();
  /// A different clip stops the one playing; the next Play starts the new one.
  void SetClip(SoundRef newClip);
  /// Stops the current clip and the player's one-shots.
  void Stop();
  /// Holds the current clip in its place; one-shots go on.
  void Pause();
  void UnPause();
  /// Clamped to 0..1 (NaN reads 0); takes effect at once.
  void SetVolume(float value);
  void SetLoop(bool value);
  /// The current clip is started, not finished and not paused by Pause. The global pause
  /// does not change it: the clip is held, not ended.
  bool IsPlaying() const { return isPlaying_; }
  const SoundRef& Clip() const { return clip; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class AudioSystem;

  /// False, with a log line, when the player cannot sound now.
  bool CanPlay(const char* what);
  /// The system saw the current clip end by itself.
  void CurrentEnded();

  VoiceId current_ = 0;  // 0: no current clip sounding or held
  bool paused_ = false;
  bool isPlaying_ = false;
  bool awoken_ = false;
};

}  // namespace didud
