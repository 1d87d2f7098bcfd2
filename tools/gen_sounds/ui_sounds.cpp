#include <cmath>

#include "tools/gen_sounds/sounds.h"

namespace didud::tools {

namespace {

// A bright bell-like note: sine with a soft octave above, for dings and arpeggios.
Samples Ding(double note, double ring, float octave = 0.3f) {
  return Struck(NoteHz(note), ring * 4,
                {{1, 1, ring}, {2, octave, ring * 0.4}, {3, 0.08f, ring * 0.2}});
}

// A tiny pitched tick: the onset of a sine that dies in a few milliseconds.
Samples Tick(double hz, double decay) {
  Samples out = Silence(decay * 6);
  Oscillator osc(Wave::Sine);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = osc.Next(hz * (1 + 0.5 * Ping(double(i) / kSampleRate, decay))) *
             Ping(double(i) / kSampleRate, decay, 0.0003);
  return out;
}

Samples Swoosh(double fromHz, double toHz) {
  Random random(fromHz < toHz ? 11 : 12);
  Envelope shape{.attack = 0.18, .decay = 0.05, .sustain = 0.8f, .release = 0.22};
  Samples out = NoiseSweep(0.45, fromHz, toHz, 1.2, shape, random);
  ToneDef hum{.hz = fromHz * 0.6, .held = 0.3, .envelope = shape, .glideToHz = toHz * 0.3};
  MixAt(out, Tone(hum), 0, 0.15f);
  return out;
}

}  // namespace

Samples MakeClick() {
  Samples out = Tick(1900, 0.006);
  MixAt(out, Tick(950, 0.01), 0, 0.5f);
  FinishShort(out, 0.6f);
  return out;
}

Samples MakeLetterClick() {
  Samples out = Tick(3200, 0.003);
  FinishShort(out, 0.35f);
  return out;
}

Samples MakeCoin() {
  // Two rising notes a fourth apart, the second left to ring.
  Samples out = Silence(0.7);
  Samples first = Ding(83, 0.05);  // B5
  first.resize(Frames(0.09));
  FadeEdges(first, 0, 0.01);
  MixAt(out, first, 0);
  MixAt(out, Ding(88, 0.18), 0.08);  // E6
  FinishShort(out);
  return out;
}

Samples MakeDialogIn() {
  Samples out = Swoosh(350, 2400);
  FinishShort(out, 0.45f);
  return out;
}

Samples MakeDialogOut() {
  Samples out = Swoosh(2400, 350);
  FinishShort(out, 0.45f);
  return out;
}

Samples MakeStar() {
  // A quick shower of high pentatonic pings, each a little later and softer.
  constexpr double kNotes[] = {96, 100, 103, 105, 108, 103, 108, 112};
  Samples out = Silence(1.0);
  Random random(7);
  for (int i = 0; i < 8; ++i)
    MixAt(out, Ding(kNotes[i], 0.09, 0.15f), 0.035 * i + random.Range(0, 0.01),
          float(1 - 0.08 * i));
  FinishShort(out, 0.6f);
  return out;
}

Samples MakeChime() {
  // A soft major triad of bells, struck upward.
  const std::vector<Partial> bell = {
      {1, 1, 0.5}, {2.01, 0.35, 0.25}, {3.0, 0.12, 0.12}, {4.2, 0.06, 0.06}};
  Samples out = Silence(1.8);
  constexpr double kNotes[] = {84, 88, 91};
  for (int i = 0; i < 3; ++i) MixAt(out, Struck(NoteHz(kNotes[i]), 1.6, bell), 0.06 * i);
  FinishShort(out, 0.6f);
  return out;
}

Samples MakeUnlock() {
  constexpr double kNotes[] = {72, 76, 79, 84};
  Samples out = Silence(1.0);
  for (int i = 0; i < 4; ++i) {
    ToneDef pluck{.hz = NoteHz(kNotes[i]),
                  .held = i == 3 ? 0.35 : 0.08,
                  .wave = Wave::Triangle,
                  .envelope = {.attack = 0.004, .decay = 0.2, .sustain = 0.4f, .release = 0.25}};
    MixAt(out, Tone(pluck), 0.075 * i);
    MixAt(out, Ding(kNotes[i] + 12, 0.08, 0.1f), 0.075 * i, 0.25f);
  }
  FinishShort(out);
  return out;
}

Samples MakeVictory() {
  // Brassy saws: a three-note pickup into a held major chord.
  struct Note {
    double at, held, note;
  };
  constexpr Note kNotes[] = {{0, 0.11, 67},  {0.13, 0.11, 72}, {0.26, 0.11, 76}, {0.4, 0.9, 79},
                             {0.4, 0.9, 76}, {0.4, 0.9, 72},   {0.4, 0.9, 60}};
  Samples out = Silence(1.9);
  for (const Note& n : kNotes) {
    ToneDef brass{.hz = NoteHz(n.note),
                  .held = n.held,
                  .wave = Wave::Saw,
                  .envelope = {.attack = 0.02, .decay = 0.15, .sustain = 0.7f, .release = 0.4},
                  .vibratoHz = n.held > 0.5 ? 5.5 : 0,
                  .vibratoCents = 12,
                  .lowPassHz = 2600};
    MixAt(out, Tone(brass), n.at);
  }
  MixAt(out, Ding(91, 0.3, 0.2f), 0.4, 0.5f);
  FinishShort(out);
  return out;
}

}  // namespace didud::tools
