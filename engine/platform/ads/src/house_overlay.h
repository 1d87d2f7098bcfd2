#pragma once
// The house ads on screen, as UI objects kept alive across scenes, so they are drawn, and
// take the pointer, above whatever the scenes show: the banner strip at the top, and one
// full-screen overlay at a time.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace didud {

class HouseVideo;
class Image;
class Text;

class HouseOverlay {
 public:
  struct Taps {
    std::function<void()> creative;
    std::function<void()> close;
  };

  explicit HouseOverlay(Runtime& runtime);
  ~HouseOverlay();
  HouseOverlay(const HouseOverlay&) = delete;
  HouseOverlay& operator=(const HouseOverlay&) = delete;

  /// `heightPixels` tall across the top of the screen; replaces a banner shown before.
  void ShowBanner(const std::string& creative, int heightPixels, std::function<void()> onTap);
  void HideBanner();

  /// The full-screen overlay of `creative`; a rewarded one plays its moving promotion and
  /// counts down.
  void ShowFullScreen(const std::string& creative, bool rewarded, Taps taps);
  void CloseFullScreen();
  /// Real seconds since the overlay came up; `closable` shows its close button; a rewarded
  /// one shows `countdown` and its progress (0..1).
  void Animate(double seconds, bool closable, const std::string& countdown, float progress);

  /// The parts a tap would reach, or null when they are not on screen.
  Object* CloseButton() const;
  Object* CreativeButton() const;
  Object* BannerButton() const;

 private:
  Object& Root(const char* name);

  Runtime& runtime_;
  Weak<Object> banner_, bannerStrip_;
  Weak<Object> fullScreen_, creative_, close_;
  Weak<Text> countdown_;
  Weak<Image> progress_;
  std::unique_ptr<HouseVideo> video_;  // while a rewarded video is up
};

}  // namespace didud
