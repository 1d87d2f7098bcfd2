/*
 * Fills the per-level tables in the constructor and reads them through At, which answers an index
 * outside a table with zero or an empty text. The time and coin getters take the index itself, the
 * objective getter the level number: level 3 is asked for as 2 in the former and as 3 in the
 * latter.
 */
#include "game/state/levels_data.h"

#include "engine/core/object.h"
#include "game/state/constansts.h"

namespace didud {

void LevelsData::Describe(TypeBuilder<LevelsData>& type) {
  // The tables are built into the game: shown in dumps, never set from a scene file.
  type.State("totalLevels", &LevelsData::totalLevels)
      .State("levelTimeArray", &LevelsData::levelTimeArray)
      .State("levelCoinsArray", &LevelsData::levelCoinsArray)
      .State("levelObjectivesArray", &LevelsData::levelObjectivesArray);
}

LevelsData::LevelsData()
    : levelTimeArray{120, 200, 180, 235, 390, 240, 350, 430, 380, 300, 10000},
      levelCoinsArray{100, 200, 300, 400, 500, 550, 600, 650, 700, 750, 800},
      levelObjectivesArray{"RESCUE DIDUD FROM CAGE!",
                           "FIND THE GOLD CHEST",
                           "EAT 60 FISH BEFORE TIME RUNS OUT!",
                           "COLLECT 20 COINS BEFORE TIME RUNS OUT!",
                           "KILL THE DIVER BEFORE HE RUN AWAY!",
                           "THROW ALL OIL BARRELS OUT OF OCEAN",
                           "EAT 80 FISH AND COLLECT 20 COINS",
                           "CHASE CROCODILE AND KILL IT!",
                           "EAT 100 FISH AND COLLECT 20 COINS",
                           "RESCUE BABY DIDUD!"} {}

namespace {
template <class T>
T At(const std::vector<T>& table, int index) {
  return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : T{};
}
}  // namespace

float LevelsData::GetLevelTime(int levelNum) const {
  return At(levelTimeArray, levelNum);
}
float LevelsData::GetLevelBestTime(int levelNum) const {
  return At(levelTimeArray, levelNum);
}
int LevelsData::GetLevelCoins(int levelNum) const {
  return At(levelCoinsArray, levelNum);
}
std::string LevelsData::GetLevelObjective(int levelNum) const {
  // Level 1 reads slot 0; the free mode's 11 reads slot 10, just past the ten texts, and gets an
  // empty one.
  return At(levelObjectivesArray, levelNum - 1);
}

void LevelsData::OnCreated() {
  // The children must stand in level order, child 0 for level 1. levelNum is read only here, so it
  // must be set before this component is created.
  if (Object* content = Owner().Child(static_cast<size_t>(Constansts::levelNum - 1)))
    content->SetActive(true);
}

}  // namespace didud
