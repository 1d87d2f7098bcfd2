// didud: plays the game. Until the window exists the game runs headless in real time.

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <CLI/CLI.hpp>

#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/prefs/prefs_store.h"
#include "game/game_types.h"

namespace {
std::atomic<bool> stopRequested{false};
void RequestStop(int) {
  stopRequested = true;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Didud: a shark, the sea, fish and coins."};
  std::string scene;
  std::string dataDir = didud::DefaultDataDir();
  std::vector<std::string> sets;
  uint64_t seed = 1;
  long frames = -1;
  app.add_option("--scene", scene, "start in this scene instead of the start-up scene");
  app.add_option("--data-dir", dataDir, "where saved progress and logs go")->capture_default_str();
  app.add_option("--set", sets, "override a setting, KEY=VALUE (repeatable)");
  app.add_option("--seed", seed, "seed of every random draw")->capture_default_str();
  app.add_option("--frames", frames, "stop after this many frames");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    return e.get_exit_code() == 0 ? code : 2;
  }

  didud::RuntimeDef def;
  def.dataDir = dataDir;
  def.seed = seed;
  def.registerTypes = didud::RegisterGameTypes;
  for (const std::string& set : sets) {
    std::string key, value;
    if (!didud::Settings::ParseOverride(set, key, value)) {
      std::fprintf(stderr, "--set wants KEY=VALUE, not \"%s\"\n%s", set.c_str(),
                   app.help().c_str());
      return 2;
    }
    def.settingOverrides.emplace_back(key, value);
  }
  didud::Runtime runtime(std::move(def));
  if (scene.empty()) scene = runtime.GetSettings().Get("startupScene");
  if (!runtime.LoadSceneNow(scene)) return 1;
  runtime.Log().Info("playing \"{}\" headless; Ctrl-C stops", scene);

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto next = Clock::now();
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    if (stopRequested || runtime.Device().QuitRequested()) break;
    runtime.Step(1.0 / 60.0);
    next += kFrame;
    std::this_thread::sleep_until(next);
  }
  runtime.Prefs().Flush();
  return 0;
}
