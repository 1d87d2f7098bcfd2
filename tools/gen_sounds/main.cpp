// Writes every sound of the game as NAME.wav into the folder given.

#include "tools/common/generator_main.h"
#include "tools/gen_sounds/sounds.h"
#include "tools/gen_sounds/wav_writer.h"

int main(int argc, char** argv) {
  using namespace didud::tools;
  std::vector<GeneratedFile> files;
  for (const SoundRecipe& recipe : AllSounds())
    files.push_back(
        {std::string(recipe.name) + ".wav", [&recipe](const std::string& path, std::string& error) {
           return WriteWav(path, recipe.make(), error);
         }});
  return GeneratorMain(argc, argv, files);
}
