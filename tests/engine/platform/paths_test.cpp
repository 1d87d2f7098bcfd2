// Where the game writes (the data folder SDL names) and what it reads (its files beside
// the executable, and the UI font the system's font configuration picks).

#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/system_font.h"
#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PathsTest, SavedProgressStaysWhereItHasAlwaysBeen) {
  TempDir home;
  const std::string xdg = home.Path() + "/xdg";
  {
    ScopedEnv data("DIDUD_DATA_DIR", "/elsewhere/saves");
    EXPECT_EQ(DefaultDataDir(), "/elsewhere/saves");
  }
  ScopedEnv data("DIDUD_DATA_DIR", std::nullopt);
  ScopedEnv homeDir("HOME", home.Path());
  {
    ScopedEnv xdgData("XDG_DATA_HOME", xdg);
    EXPECT_EQ(DefaultDataDir(), xdg + "/didud");
    EXPECT_TRUE(fs::is_directory(xdg + "/didud")) << "made when missing";
  }
  ScopedEnv xdgData("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(DefaultDataDir(), home.Path() + "/.local/share/didud");
}

TEST(PathsTest, TheBuildTreeLaysOutTheGamesFilesAsAnInstallDoes) {
  // This test program is one folder down in the build tree, as didud is in bin/.
  std::optional<GameFiles> files = FindGameFiles();
  ASSERT_TRUE(files);
  EXPECT_TRUE(fs::is_regular_file(files->assetDir + "/catalogue.json"));
  EXPECT_TRUE(fs::is_regular_file(files->generatedDir + "/sounds/Coin.wav"));
}

TEST(PathsTest, TheUiFontIsTheFontConfigurationsChoiceElseDejaVu) {
  TempDir fonts;
  const std::string config = fonts.Path() + "/fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts.Path()
                        << "/dir</dir><cachedir>" << fonts.Path()
                        << "/cache</cachedir></fontconfig>\n";
  ScopedEnv configured("FONTCONFIG_FILE", config);
  fs::create_directories(fonts.Path() + "/dir");
  const std::string fallback = SystemUiFontPath();
  EXPECT_EQ(fs::path(fallback).filename(), "DejaVuSans-Bold.ttf")
      << "a configuration with no fonts at all: DejaVu";

  // The one font the configuration knows, whatever its name, is the one it picks.
  const std::string only = fonts.Path() + "/dir/Only.ttf";
  fs::copy_file(fs::path(fallback).parent_path() / "DejaVuSansMono.ttf", only);
  EXPECT_EQ(SystemUiFontPath(), only);
}

}  // namespace
}  // namespace didud
