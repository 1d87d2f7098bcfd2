#pragma once
// The window the drawn benchmarks show their frames in.

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/runtime/headless_runtime.h"

namespace didud::bench {

/// A fixed-size window without vsync, its log kept quiet: on the display when there is one,
/// else on SDL's offscreen driver; null when neither gives a GL context.
inline std::unique_ptr<Window> OpenWindow() {
  static AppLog log;  // outlives every window
  log.SetSink(nullptr);
  WindowDef def;
  def.resizable = false;
  def.vsync = false;
  auto window = std::make_unique<Window>(def, log);
  if (window->HasGl()) return window;
  window.reset();  // SDL's video is process-wide: one window at a time
  def.offscreen = true;
  window = std::make_unique<Window>(def, log);
  return window->HasGl() ? std::move(window) : nullptr;
}

/// One frame as the player gets it: the window's events, the frame, its picture shown and
/// drawn to the end.
inline void PresentFrame(Window& window, HeadlessRuntime& rt, Renderer& renderer) {
  window.PumpWindowEvents();
  rt.Frames(1);
  window.SwapBuffers();
  renderer.Finish();
}

}  // namespace didud::bench
