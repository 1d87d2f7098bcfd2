#pragma once
// Where things are in the level's water and what each level holds. The seabed's surface
// is at y = -70 and the playable water reaches y = 80; content stays within x, z of
// -450..450. The shark starts square in front of level 1's cage door, facing it along +z,
// so that level 1, played without the joystick, is a straight swim into the door.

#include <array>
#include <vector>

#include "tools/level_scene/scene_json.h"

namespace didud::level_scene {

inline constexpr Vec3 kSharkStart{94, -48, -250};
inline constexpr double kSeabedY = -70;
inline constexpr double kSeabedSize = 1000;
/// The water's surface: the top of the water the shark may swim in.
inline constexpr double kSurfaceY = 80;
/// The creatures' navigation floor is flat at the seabed's mean height and they swim at
/// their own height above it; no route runs lower than this, so every dune (at most 10
/// above the mean) stays clear below them, and none higher than the surface.
inline constexpr double kLowestSwim = kSeabedY + 14;

/// How the fish swim: each school circles a loop of this radius to its right, starting
/// and ending where it stands, at this speed.
inline constexpr double kFishLoopRadius = 28;
inline constexpr int kFishLoopPoints = 6;
inline constexpr double kFishSpeed = 6;
/// The cage's door, where the shark's bites land, square in front of the shark's start; the
/// break moves the shark to (94, -52, -129).
inline constexpr Vec3 kCageDoorPosition{94, -48, -110};
/// The cage mesh is a small one (12 across): drawn this much larger it takes the shark's
/// door, 20 by 20.
inline constexpr double kCageScale = 2.5;
/// Where the mesh hangs its door from the cage's centre, before the scale; the cage is
/// turned round so that its door, on the mesh's +z side, faces the shark.
inline constexpr Vec3 kCageMeshDoor{0, -1, 6};
/// The young shark in the cage, drawn smaller than the player's, and where it swims to
/// once freed: up and off to the side, clear of the player's shark, which the break moves
/// to (94, -52, -129).
inline constexpr double kCaptiveScale = 0.7;
inline constexpr Vec3 kCaptiveExit{130, -25, -175};

struct SharkKind {
  const char* colour;    ///< the selection screen's name, also in the mesh "Shark_<colour>"
  double rotationSpeed;  ///< degrees per second
  double moveSpeed;      ///< units per second
  double strength;
};

/// In the selection order. The White turns full circle in 4 s at full stick, on a circle
/// about two body lengths across, slow enough to line up with a single fish of a school;
/// it keeps the controller's strength, which the 101 cage hits and 51 diver bites rely on.
/// Each dearer shark turns, swims and bites a little better than the one before.
inline constexpr std::array<SharkKind, 7> kSharks{{
    {"White", 90, 30, 0.1},
    {"Bronze", 95, 32, 0.12},
    {"Blue", 100, 34, 0.14},
    {"Leaopard", 105, 36, 0.16},
    {"Tiger", 110, 38, 0.18},
    {"HammerHead", 115, 40, 0.2},
    {"Unicorn", 120, 42, 0.25},
}};

/// How the mini-map shows a target: a flat token of this colour and width (scene units),
/// seen from the map's camera alone.
struct MarkerLook {
  Rgba color;
  double size;
};
/// The map shows some 160 units across in its 200 pixels: a token of 6 is 7 pixels wide.
inline constexpr MarkerLook kFishMarker{{1, 0.55, 0.15, 1}, 6};
inline constexpr MarkerLook kCoinMarker{{1, 0.9, 0.2, 1}, 7};
inline constexpr MarkerLook kBarrelMarker{{0.2, 0.2, 0.25, 1}, 9};
inline constexpr MarkerLook kGoalMarker{{0.35, 1, 0.45, 1}, 14};  ///< the cage, chest and net
inline constexpr MarkerLook kOpponentMarker{{1, 0.15, 0.15, 1}, 14};
inline constexpr MarkerLook kCageMarker = kGoalMarker;

enum class Feature { None, Cage, Chest, Diver, Barrels, Crocodile, Net };

struct LevelPlan {
  int number;
  Feature feature;
  int fishSchools;  ///< of kFishPerSchool each, from kSchoolSpots in order
  int coinRows;     ///< of kCoinsPerRow each, from kCoinRows in order
};

inline constexpr int kFishPerSchool = 10;
/// Where each fish of a school swims, from the school's own place; no two share a place
/// on the ground plan, where their navigation agents would shove each other apart.
inline constexpr std::array<Vec3, kFishPerSchool> kSchoolOffsets{{
    {0, 0, 0},
    {4, 1, 2},
    {-4, -1, 2},
    {2, 3, -3},
    {-2, -3, -3},
    {6, -2, -5},
    {-6, 2, -5},
    {0, 4, 4},
    {-3, -4, 6},
    {3, 0, 7},
}};
inline constexpr int kCoinsPerRow = 5;

/// The fish and coin counts are the objective texts' own (60, 80, 100 fish; 20 coins).
inline constexpr std::array<LevelPlan, 10> kLevels{{
    {1, Feature::Cage, 0, 0},
    {2, Feature::Chest, 0, 0},
    {3, Feature::None, 6, 0},
    {4, Feature::None, 0, 4},
    {5, Feature::Diver, 0, 0},
    {6, Feature::Barrels, 0, 0},
    {7, Feature::None, 8, 4},
    {8, Feature::Crocodile, 0, 0},
    {9, Feature::None, 10, 4},
    {10, Feature::Net, 0, 0},
}};

struct Placement {
  Vec3 position;
  double heading;  ///< degrees about y
};

/// Fish school centres, all clear of the straight line the shark starts on; the first two
/// are in sight of the start, one to each side.
inline constexpr std::array<Placement, 10> kSchoolSpots{{
    {{62, -42, -205}, 30},
    {{128, -38, -195}, 300},
    {{180, -50, -40}, 200},
    {{250, -10, 120}, 290},
    {{-250, -30, 60}, 60},
    {{-100, 0, 200}, 160},
    {{30, -48, 150}, 250},
    {{300, -35, -200}, 340},
    {{-300, -50, -250}, 10},
    {{170, 10, 320}, 100},
}};

/// Coin rows: the first coin's place and the row's heading (the row runs along its +z).
inline constexpr std::array<Placement, 4> kCoinRows{{
    {{-40, -40, -200}, 90},
    {{200, -20, -20}, 0},
    {{-200, -55, 100}, 90},
    {{0, -30, 260}, 90},
}};
inline constexpr double kCoinSpacing = 8;

/// Oil barrels standing on the seabed (x, z, and a turn about y).
inline constexpr std::array<Placement, 10> kBarrelSpots{{
    {{-120, 0, -140}, 0},
    {{-80, 0, -100}, 40},
    {{-20, 0, -160}, 80},
    {{40, 0, -60}, 120},
    {{150, 0, -120}, 160},
    {{200, 0, 20}, 200},
    {{-180, 0, 40}, 240},
    {{-60, 0, 120}, 280},
    {{60, 0, 200}, 320},
    {{180, 0, 160}, 20},
}};
/// The barrel's origin is the middle of its 3.6 high body, which stands on the sand.
inline constexpr double kBarrelY = kSeabedY + 1.8;

/// On the sand; the chest mesh is a small box (3 by 1.8 by 2) drawn three times as large.
inline constexpr Placement kChest{{-220, kSeabedY, 180}, 30};
inline constexpr double kChestScale = 3;
inline constexpr Placement kDiver{{60, -35, 40}, 180};
inline constexpr Placement kCrocodile{{-120, kLowestSwim, 120}, 135};

/// An opponent's patrol: a loop round a centre, starting where the opponent stands.
struct Patrol {
  Vec3 centre;
  double radius;
  int points;
  double speed;  ///< units per second
};
inline constexpr Patrol kDiverPatrol{{60, -35, 90}, 50, 8, 9};
inline constexpr Patrol kCrocodilePatrol{{-120, kLowestSwim, 175}, 55, 8, 12};
inline constexpr Placement kNet{{160, -56, 260}, 0};

/// The free mode's coins; the first lies just ahead of the start and a little deeper, and
/// the rows (after the single coins in the sets) run ahead of the start, either side of
/// its straight line.
inline constexpr std::array<Placement, 2> kFreeCoinRows{{
    {{74, -46, -205}, 0},
    {{114, -46, -205}, 0},
}};
inline constexpr std::array<Vec3, 12> kFreeCoins{{
    {94, -53, -190},
    {-100, -30, -100},
    {0, -20, 0},
    {120, -40, 100},
    {-200, -50, 50},
    {200, -10, -50},
    {-50, 0, 250},
    {250, -30, 250},
    {-250, -40, -250},
    {300, -55, 0},
    {-300, -20, 150},
    {40, -60, -350},
}};

/// Ambient fish for the levels that do not count fish; the first in sight of the start.
inline constexpr std::array<Placement, 3> kAmbientSchools{{
    {{60, -30, -165}, 45},
    {{220, 30, -150}, 200},
    {{-220, 40, -20}, 300},
}};

inline constexpr std::array<Placement, 12> kRocks{{
    {{-140, kSeabedY, -180}, 10},
    {{-20, kSeabedY, -120}, 70},
    {{130, kSeabedY, -160}, 130},
    {{260, kSeabedY, -60}, 190},
    {{-260, kSeabedY, 20}, 250},
    {{-90, kSeabedY, 80}, 310},
    {{60, kSeabedY, 120}, 20},
    {{220, kSeabedY, 210}, 80},
    {{-180, kSeabedY, 260}, 140},
    {{20, kSeabedY, 330}, 200},
    {{340, kSeabedY, 120}, 260},
    {{-360, kSeabedY, -200}, 320},
}};

inline constexpr std::array<Placement, 16> kWeeds{{
    {{-130, kSeabedY, -170}, 0},
    {{-10, kSeabedY, -110}, 30},
    {{140, kSeabedY, -150}, 60},
    {{250, kSeabedY, -50}, 90},
    {{-250, kSeabedY, 30}, 120},
    {{-80, kSeabedY, 90}, 150},
    {{70, kSeabedY, 130}, 180},
    {{230, kSeabedY, 220}, 210},
    {{-170, kSeabedY, 270}, 240},
    {{30, kSeabedY, 340}, 270},
    {{350, kSeabedY, 130}, 300},
    {{-350, kSeabedY, -190}, 330},
    {{60, kSeabedY, -220}, 15},
    {{-60, kSeabedY, -260}, 45},
    {{120, kSeabedY, 40}, 75},
    {{-200, kSeabedY, -80}, 105},
}};

}  // namespace didud::level_scene
