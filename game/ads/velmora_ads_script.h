#pragma once
// The adapter of the Velmora ad service, the facade's fallback for rewarded videos. It is
// connected to no network: it records who asked and shows nothing.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class VelmoraAdsScript : public Component {
 public:
  static constexpr const char* kTypeName = "VelmoraAdsScript";
  static void Describe(TypeBuilder<VelmoraAdsScript>& type);

  /// The service's game identifier for phones; left empty, read from the setting
  /// "ads.velmoraGameId".
  std::string androidGameId;
  /// The identifier in use, copied from androidGameId when the scene starts.
  std::string gameId;
  /// The sender of the last show request.
  Weak<Object> callSender;

  void OnInitializationComplete() {}
  void ShowAd(Object* sender, bool showRewardedVideo);
  bool IsAdAvailable() const { return false; }

  void OnCreated() override;
  void OnStart() override;
};

}  // namespace didud
