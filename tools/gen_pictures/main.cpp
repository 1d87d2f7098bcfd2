// Writes every picture of the game as NAME.png into the folder given.

#include <cstdio>

#include "tools/common/generator_main.h"
#include "tools/gen_pictures/pictures.h"

int main(int argc, char** argv) {
  using namespace didud::tools;
  const Font font(kFontFile);
  // Without the font the program ends with status 1 here, before GeneratorMain has looked at the
  // arguments.
  if (!font.Loaded()) {
    std::fprintf(stderr, "%s: cannot be read (Debian: fonts-dejavu-core)\n", kFontFile);
    return 1;
  }
  const std::vector<PictureRecipe> pictures = AllPictures();
  std::vector<GeneratedFile> files;
  // Each function holds references to its recipe and to the font, so `pictures` and `font` must
  // stay alive and unmoved until GeneratorMain returns.
  for (const PictureRecipe& recipe : pictures)
    files.push_back({recipe.name + ".png", [&](const std::string& path, std::string& error) {
                       Canvas canvas(recipe.width, recipe.height);
                       recipe.draw(canvas, font);
                       return canvas.WritePng(path, error);
                     }});
  return GeneratorMain(argc, argv, files);
}
