#pragma once
// The scene paths that one part of a menu scene names in another, spelled once for every
// part that needs them. The loader reports any that names no object.

namespace didud::menu_scenes::path {

inline constexpr const char* kLoading = "/Loading";
inline constexpr const char* kBanner = "/Canvas/BannerButton";
inline constexpr const char* kTipText = "/Canvas/Tip/TipText";
inline constexpr const char* kLoadingBarFill = "/Canvas/ProgressBar/Fill";

inline constexpr const char* kMenu = "/Canvas/Menu";
inline constexpr const char* kPlayButton = "/Canvas/Menu/PlayButton";
inline constexpr const char* kRateUsButton = "/Canvas/Menu/Links/RateUsButton";
inline constexpr const char* kSfxButton = "/Canvas/Menu/SfxPanel/SfxButton";
inline constexpr const char* kMfxButton = "/Canvas/Menu/MfxPanel/MfxButton";
inline constexpr const char* kRateDialog = "/Canvas/RateDialog";
inline constexpr const char* kExitDialog = "/Canvas/ExitDialog";
inline constexpr const char* kDailyBonusDialog = "/Canvas/DailyBonusDialog";
inline constexpr const char* kRewardDialog = "/Canvas/RewardDialog";
inline constexpr const char* kMenuShark = "/MenuShark";
inline constexpr const char* kButtonSound = "/ButtonSound";
inline constexpr const char* kPlayButtonSound = "/PlayButtonSound";
inline constexpr const char* kOceanAmbience = "/OceanAmbience";
inline constexpr const char* kSfx = "/Sfx";

}  // namespace didud::menu_scenes::path
