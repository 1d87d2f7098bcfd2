#pragma once
// The logs that headless backends keep for tests to read (sounds played, links opened, ads
// asked for) stay bounded in a game that runs for hours: each keeps its newest entries.

#include <cstddef>
#include <utility>
#include <vector>

namespace didud {

/// Appends `entry` to `log`, which keeps at least its newest `kept` entries: once it holds
/// twice that, the oldest go down to `kept`, so a push costs O(1) on average.
template <class T>
void PushBounded(std::vector<T>& log, T entry, size_t kept) {
  if (log.size() >= 2 * kept) log.erase(log.begin(), log.end() - static_cast<long>(kept));
  log.push_back(std::move(entry));
}

}  // namespace didud
