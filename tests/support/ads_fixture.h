#pragma once
// The ads facade from its real prefab, kept alive over an empty scene, on the runtime's
// scripted network. Set the network's answers before Create() where the facade's start
// must see them.

#include <string>
#include <utility>
#include <vector>

#include "engine/ads/scripted_ad_network.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {

class AdMobScript;
class AdsManager;

namespace test {

struct AdsFixture {
  explicit AdsFixture(std::vector<std::pair<std::string, std::string>> settings = {});
  ~AdsFixture();

  /// Instantiates "Prefabs/AdsManager" and runs its first frame.
  AdsManager& Create();
  void Frames(int frames);
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  AdsManager& Facade() const { return *facade; }
  AdMobScript& AdMob() const;
  int Requests(AdFormat format) const { return network.RequestCount(format); }
  bool Showing(AdFormat format) const { return network.IsShowing(format); }

  TempDir dir;
  EngineRuntime rt;
  ScriptedAdNetwork& network;
  AdsManager* facade = nullptr;
};

}  // namespace test
}  // namespace didud
