/*
 * Checks how settings in a JSON file become string values under dotted keys, how overrides take
 * precedence, and what is logged for a bad entry or an unusable file. The fixture gives each test
 * its own directory and a log; a test writes JSON there, builds a Settings from the path and the
 * log, then looks at both. Parsing of a key=value override needs no file and is tested alone. The
 * last test reads the settings file in the asset directory.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/device/device.h"

namespace didud {
namespace {

// A settings file per test, written from a short JSON string.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests apart when several processes run them at once.
    dir_ = std::filesystem::temp_directory_path() /
           ("didud_settings_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // Without a sink the log still keeps its entries, which ErrorCount and Contains read.
    log_.SetSink(nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The file name is fixed, so a second call in one test replaces the first file. The stream
  // closes before the path is returned, so a reader finds the whole text.
  std::string Write(std::string_view json) {
    std::string file = (dir_ / "settings.json").string();
    std::ofstream(file) << json;
    return file;
  }

  std::filesystem::path dir_;
  AppLog log_;
};

TEST_F(SettingsTest, NestedObjectsReadAsDottedKeys) {
  Settings settings(Write(R"({"startupScene": "Level",
                              "links": {"store": "market://details?id=a",
                                        "deep": {"er": "x"}},
                              "empty": ""})"),
                    log_);
  EXPECT_EQ(log_.ErrorCount(), 0u);
  EXPECT_EQ(settings.Get("startupScene"), "Level");
  EXPECT_EQ(settings.Get("links.store"), "market://details?id=a");
  EXPECT_EQ(settings.Get("links.deep.er"), "x");
  EXPECT_TRUE(settings.Has("empty"));
  // An empty string counts as a value; the fallback is for absent keys only.
  EXPECT_EQ(settings.Get("empty", "fallback"), "");
  // An object is not itself a value.
  EXPECT_FALSE(settings.Has("links"));
  EXPECT_FALSE(settings.Has("store"));
  EXPECT_EQ(settings.Get("links.missing", "fallback"), "fallback");
  EXPECT_EQ(settings.Get("links.missing"), "");
}

TEST_F(SettingsTest, BadEntriesAreLoggedAndSkipped) {
  // The flat "a.b" and the nested b in a end up as the same dotted key, which is what makes it a
  // duplicate.
  std::string file = Write(R"({"ok": "yes", "count": 3, "ads": {"on": true, "list": []},
                               "a.b": "flat", "a": {"b": "nested"}})");
  Settings settings(file, log_);
  EXPECT_EQ(settings.Get("ok"), "yes");
  for (const char* key : {"count", "ads.on", "ads.list"}) {
    EXPECT_FALSE(settings.Has(key)) << key;
    EXPECT_TRUE(log_.Contains(file + ": '" + key + "'")) << key;
  }
  EXPECT_TRUE(log_.Contains(file + ": 'a.b': given twice"));
}

TEST_F(SettingsTest, OverridesWinOverTheFile) {
  Settings settings(Write(R"({"startupScene": "Level"})"), log_);
  settings.Override("startupScene", "MainMenu");
  // An override may also add a key the file lacks.
  settings.Override("links.store", "market://details?id=b");
  EXPECT_EQ(settings.Get("startupScene"), "MainMenu");
  EXPECT_EQ(settings.Get("links.store"), "market://details?id=b");

  // Overrides work on a Settings built with neither file nor log.
  Settings empty;
  EXPECT_FALSE(empty.Has("startupScene"));
  empty.Override("startupScene", "Level");
  EXPECT_EQ(empty.Get("startupScene"), "Level");
}

TEST(Settings, ParseOverride) {
  struct Case {
    const char* text;
    bool ok;
    const char* key;
    const char* value;
  };
  // The split is at the first '=', so a value may contain more of them. An empty value is
  // accepted, an empty key is not.
  for (Case c :
       {Case{"startupScene=Level", true, "startupScene", "Level"},
        Case{"links.social=https://x.com/?a=b", true, "links.social", "https://x.com/?a=b"},
        Case{"empty=", true, "empty", ""}, Case{"=Level", false, "", ""},
        Case{"startupScene", false, "", ""}, Case{"", false, "", ""}}) {
    // Starting from a known text shows that a refused override leaves both outputs as they were.
    std::string key = "untouched", value = "untouched";
    EXPECT_EQ(Settings::ParseOverride(c.text, key, value), c.ok) << c.text;
    EXPECT_EQ(key, c.ok ? c.key : "untouched") << c.text;
    EXPECT_EQ(value, c.ok ? c.value : "untouched") << c.text;
  }
}

TEST_F(SettingsTest, UnreadableFileIsLoggedWithItsPathAndLeavesNoSettings) {
  struct Case {
    const char* json;  // nullptr: no file at all
    const char* problem;
  };
  for (Case c : {Case{nullptr, "cannot open"}, Case{"{\"a\": \"b\",\n  \"c\" \"d\"}", "line 2"},
                 Case{"", "parse error"}, Case{R"(["a", "b"])", "expected an object"}}) {
    std::string file = (dir_ / "none.json").string();
    if (c.json) file = Write(c.json);
    // A new log for each case, so that the count of one error belongs to this case alone.
    AppLog log;
    log.SetSink(nullptr);
    Settings settings(file, log);
    EXPECT_EQ(log.ErrorCount(), 1u) << c.problem;
    EXPECT_TRUE(log.Contains(file + ": ")) << c.problem;
    EXPECT_TRUE(log.Contains(c.problem)) << c.problem;
    // The second case has a good "a" ahead of its syntax error; not even that entry is kept.
    EXPECT_FALSE(settings.Has("a")) << c.problem;
  }
}

TEST(Settings, CommittedFileLoadsAndNamesTheStartupScene) {
  AppLog log;
  Settings settings(DIDUD_ASSET_DIR "/settings.json", log);
  EXPECT_EQ(log.ErrorCount(), 0u);
  EXPECT_EQ(settings.Get("startupScene"), "StartUp");
  std::string appId = settings.Get("applicationId");
  EXPECT_FALSE(appId.empty());
  // Ties two entries together: a changed applicationId needs the store link changed with it.
  EXPECT_EQ(settings.Get("links.store"), "market://details?id=" + appId);
  // A link the device would refuse would make its button do nothing.
  for (const char* key : {"links.store", "links.social", "links.moreGames", "links.privacyPolicy"})
    EXPECT_TRUE(IsOpenableLink(settings.Get(key))) << key << ": " << settings.Get(key);
  for (const char* key : {"ads.bannerId", "ads.interstitialId", "ads.rewardedId"})
    EXPECT_FALSE(settings.Get(key).empty()) << key;
}

}  // namespace
}  // namespace didud
