#pragma once
// The sound generator's instruments: oscillators, envelopes, filters and a few ways to lay
// sounds into one another. Mono floats at 44100 Hz, full scale at ±1.

#include <vector>

#include "tools/common/random.h"

namespace didud::tools {

constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

int Frames(double seconds);
Samples Silence(double seconds);
/// Equal temperament, A4 = note 69 = 440 Hz.
double NoteHz(double note);

enum class Wave { Sine, Triangle, Saw };

/// Keeps its phase while the frequency moves, so glides and vibrato never click. The saw is
/// band-limited (polyBLEP) so high notes do not alias.
class Oscillator {
 public:
  explicit Oscillator(Wave wave) : wave_(wave) {}
  float Next(double hz);

 private:
  Wave wave_;
  double phase_ = 0;  // in cycles
};

/// Attack, decay to the sustain level, and release once the note is let go at `held`.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  float sustain = 1.0f;
  double release = 0.05;
  float At(double t, double held) const;
};

/// Exponential fall to 1/e every `seconds`, after a short rise that keeps the onset clean.
float Ping(double t, double seconds, double attack = 0.002);

/// The topology-preserving state-variable filter: one pass gives the low, band and high
/// outputs, and the cut-off may move every sample.
class Filter {
 public:
  struct Out {
    float low, band, high;
  };
  Out Next(float in, double hz, double q = 0.707);

 private:
  double ic1_ = 0, ic2_ = 0;
  double hz_ = -1, q_ = -1;
  double k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

Samples WhiteNoise(double seconds, Random& random);

/// Adds `sound` × `gain` into `into` from `atSeconds`; with `wrap`, what runs past the end
/// comes back in at the start, which is how loops stay seamless.
void MixAt(Samples& into, const Samples& sound, double atSeconds, float gain = 1,
           bool wrap = false);
/// Linear fades at both ends: a sound that starts or stops on a non-zero sample clicks.
void FadeEdges(Samples& sound, double inSeconds, double outSeconds);
/// Scales so the loudest sample reaches `peak` (below 1: never clips).
void Normalise(Samples& sound, float peak);
/// An echo that wraps around the buffer, for loops: each tap is `feedback` quieter.
void LoopEcho(Samples& loop, double delaySeconds, float feedback, int taps);
/// Folds the last `seconds` over the start with a crossfade; the result is that much
/// shorter and loops without a seam even through filters that have state.
void CrossfadeLoop(Samples& sound, double seconds);

/// One note: an oscillator through an envelope, optionally gliding, wobbling and darkened.
struct ToneDef {
  double hz = 440;
  double held = 0.2;  ///< seconds before the release begins
  Wave wave = Wave::Sine;
  Envelope envelope;
  double glideToHz = 0;  ///< reached at the release; 0: no glide
  double vibratoHz = 0;  ///< 0: none
  double vibratoCents = 0;
  double lowPassHz = 0;  ///< 0: unfiltered
};
/// held + release seconds long.
Samples Tone(const ToneDef& tone);

/// Band-passed noise whose centre slides exponentially from `fromHz` to `toHz`, shaped by
/// `envelope` held for the whole length (a swoosh).
Samples NoiseSweep(double seconds, double fromHz, double toHz, double q, const Envelope& envelope,
                   Random& random);

/// A struck metal or glass body: inharmonic partials, higher ones dying sooner.
struct Partial {
  double ratio;
  float gain;
  double decay;  ///< seconds to 1/e
};
Samples Struck(double hz, double seconds, const std::vector<Partial>& partials);

}  // namespace didud::tools
