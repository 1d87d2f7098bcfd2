#include "house_video.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "overlay_elements.h"

namespace didud {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
// The frame is 1120x630; its parts are laid out as the full creative lays them out.
constexpr float kHalfWidth = 560, kHalfHeight = 315;
constexpr glm::vec2 kTitleSize{1120, 233};
constexpr float kTitleY = 198;
constexpr glm::vec2 kHeroSize{250, 250};
constexpr glm::vec2 kPlaySize{350, 96};
constexpr float kPlayY = -243;

// The title comes in, then the hero's first pass starts, then the call to play pops up.
constexpr float kTitleIn = 0.3f, kTitleGrow = 0.7f;
constexpr float kHeroIn = 0.8f, kPassSeconds = 4.6f;
constexpr float kPlayIn = 2.2f, kPlayPop = 0.45f, kPulseSeconds = 1.1f;

// Each pass of the hero swims a lane of its own: a depth, a size and a weave.
struct Lane {
  float y, scale, weave;
};
constexpr Lane kLanes[] = {{-60, 1.0f, 34}, {-110, 0.8f, 22}, {-30, 1.15f, 40}};

// Where each bubble rises (its x), how fast (pixels a second), how big and where it
// starts: fixed, so every showing plays the same video.
struct BubbleTrack {
  float x, speed, size, start;
};
constexpr BubbleTrack kBubbleTracks[HouseVideo::kBubbles] = {
    {-500, 70, 22, 0.10f}, {-420, 95, 34, 0.55f}, {-330, 60, 18, 0.80f}, {-250, 110, 28, 0.30f},
    {-160, 80, 40, 0.65f}, {-60, 65, 20, 0.05f},  {40, 100, 26, 0.45f},  {150, 75, 36, 0.90f},
    {240, 90, 22, 0.20f},  {330, 58, 30, 0.70f},  {420, 105, 24, 0.35f}, {500, 85, 32, 0.60f},
};

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// 0 at the ends of 0..1, 1 in between, with fades `edge` long.
float FadeInOut(float u, float edge) {
  return Clamp01(std::min(u, 1 - u) / edge);
}

}  // namespace

HouseVideo::HouseVideo(Runtime& rt, Object& frame, const std::string& creative) {
  auto part = [&](const char* name, const std::string& picture, glm::vec2 size) {
    Object& object = Element(rt, frame, name, {.size = size});
    return Part{&object, &Decoration(object, picture, glm::vec4(1, 1, 1, 0))};
  };
  for (size_t i = 0; i < bubbles_.size(); ++i) {
    float size = kBubbleTracks[i].size;
    bubbles_[i] = part("Bubble", "HouseAdBubble", {size, size});
  }
  hero_ = part("Hero", "HouseAdHero_" + creative, kHeroSize);
  title_ = part("Title", "HouseAdTitle_" + creative, kTitleSize);
  play_ = part("PlayFree", "HouseAdPlay", kPlaySize);
  Animate(0);
}

void HouseVideo::Place(const Part& part, float x, float y, float scale, float alpha, float tilt) {
  Object* object = part.object.Get();
  Image* image = part.image.Get();
  if (!object || !image) return;
  object->GetComponent<RectTransform>()->SetAnchoredPosition({x, y});
  object->SetLocalScale({scale, scale, 1});
  object->SetLocalEulerAngles({0, 0, tilt});
  image->color.a = alpha;
}

void HouseVideo::Animate(float t) {
  for (size_t i = 0; i < bubbles_.size(); ++i) {
    const BubbleTrack& track = kBubbleTracks[i];
    float travel = 2 * kHalfHeight - track.size;
    float u = std::fmod(track.start + track.speed * t / travel, 1.0f);
    float wobble = 10 * std::sin(t * 1.7f + kTau * track.start);
    Place(bubbles_[i], track.x + wobble, -kHalfHeight + track.size / 2 + u * travel, 1,
          0.85f * FadeInOut(u, 0.15f));
  }

  // The hero swims left to right, fading in and out at the frame's sides, and leans into
  // its weave.
  if (t >= kHeroIn) {
    float passes = (t - kHeroIn) / kPassSeconds;
    const Lane& lane = kLanes[static_cast<size_t>(passes) % std::size(kLanes)];
    float u = passes - std::floor(passes);
    float reach = kHalfWidth - kHeroSize.x * lane.scale / 2;
    float wave = kTau * 1.5f * u;
    float y = lane.y + lane.weave * std::sin(wave);
    float slope = lane.weave * kTau * 1.5f * std::cos(wave) / (2 * reach);
    float tilt = std::atan(slope) * 180 / std::numbers::pi_v<float>;
    Place(hero_, -reach + 2 * reach * u, y, lane.scale, FadeInOut(u, 0.12f), tilt);
  } else {
    Place(hero_, 0, 0, 1, 0);
  }

  // The title springs up from small, then floats.
  float grow = Clamp01((t - kTitleIn) / kTitleGrow);
  float titleScale = 0.3f + 0.7f * EaseValue(Ease::OutBack, grow) + 0.015f * std::sin(t * 1.6f);
  Place(title_, 0, kTitleY + 4 * std::sin(t * 2.1f), titleScale, Clamp01(grow * 2));

  float pop = Clamp01((t - kPlayIn) / kPlayPop);
  float pulse = t > kPlayIn + kPlayPop ? 0.05f * std::sin(kTau * (t - kPlayIn) / kPulseSeconds) : 0;
  Place(play_, 0, kPlayY, EaseValue(Ease::OutBack, pop) + pulse, pop > 0 ? 1.0f : 0.0f);
}

}  // namespace didud
