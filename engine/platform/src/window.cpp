#include "engine/platform/window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/audio/audio_system.h"
#include "engine/core/driver_allocations.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/desktop_device.h"
#include "sdl_input.h"

namespace didud {

namespace {
// Deep-sea blue, shown while no renderer draws the sea itself.
constexpr float kSeaRed = 0.02f, kSeaGreen = 0.11f, kSeaBlue = 0.24f;

// Fetched through SDL, so the window links no GL library before the renderer brings one.
using ClearColorProc = void(APIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat);
using ClearProc = void(APIENTRY*)(GLbitfield);
using GetStringProc = const GLubyte*(APIENTRY*)(GLenum);

const char* OrUnknown(const char* text) {
  return text ? text : "?";
}

}  // namespace

struct Window::State {
  State(AppLog& l, DesktopDevice* d) : log(l), device(d) {}

  AppLog& log;
  DesktopDevice* device;
  SdlInput input;
  std::string error;
  Uint32 subsystems = 0;  // the ones this window started, and so ends
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  std::function<bool(const SDL_Event&)> observer;
  ClearColorProc clearColor = nullptr;
  ClearProc clear = nullptr;
  bool vsync = false;
  bool clearBeforeSwap = true;
  bool fullscreen = false;
  bool quit = false;
  bool surfaceFailed = false;
  SDL_GameController* pad = nullptr;
  SDL_JoystickID padId = -1;

  void UpdateMetrics() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    input.SetMetrics({{w, h}, {pw, ph}});
    if (device) device->SetScreen({pw, ph});
  }

  void OpenPad(int deviceIndex) {
    pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
      log.Warning("window: gamepad {} did not open: {}", deviceIndex, SDL_GetError());
      return;
    }
    padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    log.Info("window: gamepad \"{}\"", OrUnknown(SDL_GameControllerName(pad)));
  }

  void OpenFirstPad() {
    if (!(subsystems & SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
      if (SDL_IsGameController(i)) OpenPad(i);
  }

  void ClosePad() {
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
    padId = -1;
  }

  // The window's own events; false for everything else (input). `runtime` is null when
  // the player's input is being dropped.
  bool HandleOwn(const SDL_Event& event, Runtime* runtime) {
    switch (event.type) {
      case SDL_QUIT:
        quit = true;
        return true;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateMetrics();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!runtime) break;
            runtime->Audio().SetFocusPaused(true);
            input.ReleaseAll(runtime->Input());
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (runtime) runtime->Audio().SetFocusPaused(false);
            break;
          default:
            break;
        }
        return true;
      case SDL_CONTROLLERDEVICEADDED:
        // SDL also announces the pads present at start-up, one of which is open already.
        if (!pad) OpenPad(event.cdevice.which);
        return true;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (pad && event.cdevice.which == padId) {
          log.Info("window: gamepad gone");
          ClosePad();
          if (runtime) input.ReleaseGamepad(runtime->Input());
          OpenFirstPad();
        }
        return true;
      default:
        return false;
    }
  }
};

Window::Window(const WindowDef& def, AppLog& log, DesktopDevice* device)
    : state_(std::make_unique<State>(log, device)) {
  State& s = *state_;
  // Overriding, so an SDL_VIDEODRIVER left in the environment cannot point CI at a display.
  if (def.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // The app decides what Ctrl-C means; SDL's handlers would turn it into a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    s.error = std::string("SDL video did not start: ") + SDL_GetError();
    return;
  }
  s.subsystems |= SDL_INIT_VIDEO;
  // With no display SDL settles for a driver that shows nothing. Unless someone asked for
  // it (here or through SDL_VIDEODRIVER), that is no window but a machine without a display.
  std::string driver = OrUnknown(SDL_GetCurrentVideoDriver());
  if (!def.offscreen && !SDL_GetHint(SDL_HINT_VIDEODRIVER) &&
      (driver == "offscreen" || driver == "dummy")) {
    s.error = "SDL found no display, only its \"" + driver + "\" video driver";
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    s.subsystems |= SDL_INIT_GAMECONTROLLER;
  else
    log.Warning("window: no gamepads: {}", SDL_GetError());

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.hidden) flags |= SDL_WINDOW_HIDDEN;
  auto open = [&](Uint32 with) {
    DriverAllocations driver;
    return SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            def.width, def.height, with);
  };
  s.window = open(flags);
  if (!s.window) {
    log.Warning("window: no OpenGL window ({}); trying one without", SDL_GetError());
    s.window = open(flags & ~static_cast<Uint32>(SDL_WINDOW_OPENGL));
  }
  if (!s.window) {
    s.error = std::string("the window did not open: ") + SDL_GetError();
    return;
  }

  std::string gl = "no OpenGL";
  if (SDL_GetWindowFlags(s.window) & SDL_WINDOW_OPENGL) {
    DriverAllocations driver;
    s.gl = SDL_GL_CreateContext(s.window);
  }
  if (!s.gl) {
    // Nothing draws with GL yet, so the window is still worth having.
    log.Warning("window: no OpenGL 3.3 core context ({}); carrying on without GL", SDL_GetError());
  } else {
    s.clearColor = reinterpret_cast<ClearColorProc>(SDL_GL_GetProcAddress("glClearColor"));
    s.clear = reinterpret_cast<ClearProc>(SDL_GL_GetProcAddress("glClear"));
    auto getString = reinterpret_cast<GetStringProc>(SDL_GL_GetProcAddress("glGetString"));
    if (getString)
      gl = std::string("OpenGL ") +
           OrUnknown(reinterpret_cast<const char*>(getString(GL_VERSION))) + " on " +
           OrUnknown(reinterpret_cast<const char*>(getString(GL_RENDERER)));
    // The offscreen driver accepts a swap interval but has no display to wait for.
    s.vsync = def.vsync && VideoDriver() != "offscreen" && SDL_GL_SetSwapInterval(1) == 0;
    if (!def.vsync) SDL_GL_SetSwapInterval(0);
  }
  s.UpdateMetrics();
  s.OpenFirstPad();
  ScreenSize size = Size();
  log.Info("window: {}x{} pixels on SDL's {} driver, {}", size.width, size.height, VideoDriver(),
           gl);
}

