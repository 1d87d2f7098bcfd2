#pragma once
// Every picture of the game, drawn from code alone: the same bytes on every run.

#include <functional>
#include <string>
#include <vector>

#include "tools/gen_pictures/canvas.h"
#include "tools/gen_pictures/text.h"

namespace didud::tools {

struct PictureRecipe {
  std::string name;   ///< the catalogue's name; the file is NAME.png
  int width, height;  ///< as the catalogue lists them
  std::function<void(Canvas&, const Font&)> draw;
};

std::vector<PictureRecipe> AllPictures();

// Each adds its pictures to the list.
void AddPanels(std::vector<PictureRecipe>& pictures);        // panels.cpp: panels, bars, joystick
void AddButtons(std::vector<PictureRecipe>& pictures);       // buttons.cpp: round icon buttons
void AddBadges(std::vector<PictureRecipe>& pictures);        // badges.cpp: stars, lock, small icons
void AddBanners(std::vector<PictureRecipe>& pictures);       // banners.cpp: words and titles
void AddPromos(std::vector<PictureRecipe>& pictures);        // promos.cpp: the three banners
void AddVideoFrames(std::vector<PictureRecipe>& pictures);   // video_frames.cpp: the video
void AddMenuPictures(std::vector<PictureRecipe>& pictures);  // menu_pictures.cpp: the menus
void AddDialogPictures(std::vector<PictureRecipe>& pictures);  // dialog_pictures.cpp
void AddHouseAds(std::vector<PictureRecipe>& pictures);  // house_ads.cpp: the house ads' creatives

}  // namespace didud::tools
