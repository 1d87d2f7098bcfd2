#pragma once
// Runs an asset generator the way the build does, into a folder of the test's own, and
// reads back what it wrote.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/asset_catalogue.h"
#include "engine/runtime/headless_runtime.h"

namespace didud::test {

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Every file the generator writes into a fresh folder, by file name.
inline std::map<std::string, std::string> Generate(const std::string& generator) {
  TempDir folder;
  const std::string command = "'" + generator + "' '" + folder.Path() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

/// Two runs give the same bytes, and they are the files the catalogue lists for the kind.
inline void ExpectReproducible(const std::string& generator, AssetKind kind) {
  const auto first = Generate(generator);
  const auto second = Generate(generator);
  HeadlessRuntime rt;
  std::vector<std::string> listed;
  for (const std::string& name : rt.Assets().Names(kind))
    listed.push_back(std::filesystem::path(rt.Assets().FilePath(kind, name)).filename().string());
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> made;
  for (const auto& [name, bytes] : first) made.push_back(name);
  EXPECT_EQ(made, listed) << generator;
  for (const auto& [name, bytes] : first) {
    auto again = second.find(name);
    ASSERT_NE(again, second.end()) << name;
    EXPECT_TRUE(again->second == bytes) << name << " differs between two runs";
  }
}

/// The file the catalogue names for the asset, checked to be the build's generated one.
inline std::string GeneratedFile(const AssetCatalogue& assets, AssetKind kind,
                                 const std::string& name) {
  std::string file = assets.FilePath(kind, name);
  EXPECT_TRUE(
      file.starts_with(std::filesystem::path(DIDUD_GENERATED_DIR).lexically_normal().string()))
      << name << ": " << file;
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << name << ": " << file;
  return file;
}

}  // namespace didud::test
