#pragma once
// A monkey that plays the whole game, seeded: taps on the buttons it sees and anywhere, keys,
// drags (the on-screen stick among them), waits, the scripted ad network's answers and a disk
// that fills now and then, mixed with stretches of play toward a goal (through the menus to
// level 1 or 2 and the level won as the winning scenarios win it; to the shark screen and a
// shark bought, on coins given for it). It changes scenes only as a player can. The invariants
// are checked on every frame, and everything it does is written as a scenario script as it
// goes: a failure is a script to play again.

#include <cstdint>
#include <functional>
#include <string>

namespace didud::monkey {

struct MonkeyDef {
  uint64_t seed = 1;
  long events = -1;      ///< stop after this many; negative for no limit
  double seconds = -1;   ///< stop after this much time on the clock; negative for no limit
  std::string script{};  ///< where to write what it does; empty for nowhere
  std::string dump{};    ///< where to write the state dump at the end; empty for nowhere
  /// Told the number of each event before it is made (for a crash report).
  std::function<void(long)> onEvent = nullptr;
};

struct MonkeyReport {
  long events = 0;  ///< made
  long frames = 0;  ///< stepped
  int wins = 0;
  int purchases = 0;
  std::string failure;  ///< the first invariant that did not hold, and at which event
};

MonkeyReport RunMonkey(const MonkeyDef& def);

}  // namespace didud::monkey
