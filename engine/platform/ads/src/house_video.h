#pragma once
// The rewarded video's promotion, put together from its creative's parts inside the frame
// it plays in and moved by the seconds it has played: bubbles rise through the sea, the
// title springs up and floats, the hero swims across in passes at changing depths and sizes,
// and the call to play pops up and pulses. Every part stays inside the frame and lets the
// pointer through to it.

#include <array>
#include <string>

#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace didud {

class Image;

class HouseVideo {
 public:
  static constexpr int kBubbles = 12;

  /// Builds the parts as children of `frame`, whose own picture is the creative's sea.
  HouseVideo(Runtime& runtime, Object& frame, const std::string& creative);

  /// Places every part as it stands `seconds` into the video.
  void Animate(float seconds);

 private:
  struct Part {
    Weak<Object> object;
    Weak<Image> image;
  };

  void Place(const Part& part, float x, float y, float scale, float alpha, float tilt = 0);

  Part title_, hero_, play_;
  std::array<Part, kBubbles> bubbles_;
};

}  // namespace didud
