// Level selection: the ten challenges in two rows of five tiles, each with its number, its
// three star places and, until it is unlocked, a lock over it; Back at the top left and
// Play (the level already chosen) at the bottom right.

#include <string>

#include "tools/menu_scenes/parts.h"
#include "tools/menu_scenes/paths.h"

namespace didud::menu_scenes {

namespace {

constexpr const char* kScript = "LevelSelectionScript";
constexpr int kLevelCount = 10;
constexpr int kColumns = 5;
constexpr Vec2 kTile{150, 150};
// Across, one tile to the next; the grid keeps clear of Play at the bottom right.
constexpr double kColumnStep = 185;
// Down, one row to the next, a row's stars included.
constexpr double kRowStep = 225;

Json StarRow(const std::string& name, const std::string& picture, bool hidden) {
  Json row = UiObject(name, Anchor::Center, {0, -kTile.y / 2 - 33}, {150, 48});
  for (int k = 0; k < 3; ++k) {
    Json star = Picture("Star" + std::to_string(k + 1), Anchor::Center, {-50.0 + 50 * k, 0},
                        {46, 46}, picture);
    AddChild(row, hidden ? Hidden(std::move(star)) : std::move(star));
  }
  return row;
}

// The tile takes the taps; the lock, drawn over it, keeps them off a locked level.
Json LevelEntry(int level) {
  const int index = level - 1;
  const double x = (index % kColumns - 2) * kColumnStep;
  const double y = index < kColumns ? kRowStep / 2 : -kRowStep / 2;
  Json entry = UiObject("Level" + std::to_string(level), Anchor::Center, {x, y}, kTile);
  Json& button =
      AddChild(entry, Button("LevelButton" + std::to_string(level), Anchor::Stretch, {}, {},
                             "LevelTile", path::kLevelSelection, kScript, "LevelClicked", level));
  AddChild(button, TextObject("Number", Anchor::Stretch, {0, 4}, {}, std::to_string(level), 68));
  AddChild(entry, StarRow("StarPlaces", "StarEmpty", false));
  // Hidden by the scene; the screen shows as many as the level's best rating.
  AddChild(entry, StarRow("Stars", "Star", true));
  AddChild(entry, Picture("Lock", Anchor::Stretch, {}, {}, "LockedTile", true));
  return entry;
}

}  // namespace

Json LevelSelectionScene() {
  Json objects = Json::array();
  objects.push_back(Backdrop(kMenuCamera));
  for (Json& sound : SoundObjects(true)) objects.push_back(std::move(sound));
  Json selection = Object("LevelSelection");
  AddComponent(selection, level_scene::Component(kScript, {{"levels", path::kLevels},
                                                           {"rateDialog", path::kRateDialog},
                                                           {"buttonSound", path::kButtonSound}}));
  objects.push_back(std::move(selection));

  Json canvas = Canvas();
  Json& screen = AddChild(canvas, UiObject("Screen", Anchor::Stretch, {}, {}));
  AddComponent(screen,
               FocusScope(path::kLevelPlayButton,
                          Json::array({Call(path::kLevelSelection, kScript, "BackClicked")})));
  AddChild(screen, Picture("Title", Anchor::Top, {0, kHeaderY}, {530, 91}, "Title_SelectLevel"));
  AddChild(screen, Button("BackButton", Anchor::TopLeft, {75, kHeaderY}, {90, 90}, "Button_Back",
                          path::kLevelSelection, kScript, "BackClicked"));
  Json& levels = AddChild(screen, UiObject("Levels", Anchor::Center, {0, -22}, {920, 450}));
  for (int level = 1; level <= kLevelCount; ++level) AddChild(levels, LevelEntry(level));
  AddChild(screen, Button("PlayButton", Anchor::BottomRight, {-100, 95}, {150, 150}, "Button_Play",
                          path::kLevelSelection, kScript, "PlayClicked"));
  // Here the back key is the prompt's Not now: the screen has no key of its own under it.
  AddChild(canvas,
           RatePrompt(Json::array({Call(path::kRateDialog, "RateScript", "NotNowClicked")})));
  objects.push_back(std::move(canvas));
  return {{"objects", std::move(objects)}};
}

}  // namespace didud::menu_scenes
