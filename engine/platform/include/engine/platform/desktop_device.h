#pragma once
// The device of the desktop build. It needs no display: the window layer reports the
// screen size through SetScreen once it has a window.

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
  /// Hands the name to the capture set by SetScreenCapture; without one, logs and refuses.
  bool CaptureScreenshot(const std::string& fileName) override;
  /// The desktop has no native plug-in: the call is recorded and logged, and answers false.
  bool CallNative(const std::string& className, const std::string& method) override;

  /// Fixes the date for the rest of the run (a command-line option); nullopt restores the clock.
  void SetToday(std::optional<LocalDate> date) { todayOverride_ = date; }
  /// Called by the window layer on creation and on every resize; 1280x720 until then.
  void SetScreen(ScreenSize size) { screen_ = size; }
  /// What saves the screen as the frame ends (the renderer's capture); null: none.
  void SetScreenCapture(std::function<void(const std::string& fileName)> capture) {
    capture_ = std::move(capture);
  }
  /// Every native call asked for, "class.method", oldest first.
  const std::vector<std::string>& NativeCalls() const { return nativeCalls_; }

 private:
  AppLog& log_;
  std::optional<LocalDate> todayOverride_;
  ScreenSize screen_;
  ScreenOrientation orientation_ = ScreenOrientation::AutoRotation;
  bool quitRequested_ = false;
  std::function<void(const std::string&)> capture_;
  std::vector<std::string> nativeCalls_;
};

}  // namespace didud
