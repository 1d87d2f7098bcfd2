/*
 * Turns a player's calls into voices of the runtime's AudioSystem, which times them and drives the
 * backend. The player keeps only its current clip's id; its one-shots are found by owner.
 * `current_`, `paused_` and `isPlaying_` change together: with id 0 both flags are false,
 * otherwise exactly one is true.
 */
#include "engine/audio/audio_source.h"

#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace didud {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .State("isPlaying", &AudioSource::isPlaying_)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("SetVolume", &AudioSource::SetVolume)
      .Method("SetLoop", &AudioSource::SetLoop);
}

bool AudioSource::CanPlay(const char* what) {
  if (IsActiveAndEnabled()) return true;
  GetRuntime().Log().Warning("{}: AudioSource.{} on a player that is not running: nothing plays",
                             Owner().Path(), what);
  return false;
}

void AudioSource::PlayOneShot(SoundRef oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("PlayOneShot")) return;
  AudioSystem& audio = GetRuntime().Audio();
  // The returned id is dropped, so Pause cannot hold a one-shot; Stop and SetVolume reach it
  // through its owner.
  audio.StartVoice(*this, audio.LoadClip(oneShot.name), true, volumeScale);
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioSystem& audio = GetRuntime().Audio();
  // Comes before the empty-clip test, so Play without a clip still ends the old sound.
  audio.StopVoice(current_);
  current_ = 0;
  paused_ = false;
  isPlaying_ = false;
  if (!clip) return;
  current_ = audio.StartVoice(*this, audio.LoadClip(clip.name), false, 1.0f);
  // StartVoice returns 0 for a clip of length 0, which therefore never counts as playing.
  isPlaying_ = current_ != 0;
}

void AudioSource::SetClip(SoundRef newClip) {
  if (newClip == clip) return;
  clip = std::move(newClip);
  GetRuntime().Audio().StopVoice(current_);
  current_ = 0;
  paused_ = false;
  isPlaying_ = false;
}

void AudioSource::Stop() {
  GetRuntime().Audio().StopVoices(*this);
  current_ = 0;
  paused_ = false;
  isPlaying_ = false;
}

void AudioSource::Pause() {
  if (!current_ || paused_) return;
  paused_ = true;
  isPlaying_ = false;
  GetRuntime().Audio().HoldVoice(current_, true);
}

void AudioSource::UnPause() {
  if (!current_ || !paused_) return;
  paused_ = false;
  isPlaying_ = true;
  GetRuntime().Audio().HoldVoice(current_, false);
}

void AudioSource::SetVolume(float value) {
  value = AudioSystem::ClampVolume(value);
  // Compared after clamping: 1.5 on a player already at 1 changes nothing.
  if (value == volume) return;
  volume = value;
  GetRuntime().Audio().UpdateVolume(*this);
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  GetRuntime().Audio().UpdateLoop(current_, value);
}

void AudioSource::OnCreated() {
  volume = AudioSystem::ClampVolume(volume);
  // Reading the file now keeps the first play of the music from waiting on the disk.
  if (clip) GetRuntime().Audio().LoadClip(clip.name);
}

void AudioSource::OnEnabled() {
  if (awoken_) return;
  // Set even when `playOnAwake` is false, so turning that on later starts nothing.
  awoken_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() {
  Stop();
}

void AudioSource::OnDestroyed() {
  Stop();
}

// Must not call StopVoice: Animate erases this voice itself right afterwards, by index.
void AudioSource::CurrentEnded() {
  current_ = 0;
  paused_ = false;
  isPlaying_ = false;
}

}  // namespace didud
