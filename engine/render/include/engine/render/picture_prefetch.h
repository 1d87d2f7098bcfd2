#pragma once
// The pictures that a scene's file names, decoded on a thread of their own from the moment
// this is made: the first scene's pictures decode while the window and its GL context open.
// A TextureStore given it takes what it decoded rather than decoding those files again.

#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/picture_file.h"

namespace didud {

class PicturePrefetch {
 public:
  /// Starts at once; the catalogue (assetDir + "/catalogue.json") and the scene's file are
  /// read on its thread. Every string in the scene that names a catalogue picture counts:
  /// a few too many cost a little decoding, one missed is decoded when it is asked for.
  PicturePrefetch(std::string assetDir, std::string generatedDir, std::string scene);
  ~PicturePrefetch() = default;  // waits for the thread
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  /// The file's pixels (waiting for the thread), handed over once; nullopt for a file the
  /// scene does not name, or one already taken.
  std::optional<DecodedPicture> Take(const std::string& file);

 private:
  /// On the thread: reads the catalogue and the scene, then decodes what it names.
  void Decode(const std::string& assetDir, const std::string& generatedDir,
              const std::string& scene);

  std::map<std::string, DecodedPicture> decoded_;  // by file; the thread's until joined
  std::jthread thread_;
};

}  // namespace didud
