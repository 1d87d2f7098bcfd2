// Image: the fill fraction stays in 0..1 however it is set, and native size comes from the
// asset catalogue.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/field_json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace didud {
namespace {

// The value a state dump or the object browser sees, not the clamping getter.
float StoredFill(Image& image) {
  return FieldToJson(*image.Type().FindField("fillAmount"), image).get<float>();
}

TEST(ImageTest, FillAmountIsClampedWhenSetAndWhenLoaded) {
  HeadlessRuntime rt;
  Image& image = *rt.CreateObject("Bar").AddComponent<Image>();
  struct Case {
    float set, reads;
  };
  for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    image.SetFillAmount(c.set);
    EXPECT_EQ(image.FillAmount(), c.reads) << c.set;
    EXPECT_EQ(StoredFill(image), c.reads) << c.set;
  }

  ASSERT_TRUE(rt.LoadSceneFromJson("Bars", R"({"objects": [
    {"name": "Full", "components": [{"type": "Image", "fillAmount": 1.5}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Image", "fillAmount": -2}]}
  ]})"));
  Image& full = *rt.Find("Full")->GetComponent<Image>();
  EXPECT_EQ(full.FillAmount(), 1.0f);
  EXPECT_EQ(StoredFill(full), 1.0f);

  // An object loaded inactive has run no hook yet; its fill still reads clamped, and is
  // stored clamped once it is shown.
  Object& hidden = *rt.GetWorld().Roots().back();
  Image& empty = *hidden.GetComponent<Image>();
  EXPECT_EQ(empty.FillAmount(), 0.0f);
  hidden.SetActive(true);
  EXPECT_EQ(StoredFill(empty), 0.0f);
}

// A runtime on its own asset folder, whose catalogue lists pictures with and without size.
class NativeSizeTest : public ::testing::Test {
 protected:
  NativeSizeTest() {
    std::filesystem::copy_file(std::filesystem::path(DIDUD_ASSET_DIR) / "settings.json",
                               std::filesystem::path(assets_.Path()) / "settings.json");
    std::ofstream(std::filesystem::path(assets_.Path()) / "catalogue.json") << R"({
      "pictures": {"Coin": {"size": [64, 32]}, "Star": {"size": [20, 30]}, "Sizeless": {}}
    })";
    RuntimeDef def;
    def.assetDir = assets_.Path();
    def.dataDir = data_.Path();
    def.logToStderr = false;
    rt_ = std::make_unique<EngineRuntime>(std::move(def));
  }

  TempDir assets_, data_;
  std::unique_ptr<EngineRuntime> rt_;
};

TEST_F(NativeSizeTest, SetsSizeDeltaToThePicturesCatalogueSize) {
  ASSERT_TRUE(rt_->LoadSceneFromJson("Coins", R"({"objects": [
    {"name": "Coin", "components": [
      {"type": "RectTransform", "sizeDelta": [5, 5]}, {"type": "Image", "picture": "Coin"}]}
  ]})"));
  Object& coin = *rt_->Find("Coin");
  auto& image = *coin.GetComponent<Image>();
  auto& rect = *coin.GetComponent<RectTransform>();
  EXPECT_EQ(rt_->Log().ErrorCount(), 0u);

  image.SetNativeSize();
  EXPECT_EQ(rect.sizeDelta, glm::vec2(64, 32));
  image.SetPicture(PictureRef("Star"));
  image.SetNativeSize();
  EXPECT_EQ(rect.sizeDelta, glm::vec2(20, 30));

  // A picture the catalogue lists without a size, or does not list: logged, size kept.
  for (const char* name : {"Sizeless", "Missing"}) {
    size_t errors = rt_->Log().ErrorCount();
    image.SetPicture(PictureRef(name));
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta, glm::vec2(20, 30)) << name;
    EXPECT_EQ(rt_->Log().ErrorCount(), errors + 1) << name;
    EXPECT_TRUE(rt_->Log().Contains(std::string("Coin: Image.SetNativeSize: the catalogue lists "
                                                "no size for picture \"") +
                                    name + "\""))
        << name;
  }
}

}  // namespace
}  // namespace didud
