// Setting the world up: scenes, the game state, saved progress, the device's date, and
// objects moved or sent messages.

#include <climits>
#include <cstdio>

#include "app/scenario/command_table.h"
#include "app/scenario/object_ref.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/script_args.h"
#include "engine/core/object.h"
#include "engine/device/recording_device.h"
#include "engine/platform/desktop_device.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/engine_runtime.h"
#include "game/state/constansts_fields.h"

namespace didud::scenario {

namespace {

// Turns a script word into the argument of a message, typed by how the word reads: true goes as a
// bool, 3 as an int, 2.5 as a float. Whatever is left, null and JSON arrays and objects included,
// goes as the word's own text.
CallArg ArgOf(const Word& word) {
  nlohmann::json value = ValueOf(word);
  if (value.is_boolean()) return value.get<bool>();
  // Must come before is_number(), which is true of whole numbers too and would send 3 as a float.
  // ValueOf makes integers only of numbers in an int's range, so get<int>() loses nothing; a
  // larger whole number goes on to the float below.
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_number()) return value.get<float>();
  return word.text;
}

}  // namespace

// Fills the table with the world commands. A validate function sees only the words and returns
// what is wrong with them, or ""; a run function acts on the runner's runtime and returns whether
// the command succeeded, so it may rely on what its validate has checked.
void AddWorldCommands(CommandTable& table) {
  table.Add(CommandDef{
      .name = "load",
      .usage = "load SCENE",
      .leastArgs = 1,
      .mostArgs = 1,
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            EngineRuntime& runtime = runner.Runtime();
            runtime.LoadScene(c.Arg(0).text);
            runner.Frames(1);
            // Success is judged by the scene's name after a frame has run, not by what LoadScene
            // returns.
            return runtime.SceneName() == c.Arg(0).text ||
                   runner.Fail(c, "scene " + c.Arg(0).text + " did not load (see the log)");
          },
  });
  table.Add(CommandDef{
      .name = "set-state",
      .usage = "set-state FIELD VALUE",
      .leastArgs = 2,
      .mostArgs = 2,
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            // There is no validate here, so an unknown field, or a value the field does not take,
            // shows up only when the command plays.
            return SetConstanstsField(c.Arg(0).text, ValueOf(c.Arg(1))) ||
                   runner.Fail(c, "the game state has no field " + c.Arg(0).text + " taking " +
                                      c.Arg(1).text);
          },
      .setsUp = true,
  });
  table.Add(CommandDef{
      .name = "set-pref",
      .usage = "set-pref KEY VALUE",
      .leastArgs = 2,
      .mostArgs = 2,
      // Saved values are 32-bit whole numbers: anything else would be stored as another.
      .validate = [](Args a) { return CheckWhole(a[1], INT_MIN, INT_MAX); },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            // The cast is exact: validate has let through only whole numbers from INT_MIN to
            // INT_MAX, and a double holds each of them precisely. 2147483647 is stored as it is,
            // 2147483648 never gets here.
            runner.Runtime().Prefs().SetInt(c.Arg(0).text, static_cast<int>(Number(c.Arg(1))));
            return true;
          },
      .setsUp = true,
  });
  table.Add(CommandDef{
      .name = "del-pref",
      .usage = "del-pref KEY",
      .leastArgs = 1,
      .mostArgs = 1,
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            runner.Runtime().Prefs().DeleteKey(c.Arg(0).text);
            return true;
          },
      .setsUp = true,
  });
  table.Add(CommandDef{
      .name = "date",
      .usage = "date YYYY-MM-DD",
      .leastArgs = 1,
      .mostArgs = 1,
      .validate = [](Args a) -> std::string {
        LocalDate date;
        // Only the verdict matters here; the date read is dropped, and run reads the same word
        // again.
        return ReadDate(a[0].text, date) ? "" : "expected a date YYYY-MM-DD";
      },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            LocalDate date;
            // The result can be ignored, since validate has already read this word with success.
            ReadDate(c.Arg(0).text, date);
            DeviceBackend& device = runner.Runtime().Device();
            // The date is set through the concrete device types, so each kind of device that can
            // take one needs its own branch. With a device of another type the date is left alone
            // and the command still succeeds.
            if (auto* recording = dynamic_cast<RecordingDevice*>(&device))
              recording->SetToday(date);
            else if (auto* desktop = dynamic_cast<DesktopDevice*>(&device))
              desktop->SetToday(date);
            return true;
          },
      .setsUp = true,
  });
  table.Add(CommandDef{
      .name = "teleport",
      .usage = "teleport REF REF2",
      .leastArgs = 2,
      .mostArgs = 2,
      .validate =
          [](Args a) {
            return FirstProblem({RefSyntaxError(a[0]), RefSyntaxError(a[1])});
          },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            Object* object = runner.Ref(c, 0);
            // The second reference is looked up only once the first is found, so a null place
            // stands for either one missing, and object is valid past the test below.
            Object* place = object ? runner.Ref(c, 1) : nullptr;
            if (!place) return false;
            // The position is taken once: the object does not follow if the place moves later.
            object->SetPosition(place->Position());
            return true;
          },
  });
  table.Add(CommandDef{
      .name = "place",
      .usage = "place REF X Y Z",
      .leastArgs = 4,
      .mostArgs = 4,
      .validate =
          [](Args a) {
            // All four checks run, but only the first problem in argument order is reported: with
            // both X and Z malformed, the message is about X.
            return FirstProblem(
                {RefSyntaxError(a[0]), CheckNumber(a[1]), CheckNumber(a[2]), CheckNumber(a[3])});
          },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            Object* object = runner.Ref(c, 0);
            if (!object) return false;
            object->SetPosition({Number(c.Arg(1)), Number(c.Arg(2)), Number(c.Arg(3))});
            return true;
          },
  });
  table.Add(CommandDef{
      .name = "send",
      .usage = "send REF MESSAGE [ARG]",
      .leastArgs = 2,
      .mostArgs = 3,
      .validate = [](Args a) { return RefSyntaxError(a[0]); },
      .run =
          [](ScenarioRunner& runner, const Command& c) {
            Object* object = runner.Ref(c, 0);
            if (!object) return false;
            // The third word is optional, so it is read only when the count says it is there;
            // otherwise the message carries an empty argument. The command succeeds once the
            // object is found, whatever the message does.
            object->SendMessage(c.Arg(1).text, c.ArgCount() > 2 ? ArgOf(c.Arg(2)) : CallArg{});
            return true;
          },
  });
}

}  // namespace didud::scenario
