#pragma once
// The window the drawn figures are measured in: 1280x720 on the display when there is one
// (Xvfb will do), else on SDL's offscreen driver; null when neither gives GL.

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/window.h"

namespace didud::bench {

inline std::unique_ptr<Window> OpenWindow(AppLog& log) {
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

}  // namespace didud::bench
