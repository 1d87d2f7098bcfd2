// The free mode's short video, packaged as numbered pictures: a shark swims across the
// water eating a row of coins, each leaving a "+100" as it goes.

#include <cmath>
#include <string>

#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/promo_art.h"
#include "tools/gen_pictures/style.h"

namespace didud::tools {

namespace {

constexpr int kFrames = 12;  // the mode screen's numberOfFrames
constexpr int kWidth = 416, kHeight = 234;
constexpr float kCoinX[] = {150, 225, 300, 375};
constexpr float kRowY = 120;

void DrawFrame(Canvas& c, const Font& font, int frame) {
  Sea(c, 91);
  const float t = float(frame) / float(kFrames - 1);
  const float mouth = -40 + t * 430;  // the snout's x: it starts off the left edge
  const float size = 62;
  const glm::vec2 shark(mouth - size, kRowY + 6 * std::sin(t * 9));
  for (float x : kCoinX) {
    if (x > mouth) {
      Coin(c, {x, kRowY}, 17);
      continue;
    }
    // Eaten: the reward rises and fades from where the coin was.
    const float since = (mouth - x) / 430;
    const glm::vec2 at(x, kRowY - 30 - since * 220);
    const float alpha = std::max(0.0f, 1 - since * 3);
    if (alpha <= 0) continue;
    const Sdf words = font.Text("+100", at, 20, 90);
    c.Fill(Grown(words, 3), Solid(Hex(0x0D2A66, alpha)));
    c.Fill(words, Solid(Hex(0xFFE082, alpha)));
  }
  Shark(c, shark, size, 0x42A5F5, 0xE3F2FD);
}

}  // namespace

void AddVideoFrames(std::vector<PictureRecipe>& pictures) {
  for (int frame = 0; frame < kFrames; ++frame)
    pictures.push_back({"FreeModeVideo" + std::to_string(frame + 1), kWidth, kHeight,
                        [frame](Canvas& c, const Font& font) { DrawFrame(c, font, frame); }});
}

}  // namespace didud::tools
