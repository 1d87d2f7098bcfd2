// The ads as a script sees them, on the scripted network every scripted run plays on: how
// it answers from the next request on and how rewarded videos end (`ads`), which ads are
// on the player's screen (`expect ad`) and how many loads each kind of ad has asked for
// (`expect ad-requests`).

#include <climits>
#include <string_view>

#include "app/scenario/command_table.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script_args.h"
#include "engine/ads/scripted_ad_network.h"
#include "engine/device/recording_device.h"
#include "engine/runtime/engine_runtime.h"

namespace didud::scenario {

namespace {

// How one `ads` word sets the network up. Only `offline` takes the device's network away;
// the answers that reach the network bring it back.
struct AdsWord {
  std::string_view word;
  // A plain function pointer, so the lambdas in kAdsWords must capture nothing; all they act on
  // comes in as arguments.
  void (*apply)(ScriptedAdNetwork& network, RecordingDevice& device);
};

constexpr const char* kUsage = "ads fill|nofill|offline|init-never|reward|close-early|fail-show";
constexpr NetworkReachability kOnline = NetworkReachability::ViaLocalArea;

// The first three words set the network's answer and the device's reachability together, so `fill`
// after `offline` also brings the device back online. The other four leave reachability and fill
// as they were, so a script can combine them, as in `fill` and then `close-early`. A new word must
// be added to kUsage as well, which is written out by hand.
constexpr AdsWord kAdsWords[] = {
    {"fill",
     [](ScriptedAdNetwork& n, RecordingDevice& d) {
       n.SetFill(ScriptedFill::Fill);
       d.SetReachability(kOnline);
     }},
    {"nofill",
     [](ScriptedAdNetwork& n, RecordingDevice& d) {
       n.SetFill(ScriptedFill::NoFill);
       d.SetReachability(kOnline);
     }},
    {"offline",
     [](ScriptedAdNetwork& n, RecordingDevice& d) {
       n.SetFill(ScriptedFill::Offline);
       d.SetReachability(NetworkReachability::NotReachable);
     }},
    {"init-never", [](ScriptedAdNetwork& n, RecordingDevice&) { n.SetInitNever(true); }},
    {"reward",
     [](ScriptedAdNetwork& n, RecordingDevice&) { n.SetVideoEnd(ScriptedVideoEnd::Reward); }},
    {"close-early",
     [](ScriptedAdNetwork& n, RecordingDevice&) { n.SetVideoEnd(ScriptedVideoEnd::CloseEarly); }},
    {"fail-show",
     [](ScriptedAdNetwork& n, RecordingDevice&) { n.SetVideoEnd(ScriptedVideoEnd::FailShow); }},
};

// Null for an unknown word. Validation turns that into the usage message, and the run step looks
// the same word up again.
const AdsWord* FindAdsWord(std::string_view word) {
  for (const AdsWord& entry : kAdsWords)
    if (entry.word == word) return &entry;
  return nullptr;
}

struct FormatWord {
  std::string_view word;
  AdFormat format;
};

constexpr FormatWord kFormats[] = {
    {"banner", AdFormat::Banner},
    {"interstitial", AdFormat::Interstitial},
    {"rewarded", AdFormat::Rewarded},
};

const FormatWord* FindFormat(std::string_view word) {
  for (const FormatWord& entry : kFormats)
    if (entry.word == word) return &entry;
  return nullptr;
}

// Follows the validators' convention: an empty string means the word is accepted, anything else is
// the message to show.
std::string CheckFormat(const Word& word) {
  return FindFormat(word.text) ? "" : "expected banner, interstitial or rewarded";
}

// Null when the runtime plays on some other network, so callers test the result before using it.
ScriptedAdNetwork* ScriptedNetwork(ScenarioRunner& runner) {
  return dynamic_cast<ScriptedAdNetwork*>(&runner.Runtime().Ads());
}

}  // namespace

void AddAdsCommands(CommandTable& table) {
  table.Add(CommandDef{
      .name = "ads",
      .usage = kUsage,
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) -> std::string {
        return FindAdsWord(a[0].text) ? "" : std::string("usage: ") + kUsage;
      },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            ScriptedAdNetwork* network = ScriptedNetwork(runner);
            auto* device = dynamic_cast<RecordingDevice*>(&runner.Runtime().Device());
            // Both are tested before the word is applied, so a failing command changes neither the
            // network nor the device.
            if (!network || !device)
              return runner.Fail(c, "the ads are scripted only on the recording device");
            // Dereferenced without a test: this relies on validate having accepted the same word
            // through the same lookup.
            FindAdsWord(c.Arg(0).text)->apply(*network, *device);
            return true;
          },
      .setsUp = true,
  });
  table.Add(ExpectationDef{
      .name = "ad",
      .usage = "expect ad banner|interstitial|rewarded shown|hidden",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate = [](Args a) -> std::string {
        // The format is checked first, so when both words are wrong the message is about the
        // format.
        if (std::string problem = CheckFormat(a[0]); !problem.empty()) return problem;
        return a[1].text == "shown" || a[1].text == "hidden" ? "" : "expected shown or hidden";
      },
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        // IsShowing is asked of whatever network the runtime has, so unlike `ad-requests` this
        // needs no cast to the scripted one.
        bool shown = runner.Runtime().Ads().IsShowing(FindFormat(a[0].text)->format);
        // Compares two truths, which covers both words: for `banner hidden` while the banner is
        // up, true differs from false and the result is "the banner is shown".
        if (shown == (a[1].text == "shown")) return "";
        return "the " + a[0].text + (shown ? " is shown" : " is hidden");
      },
  });
  table.Add(ExpectationDef{
      .name = "ad-requests",
      .usage = "expect ad-requests banner|interstitial|rewarded N",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate =
          [](Args a) {
            // The upper bound is INT_MAX because the check below casts the number to int to
            // compare it with the count.
            return FirstProblem({CheckFormat(a[0]), CheckWhole(a[1], 0, INT_MAX)});
          },
      .check = [](ScenarioRunner& runner, Args a) -> std::string {
        const ScriptedAdNetwork* network = ScriptedNetwork(runner);
        if (!network) return "ad requests are recorded only on the scripted network";
        int count = network->RequestCount(FindFormat(a[0].text)->format);
        // The count must match exactly, not just be reached: with 3 requests, `ad-requests banner
        // 2` fails with "3 banner ads were requested".
        if (count == static_cast<int>(Number(a[1]))) return "";
        return std::to_string(count) + " " + a[0].text + " ads were requested";
      },
  });
}

}  // namespace didud::scenario
