#pragma once
// The values an ad network and its callers pass each other: ads are named by an id the
// network hands out, and everything it reports comes back as a small plain event that is
// copied, never allocated, on its way from the network's thread to the main thread.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace didud {

/// Names one ad the network created; 0 names none. Ids are never reused in a run.
using AdId = uint32_t;

enum class AdFormat { Banner, Interstitial, Rewarded };

/// What the network reports about one ad.
enum class AdEventKind {
  Loaded,
  FailedToLoad,  ///< code and message say why
  Opening,       ///< a full-screen ad is on screen
  FailedToShow,  ///< code and message say why; the ad never came on screen
  EarnedReward,  ///< the viewer earned the rewarded video's reward
  Closed,        ///< a full-screen ad left the screen (a banner: its overlay closed)
};

/// Where a banner sits.
enum class AdPosition { Top, Bottom };

/// Pixels of the screen; a banner's width may be kFullWidth.
struct AdSize {
  static constexpr int kFullWidth = -1;
  int width = 320;
  int height = 50;
  bool operator==(const AdSize&) const = default;
};

/// What one load asks for: "npa" = "1" asks for non-personalised ads.
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
  /// The value of an extra parameter, or empty.
  std::string_view Extra(std::string_view key) const {
    for (const auto& [k, v] : extras)
      if (k == key) return v;
    return {};
  }
};

/// The request settings every later request uses.
struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

/// What the network says when its initialisation completes.
struct InitStatus {
  bool ready = false;       ///< false: initialised, but its adapters could not start
  std::string description;  ///< for the log
};

/// One event as the network reports it. Plain data with its message inline, so worker
/// threads queue it without allocating.
struct AdEvent {
  static constexpr size_t kMessageCapacity = 96;

  AdId ad = 0;
  AdEventKind kind = AdEventKind::Loaded;
  int code = 0;  ///< the network's error code, or the reward amount
  char message[kMessageCapacity] = {};
  uint8_t messageSize = 0;

  /// A message longer than kMessageCapacity is cut.
  static AdEvent Make(AdId ad, AdEventKind kind, int code = 0, std::string_view message = {}) {
    AdEvent event;
    event.ad = ad;
    event.kind = kind;
    event.code = code;
    event.messageSize = static_cast<uint8_t>(std::min(message.size(), kMessageCapacity));
    std::copy_n(message.data(), event.messageSize, event.message);
    return event;
  }
  std::string_view Message() const { return {message, messageSize}; }
};

const char* AdFormatName(AdFormat format);
const char* AdEventKindName(AdEventKind kind);

}  // namespace didud
