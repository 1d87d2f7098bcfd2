#pragma once
// Keeps the summed mix of every sound within full scale: on a peak above the ceiling the
// gain drops at once, just enough, and then recovers smoothly, so stacked effects and
// music never clip while a mix that stays under the ceiling, one effect alone, passes
// untouched. Runs on the audio thread, over the mixer's float output.

#include <cstddef>

namespace didud {

class MixLimiter {
 public:
  /// The loudest sample the mix may reach, a little under full scale.
  static constexpr float kCeiling = 0.95f;
  /// How long the gain takes to come most of the way back after a peak.
  static constexpr float kReleaseSeconds = 0.1f;

  MixLimiter(int sampleRate, int channels);

  /// Limits `count` interleaved samples (whole frames of every channel) in place.
  void Process(float* samples, size_t count);

 private:
  int channels_;
  float recovery_;  ///< the share of the way back to 1 the gain goes in one frame
  float gain_ = 1;
};

}  // namespace didud
