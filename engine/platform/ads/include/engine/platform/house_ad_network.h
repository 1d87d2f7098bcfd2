#pragma once
// The ad network the desktop game ships with: it serves the studio's own promotions of
// its other games. Initialisation and load answers come from its own thread after the
// latency of the settings ("ads.house.latencySeconds"), filled at the settings' fill rate
// ("ads.house.fillRate", 0..1); with "ads.house.offline" = "true" it never finishes
// initialising. The creatives are named in "ads.house.creatives" (comma separated), each
// with the pictures HouseAd_NAME, HouseAdBanner_NAME and, for its video, HouseAdScene_NAME,
// HouseAdHero_NAME and HouseAdTitle_NAME, and the https store link "ads.house.links.NAME";
// one with a picture or a link missing is never served.
//
// On screen it is UI of the runtime, kept across scenes and drawn above every scene: the
// banner is a strip at the top of the screen; an interstitial covers the screen with a
// close button that appears after 3 s; a rewarded video is a moving promotion with a
// countdown ("Reward in 15") that earns the reward when it reaches 0, and a close button
// that ends it at any time. While an overlay is up it takes every pointer. A tap on a
// creative opens its store link through the device.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"

namespace didud {

class AdWorker;
class HouseOverlay;

class HouseAdNetwork final : public AdNetwork {
 public:
  static constexpr double kInterstitialCloseDelay = 3.0;  ///< seconds until it may be closed
  static constexpr int kRewardSeconds = 15;

  struct Creative {
    std::string name;
    std::string link;
  };

  explicit HouseAdNetwork(uint64_t seed = 1);
  ~HouseAdNetwork() override;

  void SetRequestConfiguration(const RequestConfiguration&) override {}
  void Initialize(std::function<void(const InitStatus&)> onComplete) override;
  /// The screen's width at kFullWidth; BannerHeight(width) high.
  AdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) const override;
  /// Pixels: a sixteenth of the banner's width, within 50..90. The screens keep their
  /// buttons out of the strip a banner of the screen's width takes along the top.
  static int BannerHeight(int width) { return std::clamp(width / 16, 50, 90); }

  /// The creatives that passed their checks, in the order they are served.
  const std::vector<Creative>& Creatives() const { return creatives_; }

 protected:
  void OnAttach(Runtime& runtime) override;
  void OnLoad(const Ad& ad, const AdRequest& request) override;
  void OnShow(const Ad& ad) override;
  void OnHide(const Ad& ad) override;
  void OnDestroy(const Ad& ad) override;
  void Advance() override;

 private:
  struct Served {
    AdId ad;
    size_t creative;
  };
  // Worker thread only.
  void AnswerLoad(AdId ad);

  const Creative* CreativeOf(AdId ad) const;
  void UpdateBanner();
  void Close();
  void OpenLink(AdId ad);

  double fillRate_ = 1;
  double latency_ = 0.5;
  bool offline_ = false;
  std::vector<Creative> creatives_;
  std::vector<Served> served_;
  size_t nextCreative_ = 0;
  uint64_t random_;      // the worker's draws for fill
  AdId fullScreen_ = 0;  // the interstitial or rewarded video on screen
  double shownAt_ = 0;
  bool rewarded_ = false;  // the reward of the video on screen has been earned
  std::unique_ptr<HouseOverlay> overlay_;
  std::unique_ptr<AdWorker> worker_;  // last: joined first, before what its jobs use goes
};

}  // namespace didud
