#pragma once
// Records the screen for making promotion sequences: once takeShots is found on it saves
// "Video" + num + ".png" every 0.04166 s of game time for as long as its object is active,
// and every press of "p" saves "Level" + levelNum + "-" + count + ".png". The pictures land
// in the data folder; numbering starts afresh with every scene load.

#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Image;
class Text;

class MovieCaptureScript : public Component {
 public:
  static constexpr const char* kTypeName = "MovieCaptureScript";
  static void Describe(TypeBuilder<MovieCaptureScript>& type);

  float timer = 0;  ///< kept for the scene files that set it; nothing reads it
  int num = 0;      ///< the next sequence picture
  /// Kept for the scene files that set them; nothing uses them.
  std::vector<PictureRef> sprites;
  Weak<Image> spr;
  bool takeShots = false;
  int levelNum = 0;  ///< written into the key-press pictures' names
  bool takingShots = false;
  int count = 1;  ///< the next key-press picture

  void OnUpdate() override;

 private:
  Routine Capture();
};

/// Starts the game's native plug-in when its scene starts: the one call into native code.
class MyLibCaller : public Component {
 public:
  static constexpr const char* kTypeName = "MyLibCaller";
  static void Describe(TypeBuilder<MyLibCaller>& type);

  Weak<Text> txt;  ///< kept for the scene files that set it; nothing uses it

  void OnStart() override;
};

}  // namespace didud
