/*
 * Pairs each mesh's file name with the function that builds it, in a table made on the first call
 * and kept until the program ends. The generator's `main` holds references to the entries while
 * the files are written, so the table must outlive that call. A mesh not listed here gets no file.
 */
#include "tools/gen_meshes/meshes.h"

namespace didud::tools {

const std::vector<MeshRecipe>& AllMeshes() {
  static const std::vector<MeshRecipe> meshes = {
      {"Shark_White", MakeSharkWhite},
      {"Shark_Bronze", MakeSharkBronze},
      {"Shark_Blue", MakeSharkBlue},
      {"Shark_Leaopard", MakeSharkLeaopard},
      {"Shark_Tiger", MakeSharkTiger},
      {"Shark_HammerHead", MakeSharkHammerHead},
      {"Shark_Unicorn", MakeSharkUnicorn},
      {"Fish_Yellow", MakeFishYellow},
      {"Fish_Blue", MakeFishBlue},
      {"Fish_Red", MakeFishRed},
      {"Fish_Striped", MakeFishStriped},
      {"Coin", MakeCoin},
      {"Barrel", MakeBarrel},
      {"Cage", MakeCage},
      {"Chest", MakeChest},
      {"Padlock", MakePadlock},
      {"Net", MakeNet},
      {"Diver", MakeDiver},
      {"Crocodile", MakeCrocodile},
      {"Whale", MakeWhale},
      {"Seabed", MakeSeabed},
      {"SeabedApron", MakeSeabedApron},
      {"MapMarker", MakeMapMarker},
      {"Rock", MakeRock},
      {"Weed", MakeWeed},
      {"Cube", MakeCube},
      {"Sphere", MakeSphere},
      {"Stand", MakeStand},
  };
  return meshes;
}

}  // namespace didud::tools
