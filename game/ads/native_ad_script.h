#pragma once
// The native-ad components. No network serves native ads, so both stay empty: the
// operations do nothing and no native ad is ever loaded.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class RawImage;
class Text;

class NativeAdScript : public Component {
 public:
  static constexpr const char* kTypeName = "NativeAdScript";
  static void Describe(TypeBuilder<NativeAdScript>& type);

  void Init(const std::string&) {}
  void ShowAd() {}
  void LoadAd() {}
  void DismissAd() {}
  void RequestNativeAd() {}
  bool IsAdLoaded() const { return false; }
};

/// The parts of a native-ad panel, set in the scene; nothing fills them.
class AdmobNativeAd : public Component {
 public:
  static constexpr const char* kTypeName = "AdmobNativeAd";
  static void Describe(TypeBuilder<AdmobNativeAd>& type);

  bool canShow = false;
  Weak<Object> nativeAdPanel;
  Weak<RawImage> adChoices;
  Weak<RawImage> adImage;
  Weak<RawImage> adIcon;
  Weak<Text> adHeadline;
  Weak<Text> adBodyText;
  Weak<Text> adAdvertiser;
  Weak<Text> adCallToAction;
};

}  // namespace didud
