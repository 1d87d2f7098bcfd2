// What a run leaves behind on request: state dumps, screenshots and lines in the log.

#include <filesystem>

#include "app/scenario/command_table.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/state_dump.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine_runtime.h"

namespace didud::scenario {

void AddOutputCommands(CommandTable& table) {
  table.Add(CommandDef{
      .name = "dump",
      .usage = "dump FILE",
      .leastArgs = 1,
      .mostArgs = 1,
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            return WriteStateDump(runner.Runtime(), c.Arg(0).text) ||
                   runner.Fail(c, "cannot write the dump " + c.Arg(0).text);
          },
  });
  table.Add(CommandDef{
      .name = "screenshot",
      .usage = "screenshot FILE",
      .leastArgs = 1,
      .mostArgs = 1,
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            const std::string& file = c.Arg(0).text;
            Renderer* renderer = runner.WindowRenderer();
            if (!renderer) {
              runner.Runtime().Log().Warning(
                  "script: screenshot {} skipped: nothing is drawn headless", file);
              return true;
            }
            std::filesystem::path path(file);
            // Absolute, so the renderer does not take it for a name in the data folder.
            if (path.is_relative())
              path = std::filesystem::absolute(std::filesystem::path(runner.BaseDir()) / path);
            // The scene drawn as it stands, no time passing: the file is there when the
            // command returns and the run goes on as it would headless.
            return renderer->CaptureNow(path.string()) ||
                   runner.Fail(c, "cannot write the screenshot " + path.string());
          },
  });
  table.Add(CommandDef{
      .name = "log",
      .usage = "log TEXT",
      .leastArgs = 1,
      .mostArgs = SIZE_MAX,
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            std::string text;
            for (size_t i = 0; i < c.ArgCount(); ++i) text += (i ? " " : "") + c.Arg(i).text;
            runner.Runtime().Log().Info("script: {}", text);
            return true;
          },
      .setsUp = true,
  });
}

}  // namespace didud::scenario
