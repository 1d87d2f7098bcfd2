#pragma once
// What the fuzz targets share: the input as text, or as a file for the readers that only take a
// path. The file is one per process, in the temporary folder, rewritten for every input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace didud::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// The input written to a file of its own with this extension; returns its path.
inline const std::string& AsFile(const uint8_t* data, size_t size, const char* extension) {
  static const std::string path = (std::filesystem::temp_directory_path() /
                                   ("didud-fuzz-" + std::to_string(getpid()) + extension))
                                      .string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace didud::fuzz
