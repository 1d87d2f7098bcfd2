// Prefab files: the input is a prefab of the catalogue, instantiated the way the game does it,
// twice (the second from what the loader kept of the first), each played for a frame.

#include <memory>

#include "engine/core/asset_catalogue.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/runtime/headless_runtime.h"
#include "game/game_types.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The loader keeps every prefab file it has read, each under its name: every input gets a
  // name of its own, and a new runtime now and then lets the kept ones go.
  constexpr long kInputsPerRuntime = 500;
  static std::unique_ptr<didud::HeadlessRuntime> runtime;
  static long inputs = 0;
  if (inputs++ % kInputsPerRuntime == 0) {
    runtime.reset();
    runtime = std::make_unique<didud::HeadlessRuntime>(
        didud::HeadlessDef{.registerTypes = didud::RegisterGameTypes});
  }
  std::string name = didud::Format("Prefabs/Fuzz{}", inputs);
  runtime->Assets().Add(didud::AssetKind::Prefab, name, didud::fuzz::AsFile(data, size, ".json"));
  for (int i = 0; i < 2; ++i) {
    // Gone at the end of the frame, after one frame of life.
    if (didud::Object* made = runtime->Instantiate(name)) runtime->Destroy(*made);
  }
  runtime->Frames(1);
  return 0;
}
