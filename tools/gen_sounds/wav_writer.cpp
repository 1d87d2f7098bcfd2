/*
 * Builds the whole WAV file in memory, header first, then writes it to disk in one go.
 */
#include "tools/gen_sounds/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace didud::tools {

namespace {

// Low byte first, as RIFF wants: 36 in four bytes goes out as 24 00 00 00 in hex.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char(value >> (8 * i)));
}

}  // namespace

bool WriteWav(const std::string& path, const Samples& samples, std::string& error) {
  constexpr int kChannels = 1;
  constexpr int kBytesPerSample = 2;
  const uint32_t dataBytes = uint32_t(samples.size() * kBytesPerSample);
  std::string out = "RIFF";
  // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, kChannels, 2);
  Put(out, kSampleRate, 4);
  Put(out, kSampleRate * kChannels * kBytesPerSample, 4);
  Put(out, kChannels * kBytesPerSample, 2);
  Put(out, 8 * kBytesPerSample, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (float s : samples) {
    // Clamping first keeps the result within ±32767, which int16_t holds.
    auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
    Put(out, static_cast<uint16_t>(value), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // A failed open shows here too; flush brings out errors still held back by the buffer.
  if (!file.write(out.data(), std::streamsize(out.size())) || !file.flush()) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace didud::tools
