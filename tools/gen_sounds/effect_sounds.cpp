/*
 * Builds short effects by mixing a few ingredients into one buffer: falling thumps, chopped noise,
 * struck metal and swept noise. Each Make function seeds its own Random with a fixed number and
 * draws from it in sequence, so reordering the calls that take it changes the sound. FinishShort
 * rescales the result last, so the gains before it matter only relative to one another.
 */
#include <cmath>

#include "tools/gen_sounds/sounds.h"

namespace didud::tools {

namespace {

// A falling sine: the body of every knock and bite.
Samples Thump(double fromHz, double toHz, double decay) {
  // After six decay times the level is e^-6, about 0.25%, so little is lost by stopping there.
  Samples out = Silence(decay * 6);
  Oscillator osc(Wave::Sine);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    // The pitch settles twice as fast as the level fades: from 180 to 70 Hz with a decay of 0.05,
    // it is near 110 Hz after 25 ms.
    out[i] = osc.Next(toHz + (fromHz - toHz) * std::exp(-t / (decay * 0.5))) * Ping(t, decay);
  }
  return out;
}

// Noise chopped into random grains: teeth on something brittle.
Samples Crunch(double seconds, double centreHz, Random& random) {
  Samples out = WhiteNoise(seconds, random);
  Filter filter;
  float grain = 1;
  for (size_t i = 0; i < out.size(); ++i) {
    // A new loudness every 220 samples, about 5 ms.
    if (i % 220 == 0) grain = float(random.Range(0.2, 1.0));
    const double t = double(i) / kSampleRate;
    out[i] = filter.Next(out[i], centreHz, 0.9).band * grain * Ping(t, seconds * 0.3, 0.003);
  }
  return out;
}

// Metal struck once; `size` above 1 is a bigger, lower piece.
Samples Clank(double size, Random& random) {
  const std::vector<Partial> bar = {
      {1, 1, 0.22}, {2.63, 0.7, 0.14}, {4.41, 0.5, 0.09}, {6.12, 0.35, 0.06}, {8.3, 0.2, 0.04}};
  Samples out = Struck(520 / size, 0.9 * size, bar);
  Samples hit = WhiteNoise(0.03, random);
  FadeEdges(hit, 0, 0.03);
  MixAt(out, hit, 0, 0.6f);
  return out;
}

}  // namespace

Samples MakeBite() {
  Random random(21);
  Samples out = Silence(0.36);
  for (double at : {0.0, 0.13}) {
    MixAt(out, Crunch(0.16, 1500, random), at, 1.4f);
    // The second thump would end at 0.13 + 0.3 = 0.43 s; MixAt drops what lies past 0.36 s and
    // FinishShort fades the cut.
    MixAt(out, Thump(180, 70, 0.05), at, 0.9f);
  }
  FinishShort(out);
  return out;
}

Samples MakeAttack() {
  Random random(22);
  Samples out = Silence(0.45);
  MixAt(out,
        NoiseSweep(0.26, 400, 3000, 1.5, {.attack = 0.2, .decay = 0.01, .release = 0.05}, random),
        0);
  // The snap of the jaws at the end of the lunge.
  MixAt(out, Thump(320, 90, 0.035), 0.24, 0.9f);
  MixAt(out, Crunch(0.06, 2600, random), 0.24, 0.8f);
  FinishShort(out);
  return out;
}

Samples MakeCageHit() {
  Random random(23);
  Samples out = Clank(1, random);
  MixAt(out, Thump(150, 80, 0.06), 0, 0.5f);
  FinishShort(out);
  return out;
}

Samples MakeCageBreak() {
  Random random(24);
  Samples out = Silence(1.6);
  // Bars giving way one after another, then falling.
  constexpr double kAt[] = {0, 0.05, 0.12, 0.22, 0.38, 0.55};
  for (int i = 0; i < 6; ++i)
    MixAt(out, Clank(random.Range(0.8, 1.6), random), kAt[i], float(1 - 0.1 * i));
  Samples crash = WhiteNoise(1.2, random);
  Filter filter;
  for (size_t i = 0; i < crash.size(); ++i)
    crash[i] = filter.Next(crash[i], 2500, 0.6).low * Ping(double(i) / kSampleRate, 0.25);
  MixAt(out, crash, 0, 0.8f);
  MixAt(out, Thump(120, 45, 0.15), 0, 1.2f);
  FinishShort(out);
  return out;
}

Samples MakeBarrel() {
  Random random(25);
  Samples out = Thump(110, 55, 0.14);
  out.resize(Frames(0.7));
  // The air inside rings at a couple of low modes.
  Samples body = WhiteNoise(0.5, random);
  // Each mode needs its own filter, since a Filter carries state between samples; the high q of 8
  // makes them ring.
  Filter low, high;
  for (size_t i = 0; i < body.size(); ++i) {
    const float s = body[i] * Ping(double(i) / kSampleRate, 0.08);
    body[i] = low.Next(s, 190, 8).band + 0.6f * high.Next(s, 310, 8).band;
  }
  MixAt(out, body, 0, 1.5f);
  FinishShort(out);
  return out;
}

Samples MakeWhoosh() {
  Random random(26);
  Samples out =
      NoiseSweep(0.3, 200, 1400, 1.0, {.attack = 0.28, .decay = 0.01, .release = 0.02}, random);
  Samples tail =
      NoiseSweep(0.35, 1400, 250, 1.0, {.attack = 0.01, .decay = 0.05, .release = 0.3}, random);
  Samples whole = Silence(0.65);
  MixAt(whole, out, 0);
  // Starts just as the rise peaks and begins its 0.02 s release, so the two join without a gap.
  MixAt(whole, tail, 0.28);
  FinishShort(whole, 0.6f);
  return whole;
}

}  // namespace didud::tools
