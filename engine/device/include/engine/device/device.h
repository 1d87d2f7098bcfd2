#pragma once
// Device services the game asks the platform for: the local date, the network, outside
// links, quitting, the screen and its capture, and calls into the game's native plug-in. One
// interface; RecordingDevice serves tests and headless runs, DesktopDevice the desktop build.

#include <string>
#include <string_view>

namespace didud {

struct LocalDate {
  int year = 2026;
  int month = 1;  ///< 1..12
  int day = 1;    ///< 1..31
  bool operator==(const LocalDate&) const = default;
};

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct ScreenSize {
  int width = 1280;  ///< pixels
  int height = 720;  ///< pixels
  bool operator==(const ScreenSize&) const = default;
};

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

/// True for "https://HOST..." and "market://details?id=APPID" with APPID of [A-Za-z0-9_.]+;
/// every backend refuses any other link before it reaches the OS.
inline bool IsOpenableLink(std::string_view url) {
  auto isAlnum = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  constexpr std::string_view store = "market://details?id=";
  if (url.starts_with(store)) {
    std::string_view id = url.substr(store.size());
    if (id.empty()) return false;
    for (char c : id)
      if (!isAlnum(c) && c != '_' && c != '.') return false;
    return true;
  }
  constexpr std::string_view web = "https://";
  if (!url.starts_with(web)) return false;
  std::string_view rest = url.substr(web.size());
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return false;
  // URI characters only (anything else must come percent-encoded), less the quote and '$':
  // the opener is a shell script that hands the link on, so shell syntax stays out.
  constexpr std::string_view punctuation = "-._~:/?#[]@!&()*+,;=%";
  for (char c : rest)
    if (!isAlnum(c) && punctuation.find(c) == std::string_view::npos) return false;
  return true;
}

/// A file name on its own ("Screenshot3.png"): not empty, no folder, not "." or "..".
inline bool IsBareFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;

  /// The device's local calendar date, read at each call.
  virtual LocalDate Today() const = 0;
  /// Read at each call; no events are sent when it changes.
  virtual NetworkReachability Reachability() const = 0;
  /// Returns false, and opens nothing, for a link IsOpenableLink refuses; true once the
  /// link has been handed to the system (whether it then opens is not known).
  virtual bool OpenLink(const std::string& url) = 0;
  /// Asks the app to end; the main loop reads QuitRequested after the frame.
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
  /// The drawable size in pixels as last reported by the window layer.
  virtual ScreenSize Screen() const = 0;
  virtual ScreenOrientation Orientation() const = 0;
  /// Takes effect at once; a desktop window keeps its shape and only records the wish.
  virtual void SetOrientation(ScreenOrientation orientation) = 0;
  /// Saves a PNG of the screen as this frame ends, under a bare file name in the data
  /// folder; false, and nothing saved, for a name IsBareFileName refuses. Whether the file
  /// is then written is the capture's own business (a failure is logged).
  virtual bool CaptureScreenshot(const std::string& fileName) = 0;
  /// Calls a static method without arguments or result on a class of the game's native
  /// plug-in; false when the platform has no such plug-in.
  virtual bool CallNative(const std::string& className, const std::string& method) = 0;
};

}  // namespace didud
