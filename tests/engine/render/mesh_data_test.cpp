/*
 * Writes a small two-part mesh to a temporary folder, reads it back, and then checks that faulty
 * files and faulty meshes are refused. The damage tests start from the bytes of a correctly
 * written file and change them at fixed offsets, so they depend on both the exact sizes in the
 * sample mesh and the order of fields in the format. A change to either means working the offsets
 * out again. Refusals are checked by their message as well as their result, so the wording of
 * errors matters here too.
 */
#include "engine/render/mesh_data.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

// Two parts over four vertices: enough for every field to matter.
MeshData TwoParts() {
  // The parts must stay back to back, indices 0 to 2 and then 3 to 5, covering all six, or the
  // writer's own checks could refuse the mesh that the other tests build on.
  MeshData mesh;
  mesh.vertices = {
      {{0, 0, 0}, {0, 0, 1}, {255, 0, 0, 255}},
      {{1, 0, 0}, {0, 0, 1}, {0, 255, 0, 255}},
      {{0, 1, 0}, {0, 0, 1}, {0, 0, 255, 128}},
      {{-1.5f, 2.25f, 1e-7f}, {0, 1, 0}, {1, 2, 3, 4}},
  };
  mesh.indices = {0, 1, 2, 2, 1, 3};
  mesh.parts = {{"body", 0, 3}, {"fin", 3, 3}};
  return mesh;
}

// Binary mode keeps line-ending translation from altering the bytes. A file that cannot be opened
// gives an empty string.
std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites four bytes in place, lowest first, so 9 becomes 09 00 00 00. It never grows the
// string: at + 3 must already be inside it.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
}

TEST(MeshDataTest, WhatIsWrittenReadsBackTheSame) {
  TempDir dir;
  const std::string file = dir.Path() + "/two.dmesh";
  const MeshData mesh = TwoParts();
  std::string error;
  ASSERT_TRUE(WriteMeshFile(file, mesh, error)) << error;
  MeshData read;
  ASSERT_TRUE(ReadMeshFile(file, read, error)) << error;
  ASSERT_EQ(read.vertices.size(), mesh.vertices.size());
  // Floats are compared exactly, with no tolerance, so values such as 1e-7 must survive the trip
  // unchanged.
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    EXPECT_EQ(read.vertices[i].position, mesh.vertices[i].position) << i;
    EXPECT_EQ(read.vertices[i].normal, mesh.vertices[i].normal) << i;
    EXPECT_EQ(read.vertices[i].color, mesh.vertices[i].color) << i;
  }
  EXPECT_EQ(read.indices, mesh.indices);
  ASSERT_NE(read.FindPart("fin"), nullptr);
  EXPECT_EQ(read.FindPart("fin")->firstIndex, 3u);
  EXPECT_EQ(read.FindPart("fin")->indexCount, 3u);
  EXPECT_EQ(read.FindPart("body")->indexCount, 3u);
  EXPECT_EQ(read.FindPart("tail"), nullptr);

  // Little-endian whatever the machine: the count of vertices sits after magic and version.
  const std::string bytes = Bytes(file);
  EXPECT_EQ(bytes.substr(0, 4), "DMSH");
  // The explicit length is needed because a plain literal would end at its first zero byte.
  EXPECT_EQ(bytes.substr(8, 4), std::string("\x04\0\0\0", 4));
}

