/*
 * Makes the music object and marks it to survive scene loads, passing a failed instantiation on as
 * null.
 */
#include "game/audio/music_object.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace didud {

Object* CreateMusicObject(Runtime& runtime) {
  Object* music = runtime.Instantiate("Prefabs/Music");
  if (!music) return nullptr;
  runtime.KeepAlive(*music);
  music->SetName("Music");
  return music;
}

}  // namespace didud
