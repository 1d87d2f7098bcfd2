#pragma once
// A hidden window on SDL's offscreen driver with a real GL context (llvmpipe here and in
// CI), a headless runtime whose screen is that window's drawable, and pixels read back.

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/driver_allocations.h"
#include "engine/core/log.h"
#include "engine/device/recording_device.h"
#include "engine/platform/window.h"
#include "engine/runtime/headless_runtime.h"
#include "shader_program.h"

namespace didud {

using Rgba = glm::u8vec4;

struct GlFixture {
  AppLog windowLog;
  std::unique_ptr<Window> window;
  HeadlessRuntime rt;
  glm::ivec2 screen{0};

  /// Leaves `window` null when this machine has no GL window to give; tests then fail, as
  /// every machine that builds the game has Mesa's software renderer.
  explicit GlFixture(glm::ivec2 size = {1280, 720}) {
    windowLog.SetSink(nullptr);
    WindowDef def;
    def.width = size.x;
    def.height = size.y;
    def.offscreen = true;
    def.hidden = true;
    def.resizable = false;
    window = std::make_unique<Window>(def, windowLog);
    if (!window->IsOpen() || !window->HasGl()) {
      window.reset();
      return;
    }
    ScreenSize drawable = window->Size();
    screen = {drawable.width, drawable.height};
    static_cast<RecordingDevice&>(rt.Device()).SetScreen(drawable);
    FirstDraw();
  }

  // llvmpipe sets itself up at the first draw of a context into memory that only the
  // driver's globals hold, and those go when the window unloads the driver: LeakSanitizer
  // would take it for our leak. A throwaway triangle pays that first draw here, unchecked.
  void FirstDraw() {
    DriverAllocations unchecked;
    ShaderProgram program("ui.vert", "ui.frag", rt.Log());
    GLuint vertexArray = 0, buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const float corners[] = {0, 0, 1, 0, 0, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    program.Use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
    glBindVertexArray(0);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
  }

  void Clear() {
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  /// The framebuffer, bottom row first like the UI's own coordinates.
  std::vector<Rgba> ReadPixels() const {
    std::vector<Rgba> pixels(static_cast<size_t>(screen.x) * screen.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  static Rgba At(const std::vector<Rgba>& pixels, glm::ivec2 size, glm::ivec2 at) {
    return pixels[static_cast<size_t>(at.y) * size.x + at.x];
  }
};

#define REQUIRE_GL(fixture) \
  if (!(fixture).window) GTEST_FAIL() << "no offscreen GL window: is Mesa installed?"

}  // namespace didud
