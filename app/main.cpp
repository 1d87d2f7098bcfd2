// didud: plays the game, or plays a scenario script headless and checks what happened.
// Until the window exists the game runs headless.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/script.h"
#include "app/scenario/state_dump.h"
#include "engine/core/headless_runtime.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/prefs/prefs_store.h"
#include "game/game_types.h"

namespace {

std::atomic<bool> stopRequested{false};
void RequestStop(int) {
  stopRequested = true;
}

struct Options {
  bool headless = false;
  bool window = false;
  std::string scene;
  std::string dataDir;
  std::string assetDir = DIDUD_ASSET_DIR;
  std::vector<std::string> sets;
  std::string script;
  uint64_t seed = 1;
  std::string dump;
  long frames = -1;
};

// Plays until stopped: paced to real time, or as fast as it goes with --headless.
void Play(didud::Runtime& runtime, const Options& options) {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto next = Clock::now();
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (stopRequested || runtime.Device().QuitRequested()) break;
    runtime.Step(1.0 / 60.0);
    if (options.headless) continue;
    next += kFrame;
    std::this_thread::sleep_until(next);
  }
}

int Run(const Options& options, const std::string& usage) {
  didud::scenario::Script script;
  if (!options.script.empty()) {
    std::ifstream in(options.script);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read the script\n", options.script.c_str());
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!didud::scenario::ParseScript(options.script, text.str(), script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }

  didud::RuntimeDef def;
  def.assetDir = options.assetDir;
  def.seed = options.seed;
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

  int code = 0;
  {
    didud::Runtime runtime(std::move(def));
    std::string scene =
        options.scene.empty() ? runtime.GetSettings().Get("startupScene") : options.scene;
    if (!runtime.LoadSceneNow(scene)) return 1;
    if (options.script.empty()) {
      runtime.Log().Info("playing \"{}\" headless; Ctrl-C stops", scene);
      Play(runtime, options);
    } else {
      didud::scenario::ScenarioRunner runner(runtime, ".");
      didud::scenario::Outcome outcome = runner.Run(script);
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
      "Didud: a shark, the sea, fish and coins. Plays the game, or plays a scenario "
      "script headless and checks what happened."};
  Options options;
  app.add_flag("--headless", options.headless,
               "no window: recording audio and devices, fixed 1/60 s steps, no sleeping");
  app.add_flag("--window", options.window, "run a --script in the window (steps are 1/60 s)");
  app.add_option("--scene", options.scene, "start in this scene instead of the start-up scene");
  app.add_option("--data-dir", options.dataDir,
                 "where saved progress, screenshots and logs go (default: the user's data "
                 "folder; with --script, a fresh temporary folder)");
  app.add_option("--asset-dir", options.assetDir, "the folder of scenes, prefabs and settings")
      ->capture_default_str();
  app.add_option("--set", options.sets, "override a setting, KEY=VALUE (repeatable)");
  app.add_option("--script", options.script,
                 "play a scenario and exit 0 when every expectation held, 1 when one failed, "
                 "2 when the script is malformed");
  app.add_option("--seed", options.seed, "the seed of every random draw")->capture_default_str();
  app.add_option("--dump", options.dump, "at exit, write the state dump (JSON) to this file");
  app.add_option("--frames", options.frames, "stop playing after this many frames");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s\n\n%s", e.what(), app.help().c_str());
    return 2;
  }
  if (options.window) {
    std::fprintf(stderr, "this build has no window yet; scripts run headless\n\n%s",
                 app.help().c_str());
    return 2;
  }
  if (!options.script.empty()) options.headless = true;
  return Run(options, app.help());
}
