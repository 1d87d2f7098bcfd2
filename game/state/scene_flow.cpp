#include "game/state/scene_flow.h"

#include "engine/core/runtime.h"
#include "game/state/constansts.h"

namespace didud {

void LoadThroughLoadingScreen(Runtime& runtime, std::string destination) {
  // In this order: the loading screen reads the destination only when its wait ends.
  Constansts::SceneToLoad = std::move(destination);
  runtime.LoadScene(scene::kLoading);
}

}  // namespace didud
