/*
 * Plays parsed commands by looking each up in the shared command table and calling its `run`,
 * which comes back to the runner for frames, references and failures. The first command to return
 * false stops the list, and the outcome is built from the message and the malformed flag left
 * behind. Set-up lines can be split off and played by a runner of their own first.
 */
#include "app/scenario/scenario_runner.h"

#include <iterator>

#include "app/scenario/command_table.h"
#include "app/scenario/object_ref.h"
#include "app/scenario/script_args.h"
#include "engine/runtime/engine_runtime.h"

namespace didud::scenario {

ScenarioRunner::ScenarioRunner(EngineRuntime& runtime, std::string baseDir, Renderer* renderer)
    : runtime_(runtime), baseDir_(std::move(baseDir)), renderer_(renderer) {}

Outcome ScenarioRunner::Run(const Script& script) {
  file_ = script.file;
  failure_.clear();
  malformed_ = false;
  if (RunList(script.commands)) return {0, ""};
  return {malformed_ ? 2 : 1, failure_};
}

bool ScenarioRunner::RunList(const std::vector<Command>& commands) {
  const CommandTable& table = ScenarioCommands();
  // The lookup is dereferenced untested: commands must come from ParseScript, which has checked
  // each name against the table.
  for (const Command& command : commands)
    if (!table.FindCommand(command.Name())->run(*this, command)) return false;
  return true;
}

bool ScenarioRunner::Fail(const Command& command, const std::string& what) {
  failure_ = file_ + ":" + std::to_string(command.line) + ": " + what;
  return false;
}

Object* ScenarioRunner::Find(const Word& ref, std::string& error) {
  // Types are checked before the scene is searched, which keeps a reference that can never resolve
  // apart from an object that is merely not there yet.
  error = RefTypeError(runtime_, ref);
  if (!error.empty()) {
    malformed_ = true;
    return nullptr;
  }
  return ResolveRef(runtime_, ref, error);
}

Object* ScenarioRunner::Ref(const Command& command, size_t arg) {
  std::string error;
  Object* object = Find(command.Arg(arg), error);
  if (!object) Fail(command, error);
  return object;
}

void ScenarioRunner::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime_.Step(kFrameSeconds);
}

std::string ScenarioRunner::Check(const Command& command, size_t first) {
  const ExpectationDef* expectation = ScenarioCommands().FindExpectation(command.words[first].text);
  return expectation->check(*this, Args(command.words).subspan(first + 1));
}

Outcome PlaySetUp(EngineRuntime& runtime, Script& script) {
  const CommandTable& table = ScenarioCommands();
  auto first = script.commands.begin();
  auto setUpEnd = first;
  while (setUpEnd != script.commands.end() && table.FindCommand(setUpEnd->Name())->setsUp)
    ++setUpEnd;
  // The commands are moved, not copied, so the emptied originals must be erased next. Each keeps
  // its line number, and failures still point into the whole file.
  Script setUp{script.file, {std::make_move_iterator(first), std::make_move_iterator(setUpEnd)}};
  script.commands.erase(first, setUpEnd);
  return ScenarioRunner(runtime, ".").Run(setUp);
}

}  // namespace didud::scenario
