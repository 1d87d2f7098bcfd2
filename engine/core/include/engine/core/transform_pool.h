#pragma once
// Where objects keep their activity flag and local transform: apart from the rest of each
// object, side by side in memory, so a system that sweeps thousands of moving objects a
// frame (the tweens step) reads and writes a few dense lines instead of a few bytes out of
// every object.

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace didud {

/// One object's. The object's accessors are the way to them; a sweeping system may write
/// the transform directly, and reads the flag, which only the World writes.
struct alignas(16) TransformEntry {
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
  bool activeInHierarchy = false;
};

/// Entries in chunks, so an entry never moves: handed out in order, the last freed first.
class TransformPool {
 public:
  TransformEntry* Acquire();
  void Release(TransformEntry* entry);

 private:
  static constexpr size_t kChunk = 1024;
  std::vector<std::unique_ptr<TransformEntry[]>> chunks_;
  size_t used_ = 0;  // of the last chunk
  std::vector<TransformEntry*> free_;
};

}  // namespace didud
