/*
 * Writes down each voice call as a timed record and plays nothing. The voice calls all go through
 * Record, which stamps them from the clock given to Bind and pushes them into one bounded list.
 * PlayedAudibly and RecentText read that list back, so they reach no further than the records
 * still kept.
 */
#include "engine/audio/recording_audio.h"

#include <cstdio>
#include <optional>

#include "engine/core/bounded_log.h"
#include "engine/core/time.h"
#include "wav_header.h"

namespace didud {

const char* AudioEventName(AudioEvent event) {
  switch (event) {
    case AudioEvent::Play:
      return "play";
    case AudioEvent::OneShot:
      return "one-shot";
    case AudioEvent::Stop:
      return "stop";
    case AudioEvent::Pause:
      return "pause";
    case AudioEvent::Resume:
      return "resume";
    case AudioEvent::Volume:
      return "volume";
  }
  return "?";
}

void RecordingAudio::Bind(AppLog&, const GameClock& clock) {
  // Held by address, so the clock must outlive any later Record; until this is set, records are
  // stamped 0.
  clock_ = &clock;
}

bool RecordingAudio::Load(SoundClip& clip, std::string& error) {
  std::optional<WavHeader> header = ReadWavHeader(clip.file, error);
  // A failed read leaves the clip as it was, with the reason already in `error`.
  if (!header) return false;
  clip.length = header->Length();
  clip.loaded = true;
  return true;
}

void RecordingAudio::Record(AudioEvent event, const Voice& voice) {
  AudioRecord record;
  record.event = event;
  record.time = clock_ ? clock_->Now() : 0;
  record.path = voice.path;
  record.clip = voice.clip ? voice.clip->name : std::string();
  record.volume = voice.volume;
  record.audible = voice.audible;
  PushBounded(records_, std::move(record), kKeptRecords);
}

void RecordingAudio::Play(const Voice& voice) {
  Record(voice.oneShot ? AudioEvent::OneShot : AudioEvent::Play, voice);
}
void RecordingAudio::Stop(const Voice& voice) {
  Record(AudioEvent::Stop, voice);
}
void RecordingAudio::Pause(const Voice& voice) {
  Record(AudioEvent::Pause, voice);
}
void RecordingAudio::Resume(const Voice& voice) {
  Record(AudioEvent::Resume, voice);
}
void RecordingAudio::SetVolume(const Voice& voice) {
  Record(AudioEvent::Volume, voice);
}

void RecordingAudio::SetPaused(bool paused) {
  // The global pause belongs to no single voice, so a blank one carries it, and `audible` tells
  // the two states apart.
  Voice all;
  all.volume = 1;
  all.audible = !paused;
  Record(paused ? AudioEvent::Pause : AudioEvent::Resume, all);
}

// A one-shot counts as a play, and a later stop does not undo either.
bool RecordingAudio::PlayedAudibly(std::string_view clip, double sinceGameTime) const {
  // The slack keeps a play stamped at exactly `sinceGameTime` from losing to rounding.
  for (const AudioRecord& r : records_)
    if ((r.event == AudioEvent::Play || r.event == AudioEvent::OneShot) && r.audible &&
        r.clip == clip && r.time + 1e-9 >= sinceGameTime)
      return true;
  return false;
}

std::string RecordingAudio::RecentText(size_t count) const {
  std::string text;
  // With 5 records and a count of 2 this starts at index 3; the comparison keeps the unsigned
  // subtraction from wrapping when fewer are kept.
  size_t first = records_.size() > count ? records_.size() - count : 0;
  for (size_t i = first; i < records_.size(); ++i) {
    const AudioRecord& r = records_[i];
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", r.time);
    text += stamp;
    text += AudioEventName(r.event);
    if (!r.path.empty()) text += " " + r.path;
    if (!r.clip.empty()) text += " " + r.clip;
    char volume[16];
    std::snprintf(volume, sizeof volume, " %.2f", r.volume);
    text += volume;
    text += r.audible ? " audible\n" : " silent\n";
  }
  return text;
}

}  // namespace didud
