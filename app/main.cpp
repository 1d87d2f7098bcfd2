// didud: plays the game in a window (headless when there is no display), or plays a
// scenario script and checks what happened.

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/controls.h"
#include "app/play/input_recorder.h"
#include "app/play/real_time_loop.h"
#include "app/play/recorded_start.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script.h"
#include "app/scenario/state_dump.h"
#include "engine/audio/sdl_audio.h"
#include "engine/core/frame_system.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/input/key_map.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/dev_overlay.h"
#include "engine/platform/house_ad_network.h"
#include "engine/platform/paths.h"
#include "engine/platform/system_font.h"
#include "engine/platform/window.h"
#include "engine/prefs/disk_fault.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/picture_prefetch.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/runtime/headless_runtime.h"
#include "game/game_types.h"

namespace {

std::atomic<bool> stopRequested{false};
void RequestStop(int) {
  stopRequested = true;
}

struct Options {
  bool headless = false;
  bool window = false;
  bool offscreen = false;
  std::string scene;
  std::string dataDir;
  std::string assetDir;      // found beside the executable, unless named
  std::string generatedDir;  // found beside the executable
  std::vector<std::string> sets;
  std::string script;
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string record;
  std::string dump;
  long frames = -1;
};

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);

void CatchStops() {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
}

// Until stopped: in real time (a stall is one clamped step, see RealTimeLoop), or in fixed
// 1/60 s steps as fast as they go with --headless.
void Play(didud::EngineRuntime& runtime, const Options& options) {
  CatchStops();
  didud::app::RealTimeLoop loop;
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (stopRequested || runtime.Device().QuitRequested()) break;
    if (options.headless) {
      runtime.Step(1.0 / 60.0);
      continue;
    }
    runtime.Step(loop.Step());
    std::this_thread::sleep_until(loop.NextFrameAt());
  }
}

// Each frame steps by the real time since the previous one began (the runtime clamps it), or
// 1/60 s while recording.
void PlayInWindow(didud::EngineRuntime& runtime, didud::Window& window, const Options& options) {
  CatchStops();
  const bool recording = !options.record.empty();
  didud::app::RealTimeLoop loop(Clock::now, recording);
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    window.PollEvents(runtime);
    if (stopRequested || window.QuitRequested() || runtime.Device().QuitRequested()) break;
    // A recording keeps the window's size: taps play again at the pixels they were made at.
    if (!recording && runtime.Input().GetKeyDown("F11")) window.ToggleFullscreen();
    auto now = Clock::now();
    runtime.Step(loop.Step());
    window.SwapBuffers();
    if (frame == 0) runtime.Log().Info("first frame shown");  // the start-up benchmark waits for it
    // Without vsync nothing else keeps the loop from spinning a core.
    if (!window.WaitsForVsync()) std::this_thread::sleep_until(now + kFrame);
  }
}

// Shows a scenario's frames in the window at 60 a second, so a person can watch it; the
// player's input is dropped, so the run goes as it would headless. Once the window is
// closed the script runs on to its end unseen and unpaced.
class ScriptInWindow final : public didud::FrameSystem {
 public:
  ScriptInWindow(didud::Window& window, didud::AppLog& log) : window_(window), log_(log) {}

  void Draw() override {
    if (closed_) return;
    window_.PumpWindowEvents();
    if (window_.QuitRequested()) {
      closed_ = true;
      window_.Hide();
      log_.Info("window closed: the script runs on to its end without it");
      return;
    }
    window_.SwapBuffers();
    next_ += kFrame;
    auto now = Clock::now();
    if (next_ < now)
      next_ = now;  // behind (a slow frame): catch up from here rather than rush
    else
      std::this_thread::sleep_until(next_);
  }

 private:
  didud::Window& window_;
  didud::AppLog& log_;
  Clock::time_point next_ = Clock::now();
  bool closed_ = false;
};

