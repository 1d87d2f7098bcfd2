// The loading screen: a promoted application's banner in the middle, a tip under it and
// the progress bar at the bottom, over the menus' water.

#include <string>

#include "tools/menu_scenes/parts.h"
#include "tools/menu_scenes/paths.h"

namespace didud::menu_scenes {

namespace {

struct Promotion {
  const char* banner;  ///< the picture
  const char* appId;   ///< its store identifier
};

// At least two, so the banner changes between the first two visits.
constexpr Promotion kPromotions[] = {
    {"Promo_1", "com.didud.sharkpals"},
    {"Promo_2", "com.didud.coinreef"},
    {"Promo_3", "com.didud.deepchallenge"},
};

Json Loading() {
  Json pictures = Json::array();
  Json links = Json::array();
  for (const Promotion& promotion : kPromotions) {
    pictures.push_back(promotion.banner);
    links.push_back(promotion.appId);
  }
  Json loading = Object("Loading");
  AddComponent(loading,
               level_scene::Component("LoadingScript", {{"banner", path::kBanner},
                                                        {"bannerSprites", pictures},
                                                        {"links", links},
                                                        {"tipText", path::kTipText},
                                                        {"progressBar", path::kLoadingBarFill}}));
  return loading;
}

Json ProgressBar() {
  Json bar = Picture("ProgressBar", Anchor::Center, {0, -280}, {640, 40}, "ProgressBarBack");
  Json fill = BarFill("ProgressBarFill");
  fill["components"][1]["fillAmount"] = 0;
  AddChild(bar, std::move(fill));
  return bar;
}

}  // namespace

Json LoadingScene() {
  Json canvas = Canvas();
  AddChild(canvas, Picture("Background", Anchor::Stretch, {}, {}, "MenuBackground"));
  AddChild(canvas, Button("BannerButton", Anchor::Center, {0, 90}, {720, 360},
                          kPromotions[0].banner, path::kLoading, "LoadingScript", "BannerClicked"));
  Json& tip = AddChild(canvas, Picture("Tip", Anchor::Center, {0, -140}, {1000, 84}, "TipPanel"));
  AddChild(tip, TextObject("TipText", Anchor::Stretch, {0, 2}, {}, "", 30));
  AddChild(canvas, Picture("Loading", Anchor::Center, {0, -222}, {300, 57}, "Title_Loading"));
  AddChild(canvas, ProgressBar());
  return {{"objects", Json::array({Loading(), std::move(canvas)})}};
}

}  // namespace didud::menu_scenes
