// What `expect`, `until` and `within` look at: the scene, saved progress, objects, texts,
// the game state, time, sounds, links, fields, counts and places.

#include <climits>
#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/scenario/command_table.h"
#include "app/scenario/object_ref.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script_args.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/field_json.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/device/recording_device.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/text.h"
#include "game/state/constansts_fields.h"

namespace didud::scenario {

using nlohmann::json;

namespace {

// An absolute allowance, not a share of the value: 0.30001 passes for 0.3, 0.301 does not.
constexpr double kTolerance = 1e-4;
// Much tighter than kTolerance, under which a slowed-down scale of 0.00005 would pass for a full
// stop at 0.
constexpr double kTimeScaleTolerance = 1e-7;

// Compares by kind: numbers within kTolerance, arrays element by element through this same
// function, the rest by plain equality. Values of different kinds do not match, so the string "3"
// is not the number 3.
bool Same(const json& seen, const json& wanted) {
  if (seen.is_number() && wanted.is_number())
    return std::fabs(seen.get<double>() - wanted.get<double>()) <= kTolerance;
  if (seen.is_array() && wanted.is_array()) {
    // The loop runs to seen's size and indexes wanted with it, so the lengths must agree first.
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

// Judges only how the reference is written, since validation runs before anything plays; whether
// the object exists is found out by the check.
std::string CheckRef(Args a) {
  return RefSyntaxError(a[0]);
}

// Serves both `active` and `active-self`. An object that is not found fails either wanted value,
// so `false` is not met by an object that does not exist.
std::string CheckActive(ScenarioRunner& runner, Args a, bool inHierarchy) {
  std::string error;
  Object* object = runner.Find(a[0], error);
  if (!object) return error;
  bool active = inHierarchy ? object->ActiveInHierarchy() : object->ActiveSelf();
  bool wanted = a[1].text == "true";
  return active == wanted ? "" : a[0].text + (active ? " is active" : " is not active");
}

// The field "COMPONENT.FIELD" (a[1]) of the object a[0] names; null with what is missing.
const FieldInfo* FindField(ScenarioRunner& runner, Args a, Component*& component,
                           std::string& missing) {
  // Looked up anew on each ask, so a wait can go on after the object of an earlier frame is gone.
  Object* object = runner.Find(a[0], missing);
  if (!object) return nullptr;
  const std::string& path = a[1].text;
  // Splits at the first dot: "A.b.c" is component "A" and field "b.c". The entries' validate
  // demands a dot; without one, npos + 1 wraps to 0 and the whole text would be taken for both
  // component and field.
  size_t dot = path.find('.');
  component = FindComponent(*object, path.substr(0, dot));
  if (!component) {
    missing = a[0].text + " has no " + path.substr(0, dot);
    return nullptr;
  }
  const FieldInfo* field = component->Type().FindField(path.substr(dot + 1));
  if (!field) missing = path.substr(0, dot) + " has no field " + path.substr(dot + 1);
  return field;
}

// The bound itself counts as reached, and no tolerance is given: with 5 wanted, 5 holds and
// 4.99999 does not.
std::string CheckAtLeast(ScenarioRunner& runner, Args a) {
  std::string missing;
  Component* component = nullptr;
  const FieldInfo* field = FindField(runner, a, component, missing);
  if (!field) return missing;
  json seen = FieldToJson(*field, *component);
  if (!seen.is_number()) return a[1].text + " is not a number: " + Shown(seen);
  return seen.get<double>() >= Number(a[2]) ? "" : a[1].text + " is " + Shown(seen);
}

std::string CheckField(ScenarioRunner& runner, Args a) {
  std::string error;
  Component* component = nullptr;
  const FieldInfo* field = FindField(runner, a, component, error);
  if (!field) return error;
  const std::string& path = a[1].text;
  if (field->shape.kind == FieldKind::ObjectRef || field->shape.kind == FieldKind::ComponentRef) {
    // A reference reads as the name of the object it names, or none.
    const Object* named = ReferencedObject(*field, *component);
    json seen = named ? json(named->Name()) : json("none");
    // The name is compared with the word as written, without ValueOf, so an object named 7 is
    // matched by the word 7.
    return seen == a[2].text ? "" : path + " names " + Shown(seen);
  }
  json seen = FieldToJson(*field, *component);
  json wanted = ValueOf(a[2]);
  // A string never equals a value of another kind, so when ValueOf reads the word as something
  // else, say a number, a string field is compared with the word's own text.
  if (seen.is_string() && !wanted.is_string()) wanted = a[2].text;
  return Same(seen, wanted) ? "" : path + " is " + Shown(seen);
}

}  // namespace

// Each check returns "" when it holds, else a sentence that ends up in the failure message. They
// keep nothing between calls, as `until` and `within` ask them again each frame.
void AddExpectations(CommandTable& table) {
  table.Add(ExpectationDef{
      .name = "scene",
      .usage = "expect scene NAME",
      .leastArgs = 1,
      .mostArgs = 1,
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        const std::string& scene = runner.Runtime().SceneName();
        return scene == a[0].text ? "" : "the scene is " + scene;
      },
  });
  table.Add(ExpectationDef{
      .name = "pref",
      .usage = "expect pref KEY VALUE|absent",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate =
          [](Args a) { return a[1].text == "absent" ? "" : CheckWhole(a[1], INT_MIN, INT_MAX); },
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        PrefsStore& prefs = runner.Runtime().Prefs();
        const std::string& key = a[0].text;
        // For `absent` the test is turned round: a stored key is the failure, and its value is
        // shown.
        if (a[1].text == "absent")
          return prefs.HasKey(key) ? key + " is " + std::to_string(prefs.GetInt(key)) : "";
        // Asked before GetInt so that a missing key is told apart from a stored number.
        if (!prefs.HasKey(key)) return key + " is absent";
        int value = prefs.GetInt(key);
        return value == static_cast<int>(Number(a[1])) ? "" : key + " is " + std::to_string(value);
      },
  });
  table.Add(ExpectationDef{
      .name = "active",
      .usage = "expect active REF true|false",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate =
          [](Args a) {
            return FirstProblem({CheckRef(a), CheckBool(a[1])});
          },
      .check = [](ScenarioRunner& runner, Args a) { return CheckActive(runner, a, true); },
  });
  // Goes by ActiveSelf where `active` goes by ActiveInHierarchy, so the two can answer differently
  // for the same object.
  table.Add(ExpectationDef{
      .name = "active-self",
      .usage = "expect active-self REF true|false",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate =
          [](Args a) {
            return FirstProblem({CheckRef(a), CheckBool(a[1])});
          },
      .check = [](ScenarioRunner& runner, Args a) { return CheckActive(runner, a, false); },
  });
  table.Add(ExpectationDef{
      .name = "text",
      .usage = "expect text REF \"TEXT\"",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate = CheckRef,
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        std::string error;
        Object* object = runner.Find(a[0], error);
        if (!object) return error;
        const Text* label = object->GetComponent<Text>();
        if (!label) return a[0].text + " has no text label";
        return label->text == a[1].text ? "" : a[0].text + " shows " + Shown(label->text);
      },
  });
  // Without a validate, an unknown field comes to light only when the line is played.
  table.Add(ExpectationDef{
      .name = "state",
      .usage = "expect state FIELD VALUE",
      .leastArgs = 2,
      .mostArgs = 2,
      .check = [](ScenarioRunner&, Args a) -> std::string {
        json state = ConstanstsToJson();
        // Indexing a non-const json with an unknown key would insert a null under it, and the
        // message would then claim the field is null.
        if (!state.contains(a[0].text)) return "the game state has no field " + a[0].text;
        const json& seen = state[a[0].text];
        return Same(seen, ValueOf(a[1])) ? "" : a[0].text + " is " + Shown(seen);
      },
  });
  table.Add(ExpectationDef{
      .name = "timescale",
      .usage = "expect timescale VALUE",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) { return CheckNumber(a[0]); },
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        double scale = runner.Runtime().Time().Scale();
        return std::fabs(scale - Number(a[0])) <= kTimeScaleTolerance
                   ? ""
                   : "the time scale is " + Shown(scale);
      },
  });
  table.Add(ExpectationDef{
      .name = "sound",
      .usage = "expect sound CLIP [SINCE_SECONDS]",
      .leastArgs = 1,
      .mostArgs = 2,
      .validate = [](Args a) { return a.size() == 1 ? "" : CheckSeconds(a[1]); },
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        EngineRuntime& runtime = runner.Runtime();
        const RecordingAudio* record = runtime.Audio().Recording();
        // Without a recording nothing can be confirmed, so the expectation fails instead of
        // passing unseen.
        if (!record) return "sounds are recorded only headless";
        bool recent = a.size() == 2;
        // The start of the window: at time 12.5, `sound CLIP 2` asks for plays since 10.5. Without
        // the second word it starts at 0.
        double since = recent ? runtime.Time().Now() - Number(a[1]) : 0;
        if (record->PlayedAudibly(a[0].text, since)) return "";
        return "no audible play of " + a[0].text +
               (recent ? " in the last " + a[1].text + " s" : "");
      },
  });
  table.Add(ExpectationDef{
      .name = "link",
      .usage = "expect link URL",
      .leastArgs = 1,
      .mostArgs = 1,
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        // The pointer form of the cast gives null for a device of another type, which is how a run
        // without a recording is recognised.
        const auto* recording = dynamic_cast<const RecordingDevice*>(&runner.Runtime().Device());
        if (!recording) return "links are recorded only headless";
        for (const std::string& link : recording->OpenedLinks())
          if (link == a[0].text) return "";
        return "no link " + a[0].text + " was opened";
      },
  });
  table.Add(ExpectationDef{
      .name = "field",
      .usage = "expect field REF COMPONENT.FIELD VALUE",
      .leastArgs = 3,
      .mostArgs = 3,
      .validate = [](Args a) -> std::string {
        if (a[1].text.find('.') == std::string::npos) return "expected COMPONENT.FIELD";
        return CheckRef(a);
      },
      .check = CheckField,
  });
  table.Add(ExpectationDef{
      .name = "at-least",
      .usage = "expect at-least REF COMPONENT.FIELD NUMBER",
      .leastArgs = 3,
      .mostArgs = 3,
      .validate = [](Args a) -> std::string {
        // CheckAtLeast needs the dot to part component from field, and a bound that Number can
        // read.
        if (a[1].text.find('.') == std::string::npos) return "expected COMPONENT.FIELD";
        return FirstProblem({CheckRef(a), CheckNumber(a[2])});
      },
      .check = CheckAtLeast,
  });
  table.Add(ExpectationDef{
      .name = "count",
      .usage = "expect count TAG N",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate = [](Args a) { return CheckWhole(a[1], 0, INT_MAX); },
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        size_t count = runner.Runtime().FindAllWithTag(a[0].text).size();
        // The lower bound 0 in validate keeps a negative number away from this cast to an unsigned
        // type.
        return count == static_cast<size_t>(Number(a[1]))
                   ? ""
                   : std::to_string(count) + " active objects are tagged " + a[0].text;
      },
  });
  table.Add(ExpectationDef{
      .name = "near",
      .usage = "expect near REF X Y Z TOLERANCE",
      .leastArgs = 5,
      .mostArgs = 5,
      .validate =
          [](Args a) {
            return FirstProblem({CheckRef(a), CheckNumber(a[1]), CheckNumber(a[2]),
                                 CheckNumber(a[3]), CheckNumber(a[4])});
          },
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        std::string error;
        Object* object = runner.Find(a[0], error);
        if (!object) return error;
        glm::vec3 at = object->Position();
        glm::vec3 wanted(Number(a[1]), Number(a[2]), Number(a[3]));
        // Straight-line distance, with the limit included: an object at 3 4 0 is 5 from the
        // origin, so a tolerance of 5 holds and 4.9 does not.
        if (glm::length(at - wanted) <= Number(a[4])) return "";
        return a[0].text + " is at " + Shown(json{at.x, at.y, at.z});
      },
  });
}

}  // namespace didud::scenario