// The window's drawing while it has GL: registered with the runtime for as long as it
// lives, which ends before the runtime's and the window's.
class WindowRenderer {
 public:
  /// `font`: the UI's and the overlay's font file (SystemUiFontPath).
  WindowRenderer(didud::Runtime& runtime, didud::Window& window,
                 std::vector<didud::ControlHelp> controls, std::string font)
      : runtime_(runtime), window_(window), renderer_(runtime) {
    renderer_.AddPass(std::make_unique<didud::UiPass>(runtime, renderer_.Textures(), font));
    didud::DevOverlayDef overlay;
    overlay.fontFile = std::move(font);
    overlay.controls = std::move(controls);
    overlay.stats = [this] { return renderer_.Stats(); };
    auto devOverlay = std::make_unique<didud::DevOverlay>(runtime, std::move(overlay));
    window_.ObserveEvents(
        [shown = devOverlay.get()](const SDL_Event& event) { return shown->HandleEvent(event); });
    renderer_.AddPass(std::move(devOverlay));
    runtime_.AddSystem(renderer_);
    window_.SetClearBeforeSwap(false);
    // A played game saves its developer screenshots through the device; a script's
    // recording device only notes them.
    if (auto* desktop = dynamic_cast<didud::DesktopDevice*>(&runtime_.Device()))
      desktop->SetScreenCapture(
          [this](const std::string& fileName) { renderer_.CaptureNextFrame(fileName); });
  }
  ~WindowRenderer() {
    if (auto* desktop = dynamic_cast<didud::DesktopDevice*>(&runtime_.Device()))
      desktop->SetScreenCapture(nullptr);
    window_.ObserveEvents(nullptr);
    runtime_.RemoveSystem(renderer_);
    window_.SetClearBeforeSwap(true);
  }
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;
  didud::Renderer& Get() { return renderer_; }

 private:
  didud::Runtime& runtime_;
  didud::Window& window_;
  didud::Renderer renderer_;
};

// Sends the window's and the device's lines to the runtime's log (and so to state dumps)
// while the runtime lives.
class ForwardLog {
 public:
  ForwardLog(didud::AppLog& from, didud::AppLog& to) : from_(from) {
    from_.SetSink([&to](didud::LogLevel level, std::string_view text) {
      to.Write(level, std::string(text));
    });
  }
  ~ForwardLog() { from_.SetSink(nullptr); }
  ForwardLog(const ForwardLog&) = delete;
  ForwardLog& operator=(const ForwardLog&) = delete;

 private:
  didud::AppLog& from_;
};

// The scene to start in: the one asked for, else the settings' start-up scene. Read quietly:
// the runtime reads the settings again and reports what is wrong with them.
std::string StartScene(const std::string& asked, const didud::RuntimeDef& def) {
  if (!asked.empty()) return asked;
  didud::AppLog quiet;
  quiet.SetSink(nullptr);
  didud::Settings settings(def.assetDir + "/settings.json", quiet);
  for (const auto& [key, value] : def.settingOverrides) settings.Override(key, value);
  return settings.Get("startupScene");
}

