// The prefabs the level scene instantiates. References inside a prefab name its own root
// ("/Didud"); what a prefab needs from the scene comes in through the instances' overrides.

#include <array>

#include "tools/level_scene/layout.h"
#include "tools/level_scene/parts.h"

namespace didud::level_scene {

// A shark is about 16 units long along +z; the parts hang where the mesh generator puts
// their pivots, and joint4 is the head that the cameras follow.
Json SharkModel(const std::string& mesh) {
  Json model = Object("Model");
  Json& body = AddChild(model, Object("joint1"));
  AddComponent(body, MeshRenderer(mesh, "body"));
  AddComponent(AddChild(body, Object("jaw", {0, -0.8, 5.0})), MeshRenderer(mesh, "jaw"));
  Json& tail = AddChild(body, Object("joint2", {0, 0, -4.0}));
  AddComponent(tail, MeshRenderer(mesh, "tail"));
  AddComponent(AddChild(tail, Object("joint3", {0, 0, -4.0})), MeshRenderer(mesh, "fin"));
  AddChild(body, Object("joint4", {0, 0.5, 6.5}));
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
  // Behind and above, close enough that the shark fills the lower middle of the screen,
  // looking a little over it so that what lies ahead shows above it.
  AddComponent(AddChild(shark, Object("FollowCamera", {0, 7, -20}, {14, 0, 0})),
               Component("Camera", {{"fieldOfView", 60}, {"clearToWater", true}, {"depth", 0}}));
  // Straight down, heading up: the mini-map turns with the shark.
  AddComponent(AddChild(shark, Object("MapCamera", {0, 220, 0}, {90, 0, 0})),
               Component("Camera", {{"fieldOfView", 40},
                                    {"clearColor", ToJson(Rgba{0.05, 0.3, 0.45, 1})},
                                    {"depth", 1}}));
  return shark;
}

// Only single fish carry the tag: a school's own object is not something to eat.
Json Fish() {
  Json fish = Object("Fish");
  SetTag(fish, "Fish");
  AddComponent(fish, MeshRenderer("Fish_Yellow", "body"));
  AddComponent(fish, Component("SphereCollider", {{"isTrigger", true}, {"radius", 1.5}}));
  return fish;
}

constexpr std::array<Vec3, kFishPerSchool> kSchoolOffsets{{
    {0, 0, 0},
    {4, 1, 2},
    {-4, -1, 2},
    {2, 3, -3},
    {-2, -3, -3},
    {6, -2, -5},
    {-6, 2, -5},
    {0, 4, 4},
    {0, -4, 4},
    {3, 0, 7},
}};

Json FishSchool() {
  Json school = Object("FishSchool");
  for (Vec3 offset : kSchoolOffsets)
    AddChild(school, PrefabInstance("Prefabs/Fish", "Fish", offset));
  return school;
}

// Named in lower case: the pickups take anything whose name contains "coin".
Json Coin() {
  Json coin = Object("coin");
  AddComponent(coin, MeshRenderer("Coin", "", {1, 0.85, 0.3, 1}, 0.3));
  AddComponent(coin, Component("SphereCollider", {{"isTrigger", true}, {"radius", 1.6}}));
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
  return barrel;
}

Json BloodParticles() {
  Json blood = Object("BloodParticles");
  AddComponent(blood, Component("ParticleBurst", {{"count", 30},
                                                  {"lifetime", 1.2},
                                                  {"speed", 7},
                                                  {"size", 0.9},
                                                  {"color", ToJson(Rgba{0.7, 0, 0, 0.9})}}));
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
