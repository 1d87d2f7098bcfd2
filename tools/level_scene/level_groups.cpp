// The level manager with the ten content groups (child N-1 holds level N), the free mode's
// coins, and the ambient fish. Each group carries its own objective tracker, set up from
// the level table, on the group object itself, tagged "Level": only the switched-on group
// is found by that tag.

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/level_scene/layout.h"
#include "tools/level_scene/parts.h"
#include "tools/level_scene/paths.h"

namespace didud::level_scene {

namespace {

// The free mode's coin counter counts every pickup and never completes anything.
constexpr int kNeverReached = 1000000;

constexpr std::array<const char*, 4> kFishMeshes{"Fish_Yellow", "Fish_Blue", "Fish_Red",
                                                 "Fish_Striped"};

// What a tracker counts and the targets it completes at.
struct TrackerSetup {
  bool fish = false;
  int numOfFish = 0;
  bool coins = false;
  int numOfCoins = 0;
  bool barrels = false;
  int numOfBarrels = 0;
  Feature feature = Feature::None;
};

TrackerSetup SetupFor(const LevelPlan& level) {
  TrackerSetup setup;
  setup.fish = level.fishSchools > 0;
  setup.numOfFish = level.fishSchools * kFishPerSchool;
  setup.coins = level.coinRows > 0;
  setup.numOfCoins = level.coinRows * kCoinsPerRow;
  setup.barrels = level.feature == Feature::Barrels;
  setup.numOfBarrels = setup.barrels ? static_cast<int>(kBarrelSpots.size()) : 0;
  setup.feature = level.feature;
  // While barrels remain, each throw also asks whether the fish and coin targets are met;
  // targets of 1 on a level that counts neither keep that from ever passing.
  if (setup.barrels) setup.numOfFish = setup.numOfCoins = 1;
  return setup;
}

Json TrackerFields(const TrackerSetup& setup) {
  Json fields = {
      {"isFishEatLevel", setup.fish},
      {"fishBar", path::kFishBar},
      {"fishText", path::kFishText},
      {"numOfFish", setup.numOfFish},
      {"envFish", path::kEnvFish},
      {"whaleFishDetector", path::kWhaleDetector},
      {"isCoinsCollectLevel", setup.coins},
      {"coinsBar", path::kCoinsBar},
      {"coinsText", path::kCoinsText},
      {"numOfCoins", setup.numOfCoins},
      {"isBarrelCollectLevel", setup.barrels},
      {"barrelsBar", path::kBarrelsBar},
      {"barrelsText", path::kBarrelsText},
      {"numOfBarrels", setup.numOfBarrels},
  };
  // The health panel's presence is what marks an opponent's level. The crocodile's health
  // shows in the fight's panel beside the shark's, which needs no second bar.
  if (setup.feature == Feature::Diver) fields["diverHealthObj"] = path::kOpponentHealth;
  fields["diverHealthText"] = path::kOpponentHealthText;
  fields["diverHealthBar"] = path::kOpponentHealthBar;
  fields["healths"] = path::kHealths;
  fields["didudHealth"] = path::kDidudHealth;
  fields["bloodEffect"] = path::kBloodFlash;
  if (setup.feature == Feature::Crocodile) {
    fields["crocodileHealth"] = path::kCrocodileHealth;
    fields["crocodileScript"] = path::kCrocodile;
    fields["youWin"] = path::kYouWin;
    fields["youLose"] = path::kYouLose;
  }
  fields["fightText"] = path::kFightBanner;
  fields["mapCamera"] = path::kMiniMap;
  fields["levelCompleteDialog"] = path::kLevelCompleteDialog;
  // A loss offers to carry on first; the offer leads to the failed dialog.
  fields["levelFailedDialog"] = path::kContinueOffer;
  return fields;
}

Json Tracked(Json object, const TrackerSetup& setup) {
  SetActive(object, false);
  SetTag(object, "Level");
  AddComponent(object, Component("LevelScript", TrackerFields(setup)));
  return object;
}

Vec3 Heading(double degrees) {
  return {0, degrees, 0};
}

Json Scaled(Json object, double scale) {
  SetScale(object, {scale, scale, scale});
  return object;
}

// A loop of waypoints round the patrol's centre, the first one nearest `start`.
Json PatrolRoute(const std::string& name, const Patrol& patrol, Vec3 start) {
  Json route = Object(name);
  const double first = std::atan2(start.x - patrol.centre.x, start.z - patrol.centre.z);
  for (int k = 0; k < patrol.points; ++k) {
    const double a = first + 2 * std::numbers::pi * k / patrol.points;
    AddChild(route, Object("Waypoint" + std::to_string(k + 1),
                           {patrol.centre.x + patrol.radius * std::sin(a), patrol.centre.y,
                            patrol.centre.z + patrol.radius * std::cos(a)}));
  }
  return route;
}

Json Opponent(const std::string& name, const Placement& at, const Patrol& patrol, double radius) {
  Json opponent = Object(name, at.position, Heading(at.heading));
  AddComponent(opponent, Component("NavMeshAgent", {{"speed", patrol.speed},
                                                    {"acceleration", 20},
                                                    {"angularSpeed", 90},
                                                    {"baseOffset", at.position.y - kSeabedY},
                                                    {"radius", radius},
                                                    {"height", 4}}));
  return opponent;
}

// The colliders are sized in the scene's units, so the scale goes on the drawn parts only.
// Inside, a young shark waits behind the padlocked door; every hit shakes the cage, and the
// hit that breaks the door swings it open on its hinge and lets the young one swim out.
Json Cage() {
  const Vec3 door{kCageMeshDoor.x * kCageScale, kCageMeshDoor.y * kCageScale,
                  kCageMeshDoor.z * kCageScale};
  // Turned half round, the door's offset from the centre points back along -z.
  Json cage = Object(
      "Cage",
      {kCageDoorPosition.x + door.x, kCageDoorPosition.y - door.y, kCageDoorPosition.z + door.z},
      Heading(180));
  AddComponent(AddChild(cage, Scaled(Object("Bars"), kCageScale)), MeshRenderer("Cage", "frame"));
  // Side on to the door, so the player sees all of it through the bars.
  Json& captive = AddChild(cage, Object("Captive", {0, -1, 1}, Heading(75)));
  SetScale(captive, {kCaptiveScale, kCaptiveScale, kCaptiveScale});
  AddComponent(captive, Component("Animator", {{"controller", "Shark"}}));
  AddChild(captive, SharkModel("Shark_Bronze"));
  AddChild(cage, MapMarker(kCageMarker));

  // The door is where the shark's bites land; its panel, hung from the hinge on its edge,
  // is what the break sets free.
  const double halfDoor = 10;
  Json& doorway = AddChild(cage, Object("CageDoor", door));
  AddComponent(doorway,
               Component("BoxCollider", {{"isTrigger", true}, {"size", ToJson(Vec3{22, 22, 3})}}));
  AddComponent(doorway, Component("CameraShakeScript", {{"camTransform", path::kCage},
                                                        {"shakeDuration", 0.25},
                                                        {"shakeAmount", 0.35}}));
  AddComponent(doorway, Component("CageDoorScript", {{"panel", path::kCageEscape},
                                                     {"hinge", path::kCageEscape},
                                                     {"openAngle", -100},
                                                     {"swingSeconds", 0.8},
                                                     {"captive", path::kCaptive},
                                                     {"exitPoint", ToJson(kCaptiveExit)},
                                                     {"swimSeconds", 4}}));
  Json& hinge = AddChild(doorway, Object("cageescape", {-halfDoor, 0, 0}));
  AddComponent(hinge, Component("Rigidbody", {{"mass", 20}, {"isKinematic", true}}));
  AddComponent(hinge, Component("BoxCollider", {{"center", ToJson(Vec3{halfDoor, 0, 0})},
                                                {"size", ToJson(Vec3{20, 20, 1})}}));
  AddComponent(AddChild(hinge, Scaled(Object("Panel", {halfDoor, 0, 0}), kCageScale)),
               MeshRenderer("Cage", "door"));
  // On the door's free edge, where the shark's snout meets it.
  Json& lock = AddChild(hinge, Object("Padlock", {halfDoor + 6.5, -1, 1.3}));
  SetScale(lock, {1.6, 1.6, 1.6});
  AddComponent(lock, MeshRenderer("Padlock", "body"));
  return cage;
}

// The base stands on its origin and the lid turns about its hinge at the back of the top;
// closed, the lid's curve rises 0.8 over the base's 1.8.
Json Chest() {
  Json chest = Object("Chest", kChest.position, Heading(kChest.heading));
  const double base = 1.8 * kChestScale, height = 2.6 * kChestScale;
  AddComponent(chest, Component("BoxCollider", {{"isTrigger", true},
                                                {"center", ToJson(Vec3{0, height / 2, 0})},
                                                {"size", ToJson(Vec3{10, height + 0.6, 7})}}));
  AddComponent(AddChild(chest, Scaled(Object("Base"), kChestScale)), MeshRenderer("Chest", "base"));
  AddComponent(AddChild(chest, Scaled(Object("Lid", {0, base, -kChestScale}), kChestScale)),
               MeshRenderer("Chest", "lid"));
  AddChild(chest, MapMarker(kGoalMarker));
  return chest;
}

// The diver swims face down: its model lies along +z, the body centred on the model's
// origin, so rolling the model about z turns it belly up. "Dead" goes to "Diver"; bites land
// on "DIverCollider".
Json Diver() {
  Json diver = Opponent("Diver", kDiver, kDiverPatrol, 2);
  AddComponent(diver, Component("DiverScript", {{"path", path::kDiverRoute},
                                                {"objDialog", path::kBriefing},
                                                {"levelFailedDialog", path::kContinueOffer}}));
  AddComponent(diver, Component("SoundScript", {{"sfx", path::kSfx}, {"sound", "Whoosh"}}));
  Json& model = AddChild(diver, Object("Model"));
  AddComponent(model, Component("Animator", {{"controller", "Diver"}}));
  AddComponent(AddChild(model, Object("Body", {0, 0, -3.5}, {90, 0, 0})),
               MeshRenderer("Diver", "body"));
  AddComponent(AddChild(diver, Object("DIverCollider")),
               Component("CapsuleCollider",
                         {{"isTrigger", true}, {"radius", 1.6}, {"height", 8}, {"direction", 2}}));
  AddChild(diver, MapMarker(kOpponentMarker));
  return diver;
}

// 20 long, lying on its belly; the model turns about its middle.
Json Crocodile() {
  Json croc = Opponent("Croc", kCrocodile, kCrocodilePatrol, 3);
  AddComponent(croc, Component("CrocodileScript", {{"path", path::kCrocodileRoute},
                                                   {"objDialog", path::kBriefing},
                                                   {"levelFailedDialog", path::kContinueOffer}}));
  AddComponent(croc, Component("AudioSource", {{"clip", "Bite"}}));
  AddComponent(croc, Component("CrocodileFight", {{"crocodile", path::kCrocodile},
                                                  {"level", path::kLevel8},
                                                  {"reach", 14},
                                                  {"biteDamage", 0.02},
                                                  {"bitePause", 3}}));
  Json& model = AddChild(croc, Object("Model"));
  AddComponent(model,
               Component("ClipPlayer",
                         {{"library", "Crocodile"}, {"clip", ""}, {"playAutomatically", false}}));
  AddComponent(AddChild(model, Object("Body", {0, -1, 0})), MeshRenderer("Crocodile", "body"));
  AddComponent(AddChild(croc, Object("CrocCollider")),
               Component("BoxCollider", {{"isTrigger", true}, {"size", ToJson(Vec3{5, 3, 20})}}));
  AddChild(croc, MapMarker(kOpponentMarker));
  return croc;
}

Json Net() {
  Json net = Object("Net", kNet.position, Heading(kNet.heading));
  AddComponent(net, MeshRenderer("Net", "body"));
  AddComponent(net,
               Component("BoxCollider", {{"isTrigger", true}, {"size", ToJson(Vec3{12, 10, 12})}}));
  AddChild(net, MapMarker(kGoalMarker));
  return net;
}

Json BabyDidud() {
  Json baby = Object("BabyDidud", {kNet.position.x, kSeabedY + 4, kNet.position.z});
  SetScale(baby, {0.35, 0.35, 0.35});
  AddComponent(baby, MeshRenderer("Shark_Bronze", "body"));
  return baby;
}

Json FishSchool(const std::string& name, const Placement& spot, int variety) {
  Json school = PrefabInstance("Prefabs/FishSchool", name, spot.position, Heading(spot.heading));
  const char* mesh = kFishMeshes[static_cast<size_t>(variety) % kFishMeshes.size()];
  for (int i = 0; i < kFishPerSchool; ++i) {
    const std::string fish = "[" + std::to_string(i) + "]";
    if (mesh != kFishMeshes[0]) Override(school, fish, "MeshRenderer", {{"mesh", mesh}});
    // The navigation floor is flat at the seabed's height: each fish keeps its own height.
    const double height = spot.position.y + kSchoolOffsets[static_cast<size_t>(i)].y;
    Override(school, fish, "NavMeshAgent", {{"baseOffset", height - kSeabedY}});
  }
  return school;
}

void AddFeature(Json& group, Feature feature) {
  switch (feature) {
    case Feature::None:
      return;
    case Feature::Cage:
      AddChild(group, Cage());
      return;
    case Feature::Chest:
      AddChild(group, Chest());
      return;
    case Feature::Diver:
      AddChild(group, Diver());
      AddChild(group, PatrolRoute("DiverRoute", kDiverPatrol, kDiver.position));
      return;
    case Feature::Barrels:
      for (size_t i = 0; i < kBarrelSpots.size(); ++i) {
        const Placement& spot = kBarrelSpots[i];
        AddChild(group, PrefabInstance("Prefabs/Barrel", "Barrel" + std::to_string(i + 1),
                                       {spot.position.x, kBarrelY, spot.position.z},
                                       Heading(spot.heading)));
      }
      return;
    case Feature::Crocodile:
      AddChild(group, Crocodile());
      AddChild(group, PatrolRoute("CrocRoute", kCrocodilePatrol, kCrocodile.position));
      return;
    case Feature::Net:
      AddChild(group, Net());
      AddChild(group, BabyDidud());
      return;
  }
}

Json LevelGroup(const LevelPlan& level) {
  Json group = Tracked(Object("Level " + std::to_string(level.number)), SetupFor(level));
  AddFeature(group, level.feature);
  for (int i = 0; i < level.fishSchools; ++i)
    AddChild(group, FishSchool("FishSchool" + std::to_string(i + 1), kSchoolSpots[i], i));
  for (int i = 0; i < level.coinRows; ++i) {
    const Placement& row = kCoinRows[i];
    AddChild(group, PrefabInstance("Prefabs/CoinRow", "CoinRow" + std::to_string(i + 1),
                                   row.position, Heading(row.heading)));
  }
  return group;
}

Json LevelManagerFields() {
  Json titles = Json::array();
  for (int level = 1; level <= 10; ++level) titles.push_back("Title_Level" + std::to_string(level));
  titles.push_back("Title_FreeMode");
  return {{"sharks", path::kSharks},
          {"sheet", path::kSheet},
          {"levelText", path::kLevelTitle},
          {"levelTextImages", titles},
          {"objText", path::kCardObjective},
          {"objDialog", path::kBriefing},
          {"pauseDialog", path::kPauseDialog},
          {"gameUI", path::kGameUI},
          {"joyStick", path::kJoystick},
          {"timeUpImage", path::kTimeUp},
          {"levelFailDialog", path::kContinueOffer},
          {"progressBarObj", path::kCageBar},
          {"freeMode", path::kFreeMode},
          {"oceanAmbientSound", path::kOceanAmbience},
          {"timeObj", path::kTime},
          {"cameraBtn", path::kCameraButton},
          {"swimButton", path::kSwimButton},
          {"attackButton", path::kAttackButton}};
}

// The coins of a row, from its first along its heading.
std::vector<Vec3> RowPlaces(const Placement& row) {
  const double heading = row.heading * std::numbers::pi / 180;
  std::vector<Vec3> places;
  for (int i = 0; i < kCoinsPerRow; ++i)
    places.push_back({row.position.x + i * kCoinSpacing * std::sin(heading), row.position.y,
                      row.position.z + i * kCoinSpacing * std::cos(heading)});
  return places;
}

Json CoinSet(const std::string& name, bool shown) {
  std::vector<Vec3> places(kFreeCoins.begin(), kFreeCoins.end());
  for (const Placement& row : kFreeCoinRows)
    for (Vec3 place : RowPlaces(row)) places.push_back(place);
  Json set = Object(name);
  for (Vec3 place : places) {
    Json& coin = AddChild(set, PrefabInstance("Prefabs/Coin", "coin", place));
    if (!shown) SetActive(coin, false);
  }
  return set;
}

}  // namespace

Json BuildLevelManager() {
  Json manager = Object("LevelManager");
  AddComponent(manager, Component("LevelManagerScript", LevelManagerFields()));
  for (const LevelPlan& level : kLevels) AddChild(manager, LevelGroup(level));
  return manager;
}

Json BuildFreeMode() {
  Json freeMode = Object("FreeMode");
  SetActive(freeMode, false);
  TrackerSetup setup;
  setup.coins = true;
  setup.numOfCoins = kNeverReached;
  Json& tracker = AddChild(freeMode, Tracked(Object("Tracker"), setup));
  SetActive(tracker, true);  // it goes on and off with the free mode's object
  // Two sets at the same places: a coin taken from one comes back from the other.
  Json& sets = AddChild(freeMode, Object("CoinSets"));
  AddChild(sets, CoinSet("Coins", true));
  AddChild(sets, CoinSet("Free Coins", false));
  return freeMode;
}

Json BuildEnvFish() {
  Json env = Object("EnvFish");
  for (size_t s = 0; s < kAmbientSchools.size(); ++s) {
    Json school = FishSchool("AmbientSchool" + std::to_string(s + 1), kAmbientSchools[s],
                             static_cast<int>(s));
    // Scenery only: nothing to eat, nothing to touch and nothing on the map.
    for (int i = 0; i < kFishPerSchool; ++i) {
      std::string fish = "[" + std::to_string(i) + "]";
      OverrideHeader(school, fish, {{"tag", "Untagged"}});
      Override(school, fish, "SphereCollider", {{"enabled", false}});
      OverrideHeader(school, fish + "/MapMarker", {{"active", false}});
    }
    AddChild(env, std::move(school));
  }
  return env;
}

}  // namespace didud::level_scene
