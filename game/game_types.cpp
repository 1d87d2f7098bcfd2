/*
 * Registers the game's component classes with the registry it is given, one call per class in a
 * single flat list without conditions. Adding a component class takes two edits here: an include
 * for its header and a Register line.
 */
#include "game/game_types.h"

#include "engine/core/type_registry.h"
#include "game/ads/ad_mob_script.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_lovin_script.h"
#include "game/ads/native_ad_script.h"
#include "game/ads/velmora_ads_script.h"
#include "game/audio/sfx.h"
#include "game/audio/sound_script.h"
#include "game/control/cam_smooth_follow_script.h"
#include "game/control/camera_manager.h"
#include "game/control/camera_orbit_script.h"
#include "game/control/camera_shake_script.h"
#include "game/control/character_control_script.h"
#include "game/control/didud_input_controller.h"
#include "game/control/level_complete_camera_orbit_script.h"
#include "game/control/look_at.h"
#include "game/control/movement.h"
#include "game/control/rotate_script.h"
#include "game/control/top_view_camera_script.h"
#include "game/control/water_bounds_script.h"
#include "game/control/whale_input_controller.h"
#include "game/creatures/cage_door_script.h"
#include "game/creatures/crocodile_fight.h"
#include "game/creatures/crocodile_script.h"
#include "game/creatures/diver_script.h"
#include "game/creatures/fish_movement_script.h"
#include "game/creatures/float_script.h"
#include "game/creatures/mesh_combine_script.h"
#include "game/dialogs/continue_script.h"
#include "game/dialogs/dialog_script.h"
#include "game/dialogs/level_complete_script.h"
#include "game/dialogs/level_fail_script.h"
#include "game/dialogs/pause_script.h"
#include "game/dialogs/rate_script.h"
#include "game/dialogs/star_animation_script.h"
#include "game/dialogs/watch_video_dialog_script.h"
#include "game/gameplay/auto_type.h"
#include "game/gameplay/coins_collection_script.h"
#include "game/gameplay/collision_detection_script.h"
#include "game/gameplay/destroy_after.h"
#include "game/gameplay/level_manager_script.h"
#include "game/gameplay/level_script.h"
#include "game/gameplay/objective_dialog_script.h"
#include "game/gameplay/time_script.h"
#include "game/gameplay/whale_fish_detector_script.h"
#include "game/menus/didud_mm_animation.h"
#include "game/menus/level_selection_script.h"
#include "game/menus/loading_script.h"
#include "game/menus/main_loading_scene.h"
#include "game/menus/main_menu_script.h"
#include "game/menus/mm_fish_anim_script.h"
#include "game/menus/mm_whale_animation_script.h"
#include "game/menus/mode_selection_script.h"
#include "game/menus/selection_scene.h"
#include "game/promo/movie_capture_script.h"
#include "game/promo/video_player_script.h"
#include "game/state/levels_data.h"
#include "game/ui/animation_script.h"
#include "game/ui/button_animation_script.h"

namespace didud {

// The registry is filled in place and nothing is returned. The header manages with a forward
// declaration of TypeRegistry, but the calls below need its full definition and those of the
// classes, hence the long include list.
void RegisterGameTypes(TypeRegistry& registry) {
  registry.Register<LevelsData>();
  registry.Register<LevelManagerScript>();
  // LevelCompleteScript keeps a weak handle to this type and rates a win by the time it has left.
  registry.Register<TimeScript>();
  registry.Register<LevelScript>();
  registry.Register<CollisionDetectionScript>();
  registry.Register<WhaleFishDetectorScript>();
  registry.Register<CoinsCollectionScript>();
  registry.Register<DestroyAfter>();
  registry.Register<CrocodileScript>();
  registry.Register<CrocodileFight>();
  registry.Register<CageDoorScript>();
  registry.Register<DiverScript>();
  registry.Register<FishMovementScript>();
  registry.Register<FloatScript>();
  registry.Register<MeshCombineScript>();
  registry.Register<ObjectiveDialogScript>();
  // Only StopTyping is described as a method; typing starts from code, through TypeText, which
  // takes the message and the label to fill.
  registry.Register<AutoType>();
  registry.Register<DidudInputController>();
  registry.Register<CamSmoothFollowScript>();
  registry.Register<CameraManager>();
  registry.Register<TopViewCameraScript>();
  registry.Register<CameraOrbitScript>();
  registry.Register<LevelCompleteCameraOrbitScript>();
  registry.Register<CameraShakeScript>();
  registry.Register<LookAt>();
  // One of six classes here with no included header of their own name. The others are
  // ButtonsMovement, PlayerSpawnerScript, CommonOnScreenControl, MyLibCaller and AdmobNativeAd, so
  // look for their declarations by class name rather than by file name.
  registry.Register<LookAtTargetScript>();
  registry.Register<WhaleInputController>();
  registry.Register<Movement>();
  registry.Register<ButtonsMovement>();
  registry.Register<CharacterControlScript>();
  registry.Register<PlayerSpawnerScript>();
  registry.Register<CommonOnScreenControl>();
  registry.Register<MovieCaptureScript>();
  registry.Register<MyLibCaller>();
  registry.Register<WaterBoundsScript>();
  registry.Register<Sfx>();
  registry.Register<SoundScript>();
  // The dialogs start here. Those such as LevelFailScript and RateScript describe their click
  // handlers under string names, so renaming a handler in C++ leaves its described name unchanged
  // until Describe is edited as well.
  registry.Register<LevelCompleteScript>();
  // Each star runs on its own fields, so stars given different delays pop one after another
  // without any code that coordinates them.
  registry.Register<StarAnimationScript>();
  registry.Register<LevelFailScript>();
  // It opens the level-failed dialog through an object handle, not through the LevelFailScript
  // type, so neither class depends on the other.
  registry.Register<WatchVideoDialogScript>();
  registry.Register<ContinueScript>();
  registry.Register<DialogScript>();
  // Its tweens call "PauseEverything" and "HideDialog" by name when they end, so both must stay
  // among its described methods.
  registry.Register<PauseScript>();
  registry.Register<RateScript>();
  registry.Register<AnimationScript>();
  registry.Register<ButtonAnimationScript>();
  // LevelFailScript and WatchVideoDialogScript look this up when they start and hold it weakly. If
  // none is found, the first skips its interstitial and events, and the second's Yes button does
  // nothing.
  registry.Register<AdsManager>();
  registry.Register<AdMobScript>();
  registry.Register<VelmoraAdsScript>();
  registry.Register<AppLovinScript>();
  registry.Register<NativeAdScript>();
  registry.Register<AdmobNativeAd>();
  registry.Register<MainLoadingScene>();
  registry.Register<LoadingScript>();
  registry.Register<MainMenuScript>();
  registry.Register<ModeSelectionScript>();
  registry.Register<SelectionScene>();
  registry.Register<LevelSelectionScript>();
  registry.Register<DidudMMAnimation>();
  registry.Register<MMFishAnimScript>();
  registry.Register<MMWhaleAnimationScript>();
  registry.Register<RotateScript>();
  registry.Register<VIdeoPlayerScript>();
}

}  // namespace didud
