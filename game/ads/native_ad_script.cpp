/*
 * Registers the native-ad operations and panel fields under their names; the operations themselves
 * have empty bodies.
 */
#include "game/ads/native_ad_script.h"

#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace didud {

void NativeAdScript::Describe(TypeBuilder<NativeAdScript>& type) {
  type.Method("Init", &NativeAdScript::Init)
      .Method("ShowAd", &NativeAdScript::ShowAd)
      .Method("LoadAd", &NativeAdScript::LoadAd)
      .Method("DismissAd", &NativeAdScript::DismissAd)
      .Method("RequestNativeAd", &NativeAdScript::RequestNativeAd);
}

// These names must match the ones used in scene data, since the panel parts are set there;
// renaming one here would detach it from its stored value.
void AdmobNativeAd::Describe(TypeBuilder<AdmobNativeAd>& type) {
  type.Field("canShow", &AdmobNativeAd::canShow)
      .Field("nativeAdPanel", &AdmobNativeAd::nativeAdPanel)
      .Field("adChoices", &AdmobNativeAd::adChoices)
      .Field("adImage", &AdmobNativeAd::adImage)
      .Field("adIcon", &AdmobNativeAd::adIcon)
      .Field("adHeadline", &AdmobNativeAd::adHeadline)
      .Field("adBodyText", &AdmobNativeAd::adBodyText)
      .Field("adAdvertiser", &AdmobNativeAd::adAdvertiser)
      .Field("adCallToAction", &AdmobNativeAd::adCallToAction);
}

}  // namespace didud
