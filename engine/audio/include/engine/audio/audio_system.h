#pragma once
// Audio clips, players and the global pause. The system owns the clips and the voices
// (what each AudioSource plays) and times them itself, in real seconds: sound runs at the
// speed of the wall clock whatever the time scale, so a pause menu that stops game time
// does not freeze the music.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/frame_system.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace didud {

class AudioSource;
class RecordingAudio;

class AudioSystem : public FrameSystem {
 public:
  /// `backend` null: a RecordingAudio. Joins the runtime's frame loop at once.
  AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  /// The global pause of all output (sound effects switched off); takes effect at once.
  /// Playing clips hold their place; one-shots asked for meanwhile are dropped.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  /// The window's focus pause, a flag of its own: regaining focus never lifts SetPaused.
  void SetFocusPaused(bool paused);
  bool FocusPaused() const { return focusPaused_; }
  /// Output is held while either flag is set.
  bool OutputPaused() const { return paused_ || focusPaused_; }

  /// The "sounds" entry of this name, loaded on first use and kept as long as the system.
  /// An unknown name or an unreadable file is logged once and gives a silent clip of
  /// length 0.
  const SoundClip& LoadClip(std::string_view name);

  AudioBackend& Backend() const { return *backend_; }
  /// The recording backend, or null when output goes to another one.
  RecordingAudio* Recording() const { return recording_; }

  /// Advances the voices by the frame's real step (clamped as the clock clamps it).
  void Animate(double gameSeconds) override;

 private:
  friend class AudioSource;

  struct LiveVoice {
    Voice voice;
    Weak<AudioSource> owner;
    float scale = 1;      // a one-shot's volume scale
    double position = 0;  // real seconds into the current pass
    uint64_t startFrame = 0;
    bool held = false;          // the player's own pause
    bool backendLoops = false;  // how the backend was told to play it
  };

  /// 0..1, NaN (which fails every comparison) as 0.
  static float ClampVolume(float value) {
    return value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;
  }

  // What AudioSource asks for; see audio_source.h for the rules.
  VoiceId StartVoice(AudioSource& source, const SoundClip& clip, bool oneShot, float scale);
  void StopVoice(VoiceId id);
  /// The player's current clip and its one-shots.
  void StopVoices(const AudioSource& source);
  void HoldVoice(VoiceId id, bool held);
  void UpdateVolume(const AudioSource& source);
  void UpdateLoop(VoiceId id, bool loop);

  LiveVoice* Find(VoiceId id);
  /// Brings `audible` up to date for the next backend call.
  const Voice& Refresh(LiveVoice& live) const;
  /// Tells the backend when the two flags together start or stop holding output.
  void SyncOutput(bool wasPaused);

  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  RecordingAudio* recording_ = nullptr;
  std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> clips_;
  SoundClip none_;
  std::vector<LiveVoice> voices_;
  VoiceId nextVoice_ = 1;
  bool paused_ = false;
  bool focusPaused_ = false;
};

/// Registers this folder's component types.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace didud
