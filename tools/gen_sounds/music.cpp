#include <cmath>
#include <map>

#include "tools/gen_sounds/sounds.h"

namespace didud::tools {

namespace {

// A calm tune in C: 90 beats a minute, twelve bars of four beats, 32 s that loop.
constexpr double kBeat = 60.0 / 90;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 12;
constexpr double kLoopSeconds = kBeat * kBeatsPerBar * kBars;

// Cmaj7, Am7, Fmaj7, G6, three times over.
constexpr int kChords[4][4] = {
    {48, 52, 55, 59}, {45, 48, 52, 55}, {41, 45, 48, 52}, {43, 47, 50, 52}};

struct Note {
  double beat;  ///< from the start of the loop
  double beats;
  int note;
};

// The melody, two phrases a pass, a little higher in the second and resolved in the third.
constexpr Note kMelody[] = {
    {0, 1.5, 76},  {1.5, 0.5, 79},  {2, 1, 81},      {3, 1, 79},    {4, 2, 76},      {6, 1, 72},
    {7, 1, 74},    {8, 1, 72},      {9, 1, 69},      {10, 0.5, 72}, {10.5, 0.5, 74}, {11, 1, 76},
    {12, 3, 74},   {16, 1.5, 79},   {17.5, 0.5, 81}, {18, 1, 79},   {19, 1, 76},     {20, 2, 84},
    {22, 1, 81},   {23, 1, 79},     {24, 1, 81},     {25, 1, 79},   {26, 1, 76},     {27, 1, 74},
    {28, 1, 76},   {29, 1, 74},     {30, 2, 71},     {32, 1, 76},   {33, 1, 79},     {34, 2, 84},
    {36, 1.5, 81}, {37.5, 0.5, 79}, {38, 2, 76},     {40, 1, 81},   {41, 1, 77},     {42, 1, 76},
    {43, 1, 72},   {44, 2, 74},     {46, 1, 67},     {47, 1, 71},
};

double At(double beat) {
  return beat * kBeat;
}

// Three detuned saws, softened: a warm pad under everything.
Samples Pad(int note, double held) {
  Samples out = Silence(held + 1.6);
  for (double cents : {-7.0, 0.0, 6.0}) {
    ToneDef voice{.hz = NoteHz(note + cents / 100),
                  .held = held,
                  .wave = Wave::Saw,
                  .envelope = {.attack = 0.7, .decay = 0.5, .sustain = 0.8f, .release = 1.6},
                  .vibratoHz = 0.3 + cents / 60,
                  .vibratoCents = 4,
                  .lowPassHz = 900};
    MixAt(out, Tone(voice), 0, 1.0f / 3);
  }
  return out;
}

Samples Bass(int note, double held) {
  ToneDef pluck{.hz = NoteHz(note),
                .held = held,
                .wave = Wave::Triangle,
                .envelope = {.attack = 0.01, .decay = 0.4, .sustain = 0.5f, .release = 0.25},
                .lowPassHz = 500};
  return Tone(pluck);
}

// A soft mallet: sine with a faint octave, dying slowly.
Samples Lead(int note, double held) {
  ToneDef mallet{.hz = NoteHz(note),
                 .held = held,
                 .envelope = {.attack = 0.015, .decay = 0.6, .sustain = 0.45f, .release = 0.5},
                 .vibratoHz = 4.5,
                 .vibratoCents = 6};
  Samples out = Tone(mallet);
  mallet.hz *= 2;
  mallet.envelope.decay = 0.15;
  mallet.envelope.sustain = 0.1f;
  MixAt(out, Tone(mallet), 0, 0.2f);
  return out;
}

Samples Shaker(Random& random) {
  Samples out = WhiteNoise(0.08, random);
  Filter filter;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = filter.Next(out[i], 7000, 0.7).high * Ping(double(i) / kSampleRate, 0.015, 0.004);
  return out;
}

}  // namespace

Samples MakeMusic() {
  Random random(41);
  Samples pads = Silence(kLoopSeconds), bass = Silence(kLoopSeconds);
  Samples lead = Silence(kLoopSeconds), shaker = Silence(kLoopSeconds);
  const double bar = kBeat * kBeatsPerBar;
  std::map<int, Samples> padNotes;
  for (int b = 0; b < kBars; ++b) {
    const int* chord = kChords[b % 4];
    for (int i = 0; i < 4; ++i) {
      // Each pass plays the same chords: the voices are made once.
      auto [note, fresh] = padNotes.try_emplace(chord[i] + 12);
      if (fresh) note->second = Pad(chord[i] + 12, bar - 0.3);
      MixAt(pads, note->second, b * bar, 1, true);
    }
    MixAt(bass, Bass(chord[0] - 12, kBeat * 1.5), b * bar, 1, true);
    MixAt(bass, Bass(chord[0] - 12 + (b % 2 ? 7 : 12), kBeat * 0.8), b * bar + At(2.5), 0.7f, true);
    for (int eighth = 0; eighth < 8; ++eighth)
      MixAt(shaker, Shaker(random), b * bar + At(eighth * 0.5), eighth % 2 ? 0.5f : 0.25f, true);
  }
  for (const Note& n : kMelody) MixAt(lead, Lead(n.note, At(n.beats) * 0.9), At(n.beat), 1, true);
  // A dotted-eighth echo that wraps round the loop, like the sea answering.
  LoopEcho(lead, At(0.75), 0.35f, 4);

  Normalise(pads, 1);
  Normalise(bass, 1);
  Normalise(lead, 1);
  Normalise(shaker, 1);
  Samples out = Silence(kLoopSeconds);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = 0.45f * pads[i] + 0.45f * bass[i] + 0.55f * lead[i] + 0.07f * shaker[i];
  Normalise(out, 0.6f);
  return out;
}

}  // namespace didud::tools
