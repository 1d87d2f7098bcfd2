#pragma once
// The device of tests and headless runs: every answer is set by the test, every request is
// recorded for it to inspect (the newest kKeptRecords of each kind, at least).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/device/device.h"

namespace didud {

class RecordingDevice final : public DeviceBackend {
 public:
  static constexpr size_t kKeptRecords = 4096;

  LocalDate Today() const override { return today_; }
  NetworkReachability Reachability() const override { return reachability_; }
  /// Validates like the desktop device; accepted and refused links are recorded in order.
  bool OpenLink(const std::string& url) override;
  void Quit() override { quitRequested_ = true; }
  bool QuitRequested() const override { return quitRequested_; }
  ScreenSize Screen() const override { return screen_; }
  ScreenOrientation Orientation() const override { return orientation_; }
  void SetOrientation(ScreenOrientation orientation) override { orientation_ = orientation; }
  /// Records the names it accepts; nothing is drawn, so nothing is written.
  bool CaptureScreenshot(const std::string& fileName) override;
  /// Records "class.method"; there is no plug-in, so it answers false.
  bool CallNative(const std::string& className, const std::string& method) override;

  /// Answered by Today() from the next call; 2026-01-01 until set.
  void SetToday(LocalDate date) { today_ = date; }
  /// ViaLocalArea until set.
  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
  /// 1280x720 until set, the headless screen.
  void SetScreen(ScreenSize size) { screen_ = size; }

  const std::vector<std::string>& OpenedLinks() const { return openedLinks_; }
  const std::vector<std::string>& RefusedLinks() const { return refusedLinks_; }
  const std::vector<std::string>& Screenshots() const { return screenshots_; }
  const std::vector<std::string>& NativeCalls() const { return nativeCalls_; }

 private:
  LocalDate today_;
  NetworkReachability reachability_ = NetworkReachability::ViaLocalArea;
  ScreenSize screen_;
  ScreenOrientation orientation_ = ScreenOrientation::AutoRotation;
  bool quitRequested_ = false;
  std::vector<std::string> openedLinks_;
  std::vector<std::string> refusedLinks_;
  std::vector<std::string> screenshots_;
  std::vector<std::string> nativeCalls_;
};

}  // namespace didud
