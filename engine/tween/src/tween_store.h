#pragma once
// Private to engine/tween: the storage behind TweenManager. Motions live in slots (chunked,
// so a slot never moves); a waiting or running motion's per-frame record lives in the
// records, in its object's order; sequences keep their timelines apart.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "tween_records.h"

namespace didud {

class TweenStore {
 public:
  explicit TweenStore(Runtime& runtime);
  ~TweenStore();
  TweenStore(const TweenStore&) = delete;
  TweenStore& operator=(const TweenStore&) = delete;

  // Each motion takes its start value when it begins running; `duration` is in game
  // seconds (or a speed, see Tween::SpeedBased). The first frame of a motion issued during
  // a frame is the next one.

  /// To a scene position.
  Tween Move(Object& target, glm::vec3 to, float duration);
  /// To a position in the parent's space.
  Tween MoveLocal(Object& target, glm::vec3 to, float duration);
  /// One scene axis; the other two follow whatever else moves them.
  Tween MoveAxis(Object& target, Axis axis, float to, float duration);
  Tween MoveLocalAxis(Object& target, Axis axis, float to, float duration);
  /// To local Euler angles in degrees; each axis takes the shorter way round.
  Tween RotateLocal(Object& target, glm::vec3 degrees, float duration);
  /// To a local scale.
  Tween Scale(Object& target, glm::vec3 to, float duration);
  /// Calls `setter` every frame with a value from `from` to `to`. With a `target` the motion
  /// halts while it is inactive and goes with it.
  Tween Value(float from, float to, float duration, std::function<void(float)> setter,
              Object* target = nullptr);
  /// A sequence to fill with steps in this frame; with a `target` it halts and goes with it.
  TweenSequence Sequence(Object* target = nullptr);

  /// Kills every waiting and running motion of `target` (sequences targeting it too, and
  /// sequence steps that move it) at once, without completion calls.
  void KillAll(Object& target);
  /// Live motions, sequences and sequence steps.
  size_t Count() const { return live_; }

  /// The runtime calls this once per frame at the tweens step. Completion calls run at its
  /// end, after every motion has been written.
  void Update(double gameSeconds);

 private:
  friend class Tween;
  friend class TweenSequence;

  static constexpr uint32_t kNone = UINT32_MAX;

  // Frames of 1/60 s summed in floating point miss a round 0.15 s by a hair; a motion (or a
  // wait, or a sequence step) that ends this close to a frame's end counts as ended, so a
  // motion timed to start as another ends never replaces it a frame early.
  static constexpr double kEndSlack = 1e-6;

  using Write = detail::TweenWrite;
  // Where a slot is: Incoming until the next Update files it, then Waiting (its delay),
  // Running, or InSequence as a step. Dead slots wait in their list until it is next
  // walked, so a callback running inside Update never sees storage vanish.
  enum class State : uint8_t { Free, Incoming, Waiting, Running, InSequence, Dead };

  // Everything about one motion or sequence; the per-frame loop comes here only for a value
  // setter, and when a motion begins or ends.
  struct Slot {
    uint32_t generation = 1;
    State state = State::Free;
    Write write = Write::Value;
    didud::Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool speedBased = false;
    bool captured = false;  // a step's start value has been taken
    bool owned = false;     // a sequence step: released only with its sequence
    bool recorded = false;  // has a record (waiting or running)
    int32_t loops = 1;
    float duration = 0;  // seconds; a speed while speedBased
    double delay = 0;
    double slack = 0;  // game time between the last Update and the issue
    uint64_t serial = 0;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    Handle target;                        // generation 0: no target
    TransformEntry* transform = nullptr;  // the target's
    uint32_t index = kNone;               // a sequence's place in sequences_
    uint32_t prev = kNone;                // the target's list of slots
    uint32_t next = kNone;
    uint32_t data = kNone;  // a sequence's SequenceData
    std::function<void(float)> setter;
    std::function<void()> done;
    Weak<Component> doneComponent;
    MethodId doneMethod = 0;
  };

  struct Step {
    double at = 0;            // where the motion starts on the timeline (its own delay included)
    double span = 0;          // every leg of it
    uint32_t motion = kNone;  // kNone: a callback
    std::function<void()> callback;
    bool done = false;  // in the current forward leg
  };

