/*
 * Samples keyframe tracks and moves a playhead through a clip, gathering the events it passes.
 * Poses are sampled at time, which wraps or stops at the end, while Normalized uses played, which
 * keeps growing, so it can count beyond one pass. A clip's events must be sorted, since Collect
 * stops at the first one past its range.
 */
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace didud {

namespace {

// A tiny looping clip at a high speed could wrap hundreds of times in one clamped frame;
// past this many passes the rest are skipped rather than flooding the receivers.
constexpr int kMaxPassesPerStep = 8;

void Collect(const Clip& clip, double from, double to, bool throughEnd,
             std::vector<const ClipEvent*>& fired) {
  for (const ClipEvent& event : clip.events) {
    if (event.time < from) continue;
    if (event.time > to || (event.time == to && !throughEnd)) break;
    fired.push_back(&event);
  }
}

}  // namespace

glm::vec4 Track::Sample(double time) const {
  if (times.empty()) return {};
  // Finds the first key after time, so times[i - 1] <= time < times[i] and the span is above zero.
  // At 0.1 between keys at 0 and 0.25, t is 0.4.
  auto after = std::upper_bound(times.begin(), times.end(), time);
  if (after == times.begin()) return values.front();
  if (after == times.end()) return values.back();
  size_t i = static_cast<size_t>(after - times.begin());
  double span = times[i] - times[i - 1];
  auto t = static_cast<float>((time - times[i - 1]) / span);
  const glm::vec4& a = values[i - 1];
  const glm::vec4& b = values[i];
  if (channel == Channel::Quaternion) {
    glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), t);
    return {q.x, q.y, q.z, q.w};
  }
  return a + (b - a) * t;
}

void Playhead::Start(const Clip* playing, bool looping) {
  clip = playing;
  loop = looping;
  time = 0;
  played = 0;
  ended = false;
}

void Playhead::Advance(double seconds, std::vector<const ClipEvent*>& fired) {
  played += seconds;
  if (!clip) return;
  double length = clip->length;
  double to = time + seconds;
  if (!loop || length <= 0) {
    if (ended) return;
    if (to >= length) {
      Collect(*clip, time, length, true, fired);
      time = length;
      ended = true;
    } else {
      Collect(*clip, time, to, false, fired);
      time = to;
    }
    return;
  }
  // With length 0.5, time 0.4 and a step of 0.3, to is 0.7: events from 0.4 through 0.5 are taken,
  // to becomes 0.2, and the last Collect takes those from 0 up to but not at 0.2.
  for (int pass = 0; to >= length; ++pass) {
    if (pass < kMaxPassesPerStep) Collect(*clip, time, length, true, fired);
    to -= length;
    time = 0;
    // Drops all remaining whole passes at once, which ends the loop.
    if (pass >= kMaxPassesPerStep) to = std::fmod(to, length);
  }
  Collect(*clip, time, to, false, fired);
  time = to;
}

double Playhead::Normalized() const {
  if (!clip || clip->length <= 0) return 1.0;
  return played / clip->length;
}

}  // namespace didud
