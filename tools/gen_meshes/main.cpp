// Writes every mesh of the game as NAME.dmesh into the folder given.

#include "tools/common/generator_main.h"
#include "tools/gen_meshes/meshes.h"

int main(int argc, char** argv) {
  using namespace didud::tools;
  std::vector<GeneratedFile> files;
  for (const MeshRecipe& recipe : AllMeshes())
    files.push_back({std::string(recipe.name) + ".dmesh",
                     [&recipe](const std::string& path, std::string& error) {
                       return didud::WriteMeshFile(path, recipe.make(), error);
                     }});
  return GeneratorMain(argc, argv, files);
}
