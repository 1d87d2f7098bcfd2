// Plays every scenario under tests/e2e/ against the small scenes there. A scenario with a
// .expect file beside it must fail with exactly that message; the others must pass.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/script.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/text.h"
#include "game/state/constansts.h"
#include "support/all_types.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

namespace fs = std::filesystem;

// Switches a target on a while after its start, through a routine: what the scenarios
// time with `wait`, and what hands one scene over to the next.
class DelayedSwitch : public Component {
 public:
  static constexpr const char* kTypeName = "DelayedSwitch";
  static void Describe(TypeBuilder<DelayedSwitch>& type) {
    type.Field("delay", &DelayedSwitch::delay)
        .Field("target", &DelayedSwitch::target)
        .Field("label", &DelayedSwitch::label)
        .Field("nextScene", &DelayedSwitch::nextScene)
        .Method("StartClicked", &DelayedSwitch::StartClicked)
        .Method("AddCoins", &DelayedSwitch::AddCoins);
  }
  float delay = 1;
  Weak<Object> target;
  Weak<Text> label;
  std::string nextScene;  // loaded as the switch turns on, when set

  void StartClicked() {
    if (label) label->text = "started";
    StartRoutine(SwitchOn());
  }
  void AddCoins(int amount) {
    PrefsStore& prefs = GetRuntime().Prefs();
    prefs.SetInt("Coins", prefs.GetInt("Coins") + amount);
  }

 private:
  Routine SwitchOn() {
    co_await Wait(delay);
    if (Object* t = target.Get()) t->SetActive(true);
    if (label) label->text = "done";
    if (!nextScene.empty()) GetRuntime().LoadScene(nextScene);
  }
};

// Counts what crosses its trigger volume: what the contact scenarios look at.
class EnterCounter : public Component {
 public:
  static constexpr const char* kTypeName = "EnterCounter";
  static void Describe(TypeBuilder<EnterCounter>& type) {
    type.State("enters", &EnterCounter::enters)
        .State("exits", &EnterCounter::exits)
        .State("lastTag", &EnterCounter::lastTag);
  }
  int enters = 0;
  int exits = 0;
  std::string lastTag;
  void OnTriggerEnter(const Contact& contact) override {
    ++enters;
    lastTag = contact.other->Tag();
  }
  void OnTriggerExit(const Contact&) override { ++exits; }
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const fs::path kE2eDir = fs::path(DIDUD_TESTS_DIR) / "e2e";

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kE2eDir))
    if (entry.path().extension() == ".scenario") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class E2eScenario : public ::testing::TestWithParam<std::string> {};

TEST_P(E2eScenario, Plays) {
  // Each script starts from a fresh process's game state, whatever the last one left.
  Constansts::Reset();
  HeadlessRuntime rt({.registerTypes = [](TypeRegistry& r) {
    test::RegisterAllTypes(r);
    r.Register<DelayedSwitch>();
    r.Register<EnterCounter>();
  }});
  for (const auto& entry : fs::directory_iterator(kE2eDir / "scenes"))
    rt.Assets().Add(AssetKind::Scene, entry.path().stem().string(), entry.path().string());
  test::AddClip(rt, "Click", {.seconds = 0.2});
  ASSERT_TRUE(rt.LoadSceneNow("Buttons"));

  fs::path file = kE2eDir / (GetParam() + ".scenario");
  scenario::Script script;
  std::string error;
  ASSERT_TRUE(scenario::ParseScript(file.filename().string(), ReadAll(file), script, error))
      << error;
  scenario::Outcome outcome = scenario::ScenarioRunner(rt, rt.TempPath()).Run(script);

  fs::path expected = kE2eDir / (GetParam() + ".expect");
  std::string expectedText = fs::exists(expected) ? ReadAll(expected) : "";
  if (!expectedText.empty() && expectedText.back() == '\n') expectedText.pop_back();
  if (expectedText.empty()) {
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  } else {
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.message, expectedText);
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, E2eScenario, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace didud
