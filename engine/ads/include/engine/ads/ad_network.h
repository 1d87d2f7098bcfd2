#pragma once
// An ad network as the game's adapters see it, in the role of a mobile ads library:
// request settings, initialisation with a completion callback, "run on the main thread at
// the next frame", banner views, interstitials and rewarded ads, and handlers attached to
// each ad's events. The runtime owns one network, as it owns the device.
//
// Threads: an implementation may finish its work on threads of its own and report from
// there (Emit); the events wait in a queue and reach their handlers on the main thread at
// the start of the next frame (BeginFrame). Everything else is main-thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_event_queue.h"
#include "engine/ads/ad_types.h"
#include "engine/core/fwd.h"
#include "engine/device/device.h"

namespace didud {

using AdHandler = std::function<void(const AdEvent&)>;

class AdNetwork {
 public:
  virtual ~AdNetwork();

  virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
  /// Starts the network; `onComplete` runs once when it is ready, on whatever thread the
  /// network finishes on, or never (no network access at start).
  virtual void Initialize(std::function<void(const InitStatus&)> onComplete) = 0;
  /// Safe from any thread: runs `callback` on the main thread at the start of the next frame.
  void RunOnMainThread(std::function<void()> callback);
  /// The anchored adaptive banner for this orientation at `width` pixels
  /// (AdSize::kFullWidth: the whole screen width).
  virtual AdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) const = 0;

  /// A new ad, not loaded. The unit id says which ads to serve. A banner comes on screen
  /// as soon as it has loaded, until hidden.
  AdId CreateBanner(const std::string& unitId, AdSize size, AdPosition position);
  AdId CreateInterstitial(const std::string& unitId);
  AdId CreateRewarded(const std::string& unitId);
  /// The answer (Loaded or FailedToLoad) comes as an event, at the earliest next frame.
  void Load(AdId ad, const AdRequest& request);
  /// Loaded and not yet shown: a full-screen ad serves one show.
  bool IsLoaded(AdId ad) const;
  /// A banner is on screen (once loaded) until hidden; a full-screen ad that is loaded is
  /// shown and reports Opening, then Closed or FailedToShow.
  void Show(AdId ad);
  void Hide(AdId ad);
  /// The ad and its handlers go at once; its later events are dropped.
  void Destroy(AdId ad);
  /// Attaches `handler` to one event of one ad. Handlers run on the main thread, in the
  /// order attached; they live as long as the ad.
  void On(AdId ad, AdEventKind event, AdHandler handler);

  /// Whether an ad of this format is on the player's screen now.
  bool IsShowing(AdFormat format) const;

  /// Main thread, at the start of each frame: lets the network move on to `realNow` (real
  /// seconds since start), then delivers every event queued before now.
  void BeginFrame(double realNow);
  /// Called once by the runtime that owns the network, before its first scene loads; the
  /// runtime outlives every later call.
  void Attach(Runtime& runtime);

 protected:
  struct Ad {
    AdId id = 0;
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool showing = false;  ///< a banner: asked to show; a full-screen ad: on screen
  };

  /// Safe from any thread: reports an event, delivered at the start of the next frame.
  void Emit(const AdEvent& event) { queue_.Push(event); }
  /// Main thread; null once destroyed.
  const Ad* Find(AdId ad) const;
  double Now() const { return now_; }

  // What an implementation does; main thread, for ads that exist.
  virtual void OnCreate(const Ad&) {}
  virtual void OnLoad(const Ad& ad, const AdRequest& request) = 0;
  /// A loaded ad was asked to show; a full-screen one is no longer loaded.
  virtual void OnShow(const Ad& ad) = 0;
  virtual void OnHide(const Ad&) {}
  virtual void OnDestroy(const Ad&) {}
  /// Once a frame, before the events are delivered.
  virtual void Advance() {}
  /// The runtime's services (settings, assets, log) are there to read, on the main thread.
  virtual void OnAttach(Runtime&) {}
  /// The runtime this network serves; set by Attach.
  Runtime* AttachedRuntime() const { return runtime_; }

 private:
  struct Attached {
    AdId ad;  ///< 0 once its ad is destroyed; dropped after the delivery in progress
    AdEventKind event;
    AdHandler handler;
  };

  AdId Create(AdFormat format, const std::string& unitId, AdSize size, AdPosition position);
  Ad* FindMutable(AdId ad);
  void Deliver(const AdEvent& event);

  AdEventQueue queue_;
  std::vector<Ad> ads_;
  // Each handler stays where it is while it runs, even when it attaches others.
  std::vector<std::unique_ptr<Attached>> handlers_;
  bool delivering_ = false;
  Runtime* runtime_ = nullptr;
  AdId nextId_ = 1;
  double now_ = 0;
};

}  // namespace didud
