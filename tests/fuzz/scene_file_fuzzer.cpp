// Scene files, as a mistaken edit or a damaged disk could leave them: loaded into the real game
// (every component type the game registers), then played for a few frames. Nothing may crash;
// a broken file is refused with an error and the scene before it stays.

#include "engine/runtime/headless_runtime.h"
#include "game/game_types.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static didud::HeadlessRuntime* runtime =
      new didud::HeadlessRuntime({.registerTypes = didud::RegisterGameTypes});
  if (runtime->LoadSceneFromJson("Fuzz", didud::fuzz::Text(data, size))) runtime->Frames(3);
  return 0;
}
