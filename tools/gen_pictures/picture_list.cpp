/*
 * Builds the one list of recipes that main draws from, by passing the same vector to each group's
 * function.
 */
#include "tools/gen_pictures/pictures.h"

namespace didud::tools {

std::vector<PictureRecipe> AllPictures() {
  std::vector<PictureRecipe> pictures;
  AddPanels(pictures);
  AddButtons(pictures);
  AddBadges(pictures);
  AddBanners(pictures);
  AddPromos(pictures);
  AddVideoFrames(pictures);
  AddMenuPictures(pictures);
  AddDialogPictures(pictures);
  AddHouseAds(pictures);
  return pictures;
}

}  // namespace didud::tools
