#pragma once
// Comparing the state dumps of two runs of the same play.

#include <nlohmann/json.hpp>

namespace didud::test {

/// The dump without what differs between two runs of the same play: the clock on the wall,
/// and the log's lines, which name each run's own temporary folder.
inline nlohmann::json Comparable(nlohmann::json dump) {
  dump.erase("wallClock");
  dump.erase("log");
  return dump;
}

}  // namespace didud::test
