#pragma once
// What the audio tests share: tiny WAV files written into a test's temporary folder,
// clips and players made from them, and a short text form of the recording backend's log.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/object.h"
#include "engine/runtime/headless_runtime.h"

namespace didud::test {

struct WavShape {
  double seconds = 0.5;
  int sampleRate = 8000;
  int channels = 1;
  int bits = 16;
  uint16_t format = 1;            ///< 1: PCM
  bool oddChunkFirst = false;     ///< a "LIST" chunk of odd size (padded) before "data"
  uint32_t dataSizeOverride = 0;  ///< nonzero: the size the data chunk claims
  double amplitude = 0.2;         ///< of the tone, 1 being full scale
};

inline void PutU16(std::string& out, uint32_t v) {
  out += char(v & 0xff);
  out += char((v >> 8) & 0xff);
}
inline void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xffff);
  PutU16(out, v >> 16);
}

/// The bytes of a WAV file holding a 440 Hz tone, a quiet one unless asked otherwise.
inline std::string WavBytes(const WavShape& wav) {
  const int frameBytes = wav.channels * wav.bits / 8;
  const auto frames = static_cast<uint32_t>(std::lround(wav.seconds * wav.sampleRate));
  std::string samples;
  for (uint32_t f = 0; f < frames; ++f) {
    double v = wav.amplitude * std::sin(2 * 3.14159265358979 * 440 * f / wav.sampleRate);
    for (int c = 0; c < wav.channels; ++c) {
      if (wav.bits == 8) {
        samples += char(128 + std::lround(v * 127));
      } else {
        for (int b = 0; b < wav.bits / 8; ++b)
          samples += char((std::lround(v * 32767) >> (8 * b)) & 0xff);
      }
    }
  }
  std::string body = "WAVEfmt ";
  PutU32(body, 16);
  PutU16(body, wav.format);
  PutU16(body, static_cast<uint32_t>(wav.channels));
  PutU32(body, static_cast<uint32_t>(wav.sampleRate));
  PutU32(body, static_cast<uint32_t>(wav.sampleRate * frameBytes));
  PutU16(body, static_cast<uint32_t>(frameBytes));
  PutU16(body, static_cast<uint32_t>(wav.bits));
  if (wav.oddChunkFirst) {
    body += "LIST";
    PutU32(body, 3);
    body += std::string("abc") + '\0';
  }
  body += "data";
  PutU32(body, wav.dataSizeOverride ? wav.dataSizeOverride : static_cast<uint32_t>(samples.size()));
  body += samples;
  std::string file = "RIFF";
  PutU32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

/// Writes `bytes` to DIR/NAME and returns the full path.
inline std::string WriteFile(const std::string& dir, const std::string& name,
                             const std::string& bytes) {
  std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

/// A sound asset NAME backed by a generated WAV file in `dir`.
inline void AddClip(Runtime& rt, const std::string& dir, const std::string& name,
                    WavShape wav = {}) {
  rt.Assets().Add(AssetKind::Sound, name, WriteFile(dir, name + ".wav", WavBytes(wav)));
}
inline void AddClip(HeadlessRuntime& rt, const std::string& name, WavShape wav = {}) {
  AddClip(rt, rt.TempPath(), name, wav);
}

/// A player added at run time to a new object.
inline AudioSource& AddPlayer(HeadlessRuntime& rt, const std::string& object,
                              const std::string& clip = {}, bool loop = false) {
  AudioSource& player = *rt.CreateObject(object).AddComponent<AudioSource>();
  player.SetClip(SoundRef(clip));
  player.SetLoop(loop);
  return player;
}

inline RecordingAudio& Recording(HeadlessRuntime& rt) {
  return *rt.Audio().Recording();
}

/// "one-shot Bite", "stop Music", "volume Music 0.25 silent"... for records from `from` on:
/// the event and clip, then the volume when it is not 1, then "silent" for an unheard play.
inline std::vector<std::string> Events(HeadlessRuntime& rt, size_t from = 0) {
  std::vector<std::string> out;
  const std::vector<AudioRecord>& records = Recording(rt).Records();
  for (size_t i = from; i < records.size(); ++i) {
    const AudioRecord& r = records[i];
    std::string line = AudioEventName(r.event);
    if (!r.clip.empty()) line += " " + r.clip;
    if (r.volume != 1.0f) line += " " + std::to_string(r.volume).substr(0, 4);
    bool heardKind = r.event == AudioEvent::Play || r.event == AudioEvent::OneShot ||
                     r.event == AudioEvent::Volume;
    if (heardKind && !r.audible) line += " silent";
    out.push_back(line);
  }
  return out;
}

}  // namespace didud::test
