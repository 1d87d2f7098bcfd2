#pragma once
// The checksum stored beside every value, so a byte flipped on the disk is caught: CRC-32 of the
// key, a zero byte and the value's four bytes (least significant first), which catches every
// single flipped bit and every burst of up to 32.

#include <cstdint>
#include <string_view>

namespace didud {

uint32_t ValueChecksum(std::string_view key, int value);

}  // namespace didud
