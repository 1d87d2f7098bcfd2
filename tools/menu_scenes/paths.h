#pragma once
// The scene paths that one part of a menu scene names in another, spelled once for every
// part that needs them. The loader reports any that names no object.

namespace didud::menu_scenes::path {

inline constexpr const char* kLoading = "/Loading";
inline constexpr const char* kBanner = "/Canvas/BannerButton";
inline constexpr const char* kTipText = "/Canvas/Tip/TipText";
inline constexpr const char* kLoadingBarFill = "/Canvas/ProgressBar/Fill";

}  // namespace didud::menu_scenes::path
