#pragma once
// What must hold on every frame, whatever the player does: the coins never below 0; the
// unlocked levels, the stars and the owned sharks never fewer; the time scale 1 but in the
// pause (its dialog, or its restart confirmation, showing); and once the main menu has run,
// exactly one "AdsManager" and at most one "Music".
// Also counts what the monkey reached: won levels and sharks bought.

#include <map>
#include <string>

#include "engine/core/frame_system.h"

namespace didud {
class Runtime;
}  // namespace didud

namespace didud::monkey {

class Invariants final : public FrameSystem {
 public:
  explicit Invariants(Runtime& runtime);

  /// Checks the frame that just ran.
  void Draw() override;

  /// The first thing that did not hold, with its frame; empty while all did.
  const std::string& Failure() const { return failure_; }
  int Wins() const { return wins_; }
  int Purchases() const { return purchases_; }

 private:
  void Fail(const std::string& what);

  Runtime& runtime_;
  std::map<std::string, int> highest_;  // of the keys that only grow
  int menuFrames_ = 0;  // frames seen in the main menu; it makes the ads facade as it starts
  bool won_ = false;    // the level is won, as of the last frame
  int wins_ = 0;
  int purchases_ = 0;
  std::string failure_;
};

}  // namespace didud::monkey
