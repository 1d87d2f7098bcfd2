#include "app/scenario/scenario_runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/scenario/object_ref.h"
#include "app/scenario/state_dump.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/field_json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/device/recording_device.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_device.h"
#include "engine/prefs/disk_fault.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/state/constansts_fields.h"

namespace didud::scenario {

using nlohmann::json;

namespace {

constexpr double kTolerance = 1e-4;
constexpr double kTimeScaleTolerance = 1e-7;
constexpr int kTapFinger = 0;
constexpr int kDragFinger = 1;

double Number(const Word& word) {
  double value = 0;
  ParseNumber(word.text, value);
  return value;
}

// A script value as JSON: quoted words are text; true/false, null/none and numbers are
// themselves; anything else is text.
json ValueOf(const Word& word) {
  if (word.quoted) return word.text;
  if (word.text == "true") return true;
  if (word.text == "false") return false;
  if (word.text == "null" || word.text == "none") return nullptr;
  double number;
  if (ParseNumber(word.text, number)) {
    if (number == std::floor(number) && std::fabs(number) < 2147483648.0)
      return static_cast<int>(number);
    return number;
  }
  json parsed = json::parse(word.text, nullptr, false);
  return parsed.is_discarded() ? json(word.text) : parsed;
}

CallArg ArgOf(const Word& word) {
  json value = ValueOf(word);
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_number()) return value.get<float>();
  return word.text;
}

bool Same(const json& seen, const json& wanted) {
  if (seen.is_number() && wanted.is_number())
    return std::fabs(seen.get<double>() - wanted.get<double>()) <= kTolerance;
  if (seen.is_array() && wanted.is_array()) {
    if (seen.size() != wanted.size()) return false;
    for (size_t i = 0; i < seen.size(); ++i)
      if (!Same(seen[i], wanted[i])) return false;
    return true;
  }
  return seen == wanted;
}

std::string Shown(const json& value) {
  return value.dump();
}

}  // namespace

ScenarioRunner::ScenarioRunner(EngineRuntime& runtime, std::string baseDir, Renderer* renderer)
    : runtime_(runtime), baseDir_(std::move(baseDir)), renderer_(renderer) {}

Outcome ScenarioRunner::Run(const Script& script) {
  file_ = script.file;
  failure_.clear();
  if (RunList(script.commands)) return {0, ""};
  return {1, failure_};
}

bool ScenarioRunner::RunList(const std::vector<Command>& commands) {
  for (const Command& command : commands)
    if (!RunCommand(command)) return false;
  return true;
}

bool ScenarioRunner::Fail(const Command& command, const std::string& what) {
  failure_ = file_ + ":" + std::to_string(command.line) + ": " + what;
  return false;
}

Object* ScenarioRunner::Ref(const Command& command, size_t arg) {
  std::string error;
  Object* object = ResolveRef(runtime_, command.words[arg], error);
  if (!object) Fail(command, error);
  return object;
}

void ScenarioRunner::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime_.Step(kFrame);
}

bool ScenarioRunner::Tap(const Command& command, bool down, bool up) {
  Object* target = Ref(command, 1);
  if (!target) return false;
  if (!target->ActiveInHierarchy())
    return Fail(command, command.Arg(0).text + " is not active, so it cannot be touched");
  UiSystem& ui = runtime_.Ui();
  auto reaches = [&](glm::vec2 point) {
    Object* hit = ui.RaycastTarget(point);
    return hit && hit->IsDescendantOf(*target);
  };
  Rect rect = ui.ScreenRect(*target);
  glm::vec2 point = rect.Center();
  if (!reaches(point)) {
    // Part of it may still show: the first point of a fine grid where it is on top.
    constexpr int kGrid = 24;
    bool found = false;
    for (int y = 0; y < kGrid && !found; ++y)
      for (int x = 0; x < kGrid && !found; ++x) {
        glm::vec2 p = rect.min + rect.size * glm::vec2((x + 0.5f) / kGrid, (y + 0.5f) / kGrid);
        if (reaches(p)) point = p, found = true;
      }
    if (!found) return Fail(command, command.Arg(0).text + " is covered everywhere or has no area");
  }
  InputState& input = runtime_.Input();
  if (down) {
    input.TouchDown(kTapFinger, point);
    Frames(1);
  }
  if (up) {
    input.TouchUp(kTapFinger, point);
    Frames(1);
  }
  return true;
}

bool ScenarioRunner::WaitFor(const Command& command, size_t first, double timeout) {
  int limit = static_cast<int>(std::lround(timeout / kFrame));
  for (int frame = 0;; ++frame) {
    std::string seen = Check(command, first);
    if (seen.empty()) return true;
    if (frame >= limit) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", timeout);
      return Fail(command, "still not so after " + std::string(seconds) + " s: " + seen);
    }
    Frames(1);
  }
}

