// The prefabs the level scene instantiates. References inside a prefab name its own root
// ("/Didud"); what a prefab needs from the scene comes in through the instances' overrides.

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/level_scene/layout.h"
#include "tools/level_scene/parts.h"

namespace didud::level_scene {

// A shark is about 16 units long along +z; the parts hang where the mesh generator puts
// their pivots.
Json SharkModel(const std::string& mesh) {
  Json model = Object("Model");
  Json& body = AddChild(model, Object("joint1"));
  AddComponent(body, MeshRenderer(mesh, "body"));
  AddComponent(AddChild(body, Object("jaw", {0, -0.8, 5.0})), MeshRenderer(mesh, "jaw"));
  Json& tail = AddChild(body, Object("joint2", {0, 0, -4.0}));
  AddComponent(tail, MeshRenderer(mesh, "tail"));
  AddComponent(AddChild(tail, Object("joint3", {0, 0, -4.0})), MeshRenderer(mesh, "fin"));
  // The head, which a camera may follow: a direct child of the model, where it looks.
  AddChild(model, Object("joint4", {0, 0.5, 6.5}));
  return model;
}

namespace {

Json Shark() {
  Json shark = Object("Didud");
  SetActive(shark, false);  // the level manager switches on the chosen one
  SetTag(shark, "Car");     // where the continue offer's watched video is paid out
  AddComponent(shark, Component("DidudInputController", {{"attackSound", "Attack"}}));
  // Steering turns the transform itself, so physics must not turn it too.
  AddComponent(shark, Component("Rigidbody", {{"mass", 80},
                                              {"useGravity", false},
                                              {"freezeRotationX", true},
                                              {"freezeRotationY", true},
                                              {"freezeRotationZ", true}}));
  // The trigger reaches past the solid snout, so the shark meets what it bumps into.
  AddComponent(shark,
               Component("CapsuleCollider",
                         {{"isTrigger", true}, {"radius", 3}, {"height", 18}, {"direction", 2}}));
  AddComponent(shark,
               Component("SphereCollider", {{"center", ToJson(Vec3{0, 0, 2})}, {"radius", 2.5}}));
  AddComponent(shark, Component("CollisionDetectionScript", {{"fishEatAudio", "Bite"},
                                                             {"coinAudio", "Coin"},
                                                             {"barrelAudio", "Barrel"},
                                                             {"_audioSource", "/Didud"},
                                                             {"cageHitSound", "CageHit"},
                                                             {"cageBrakeSound", "CageBreak"},
                                                             {"didudScript", "/Didud"}}));
  AddComponent(shark, Component("CoinsCollectionScript",
                                {{"coinAudio", "Coin"}, {"_audioSource", "/Didud"}}));
  AddComponent(shark, Component("ContinueScript"));
  // The floor is the seabed less the solid sphere's radius, everywhere; the edge, just short of
  // the seabed's, so the shark never looks over it into nothing.
  AddComponent(shark, Component("WaterBoundsScript", {{"floorY", kSeabedY + 2.5},
                                                      {"ceilingY", kSurfaceY - 2},
                                                      {"halfSize", kSeabedSize / 2 - 5}}));
  AddComponent(shark, Component("Animator", {{"controller", "Shark"}}));
  AddComponent(shark, Component("AudioSource"));
  AddChild(shark, SharkModel("Shark_White"));
  // What the cameras that look for the object tagged "Car" find on it: the mini-map's
  // centre, the victory orbit's centre and where that orbit starts, behind and above.
  AddChild(shark, Object("COM"));
  AddChild(shark, Object("CenterOfMass"));
  AddChild(shark, Object("LevelCompleteCameraPos", {0, 6, -18}, {18, 0, 0}));
  return shark;
}

// Only single fish carry the tag: a school's own object is not something to eat.
// Each instance says how high above the navigation floor it swims (baseOffset) and which
// route it follows.
Json Fish() {
  Json fish = Object("Fish");
  SetTag(fish, "Fish");
  AddComponent(fish, MeshRenderer("Fish_Yellow", "body"));
  AddComponent(fish, Component("SphereCollider", {{"isTrigger", true}, {"radius", 1.5}}));
  AddComponent(fish, Component("NavMeshAgent", {{"speed", kFishSpeed},
                                                {"acceleration", 30},
                                                {"angularSpeed", 240},
                                                {"radius", 0.8},
                                                {"height", 1.5}}));
  AddComponent(fish, Component("FishMovementScript"));
  AddChild(fish, MapMarker(kFishMarker));
  return fish;
}

// Each fish circles its own copy of the school's loop, shifted by its place in the school,
// so the school keeps its shape as it goes round.
Json FishSchool() {
  Json school = Object("FishSchool");
  for (int i = 0; i < kFishPerSchool; ++i) {
    Json& fish = AddChild(school, PrefabInstance("Prefabs/Fish", "Fish", kSchoolOffsets[i]));
    Override(fish, "", "FishMovementScript",
             {{"path", "/FishSchool/Routes/Route" + std::to_string(i + 1)}});
  }
  Json& routes = AddChild(school, Object("Routes"));
  for (int i = 0; i < kFishPerSchool; ++i) {
    Json& route = AddChild(routes, Object("Route" + std::to_string(i + 1)));
    const Vec3 offset = kSchoolOffsets[i];
    for (int k = 1; k <= kFishLoopPoints; ++k) {
      const double a = 2 * std::numbers::pi * k / kFishLoopPoints;
      AddChild(route, Object("Waypoint" + std::to_string(k),
                             {offset.x + kFishLoopRadius * (1 - std::cos(a)), offset.y,
                              offset.z + kFishLoopRadius * std::sin(a)}));
    }
  }
  return school;
}

// Named in lower case: the pickups take anything whose name contains "coin".
Json Coin() {
  Json coin = Object("coin");
  AddComponent(coin, MeshRenderer("Coin", "", {1, 0.85, 0.3, 1}, 0.3));
  AddComponent(coin, Component("SphereCollider", {{"isTrigger", true}, {"radius", 1.6}}));
  AddChild(coin, MapMarker(kCoinMarker));
  return coin;
}

Json CoinRow() {
  Json row = Object("CoinRow");
  for (int i = 0; i < kCoinsPerRow; ++i)
    AddChild(row, PrefabInstance("Prefabs/Coin", "coin", {0, 0, i * kCoinSpacing}));
  return row;
}

// Children 1 and 2 (lid and band) come off when the barrel is thrown; until then it
// stands still, kinematic. The body is centred on the origin, 3.6 high and at most 1.47
// round; the lid sits on its top.
Json Barrel() {
  Json barrel = Object("Barrel");
  AddComponent(barrel, Component("Rigidbody", {{"mass", 50}, {"isKinematic", true}}));
  AddComponent(barrel, Component("CapsuleCollider", {{"radius", 1.5}, {"height", 3.7}}));
  struct Part {
    const char* name;
    const char* meshPart;
    Vec3 position;
  };
  for (Part part :
       {Part{"Body", "body", {}}, Part{"Lid", "lid", {0, 1.86, 0}}, Part{"Band", "band", {}}})
    AddComponent(AddChild(barrel, Object(part.name, part.position)),
                 MeshRenderer("Barrel", part.meshPart));
  AddChild(barrel, MapMarker(kBarrelMarker));
  return barrel;
}

Json BloodParticles() {
  Json blood = Object("BloodParticles");
  // A cloud in the water: a few wide, thin puffs that swell out of the bite, drift apart
  // slowly and spread as they fade.
  AddComponent(blood, Component("ParticleBurst", {{"count", 30},
                                                  {"lifetime", 1.9},
                                                  {"speed", 6},
                                                  {"size", 2.5},
                                                  {"growth", 3},
                                                  {"fadeIn", 0.3},
                                                  {"color", ToJson(Rgba{0.6, 0.05, 0.06, 0.16})}}));
  AddComponent(blood, Component("DestroyAfter", {{"delay", 2}}));
  return blood;
}

}  // namespace

std::vector<PrefabFile> BuildPrefabs() {
  return {{"Shark", Shark()},
          {"Fish", Fish()},
          {"FishSchool", FishSchool()},
          {"Coin", Coin()},
          {"CoinRow", CoinRow()},
          {"Barrel", Barrel()},
          {"BloodParticles", BloodParticles()}};
}

}  // namespace didud::level_scene
