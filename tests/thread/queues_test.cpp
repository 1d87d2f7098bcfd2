// The two ways work reaches the main thread from others: posted callbacks and queued ad
// events. Producers on their own threads push while the main thread drains as frames do;
// everything arrives once, in each producer's order.

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/ad_event_queue.h"
#include "engine/core/main_thread_queue.h"

namespace didud {
namespace {

constexpr int kProducers = 4;
constexpr int kEach = 2000;

// Runs `drain` until every producer has finished and once more after, as frames would.
template <class Push, class Drain>
void WhileProducing(Push push, Drain drain) {
  std::atomic<int> finished{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) push(p, i);
      ++finished;
    });
  while (finished < kProducers) drain();
  for (std::thread& t : producers) t.join();
  drain();
}

TEST(ThreadQueuesTest, EveryAdEventArrivesOnceInItsProducersOrder) {
  AdEventQueue queue;
  std::vector<int> next(kProducers, 0);
  int outOfOrder = 0;
  WhileProducing(
      [&](int p, int i) {
        queue.Push(AdEvent::Make(static_cast<AdId>(p + 1), AdEventKind::Loaded, i));
      },
      [&] {
        queue.Drain([&](const AdEvent& e) {
          int& expected = next[e.ad - 1];
          if (e.code != expected) ++outOfOrder;
          expected = e.code + 1;
        });
      });
  EXPECT_EQ(outOfOrder, 0);
  for (int p = 0; p < kProducers; ++p) EXPECT_EQ(next[p], kEach) << p;
}

TEST(ThreadQueuesTest, EveryPostedCallbackRunsOnceOnTheDrainingThread) {
  MainThreadQueue queue;
  std::thread::id main = std::this_thread::get_id();
  int ran = 0, elsewhere = 0;  // only the draining thread touches these
  WhileProducing(
      [&](int, int) {
        queue.Post([&] {
          ++ran;
          if (std::this_thread::get_id() != main) ++elsewhere;
        });
      },
      [&] { queue.RunPosted(); });
  EXPECT_EQ(ran, kProducers * kEach);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace didud
