#include "house_overlay.h"

#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace didud {

namespace {

constexpr glm::vec2 kCreativeSize{1120, 630};  // 16:9 on the 1280x720 layout
constexpr glm::vec4 kBackdrop{0.01f, 0.04f, 0.12f, 0.94f};
constexpr glm::vec4 kPill{0.02f, 0.08f, 0.2f, 0.8f};
constexpr glm::vec4 kBadge{1.0f, 0.8f, 0.2f, 1.0f};

struct Place {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{100, 100};
  glm::vec2 at{0, 0};
};

Object& Element(Runtime& rt, Object& parent, const char* name, const Place& place) {
  Object& object = rt.CreateObject(name, &parent);
  RectTransform& rect = *object.AddComponent<RectTransform>();
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.pivot = place.pivot;
  rect.sizeDelta = place.size;
  rect.SetAnchoredPosition(place.at);
  return object;
}

Image& Picture(Object& object, const std::string& picture, glm::vec4 color = glm::vec4(1)) {
  Image& image = *object.AddComponent<Image>();
  if (!picture.empty()) image.picture = PictureRef(picture);
  image.color = color;
  return image;
}

Text& Label(Object& object, const std::string& words, int fontSize, glm::vec4 color) {
  Text& text = *object.AddComponent<Text>();
  text.text = words;
  text.fontSize = fontSize;
  text.color = color;
  return text;
}

void OnClick(Object& object, std::function<void()> tap) {
  object.AddComponent<Button>()->AddClickHandler(std::move(tap));
}

void Drop(Runtime& rt, Weak<Object>& root) {
  if (Object* object = root.Get()) rt.Destroy(*object);
  root.Reset();
}

}  // namespace

HouseOverlay::~HouseOverlay() {
  Drop(runtime_, banner_);
  Drop(runtime_, fullScreen_);
}

Object& HouseOverlay::Root(const char* name) {
  Object& root = runtime_.CreateObject(name);
  root.AddComponent<Canvas>();
  runtime_.KeepAlive(root);
  return root;
}

void HouseOverlay::ShowBanner(const std::string& creative, int heightPixels,
                              std::function<void()> onTap) {
  HideBanner();
  Object& root = Root("HouseAdBanner");
  ScreenSize screen = runtime_.Device().Screen();
  float scale = root.GetComponent<Canvas>()->ScaleFor({screen.width, screen.height});
  Object& strip = Element(runtime_, root, "BannerStrip",
                          {.anchorMin = {0, 1},
                           .anchorMax = {1, 1},
                           .pivot = {0.5f, 1},
                           .size = {0, static_cast<float>(heightPixels) / scale}});
  Picture(strip, "HouseAdBanner_" + creative);
  OnClick(strip, std::move(onTap));
  banner_ = &root;
  bannerStrip_ = &strip;
}

void HouseOverlay::HideBanner() {
  Drop(runtime_, banner_);
}

void HouseOverlay::ShowFullScreen(const std::string& creative, bool rewarded, Taps taps) {
  CloseFullScreen();
  rewarded_ = rewarded;
  Object& root = Root("HouseAdOverlay");
  Object& backdrop = Element(runtime_, root, "Backdrop",
                             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  Picture(backdrop, "", kBackdrop);  // takes every pointer that misses the parts above it

  Object& picture = Element(runtime_, root, "Creative", {.size = kCreativeSize});
  Picture(picture, "HouseAd_" + creative);
  OnClick(picture, std::move(taps.creative));
  creative_ = &picture;

  Object& badge = Element(runtime_, root, "AdBadge", {.size = {64, 36}, .at = {-580, 325}});
  Picture(badge, "", kBadge).raycastTarget = false;
  Label(Element(runtime_, badge, "AdBadgeText", {.size = {64, 36}}), "Ad", 24,
        {0.1f, 0.1f, 0.1f, 1});

  if (rewarded) {
    Object& hero = Element(runtime_, picture, "Hero", {.size = {220, 220}});
    Picture(hero, "HouseAdHero_" + creative).raycastTarget = false;
    hero_ = &hero;
    Object& pill = Element(runtime_, root, "CountdownPill", {.size = {320, 56}, .at = {0, 322}});
    Picture(pill, "", kPill).raycastTarget = false;
    countdown_ =
        &Label(Element(runtime_, pill, "Countdown", {.size = {320, 56}}), "", 30, glm::vec4(1));
    countdownPill_ = &pill;
    Object& bar = Element(runtime_, root, "Progress",
                          {.pivot = {0, 0.5f}, .size = {kCreativeSize.x, 10}, .at = {-560, -322}});
    Image& fill = Picture(bar, "", {1.0f, 0.85f, 0.2f, 1.0f});
    fill.raycastTarget = false;
    progress_ = &fill;
  }

  Object& close = Element(runtime_, root, "CloseButton", {.size = {72, 72}, .at = {590, 322}});
  Picture(close, "Button_Close");
  OnClick(close, std::move(taps.close));
  close_ = &close;
  fullScreen_ = &root;
}

void HouseOverlay::CloseFullScreen() {
  Drop(runtime_, fullScreen_);
}

void HouseOverlay::Animate(double seconds, bool closable, const std::string& countdown,
                           float progress) {
  if (Object* close = close_.Get()) close->SetActive(closable);
  if (!rewarded_) return;
  const float t = static_cast<float>(seconds);
  // The promotion breathes and drifts while its hero swims a figure of eight across it.
  if (Object* picture = creative_.Get()) {
    float zoom = 1.0f + 0.03f * std::sin(t * 1.3f);
    picture->SetLocalScale({zoom, zoom, 1});
    picture->GetComponent<RectTransform>()->SetAnchoredPosition({12 * std::sin(t * 0.5f), 0});
  }
  if (Object* hero = hero_.Get()) {
    hero->GetComponent<RectTransform>()->SetAnchoredPosition(
        {380 * std::sin(t * 0.6f), -40 + 90 * std::sin(t * 1.2f)});
    float tilt = 8 * std::cos(t * 1.2f);
    hero->SetLocalEulerAngles({0, 0, tilt});
  }
  if (Text* text = countdown_.Get(); text && text->text != countdown) text->text = countdown;
  if (Image* bar = progress_.Get()) bar->SetFillAmount(progress);
}

Object* HouseOverlay::CloseButton() const {
  Object* close = close_.Get();
  return close && close->ActiveInHierarchy() ? close : nullptr;
}

Object* HouseOverlay::CreativeButton() const {
  return fullScreen_ ? creative_.Get() : nullptr;
}

Object* HouseOverlay::BannerButton() const {
  return banner_ ? bannerStrip_.Get() : nullptr;
}

}  // namespace didud
