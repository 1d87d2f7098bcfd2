/*
 * Runs a fresh game in a temporary data folder and plays it with random events drawn from one
 * seeded generator. Each event is either a blind action, such as a tap, key, drag or disk change,
 * or a few steps toward a win or a purchase, chosen by looking at the current scene and at which
 * buttons show. Actions go through Hands, which steps the frames, and Invariants checks those
 * frames as a system of the runtime. After each event the loop asks it for a failure and stops at
 * the first.
 */
#include "tools/monkey/monkey.h"

#include <array>
#include <chrono>
#include <initializer_list>
#include <random>
#include <vector>

#include "app/scenario/state_dump.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/prefs/disk_fault.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/button.h"
#include "game/game_types.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "tools/monkey/hands.h"
#include "tools/monkey/invariants.h"

namespace didud::monkey {

namespace {

using Random = std::mt19937_64;
constexpr glm::vec2 kScreen{1280, 720};

// Both ends are included: Between(random, 0, 2) gives 0, 1 or 2.
int Between(Random& random, int least, int most) {
  return std::uniform_int_distribution<int>(least, most)(random);
}

// `from` must not be empty: size() - 1 would wrap round to a huge index. The caller checks first.
template <class T>
const T& Pick(Random& random, const std::vector<T>& from) {
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

// Every button a tap would reach now: enabled, and on top somewhere.
std::vector<Object*> ButtonsShowing(EngineRuntime& runtime) {
  std::vector<Object*> showing;
  glm::vec2 unused;
  for (const auto* list : {&runtime.GetWorld().Roots(), &runtime.GetWorld().KeptAlive()}) {
    for (const auto& root : *list) {
      root->ForEachInSubtree([&](Object& object) {
        const Button* button = object.GetComponent<Button>();
        // The cheap tests come first, since WhereItShows may cast up to 65 rays for one object.
        if (button && button->interactable && object.ActiveInHierarchy() &&
            WhereItShows(runtime, object, unused)) {
          showing.push_back(&object);
        }
      });
    }
  }
  return showing;
}

// The first of these buttons (by name) that shows, tapped; false when none does.
bool TapFirst(Hands& hands, std::initializer_list<const char*> names, int after) {
  // The order is a priority: a later name gets its turn only when the earlier ones are absent or
  // covered, so callers can list a dialog's button before the one behind it.
  for (const char* name : names) {
    Object* object = hands.Runtime().Find(name);
    if (object && hands.TapObject(*object, after)) return true;
  }
  return false;
}

bool Shows(Hands& hands, const char* name) {
  glm::vec2 unused;
  Object* object = hands.Runtime().Find(name);
  return object && WhereItShows(hands.Runtime(), *object, unused);
}

int Coins(Hands& hands) {
  return saved::Read(hands.Runtime().Prefs(), saved::kCoins);
}

// Level 1 as its winning scenario plays it: swim into the cage door, then ram it, backing off
// and swimming at it again, until it breaks.
void BreakTheCage(Hands& hands) {
  hands.Key("Up", 150);
  // Key steps one more frame after the release, so a ram takes 19 + 25 = 44 frames. The limit of
  // 110 rams, 4840 frames, ends the loop even if the cage never breaks.
  for (int ram = 0; ram < 110 && !Constansts::isLevelComplete; ++ram) {
    hands.Key("Down", 18);
    hands.Key("Up", 24);
  }
  hands.Frames(240);
}

// One step toward a won level, from wherever the game is.
void TowardAWin(Hands& hands) {
  EngineRuntime& runtime = hands.Runtime();
  const std::string& scene = runtime.SceneName();
  const int levelNum = Constansts::levelNum;
  bool tapped = false;
  if (scene == "MainMenu") {
    tapped = TapFirst(hands, {"ShowDidudButton", "NotNowButton", "PlayButton"}, 60);
  } else if (scene == "ModeSelectionScene") {
    tapped = TapFirst(hands, {"ChallengesButton"}, 60);
  } else if (scene == "SelectionScene") {
    tapped = TapFirst(hands, {"AnimateOutButton", "PlayButton", "PreviousButton"}, 60);
  } else if (scene == "LevelSelection") {
    // Level 2 is chosen as soon as it is unlocked; until then the steps go to level 1.
    bool second = saved::Read(runtime.Prefs(), saved::kUnlockedLevels) >= 2;
    tapped = TapFirst(hands, {"NotNowButton", second ? "LevelButton2" : "LevelButton1"}, 60);
  } else if (scene == "Level") {
    if (Constansts::isLevelComplete || Constansts::isLevelFail) {
      tapped = TapFirst(hands, {"NotNowButton", "LevelsButton"}, 60);
    } else if (Shows(hands, "ResumeButton")) {
      // Only levels 1 and 2 have a way to win here, so from the pause of a higher level the step
      // leaves for the level list. The PauseButton branch below opens that pause.
      tapped = TapFirst(hands, {levelNum <= 2 ? "ResumeButton" : "LevelsButton"}, 60);
    } else if (TapFirst(hands, {"OkButton", "EmptyAreaButton"}, 30)) {
      tapped = true;
    } else if (levelNum == 2) {
      tapped = hands.Line("teleport Didud Chest");
      hands.Frames(10);
    } else if (levelNum == 1) {
      BreakTheCage(hands);
      tapped = true;
    } else {
      tapped = TapFirst(hands, {"PauseButton"}, 60);
    }
  }
  // With nothing to tap, half a second of game time passes, so the next step may find the screen
  // changed.
  if (!tapped) hands.Frames(30);
}

// One step toward a shark bought, with coins given for it on the shark screen.
void TowardAPurchase(Hands& hands) {
  EngineRuntime& runtime = hands.Runtime();
  const std::string& scene = runtime.SceneName();
  bool tapped = false;
  if (scene == "MainMenu") {
    tapped = TapFirst(hands, {"ShowDidudButton", "NotNowButton", "PlayButton"}, 60);
  } else if (scene == "ModeSelectionScene") {
    tapped = TapFirst(hands, {"ChallengesButton"}, 60);
  } else if (scene == "SelectionScene") {
    // The grant is made only below 20000: 500 coins become 20500, and no more are given until
    // purchases bring them down again.
    if (Coins(hands) < 20000) hands.Line(Format("set-pref Coins {}", Coins(hands) + 20000));
    tapped = TapFirst(
        hands, {"UnlockDidudButton2", "AnimateOutButton", "UnlockDidudButton", "NextButton"}, 40);
  } else if (scene == "LevelSelection") {
    tapped = TapFirst(hands, {"NotNowButton", "BackButton"}, 60);
  } else if (scene == "Level") {
    tapped = TapFirst(hands, {"NotNowButton", "MainMenuButton", "PauseButton"}, 60);
  }
  if (!tapped) hands.Frames(30);
}

constexpr std::array<const char*, 14> kKeys = {"Escape", "Space",  "Up",  "Down", "Left",
                                               "Right",  "w",      "a",   "s",    "d",
                                               "c",      "Return", "Tab", "p"};
constexpr std::array<const char*, 7> kAdAnswers = {
    "fill", "nofill", "offline", "init-never", "reward", "close-early", "fail-show"};

}  // namespace

MonkeyReport RunMonkey(const MonkeyDef& def) {
  // Declared first, so it is destroyed last: the folder outlives the runtime that keeps its data
  // there.
  TempDir data;
  RuntimeDef runtimeDef;
  runtimeDef.dataDir = data.Path();
  runtimeDef.seed = def.seed;
  runtimeDef.registerTypes = RegisterGameTypes;
  runtimeDef.logToStderr = false;
  runtimeDef.prefsVfs = DiskFaultVfs();
  // These values are static, so a run made earlier in the same process would otherwise leave its
  // level state to this one.
  Constansts::Reset();
  EngineRuntime runtime(std::move(runtimeDef));
  const std::string scene = runtime.GetSettings().Get("startupScene");
  Hands hands(runtime, def.script, scene, def.seed);
  Invariants invariants(runtime);
  // Added before the scene loads, so the checks are in place from its first frame.
  runtime.AddSystem(invariants);
  runtime.LoadSceneNow(scene);

  MonkeyReport report;
  // The same seed gives the same sequence of rolls, but a limit in seconds follows the real clock,
  // so the number of events may differ between runs.
  Random random(def.seed);
  const auto start = std::chrono::steady_clock::now();
  bool diskFull = false;
  for (long event = 0; def.events < 0 || event < def.events; ++event) {
    if (def.seconds >= 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            def.seconds) {
      break;
    }
    if (def.onEvent) def.onEvent(event);
    // The bounds below are running totals out of 100: 30 for a showing button, 8 for a tap
    // anywhere, 10 for a key, 8 for a drag, 10 for waiting, 2 for ads, 2 for coins, 1 for the disk
    // and the other 29 for a goal.
    const int roll = Between(random, 0, 99);
    if (roll < 30) {
      std::vector<Object*> buttons = ButtonsShowing(runtime);
      if (!buttons.empty()) hands.TapObject(*Pick(random, buttons), Between(random, 1, 12));
    } else if (roll < 38) {
      hands.Tap({Between(random, 0, 1279) + 0.5f, Between(random, 0, 719) + 0.5f},
                Between(random, 1, 8));
    } else if (roll < 48) {
      hands.Key(kKeys[Between(random, 0, kKeys.size() - 1)], Between(random, 1, 30));
    } else if (roll < 56) {
      glm::vec2 from{Between(random, 0, 1279) + 0.5f, Between(random, 0, 719) + 0.5f};
      // Most drags start on the stick, when there is one, as a player steering does.
      if (Object* stick = runtime.Find("Joystick"); stick && Between(random, 0, 2) > 0) {
        // If the stick shows nowhere, `from` keeps the random point picked above.
        WhereItShows(runtime, *stick, from);
      }
      glm::vec2 to = from + glm::vec2(Between(random, -200, 200), Between(random, -200, 200));
      // The end is held inside the screen: from x 1200 with an offset of 150, 1350 becomes 1279.5.
      hands.Drag(from, glm::clamp(to, glm::vec2(0.5f), kScreen - 0.5f), Between(random, 3, 40));
    } else if (roll < 66) {
      hands.Frames(Between(random, 1, 40));
    } else if (roll < 68) {
      hands.Line(std::string("ads ") + kAdAnswers[Between(random, 0, kAdAnswers.size() - 1)]);
    } else if (roll < 70) {
      // The cap keeps the balance far from the limit of an int over a long run: the largest grant
      // makes 100,001,999.
      if (Coins(hands) < 100'000'000) hands.Line(Format("set-pref Coins {}", Coins(hands) + 2000));
    } else if (roll < 71 || (diskFull && roll < 75)) {
      diskFull = !diskFull;
      hands.Line(diskFull ? "disk full" : "disk ok");
    } else {
      // A stretch toward the goal reached fewer times: a won level, or a shark bought.
      for (int step = Between(random, 1, 6); step > 0; --step) {
        // Chosen anew at each step, with a tie going to the win: at 0 and 0 it plays for a win, at
        // 1 win and 0 purchases for a shark.
        if (invariants.Wins() <= invariants.Purchases()) {
          TowardAWin(hands);
        } else {
          TowardAPurchase(hands);
        }
      }
    }
    // A count, not an index: a failure at event 41 reports 42, and running with that many events
    // includes the failing one.
    report.events = event + 1;
    if (!invariants.Failure().empty()) {
      report.failure = Format("event {}, {}", event, invariants.Failure());
      hands.Note("the invariant broken here: " + invariants.Failure());
      break;
    }
  }
  // `invariants` is destroyed before `runtime`, so it is taken out while both still exist.
  runtime.RemoveSystem(invariants);
  if (!def.dump.empty()) scenario::WriteStateDump(runtime, def.dump);
  report.frames = hands.FramesStepped();
  report.wins = invariants.Wins();
  report.purchases = invariants.Purchases();
  return report;
}

}  // namespace didud::monkey
