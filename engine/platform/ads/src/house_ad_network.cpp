/*
 * Serves house ads from creatives checked once in OnAttach. OnLoad pairs an ad with the next
 * creative and leaves the answer to the worker, which draws against the fill rate and emits the
 * result. Showing, closing and link taps go through the overlay, while Advance drives the banner,
 * the close delay and the reward countdown. At most one full-screen ad is up at a time, held by id
 * in fullScreen_, where 0 means none.
 */
#include "engine/platform/house_ad_network.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "ad_worker.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/device/device.h"
#include "house_overlay.h"

namespace didud {

namespace {

constexpr const char* kPictures[] = {"HouseAd_", "HouseAdBanner_", "HouseAdScene_", "HouseAdHero_",
                                     "HouseAdTitle_"};
constexpr int kNoFill = 3;
constexpr int kNetworkError = 2;
constexpr int kAlreadyShowing = 1;

// A number from the settings; the fallback, logged, when it is not one.
double Number(const Settings& settings, AppLog& log, const char* key, double fallback, double lo,
              double hi) {
  std::string text = settings.Get(key);
  if (text.empty()) return fallback;
  double value = fallback;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "0.5s" parses as 0.5 but leaves the "s" unread, so it is
  // refused. An unset key has already returned the fallback without a log line.
  if (error != std::errc() || end != text.data() + text.size() || value < lo || value > hi) {
    log.Error("settings.json: \"{}\" = \"{}\" is not a number from {} to {}: using {}", key, text,
              lo, hi, fallback);
    return fallback;
  }
  return value;
}

// The splitmix64 step: a small, fast, seeded generator the worker keeps to itself.
uint64_t NextRandom(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(uint64_t seed)
    : random_(seed), worker_(std::make_unique<AdWorker>()) {}

HouseAdNetwork::~HouseAdNetwork() {
  worker_.reset();  // no job runs from here on
}

void HouseAdNetwork::OnAttach(Runtime& runtime) {
  const Settings& settings = runtime.GetSettings();
  AppLog& log = runtime.Log();
  fillRate_ = Number(settings, log, "ads.house.fillRate", 1.0, 0.0, 1.0);
  latency_ = Number(settings, log, "ads.house.latencySeconds", 0.5, 0.0, 60.0);
  offline_ = settings.Get("ads.house.offline") == "true";
  std::string names = settings.Get("ads.house.creatives");
  for (size_t start = 0; start < names.size();) {
    // A last name has no comma after it, so the end of the text stands in. For "a,b" the names end
    // at 1 and 3, and start goes 0, 2, 4, which ends the loop. Spaces are not trimmed.
    size_t comma = std::min(names.find(',', start), names.size());
    std::string name = names.substr(start, comma - start);
    start = comma + 1;
    if (name.empty()) continue;
    std::string linkKey = "ads.house.links." + name;
    std::string link = settings.Get(linkKey);
    if (!link.starts_with("https://") || !IsOpenableLink(link)) {
      log.Error(
          "settings.json: \"{}\" = \"{}\" is not an https store link: house ad {} is never "
          "served",
          linkKey, link, name);
      continue;
    }
    // The loop goes on after a missing picture so that one run logs all that the creative lacks.
    bool complete = true;
    for (const char* prefix : kPictures) {
      std::string picture = prefix + name;
      std::string file = runtime.Assets().FilePath(AssetKind::Picture, picture);
      // This overload reports failure instead of throwing, so a path that cannot be examined
      // counts as missing.
      std::error_code ignored;
      if (file.empty() || !std::filesystem::exists(file, ignored)) {
        log.Error("{}: the picture {} is missing: house ad {} is never served",
                  file.empty() ? "catalogue.json" : file, picture, name);
        complete = false;
      }
    }
    if (complete) creatives_.push_back({name, link});
  }
  if (creatives_.empty()) log.Warning("house ads: no creative to serve: every load goes unfilled");
  overlay_ = std::make_unique<HouseOverlay>(runtime);
}

void HouseAdNetwork::Initialize(std::function<void(const InitStatus&)> onComplete) {
  if (offline_ || !onComplete) return;  // as a library with no network: it never finishes
  // The callback is called on the worker's thread, not the caller's.
  worker_->After(latency_, [onComplete = std::move(onComplete)] {
    onComplete(InitStatus{.ready = true, .description = "house ads ready"});
  });
}

AdSize HouseAdNetwork::AnchoredAdaptiveBannerSize(ScreenOrientation, int width) const {
  ScreenSize screen = AttachedRuntime() ? AttachedRuntime()->Device().Screen() : ScreenSize{};
  if (width == AdSize::kFullWidth) width = screen.width;
  // A width of 1280 gives a height of 80; 1920 would give 120 and is held to 90, and 640 would
  // give 40 and is raised to 50.
  return AdSize{.width = width, .height = BannerHeight(width)};
}

void HouseAdNetwork::OnLoad(const Ad& ad, const AdRequest&) {
  // An ad loaded again keeps its first creative. New ads take turns: with three creatives the
  // index runs 0, 1, 2, 0. The turn is used up even if the load then goes unfilled.
  if (!creatives_.empty() && !CreativeOf(ad.id)) {
    served_.push_back({ad.id, nextCreative_});
    nextCreative_ = (nextCreative_ + 1) % creatives_.size();
  }
  AdId id = ad.id;
  // Just the id is captured, so the job does not depend on the Ad reference outliving this call.
  worker_->After(latency_, [this, id] { AnswerLoad(id); });
}

void HouseAdNetwork::AnswerLoad(AdId ad) {
  if (offline_) {
    Emit(AdEvent::Make(ad, AdEventKind::FailedToLoad, kNetworkError, "Network error."));
    return;
  }
  // Creatives never change after attaching, so reading their count here is safe.
  double draw = static_cast<double>(NextRandom(random_) >> 11) * 0x1.0p-53;
  // The draw has 53 bits and lies from 0 up to but not including 1, so a fill rate of 1 fills each
  // load and 0 fills none.
  if (creatives_.empty() || draw >= fillRate_)
    Emit(AdEvent::Make(ad, AdEventKind::FailedToLoad, kNoFill, "No fill."));
  else
    Emit(AdEvent::Make(ad, AdEventKind::Loaded));
}

// The pointer stays good after attaching because creatives_ no longer changes; null means the ad
// was never given a creative or has been destroyed.
const HouseAdNetwork::Creative* HouseAdNetwork::CreativeOf(AdId ad) const {
  for (const Served& served : served_)
    if (served.ad == ad) return &creatives_[served.creative];
  return nullptr;
}

void HouseAdNetwork::OnShow(const Ad& ad) {
  if (ad.format == AdFormat::Banner) {
    UpdateBanner();
    return;
  }
  const Creative* creative = CreativeOf(ad.id);
  if (fullScreen_ || !creative || !overlay_) {
    Emit(AdEvent::Make(ad.id, AdEventKind::FailedToShow, kAlreadyShowing,
                       "Another ad is on screen."));
    return;
  }
  // Set before the overlay goes up because Close ignores a tap while fullScreen_ is 0. Clearing
  // rewarded_ lets each showing earn its own reward.
  fullScreen_ = ad.id;
  shownAt_ = Now();
  rewarded_ = false;
  bool isVideo = ad.format == AdFormat::Rewarded;
  AdId id = ad.id;
  overlay_->ShowFullScreen(
      creative->name, isVideo,
      {.creative = [this, id] { OpenLink(id); }, .close = [this] { Close(); }});
  Emit(AdEvent::Make(ad.id, AdEventKind::Opening));
}

void HouseAdNetwork::OnHide(const Ad&) {
  UpdateBanner();
}

void HouseAdNetwork::OnDestroy(const Ad& ad) {
  std::erase_if(served_, [&](const Served& s) { return s.ad == ad.id; });
  if (ad.id == fullScreen_) {
    // Destroying the ad on screen takes the overlay down without the Closed event that Close
    // emits.
    fullScreen_ = 0;
    if (overlay_) overlay_->CloseFullScreen();
  }
  if (ad.format == AdFormat::Banner && overlay_) overlay_->HideBanner();
}

void HouseAdNetwork::UpdateBanner() {
  // Loading and showing can come in either order; Advance keeps the strip in step.
  if (!overlay_) return;
  bool wanted = IsShowing(AdFormat::Banner);
  // Does nothing while the strip already matches what is wanted, so calling this repeatedly is
  // cheap. A banner shown before it has loaded finds no match below and is tried again on the next
  // Advance.
  if (wanted == (overlay_->BannerButton() != nullptr)) return;
  if (!wanted) {
    overlay_->HideBanner();
    return;
  }
  for (const Served& served : served_) {
    const Ad* ad = Find(served.ad);
    if (ad && ad->format == AdFormat::Banner && ad->showing && ad->loaded) {
      AdId id = ad->id;
      overlay_->ShowBanner(
          creatives_[served.creative].name,
          AnchoredAdaptiveBannerSize(ScreenOrientation::LandscapeLeft, AdSize::kFullWidth).height,
          [this, id] { OpenLink(id); });
      return;
    }
  }
}

void HouseAdNetwork::Advance() {
  UpdateBanner();
  if (!fullScreen_ || !overlay_) return;
  const Ad* ad = Find(fullScreen_);
  double seconds = Now() - shownAt_;
  // An interstitial has no countdown or reward; its close button is held back until the delay has
  // passed.
  if (!ad || ad->format != AdFormat::Rewarded) {
    overlay_->Animate(seconds, seconds >= kInterstitialCloseDelay, {}, 0);
    return;
  }
  // The cast drops the fraction: at 4.9 s it gives 4, so 11 are left, and 0 is first reached at 15
  // s. rewarded_ keeps later calls from emitting the reward again.
  int left = std::max(0, kRewardSeconds - static_cast<int>(seconds));
  if (left == 0 && !rewarded_) {
    rewarded_ = true;
    Emit(AdEvent::Make(fullScreen_, AdEventKind::EarnedReward, 1, "coins"));
  }
  overlay_->Animate(seconds, true, rewarded_ ? "Reward earned!" : Format("Reward in {}", left),
                    static_cast<float>(std::min(1.0, seconds / kRewardSeconds)));
}

void HouseAdNetwork::Close() {
  if (!fullScreen_) return;
  // The event must go out before fullScreen_ is cleared, since it carries that id. A video closed
  // before the countdown ends earns nothing, as Advance then returns early.
  Emit(AdEvent::Make(fullScreen_, AdEventKind::Closed));
  fullScreen_ = 0;
  overlay_->CloseFullScreen();
}

void HouseAdNetwork::OpenLink(AdId ad) {
  // Looked up at the tap rather than captured, so a tap for an ad already destroyed opens nothing.
  const Creative* creative = CreativeOf(ad);
  if (creative && AttachedRuntime()) AttachedRuntime()->Device().OpenLink(creative->link);
}

}  // namespace didud
