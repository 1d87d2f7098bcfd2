#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context when the machine gives
// one, its events turned into the runtime's input, and each frame shown by a swap. One per
// process: SDL's video and its event queue are process-wide.

#include <functional>
#include <memory>
#include <string>

#include "engine/device/device.h"

union SDL_Event;

namespace didud {

class AppLog;
class DesktopDevice;
class KeyMap;
class Runtime;

/// Options for Window; copied, never kept.
struct WindowDef {
  std::string title = "Didud";
  int width = 1280;  ///< desktop points (pixels, unless the desktop scales windows)
  int height = 720;  ///< desktop points
  bool resizable = true;
  /// SDL's "offscreen" video driver: a real window, context and event loop with no display,
  /// for CI.
  bool offscreen = false;
  bool hidden = false;  ///< never shown, so it never gets focus either
  /// Each swap waits for the display's refresh where the driver can; off, frames go out as
  /// fast as they are drawn (benchmarks).
  bool vsync = true;
};

class Window {
 public:
  /// Opens at once and never throws: check IsOpen. `log` must outlive the window; `device`
  /// (may be null) is told the drawable size now and on every resize, so it must outlive
  /// the last PollEvents or PumpWindowEvents.
  Window(const WindowDef& def, AppLog& log, DesktopDevice* device = nullptr);
  /// Closes the window and the subsystems it started; SDL's audio, if open, is left alone.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// False when SDL could not open a window (no display, say); Error says why.
  bool IsOpen() const;
  const std::string& Error() const;
  /// True when the OpenGL 3.3 core context exists; without it the frame is shown by SDL's
  /// window surface and nothing may draw with GL.
  bool HasGl() const;
  /// The name of SDL's video driver in use ("x11", "wayland", "offscreen"); empty if closed.
  std::string VideoDriver() const;

  /// Feeds every pending event to `runtime` before the frame that should see it: input to
  /// its InputState, focus loss and gain to its audio's focus pause, a close to
  /// QuitRequested. Held input is released on focus loss, since its ups would never come.
  void PollEvents(Runtime& runtime);
  /// Which keyboard keys press which of the game's keys (the settings file's "keys"), from
  /// the next event on.
  void SetKeyMap(KeyMap keys);
  /// Handles the window's own events (resize, close, gamepad hot-plug) and drops the
  /// player's input, for a scenario played in the window: it stays as reproducible as one
  /// played headless.
  void PumpWindowEvents();
  /// Shows the frame: clears it to deep-sea blue first while nothing else draws it, then
  /// swaps.
  void SwapBuffers();
  /// Off once a renderer draws every frame; on (the start), SwapBuffers clears first.
  void SetClearBeforeSwap(bool clear);
  /// Shown every event PollEvents and PumpWindowEvents take, before the window handles it
  /// (the developer overlay's panels want the mouse); an event it answers true to does not
  /// reach the game's input. Null: none.
  void ObserveEvents(std::function<bool(const SDL_Event&)> observer);
  /// True when SwapBuffers waits for the display's refresh; when false the caller paces.
  bool WaitsForVsync() const;
  /// Desktop fullscreen on or off; the resize that follows reaches the device with the
  /// next PollEvents.
  void ToggleFullscreen();
  bool Fullscreen() const;
  /// The drawable in pixels, as of the last event handled.
  ScreenSize Size() const;
  /// The window was closed, or the desktop asked the app to end. Signals are left to the
  /// app: SDL installs no handlers of its own.
  bool QuitRequested() const;
  /// Hides the window; events still come, none of them input.
  void Hide();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace didud
