/*
 * Keeps the list of ads and their handlers, and turns callers' requests into calls on the
 * implementation's hooks. A request looks its ad up by id, updates the flags, then calls the hook;
 * an unknown id does nothing. Answers come back through the event queue: BeginFrame drains it into
 * Deliver, which updates the same flags and then runs the matching handlers.
 */
#include "engine/ads/ad_network.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace didud {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "?";
}

const char* AdEventKindName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded:
      return "loaded";
    case AdEventKind::FailedToLoad:
      return "failed to load";
    case AdEventKind::Opening:
      return "opening";
    case AdEventKind::FailedToShow:
      return "failed to show";
    case AdEventKind::EarnedReward:
      return "earned reward";
    case AdEventKind::Closed:
      return "closed";
  }
  return "?";
}

AdNetwork::~AdNetwork() = default;

void AdNetwork::Attach(Runtime& runtime) {
  // Set before the hook runs, so OnAttach can already use AttachedRuntime.
  runtime_ = &runtime;
  OnAttach(runtime);
}

void AdNetwork::RunOnMainThread(std::function<void()> callback) {
  // Before Attach there is nowhere to post, and the callback is dropped.
  if (runtime_) runtime_->Post(std::move(callback));
}

AdId AdNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  return Create(AdFormat::Banner, unitId, size, position);
}

AdId AdNetwork::CreateInterstitial(const std::string& unitId) {
  return Create(AdFormat::Interstitial, unitId, {}, AdPosition::Top);
}

AdId AdNetwork::CreateRewarded(const std::string& unitId) {
  return Create(AdFormat::Rewarded, unitId, {}, AdPosition::Top);
}

AdId AdNetwork::Create(AdFormat format, const std::string& unitId, AdSize size,
                       AdPosition position) {
  Ad& ad = ads_.emplace_back();
  ad.id = nextId_++;
  ad.format = format;
  ad.unitId = unitId;
  ad.size = size;
  ad.position = position;
  ad.showing = format == AdFormat::Banner;  // as mobile libraries do: shown once loaded
  // The reference points into ads_ and is read again for the return value, so OnCreate must not
  // create or destroy ads.
  OnCreate(ad);
  return ad.id;
}

void AdNetwork::Load(AdId id, const AdRequest& request) {
  if (Ad* ad = FindMutable(id)) {
    // A reload makes the ad unavailable until its new Loaded event is delivered, even if it was
    // ready before.
    ad->loaded = false;
    OnLoad(*ad, request);
  }
}

bool AdNetwork::IsLoaded(AdId id) const {
  const Ad* ad = Find(id);
  return ad && ad->loaded;
}

void AdNetwork::Show(AdId id) {
  Ad* ad = FindMutable(id);
  if (!ad) return;
  if (ad->format == AdFormat::Banner) {
    ad->showing = true;
  } else {
    // A full-screen ad that is not loaded is ignored, with no event. Clearing the flag makes a
    // second Show do nothing until another load; `showing` waits for the Opening event.
    if (!ad->loaded) return;
    ad->loaded = false;
  }
  OnShow(*ad);
}

void AdNetwork::Hide(AdId id) {
  Ad* ad = FindMutable(id);
  if (!ad || ad->format != AdFormat::Banner) return;
  // The banner stays loaded, so Show can bring it back without a new request.
  ad->showing = false;
  OnHide(*ad);
}

void AdNetwork::Destroy(AdId id) {
  auto it = std::find_if(ads_.begin(), ads_.end(), [id](const Ad& ad) { return ad.id == id; });
  if (it == ads_.end()) return;
  // Runs before the erase, while the ad can still be read.
  OnDestroy(*it);
  ads_.erase(it);
  // Handlers are first only marked. During a delivery one of them may be the caller, and erasing
  // it would destroy a function that is still running and shift the indexes Deliver is walking;
  // BeginFrame sweeps them up afterwards.
  for (auto& attached : handlers_)
    if (attached->ad == id) attached->ad = 0;
  if (!delivering_)
    std::erase_if(handlers_, [](const auto& attached) { return attached->ad == 0; });
}

void AdNetwork::On(AdId ad, AdEventKind event, AdHandler handler) {
  // Calling an empty std::function would throw at delivery, so it is refused here.
  if (!Find(ad) || !handler) return;
  handlers_.push_back(std::make_unique<Attached>(Attached{ad, event, std::move(handler)}));
}

bool AdNetwork::IsShowing(AdFormat format) const {
  return std::any_of(ads_.begin(), ads_.end(), [format](const Ad& ad) {
    // A banner has `showing` set from its creation, so it must also be loaded to count.
    return ad.format == format && ad.showing && (format != AdFormat::Banner || ad.loaded);
  });
}

void AdNetwork::BeginFrame(double realNow) {
  // The order matters: Advance reads the new time through Now, and what it emits is drained in
  // this same frame. Events emitted by handlers wait for the next one.
  now_ = realNow;
  Advance();
  delivering_ = true;
  queue_.Drain([this](const AdEvent& event) { Deliver(event); });
  delivering_ = false;
  std::erase_if(handlers_, [](const auto& attached) { return attached->ad == 0; });
}

void AdNetwork::Deliver(const AdEvent& event) {
  Ad* ad = FindMutable(event.ad);
  if (!ad) return;  // destroyed while the event was on its way
  // Flags change before the handlers run, so a Loaded handler can call Show at once.
  switch (event.kind) {
    case AdEventKind::Loaded:
      ad->loaded = true;
      break;
    case AdEventKind::FailedToLoad:
      ad->loaded = false;
      break;
    case AdEventKind::Opening:
      if (ad->format != AdFormat::Banner) ad->showing = true;
      break;
    case AdEventKind::FailedToShow:
    case AdEventKind::Closed:
      if (ad->format != AdFormat::Banner) ad->showing = false;
      break;
    case AdEventKind::EarnedReward:
      break;
  }
  // By index: a handler may attach others (a fresh ad), which land at the end.
  for (size_t i = 0; i < handlers_.size(); ++i) {
    // If a handler destroys the ad, its remaining entries hold 0 and no longer match. `ad` is not
    // used from here on, because handlers may create or destroy ads and so move it.
    Attached& attached = *handlers_[i];
    if (attached.ad == event.ad && attached.event == event.kind) attached.handler(event);
  }
}

const AdNetwork::Ad* AdNetwork::Find(AdId id) const {
  for (const Ad& ad : ads_)
    if (ad.id == id) return &ad;
  return nullptr;
}

AdNetwork::Ad* AdNetwork::FindMutable(AdId id) {
  return const_cast<Ad*>(Find(id));
}

}  // namespace didud