bool ScenarioRunner::RunCommand(const Command& c) {
  const std::string& name = c.Name();
  InputState& input = runtime_.Input();
  if (name == "wait") {
    Frames(static_cast<int>(std::lround(Number(c.Arg(0)) / kFrame)));
  } else if (name == "frames") {
    Frames(static_cast<int>(Number(c.Arg(0))));
  } else if (name == "until") {
    return WaitFor(c, 1, kUntilTimeout);
  } else if (name == "within") {
    return WaitFor(c, 2, Number(c.Arg(0)));
  } else if (name == "expect") {
    std::string seen = Check(c, 1);
    if (!seen.empty()) return Fail(c, seen);
  } else if (name == "click") {
    return Tap(c, true, true);
  } else if (name == "down") {
    return Tap(c, true, false);
  } else if (name == "up") {
    return Tap(c, false, true);
  } else if (name == "key") {
    input.KeyDown(c.Arg(0).text);
    Frames(1);
    input.KeyUp(c.Arg(0).text);
    Frames(1);
  } else if (name == "hold") {
    input.KeyDown(c.Arg(0).text);
    Frames(std::max(1, static_cast<int>(std::lround(Number(c.Arg(1)) / kFrame))));
    input.KeyUp(c.Arg(0).text);
    Frames(1);
  } else if (name == "joystick") {
    if (c.Arg(0).text == "release") {
      runtime_.Ui().ReleaseJoystick();
    } else {
      if (!runtime_.Ui().ActiveJoystick()) return Fail(c, "no on-screen joystick is active");
      runtime_.Ui().HoldJoystick({Number(c.Arg(0)), Number(c.Arg(1))});
    }
  } else if (name == "touch-drag") {
    glm::vec2 from(Number(c.Arg(0)), Number(c.Arg(1)));
    glm::vec2 to(Number(c.Arg(2)), Number(c.Arg(3)));
    int steps = std::max(1, static_cast<int>(std::lround(Number(c.Arg(4)) / kFrame)));
    input.TouchDown(kDragFinger, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input.TouchMove(kDragFinger, from + (to - from) * (static_cast<float>(i) / steps));
      Frames(1);
    }
    input.TouchUp(kDragFinger, to);
    Frames(1);
  } else if (name == "load") {
    runtime_.LoadScene(c.Arg(0).text);
    Frames(1);
    if (runtime_.SceneName() != c.Arg(0).text)
      return Fail(c, "scene " + c.Arg(0).text + " did not load (see the log)");
  } else if (name == "set-state") {
    if (!SetConstanstsField(c.Arg(0).text, ValueOf(c.Arg(1))))
      return Fail(c, "the game state has no field " + c.Arg(0).text + " taking " + c.Arg(1).text);
  } else if (name == "set-pref") {
    runtime_.Prefs().SetInt(c.Arg(0).text, static_cast<int>(Number(c.Arg(1))));
  } else if (name == "del-pref") {
    runtime_.Prefs().DeleteKey(c.Arg(0).text);
  } else if (name == "date") {
    LocalDate date;
    std::sscanf(c.Arg(0).text.c_str(), "%d-%d-%d", &date.year, &date.month, &date.day);
    if (auto* recording = dynamic_cast<RecordingDevice*>(&runtime_.Device()))
      recording->SetToday(date);
    else if (auto* desktop = dynamic_cast<DesktopDevice*>(&runtime_.Device()))
      desktop->SetToday(date);
  } else if (name == "ads") {
    runtime_.Log().Info("script: ads {}", c.Arg(0).text);
  } else if (name == "disk") {
    SetDiskFault(runtime_.Prefs().Path(),
                 c.Arg(0).text == "full" ? DiskFault::Full : DiskFault::None);
  } else if (name == "teleport") {
    Object* object = Ref(c, 1);
    Object* place = object ? Ref(c, 2) : nullptr;
    if (!place) return false;
    object->SetPosition(place->Position());
  } else if (name == "place") {
    Object* object = Ref(c, 1);
    if (!object) return false;
    object->SetPosition({Number(c.Arg(1)), Number(c.Arg(2)), Number(c.Arg(3))});
  } else if (name == "send") {
    Object* object = Ref(c, 1);
    if (!object) return false;
    object->SendMessage(c.Arg(1).text, c.ArgCount() > 2 ? ArgOf(c.Arg(2)) : CallArg{});
  } else if (name == "dump") {
    if (!WriteStateDump(runtime_, c.Arg(0).text))
      return Fail(c, "cannot write the dump " + c.Arg(0).text);
  } else if (name == "screenshot") {
    const std::string& file = c.Arg(0).text;
    if (!renderer_) {
      runtime_.Log().Warning("script: screenshot {} skipped: nothing is drawn headless", file);
      return true;
    }
    std::filesystem::path path(file);
    // Absolute, so the renderer does not take it for a name in the data folder.
    if (path.is_relative())
      path = std::filesystem::absolute(std::filesystem::path(baseDir_) / path);
    // The scene drawn as it stands, no time passing: the file is there when the command
    // returns and the run goes on as it would headless.
    if (!renderer_->CaptureNow(path.string()))
      return Fail(c, "cannot write the screenshot " + path.string());
  } else if (name == "log") {
    std::string text;
    for (size_t i = 0; i < c.ArgCount(); ++i) text += (i ? " " : "") + c.Arg(i).text;
    runtime_.Log().Info("script: {}", text);
  } else if (name == "repeat") {
    for (int i = 0; i < c.repeat; ++i)
      if (!RunList(c.body)) return false;
  }
  return true;
}

