/*
 * Turns a controller file's JSON into ControllerData and checks it on the way, so that playback
 * can index states, parameters and keys without checks of its own. ParseController clears the
 * target and runs a Reader over it; the Read methods each validate one level of the file and hand
 * the next level down. Names become indices or pointers while reading, so the order matters:
 * parameters and clips before layers, and within a layer states before transitions. A false return
 * climbs straight up to ParseController, which passes on the error text.
 */
#include "engine/anim/controller.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"

namespace didud {

namespace {

using Json = nlohmann::json;

// Walks one file; the first problem found is the one reported, later ones are usually its
// consequences.
class Reader {
 public:
  Reader(const std::string& file, const TypeRegistry& types, ControllerData& out)
      : file_(file), types_(types), out_(out) {}

  // Sections are looked up in this fixed order, whatever their order in the file, because states
  // point at clips and conditions at parameters. All three are optional: a clip library has just
  // clips.
  bool Read(const Json& doc) {
    if (!Keys(doc, "", {"parameters", "layers", "clips"})) return false;
    if (auto it = doc.find("parameters"); it != doc.end() && !ReadParameters(*it)) return false;
    if (auto it = doc.find("clips"); it != doc.end() && !ReadClips(*it)) return false;
    if (auto it = doc.find("layers"); it != doc.end() && !ReadLayers(*it)) return false;
    return true;
  }

  const std::string& Error() const { return error_; }

 private:
  // Returns false so that a caller can report and leave in one statement. An empty where, used for
  // the top level of the file, is left out together with its colon.
  bool Fail(const std::string& where, const std::string& problem) {
    if (error_.empty()) error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + problem;
    return false;
  }

  // Refuses anything but an object, which the find and contains calls after it rely on. A misspelt
  // key is an error too, where it would otherwise be a setting that silently has no effect.
  bool Keys(const Json& object, const std::string& where,
            std::initializer_list<std::string_view> allowed) {
    if (!object.is_object())
      return Fail(where, std::string("expected an object, found ") + object.type_name());
    for (const auto& [key, value] : object.items())
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        return Fail(where, "unknown key \"" + key + "\"");
    return true;
  }

  // Writes count floats from out on, so the target must hold that many in a row; ReadTrack passes
  // the x of a vec4.
  static bool ReadFloats(const Json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
      if (!value[i].is_number()) return false;
      out[i] = value[i].get<float>();
    }
    return true;
  }

  bool ReadParameters(const Json& params) {
    if (!params.is_object()) return Fail("parameters", "expected an object of parameters");
    for (const auto& [name, def] : params.items()) {
      std::string where = "parameters." + name;
      if (!Keys(def, where, {"type", "default"})) return false;
      ParamDef param;
      param.name = name;
      param.id = HashParameterName(name);
      auto type = def.find("type");
      if (type == def.end() || !type->is_string())
        return Fail(where, "\"type\" must be \"bool\", \"float\" or \"trigger\"");
      auto value = def.find("default");
      bool hasDefault = value != def.end();
      if (*type == "bool") {
        param.kind = ParamKind::Bool;
        if (hasDefault && !value->is_boolean())
          return Fail(where, "\"default\" of a bool must be true or false");
        param.defaultBool = hasDefault && value->get<bool>();
      } else if (*type == "float") {
        param.kind = ParamKind::Float;
        if (hasDefault && !value->is_number())
          return Fail(where, "\"default\" of a float must be a number");
        param.defaultFloat = hasDefault ? value->get<float>() : 0.0f;
      } else if (*type == "trigger") {
        param.kind = ParamKind::Trigger;
        if (hasDefault) return Fail(where, "a trigger starts unset and takes no \"default\"");
      } else {
        return Fail(where, "\"type\" must be \"bool\", \"float\" or \"trigger\"");
      }
      // FindParameter returns the first match for an id, so of two names with one hash the second
      // could not be reached. The load fails instead and asks for a rename.
      for (const ParamDef& other : out_.parameters)
        if (other.id == param.id)
          return Fail(where, "has the same id as \"" + other.name + "\"; rename one");
      out_.parameters.push_back(std::move(param));
    }
    return true;
  }

