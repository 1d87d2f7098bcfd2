// The game killed (SIGKILL) at random moments while it plays through its own screens: after
// each restart nothing it had reported saved is lost and no batch is half written.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/runtime/headless_runtime.h"
#include "tools/kill_play/kill_round.h"

namespace didud {
namespace {

TEST(KillTest, WhatWasSavedSurvivesAndBatchesAreWhole) {
  TempDir folder;
  constexpr uint64_t kSeed = 15;
  kill::KillCampaign campaign(DIDUD_KILL_PLAYER, folder.Path(), kSeed);
  std::mt19937 random(kSeed);
  // From before the first frame to well into the plays: start-up, writes and checkpoints. A
  // slow build (the sanitizers') takes longer to start playing: while a round ends before the
  // first play is done, the kills come later.
  long latest = 250'000;
  constexpr int kRounds = 12;
  for (int round = 0; round < 40 && (round < kRounds || campaign.PlaysDone() < kRounds); ++round) {
    const long before = campaign.PlaysDone();
    std::string failure = campaign.Round(
        std::chrono::microseconds(std::uniform_int_distribution<long>(5'000, latest)(random)));
    ASSERT_EQ(failure, "") << "round " << round;
    if (campaign.PlaysDone() == before) latest = std::min(latest * 2, 8'000'000L);
  }
  EXPECT_GE(campaign.PlaysDone(), kRounds);  // the kills landed in play, not only at start-up
}

}  // namespace
}  // namespace didud
