// didud_monkey: plays the whole game at random, seeded, checking its invariants on every frame.
// Exits 0 when they held (and, if asked, a level was won and a shark bought), 1 when one broke,
// 3 when what was asked for was not reached. A failure, a crash included, prints the seed and
// the event to play it again from.

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/monkey/monkey.h"

namespace {

// For the crash report, which may only use what a signal handler may.
std::atomic<long> currentEvent{-1};
uint64_t currentSeed = 0;
char crashLine[256];

void SayWhereItCrashed() {
  char text[320];
  int length =
      std::snprintf(text, sizeof text, "monkey: the game crashed at event %ld of seed %llu%s\n",
                    currentEvent.load(), static_cast<unsigned long long>(currentSeed), crashLine);
  if (length > 0) (void)!write(STDERR_FILENO, text, static_cast<size_t>(length));
}

void OnCrash(int signal) {
  SayWhereItCrashed();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

}  // namespace

// The sanitizers' own report ends the process without a signal; they call this first, when
// there is one to call.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

int main(int argc, char** argv) {
  CLI::App app{"Plays the whole game at random, seeded, checking its invariants on every frame."};
  didud::monkey::MonkeyDef def;
  bool needWin = false, needPurchase = false;
  app.add_option("--seed", def.seed, "the seed of the monkey and of the game")
      ->capture_default_str();
  app.add_option("--events", def.events, "stop after this many events");
  app.add_option("--seconds", def.seconds, "stop after this many seconds on the clock");
  app.add_option("--script", def.script,
                 "write what the monkey does there, as a scenario script didud --script plays");
  app.add_option("--dump", def.dump, "at the end, write the state dump (JSON) to this file");
  app.add_flag("--require-win", needWin, "fail unless a level was won");
  app.add_flag("--require-purchase", needPurchase, "fail unless a shark was bought");
  CLI11_PARSE(app, argc, argv);

  currentSeed = def.seed;
  if (!def.script.empty()) {
    std::snprintf(crashLine, sizeof crashLine, "; what it did is in %s", def.script.c_str());
  }
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(signal, OnCrash);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SayWhereItCrashed);
  def.onEvent = [](long event) { currentEvent = event; };

  std::printf("monkey: seed %llu\n", static_cast<unsigned long long>(def.seed));
  std::fflush(stdout);
  didud::monkey::MonkeyReport report = didud::monkey::RunMonkey(def);
  std::printf("monkey: %ld events, %ld frames, %d levels won, %d sharks bought\n", report.events,
              report.frames, report.wins, report.purchases);
  std::string replay = def.script.empty() ? "" : "; play it again: didud --script " + def.script;
  if (!report.failure.empty()) {
    std::fprintf(stderr, "monkey: seed %llu, %s%s, or didud_monkey --seed %llu --events %ld\n",
                 static_cast<unsigned long long>(def.seed), report.failure.c_str(), replay.c_str(),
                 static_cast<unsigned long long>(def.seed), report.events);
    return 1;
  }
  if ((needWin && report.wins == 0) || (needPurchase && report.purchases == 0)) {
    std::fprintf(stderr, "monkey: seed %llu reached %s in %ld events\n",
                 static_cast<unsigned long long>(def.seed),
                 report.wins == 0 ? "no won level" : "no purchase", report.events);
    return 3;
  }
  return 0;
}
