#pragma once
// Every sound the game plays, each made from code alone: the same bytes on every run.

#include <vector>

#include "tools/gen_sounds/synth.h"

namespace didud::tools {

struct SoundRecipe {
  const char* name;  ///< the catalogue's name; the file is NAME.wav
  Samples (*make)();
};

const std::vector<SoundRecipe>& AllSounds();

// Interface sounds (ui_sounds.cpp).
Samples MakeClick();
Samples MakeLetterClick();
Samples MakeCoin();
Samples MakeDialogIn();
Samples MakeDialogOut();
Samples MakeStar();
Samples MakeChime();
Samples MakeUnlock();
Samples MakeVictory();

// The sea's knocks and bites (effect_sounds.cpp).
Samples MakeBite();
Samples MakeAttack();
Samples MakeCageHit();
Samples MakeCageBreak();
Samples MakeBarrel();
Samples MakeWhoosh();

// Loops.
Samples MakeOceanAmbience();
Samples MakeMusic();

/// Short sounds end here: peaks at -3 dB, 2 ms in and 15 ms out so no edge clicks.
void FinishShort(Samples& sound, float peak = 0.7f);

}  // namespace didud::tools
