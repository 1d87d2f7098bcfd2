/*
 * Makes the folder, then runs each file's `write` in list order and stops at the first failure,
 * leaving files already written in place. Wrong usage exits 2, a failed folder or file 1.
 */
#include "tools/common/generator_main.h"

#include <cstdio>
#include <filesystem>

namespace didud::tools {

int GeneratorMain(int argc, char** argv, const std::vector<GeneratedFile>& files) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // A folder that already exists leaves `made` clear.
  if (made) {
    std::fprintf(stderr, "%s: cannot be made: %s\n", argv[1], made.message().c_str());
    return 1;
  }
  for (const GeneratedFile& file : files) {
    std::string error;
    if (!file.write((folder / file.fileName).string(), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace didud::tools
