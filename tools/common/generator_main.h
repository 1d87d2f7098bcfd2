#pragma once
// The command line every generator shares: `GENERATOR OUTPUT_FOLDER` writes each of its
// files into the folder (made if missing) and exits 1 naming the first that failed.

#include <functional>
#include <string>
#include <vector>

namespace didud::tools {

struct GeneratedFile {
  std::string fileName;  ///< "Click.wav"
  /// Writes the file at `path`; false with `error` when it could not.
  std::function<bool(const std::string& path, std::string& error)> write;
};

int GeneratorMain(int argc, char** argv, const std::vector<GeneratedFile>& files);

}  // namespace didud::tools
