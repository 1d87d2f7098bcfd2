#pragma once
// The backend of headless runs and tests: no sound, a log of every play, one-shot, stop,
// pause, resume and volume change. Tests and scenario scripts ("expect sound CLIP") assert
// sounds through it; clip lengths come from the WAV headers. The log keeps the newest
// records only, so a headless game that plays for hours holds its memory.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace didud {

enum class AudioEvent { Play, OneShot, Stop, Pause, Resume, Volume };

const char* AudioEventName(AudioEvent event);

/// One call that reached the output.
struct AudioRecord {
  AudioEvent event = AudioEvent::Play;
  double time = 0;   ///< game seconds (GameClock::Now) at the call
  std::string path;  ///< the player's object; empty for the global pause and resume
  std::string clip;  ///< empty for the global pause and resume
  float volume = 0;  ///< 0..1, as sent to the output
  /// Heard from then on: output not paused, volume above 0, clip loaded. Always false for
  /// stops and pauses; true for a global resume.
  bool audible = false;
};

class RecordingAudio : public AudioBackend {
 public:
  void Bind(AppLog& log, const GameClock& clock) override;
  bool Load(SoundClip& clip, std::string& error) override;
  void Play(const Voice& voice) override;
  void Stop(const Voice& voice) override;
  void Pause(const Voice& voice) override;
  void Resume(const Voice& voice) override;
  void SetVolume(const Voice& voice) override;
  void SetPaused(bool paused) override;

  /// At least this many of the newest records are kept.
  static constexpr size_t kKeptRecords = 1 << 16;

  /// The records since the start (or the last Clear), oldest first: all of them, or at least
  /// the newest kKeptRecords.
  const std::vector<AudioRecord>& Records() const { return records_; }
  /// True if `clip` was played or one-shot audibly at game time `sinceGameTime` or later.
  bool PlayedAudibly(std::string_view clip, double sinceGameTime = 0) const;
  /// The last `count` records, oldest first, a line each, for the state dump:
  /// "12.350 one-shot Level/Shark Bite 0.80 audible".
  std::string RecentText(size_t count) const;
  void Clear() { records_.clear(); }

 private:
  void Record(AudioEvent event, const Voice& voice);

  const GameClock* clock_ = nullptr;
  std::vector<AudioRecord> records_;
};

}  // namespace didud
