#pragma once
// Every mesh of the game, each made from code alone: the same bytes on every run.

#include <vector>

#include "engine/render/mesh_data.h"

namespace didud::tools {

struct MeshRecipe {
  const char* name;  ///< the catalogue's name; the file is NAME.dmesh
  MeshData (*make)();
};

const std::vector<MeshRecipe>& AllMeshes();

// sharks.cpp
MeshData MakeSharkWhite();
MeshData MakeSharkBronze();
MeshData MakeSharkBlue();
MeshData MakeSharkLeaopard();
MeshData MakeSharkTiger();
MeshData MakeSharkHammerHead();
MeshData MakeSharkUnicorn();

// fish.cpp
MeshData MakeFishYellow();
MeshData MakeFishBlue();
MeshData MakeFishRed();
MeshData MakeFishStriped();

// props.cpp
MeshData MakeCoin();
MeshData MakeBarrel();
MeshData MakeCage();
MeshData MakeChest();
MeshData MakePadlock();
MeshData MakeNet();

// creatures.cpp
MeshData MakeDiver();
MeshData MakeCrocodile();
MeshData MakeWhale();

// scenery.cpp
MeshData MakeSeabed();
MeshData MakeSeabedApron();
MeshData MakeMapMarker();
MeshData MakeRock();
MeshData MakeWeed();
MeshData MakeCube();
MeshData MakeSphere();
/// The shark screen's turntable: a round pedestal 20 across, its top at the origin.
MeshData MakeStand();

}  // namespace didud::tools