TEST(MeshDataTest, BrokenFilesAreRefusedNamingTheFileAndTheFault) {
  TempDir dir;
  const std::string good = dir.Path() + "/good.dmesh";
  std::string error;
  ASSERT_TRUE(WriteMeshFile(good, TwoParts(), error)) << error;
  const std::string bytes = Bytes(good);
  // Header 20 bytes, four vertices of 28, six indices of 4, then the parts.
  constexpr size_t kVertexCount = 8, kIndexCount = 12, kPartCount = 16, kIndices = 132,
                   kFirstPart = 156, kSecondPartFirst = 179;
  // Guards the offsets above. Vertices end at 20 + 4 * 28 = 132 and indices at 132 + 24 = 156.
  // "body" takes 4 bytes of name length, 4 of name and 8 for its two numbers, ending at 172. After
  // the length and name of "fin", its first index is at 179 and its count at 183, ending at 187.
  ASSERT_EQ(bytes.size(), 187u);

  // The damage function edits the file's bytes in place, and fault is a piece of the message the
  // reader must then give.
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* fault;
  };
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "not a mesh file"},
      {"foreign", [](std::string& b) { b[0] = 'P'; }, "not a mesh file"},
      {"newer", [](std::string& b) { PutU32(b, 4, 2); }, "version 2"},
      {"cut in the vertices", [](std::string& b) { b.resize(60); }, "cut short"},
      {"cut in a part name", [](std::string& b) { b.resize(kFirstPart + 6); }, "cut short"},
      {"cut in the last part", [](std::string& b) { b.pop_back(); }, "cut short"},
      {"trailing bytes", [](std::string& b) { b += "xx"; }, "2 bytes after the last part"},
      {"huge vertex count", [](std::string& b) { PutU32(b, kVertexCount, 0xFFFFFFFF); },
       "cut short"},
      {"more parts than there are", [](std::string& b) { PutU32(b, kPartCount, 3); }, "cut short"},
      {"index out of range", [](std::string& b) { PutU32(b, kIndices + 8, 4); },
       "index 2 (4) is beyond the 4 vertices"},
      {"part beyond the indices", [](std::string& b) { PutU32(b, kSecondPartFirst + 4, 6); },
       "runs beyond the indices"},
      {"part not a whole triangle", [](std::string& b) { PutU32(b, kSecondPartFirst + 4, 2); },
       "not a multiple of 3"},
      {"indices no part covers",
       [](std::string& b) {
         // The count and the data grow together: three zero indices go in at 156, right after the
         // existing six. Zero is a valid vertex, so the only fault left is that no part covers
         // them.
         PutU32(b, kIndexCount, 9);
         b.insert(kIndices + 24, std::string(12, '\0'));
       },
       "leave indices over"},
      {"overlapping parts", [](std::string& b) { PutU32(b, kSecondPartFirst, 0); },
       "\"fin\": does not start where the part before ends"},
      {"no parts",
       [](std::string& b) {
         // The part table is cut off along with its count, or its bytes would count as trailing
         // data.
         PutU32(b, kPartCount, 0);
         b.resize(kFirstPart);
       },
       "no parts"},
      {"nameless part",
       [](std::string& b) {
         // The four letters of "body" are removed too, so the numbers after the name are still
         // read from the right place.
         PutU32(b, kFirstPart, 0);
         b.erase(kFirstPart + 4, 4);
       },
       "no name"},
      {"absurd name length", [](std::string& b) { PutU32(b, kFirstPart, 1u << 30); },
       "name is too long"},
      {"not a number", [](std::string& b) { PutU32(b, 20, 0x7FC00000); },
       "vertex 0 is not a finite number"},
  };
  for (const Case& c : cases) {
    // Damage is done to a fresh copy, so faults don't pile up from case to case.
    std::string broken = bytes;
    c.damage(broken);
    const std::string file = dir.Path() + "/broken.dmesh";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the read below.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << broken;
    // Filled beforehand so that a reader which cleared or partly filled its output before failing
    // would be caught.
    MeshData mesh = TwoParts();
    std::string why;
    EXPECT_FALSE(ReadMeshFile(file, mesh, why)) << c.what;
    EXPECT_TRUE(why.starts_with(file + ": ")) << c.what << ": " << why;
    EXPECT_NE(why.find(c.fault), std::string::npos) << c.what << ": " << why;
    EXPECT_EQ(mesh.indices, TwoParts().indices) << c.what << ": a refused read changes nothing";
  }

  MeshData mesh;
  EXPECT_FALSE(ReadMeshFile(dir.Path() + "/none.dmesh", mesh, error));
  EXPECT_EQ(error, dir.Path() + "/none.dmesh: cannot be opened");
}

TEST(MeshDataTest, AnInconsistentMeshIsNeverWritten) {
  TempDir dir;
  const std::string file = dir.Path() + "/bad.dmesh";
  MeshData mesh = TwoParts();
  // Starts at 6, where "fin" ends, and covers nothing, so the parts still join up and the repeated
  // name is the fault reported.
  mesh.parts.push_back({"body", 6, 0});
  std::string error;
  EXPECT_FALSE(WriteMeshFile(file, mesh, error));
  EXPECT_EQ(error, file + ": part \"body\" is named twice");
  // A refused write must leave no file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace didud
