#pragma once
// The window's backend: SDL2_mixer, a mixer channel per voice (so one-shots overlap and
// each player's current clip has its own), Mix_Pause/Mix_Resume for both kinds of pause.
// The device opens on the first clip loaded, not before: a run that never plays a sound
// never touches the sound card. SDL_mixer's device is process-wide, so one per process.

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace didud {

class SdlAudio : public AudioBackend {
 public:
  SdlAudio();
  ~SdlAudio() override;

  /// Opens the device if it is not open yet; tried once, a failure is logged once and
  /// every sound stays silent (clip lengths then come from the WAV headers).
  bool Open();
  /// Why Open failed; empty while it has not.
  const std::string& OpenError() const;
  /// Channels sounding now, paused ones included.
  int PlayingChannels() const;
  /// Channels held by either pause.
  int PausedChannels() const;

  void Bind(AppLog& log, const GameClock& clock) override;
  bool Load(SoundClip& clip, std::string& error) override;
  void Play(const Voice& voice) override;
  void Stop(const Voice& voice) override;
  void Pause(const Voice& voice) override;
  void Resume(const Voice& voice) override;
  void SetVolume(const Voice& voice) override;
  void SetPaused(bool paused) override;

 private:
  struct State;
  /// The channel playing `voice`, or -1 once it ended or went to another voice.
  int ChannelOf(const Voice& voice) const;

  std::unique_ptr<State> state_;
};

}  // namespace didud
