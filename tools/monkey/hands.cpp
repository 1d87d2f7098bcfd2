/*
 * Feeds touches, keys and frames to the running game and logs each as a scenario line. Input
 * methods first call Write, which puts the frames stepped since the last line ahead of the new
 * one, then pass the event to the runtime's input and step frames so the game sees it. That order
 * keeps the script's timing equal to the run's. Without a script file the game is driven the same
 * way and nothing is logged.
 */
#include "tools/monkey/hands.h"

#include <cstdio>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/script.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/ui_system.h"

namespace didud::monkey {

namespace {

constexpr int kFinger = 0;

// Nine significant digits bring back any float exactly, so a replayed finger gets the same
// coordinates: 0.1f is written as 0.100000001.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string At(glm::vec2 point) {
  return Number(point.x) + " " + Number(point.y);
}

// A script is written as it goes: frames at least once a second, so a crash loses little.
constexpr long kFramesPerLine = 60;

}  // namespace

bool WhereItShows(EngineRuntime& runtime, const Object& object, glm::vec2& point) {
  const UiSystem& ui = runtime.Ui();
  auto reaches = [&](glm::vec2 p) {
    Object* hit = ui.RaycastTarget(p);
    return hit && hit->IsDescendantOf(object);
  };
  Rect rect = ui.ScreenRect(object);
  if (reaches(rect.Center())) {
    point = rect.Center();
    return true;
  }
  // With the centre covered, the middles of an 8x8 grid of cells are tried row by row: on an
  // object 160 wide, x offsets 10, 30, up to 150. If all miss, `point` keeps the caller's value.
  constexpr int kGrid = 8;
  for (int y = 0; y < kGrid; ++y) {
    for (int x = 0; x < kGrid; ++x) {
      glm::vec2 p = rect.min + rect.size * glm::vec2((x + 0.5f) / kGrid, (y + 0.5f) / kGrid);
      if (reaches(p)) {
        point = p;
        return true;
      }
    }
  }
  return false;
}

Hands::Hands(EngineRuntime& runtime, const std::string& file, const std::string& scene,
             uint64_t seed)
    : runtime_(runtime) {
  if (file.empty()) return;
  out_.open(file, std::ios::trunc);
  out_ << "# A monkey's run: didud_monkey --seed " << seed << ". To play it again:\n"
       << "#   didud --script " << file << "\n"
       << "start \"" << scene << "\" " << seed << "\n";
  out_.flush();
}

Hands::~Hands() {
  WriteFrames();
}

void Hands::Write(const std::string& line) {
  if (!out_.is_open()) return;
  WriteFrames();
  out_ << line << "\n";
  out_.flush();
}

void Hands::WriteFrames() {
  if (pendingFrames_ == 0 || !out_.is_open()) return;
  out_ << "frames " << pendingFrames_ << "\n";
  out_.flush();
  pendingFrames_ = 0;
}

void Hands::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    runtime_.Step(1.0 / 60.0);
    ++frames_;
    if (++pendingFrames_ == kFramesPerLine) WriteFrames();
  }
}

void Hands::Tap(glm::vec2 point, int after) {
  Write("finger-down " + std::to_string(kFinger) + " " + At(point));
  runtime_.Input().TouchDown(kFinger, point);
  Frames(1);
  Write("finger-up " + std::to_string(kFinger) + " " + At(point));
  runtime_.Input().TouchUp(kFinger, point);
  Frames(after);
}

bool Hands::TapObject(const Object& object, int after) {
  glm::vec2 point;
  if (!WhereItShows(runtime_, object, point)) return false;
  Tap(point, after);
  return true;
}

void Hands::Drag(glm::vec2 from, glm::vec2 to, int frames) {
  Write("finger-down " + std::to_string(kFinger) + " " + At(from));
  runtime_.Input().TouchDown(kFinger, from);
  Frames(1);
  for (int i = 1; i <= frames; ++i) {
    // The share runs from 1/frames to 1, so the last move ends on `to`: x from 100 to 400 in 3
    // frames gives 200, 300, 400.
    glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    Write("finger-move " + std::to_string(kFinger) + " " + At(at));
    runtime_.Input().TouchMove(kFinger, at);
    Frames(1);
  }
  Write("finger-up " + std::to_string(kFinger) + " " + At(to));
  runtime_.Input().TouchUp(kFinger, to);
  Frames(1);
}

void Hands::Key(const std::string& name, int frames) {
  Write("key-down \"" + name + "\"");
  runtime_.Input().KeyDown(name);
  Frames(frames);
  Write("key-up \"" + name + "\"");
  runtime_.Input().KeyUp(name);
  Frames(1);
}

// Unlike touches and keys, which are written before they act, this line is written only once it
// has played, so one that fails to parse or run stays out of the script.
bool Hands::Line(const std::string& line) {
  scenario::Script script;
  std::string error;
  if (!scenario::ParseScript("monkey", line, script, error)) return false;
  scenario::Outcome outcome = scenario::ScenarioRunner(runtime_, ".").Run(script);
  if (outcome.exitCode != 0) return false;
  Write(line);
  return true;
}

void Hands::Note(const std::string& text) {
  if (!out_.is_open()) return;
  WriteFrames();
  out_ << "# " << text << "\n";
  out_.flush();
}

}  // namespace didud::monkey
