// The words the game shows as pictures: the time-up call, the fight and result banners
// and the level titles.

#include <string>

#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/style.h"

namespace didud::tools {

namespace {

// Turns a table of banner texts, the level numbers 1 to 10 and one fixed title into picture
// recipes: a name, a size and a callback that letters the words through DrawTitle. Adding a recipe
// draws nothing; the lettering happens when its callback is handed a canvas and a font.
struct Words {
  const char* name;
  const char* text;
  int width, height;
  uint32_t top, bottom, outline;
};

constexpr Words kBanners[] = {
    {"TimeUp", "TIME UP!", 640, 200, 0xFFEB3B, 0xFF5722, 0x7A0E0E},
    {"FightBanner", "FIGHT!", 520, 160, 0xFFF176, 0xFF9800, 0x8A1C00},
    {"YouWin", "YOU WIN!", 520, 160, 0xF4FF81, 0x43C943, 0x0D4D1A},
    {"YouLose", "YOU LOSE", 520, 160, 0xFFCDD2, 0xE53935, 0x4A0A0A},
};

}  // namespace

void AddBanners(std::vector<PictureRecipe>& pictures) {
  // The callback keeps a reference to its row, which works because kBanners has static storage;
  // rows of a local table would be gone by the time it runs.
  for (const Words& words : kBanners)
    pictures.push_back(
        {words.name, words.width, words.height, [&words](Canvas& c, const Font& font) {
           DrawTitle(c, font, words.text, Hex(words.top), Hex(words.bottom), Hex(words.outline));
         }});
  // `level` is captured by value, as the loop variable does not outlive the loop.
  for (int level = 1; level <= 10; ++level)
    pictures.push_back(
        {"Title_Level" + std::to_string(level), 640, 120, [level](Canvas& c, const Font& font) {
           DrawTitle(c, font, "LEVEL " + std::to_string(level), Hex(0xFFFFFF), Hex(0xB3E5FC),
                     Hex(0x0D3C78));
         }});
  pictures.push_back({"Title_FreeMode", 560, 120, [](Canvas& c, const Font& font) {
                        DrawTitle(c, font, "FREE MODE", Hex(0xFFFFFF), Hex(0xFFE082),
                                  Hex(0x0D3C78));
                      }});
}

}  // namespace didud::tools
