/*
 * Writes and reads the binary mesh format, with the same rules applied in both directions. Writing
 * checks the mesh first, builds the whole file in memory and saves it in one go. Reading loads the
 * whole file, checks the header's counts against its size, decodes into a local mesh, and hands
 * that over only once it has passed the same check. Numbers are put together byte by byte, so the
 * files don't depend on the machine's byte order.
 */
#include "engine/render/mesh_data.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace didud {

namespace {

// File layout, every number little-endian:
//   "DMSH", u32 version, u32 vertex count, u32 index count, u32 part count,
//   vertices (3 f32 position, 3 f32 normal, 4 u8 colour),
//   indices (u32),
//   parts (u32 name length, name bytes, u32 first index, u32 index count).
constexpr char kMagic[4] = {'D', 'M', 'S', 'H'};
// The reader accepts this version alone, so any change of layout needs a new number, and older
// files must then be written again.
constexpr uint32_t kVersion = 1;
// Four magic bytes and four 32-bit numbers.
constexpr size_t kHeaderBytes = 20;
// Six floats and four colour bytes. This is the size in the file, to be changed together with the
// loops that read and write a vertex.
constexpr size_t kVertexBytes = 28;
constexpr size_t kPartFixedBytes = 12;  // name length, first index, index count
// A part name longer than this is damage, not a name.
constexpr uint32_t kMaxNameBytes = 256;

class Writer {
 public:
  void U32(uint32_t value) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(char(value >> shift));
  }
  void F32(float value) { U32(std::bit_cast<uint32_t>(value)); }
  void Bytes(const void* data, size_t size) {
    bytes_.insert(bytes_.end(), static_cast<const char*>(data),
                  static_cast<const char*>(data) + size);
  }
  const std::string& Result() const { return bytes_; }

 private:
  std::string bytes_;
};

// Steps through the bytes without checking bounds: callers must compare Left() with what they are
// about to read. It refers to the string and doesn't copy it, so the string must outlive it.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  size_t Left() const { return bytes_.size() - at_; }
  uint32_t U32() {
    uint32_t value = 0;
    // The cast to uint8_t comes first because char may be signed: a byte of 0xFF would otherwise
    // widen to all ones and spoil the higher bytes.
    for (int i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return value;
  }
  float F32() { return std::bit_cast<float>(U32()); }
  void Bytes(void* out, size_t size) {
    std::memcpy(out, bytes_.data() + at_, size);
    at_ += size;
  }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The one list of what a mesh must be, for the writer (our bug) and the reader (damage).
std::string Fault(const MeshData& mesh) {
  // The first broken rule is returned as text; an empty string means the mesh is sound.
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const MeshVertex& v = mesh.vertices[i];
    if (!Finite(v.position) || !Finite(v.normal))
      return "vertex " + std::to_string(i) + " is not a finite number";
  }
  for (size_t i = 0; i < mesh.indices.size(); ++i)
    if (mesh.indices[i] >= mesh.vertices.size())
      return "index " + std::to_string(i) + " (" + std::to_string(mesh.indices[i]) +
             ") is beyond the " + std::to_string(mesh.vertices.size()) + " vertices";
  if (mesh.parts.empty()) return "no parts";
  // The views point into the parts' own names, which don't change during the check.
  std::set<std::string_view> names;
  // Where the next part has to start. In 64 bits the sum of 32-bit counts can't wrap round and
  // slip past the comparison with the index count.
  uint64_t next = 0;
  for (const MeshPart& part : mesh.parts) {
    const std::string where = "part \"" + part.name + "\"";
    if (part.name.empty()) return "a part has no name";
    if (part.name.size() > kMaxNameBytes) return where + ": the name is too long";
    if (!names.insert(part.name).second) return where + " is named twice";
    if (part.indexCount % 3 != 0) return where + ": its index count is not a multiple of 3";
    if (part.firstIndex != next) return where + ": does not start where the part before ends";
    next += part.indexCount;
    if (next > mesh.indices.size()) return where + ": runs beyond the indices";
  }
  // Together the checks make the parts tile the index list with no gap or overlap: counts of 6 and
  // 3 must start at 0 and 6 and need exactly 9 indices.
  if (next != mesh.indices.size()) return "the parts leave indices over";
  return {};
}

}  // namespace

