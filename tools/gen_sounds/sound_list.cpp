/*
 * Pairs each sound's name with the function that makes it, and gives short sounds their common
 * finish.
 */
#include "tools/gen_sounds/sounds.h"

namespace didud::tools {

const std::vector<SoundRecipe>& AllSounds() {
  // Static, so references to the recipes outlive the call; the generator's main captures them in
  // its lambdas.
  static const std::vector<SoundRecipe> sounds = {
      {"Click", MakeClick},         {"LetterClick", MakeLetterClick},
      {"Coin", MakeCoin},           {"DialogIn", MakeDialogIn},
      {"DialogOut", MakeDialogOut}, {"Star", MakeStar},
      {"Chime", MakeChime},         {"Unlock", MakeUnlock},
      {"Victory", MakeVictory},     {"Bite", MakeBite},
      {"Attack", MakeAttack},       {"CageHit", MakeCageHit},
      {"CageBreak", MakeCageBreak}, {"Barrel", MakeBarrel},
      {"Whoosh", MakeWhoosh},       {"OceanAmbience", MakeOceanAmbience},
      {"Music", MakeMusic},
  };
  return sounds;
}

void FinishShort(Samples& sound, float peak) {
  // Scaled first, so the fades can only lower the peak.
  Normalise(sound, peak);
  FadeEdges(sound, 0.002, 0.015);
}

}  // namespace didud::tools
