/*
 * Checks which links and file names the device layer accepts, then how two devices apply those
 * rules. The recording device is driven through its backend interface and read back through its
 * own lists of requests. The desktop device really starts a process: the fixture puts a temporary
 * folder first on PATH, a script there writes down the arguments it was given, and the test polls
 * for that result. InstallOpener therefore has to run before OpenLink, and WaitForArguments after
 * it. PATH and the folder are process-wide state that TearDown puts back or removes.
 */
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/device/recording_device.h"
#include "engine/platform/desktop_device.h"

namespace didud {
namespace {

struct LinkCase {
  const char* url;
  bool openable;
};

const LinkCase kLinks[] = {
    {"https://www.example.com/didud", true},
    {"https://www.example.com/didud/privacy?lang=en&v=2#top", true},
    {"https://en.example.org/wiki/Shark_(fish)%20list", true},
    {"market://details?id=com.didud.game", true},
    {"market://details?id=a", true},
    {"market://details?id=Com_Didud.Game2", true},
    // Shell syntax: harmless through an argument vector, refused all the same.
    {"https://x.com; rm -rf ~", false},
    {"https://x.com/$(reboot)", false},
    {"https://x.com/`id`", false},
    {"https://x.com/'a'", false},
    {"https://x.com/\"a\"", false},
    {"https://x.com/a b", false},
    {"https://x.com/\na", false},
    {"https://x.com/\ta", false},
    {"https://x.com/\x7f", false},
    {"https://x.com/caf\xc3\xa9", false},
    {"https://x.com/<script>", false},
    // Store links take an application id and nothing else.
    {"market://details?id=a&b", false},
    {"market://details?id=", false},
    {"market://details?id=a;b", false},
    {"market://details?id=a b", false},
    {"market://details?id=a\n", false},
    {"market://search?q=pub:Didud", false},
    {"market://details?idx=a", false},
    // Other schemes, and https without a host.
    {"javascript:alert(1)", false},
    {"file:///etc/passwd", false},
    {"http://www.example.com", false},
    {"HTTPS://www.example.com", false},
    {" https://www.example.com", false},
    {"-https://www.example.com", false},
    {"https://", false},
    {"https:///etc/passwd", false},
    {"", false},
};

// The last check passes the length 17 by hand: 14 characters up to the slash, then 'a', the NUL
// and 'b'. Built from the literal alone, the string would stop at 15 characters and be an ordinary
// openable link.
TEST(DeviceLinks, OnlyWebAndStoreDetailLinksAreOpenable) {
  for (const LinkCase& c : kLinks) EXPECT_EQ(IsOpenableLink(c.url), c.openable) << c.url;
  // A NUL inside the link would end it early at the OS boundary.
  EXPECT_FALSE(IsOpenableLink(std::string("https://x.com/a\0b", 17)));
}

TEST(RecordingDevice, AnswersWhatTheTestSetAndRecordsRequests) {
  RecordingDevice device;
  // The starting answers are fixed rather than read from the machine, so tests that set nothing
  // get the same date, network and screen everywhere.
  EXPECT_EQ(device.Today(), (LocalDate{2026, 1, 1}));
  EXPECT_EQ(device.Reachability(), NetworkReachability::ViaLocalArea);
  EXPECT_EQ(device.Screen(), (ScreenSize{1280, 720}));
  EXPECT_FALSE(device.QuitRequested());

  device.SetToday({2027, 2, 28});
  device.SetReachability(NetworkReachability::NotReachable);
  device.SetScreen({720, 1280});
  device.SetOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(device.Today(), (LocalDate{2027, 2, 28}));
  EXPECT_EQ(device.Reachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(device.Screen(), (ScreenSize{720, 1280}));
  EXPECT_EQ(device.Orientation(), ScreenOrientation::LandscapeRight);

  // Through the interface, as the game sees it.
  DeviceBackend& backend = device;
  EXPECT_TRUE(backend.OpenLink("https://www.example.com/b"));
  EXPECT_FALSE(backend.OpenLink("file:///etc/passwd"));
  EXPECT_TRUE(backend.OpenLink("market://details?id=com.didud.game"));
  EXPECT_FALSE(backend.OpenLink("market://details?id=a&b"));
  // Accepted and refused links go to separate lists, each in the order requested, although the
  // calls alternated.
  EXPECT_EQ(device.OpenedLinks(), (std::vector<std::string>{"https://www.example.com/b",
                                                            "market://details?id=com.didud.game"}));
  EXPECT_EQ(device.RefusedLinks(),
            (std::vector<std::string>{"file:///etc/passwd", "market://details?id=a&b"}));

  // Quit only raises a flag here; the process carries on and the next line can read it.
  backend.Quit();
  EXPECT_TRUE(backend.QuitRequested());
}

TEST(DeviceCapture, OnlyBareFileNamesAreSavedAndNativeCallsAreRecorded) {
  for (const char* name : {"Screenshot1.png", "Level7-2.png"}) EXPECT_TRUE(IsBareFileName(name));
  for (const char* name :
       {"", ".", "..", "/Level3Comp.png", "../prefs.sqlite3", "a\\b.png", "shots/Video0.png"})
    EXPECT_FALSE(IsBareFileName(name)) << name;

  RecordingDevice device;
  DeviceBackend& backend = device;
  EXPECT_TRUE(backend.CaptureScreenshot("Video0.png"));
  // A refused name leaves no trace in Screenshots, unlike a refused link, which is kept in its own
  // list.
  EXPECT_FALSE(backend.CaptureScreenshot("../escape.png"));
  EXPECT_EQ(device.Screenshots(), std::vector<std::string>{"Video0.png"});
  // The call is recorded even though it returns false, as class and method joined by a dot.
  EXPECT_FALSE(backend.CallNative("com.mylib.velmoraplugin.AndroidPlugin", "InitDagger"))
      << "there is no plug-in to answer";
  EXPECT_EQ(device.NativeCalls(),
            std::vector<std::string>{"com.mylib.velmoraplugin.AndroidPlugin.InitDagger"});
}

// Puts `dir` first on PATH for one test, so the xdg-open SDL starts is our stand-in.
class DesktopDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep folders apart when tests run in parallel.
    dir_ = std::filesystem::temp_directory_path() /
           ("didud_device_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    // The old PATH stays behind the new folder because the script still has to find mv.
    setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    log_.SetSink(nullptr);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }

  // The stand-in writes one line per argument, then renames, so a whole file means done.
  void InstallOpener() {
    // printf reuses its format for each argument, so the count comes first and then one argument
    // per line. A link split in two would give "2" and two further lines.
    std::filesystem::path script = dir_ / "xdg-open";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it can be started.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << dir_.string()
                          << "/args.tmp\"\nmv \"" << dir_.string() << "/args.tmp\" \""
                          << dir_.string() << "/args\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }

  std::string WaitForArguments() {
    std::filesystem::path args = dir_ / "args";
    // Waits at most 1000 × 10 ms, about 10 s. If the file never appears, the read yields an empty
    // string and the caller's comparison fails instead of hanging.
    for (int i = 0; i < 1000 && !std::filesystem::exists(args); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(args);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
  std::string oldPath_;
  // Owned by the fixture, so it outlives the device each test body builds on it.
  AppLog log_;
};

TEST_F(DesktopDeviceTest, OpenerGetsTheLinkAsOneArgument) {
  InstallOpener();
  DesktopDevice device(log_);
  // '&', ';', '(' and '*' would split or expand in a shell command line.
  std::string url = "https://www.example.com/a?b=1&c=2;d=(3)*";
  EXPECT_TRUE(device.OpenLink(url));
  EXPECT_EQ(WaitForArguments(), "1\n" + url + "\n");
}

TEST_F(DesktopDeviceTest, RefusedLinkStartsNothing) {
  InstallOpener();
  DesktopDevice device(log_);
  EXPECT_FALSE(device.OpenLink("https://x.com; touch " + dir_.string() + "/args"));
  EXPECT_TRUE(log_.Contains("refused"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "args"));
}

// SDL does not wait for the opener, so a missing one cannot be told from a slow one: the
// link counts as handed on, and the game goes on.
TEST_F(DesktopDeviceTest, MissingOpenerIsNotFatal) {
  setenv("PATH", dir_.string().c_str(), 1);  // no xdg-open anywhere
  DesktopDevice device(log_);
  EXPECT_TRUE(device.OpenLink("https://www.example.com"));
  EXPECT_EQ(log_.ErrorCount(), 0u);
}

TEST_F(DesktopDeviceTest, TodayFollowsTheOverrideThenTheClock) {
  DesktopDevice device(log_);
  device.SetToday(LocalDate{2030, 12, 31});
  EXPECT_EQ(device.Today(), (LocalDate{2030, 12, 31}));

  // An empty optional removes the override and brings the system clock back.
  device.SetToday(std::nullopt);
  // Read the clock around the call; retry if midnight falls between.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::time_t now = std::time(nullptr);
    std::tm before{};
    localtime_r(&now, &before);
    LocalDate today = device.Today();
    now = std::time(nullptr);
    std::tm after{};
    localtime_r(&now, &after);
    // If the day was 31 before the call and 1 after, either date could be right, so the attempt is
    // dropped.
    if (before.tm_mday != after.tm_mday) continue;
    // tm_year counts from 1900 and tm_mon from 0: 31 December 2030 is held as 130, 11, 31.
    EXPECT_EQ(today, (LocalDate{after.tm_year + 1900, after.tm_mon + 1, after.tm_mday}));
    return;
  }
  ADD_FAILURE() << "the date kept changing";
}

TEST_F(DesktopDeviceTest, CapturesGoToWhatDrawsTheScreenAndNativeCallsAreLogged) {
  DesktopDevice device(log_);
  EXPECT_FALSE(device.CaptureScreenshot("Screenshot1.png")) << "nothing draws yet";
  std::vector<std::string> captured;
  // The callback holds the local vector by reference, so no capture may be requested once that
  // vector is gone.
  device.SetScreenCapture([&](const std::string& name) { captured.push_back(name); });
  EXPECT_TRUE(device.CaptureScreenshot("Screenshot1.png"));
  EXPECT_FALSE(device.CaptureScreenshot("/tmp/Screenshot2.png"));
  EXPECT_EQ(captured, std::vector<std::string>{"Screenshot1.png"});

  EXPECT_FALSE(device.CallNative("com.mylib.velmoraplugin.AndroidPlugin", "InitDagger"));
  EXPECT_EQ(device.NativeCalls(),
            std::vector<std::string>{"com.mylib.velmoraplugin.AndroidPlugin.InitDagger"});
  EXPECT_TRUE(log_.Contains("no native plug-in"));
}

}  // namespace
}  // namespace didud
