#pragma once
// Private to engine/physics: turns each step's overlapping and touching collider pairs
// into enter and exit events per pair of objects, in a stable order, and delivers them.
// Knows nothing of Bullet.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace didud {

/// One side of a pair as the step found it.
struct ContactSide {
  uint64_t order = 0;        ///< when the collider's object first joined the world; the sort key
  Object* object = nullptr;  ///< the collider's object
  Object* body = nullptr;    ///< its body's object when that is another object, else null
  Component* collider = nullptr;
  uint64_t colliderOrder = 0;  ///< when the collider joined; picks one of several
};

class ContactTracker {
 public:
  /// Collects pairs found by the current step; duplicates and either order are fine.
  void AddOverlap(const ContactSide& a, const ContactSide& b) { Add(overlapping_, a, b); }
  void AddTouch(const ContactSide& a, const ContactSide& b) { Add(touching_, a, b); }

  /// Ends the step: compares with the last one, then delivers trigger exits, trigger
  /// enters and collision enters, each sorted by the pair's orders. Handlers may
  /// deactivate or destroy anything; the checks are made before every single call.
  /// A list the caller knows to be the same as last step's is passed as unchanged and
  /// not collected at all.
  void Deliver(bool overlapsChanged = true, bool touchesChanged = true);

  /// Drops every pair of the object with this order without an exit; for an object that
  /// has just lost its last collider.
  void Forget(uint64_t order);

  size_t OverlapCount() const { return overlapped_.size(); }
  size_t TouchCount() const { return touched_.size(); }

 private:
  struct Found {         // as a step found it; the pointers last until Deliver returns
    ContactSide lo, hi;  // lo.order < hi.order
  };
  struct Key {
    uint64_t lo, hi;
    uint64_t loCollider, hiCollider;  // of several collider pairs, the first joined wins
    uint32_t index;                   // into the found list
  };
  struct Side {
    uint64_t order;
    Weak<Object> object;
    Weak<Object> body;
    Weak<Component> collider;
  };
  struct Pair {
    Side lo, hi;
  };
  enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };
  struct Event {
    Kind kind;
    Pair pair;
  };

  static void Add(std::vector<Found>& into, const ContactSide& a, const ContactSide& b);
  static Pair Hold(const Found& found);
  void Diff(std::vector<Found>& found, std::vector<Pair>& before, Kind enter, bool exits);
  void Send(const Event& event);

  std::vector<Found> overlapping_, touching_;  // this step's
  std::vector<Pair> overlapped_, touched_;     // the last step's, sorted
  std::vector<Key> keys_;                      // scratch, kept for its capacity
  std::vector<Pair> merged_;                   // scratch
  std::vector<Event> events_;                  // exits, then enters_ appended
  std::vector<Event> enters_;
};

}  // namespace didud