  struct SequenceData {
    std::vector<Step> steps;  // by `at`; kept (cleared) for the next sequence
    double cursor = 0;
    double duration = 0;
    double delayLeft = 0;
    double elapsed = 0;   // into the current leg
    double lastPos = -1;  // timeline position last swept; -1 before the first
    int32_t legsLeft = 0;
    bool pingPong = false;
    bool backward = false;
    bool begun = false;
  };

  // Per object (by handle index): its slots, its running motion of each kind, and where
  // one of its records was last put.
  struct ObjectEntry {
    uint32_t generation = 0;
    uint32_t head = kNone;
    std::array<uint32_t, 3> running{kNone, kNone, kNone};
    uint32_t place = TweenRecords::kNowhere;
  };

  struct Completion {
    std::function<void()> done;
    Weak<Component> component;
    MethodId method = 0;
    Object* target = nullptr;  // of the motion that ended, asked for ahead of the call
  };

  // A motion whose wait has ended, with its object as found then: objects go only at the
  // end of a frame, so the pointers hold until it begins.
  struct Begun {
    uint64_t serial;
    uint32_t slot;
    double leftover;
    Object* object;             // null without a target
    TransformEntry* transform;  // the object's
  };

  static constexpr uint32_t kChunkBits = 10;

  Slot& At(uint32_t id) { return chunks_[id >> kChunkBits][id & ((1u << kChunkBits) - 1)]; }
  const Slot& At(uint32_t id) const {
    return chunks_[id >> kChunkBits][id & ((1u << kChunkBits) - 1)];
  }
  Slot* Live(const Tween& handle);
  Tween Issue(Write write, Object* target, glm::vec3 from, glm::vec3 to, float duration);
  uint32_t AllocateSlot();
  void Retire(uint32_t id);
  void Release(uint32_t id);
  void Link(uint32_t id);
  void Unlink(uint32_t id);
  void QueueCompletion(Slot& slot, bool keep, Object* target = nullptr);
  Object* Resolve(Handle handle) const;
  /// Asks for a slot's memory ahead of reading it.
  void Prefetch(uint32_t id) const;
  void DropRecord(TweenRecord& record);
  TweenRecord* FindRecord(const Slot& slot, uint32_t id);
  TweenRecord& InsertRecord(const TweenRecord& record);

  void FileIncoming(double dt);
  void AdvanceRecords(double dt);
  void Begin(const Begun& begun);
  void AdvanceSequences(double dt);
  bool PlaySequence(uint32_t id, double dt);
  void Sweep(uint32_t id, SequenceData& data, double pos);
  void PlayStep(uint32_t motion, double local);
  void RunCompletions();

  // Handle operations.
  void SetDelay(const Tween& handle, double seconds);
  void SetEase(const Tween& handle, didud::Ease ease);
  void SetLoops(const Tween& handle, int count, LoopType type);
  void SetSpeedBased(const Tween& handle);
  void SetDone(const Tween& handle, std::function<void()> done);
  void SetDone(const Tween& handle, Component& component, std::string_view method);
  void Kill(const Tween& handle);
  bool IsActive(const Tween& handle) const;
  SequenceData* Building(const Tween& sequence);
  void AddStep(const Tween& sequence, double at, bool append, const Tween& motion);
  void AddInterval(const Tween& sequence, double seconds);
  void AddCallback(const Tween& sequence, std::function<void()> callback);

  Runtime& runtime_;
  std::vector<std::unique_ptr<Slot[]>> chunks_;  // chunked, so a slot never moves
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> incoming_;
  TweenRecords records_;
  std::vector<uint32_t> sequences_;
  std::vector<std::unique_ptr<SequenceData>> sequenceData_;
  std::vector<uint32_t> freeData_;
  std::vector<ObjectEntry> objects_;
  // Scratch, kept between frames so a frame allocates nothing.
  std::vector<Begun> begun_;
  std::vector<Completion> completions_;
  size_t live_ = 0;
  uint64_t nextSerial_ = 0;
  double lastUpdateNow_ = 0;
};

}  // namespace didud
