#include "game/game_types.h"

#include "engine/core/type_registry.h"
#include "game/ads/ad_mob_script.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_lovin_script.h"
#include "game/ads/native_ad_script.h"
#include "game/ads/velmora_ads_script.h"
#include "game/audio/sfx.h"
#include "game/audio/sound_script.h"
#include "game/control/didud_input_controller.h"
#include "game/creatures/crocodile_script.h"
#include "game/gameplay/auto_type.h"
#include "game/gameplay/coins_collection_script.h"
#include "game/gameplay/collision_detection_script.h"
#include "game/gameplay/destroy_after.h"
#include "game/gameplay/level_manager_script.h"
#include "game/gameplay/level_script.h"
#include "game/gameplay/objective_dialog_script.h"
#include "game/gameplay/time_script.h"
#include "game/gameplay/whale_fish_detector_script.h"
#include "game/menus/loading_script.h"
#include "game/menus/main_loading_scene.h"
#include "game/menus/main_menu_script.h"
#include "game/state/levels_data.h"

namespace didud {

void RegisterGameTypes(TypeRegistry& registry) {
  registry.Register<LevelsData>();
  registry.Register<LevelManagerScript>();
  registry.Register<TimeScript>();
  registry.Register<LevelScript>();
  registry.Register<CollisionDetectionScript>();
  registry.Register<WhaleFishDetectorScript>();
  registry.Register<CoinsCollectionScript>();
  registry.Register<DestroyAfter>();
  registry.Register<CrocodileScript>();
  registry.Register<ObjectiveDialogScript>();
  registry.Register<AutoType>();
  registry.Register<DidudInputController>();
  registry.Register<Sfx>();
  registry.Register<SoundScript>();
  registry.Register<AdsManager>();
  registry.Register<AdMobScript>();
  registry.Register<VelmoraAdsScript>();
  registry.Register<AppLovinScript>();
  registry.Register<NativeAdScript>();
  registry.Register<AdmobNativeAd>();
  registry.Register<MainLoadingScene>();
  registry.Register<LoadingScript>();
  registry.Register<MainMenuScript>();
}

}  // namespace didud