std::string ScenarioRunner::Check(const Command& c, size_t first) {
  const std::string& kind = c.words[first].text;
  auto arg = [&](size_t i) -> const Word& { return c.words[first + 1 + i]; };
  auto ref = [&](size_t i, std::string& error) { return ResolveRef(runtime_, arg(i), error); };
  std::string error;
  if (kind == "scene") {
    return runtime_.SceneName() == arg(0).text ? "" : "the scene is " + runtime_.SceneName();
  }
  if (kind == "pref") {
    PrefsStore& prefs = runtime_.Prefs();
    const std::string& key = arg(0).text;
    if (arg(1).text == "absent")
      return prefs.HasKey(key) ? key + " is " + std::to_string(prefs.GetInt(key)) : "";
    if (!prefs.HasKey(key)) return key + " is absent";
    int value = prefs.GetInt(key);
    return std::fabs(value - Number(arg(1))) <= kTolerance ? ""
                                                           : key + " is " + std::to_string(value);
  }
  if (kind == "active" || kind == "active-self") {
    Object* object = ref(0, error);
    if (!object) return error;
    bool active = kind == "active" ? object->ActiveInHierarchy() : object->ActiveSelf();
    bool wanted = arg(1).text == "true";
    return active == wanted ? "" : arg(0).text + (active ? " is active" : " is not active");
  }
  if (kind == "text") {
    Object* object = ref(0, error);
    if (!object) return error;
    const Text* label = object->GetComponent<Text>();
    if (!label) return arg(0).text + " has no text label";
    return label->text == arg(1).text ? "" : arg(0).text + " shows " + Shown(label->text);
  }
  if (kind == "state") {
    json state = ConstanstsToJson();
    if (!state.contains(arg(0).text)) return "the game state has no field " + arg(0).text;
    const json& seen = state[arg(0).text];
    return Same(seen, ValueOf(arg(1))) ? "" : arg(0).text + " is " + Shown(seen);
  }
  if (kind == "timescale") {
    double scale = runtime_.Time().Scale();
    return std::fabs(scale - Number(arg(0))) <= kTimeScaleTolerance
               ? ""
               : "the time scale is " + Shown(scale);
  }
  if (kind == "sound") {
    const RecordingAudio* record = runtime_.Audio().Recording();
    if (!record) return "sounds are recorded only headless";
    double since = c.words.size() > first + 2 ? runtime_.Time().Now() - Number(arg(1)) : 0;
    if (record->PlayedAudibly(arg(0).text, since)) return "";
    return "no audible play of " + arg(0).text +
           (c.words.size() > first + 2 ? " in the last " + arg(1).text + " s" : "");
  }
  if (kind == "link") {
    const auto* recording = dynamic_cast<const RecordingDevice*>(&runtime_.Device());
    if (!recording) return "links are recorded only headless";
    for (const std::string& link : recording->OpenedLinks())
      if (link == arg(0).text) return "";
    return "no link " + arg(0).text + " was opened";
  }
  if (kind == "field") {
    Object* object = ref(0, error);
    if (!object) return error;
    const std::string& path = arg(1).text;
    size_t dot = path.find('.');
    Component* component = FindComponent(*object, path.substr(0, dot));
    if (!component) return arg(0).text + " has no " + path.substr(0, dot);
    const FieldInfo* field = component->Type().FindField(path.substr(dot + 1));
    if (!field) return path.substr(0, dot) + " has no field " + path.substr(dot + 1);
    json seen;
    if (field->shape.kind == FieldKind::ObjectRef || field->shape.kind == FieldKind::ComponentRef) {
      // A reference reads as the name of the object it names, or none.
      const Object* named = ReferencedObject(*field, *component);
      seen = named ? json(named->Name()) : json("none");
      return seen == arg(2).text ? "" : path + " names " + Shown(seen);
    }
    seen = FieldToJson(*field, *component);
    json wanted = ValueOf(arg(2));
    if (seen.is_string() && !wanted.is_string()) wanted = arg(2).text;
    return Same(seen, wanted) ? "" : path + " is " + Shown(seen);
  }
  if (kind == "count") {
    size_t count = runtime_.FindAllWithTag(arg(0).text).size();
    return count == static_cast<size_t>(Number(arg(1)))
               ? ""
               : std::to_string(count) + " active objects are tagged " + arg(0).text;
  }
  if (kind == "near") {
    Object* object = ref(0, error);
    if (!object) return error;
    glm::vec3 at = object->Position();
    glm::vec3 wanted(Number(arg(1)), Number(arg(2)), Number(arg(3)));
    if (glm::length(at - wanted) <= Number(arg(4))) return "";
    return arg(0).text + " is at " + Shown(json{at.x, at.y, at.z});
  }
  return "unknown expectation " + kind;
}

}  // namespace didud::scenario