  // Each distinct path gets one index, shared by the clips of the file, so a component can keep
  // one looked-up object per part for all of them.
  int PartIndex(const std::string& path) {
    auto it = std::find(out_.parts.begin(), out_.parts.end(), path);
    if (it != out_.parts.end()) return static_cast<int>(it - out_.parts.begin());
    out_.parts.push_back(path);
    return static_cast<int>(out_.parts.size()) - 1;
  }

  // Appends to times and values together, so they stay equally long. An empty list is refused, so
  // a track that was read has at least one key; ReadClip relies on that when it takes
  // times.back().
  bool ReadTrack(const Json& keys, const std::string& where, Track& track) {
    size_t width = track.channel == Channel::Quaternion ? 4 : 3;
    const char* shape = width == 4 ? "[time, [x, y, z, w]]" : "[time, [x, y, z]]";
    if (!keys.is_array() || keys.empty()) return Fail(where, "expected a list of keys");
    for (size_t i = 0; i < keys.size(); ++i) {
      std::string at = where + "[" + std::to_string(i) + "]";
      const Json& key = keys[i];
      glm::vec4 value(0.0f);
      if (!key.is_array() || key.size() != 2 || !key[0].is_number() ||
          !ReadFloats(key[1], &value.x, width))
        return Fail(at, std::string("a key must be ") + shape);
      double time = key[0].get<double>();
      if (time < 0) return Fail(at, "a key's time must not be negative");
      // The binary search in Track::Sample needs sorted times. Equal ones are refused too: keys at
      // 0, 0.25 and 0.25 fail at index 2.
      if (!track.times.empty() && time <= track.times.back())
        return Fail(at, "key times must increase from one key to the next");
      if (track.channel == Channel::Quaternion) {
        // The constructor takes w first, while file and track use x, y, z, w. A zero quaternion
        // has no direction to normalize; others may have any length, so [0, 0, 0, 2] is stored as
        // [0, 0, 0, 1].
        glm::quat q(value.w, value.x, value.y, value.z);
        if (glm::length(q) < 1e-6f) return Fail(at, "a rotation quaternion must not be zero");
        q = glm::normalize(q);
        value = {q.x, q.y, q.z, q.w};
      }
      track.times.push_back(time);
      track.values.push_back(value);
    }
    return true;
  }

  bool ReadPart(const std::string& path, const Json& channels, const std::string& where,
                Clip& clip) {
    if (!Keys(channels, where, {"position", "rotation", "quaternion", "scale"})) return false;
    if (!path.empty() && (path.front() == '/' || path.back() == '/'))
      return Fail(where,
                  "a part path is relative to the animated object: no leading or "
                  "trailing '/'");
    if (channels.contains("rotation") && channels.contains("quaternion"))
      return Fail(where, "give \"rotation\" or \"quaternion\", not both");
    static constexpr std::pair<const char*, Channel> kChannels[] = {
        {"position", Channel::Position},
        {"rotation", Channel::Euler},
        {"quaternion", Channel::Quaternion},
        {"scale", Channel::Scale},
    };
    // Follows the table, not the file's keys, so tracks come out in this order. A part without
    // channels takes no index.
    for (const auto& [key, channel] : kChannels) {
      auto it = channels.find(key);
      if (it == channels.end()) continue;
      Track track;
      track.part = PartIndex(path);
      track.channel = channel;
      if (!ReadTrack(*it, where + "." + key, track)) return false;
      clip.tracks.push_back(std::move(track));
    }
    return true;
  }

  bool ReadEvent(const Json& entry, const std::string& where, Clip& clip) {
    if (!Keys(entry, where, {"time", "method", "arg"})) return false;
    ClipEvent event;
    auto time = entry.find("time");
    if (time == entry.end() || !time->is_number() || time->get<double>() < 0)
      return Fail(where, "\"time\" must be a number of seconds, not negative");
    event.time = time->get<double>();
    auto method = entry.find("method");
    if (method == entry.end() || !method->is_string() || method->get<std::string>().empty())
      return Fail(where, "\"method\" must name a method");
    event.method = method->get<std::string>();
    if (types_.FindMethod(event.method) == 0)
      return Fail(where, "no component type lists a method \"" + event.method + "\"");
    if (auto arg = entry.find("arg"); arg != entry.end()) {
      // Integers are tested before numbers in general, because is_number is true for both: 2 is
      // passed as an int, 2.5 and 2.0 as a float. A null, a list or an object is refused.
      if (arg->is_boolean()) {
        event.arg = arg->get<bool>();
      } else if (arg->is_number_integer()) {
        event.arg = arg->get<int>();
      } else if (arg->is_number()) {
        event.arg = arg->get<float>();
      } else if (arg->is_string()) {
        event.arg = arg->get<std::string>();
      } else {
        return Fail(where, "\"arg\" must be a bool, a number or a string");
      }
    }
    clip.events.push_back(std::move(event));
    return true;
  }

