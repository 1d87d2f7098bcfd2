#pragma once
// The header of a PCM WAV file, read without decoding the samples: enough for a headless
// run to know how long a clip plays. Private to engine/audio.

#include <cstdint>
#include <optional>
#include <string>

namespace didud {

struct WavHeader {
  int channels = 0;        ///< 1 or 2
  int sampleRate = 0;      ///< frames per second
  int bitsPerSample = 0;   ///< 8 or 16
  uint64_t dataBytes = 0;  ///< sample bytes present in the file (a cut-off file counts short)

  /// Seconds of sound in the data.
  double Length() const;
};

/// Reads the RIFF chunks up to the sample data; nullopt, with the reason in `error`, for a
/// missing file, anything but 8- or 16-bit PCM in one or two channels, or a damaged header.
std::optional<WavHeader> ReadWavHeader(const std::string& file, std::string& error);

}  // namespace didud
