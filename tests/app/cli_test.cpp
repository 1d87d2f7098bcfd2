// The didud executable's command line, exit codes and state dumps, run as a process.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

struct ProcessResult {
  int exitCode;
  std::string output;  // stdout and stderr together
};

// Runs the executable through the shell and reads its output to the end before closing the pipe.
// The arguments are not quoted, so a space inside a path would split it in two.
ProcessResult Didud(const std::string& arguments) {
  std::string command = std::string(DIDUD_EXE) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // pclose returns a wait status, from which the exit code has to be unpacked. An end without a
  // normal exit reads as -1, a code no test here expects.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// GoogleTest builds a new fixture object for each test, so no two tests share a `dir`.
class CliTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir.Path() + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // executable is started.
    std::ofstream(path) << text;
    return path;
  }
  nlohmann::json ReadDump(const std::string& path) {
    std::ifstream in(path);
    // A missing or malformed dump makes parse throw, which fails the test.
    return nlohmann::json::parse(in);
  }
  TempDir dir;
};

// Exit code 0 means every expectation held, 1 that one did not, and 2 that the script or the
// command line could not be understood.
TEST_F(CliTest, ExitCodesTellPassedFailedAndMalformed) {
  std::string passes = Write("passes.scenario", "expect scene StartUp\nwait 0.1\n");
  std::string fails = Write("fails.scenario", "wait 0.1\n\nexpect scene MainMenu\n");
  // The misspelt command is deliberate, as is the option `--sede` below.
  std::string malformed = Write("malformed.scenario", "wait 0.1\nwiat 2\n");

  EXPECT_EQ(Didud("--script " + passes).exitCode, 0);

  ProcessResult failed = Didud("--script " + fails);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.output.find("fails.scenario:3: the scene is StartUp"), std::string::npos)
      << failed.output;

  ProcessResult broken = Didud("--script " + malformed);
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(broken.output.find("malformed.scenario:2: unknown command \"wiat\""), std::string::npos)
      << broken.output;

  ProcessResult badOption = Didud("--sede 3");
  EXPECT_EQ(badOption.exitCode, 2);
  EXPECT_NE(badOption.output.find("Usage:"), std::string::npos) << badOption.output;
}

TEST_F(CliTest, WhatCannotBePlayedIsRefusedWithExit2) {
  std::string ghost = Write("ghost.scenario", "wait 0.5\nuntil active @Ghost true\n");
  std::string dump = dir.Path() + "/ghost.json";
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--script " + dir.Path(), dir.Path() + ": a folder, not a script"},
      {"--script " + dir.Path() + "/none.scenario", "none.scenario: cannot read the script"},
      {"--headless --frames -5", "--frames: Value -5 not in range 0 to 2147483647"},
      {"--headless --frames 99999999999999999999", "not in range 0 to 2147483647"},
      // An unknown component type can be in no scene: `until` gives up at once.
      {"--script " + ghost + " --dump " + dump,
       "ghost.scenario:2: no component type Ghost (in @Ghost)"},
  };
  // The checks do not stop the loop, so one wrong case does not hide the others.
  for (const Case& c : cases) {
    ProcessResult result = Didud(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.arguments << "\n" << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
  // The refused ghost script must still leave a dump. Its game time is the 0.5 s of the first
  // `wait` alone, so `until` added nothing.
  EXPECT_NEAR(ReadDump(dump)["gameTime"].get<double>(), 0.5, 1e-9) << "the until did not wait";
}

// The object of that name in a dump's tree, or null.
const nlohmann::json* FindInDump(const nlohmann::json& objects, const std::string& name) {
  // Searches depth first, so among objects of the same name the first in tree order is found. The
  // pointer leads into the caller's JSON and is valid only as long as that is.
  for (const auto& object : objects) {
    if (object["name"] == name) return &object;
    if (const nlohmann::json* found = FindInDump(object["children"], name)) return found;
  }
  return nullptr;
}

// The shark lands on a barrel, which is thrown with a torque drawn at random.
TEST_F(CliTest, OneSeedGivesIdenticalDumpsAnotherADifferentThrowAndRunsDoNotShareSaves) {
  std::string script = Write("run.scenario", R"(expect pref Coins absent
set-pref Coins 300
set-state levelNum 6
load Level
wait 1
teleport Didud Barrel1
wait 0.5
expect active "Level 6" true
)");
  auto run = [&](int seed, const std::string& name) {
    std::string dump = dir.Path() + "/" + name + ".json";
    EXPECT_EQ(Didud("--seed " + std::to_string(seed) + " --script " + script + " --dump " + dump)
                  .exitCode,
              0);
    nlohmann::json read = ReadDump(dump);
    EXPECT_TRUE(read.contains("wallClock"));
    // The wall clock may differ between runs of one seed, so it is taken out before whole dumps
    // are compared, once its presence has been checked.
    read.erase("wallClock");
    return read;
  };
  nlohmann::json a = run(7, "first");
  // The second run starts from a fresh data folder: "Coins" is absent again.
  nlohmann::json b = run(7, "second");
  nlohmann::json c = run(8, "other");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a["scene"], "Level");
  EXPECT_EQ(a["prefs"]["Coins"], 300);
  EXPECT_EQ(a["state"]["levelNum"], 6);
  // The waits of 1 and 0.5 s make 1.5; one more step of 1/60 s passes outside them.
  EXPECT_NEAR(a["gameTime"].get<double>(), 1.5 + 1.0 / 60, 1e-9);
  const nlohmann::json* thrown = FindInDump(a["objects"], "Barrel1");
  const nlohmann::json* otherwise = FindInDump(c["objects"], "Barrel1");
  // Stops the test here if either barrel is missing, because both pointers are dereferenced below.
  ASSERT_TRUE(thrown && otherwise) << "the dump lists the scene's objects";
  EXPECT_GT((*thrown)["position"][1].get<double>(), -60) << "the barrel flies";
  EXPECT_NE((*thrown)["position"], (*otherwise)["position"]) << "another seed, another spin";
}

