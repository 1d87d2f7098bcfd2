/*
 * Gathers a runtime's state into one JSON object and can write it to a file as indented text.
 * StateDump first collects the parts that need a loop or a conversion (saved keys, log lines,
 * world, audio record), then joins them with the scene name, the game clock and the game state.
 * WriteStateDump streams that object out.
 */
#include "app/scenario/state_dump.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/field_json.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs_store.h"
#include "game/state/constansts_fields.h"

namespace didud::scenario {

using nlohmann::json;

namespace {
constexpr size_t kRecentLines = 200;

json AudioLines(Runtime& runtime) {
  json lines = json::array();
  const RecordingAudio* record = runtime.Audio().Recording();
  // Without a recording the "audio" part is still there, as an empty array.
  if (!record) return lines;
  std::istringstream text(record->RecentText(kRecentLines));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}
}  // namespace

json StateDump(Runtime& runtime) {
  // An object from the start, so a run with nothing saved dumps {} and not null. The JSON object
  // sorts its keys, whatever order Keys() gives them in.
  json prefs = json::object();
  for (const std::string& key : runtime.Prefs().Keys()) prefs[key] = runtime.Prefs().GetInt(key);
  json log = json::array();
  for (const LogLine& line : runtime.Log().Recent())
    log.push_back(std::string(LogLevelName(line.level)) + ": " + line.text);
  json world = WorldToJson(runtime.GetWorld());
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return {
      {"scene", runtime.SceneName()},
      {"gameTime", runtime.Time().Now()},
      {"frame", runtime.Time().Frame()},
      {"timeScale", runtime.Time().Scale()},
      {"state", ConstanstsToJson()},
      {"prefs", std::move(prefs)},
      {"keptAlive", std::move(world["keptAlive"])},
      {"objects", std::move(world["objects"])},
      {"log", std::move(log)},
      {"audio", AudioLines(runtime)},
      {"wallClock",
       {{"writtenAtUnixSeconds", std::chrono::duration_cast<std::chrono::seconds>(now).count()}}},
  };
}

bool WriteStateDump(Runtime& runtime, const std::string& file) {
  std::ofstream out(file);
  out << StateDump(runtime).dump(2) << "\n";
  // A file that could not be opened leaves the stream failed, so the write above does nothing and
  // this is false.
  return static_cast<bool>(out);
}

}  // namespace didud::scenario
