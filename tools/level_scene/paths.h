/*
 * Gives the scene builders compile-time strings that locate an object by its place in the
 * hierarchy: a slash, the root's name, then one child name per level down. Each path is written
 * out in full and not joined from its parent's constant, so renaming or moving an object means
 * editing every constant that runs through it, along with the builder that names the object. A
 * misspelt path still compiles. Being inline constexpr, the constants can be included in several
 * source files without clashing definitions.
 */
#pragma once
// The scene paths that one part of the scene names in another, spelled once for every part
// that needs them. The loader reports any that names no object.

namespace didud::level_scene::path {

// The container that holds an instance for each selectable shark, not the shark being played.
inline constexpr const char* kSharks = "/Sharks";
inline constexpr const char* kMainCamera = "/MainCamera";
inline constexpr const char* kLevelManager = "/LevelManager";
// Read from the root down: "LevelManager", its child "Level 8", then that child's "Croc". The
// space belongs to the object's name and has to match exactly.
inline constexpr const char* kCrocodile = "/LevelManager/Level 8/Croc";
inline constexpr const char* kCrocodileRoute = "/LevelManager/Level 8/CrocRoute";
inline constexpr const char* kLevel8 = "/LevelManager/Level 8";
// The next two paths run through this one, so a new name for the cage has to go into all three.
inline constexpr const char* kCage = "/LevelManager/Level 1/Cage";
inline constexpr const char* kCaptive = "/LevelManager/Level 1/Cage/Captive";
inline constexpr const char* kCageEscape = "/LevelManager/Level 1/Cage/CageDoor/cageescape";
inline constexpr const char* kDiverRoute = "/LevelManager/Level 5/DiverRoute";
inline constexpr const char* kFreeMode = "/FreeMode";
inline constexpr const char* kEnvFish = "/EnvFish";
inline constexpr const char* kWhaleDetector = "/Environment/Whale/FishDetector";
inline constexpr const char* kSfx = "/Sfx";
inline constexpr const char* kButtonSound = "/ButtonSound";
inline constexpr const char* kOceanAmbience = "/Underwater_Audio";
// The switched-off original inside the scene, separate from the prefab of the same name.
inline constexpr const char* kBloodParticles = "/Templates/BloodParticles";

inline constexpr const char* kGameUI = "/Canvas/GameUI";
inline constexpr const char* kMiniMap = "/Canvas/GameUI/MiniMap";
inline constexpr const char* kFishBar = "/Canvas/GameUI/FishBar";
// Three bars each have a child called "Count", so only the full path tells them apart.
inline constexpr const char* kFishText = "/Canvas/GameUI/FishBar/Count";
inline constexpr const char* kCoinsBar = "/Canvas/GameUI/CoinsBar";
inline constexpr const char* kCoinsText = "/Canvas/GameUI/CoinsBar/Count";
inline constexpr const char* kBarrelsBar = "/Canvas/GameUI/BarrelsBar";
inline constexpr const char* kBarrelsText = "/Canvas/GameUI/BarrelsBar/Count";
inline constexpr const char* kCageBar = "/Canvas/GameUI/CageBar";
inline constexpr const char* kCageBarFill = "/Canvas/GameUI/CageBar/Fill";
inline constexpr const char* kOpponentHealth = "/Canvas/GameUI/OpponentHealth";
inline constexpr const char* kOpponentHealthBar = "/Canvas/GameUI/OpponentHealth/Bar";
inline constexpr const char* kOpponentHealthText = "/Canvas/GameUI/OpponentHealth/Percent";
inline constexpr const char* kHealths = "/Canvas/GameUI/Healths";
// Names the "Fill" inside the health bar, not the bar itself.
inline constexpr const char* kDidudHealth = "/Canvas/GameUI/Healths/DidudHealth/Fill";
inline constexpr const char* kCrocodileHealth = "/Canvas/GameUI/Healths/CrocodileHealth/Fill";
inline constexpr const char* kBloodFlash = "/Canvas/GameUI/BloodFlash";
inline constexpr const char* kFightBanner = "/Canvas/GameUI/FightBanner";
inline constexpr const char* kYouWin = "/Canvas/GameUI/YouWin";
inline constexpr const char* kYouLose = "/Canvas/GameUI/YouLose";
inline constexpr const char* kJoystick = "/Canvas/GameUI/Joystick";
inline constexpr const char* kJoystickKnob = "/Canvas/GameUI/Joystick/Knob";
inline constexpr const char* kSwimButton = "/Canvas/GameUI/SwimButton";
inline constexpr const char* kAttackButton = "/Canvas/GameUI/AttackButton";
inline constexpr const char* kCameraButton = "/Canvas/GameUI/SwitchCameraButton";

// Directly under the canvas, beside GameUI and not inside it.
inline constexpr const char* kTime = "/Canvas/Time";
inline constexpr const char* kTimeText = "/Canvas/Time/TimeText";
inline constexpr const char* kTimeUp = "/Canvas/TimeUp";
inline constexpr const char* kSheet = "/Canvas/Sheet";
inline constexpr const char* kLevelTitle = "/Canvas/Sheet/LevelTitle";
inline constexpr const char* kCardObjective = "/Canvas/Sheet/Objective/ObjectiveLabel";
// The object is called "ObjectiveDialog"; the four constants below reach into it.
inline constexpr const char* kBriefing = "/Canvas/ObjectiveDialog";
inline constexpr const char* kBriefingBg = "/Canvas/ObjectiveDialog/Bg";
inline constexpr const char* kBriefingPanel = "/Canvas/ObjectiveDialog/Dialog";
inline constexpr const char* kBriefingText = "/Canvas/ObjectiveDialog/Dialog/ObjectiveText";
inline constexpr const char* kBriefingOk = "/Canvas/ObjectiveDialog/Dialog/OkButton";
// Unlike its neighbours here, this one lies under GameUI.
inline constexpr const char* kPauseButton = "/Canvas/GameUI/PauseButton";
// The order of these constants has no effect on how the dialogs overlap; BuildDialogs sets that.
inline constexpr const char* kLevelCompleteDialog = "/Canvas/LevelCompleteDialog";
inline constexpr const char* kRateDialog = "/Canvas/RateDialog";
// The constant's name differs from the object's, "WatchVideoDialog", so search for both when
// changing it.
inline constexpr const char* kContinueOffer = "/Canvas/WatchVideoDialog";
inline constexpr const char* kLevelFailedDialog = "/Canvas/LevelFailedDialog";
inline constexpr const char* kPauseDialog = "/Canvas/PauseDialog";
inline constexpr const char* kRestartDialog = "/Canvas/RestartDialog";

}  // namespace didud::level_scene::path
