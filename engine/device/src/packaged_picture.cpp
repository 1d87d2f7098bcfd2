#include "engine/device/packaged_picture.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

namespace didud {

namespace {

// The signature, then the first chunk, which must be the header: length 13, "IHDR", the
// width and the height, big-endian.
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 8;
// The chunk after the header: past the signature and the header's length, name, 13 bytes of
// data and CRC.
constexpr std::streamoff kSecondChunk = 8 + 4 + 4 + 13 + 4;

uint32_t BigEndian(const unsigned char* bytes) {
  return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
         uint32_t(bytes[3]);
}

// Each chunk after the header, up to the last, lies inside the file: a decoder believes a
// chunk's length and makes room for it before it reads, up to a gigabyte for a few bytes.
bool ChunksFit(std::ifstream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  std::streamoff at = kSecondChunk;
  for (int chunk = 0; chunk < 1'000'000 && at < size; ++chunk) {
    std::array<unsigned char, 8> head{};
    in.seekg(at);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size())) return false;
    const std::streamoff end = at + 8 + static_cast<std::streamoff>(BigEndian(head.data())) + 4;
    if (end > size) return false;
    if (std::equal(head.begin() + 4, head.end(), "IEND")) return true;
    at = end;
  }
  return false;  // no end, or only more chunks than any picture has
}

}  // namespace

PictureFetch FetchPackagedPicture(const std::string& location) {
  PictureFetch fetch;
  std::ifstream in(location, std::ios::binary);
  if (!in) {
    fetch.error = location + ": no such file, or it cannot be read";
    return fetch;
  }
  std::array<unsigned char, kHeaderBytes> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  const bool png = static_cast<size_t>(in.gcount()) == head.size() &&
                   std::equal(kSignature.begin(), kSignature.end(), head.begin()) &&
                   BigEndian(&head[8]) == 13 && head[12] == 'I' && head[13] == 'H' &&
                   head[14] == 'D' && head[15] == 'R';
  const uint32_t width = png ? BigEndian(&head[16]) : 0;
  const uint32_t height = png ? BigEndian(&head[20]) : 0;
  if (!png || width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
    fetch.error = location + ": not a PNG picture";
    return fetch;
  }
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    fetch.error = location + ": a picture of " + std::to_string(width) + " by " +
                  std::to_string(height) + " pixels is too large to draw";
    return fetch;
  }
  if (!ChunksFit(in)) {
    fetch.error = location + ": a damaged PNG picture (a chunk runs past the end of the file)";
    return fetch;
  }
  fetch.ok = true;
  fetch.width = static_cast<int>(width);
  fetch.height = static_cast<int>(height);
  return fetch;
}

}  // namespace didud
