/*
 * Builds the banner and the full-screen ad as two separate object trees in the runtime and keeps
 * only weak handles to their parts. Each show call first tears down its own predecessor, builds
 * the new tree from the root down and stores the root's handle last. From then on Animate drives
 * the full-screen tree: it switches the close button, and while video_ is set it also moves the
 * promotion, the countdown and the bar.
 */
#include "house_overlay.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "house_video.h"
#include "overlay_elements.h"

namespace didud {

namespace {

constexpr glm::vec2 kCreativeSize{1120, 630};  // 16:9 on the 1280x720 layout
constexpr glm::vec4 kBackdrop{0.01f, 0.04f, 0.12f, 0.94f};
constexpr glm::vec4 kPill{0.02f, 0.08f, 0.2f, 0.8f};
constexpr glm::vec4 kBadge{1.0f, 0.8f, 0.2f, 1.0f};

// Get gives null once the object is gone, so a root destroyed elsewhere is skipped; the reset
// makes a second call do nothing.
void Drop(Runtime& rt, Weak<Object>& root) {
  if (Object* object = root.Get()) rt.Destroy(*object);
  root.Reset();
}

}  // namespace

HouseOverlay::HouseOverlay(Runtime& runtime) : runtime_(runtime) {}

// The roots belong to the runtime and are kept alive across scenes, so they would outlast this
// object if not destroyed here. The runtime must therefore outlive the overlay.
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
  // The height comes in screen pixels but elements are sized in layout units, hence the division:
  // at a canvas scale of 1.5, 90 pixels become 60 units. The width of 0 adds nothing to anchors
  // that already span the screen.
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
  Object& root = Root("HouseAdOverlay");
  // The backdrop takes every pointer that misses the parts above it; it is drawn only
  // round the creative, which covers the rest, so no pixel is painted twice.
  Object& backdrop = Element(runtime_, root, "Backdrop",
                             {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  Picture(backdrop, "", glm::vec4(0));
  const glm::vec2 half = kCreativeSize / 2.0f;
  // With anchors apart, size is added to the span between them, so a negative one shortens the
  // bar. On 1280x720 the top and bottom bars get 360 - 315 = 45 units of height, the side bars 640
  // - 560 = 80 of width.
  for (const Place& bar : {
           Place{.anchorMin = {0, 0.5f},
          .anchorMax = {1, 1},
          .pivot = {0.5f, 1},
          .size = {0, -half.y}},
           Place{.anchorMin = {0, 0},
           .anchorMax = {1, 0.5f},
           .pivot = {0.5f, 0},
           .size = {0, -half.y}},
           Place{.anchorMin = {0, 0.5f},
           .anchorMax = {0.5f, 0.5f},
           .pivot = {0, 0.5f},
           .size = {-half.x, kCreativeSize.y}},
           Place{.anchorMin = {0.5f, 0.5f},
           .anchorMax = {1, 0.5f},
           .pivot = {1, 0.5f},
           .size = {-half.x, kCreativeSize.y}},
       })
    Decoration(Element(runtime_, backdrop, "Margin", bar), "", kBackdrop);

  // A video plays in the creative's frame over its sea; an interstitial shows it whole.
  Object& picture = Element(runtime_, root, "Creative", {.size = kCreativeSize});
  Picture(picture, (rewarded ? "HouseAdScene_" : "HouseAd_") + creative);
  OnClick(picture, std::move(taps.creative));
  creative_ = &picture;

  Object& badge = Element(runtime_, root, "AdBadge", {.size = {64, 36}, .at = {-580, 325}});
  Decoration(badge, "", kBadge);
  Label(Element(runtime_, badge, "AdBadgeText", {.size = {64, 36}}), "Ad", 24,
        {0.1f, 0.1f, 0.1f, 1});

  video_.reset();
  if (rewarded) {
    // The video's parts are decorations, so a tap on them still reaches the click handler on the
    // picture beneath.
    video_ = std::make_unique<HouseVideo>(runtime_, picture, creative);
    Object& pill = Element(runtime_, root, "CountdownPill", {.size = {320, 56}, .at = {0, 322}});
    Decoration(pill, "", kPill);
    countdown_ =
        &Label(Element(runtime_, pill, "Countdown", {.size = {320, 56}}), "", 30, glm::vec4(1));
    // Pivoted on its left edge at -560, half the creative's width, so the bar lines up with the
    // creative; it spans y -327 to -317, just under the bottom edge at -315.
    Object& bar = Element(runtime_, root, "Progress",
                          {.pivot = {0, 0.5f}, .size = {kCreativeSize.x, 10}, .at = {-560, -322}});
    progress_ = &Decoration(bar, "", {1.0f, 0.85f, 0.2f, 1.0f});
  }

  Object& close = Element(runtime_, root, "CloseButton", {.size = {72, 72}, .at = {590, 322}});
  Picture(close, "Button_Close");
  OnClick(close, std::move(taps.close));
  close.SetActive(rewarded);  // an interstitial's waits, from the frame it comes up in
  close_ = &close;
  fullScreen_ = &root;
}

void HouseOverlay::CloseFullScreen() {
  // Animate takes a null video_ to mean there is no countdown or bar to update, so it is cleared
  // along with the tree.
  video_.reset();
  Drop(runtime_, fullScreen_);
}

void HouseOverlay::Animate(double seconds, bool closable, const std::string& countdown,
                           float progress) {
  if (Object* close = close_.Get()) close->SetActive(closable);
  // An interstitial has only its close button to update.
  if (!video_) return;
  video_->Animate(static_cast<float>(seconds));
  if (Text* text = countdown_.Get(); text && text->text != countdown) text->text = countdown;
  if (Image* bar = progress_.Get()) bar->SetFillAmount(progress);
}

Object* HouseOverlay::CloseButton() const {
  Object* close = close_.Get();
  // Null while the button is switched off, as an interstitial's is until Animate gets closable as
  // true.
  return close && close->ActiveInHierarchy() ? close : nullptr;
}

Object* HouseOverlay::CreativeButton() const {
  // Drop clears the root's handle at once, so this answers null after a close whatever creative_
  // still holds.
  return fullScreen_ ? creative_.Get() : nullptr;
}

Object* HouseOverlay::BannerButton() const {
  return banner_ ? bannerStrip_.Get() : nullptr;
}

}  // namespace didud
