#include <cmath>
#include <numbers>

#include "tools/gen_sounds/sounds.h"

namespace didud::tools {

namespace {

constexpr double kLoopSeconds = 10;
constexpr double kCrossfadeSeconds = 1;

// One bubble: a sine that rises as it shrinks, the sound of a bubble leaving a vent.
Samples Bubble(double hz, double seconds) {
  Samples out = Silence(seconds);
  Oscillator osc(Wave::Sine);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    out[i] = osc.Next(hz * (1 + 2.5 * t / seconds)) * Ping(t, seconds * 0.3, 0.004);
  }
  FadeEdges(out, 0, 0.01);
  return out;
}

// Slow motions whose whole cycles fit the loop, so they are where they started at its end.
double Swell(double t) {
  const double w = 2 * std::numbers::pi / kLoopSeconds;
  return 0.65 + 0.2 * std::sin(2 * w * t) + 0.15 * std::sin(3 * w * t + 1);
}

}  // namespace

Samples MakeOceanAmbience() {
  Random random(31);
  Samples out = WhiteNoise(kLoopSeconds + kCrossfadeSeconds, random);
  Filter deep, hiss;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double swell = Swell(t);
    const float noise = out[i];
    out[i] = float(swell) * deep.Next(noise, 250 + 350 * swell, 0.8).low +
             0.04f * hiss.Next(noise, 3000, 0.7).band;
  }
  CrossfadeLoop(out, kCrossfadeSeconds);
  // Bubbles go in after the fold, wrapping round, so none is cut at the seam.
  for (int i = 0; i < 34; ++i) {
    const double at = random.Range(0, kLoopSeconds);
    MixAt(out, Bubble(random.Range(300, 900), random.Range(0.04, 0.12)), at,
          float(random.Range(0.02, 0.07)), true);
  }
  Normalise(out, 0.5f);
  return out;
}

}  // namespace didud::tools
