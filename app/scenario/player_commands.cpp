// What a player of ordinary skill does in a level, through nothing but the stick, the swim
// button and the arrow keys: swims to what it sees, hunts prey down one by one and charges
// an opponent again and again. Each frame the stick turns the chosen shark toward its
// target and lifts or dips it to the target's height, and the swim button is held while
// the target lies roughly ahead (a target to the side and near is turned to first, as a
// player would). Where the level has no stick (level 1) the shark only swims. Each of them
// ends, hands off, once the level is over: won or lost, its dialog showing.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/scenario/command_table.h"
#include "app/scenario/object_ref.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script_args.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/ui_system.h"
#include "game/state/constansts.h"

namespace didud::scenario {

namespace {

constexpr int kSwimFinger = 2;
// A player turns at full stick once the target is this far off the nose (degrees), and
// lifts at full stick this far below or above it (units).
constexpr float kFullTurn = 25;
constexpr float kFullClimb = 8;
// Further off the nose than this the shark turns before it swims, unless the target is
// far enough away to swing round on the way.
constexpr float kTurnFirst = 50;
constexpr float kFarAway = 60;
// Hunting: this close counts as having gone for it; a target taken or missed is left
// alone for a while, and one chased this long without closing in is given up.
constexpr float kTouch = 4;
constexpr double kLeaveAlone = 2.5;
constexpr double kGiveUp = 8;
// Charging: after each hit the shark backs off this long on the Down key.
constexpr double kBackOff = 0.3;

struct Aim {
  glm::vec2 stick{0.0f};
  bool swim = false;
};

// The stick and the swim button for heading to `target`.
Aim AimAt(const Object& shark, glm::vec3 target) {
  glm::vec3 to = target - shark.Position();
  glm::vec3 ahead = shark.Forward(), right = shark.Right();
  float along = to.x * ahead.x + to.z * ahead.z, across = to.x * right.x + to.z * right.z;
  float bearing = glm::degrees(std::atan2(across, along));
  float ground = std::hypot(to.x, to.z);
  Aim aim;
  aim.stick = {std::clamp(bearing / kFullTurn, -1.0f, 1.0f),
               std::clamp(to.y / kFullClimb, -1.0f, 1.0f)};
  aim.swim = std::fabs(bearing) < kTurnFirst || ground > kFarAway;
  return aim;
}

// The player's hands for the length of one command: everything they hold is let go when
// it ends.
class Hands {
 public:
  explicit Hands(ScenarioRunner& runner) : runner_(runner) {}
  ~Hands() {
    Swim(false);
    Key("Down", false);
    if (runner_.Runtime().Ui().ActiveJoystick()) runner_.Runtime().Ui().ReleaseJoystick();
  }
  Hands(const Hands&) = delete;
  Hands& operator=(const Hands&) = delete;

  /// False, having failed the command, when there is no swim button to press.
  bool Ready(const Command& command) {
    std::string error;
    Object* button = runner_.Find(Word{"SwimButton"}, error);
    UiSystem& ui = runner_.Runtime().Ui();
    if (!button || !button->ActiveInHierarchy())
      return runner_.Fail(command, "the swim button is not on screen");
    swimAt_ = ui.ScreenRect(*button).Center();
    Object* hit = ui.RaycastTarget(swimAt_);
    if (!hit || !hit->IsDescendantOf(*button))
      return runner_.Fail(command, "the swim button is covered");
    return true;
  }
  void Apply(const Aim& aim) {
    UiSystem& ui = runner_.Runtime().Ui();
    if (ui.ActiveJoystick()) ui.HoldJoystick(aim.stick);
    Swim(aim.swim);
  }
  void Swim(bool on) {
    if (on == swimming_) return;
    InputState& input = runner_.Runtime().Input();
    if (on)
      input.TouchDown(kSwimFinger, swimAt_);
    else
      input.TouchUp(kSwimFinger, swimAt_);
    swimming_ = on;
  }
  void Key(const char* key, bool down) {
    if (down == backing_) return;
    InputState& input = runner_.Runtime().Input();
    if (down)
      input.KeyDown(key);
    else
      input.KeyUp(key);
    backing_ = down;
  }

