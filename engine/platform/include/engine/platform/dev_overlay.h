#pragma once
// The developer overlays, drawn with Dear ImGui over everything else: F3 toggles the frame
// panel (frames a second, mean and worst frame time over the last second, the renderer's
// draw calls and triangles), at the bottom of the screen clear of the game's counters; F1
// the controls; F2 the browser of the live objects and their fields. The keys are read
// from the runtime's input at drawing time, so they work whether or not the window passes
// its events on; the events (HandleEvent) give the panels the mouse and the keyboard.
// Needs the window's GL context current for its whole life.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/frame_time_window.h"
#include "engine/render/controls_help.h"
#include "engine/render/frame_stats.h"
#include "engine/render/render_pass.h"

union SDL_Event;

namespace didud {

class ObjectBrowser;
class Runtime;

/// Options for DevOverlay; copied, never kept.
struct DevOverlayDef {
  std::vector<ControlHelp> controls;  ///< the F1 panel's rows, in order
  /// The last frame's counts, asked at each drawing of the F3 panel; null: not shown.
  std::function<FrameStats()> stats;
  /// The panels' font file (the UI's own, found once for both); empty: Dear ImGui's own.
  std::string fontFile;
};

class DevOverlay final : public RenderPass {
 public:
  /// Takes the SDL window from the current GL context; with none, logs why and never draws.
  DevOverlay(Runtime& runtime, DevOverlayDef def);
  ~DevOverlay() override;
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  /// Every SDL event the window polls, before the window handles it; true when the
  /// object browser takes it (a press or a key over it), which the game then does not see.
  bool HandleEvent(const SDL_Event& event);
  /// Also times the frames: call it once a frame, panels shown or not.
  void Draw(glm::ivec2 screen) override;

  bool StatsShown() const { return statsShown_; }
  bool HelpShown() const { return helpShown_; }
  bool ObjectBrowserShown() const { return browserShown_; }

 private:
  struct Gui;
  void DrawStats();
  void DrawHelp();

  Runtime& runtime_;
  DevOverlayDef def_;
  std::unique_ptr<Gui> gui_;  // null: no window to draw in
  std::unique_ptr<ObjectBrowser> browser_;
  FrameTimeWindow frames_;
  double lastFrame_ = -1.0;
  bool statsShown_ = false, helpShown_ = false, browserShown_ = false;
};

}  // namespace didud
