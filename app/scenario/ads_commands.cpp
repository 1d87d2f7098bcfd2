// The ad networks as a script sets them up.

#include "app/scenario/command_table.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/log.h"
#include "engine/runtime/engine_runtime.h"

namespace didud::scenario {

void AddAdsCommands(CommandTable& table) {
  table.Add(CommandDef{
      .name = "ads",
      .usage = "ads fill|nofill|offline",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) -> std::string {
        const std::string& mode = a[0].text;
        return mode == "fill" || mode == "nofill" || mode == "offline"
                   ? ""
                   : "usage: ads fill|nofill|offline";
      },
      // No ad network is built yet: the line shows where the script set one up.
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            runner.Runtime().Log().Info("script: ads {}", c.Arg(0).text);
            return true;
          },
  });
}

}  // namespace didud::scenario