const MeshPart* MeshData::FindPart(std::string_view name) const {
  for (const MeshPart& part : parts)
    if (part.name == name) return &part;
  return nullptr;
}

bool WriteMeshFile(const std::string& path, const MeshData& mesh, std::string& error) {
  // Checked before the file is opened, so a faulty mesh leaves an existing file untouched.
  if (std::string fault = Fault(mesh); !fault.empty()) {
    error = path + ": " + fault;
    return false;
  }
  Writer out;
  out.Bytes(kMagic, sizeof kMagic);
  out.U32(kVersion);
  out.U32(static_cast<uint32_t>(mesh.vertices.size()));
  out.U32(static_cast<uint32_t>(mesh.indices.size()));
  out.U32(static_cast<uint32_t>(mesh.parts.size()));
  for (const MeshVertex& v : mesh.vertices) {
    for (int i = 0; i < 3; ++i) out.F32(v.position[i]);
    for (int i = 0; i < 3; ++i) out.F32(v.normal[i]);
    out.Bytes(&v.color, 4);
  }
  for (uint32_t index : mesh.indices) out.U32(index);
  for (const MeshPart& part : mesh.parts) {
    out.U32(static_cast<uint32_t>(part.name.size()));
    out.Bytes(part.name.data(), part.name.size());
    out.U32(part.firstIndex);
    out.U32(part.indexCount);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // The flush brings out errors such as a full disk here, where they can still be reported; the
  // destructor would swallow them. A failed write may leave a partial file behind.
  if (!file.write(out.Result().data(), std::streamsize(out.Result().size())) || !file.flush()) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

// On failure the error is set and the caller's mesh stays as it was.
bool ReadMeshFile(const std::string& path, MeshData& mesh, std::string& error) {
  auto fail = [&](const std::string& fault) {
    error = path + ": " + fault;
    return false;
  };
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail("cannot be opened");
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return fail("not a mesh file");
  Reader in(bytes);
  char magic[4];
  in.Bytes(magic, sizeof magic);
  if (uint32_t version = in.U32(); version != kVersion)
    return fail("mesh format version " + std::to_string(version) + ", this game reads " +
                std::to_string(kVersion));
  // Widened to 64 bits so that the size sum below can't overflow. Three vertices, three indices
  // and one part need at least 84 + 12 + 12 = 108 bytes after the header.
  const uint64_t vertexCount = in.U32();
  const uint64_t indexCount = in.U32();
  const uint64_t partCount = in.U32();
  // Counts are checked against the size before anything is allocated for them.
  if (vertexCount * kVertexBytes + indexCount * 4 + partCount * kPartFixedBytes > in.Left())
    return fail("cut short: the header promises more than the file holds");

  MeshData read;
  read.vertices.resize(vertexCount);
  for (MeshVertex& v : read.vertices) {
    for (int i = 0; i < 3; ++i) v.position[i] = in.F32();
    for (int i = 0; i < 3; ++i) v.normal[i] = in.F32();
    in.Bytes(&v.color, 4);
  }
  read.indices.resize(indexCount);
  for (uint32_t& index : read.indices) index = in.U32();
  read.parts.resize(partCount);
  for (MeshPart& part : read.parts) {
    // The check on the header counted no name bytes, and names eat into what was reckoned for
    // later parts, so each part is checked again.
    if (in.Left() < 4) return fail("cut short in the parts");
    const uint32_t nameBytes = in.U32();
    // Tested before the addition below, which keeps that sum small, and before the name is
    // allocated.
    if (nameBytes > kMaxNameBytes) return fail("a part name is too long");
    // The 8 bytes are the two numbers that follow the name.
    if (in.Left() < nameBytes + 8) return fail("cut short in the parts");
    part.name.resize(nameBytes);
    in.Bytes(part.name.data(), nameBytes);
    part.firstIndex = in.U32();
    part.indexCount = in.U32();
  }
  if (in.Left() != 0) return fail(std::to_string(in.Left()) + " bytes after the last part");
  if (std::string fault = Fault(read); !fault.empty()) return fail(fault);
  mesh = std::move(read);
  return true;
}

}  // namespace didud
