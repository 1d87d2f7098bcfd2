#pragma once
// The device of the desktop build. It needs no display: the window layer reports the
// screen size through SetScreen once it has a window.

#include <optional>
#include <string>

#include "engine/device/device.h"

namespace didud {

class AppLog;

class DesktopDevice final : public DeviceBackend {
 public:
  /// `log` must outlive the device; refused links and failed openers are written to it.
  explicit DesktopDevice(AppLog& log) : log_(log) {}
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  /// The override from SetToday if any, else the clock read through the local time zone.
  LocalDate Today() const override;
  /// ViaLocalArea while any interface other than loopback is up with an IP address.
  NetworkReachability Reachability() const override;
  /// Hands the link to the system through SDL_OpenURL (xdg-open, with the link as its one
  /// argument) and does not wait for it to open.
  bool OpenLink(const std::string& url) override;
  void Quit() override { quitRequested_ = true; }
  bool QuitRequested() const override { return quitRequested_; }
  ScreenSize Screen() const override { return screen_; }
  ScreenOrientation Orientation() const override { return orientation_; }
  void SetOrientation(ScreenOrientation orientation) override { orientation_ = orientation; }

  /// Fixes the date for the rest of the run (a command-line option); nullopt restores the clock.
  void SetToday(std::optional<LocalDate> date) { todayOverride_ = date; }
  /// Called by the window layer on creation and on every resize; 1280x720 until then.
  void SetScreen(ScreenSize size) { screen_ = size; }

 private:
  AppLog& log_;
  std::optional<LocalDate> todayOverride_;
  ScreenSize screen_;
  ScreenOrientation orientation_ = ScreenOrientation::AutoRotation;
  bool quitRequested_ = false;
};

}  // namespace didud
