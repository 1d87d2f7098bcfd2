#pragma once
// Where sound goes: SDL2_mixer in the window, a recording log headless. The AudioSystem
// decides what plays, for how long and whether it can be heard; a backend only turns its
// calls into output (or into log records), so both backends agree on every timing.

#include <cstdint>
#include <string>

namespace didud {

class AppLog;
class GameClock;

/// A sound asset as the backends see it; owned by the AudioSystem and alive as long as it.
struct SoundClip {
  std::string name;     ///< as in the asset catalogue
  std::string file;     ///< absolute; empty when the catalogue gives none
  double length = 0;    ///< seconds of one pass; 0 for a clip that did not load
  bool loaded = false;  ///< false: the clip plays silently and ends at once
  uint32_t slot = 0;    ///< the backend's own index for the clip's data, set by Load
};

/// Names one sound started on a backend; never reused within one AudioSystem.
using VoiceId = uint64_t;

/// One sound: a player's current clip or a one-shot. Handed to each backend call; a backend
/// keeps the id, never the struct.
struct Voice {
  VoiceId id = 0;
  const SoundClip* clip = nullptr;
  std::string path;   ///< of the player's object ("Root/Music"), for logs and records
  float volume = 1;   ///< 0..1: the player's volume, times a one-shot's scale
  bool loop = false;  ///< read by Play only
  bool oneShot = false;
  /// Heard from now on: output not paused, volume above 0, clip loaded and not empty.
  bool audible = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Called once by the AudioSystem that owns the backend, before any other call; the log
  /// and the clock outlive the backend.
  virtual void Bind(AppLog& log, const GameClock& clock) = 0;
  /// Reads `clip.file` once per clip and fills length, loaded and slot. False, with the
  /// reason in `error`, leaves the clip silent with length 0; the caller logs it.
  virtual bool Load(SoundClip& clip, std::string& error) = 0;
  /// Starts the voice from the clip's beginning. A one-shot asked for while output is
  /// paused is dropped, not held back: an effect heard late would be heard wrong.
  virtual void Play(const Voice& voice) = 0;
  /// Ends the voice at once; a voice that already ended is ignored.
  virtual void Stop(const Voice& voice) = 0;
  /// The player's own pause: the voice keeps its place.
  virtual void Pause(const Voice& voice) = 0;
  /// Lifts the player's own pause; under the global pause the voice stays held.
  virtual void Resume(const Voice& voice) = 0;
  /// Takes effect at once on a playing voice.
  virtual void SetVolume(const Voice& voice) = 0;
  /// Holds (or releases) all output; voices keep their place and their own pause.
  virtual void SetPaused(bool paused) = 0;
  /// Once a frame, before the voices are timed: a backend that readies itself in the
  /// background (opens its device) takes up the result here.
  virtual void Poll() {}
};

}  // namespace didud
