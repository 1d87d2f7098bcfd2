#pragma once
// The network of tests and scenarios: deterministic, on the main thread, drawing nothing
// and taking no pointer input. It answers at once: initialisation completes, each load is
// answered (filled while the answer is Fill) by the next frame, and a loaded ad stays
// loaded until it is shown. A shown interstitial closes 1 s after it came on screen; a
// shown rewarded video ends as SetVideoEnd says, or stays on screen until it says how.
// Every load is recorded with its parameters.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"

namespace didud {

/// How loads are answered from the next request on.
enum class ScriptedFill { Fill, NoFill, Offline };

/// How every later rewarded video ends once shown.
enum class ScriptedVideoEnd {
  Stay,        ///< on screen until SetVideoEnd picks one of the others
  Reward,      ///< reward earned, then closed
  CloseEarly,  ///< closed without reward
  FailShow,    ///< failed to show
};

class ScriptedAdNetwork final : public AdNetwork {
 public:
  static constexpr double kInterstitialSeconds = 1.0;
  /// Requests() holds at least the newest this many; RequestCount counts them all.
  static constexpr size_t kKeptRequests = 4096;

  struct Request {
    AdFormat format;
    std::string unitId;
    AdRequest request;
  };

  void SetRequestConfiguration(const RequestConfiguration& config) override { config_ = config; }
  /// Completes at once, unless SetInitNever was called before.
  void Initialize(std::function<void(const InitStatus&)> onComplete) override;
  AdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int width) const override;

  void SetFill(ScriptedFill fill) { fill_ = fill; }
  /// Initialisations started from now on never complete.
  void SetInitNever(bool never) { initNever_ = never; }
  /// Also ends, this way, a rewarded video on screen now.
  void SetVideoEnd(ScriptedVideoEnd end);
  /// Reports an event for an ad as the network would, for the rare behaviours of real
  /// networks (a reward reported twice).
  void Report(const AdEvent& event) { Emit(event); }

  const RequestConfiguration& Configuration() const { return config_; }
  const std::vector<Request>& Requests() const { return requests_; }
  int RequestCount(AdFormat format) const;
  int InitializeCount() const { return initializeCount_; }
  /// The rewarded video on screen now, or 0.
  AdId ShownVideo() const { return shownVideo_; }

 protected:
  void OnLoad(const Ad& ad, const AdRequest& request) override;
  void OnShow(const Ad& ad) override;
  void OnDestroy(const Ad& ad) override;
  void Advance() override;

 private:
  void EndVideo(AdId video);

  RequestConfiguration config_;
  ScriptedFill fill_ = ScriptedFill::Fill;
  ScriptedVideoEnd videoEnd_ = ScriptedVideoEnd::Stay;
  bool initNever_ = false;
  int initializeCount_ = 0;
  std::vector<Request> requests_;
  static constexpr int kFormats = static_cast<int>(AdFormat::Rewarded) + 1;
  std::array<int, kFormats> requestCounts_{};  // by AdFormat
  AdId shownVideo_ = 0;
  AdId shownInterstitial_ = 0;
  double interstitialClosesAt_ = 0;
};

}  // namespace didud
