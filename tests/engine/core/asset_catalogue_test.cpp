/*
 * Checks how an asset catalogue is read from JSON, queried by kind and name, and extended from
 * code. The fixture gives its tests a temporary folder and a log; a test writes catalogue.json
 * there, builds a catalogue on the folder, then compares its answers and the errors left in the
 * log. The file must be in place before the catalogue is constructed, because the constructor does
 * the reading. The last test works on the committed asset folder instead, so it fails when the
 * shipped data and the code disagree.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace didud {
namespace {

// Kept by hand: a kind missing here is not covered by the test that matches kinds to catalogue
// sections, which also spells out the expected section names.
constexpr AssetKind kAllKinds[] = {AssetKind::Mesh,       AssetKind::Picture, AssetKind::Sound,
                                   AssetKind::Controller, AssetKind::Prefab,  AssetKind::Scene};

// An asset folder per test, its catalogue written from a short JSON string.
class AssetCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the test name keeps the
    // tests within one process apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("didud_catalogue_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // A null sink does not stop the log from recording: the tests below still read ErrorCount and
    // Contains.
    log_.SetSink(nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  AssetCatalogue Load(std::string_view json) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // constructor reads it. A named stream would stay open, perhaps unflushed, until the function
    // returned.
    std::ofstream(dir_ / "catalogue.json") << json;
    return AssetCatalogue(dir_.string(), log_);
  }
  std::string CatalogueFile() const { return (dir_ / "catalogue.json").string(); }

  std::filesystem::path dir_;
  // The test framework builds a new fixture object for each test, so the error count starts
  // afresh. Within one test it adds up over every catalogue given this log.
  AppLog log_;
};

TEST_F(AssetCatalogueTest, LooksUpByKindAndName) {
  // The entries differ on purpose: Coin has a size but no file, the Shark picture a file but no
  // size, and Bite neither. None of these is an error.
  AssetCatalogue catalogue = Load(R"({
    "meshes": {"Shark": {"file": "meshes/shark.mesh"}},
    "pictures": {"Coin": {"size": [64, 32]}, "Shark": {"file": "pictures/shark.png"}},
    "sounds": {"Bite": {}},
    "controllers": {"SharkSwim": {"file": "controllers/../controllers/shark.json"}},
    "prefabs": {"Prefabs/Music": {"file": "prefabs/Music.json"}},
    "scenes": {"Level": {"file": "scenes/Level.json"}, "A": {"file": "scenes/A.json"}}
  })");
  EXPECT_EQ(log_.ErrorCount(), 0u);

  // One name may be several kinds of asset; each kind is its own list.
  EXPECT_TRUE(catalogue.Has(AssetKind::Mesh, "Shark"));
  EXPECT_TRUE(catalogue.Has(AssetKind::Picture, "Shark"));
  EXPECT_FALSE(catalogue.Has(AssetKind::Sound, "Shark"));
  EXPECT_TRUE(catalogue.Has(AssetKind::Sound, "Bite"));
  EXPECT_FALSE(catalogue.Has(AssetKind::Scene, "level"));  // names are case-sensitive

  std::filesystem::path root = std::filesystem::absolute(dir_);
  EXPECT_EQ(catalogue.FilePath(AssetKind::Scene, "Level"), (root / "scenes/Level.json").string());
  // The answer is normalised as well as absolute: "controllers/../controllers/shark.json" comes
  // back as "controllers/shark.json" under the root.
  EXPECT_EQ(catalogue.FilePath(AssetKind::Controller, "SharkSwim"),
            (root / "controllers/shark.json").string());
  EXPECT_EQ(catalogue.FilePath(AssetKind::Sound, "Bite"), "");    // listed without a file
  EXPECT_EQ(catalogue.FilePath(AssetKind::Scene, "Nope"), "");    // not listed
  EXPECT_EQ(catalogue.FilePath(AssetKind::Prefab, "Level"), "");  // listed as another kind

  EXPECT_EQ(catalogue.PictureSize("Coin"), glm::ivec2(64, 32));
  // A listed picture without a size and an unlisted one both give nullopt, so a caller needs Has
  // to tell them apart.
  EXPECT_EQ(catalogue.PictureSize("Shark"), std::nullopt);
  EXPECT_EQ(catalogue.PictureSize("Nope"), std::nullopt);

  // Names come back sorted, not in file order: the JSON lists Level before A.
  EXPECT_EQ(catalogue.Names(AssetKind::Scene), (std::vector<std::string>{"A", "Level"}));
  EXPECT_EQ(catalogue.Names(AssetKind::Picture), (std::vector<std::string>{"Coin", "Shark"}));
}

TEST_F(AssetCatalogueTest, EveryKindNameIsItsCatalogueSection) {
  std::string json = "{";
  // Adds sections such as "meshes": {"Thing": {"file": "meshes.json"}}. The size is 1 only while
  // the text is just the opening brace, so the first section gets no comma. The text relies on
  // Format filling the {} pairs and passing the lone braces through.
  for (AssetKind kind : kAllKinds)
    json += Format("{}\"{}\": {\"Thing\": {\"file\": \"{}.json\"}}", json.size() > 1 ? "," : "",
                   AssetKindName(kind), AssetKindName(kind));
  AssetCatalogue catalogue = Load(json + "}");
  EXPECT_EQ(log_.ErrorCount(), 0u);
  std::set<std::string> names;
  for (AssetKind kind : kAllKinds) {
    names.insert(AssetKindName(kind));
    EXPECT_EQ(catalogue.Names(kind), std::vector<std::string>{"Thing"}) << AssetKindName(kind);
    // The slash in the suffix makes the whole file name count, so a longer name that merely ends
    // in "meshes.json" would fail.
    EXPECT_TRUE(catalogue.FilePath(kind, "Thing")
                    .ends_with(std::string("/") + AssetKindName(kind) + ".json"));
  }
  // The set collapses duplicates, so two kinds sharing a name would leave it short and fail here.
  EXPECT_EQ(names, (std::set<std::string>{"meshes", "pictures", "sounds", "controllers", "prefabs",
                                          "scenes"}));
}

TEST_F(AssetCatalogueTest, BadEntriesAreLoggedAndSkipped) {
  // Each bad entry breaks one rule: a zero width, three numbers, text for a size, a number for an
  // entry, a number for a file, an empty file, an unknown section, and an array for a section.
  // Good and Level show that the rest of a section is still read.
  AssetCatalogue catalogue = Load(R"({
    "pictures": {"Good": {"size": [1, 2]}, "Flat": {"size": [0, 2]}, "Three": {"size": [1, 2, 3]},
                 "Text": {"size": "64x64"}, "Odd": 5},
    "scenes": {"NoName": {"file": 3}, "Empty": {"file": ""}, "Level": {"file": "scenes/Level.json"}},
    "textures": {"Coin": {}},
    "sounds": []
  })");
  std::string file = CatalogueFile();
  EXPECT_EQ(catalogue.Names(AssetKind::Picture), std::vector<std::string>{"Good"});
  EXPECT_EQ(catalogue.Names(AssetKind::Scene), std::vector<std::string>{"Level"});
  for (const char* entry :
       {"pictures.'Flat'", "pictures.'Three'", "pictures.'Text'", "pictures.'Odd'",
        "scenes.'NoName'", "scenes.'Empty'", "'textures'", "'sounds'"})
    EXPECT_TRUE(log_.Contains(file + ": " + entry)) << entry;
  // Four pictures, two scenes and two sections make eight: one error per problem, and none for the
  // Coin entry inside the unknown section.
  EXPECT_EQ(log_.ErrorCount(), 8u);
}

TEST_F(AssetCatalogueTest, UnreadableFileIsLoggedWithItsPathAndLeavesItEmpty) {
  struct Case {
    const char* json;  // nullptr: no catalogue in the folder
    const char* problem;
  };
  // The second text breaks only at the closing brace on its second line, after a complete Level
  // entry. The third is valid JSON with an array at the top.
  for (Case c : {Case{nullptr, "cannot open"},
                 Case{"{\"scenes\": {\"Level\": {\"file\": \"a.json\"}},\n}", "line 2"},
                 Case{R"([{"scenes": {}}])", "expected an object"}}) {
    // Clears the previous case's file so that the nullptr case finds none. Removing a missing file
    // is no error, which covers the first pass.
    std::filesystem::remove(dir_ / "catalogue.json");
    if (c.json) std::ofstream(dir_ / "catalogue.json") << c.json;
    // A log per case, so that one error means one error from this load.
    AppLog log;
    log.SetSink(nullptr);
    AssetCatalogue catalogue(dir_.string(), log);
    EXPECT_EQ(log.ErrorCount(), 1u) << c.problem;
    EXPECT_TRUE(log.Contains(CatalogueFile() + ": ")) << c.problem;
    EXPECT_TRUE(log.Contains(c.problem)) << c.problem;
    // Matters for the second case: the entry read before the syntax error must not survive it.
    EXPECT_FALSE(catalogue.Has(AssetKind::Scene, "Level")) << c.problem;
  }
}

TEST_F(AssetCatalogueTest, AddRegistersAndReplacesFixtures) {
  AssetCatalogue catalogue = Load(R"({"scenes": {"Level": {"file": "scenes/Level.json"}}})");
  catalogue.Add(AssetKind::Scene, "Level", "/elsewhere/Level.json");  // absolute: kept as is
  catalogue.Add(AssetKind::Scene, "Test", "scenes/Test.json");
  catalogue.Add(AssetKind::Sound, "Bite");
  // Add on a listed name replaces the entry; the Names check below still finds Level once.
  EXPECT_EQ(catalogue.FilePath(AssetKind::Scene, "Level"), "/elsewhere/Level.json");
  EXPECT_EQ(catalogue.FilePath(AssetKind::Scene, "Test"),
            (std::filesystem::absolute(dir_) / "scenes/Test.json").string());
  EXPECT_TRUE(catalogue.Has(AssetKind::Sound, "Bite"));
  EXPECT_EQ(catalogue.Names(AssetKind::Scene), (std::vector<std::string>{"Level", "Test"}));

  AssetCatalogue bare;  // no folder: relative files resolve against the working folder
  bare.Add(AssetKind::Prefab, "Prefabs/Music", "prefabs/Music.json");
  EXPECT_EQ(bare.FilePath(AssetKind::Prefab, "Prefabs/Music"),
            (std::filesystem::current_path() / "prefabs/Music.json").string());
}

TEST_F(AssetCatalogueTest, GeneratedFilesResolveInTheGeneratedFolder) {
  // Written by hand because Load does not pass a generated folder.
  std::ofstream(dir_ / "catalogue.json") << R"({
    "meshes": {"Shark": {"file": "generated/meshes/Shark.dmesh"},
               "Odd": {"file": "generatedstuff/Odd.dmesh"}},
    "scenes": {"Level": {"file": "scenes/Level.json"}}
  })";
  std::filesystem::path root = std::filesystem::absolute(dir_);
  std::filesystem::path built = root / "build" / "gen";
  AssetCatalogue catalogue(dir_.string(), log_, built.string());
  // The leading "generated" is swapped for the given folder, so "generated/meshes/Shark.dmesh"
  // becomes "build/gen/meshes/Shark.dmesh" under the root. No file or folder of that name exists
  // here: resolving a path does not look for it.
  EXPECT_EQ(catalogue.FilePath(AssetKind::Mesh, "Shark"), (built / "meshes/Shark.dmesh").string());
  // Only the whole folder name counts, and everything else stays in the asset folder.
  EXPECT_EQ(catalogue.FilePath(AssetKind::Mesh, "Odd"),
            (root / "generatedstuff/Odd.dmesh").string());
  EXPECT_EQ(catalogue.FilePath(AssetKind::Scene, "Level"), (root / "scenes/Level.json").string());

  // Without a generated folder the same entry stays an ordinary path in the asset folder.
  AssetCatalogue plain(dir_.string(), log_);
  EXPECT_EQ(plain.FilePath(AssetKind::Mesh, "Shark"),
            (root / "generated/meshes/Shark.dmesh").string());
  EXPECT_EQ(log_.ErrorCount(), 0u);
}

TEST(AssetCatalogue, CommittedCatalogueLoadsAndHoldsTheStartupScene) {
  AppLog log;
  AssetCatalogue catalogue(DIDUD_ASSET_DIR, log);
  // The two strings are joined at compile time, so DIDUD_ASSET_DIR has to be a string literal.
  // Both loads share the log, and the check below covers both.
  Settings settings(DIDUD_ASSET_DIR "/settings.json", log);
  EXPECT_EQ(log.ErrorCount(), 0u);
  // Normalising keeps a trailing slash, and the comparisons append "/scenes/...", so the macro
  // must not end in one.
  std::string root = std::filesystem::absolute(DIDUD_ASSET_DIR).lexically_normal().string();
  EXPECT_TRUE(catalogue.Has(AssetKind::Scene, settings.Get("startupScene")));
  EXPECT_EQ(catalogue.FilePath(AssetKind::Scene, "Level"), root + "/scenes/Level.json");
  EXPECT_EQ(catalogue.FilePath(AssetKind::Prefab, "Prefabs/Music"), root + "/prefabs/Music.json");
  EXPECT_EQ(catalogue.FilePath(AssetKind::Prefab, "Prefabs/AdsManager"),
            root + "/prefabs/AdsManager.json");
}

}  // namespace
}  // namespace didud
