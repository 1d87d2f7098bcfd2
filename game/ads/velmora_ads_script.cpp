/*
 * Resolves the game identifier in two steps, at creation and at start, and remembers who last
 * asked for an ad.
 */
#include "game/ads/velmora_ads_script.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"

namespace didud {

void VelmoraAdsScript::Describe(TypeBuilder<VelmoraAdsScript>& type) {
  type.Field("androidGameId", &VelmoraAdsScript::androidGameId)
      .State("gameId", &VelmoraAdsScript::gameId)
      .State("callSender", &VelmoraAdsScript::callSender)
      .Method("OnInitializationComplete", &VelmoraAdsScript::OnInitializationComplete);
}

void VelmoraAdsScript::OnCreated() {
  // A value set on the component wins; the setting is read only when the field is empty.
  if (androidGameId.empty()) androidGameId = GetRuntime().GetSettings().Get("ads.velmoraGameId");
}

void VelmoraAdsScript::OnStart() {
  gameId = androidGameId;
}

void VelmoraAdsScript::ShowAd(Object* sender, bool) {
  callSender = sender;
}

}  // namespace didud
