#pragma once
// Weak handles: an index and a generation into the runtime's handle table. A reused slot
// gets a new generation, so a handle to a destroyed object or component reads empty.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/fwd.h"

namespace didud {

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  ///< 0 never names a live slot
  bool operator==(const Handle&) const = default;
};

/// Slots for every live object and component of one runtime.
class HandleTable {
 public:
  Handle Acquire(void* target);
  /// The slot's generation moves on, so every handle to it reads empty from now on.
  void Release(Handle handle);
  void* Resolve(Handle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
  }
  size_t LiveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

/// What objects and components share: their slot in the handle table.
class Handled {
 public:
  Handled() = default;
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;

  Handle GetHandle() const { return handle_; }
  HandleTable* GetHandleTable() const { return table_; }

 protected:
  void Register(HandleTable& table, void* self) {
    table_ = &table;
    handle_ = table.Acquire(self);
  }
  void Unregister() {
    if (table_) table_->Release(handle_);
    table_ = nullptr;
  }

 private:
  HandleTable* table_ = nullptr;
  Handle handle_;
};

/// The untyped part of Weak<T>: scene loading, copying and dumps work on it.
class WeakBase {
 public:
  WeakBase() = default;
  explicit operator bool() const { return Raw() != nullptr; }
  void Reset() { table_ = nullptr, handle_ = {}; }
  /// Two handles are equal when they name the same slot generation (both may be stale).
  bool SameAs(const WeakBase& other) const {
    return handle_ == other.handle_ && table_ == other.table_;
  }
  void* Raw() const { return table_ ? table_->Resolve(handle_) : nullptr; }
  /// Points the handle at an object or a component (null empties it).
  void Assign(const Handled* target) {
    if (target) {
      table_ = target->GetHandleTable();
      handle_ = target->GetHandle();
    } else {
      Reset();
    }
  }

 private:
  const HandleTable* table_ = nullptr;
  Handle handle_;
};

/// A non-owning reference to an Object or a Component; Get() is null once the target is
/// destroyed. Keep the pointer Get() returns for the current call only.
template <class T>
class Weak : public WeakBase {
 public:
  Weak() = default;
  Weak(T* target) { Set(target); }  // NOLINT: implicit, so a pointer reads naturally as a handle

  void Set(T* target) { Assign(target); }
  T* Get() const {
    if constexpr (std::is_same_v<T, Object>) {
      return static_cast<Object*>(Raw());
    } else {
      return static_cast<T*>(static_cast<Component*>(Raw()));
    }
  }
  T* operator->() const { return Get(); }
  bool operator==(const Weak& other) const { return SameAs(other); }
};

}  // namespace didud
