// The seven sharks, all named "Didud" and all switched off: the level manager switches on
// the child whose index is the chosen shark. They differ in their colours and in how they
// turn, swim and bite.

#include <string>

#include "tools/level_scene/layout.h"
#include "tools/level_scene/parts.h"
#include "tools/level_scene/paths.h"

namespace didud::level_scene {

namespace {

struct ModelPart {
  const char* path;
  const char* meshPart;
};
constexpr ModelPart kModelParts[] = {
    {"Model/joint1", "body"},
    {"Model/joint1/jaw", "jaw"},
    {"Model/joint1/joint2", "tail"},
    {"Model/joint1/joint2/joint3", "fin"},
};

Json Shark(const SharkKind& kind) {
  Json shark = PrefabInstance("Prefabs/Shark", "Didud", kSharkStart);
  Override(shark, "", "DidudInputController",
           {{"rotationSpeed", kind.rotationSpeed},
            {"moveSpeed", kind.moveSpeed},
            {"strength", kind.strength},
            {"swimButton", path::kSwimButton},
            {"attackButton", path::kAttackButton},
            {"sfx", path::kSfx}});
  Override(shark, "", "ContinueScript",
           {{"timer", path::kTime}, {"gameUI", path::kGameUI}, {"timeUpImage", path::kTimeUp}});
  Override(shark, "", "CollisionDetectionScript",
           {{"bloodParticles", path::kBloodParticles},
            {"levelCompleteDialog", path::kLevelCompleteDialog},
            {"progressBarObj", path::kCageBar},
            {"progressBar", path::kCageBarFill}});
  const std::string mesh = std::string("Shark_") + kind.colour;
  for (const ModelPart& part : kModelParts)
    Override(shark, part.path, "MeshRenderer", {{"mesh", mesh}, {"part", part.meshPart}});
  return shark;
}

}  // namespace

Json BuildSharks() {
  Json sharks = Object("Sharks");
  for (const SharkKind& kind : kSharks) AddChild(sharks, Shark(kind));
  return sharks;
}

Json BuildSpawnPoint() {
  // Where the chosen shark starts, whatever its prefab says: facing level 1's cage door.
  Json spawn = Object("SpawnPoint", kSharkStart);
  AddComponent(spawn, Component("PlayerSpawnerScript"));
  return spawn;
}

}  // namespace didud::level_scene
