#pragma once
// The state dump: what a headless run left behind, as JSON. Two runs of one script with
// one seed give equal dumps but for the "wallClock" part, which holds the only readings
// of real time.

#include <nlohmann/json.hpp>

#include "engine/core/fwd.h"

namespace didud::scenario {

/// The loaded scene's name, game time and time scale, the shared game state, every saved
/// key, the kept-alive objects and the scene's object tree with every registered field,
/// and the last 200 lines of the log and of the audio record.
nlohmann::json StateDump(Runtime& runtime);

/// Writes the dump to a file; false if it cannot be written.
bool WriteStateDump(Runtime& runtime, const std::string& file);

}  // namespace didud::scenario
