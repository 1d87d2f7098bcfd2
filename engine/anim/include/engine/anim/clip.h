#pragma once
// A clip: keyframed local transforms of a model's parts, a length, and events that call a
// method by name on the animated object at set times. A Playhead walks one clip and
// collects the events each step passes.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/call_arg.h"

namespace didud {

enum class Channel {
  Position,    ///< local position, scene units
  Euler,       ///< local rotation, Euler degrees (z, then x, then y), interpolated per angle
  Quaternion,  ///< local rotation, interpolated along the shortest arc
  Scale,       ///< local scale
};

/// The keys of one channel of one part; times in seconds, strictly increasing.
struct Track {
  int part = 0;  ///< index into ControllerData::parts
  Channel channel = Channel::Position;
  std::vector<double> times;
  std::vector<glm::vec4> values;  ///< xyz for vectors and angles; xyzw for quaternions

  /// Linear between the keys around `time`; the first and last keys hold outside them.
  glm::vec4 Sample(double time) const;
};

struct ClipEvent {
  double time = 0;  ///< seconds from the clip's start, 0..length
  std::string method;
  CallArg arg;
};

struct Clip {
  std::string name;
  double length = 0;  ///< seconds of one pass
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  ///< sorted by time
};

/// Where one playback of a clip is. Events fire once per pass: a step collects those whose
/// time lies in [before, after), and the step that ends a pass also collects those at its
/// very end, so a frame that jumps over an event still fires it, once.
struct Playhead {
  const Clip* clip = nullptr;  ///< null: an empty state, which only counts time
  bool loop = false;
  double time = 0;     ///< seconds into the current pass
  double played = 0;   ///< clip seconds since Start, all passes together
  bool ended = false;  ///< a non-looping pass reached its end and holds its last pose

  void Start(const Clip* playing, bool looping);
  /// Moves on by `seconds` of clip time (game seconds times the speed), appending the
  /// events passed to `fired`; they point into the clip, which lives as long as the runtime.
  void Advance(double seconds, std::vector<const ClipEvent*>& fired);
  /// Passes played so far (1.5 = halfway through the second); a clip of no length counts
  /// as one whole pass from the start.
  double Normalized() const;
};

}  // namespace didud
