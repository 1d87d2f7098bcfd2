#pragma once
// The window's backend: SDL2_mixer, a mixer channel per voice (so one-shots overlap and
// each player's current clip has its own), Mix_Pause/Mix_Resume for both kinds of pause.
// The device opens on a thread of its own from construction on, since finding (or failing
// to find) a sound card can take a tenth of a second that the first frame must not wait
// for. Until it is open, clips are timed by their WAV headers, one-shots are dropped (an
// effect heard late would be heard wrong) and players' voices wait to start once it is.
// The mix goes through a limiter, so stacked sounds never clip. SDL_mixer's device is
// process-wide, so one per process.

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace didud {

class SdlAudio : public AudioBackend {
 public:
  SdlAudio();
  ~SdlAudio() override;

  /// Waits for the device's opening to end; true when it opened. Tried once: a failure is
  /// logged once and every sound stays silent (clip lengths then come from the WAV
  /// headers).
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
  void Poll() override;

 private:
  struct State;
  // On the opener thread: opens the device, then reads the clips asked for meanwhile.
  static void OpenDevice(State& state);
  /// Takes up the opening's result once it is there (`wait`: waits for it); true while
  /// the device is open.
  bool Settle(bool wait);
  /// The channel playing `voice`, or -1 once it ended or went to another voice.
  int ChannelOf(VoiceId voice) const;
  void Start(VoiceId id, uint32_t slot, bool loop, float volume, const std::string& path);

  std::unique_ptr<State> state_;
};

}  // namespace didud
