#pragma once
// The loading screen: a promotion banner (a different promoted application on each visit)
// and a tip over a progress bar for 3.8 seconds, then the scene Constansts::SceneToLoad
// names. Tapping the banner opens that application's store page; nothing shortens or
// extends the wait.

#include <string>
#include <vector>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AdsManager;
class Image;
class Text;

class LoadingScript : public Component {
 public:
  static constexpr const char* kTypeName = "LoadingScript";
  static void Describe(TypeBuilder<LoadingScript>& type);

  /// Game seconds from the screen's start to the hand-over.
  static constexpr double kWaitSeconds = 3.8;

  LoadingScript();

  Weak<Image> banner;
  /// One banner picture per promoted application, in the order of `links`.
  std::vector<PictureRef> bannerSprites;
  /// The store application identifiers of the promoted applications.
  std::vector<std::string> links;
  Weak<Text> tipText;
  /// Optional: filled from empty to full over the wait.
  Weak<Image> progressBar;
  // Run-time state.
  /// Looked up when the screen starts; empty for a screen opened on its own.
  Weak<AdsManager> adsManager;
  /// The application whose banner shows on this visit.
  std::string linkToAd;
  std::vector<std::string> tips;

  /// The banner's tap: the promoted application's store page.
  void BannerClicked();

  void OnStart() override;

 private:
  /// Shows this visit's banner and stores the next visit's.
  void RotateBanner();
  Routine LoadLevel();
};

}  // namespace didud
