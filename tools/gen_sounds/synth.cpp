/*
 * Makes and shapes sample buffers. The instruments run sample by sample: an oscillator or noise,
 * sometimes a filter, then a level curve. The mixing, fading and loop functions then work on whole
 * buffers in place. Oscillator and Filter carry state from call to call, so each voice needs its
 * own, called once a sample in order.
 */
#include "tools/gen_sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace didud::tools {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The polyBLEP correction that rounds off a saw's jump over one sample either side.
double Blep(double phase, double step) {
  // Climbs from -1 at the wrap to 0 one step later; the branch below climbs from 0 to 1 just
  // before the wrap. Subtracted from the saw, this puts the sample at phase 0 on 0 instead of -1.
  if (phase < step) {
    double x = phase / step;
    return x + x - x * x - 1;
  }
  if (phase > 1 - step) {
    double x = (phase - 1) / step;
    return x * x + x + x + 1;
  }
  return 0;
}

}  // namespace

int Frames(double seconds) {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

Samples Silence(double seconds) {
  return Samples(Frames(seconds), 0.0f);
}

double NoteHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

float Oscillator::Next(double hz) {
  const double step = std::clamp(hz / kSampleRate, 0.0, 0.5);
  const double p = phase_;
  phase_ += step;
  phase_ -= std::floor(phase_);
  switch (wave_) {
    case Wave::Sine:
      return float(std::sin(kTwoPi * p));
    case Wave::Triangle:
      return float(4 * std::abs(p - 0.5) - 1);
    case Wave::Saw:
      return float(2 * p - 1 - Blep(p, step));
  }
  return 0;
}

// A note let go early falls from the level it had reached: with an attack of 0.2 and `held` at
// 0.1, from 0.5. Stages of zero length fail their comparisons, so they never divide by zero.
float Envelope::At(double t, double held) const {
  auto level = [&](double s) {
    if (s < attack) return float(s / attack);
    if (s < attack + decay) return float(1 - (1 - sustain) * (s - attack) / decay);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < held) return level(t);
  if (t >= held + release) return 0;
  return level(held) * float(1 - (t - held) / release);
}

float Ping(double t, double seconds, double attack) {
  if (t < 0) return 0;
  float rise = t < attack ? float(t / attack) : 1.0f;
  return rise * float(std::exp(-t / seconds));
}

Filter::Out Filter::Next(float in, double hz, double q) {
  // Most filters hold still, and the tangent is the costly part of a sample.
  if (hz != hz_ || q != q_) {
    hz_ = hz;
    q_ = q;
    // The cut-off is kept within 10 to 19845 Hz, as the tangent runs off to infinity at half the
    // sample rate.
    const double g =
        std::tan(std::numbers::pi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate);
    k_ = 1 / q;
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  const double k = k_, a1 = a1_, a2 = a2_, a3 = a3_;
  const double v3 = in - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {float(v2), float(v1), float(in - k * v1 - v2)};
}

Samples WhiteNoise(double seconds, Random& random) {
  Samples noise(Frames(seconds));
  for (float& s : noise) s = random.Signed();
  return noise;
}

void MixAt(Samples& into, const Samples& sound, double atSeconds, float gain, bool wrap) {
  if (into.empty()) return;
  const long size = long(into.size());
  long at = Frames(atSeconds);
  for (size_t i = 0; i < sound.size(); ++i, ++at) {
    // The second modulo brings negative positions round too: -5 in 100 gives 95. Without `wrap`,
    // samples outside the buffer are dropped.
    long to = wrap ? ((at % size) + size) % size : at;
    if (to >= 0 && to < size) into[to] += gain * sound[i];
  }
}

void FadeEdges(Samples& sound, double inSeconds, double outSeconds) {
  const size_t fadeIn = std::min<size_t>(Frames(inSeconds), sound.size());
  const size_t fadeOut = std::min<size_t>(Frames(outSeconds), sound.size());
  for (size_t i = 0; i < fadeIn; ++i) sound[i] *= float(i) / float(fadeIn);
  for (size_t i = 0; i < fadeOut; ++i) sound[sound.size() - 1 - i] *= float(i) / float(fadeOut);
}

void Normalise(Samples& sound, float peak) {
  float loudest = 0;
  for (float s : sound) loudest = std::max(loudest, std::abs(s));
  // Silence is left alone, which avoids dividing by zero.
  if (loudest > 0)
    for (float& s : sound) s *= peak / loudest;
}

void LoopEcho(Samples& loop, double delaySeconds, float feedback, int taps) {
  // The taps read a copy, so echoes are not echoed again; a feedback of 0.35 gives 0.35, 0.12,
  // 0.04.
  const Samples dry = loop;
  float gain = 1;
  for (int tap = 1; tap <= taps; ++tap) {
    gain *= feedback;
    MixAt(loop, dry, delaySeconds * tap, gain, true);
  }
}

void CrossfadeLoop(Samples& sound, double seconds) {
  const size_t fade = std::min<size_t>(Frames(seconds), sound.size() / 2);
  const size_t length = sound.size() - fade;
  for (size_t i = 0; i < fade; ++i) {
    float t = float(i) / float(fade);
    // At i = 0 this is purely sound[length], which followed the new last sample, so the loop point
    // is continuous. Folding 11 s by 1 s leaves 10 s.
    sound[i] = sound[i] * t + sound[length + i] * (1 - t);
  }
  sound.resize(length);
}

Samples Tone(const ToneDef& tone) {
  Samples out = Silence(tone.held + tone.envelope.release);
  Oscillator osc(tone.wave);
  Oscillator wobble(Wave::Sine);
  Filter filter;
  // A few cents either way: the straight line is as good as the power and far cheaper.
  const double vibratoDepth = tone.vibratoCents / 1200 * std::numbers::ln2;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    double hz = tone.hz;
    // Raising the ratio to the elapsed share moves the pitch evenly in musical steps: 400 to 800
    // Hz passes 566 halfway.
    if (tone.glideToHz > 0) hz *= std::pow(tone.glideToHz / tone.hz, std::min(t / tone.held, 1.0));
    if (tone.vibratoHz > 0) hz *= 1 + vibratoDepth * wobble.Next(tone.vibratoHz);
    float s = osc.Next(hz);
    if (tone.lowPassHz > 0) s = filter.Next(s, tone.lowPassHz).low;
    out[i] = s * tone.envelope.At(t, tone.held);
  }
  return out;
}

Samples NoiseSweep(double seconds, double fromHz, double toHz, double q, const Envelope& envelope,
                   Random& random) {
  Samples out = WhiteNoise(seconds, random);
  Filter filter;
  // The release is taken out of the length, so the level reaches zero as the buffer ends.
  const double held = seconds - envelope.release;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    out[i] = filter.Next(out[i], hz, q).band * envelope.At(t, held);
  }
  return out;
}

// Each partial has its own oscillator and decay and is summed in: on a base of 520 Hz, a ratio of
// 2.63 rings near 1368 Hz.
Samples Struck(double hz, double seconds, const std::vector<Partial>& partials) {
  Samples out = Silence(seconds);
  for (const Partial& partial : partials) {
    Oscillator osc(Wave::Sine);
    const double partialHz = hz * partial.ratio;
    for (size_t i = 0; i < out.size(); ++i)
      out[i] += partial.gain * Ping(double(i) / kSampleRate, partial.decay) * osc.Next(partialHz);
  }
  return out;
}

}  // namespace didud::tools
