/*
 * Builds a quiet runtime with the game's types over an empty scene, then creates the ads facade on
 * request. Create() must come before AdMob(), which goes through the facade pointer it sets.
 */
#include "support/ads_fixture.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/ads/ad_mob_script.h"
#include "game/ads/ads_manager.h"
#include "game/game_types.h"
#include "game/state/constansts.h"

namespace didud::test {

namespace {
RuntimeDef Def(const std::string& dataDir,
               std::vector<std::pair<std::string, std::string>> settings) {
  RuntimeDef def;
  def.dataDir = dataDir;
  def.registerTypes = RegisterGameTypes;
  def.logToStderr = false;
  def.settingOverrides = std::move(settings);
  return def;
}
}  // namespace

// Members initialise in declaration order, so the folder exists before its path is used; the cast
// relies on the runtime's network being the scripted one.
AdsFixture::AdsFixture(std::vector<std::pair<std::string, std::string>> settings)
    : rt(Def(dir.Path(), std::move(settings))), network(static_cast<ScriptedAdNetwork&>(rt.Ads())) {
  Constansts::Reset();
  EXPECT_TRUE(rt.LoadSceneFromJson("Scene", R"({"objects": []})"));
}

AdsFixture::~AdsFixture() {
  Constansts::Reset();
}

AdsManager& AdsFixture::Create() {
  Object* object = rt.Instantiate(AdsManager::kPrefab);
  EXPECT_NE(object, nullptr);
  rt.KeepAlive(*object);
  facade = object->GetComponent<AdsManager>();
  Frames(1);
  return *facade;
}

void AdsFixture::Frames(int frames) {
  for (int i = 0; i < frames; ++i) rt.Step(1.0 / 60.0);
}

AdMobScript& AdsFixture::AdMob() const {
  return *facade->admob.Get();
}

}  // namespace didud::test
