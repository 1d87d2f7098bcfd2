#include "game/menus/main_loading_scene.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "game/state/scene_flow.h"

namespace didud {

void MainLoadingScene::OnStart() {
  StartRoutine(LoadScene());
  GetRuntime().Device().SetOrientation(ScreenOrientation::AutoRotation);
}

Routine MainLoadingScene::LoadScene() {
  co_await Wait(kSplashSeconds);
  // Straight to the menu: the loading screen needs the ads facade the menu creates.
  GetRuntime().LoadScene(scene::kMainMenu);
}

}  // namespace didud
