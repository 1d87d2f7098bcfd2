#pragma once
// The kill test, one round at a time: the player (didud_kill_play) plays from where the last
// round left off and is killed (SIGKILL) after a given time; then the store must open, pass
// PRAGMA integrity_check, and hold exactly what a run that was not killed would have held at
// some frame between the last play the player reported done and the end of the next one. So
// every acknowledged write is there, and every batch is all or nothing.

#include <chrono>
#include <cstdint>
#include <string>

namespace didud::kill {

class KillCampaign {
 public:
  /// `player` is didud_kill_play; `folder` an empty folder the campaign may fill.
  KillCampaign(std::string player, std::string folder, uint64_t seed);

  /// One round, killed `delay` after the player starts. "" when the disk kept what it had
  /// to; else what went wrong, with the round's numbers.
  std::string Round(std::chrono::microseconds delay);

  long PlaysDone() const { return next_; }
  long KillsInPlay() const { return killsInPlay_; }  ///< kills that landed mid-play

 private:
  std::string player_;
  std::string data_, start_, replay_;  // the game's folder, its copy at the round's start, a replay
  uint64_t seed_;
  long next_ = 0;  // the first play of the next round
  long killsInPlay_ = 0;
};

}  // namespace didud::kill
