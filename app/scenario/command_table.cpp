/*
 * Holds the script language's commands and expectations by name and checks a line's words against
 * them before it is run. CheckLine finds the command and tests its arguments, passing the tail to
 * CheckExpectation when the command carries an expectation. Every check returns an empty string
 * for a good line, else the problem. ScenarioCommands builds the one shared table.
 */
#include "app/scenario/command_table.h"

#include <cassert>

namespace didud::scenario {

namespace {

std::string CheckArgs(Args args, size_t least, size_t most, const std::string& usage,
                      const std::function<std::string(Args)>& validate) {
  // The count is tested before validate runs, so a validator may index its arguments up to
  // leastArgs without looking at the size.
  if (args.size() < least || args.size() > most) return "usage: " + usage;
  return validate ? validate(args) : "";
}

}  // namespace

void CommandTable::Add(CommandDef command) {
  // Copied out first: the emplace call moves the whole definition, and its name with it.
  std::string name = command.name;
  [[maybe_unused]] bool added = commands_.emplace(std::move(name), std::move(command)).second;
  // emplace never overwrites, so where asserts are compiled out the first definition under a name
  // stays.
  assert(added && "two scenario commands share a name");
}

void CommandTable::Add(ExpectationDef expectation) {
  std::string name = expectation.name;
  [[maybe_unused]] bool added =
      expectations_.emplace(std::move(name), std::move(expectation)).second;
  assert(added && "two scenario expectations share a name");
}

const CommandDef* CommandTable::FindCommand(std::string_view name) const {
  auto found = commands_.find(name);
  return found == commands_.end() ? nullptr : &found->second;
}

const ExpectationDef* CommandTable::FindExpectation(std::string_view name) const {
  auto found = expectations_.find(name);
  return found == expectations_.end() ? nullptr : &found->second;
}

std::string CommandTable::CheckExpectation(Args words) const {
  if (words.empty()) return "an expectation is missing";
  const ExpectationDef* expectation = FindExpectation(words[0].text);
  if (!expectation) return "unknown expectation \"" + words[0].text + "\"";
  return CheckArgs(words.subspan(1), expectation->leastArgs, expectation->mostArgs,
                   expectation->usage, expectation->validate);
}

std::string CommandTable::CheckLine(const std::vector<Word>& words) const {
  // `words` must hold at least the command's name; an empty line may not be passed in.
  const CommandDef* command = FindCommand(words[0].text);
  if (!command) return "unknown command \"" + words[0].text + "\"";
  Args args = Args(words).subspan(1);
  if (!command->expectationAt)
    return CheckArgs(args, command->leastArgs, command->mostArgs, command->usage,
                     command->validate);
  size_t at = *command->expectationAt;
  // first(at) and subspan(at) need at least `at` words. Having exactly `at` passes here and is
  // reported by CheckExpectation as a missing expectation.
  if (args.size() < at) return "usage: " + command->usage;
  // With expectationAt 1 and arguments `a b c`, the command's own check sees `a`, and
  // CheckExpectation gets `b c`, taking `b` as the expectation's name.
  std::string problem = CheckArgs(args.first(at), command->leastArgs, command->mostArgs,
                                  command->usage, command->validate);
  return problem.empty() ? CheckExpectation(args.subspan(at)) : problem;
}

const CommandTable& ScenarioCommands() {
  // Built on the first call and const from then on, so a new family of commands has to be added
  // inside this lambda.
  static const CommandTable table = [] {
    CommandTable families;
    AddFlowCommands(families);
    AddInputCommands(families);
    AddWorldCommands(families);
    AddOutputCommands(families);
    AddAdsCommands(families);
    AddDiskCommands(families);
    AddPlayerCommands(families);
    AddRecordedCommands(families);
    AddExpectations(families);
    return families;
  }();
  return table;
}

}  // namespace didud::scenario