Window::~Window() {
  State& s = *state_;
  s.ClosePad();
  if (s.gl) SDL_GL_DeleteContext(s.gl);
  if (s.window) SDL_DestroyWindow(s.window);
  // Counted by SDL: an audio device opened meanwhile keeps its own subsystem running.
  if (s.subsystems) SDL_QuitSubSystem(s.subsystems);
}

bool Window::IsOpen() const {
  return state_->window != nullptr;
}

const std::string& Window::Error() const {
  return state_->error;
}

bool Window::HasGl() const {
  return state_->gl != nullptr;
}

std::string Window::VideoDriver() const {
  return state_->window ? OrUnknown(SDL_GetCurrentVideoDriver()) : "";
}

void Window::SetKeyMap(KeyMap keys) {
  state_->input.SetKeyMap(std::move(keys));
}

void Window::PollEvents(Runtime& runtime) {
  if (!state_->window) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    bool taken = state_->observer && state_->observer(event);
    if (!state_->HandleOwn(event, &runtime) && !taken)
      state_->input.Translate(event, runtime.Input());
  }
}

void Window::PumpWindowEvents() {
  if (!state_->window) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (state_->observer) state_->observer(event);
    state_->HandleOwn(event, nullptr);
  }
}

void Window::ObserveEvents(std::function<bool(const SDL_Event&)> observer) {
  state_->observer = std::move(observer);
}

void Window::SwapBuffers() {
  State& s = *state_;
  if (!s.window) return;
  if (s.gl) {
    if (s.clearBeforeSwap && s.clearColor && s.clear) {
      s.clearColor(kSeaRed, kSeaGreen, kSeaBlue, 1.0f);
      s.clear(GL_COLOR_BUFFER_BIT);
    }
    SDL_GL_SwapWindow(s.window);
    return;
  }
  if (s.surfaceFailed) return;
  // Without GL, SDL's software surface still shows the sea colour.
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);
  auto channel = [](float value) { return static_cast<Uint8>(value * 255.0f + 0.5f); };
  if (!surface ||
      SDL_FillRect(surface, nullptr,
                   SDL_MapRGB(surface->format, channel(kSeaRed), channel(kSeaGreen),
                              channel(kSeaBlue))) != 0 ||
      SDL_UpdateWindowSurface(s.window) != 0) {
    s.surfaceFailed = true;
    s.log.Warning("window: frames cannot be shown: {}", SDL_GetError());
  }
}

void Window::SetClearBeforeSwap(bool clear) {
  state_->clearBeforeSwap = clear;
}

bool Window::WaitsForVsync() const {
  return state_->vsync;
}

void Window::ToggleFullscreen() {
  State& s = *state_;
  if (!s.window) return;
  bool on = !s.fullscreen;
  if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    s.log.Warning("window: fullscreen {} failed: {}", on ? "on" : "off", SDL_GetError());
    return;
  }
  s.fullscreen = on;
  // Some desktops resize at once, others later with an event; both end up reported.
  s.UpdateMetrics();
}

bool Window::Fullscreen() const {
  return state_->fullscreen;
}

ScreenSize Window::Size() const {
  return state_->input.Metrics().pixels;
}

bool Window::QuitRequested() const {
  return state_->quit;
}

void Window::Hide() {
  if (state_->window) SDL_HideWindow(state_->window);
}

}  // namespace didud