TEST_F(CliTest, TheGameStateSetBeforeTheFirstFrameHoldsAsTheFirstSceneStarts) {
  // 11 is kFreeModeLevel. `--scene Level` makes the level the first scene, so these settings have
  // no earlier scene in which to take effect.
  std::string script = Write("free.scenario", R"(set-state levelNum 11
set-state selectedDidud 0
wait 2.5
expect active CoinsBar true
expect text /Canvas/GameUI/CoinsBar/Count "0"
)");
  std::string dump = dir.Path() + "/free.json";
  ProcessResult run = Didud("--scene Level --script " + script + " --dump " + dump);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Copied into a named value: before C++23, a loop over `ReadDump(dump)["log"]` itself would walk
  // a temporary already destroyed.
  const nlohmann::json lines = ReadDump(dump)["log"];
  // Searching the log makes an error logged along the way fail the test even when each expectation
  // in the script holds.
  for (const auto& line : lines)
    EXPECT_EQ(line.get<std::string>().find("error"), std::string::npos) << line;
}

TEST_F(CliTest, AScreenshotIsThereWhenTheCommandReturnsAndTakesNoTime) {
  std::string shot = dir.Path() + "/shot.png";
  // The same script runs twice below, drawn and headless, so a frame stepped by the screenshot
  // when drawing would show as a difference in the final game time.
  std::string script = Write("shot.scenario", "wait 0.5\nscreenshot " + shot + "\nwait 0.5\n");
  std::string drawn = dir.Path() + "/drawn.json", headless = dir.Path() + "/headless.json";

  ProcessResult offscreen = Didud("--offscreen --script " + script + " --dump " + drawn);
  ASSERT_EQ(offscreen.exitCode, 0) << offscreen.output;
  int width = 0, height = 0, channels = 0;
  ASSERT_TRUE(stbi_info(shot.c_str(), &width, &height, &channels)) << "no PNG at " << shot;
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  // Without this, the headless check below would find the picture left by the drawn run.
  std::remove(shot.c_str());

  ProcessResult plain = Didud("--script " + script + " --dump " + headless);
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  EXPECT_NE(plain.output.find("nothing is drawn headless"), std::string::npos) << plain.output;
  EXPECT_FALSE(stbi_info(shot.c_str(), &width, &height, &channels)) << "headless draws nothing";
  EXPECT_EQ(ReadDump(drawn)["gameTime"], ReadDump(headless)["gameTime"])
      << "the screenshot stepped no frame";
}

}  // namespace
}  // namespace didud
