/*
 * Absolute object paths, spelled from a root object's name down through its children, so each has
 * to match the names and nesting the scene builders give. They are plain character pointers: a
 * caller puts one in a std::string before appending a child's name.
 */
#pragma once
// The scene paths that one part of a menu scene names in another, spelled once for every
// part that needs them. The loader reports any that names no object.

namespace didud::menu_scenes::path {

// Shared by the screens that have them.
inline constexpr const char* kSfx = "/Sfx";
inline constexpr const char* kButtonSound = "/ButtonSound";
inline constexpr const char* kOceanAmbience = "/OceanAmbience";
// RatePrompt spells this same path out for itself, so the two have to change together.
inline constexpr const char* kRateDialog = "/Canvas/RateDialog";

inline constexpr const char* kLoading = "/Loading";
inline constexpr const char* kBanner = "/Canvas/BannerButton";
inline constexpr const char* kTipText = "/Canvas/Tip/TipText";
inline constexpr const char* kLoadingBarFill = "/Canvas/ProgressBar/Fill";

inline constexpr const char* kMenu = "/Canvas/Menu";
inline constexpr const char* kPlayButton = "/Canvas/Menu/PlayButton";
inline constexpr const char* kRateUsButton = "/Canvas/Menu/Links/RateUsButton";
inline constexpr const char* kSfxButton = "/Canvas/Menu/SfxPanel/SfxButton";
inline constexpr const char* kMfxButton = "/Canvas/Menu/MfxPanel/MfxButton";
// Prompt also takes the dialog's object name from this, the part after the last slash.
inline constexpr const char* kExitDialog = "/Canvas/ExitDialog";
// Greeting is handed only the name and puts "/Canvas/" before it, so its argument must equal the
// last part here.
inline constexpr const char* kDailyBonusDialog = "/Canvas/DailyBonusDialog";
inline constexpr const char* kRewardDialog = "/Canvas/RewardDialog";
inline constexpr const char* kPlayButtonSound = "/PlayButtonSound";
inline constexpr const char* kMenuShark = "/MenuShark";
// MenuShark() hangs Blood by position, on the first child of the model's first child, while this
// path goes by name; they agree only while those two are joint1 and jaw.
inline constexpr const char* kMenuSharkBlood = "/MenuShark/Shark/Model/joint1/jaw/Blood";
inline constexpr const char* kMenuFishPathLeft = "/MenuFish/PathLeft";
inline constexpr const char* kMenuFishPathRight = "/MenuFish/PathRight";

// A root object outside the canvas that carries the screen's script, so the cards' clicks are
// aimed here; the main menu's script sits on its canvas object instead.
inline constexpr const char* kModeSelection = "/ModeSelection";
inline constexpr const char* kChallengesButton = "/Canvas/ChallengesButton";

inline constexpr const char* kSelection = "/Selection";
inline constexpr const char* kSharks = "/Sharks";
inline constexpr const char* kNextButton = "/Canvas/Controls/NextButton";
inline constexpr const char* kPrevButton = "/Canvas/Controls/PreviousButton";
inline constexpr const char* kSharkPlayButton = "/Canvas/Controls/PlayButton";
inline constexpr const char* kLockedUI = "/Canvas/Controls/DidudLockedUI";
inline constexpr const char* kPrice = "/Canvas/Controls/DidudLockedUI/Price";
inline constexpr const char* kCoinsText = "/Canvas/Controls/CoinsPanel/Coins";
inline constexpr const char* kSharkName = "/Canvas/Controls/Name";
inline constexpr const char* kStats = "/Canvas/Controls/Stats";
inline constexpr const char* kUnlockedBadge = "/Canvas/DidudUnlocked";
inline constexpr const char* kBlocker = "/Canvas/Blocker";
inline constexpr const char* kWatchVideoDialog = "/Canvas/WatchVideoDialog";
inline constexpr const char* kGetFreeCoinsDialog = "/Canvas/GetFreeCoinsDialog";
inline constexpr const char* kUnlockDialog = "/Canvas/UnlockDialog";

inline constexpr const char* kLevelSelection = "/LevelSelection";
inline constexpr const char* kLevels = "/Canvas/Screen/Levels";
inline constexpr const char* kLevelPlayButton = "/Canvas/Screen/PlayButton";

}  // namespace didud::menu_scenes::path
