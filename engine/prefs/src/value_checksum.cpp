/*
 * Computes a CRC-32 one byte at a time, through a lookup table built at compile time.
 */
#include "value_checksum.h"

#include <array>

namespace didud {

namespace {

// The reflected CRC-32 of zlib and PNG.
constexpr std::array<uint32_t, 256> kTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

uint32_t Add(uint32_t crc, unsigned char byte) {
  return kTable[(crc ^ byte) & 0xff] ^ (crc >> 8);
}

}  // namespace

uint32_t ValueChecksum(std::string_view key, int value) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char c : key) crc = Add(crc, static_cast<unsigned char>(c));
  crc = Add(crc, 0);
  auto bits = static_cast<uint32_t>(value);
  // Shifting the unsigned copy fixes the byte order whatever the machine's own: -2 is 0xFFFFFFFE
  // and goes in as FE, FF, FF, FF.
  for (int i = 0; i < 4; ++i) crc = Add(crc, static_cast<unsigned char>(bits >> (8 * i)));
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace didud
