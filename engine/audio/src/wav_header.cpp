/*
 * Finds out how long a WAV clip plays by walking its RIFF chunks, without reading the samples.
 * ReadWavHeader steps from chunk to chunk, checks and stores the format, and returns at the data
 * chunk, so the format has to come first. Length then turns the byte count into seconds.
 */
#include "wav_header.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace didud {

namespace {

constexpr uint16_t kFormatPcm = 1;

// Put together byte by byte, lowest first, so the host's byte order and the pointer's alignment do
// not matter: 44 AC 00 00 in hex gives 44100.
uint32_t ReadU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

// For 16-bit stereo at 44100, a frame is 4 bytes, so 176400 bytes last 1 second. A header still at
// its defaults gives 0 and divides by nothing.
double WavHeader::Length() const {
  const uint64_t frameBytes = uint64_t(channels) * uint64_t(bitsPerSample / 8);
  if (sampleRate <= 0 || frameBytes == 0) return 0;
  // Whole frames only: a trailing partial frame is never played.
  return static_cast<double>(dataBytes / frameBytes) / sampleRate;
}

std::optional<WavHeader> ReadWavHeader(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the file cannot be opened";
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);

  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }

  WavHeader header;
  bool haveFormat = false;
  // Offset of the next chunk header, in 64 bits so that adding a 32-bit chunk size cannot wrap. A
  // 5-byte chunk at 12 has its body at 20 and the next header at 26.
  uint64_t at = sizeof riff;
  while (true) {
    unsigned char chunk[8];
    // Seeking to an absolute offset skips whatever was left unread of the last body, such as a fmt
    // chunk longer than 16 bytes.
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
      error = haveFormat ? "no data chunk" : "no fmt chunk";
      return std::nullopt;
    }
    const uint32_t size = ReadU32(chunk + 4);
    const uint64_t body = at + sizeof chunk;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) {
        error = "the fmt chunk is cut short";
        return std::nullopt;
      }
      const uint16_t format = ReadU16(fmt);
      header.channels = ReadU16(fmt + 2);
      // A rate too large for int turns negative here and is refused below with zero.
      header.sampleRate = static_cast<int>(ReadU32(fmt + 4));
      const uint16_t blockAlign = ReadU16(fmt + 12);
      header.bitsPerSample = ReadU16(fmt + 14);
      if (format != kFormatPcm || (header.bitsPerSample != 8 && header.bitsPerSample != 16) ||
          (header.channels != 1 && header.channels != 2)) {
        error = "only 8- or 16-bit PCM in one or two channels is read (format " +
                std::to_string(format) + ", " + std::to_string(header.bitsPerSample) + " bits, " +
                std::to_string(header.channels) + " channels)";
        return std::nullopt;
      }
      if (header.sampleRate <= 0 || blockAlign != header.channels * header.bitsPerSample / 8) {
        error = "the fmt chunk is inconsistent";
        return std::nullopt;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the data chunk comes before the fmt chunk";
        return std::nullopt;
      }
      // Streaming writers leave the size at its maximum; a cut-off file has less than it
      // says. Either way what is there is what plays.
      header.dataBytes = std::min<uint64_t>(size, fileSize - body);
      return header;
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1);
  }
}

}  // namespace didud