 private:
  ScenarioRunner& runner_;
  glm::vec2 swimAt_{0.0f};
  bool swimming_ = false;
  bool backing_ = false;
};

double Now(ScenarioRunner& runner) {
  return runner.Runtime().Time().RealNow();
}

// Whether a player would still be playing: the time not yet up and no dialog ending it.
bool Playing(ScenarioRunner& runner, double end) {
  Runtime& runtime = runner.Runtime();
  return Now(runner) < end && !Constansts::isLevelComplete && !Constansts::isLevelFail &&
         !runtime.Find("LevelCompleteDialog") && !runtime.Find("LevelFailedDialog");
}

// Gone as far as a player can tell: destroyed or no longer shown.
bool Gone(const Weak<Object>& target) {
  Object* object = target.Get();
  return !object || !object->ActiveInHierarchy() || object->PendingDestroy();
}

Object* Shark(ScenarioRunner& runner, const Command& command) {
  Object* shark = runner.Runtime().Find("Didud");
  if (!shark) runner.Fail(command, "there is no shark \"Didud\" to steer");
  return shark;
}

// What `hunt` goes for: "#Tag", a name, or the start of names ("Barrel*").
std::vector<Object*> Prey(ScenarioRunner& runner, const std::string& selector) {
  if (selector.starts_with("#")) return runner.Runtime().FindAllWithTag(selector.substr(1));
  std::vector<Object*> found;
  bool prefix = selector.ends_with("*");
  std::string name = prefix ? selector.substr(0, selector.size() - 1) : selector;
  runner.Runtime().GetWorld().ForEach([&](Object& object) {
    if (object.ActiveInHierarchy() &&
        (prefix ? object.Name().starts_with(name) : object.Name() == name))
      found.push_back(&object);
    return true;
  });
  return found;
}

// Goes for the command's target (REF REACH SECONDS) until it is gone, the time is up or the
// level is over; each frame `steer(hands, shark, target, reach)` works the controls, and
// ends the command early by returning false.
template <class Steer>
bool Chase(ScenarioRunner& runner, const Command& c, Steer steer) {
  Hands hands(runner);
  if (!hands.Ready(c)) return false;
  const float reach = static_cast<float>(Number(c.Arg(1)));
  const double end = Now(runner) + Number(c.Arg(2));
  while (Playing(runner, end)) {
    Object* shark = Shark(runner, c);
    if (!shark) return false;
    std::string error;
    Object* target = runner.Find(c.Arg(0), error);
    if (!target || !target->ActiveInHierarchy()) return true;
    if (!steer(hands, *shark, *target, reach)) return true;
    runner.Frames(1);
  }
  return true;
}

bool SwimTo(ScenarioRunner& runner, const Command& c) {
  return Chase(runner, c, [](Hands& hands, const Object& shark, const Object& target, float reach) {
    if (glm::distance(shark.Position(), target.Position()) < reach) return false;
    hands.Apply(AimAt(shark, target.Position()));
    return true;
  });
}

bool Hunt(ScenarioRunner& runner, const Command& c) {
  Hands hands(runner);
  if (!hands.Ready(c)) return false;
  const std::string selector = c.Arg(0).text;
  const int wanted = static_cast<int>(Number(c.Arg(1)));
  const double end = Now(runner) + Number(c.Arg(2));
  std::vector<Weak<Object>> seen;  // every one aimed at or passed, to count those taken
  std::vector<std::pair<Weak<Object>, double>> leftAlone;
  Weak<Object> chased;
  double chasedSince = 0;
  float closest = 0;
  auto taken = [&] { return static_cast<int>(std::count_if(seen.begin(), seen.end(), Gone)); };
  auto leave = [&](Object* object, double seconds) {
    leftAlone.emplace_back(object, Now(runner) + seconds);
    chased = nullptr;
  };
  while (Playing(runner, end) && taken() < wanted) {
    Object* shark = Shark(runner, c);
    if (!shark) return false;
    std::erase_if(leftAlone, [&](const auto& entry) { return entry.second < Now(runner); });
    Object* target = chased.Get();
    if (Gone(chased)) {
      target = nullptr;
      float nearest = 1e30f;
      for (Object* prey : Prey(runner, selector)) {
        bool seenBefore = std::any_of(seen.begin(), seen.end(),
                                      [&](const Weak<Object>& s) { return s.Get() == prey; });
        if (!seenBefore) seen.emplace_back(prey);
        bool alone = std::any_of(leftAlone.begin(), leftAlone.end(),
                                 [&](const auto& entry) { return entry.first.Get() == prey; });
        float distance = glm::distance(shark->Position(), prey->Position());
        if (!alone && distance < nearest) nearest = distance, target = prey;
      }
      if (!target) {
        hands.Apply({});
        runner.Frames(1);
        continue;
      }
      chased = target;
      chasedSince = Now(runner);
      closest = nearest;
    }
    float distance = glm::distance(shark->Position(), target->Position());
    if (distance < closest - 1) closest = distance, chasedSince = Now(runner);
    if (distance < kTouch) {
      leave(target, kLeaveAlone);  // eaten by the next frame, or missed and tried later
    } else if (Now(runner) - chasedSince > kGiveUp) {
      leave(target, 4 * kLeaveAlone);
    } else {
      hands.Apply(AimAt(*shark, target->Position()));
    }
    runner.Frames(1);
  }
  return true;
}

bool Ram(ScenarioRunner& runner, const Command& c) {
  double backingUntil = 0;
  auto charge = [&](Hands& hands, const Object& shark, const Object& target, float reach) {
    if (Now(runner) < backingUntil) return true;
    hands.Key("Down", false);
    if (glm::distance(shark.Position(), target.Position()) < reach) {
      // The hit is in: off the button, back on the arrow key, and in again.
      hands.Apply({});
      hands.Key("Down", true);
      backingUntil = Now(runner) + kBackOff;
    } else {
      hands.Apply(AimAt(shark, target.Position()));
    }
    return true;
  };
  return Chase(runner, c, charge);
}

std::string CheckReachAndTime(Args a) {
  return FirstProblem({RefSyntaxError(a[0]), CheckNumber(a[1]), CheckSeconds(a[2])});
}

}  // namespace

void AddPlayerCommands(CommandTable& table) {
  table.Add(CommandDef{
      .name = "swim-to",
      .usage = "swim-to REF REACH SECONDS",
      .leastArgs = 3,
      .mostArgs = 3,
      .validate = CheckReachAndTime,
      .run = SwimTo,
  });
  table.Add(CommandDef{
      .name = "hunt",
      .usage = "hunt #TAG|NAME|PREFIX* COUNT SECONDS",
      .leastArgs = 3,
      .mostArgs = 3,
      .validate =
          [](Args a) {
            return FirstProblem(
                {a[0].text.empty() || a[0].text == "#" || a[0].text == "*" ? "nothing to hunt" : "",
                 CheckWhole(a[1], 1, INT_MAX), CheckSeconds(a[2])});
          },
      .run = Hunt,
  });
  table.Add(CommandDef{
      .name = "ram",
      .usage = "ram REF REACH SECONDS",
      .leastArgs = 3,
      .mostArgs = 3,
      .validate = CheckReachAndTime,
      .run = Ram,
  });
}

}  // namespace didud::scenario