  bool ReadClip(const std::string& name, const Json& def, Clip& clip) {
    std::string where = "clips." + name;
    if (!Keys(def, where, {"length", "loop", "parts", "events"})) return false;
    clip.name = name;
    if (auto loop = def.find("loop"); loop != def.end()) {
      if (!loop->is_boolean()) return Fail(where, "\"loop\" must be true or false");
      clip.loop = loop->get<bool>();
    }
    if (auto parts = def.find("parts"); parts != def.end()) {
      if (!parts->is_object()) return Fail(where, "\"parts\" must map part paths to channels");
      for (const auto& [path, channels] : parts->items())
        if (!ReadPart(path, channels, where + ".parts[" + path + "]", clip)) return false;
    }
    if (auto events = def.find("events"); events != def.end()) {
      if (!events->is_array()) return Fail(where, "\"events\" must be a list");
      for (size_t i = 0; i < events->size(); ++i)
        if (!ReadEvent((*events)[i], where + ".events[" + std::to_string(i) + "]", clip))
          return false;
    }
    // Collect stops at the first event past its range, so it needs them ordered by time. The
    // stable sort keeps events at the same time in file order, which is then the order they are
    // sent in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    double last = 0;
    for (const Track& track : clip.tracks) last = std::max(last, track.times.back());
    if (!clip.events.empty()) last = std::max(last, clip.events.back().time);
    if (auto length = def.find("length"); length != def.end()) {
      if (!length->is_number() || length->get<double>() <= 0)
        return Fail(where, "\"length\" must be a positive number of seconds");
      clip.length = length->get<double>();
      // A key or event right at the length is fine, since the step that ends a pass includes it.
      // One beyond would not be reached, so a length of 0.5 with an event at 0.6 fails.
      if (last > clip.length)
        return Fail(where, "a key or event at " + std::to_string(last) +
                               " s lies past the length of " + std::to_string(clip.length) + " s");
    } else {
      clip.length = last;
    }
    // An explicit length is above zero by now, so this catches a looping clip whose keys and
    // events all sit at 0, or that has none: there would be nothing to wrap around.
    if (clip.loop && clip.length <= 0) return Fail(where, "a looping clip needs a length");
    return true;
  }

  bool ReadClips(const Json& clips) {
    if (!clips.is_object()) return Fail("clips", "expected an object of clips by name");
    for (const auto& [name, def] : clips.items()) {
      // Each clip is allocated on its own, so the pointers that states keep stay valid when the
      // vector grows.
      auto clip = std::make_unique<Clip>();
      if (!ReadClip(name, def, *clip)) return false;
      out_.clips.push_back(std::move(clip));
    }
    return true;
  }

  // A miss is -1. ReadState takes that as a free name; the other callers turn it into an error
  // before it can be used as an index.
  static int FindState(const Layer& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
  }

