// The saved progress's disk as a script makes it fail: `disk full` refuses every write from
// then on, `disk ok` takes them again.

#include "app/scenario/command_table.h"
#include "app/scenario/scenario_runner.h"
#include "engine/prefs/disk_fault.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/engine_runtime.h"

namespace didud::scenario {

void AddDiskCommands(CommandTable& table) {
  table.Add(CommandDef{
      .name = "disk",
      .usage = "disk full|ok",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) -> std::string {
        return a[0].text == "full" || a[0].text == "ok" ? "" : "usage: disk full|ok";
      },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            SetDiskFault(runner.Runtime().Prefs().Path(),
                         c.Arg(0).text == "full" ? DiskFault::Full : DiskFault::None);
            return true;
          },
  });
}

}  // namespace didud::scenario
