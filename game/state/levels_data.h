#pragma once
// The fixed table of per-level constants: time limit, coin reward and objective text.
// Callers construct one whenever they need a value; placed in a scene, it also switches
// on the child of its object that holds the current level's content.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class LevelsData : public Component {
 public:
  static constexpr const char* kTypeName = "LevelsData";
  static void Describe(TypeBuilder<LevelsData>& type);

  LevelsData();

  int totalLevels = 0;
  std::vector<float> levelTimeArray;              ///< seconds; index = level number - 1
  std::vector<int> levelCoinsArray;               ///< index = level number - 1
  std::vector<std::string> levelObjectivesArray;  ///< challenge levels only

  /// Index 0..10 (level number - 1); 0 outside the table.
  float GetLevelTime(int levelNum) const;
  /// The same table as GetLevelTime.
  float GetLevelBestTime(int levelNum) const;
  /// Index 0..10; 0 outside the table.
  int GetLevelCoins(int levelNum) const;
  /// The level number itself, 1..10; empty outside the table (the free mode has none).
  std::string GetLevelObjective(int levelNum) const;

  void OnCreated() override;
};

}  // namespace didud