  bool ReadState(const Json& def, const std::string& where, Layer& layer) {
    if (!Keys(def, where, {"name", "clip", "speed", "loop"})) return false;
    AnimState state;
    auto name = def.find("name");
    if (name == def.end() || !name->is_string() || name->get<std::string>().empty())
      return Fail(where, "\"name\" must be a non-empty string");
    state.name = name->get<std::string>();
    if (state.name == "*") return Fail(where, "\"*\" stands for any state; pick another name");
    if (FindState(layer, state.name) >= 0)
      return Fail(where, "a second state named \"" + state.name + "\"");
    // A null clip counts as none. Otherwise the clip must already be in out_.clips, and the state
    // takes over its loop setting unless a "loop" of its own, read below, replaces it.
    if (auto clip = def.find("clip"); clip != def.end() && !clip->is_null()) {
      if (!clip->is_string()) return Fail(where, "\"clip\" must name a clip of this file");
      state.clip = out_.FindClip(clip->get<std::string>());
      if (!state.clip)
        return Fail(where, "names no clip \"" + clip->get<std::string>() + "\" of this file");
      state.loop = state.clip->loop;
    }
    if (auto speed = def.find("speed"); speed != def.end()) {
      // 0 is allowed and holds the clip still. A negative speed would move the playhead backwards,
      // which Playhead::Advance has no handling for.
      if (!speed->is_number() || speed->get<float>() < 0)
        return Fail(where, "\"speed\" must be a number, not negative");
      state.speed = speed->get<float>();
    }
    if (auto loop = def.find("loop"); loop != def.end()) {
      if (!loop->is_boolean()) return Fail(where, "\"loop\" must be true or false");
      state.loop = loop->get<bool>();
      // ReadClip checked the clip's own loop, but a state may turn looping on for a clip that
      // doesn't loop, so the length is checked again.
      if (state.loop && state.clip && state.clip->length <= 0)
        return Fail(where, "clip \"" + state.clip->name + "\" has no length to loop");
    }
    layer.states.push_back(std::move(state));
    return true;
  }

  bool ReadCondition(const Json& def, const std::string& where, Condition& condition) {
    if (!Keys(def, where, {"param", "is", "greater", "less"})) return false;
    auto param = def.find("param");
    if (param == def.end() || !param->is_string())
      return Fail(where, "\"param\" must name a parameter");
    // Looked up by hash, then compared by name: a name that is not in the file could share its
    // hash with one that is.
    condition.param = out_.FindParameter(HashParameterName(param->get<std::string>()));
    if (condition.param < 0 ||
        out_.parameters[static_cast<size_t>(condition.param)].name != param->get<std::string>())
      return Fail(where, "names no parameter \"" + param->get<std::string>() + "\"");
    ParamKind kind = out_.parameters[static_cast<size_t>(condition.param)].kind;
    // What remains besides "param" are the tests, since Keys let no other names through: "param"
    // with "is" gives 1. The parameter's kind then decides which test is accepted.
    size_t tests = def.size() - 1;
    if (tests > 1) return Fail(where, "one of \"is\", \"greater\" or \"less\" per condition");
    if (kind == ParamKind::Trigger) {
      if (tests != 0) return Fail(where, "a trigger condition holds when it is set: no test");
      condition.mode = ConditionMode::Set;
    } else if (kind == ParamKind::Bool) {
      auto is = def.find("is");
      if (is == def.end() || !is->is_boolean())
        return Fail(where, "a bool condition needs \"is\": true or false");
      condition.mode = is->get<bool>() ? ConditionMode::IsTrue : ConditionMode::IsFalse;
    } else {
      auto greater = def.find("greater");
      auto less = def.find("less");
      // With at most one test present, at most one of the two is found. If neither is, bound
      // equals end, which also catches an "is" on a float.
      auto bound = greater != def.end() ? greater : less;
      if (bound == def.end() || !bound->is_number())
        return Fail(where, "a float condition needs \"greater\" or \"less\" with a number");
      condition.mode = greater != def.end() ? ConditionMode::Greater : ConditionMode::Less;
      condition.threshold = bound->get<float>();
    }
    return true;
  }

