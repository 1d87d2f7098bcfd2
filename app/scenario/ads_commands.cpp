// The ad network as a script sets it up: how loads are answered and how rewarded videos
// end, on the scripted network of headless runs.

#include "app/scenario/command_table.h"
#include "app/scenario/scenario_runner.h"
#include "engine/ads/scripted_ad_network.h"
#include "engine/runtime/engine_runtime.h"

namespace didud::scenario {

namespace {

constexpr const char* kUsage =
    "usage: ads fill|nofill|offline, or ads video reward|close|fail|stay";

bool ReadFill(const std::string& word, ScriptedFill& fill) {
  if (word == "fill") return fill = ScriptedFill::Fill, true;
  if (word == "nofill") return fill = ScriptedFill::NoFill, true;
  if (word == "offline") return fill = ScriptedFill::Offline, true;
  return false;
}

bool ReadVideoEnd(const std::string& word, ScriptedVideoEnd& end) {
  if (word == "reward") return end = ScriptedVideoEnd::Reward, true;
  if (word == "close") return end = ScriptedVideoEnd::CloseEarly, true;
  if (word == "fail") return end = ScriptedVideoEnd::FailShow, true;
  if (word == "stay") return end = ScriptedVideoEnd::Stay, true;
  return false;
}

}  // namespace

void AddAdsCommands(CommandTable& table) {
  table.Add(CommandDef{
      .name = "ads",
      .usage = "ads fill|nofill|offline, or ads video reward|close|fail|stay",
      .leastArgs = 1,
      .mostArgs = 2,
      .validate = [](Args a) -> std::string {
        ScriptedFill fill;
        ScriptedVideoEnd end;
        if (a.size() == 1) return ReadFill(a[0].text, fill) ? "" : kUsage;
        return a[0].text == "video" && ReadVideoEnd(a[1].text, end) ? "" : kUsage;
      },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            auto* network = dynamic_cast<ScriptedAdNetwork*>(&runner.Runtime().Ads());
            if (!network) return runner.Fail(c, "the ads are scripted only headless");
            if (c.ArgCount() == 1) {
              ScriptedFill fill = ScriptedFill::Fill;
              ReadFill(c.Arg(0).text, fill);
              network->SetFill(fill);
            } else {
              ScriptedVideoEnd end = ScriptedVideoEnd::Stay;
              ReadVideoEnd(c.Arg(1).text, end);
              network->SetVideoEnd(end);
            }
            return true;
          },
      .setsUp = true,
  });
}

}  // namespace didud::scenario
