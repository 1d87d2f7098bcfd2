#include "mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace didud {

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(channels, 1)),
      recovery_(1 - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void MixLimiter::Process(float* samples, size_t count) {
  const size_t frames = count / static_cast<size_t>(channels_);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * static_cast<size_t>(channels_);
    // One gain for every channel of a frame keeps the sound where it is between speakers.
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
    gain_ += (1 - gain_) * recovery_;
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    for (int c = 0; c < channels_; ++c) frame[c] *= gain_;
  }
}

}  // namespace didud