  bool ReadTransition(const Json& def, const std::string& where, Layer& layer) {
    if (!Keys(def, where, {"from", "to", "conditions", "exitTime"})) return false;
    Transition transition;
    auto from = def.find("from");
    if (from == def.end() || !from->is_string())
      return Fail(where, "\"from\" must name a state, or be \"*\" for any state");
    // "*" leaves from at -1. A name that isn't found gives the same -1 and would turn into any
    // state, which is why it must fail here.
    if (*from != "*") {
      transition.from = FindState(layer, from->get<std::string>());
      if (transition.from < 0)
        return Fail(where, "\"from\" names no state \"" + from->get<std::string>() + "\"");
    }
    auto to = def.find("to");
    if (to == def.end() || !to->is_string()) return Fail(where, "\"to\" must name a state");
    transition.to = FindState(layer, to->get<std::string>());
    if (transition.to < 0)
      return Fail(where, "\"to\" names no state \"" + to->get<std::string>() + "\"");
    // Not capped at 1: on a looping clip 2.5 means halfway through the third pass. Without an exit
    // time the -1 stays, which Animator::Holds skips.
    if (auto exit = def.find("exitTime"); exit != def.end()) {
      if (!exit->is_number() || exit->get<double>() < 0)
        return Fail(where, "\"exitTime\" must be a fraction of the source clip, not negative");
      transition.exitTime = exit->get<double>();
    }
    if (auto conditions = def.find("conditions"); conditions != def.end()) {
      if (!conditions->is_array()) return Fail(where, "\"conditions\" must be a list");
      for (size_t i = 0; i < conditions->size(); ++i) {
        Condition condition;
        if (!ReadCondition((*conditions)[i], where + ".conditions[" + std::to_string(i) + "]",
                           condition))
          return false;
        transition.conditions.push_back(condition);
      }
    }
    // Without either it would fire on every frame it is tried.
    if (transition.conditions.empty() && transition.exitTime < 0)
      return Fail(where, "needs conditions, an \"exitTime\", or both");
    layer.transitions.push_back(std::move(transition));
    return true;
  }

  bool ReadLayer(const Json& def, const std::string& where, Layer& layer) {
    if (!Keys(def, where, {"name", "default", "states", "transitions"})) return false;
    if (auto name = def.find("name"); name != def.end()) {
      if (!name->is_string()) return Fail(where, "\"name\" must be a string");
      layer.name = name->get<std::string>();
    }
    auto states = def.find("states");
    // At least one state is needed because the Animator enters a layer's default state as soon as
    // it binds the file, and that is index 0 when the layer names none.
    if (states == def.end() || !states->is_array() || states->empty())
      return Fail(where, "\"states\" must be a list of at least one state");
    for (size_t i = 0; i < states->size(); ++i)
      if (!ReadState((*states)[i], where + ".states[" + std::to_string(i) + "]", layer))
        return false;
    if (auto first = def.find("default"); first != def.end()) {
      if (!first->is_string()) return Fail(where, "\"default\" must name a state");
      layer.defaultState = FindState(layer, first->get<std::string>());
      if (layer.defaultState < 0)
        return Fail(where, "\"default\" names no state \"" + first->get<std::string>() + "\"");
    }
    if (auto transitions = def.find("transitions"); transitions != def.end()) {
      if (!transitions->is_array()) return Fail(where, "\"transitions\" must be a list");
      for (size_t i = 0; i < transitions->size(); ++i)
        if (!ReadTransition((*transitions)[i], where + ".transitions[" + std::to_string(i) + "]",
                            layer))
          return false;
    }
    return true;
  }

  // Layers keep their order in the file, which is the order the Animator steps and poses them in:
  // where two move the same channel of a part, the later one wins.
  bool ReadLayers(const Json& layers) {
    if (!layers.is_array()) return Fail("layers", "expected a list of layers");
    for (size_t i = 0; i < layers.size(); ++i) {
      Layer layer;
      if (!ReadLayer(layers[i], "layers[" + std::to_string(i) + "]", layer)) return false;
      out_.layers.push_back(std::move(layer));
    }
    return true;
  }

  const std::string& file_;
  const TypeRegistry& types_;
  ControllerData& out_;
  std::string error_;
};

}  // namespace

// The arithmetic is unsigned so that the multiplication can wrap. The result may be negative as an
// int (an empty name gives -2128831035), so a negative id is no sign of an error.
int HashParameterName(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    // Plain char is signed on some platforms; the cast keeps bytes above 127 from being
    // sign-extended there and giving another hash.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

const Clip* ControllerData::FindClip(std::string_view name) const {
  for (const auto& clip : clips)
    if (clip->name == name) return clip.get();
  return nullptr;
}

int ControllerData::FindParameter(int id) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

bool ParseController(const nlohmann::json& doc, const std::string& file, const TypeRegistry& types,
                     ControllerData& out, std::string& error) {
  // Starts from an empty target, so nothing of an earlier parse stays. After a failure out holds
  // whatever was read up to that point; AnimationSystem::Controller drops it then.
  out = ControllerData{};
  out.file = file;
  Reader reader(out.file, types, out);
  if (reader.Read(doc)) return true;
  error = reader.Error();
  return false;
}

}  // namespace didud
