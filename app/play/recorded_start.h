#pragma once
// Where a recorded script's run began: its first line, `start SCENE SEED`, which didud
// --script reads before the run so that the replay begins in the same scene with the same seed
// (the day is set up by the `date` line after it).

#include <cstdint>
#include <optional>
#include <string>

#include "app/scenario/script.h"

namespace didud::app {

struct RecordedStart {
  std::string scene;
  uint64_t seed = 1;
};

/// The script's `start` line, when its first command is one.
std::optional<RecordedStart> ReadRecordedStart(const scenario::Script& script);

}  // namespace didud::app