int Run(const Options& options, const std::string& usage) {
  didud::scenario::Script script;
  if (std::string error;
      !options.script.empty() && !didud::scenario::LoadScript(options.script, script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }

  if (options.assetDir.empty()) {
    std::fprintf(stderr, "the game's files are not beside it; --asset-dir names its assets\n");
    return 2;
  }
  // A recorded script begins where, and with the seed, its recording did.
  std::string sceneAsked = options.scene;
  uint64_t seed = options.seed;
  if (std::optional<didud::app::RecordedStart> start = didud::app::ReadRecordedStart(script)) {
    if (sceneAsked.empty()) sceneAsked = start->scene;
    if (!options.seedGiven) seed = start->seed;
  }
  const bool recording = !options.record.empty();

  didud::RuntimeDef def;
  def.assetDir = options.assetDir;
  def.generatedDir = options.generatedDir;
  def.seed = seed;
  def.registerTypes = didud::RegisterGameTypes;
  for (const std::string& set : options.sets) {
    std::string key, value;
    if (!didud::Settings::ParseOverride(set, key, value)) {
      std::fprintf(stderr, "--set wants KEY=VALUE, not \"%s\"\n\n%s", set.c_str(), usage.c_str());
      return 2;
    }
    def.settingOverrides.emplace_back(key, value);
  }
  // A script without a data folder gets a fresh one, so runs never see each other's saves.
  std::unique_ptr<didud::TempDir> scratch;
  if (!options.dataDir.empty()) {
    def.dataDir = options.dataDir;
  } else if (!options.script.empty()) {
    scratch = std::make_unique<didud::TempDir>();
    def.dataDir = scratch->Path();
  } else {
    def.dataDir = didud::DefaultDataDir();
  }

  bool scripted = !options.script.empty();
  // A script may fill the disk (`disk full`).
  if (scripted) def.prefsVfs = didud::DiskFaultVfs();
  // A script always plays on the runtime's scripted network, which draws nothing.
  // So does a recording, and it hears nothing, so that nothing differs in the replay.
  if (!scripted && !recording) def.ads = std::make_unique<didud::HouseAdNetwork>(options.seed);
  bool wantWindow = !options.headless && (!scripted || options.window || options.offscreen);
  const std::string scene = StartScene(sceneAsked, def);
  // A player's first scene's pictures decode while the window and its GL context open.
  std::unique_ptr<didud::PicturePrefetch> prefetch;
  if (wantWindow && !scripted)
    prefetch = std::make_unique<didud::PicturePrefetch>(def.assetDir, def.generatedDir, scene);
  // So does the search for the UI's font, which reads the system's font configuration (at
  // get() instead when no thread can be had).
  std::future<std::string> uiFont;
  if (wantWindow)
    uiFont = std::async(std::launch::async | std::launch::deferred, didud::SystemUiFontPath);
  // The window's and the device's lines until the runtime, and its log, exist.
  didud::AppLog platformLog;
  std::unique_ptr<didud::Window> window;
  if (wantWindow) {
    // A script keeps the recording device and the headless 1280x720 screen, so its layout
    // and taps are those of a headless run.
    std::unique_ptr<didud::DesktopDevice> device;
    if (!scripted) device = std::make_unique<didud::DesktopDevice>(platformLog);
    didud::WindowDef windowDef;
    windowDef.offscreen = options.offscreen;
    windowDef.resizable = !scripted && !recording;
    window = std::make_unique<didud::Window>(windowDef, platformLog, device.get());
    if (window->IsOpen()) {
      def.device = std::move(device);
      if (!scripted && !recording) def.audio = std::make_unique<didud::SdlAudio>();
    } else if (options.offscreen || options.window) {
      std::fprintf(stderr, "no window: %s\n", window->Error().c_str());
      return 1;
    } else {
      platformLog.Warning("no window ({}): playing headless instead", window->Error());
      window.reset();
    }
  }

  int code = 0;
  {
    didud::EngineRuntime runtime(std::move(def));
    ForwardLog forward(platformLog, runtime.Log());
    const didud::KeyMap keys(runtime.GetSettings(), runtime.Log());
    const std::vector<didud::ControlHelp> controls = didud::app::Controls(keys);
    // Scripts press the game's own keys, so only a player's window moves them.
    if (window && !scripted) window->SetKeyMap(keys);
    std::unique_ptr<WindowRenderer> renderer;
    if (window && window->HasGl())
      renderer = std::make_unique<WindowRenderer>(runtime, *window, controls, uiFont.get());
    if (renderer) renderer->Get().Textures().UsePrefetch(std::move(prefetch));
    prefetch.reset();  // without GL no picture is drawn
    if (didud::scenario::Outcome setUp = didud::scenario::PlaySetUp(runtime, script);
        setUp.exitCode != 0) {
      std::fprintf(stderr, "%s\n", setUp.message.c_str());
      return setUp.exitCode;
    }
    if (!runtime.LoadSceneNow(scene)) return 1;
    if (!scripted && window) {
      for (const didud::ControlHelp& control : controls)
        runtime.Log().Info("{}", didud::ControlHelpLine(control));
      runtime.Log().Info("playing \"{}\" in the window; closing it quits", scene);
      std::unique_ptr<didud::app::InputRecorder> recorder;
      if (recording) {
        recorder = std::make_unique<didud::app::InputRecorder>(
            options.record, scene, seed, runtime.Device().Today(), runtime.Prefs());
        if (!recorder->IsOpen()) {
          std::fprintf(stderr, "%s: cannot write the recording\n", options.record.c_str());
          return 1;
        }
        runtime.Input().SetObserver(recorder.get());
        runtime.AddSystem(*recorder);
      }
      PlayInWindow(runtime, *window, options);
      if (recorder) {
        runtime.RemoveSystem(*recorder);
        runtime.Input().SetObserver(nullptr);
        runtime.Log().Info("recorded to {}: didud --script {} plays it again", options.record,
                           options.record);
      }
    } else if (recording) {
      std::fprintf(stderr, "--record needs the window, and there is none\n");
      return 1;
    } else if (!scripted) {
      runtime.Log().Info("playing \"{}\" headless; Ctrl-C stops", scene);
      Play(runtime, options);
    } else {
      std::unique_ptr<ScriptInWindow> shown;
      if (window) {
        shown = std::make_unique<ScriptInWindow>(*window, runtime.Log());
        runtime.AddSystem(*shown);
      }
      didud::scenario::ScenarioRunner runner(runtime, ".", renderer ? &renderer->Get() : nullptr);
      didud::scenario::Outcome outcome = runner.Run(script);
      if (shown) runtime.RemoveSystem(*shown);
      if (outcome.exitCode != 0) std::fprintf(stderr, "%s\n", outcome.message.c_str());
      code = outcome.exitCode;
    }
    if (!options.dump.empty() && !didud::scenario::WriteStateDump(runtime, options.dump)) {
      std::fprintf(stderr, "%s: cannot write the state dump\n", options.dump.c_str());
      code = code ? code : 1;
    }
    runtime.Prefs().Flush();
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Didud: a shark, the sea, fish and coins. Plays the game in a window, or plays a "
      "scenario script and checks what happened."};
  Options options;
  if (std::optional<didud::GameFiles> files = didud::FindGameFiles()) {
    options.assetDir = files->assetDir;
    options.generatedDir = files->generatedDir;
  }
  CLI::Option* headless =
      app.add_flag("--headless", options.headless,
                   "no window: recording audio and devices, fixed 1/60 s steps, no sleeping");
  app.add_flag("--window", options.window,
               "insist on the window (no headless fallback); with --script, play the script "
               "in it (steps stay 1/60 s)")
      ->excludes(headless);
  app.add_flag("--offscreen", options.offscreen,
               "the window on SDL's offscreen video driver: no display needed (CI)")
      ->excludes(headless);
  app.add_option("--scene", options.scene, "start in this scene instead of the start-up scene");
  app.add_option("--data-dir", options.dataDir,
                 "where saved progress, screenshots and logs go (default: the user's data "
                 "folder; with --script, a fresh temporary folder)");
  app.add_option("--asset-dir", options.assetDir, "the folder of scenes, prefabs and settings")
      ->capture_default_str();
  app.add_option("--set", options.sets, "override a setting, KEY=VALUE (repeatable)");
  CLI::Option* script =
      app.add_option("--script", options.script,
                     "play a scenario and exit 0 when every expectation held, 1 when one failed, "
                     "2 when the script is malformed; a recorded one starts where it was made");
  CLI::Option* seed = app.add_option("--seed", options.seed,
                                     "the seed of every random draw (a recorded "
                                     "script's own, when it has one)")
                          ->capture_default_str();
  app.add_option("--record", options.record,
                 "write what the player does in the window (1/60 s steps, no sound) as a "
                 "scenario script; --script FILE plays it again to the same state")
      ->excludes(headless)
      ->excludes(script);
  app.add_option("--dump", options.dump, "at exit, write the state dump (JSON) to this file");
  app.add_option("--frames", options.frames, "stop playing after this many frames")
      ->check(CLI::Range(0L, static_cast<long>(INT_MAX)));
  try {
    app.parse(argc, argv);
    options.seedGiven = seed->count() > 0;
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s\n\n%s", e.what(), app.help().c_str());
    return 2;
  }
  return Run(options, app.help());
}
