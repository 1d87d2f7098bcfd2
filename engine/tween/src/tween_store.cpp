#include "tween_store.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tween_write.h"

namespace didud {

using detail::ChannelOf;
using detail::Distance;
using detail::Lerp;
using detail::StartAndEnd;
using detail::WriteMotion;
using detail::WriteObject;

namespace {

constexpr size_t kBatch = 256;
// How many motions ahead a loop asks for the slots (and entries) it will read: the waits on
// memory then overlap instead of coming one after another.
constexpr size_t kAhead = 8;

template <class T>
void PrefetchLines(const T* item) {
  const char* bytes = reinterpret_cast<const char*>(item);
  for (size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(bytes + at, 1);
  __builtin_prefetch(bytes + sizeof(T) - 1, 1);
}

}  // namespace

TweenStore::TweenStore(Runtime& runtime) : runtime_(runtime) {}

TweenStore::~TweenStore() = default;

Object* TweenStore::Resolve(Handle handle) const {
  return static_cast<Object*>(runtime_.Handles().Resolve(handle));
}

void TweenStore::Prefetch(uint32_t id) const {
  PrefetchLines(&At(id));
}

uint32_t TweenStore::AllocateSlot() {
  if (!free_.empty()) {
    uint32_t id = free_.back();
    free_.pop_back();
    return id;
  }
  if ((slotCount_ >> kChunkBits) >= chunks_.size())
    chunks_.push_back(std::make_unique<Slot[]>(size_t{1} << kChunkBits));
  return slotCount_++;
}

Tween TweenStore::Issue(Write write, Object* target, glm::vec3 from, glm::vec3 to, float duration) {
  uint32_t id = AllocateSlot();
  Slot& s = At(id);
  s.state = State::Incoming;
  s.write = write;
  s.ease = Ease::Linear;
  s.loopType = LoopType::Restart;
  s.speedBased = false;
  s.captured = false;
  s.owned = false;
  s.loops = 1;
  s.duration = std::max(duration, 0.0f);
  s.delay = 0;
  // Time since the motions were last advanced: a motion issued inside a frame (after the
  // clock moved) must not be given that frame's step as well.
  s.slack = runtime_.Time().Now() - lastUpdateNow_;
  s.serial = nextSerial_++;
  s.from = from;
  s.to = to;
  // The handle is resolved in this runtime's table: another runtime's names something else.
  assert((!target || runtime_.Owns(*target)) && "a motion of another runtime's object");
  s.target = target ? target->GetHandle() : Handle{};
  s.transform = target ? &target->Transform() : nullptr;
  s.index = kNone;
  s.recorded = false;
  if (target) Link(id);
  incoming_.push_back(id);
  ++live_;
  return Tween(this, id, s.generation);
}

Tween TweenStore::Move(Object& target, glm::vec3 to, float duration) {
  return Issue(Write::Position, &target, {}, to, duration);
}
Tween TweenStore::MoveLocal(Object& target, glm::vec3 to, float duration) {
  return Issue(Write::LocalPosition, &target, {}, to, duration);
}
Tween TweenStore::MoveAxis(Object& target, Axis axis, float to, float duration) {
  auto write = static_cast<Write>(static_cast<int>(Write::X) + static_cast<int>(axis));
  return Issue(write, &target, {}, {to, 0, 0}, duration);
}
Tween TweenStore::MoveLocalAxis(Object& target, Axis axis, float to, float duration) {
  auto write = static_cast<Write>(static_cast<int>(Write::LocalX) + static_cast<int>(axis));
  return Issue(write, &target, {}, {to, 0, 0}, duration);
}
Tween TweenStore::RotateLocal(Object& target, glm::vec3 degrees, float duration) {
  return Issue(Write::LocalEuler, &target, {}, degrees, duration);
}
Tween TweenStore::Scale(Object& target, glm::vec3 to, float duration) {
  return Issue(Write::LocalScale, &target, {}, to, duration);
}
Tween TweenStore::Value(float from, float to, float duration, std::function<void(float)> setter,
                        Object* target) {
  Tween handle = Issue(Write::Value, target, {from, 0, 0}, {to, 0, 0}, duration);
  At(handle.id_).setter = std::move(setter);
  return handle;
}

TweenSequence TweenStore::Sequence(Object* target) {
  Tween handle = Issue(Write::Sequence, target, {}, {}, 0);
  uint32_t data;
  if (!freeData_.empty()) {
    data = freeData_.back();
    freeData_.pop_back();
  } else {
    data = static_cast<uint32_t>(sequenceData_.size());
    sequenceData_.push_back(std::make_unique<SequenceData>());
  }
  SequenceData& d = *sequenceData_[data];
  std::vector<Step> steps = std::move(d.steps);
  d = SequenceData{};
  d.steps = std::move(steps);
  At(handle.id_).data = data;
  return TweenSequence(handle);
}

TweenStore::Slot* TweenStore::Live(const Tween& handle) {
  if (handle.store_ != this || handle.id_ >= slotCount_) return nullptr;
  Slot& s = At(handle.id_);
  if (s.generation != handle.generation_ || s.state == State::Free || s.state == State::Dead)
    return nullptr;
  return &s;
}

bool TweenStore::IsActive(const Tween& handle) const {
  return const_cast<TweenStore*>(this)->Live(handle) != nullptr;
}

void TweenStore::Link(uint32_t id) {
  Slot& s = At(id);
  Handle h = s.target;
  if (h.index >= objects_.size()) objects_.resize(h.index + 1);
  ObjectEntry& e = objects_[h.index];
  // A reused index: the old object's slots still link among themselves until they are
  // dropped, so the entry starts afresh rather than splicing into them.
  if (e.generation != h.generation) e = ObjectEntry{h.generation};
  s.prev = kNone;
  s.next = e.head;
  if (e.head != kNone) At(e.head).prev = id;
  e.head = id;
}

void TweenStore::Unlink(uint32_t id) {
  Slot& s = At(id);
  if (s.target.generation == 0) return;
  if (s.prev != kNone) At(s.prev).next = s.next;
  if (s.next != kNone) At(s.next).prev = s.prev;
  // If the entry was started afresh for a new object, it names none of the old slots.
  ObjectEntry& e = objects_[s.target.index];
  if (e.head == id) e.head = s.next;
  for (uint32_t& running : e.running)
    if (running == id) running = kNone;
  s.prev = s.next = kNone;
}

void TweenStore::Retire(uint32_t id) {
  Slot& s = At(id);
  if (s.state == State::Free || s.state == State::Dead) return;
  Unlink(id);
  if (s.write == Write::Sequence) {
    for (Step& step : sequenceData_[s.data]->steps)
      if (step.motion != kNone) Retire(step.motion);
  } else if (s.recorded) {
    // The record stays until the frame's walk next meets it and lets the slot go.
    if (TweenRecord* record = FindRecord(s, id)) record->flags |= TweenRecord::kDead;
  }
  s.state = State::Dead;
  if (++s.generation == 0) s.generation = 1;
  --live_;
}

void TweenStore::Release(uint32_t id) {
  Slot& s = At(id);
  assert(s.state == State::Dead);
  if (s.write == Write::Sequence) {
    SequenceData& d = *sequenceData_[s.data];
    for (Step& step : d.steps)
      if (step.motion != kNone) Release(step.motion);
    d.steps.clear();
    freeData_.push_back(s.data);
    s.data = kNone;
  }
  s.setter = nullptr;
  s.done = nullptr;
  s.doneComponent.Reset();
  s.doneMethod = 0;
  s.state = State::Free;
  free_.push_back(id);
}

void TweenStore::QueueCompletion(Slot& slot, bool keep, Object* target) {
  if (!slot.done && !slot.doneComponent) return;
  Completion& c = completions_.emplace_back();
  c.target = target;
  c.done = keep ? slot.done : std::move(slot.done);
  c.component = slot.doneComponent;
  c.method = slot.doneMethod;
}

void TweenStore::KillAll(Object& target) {
  assert(runtime_.Owns(target) && "killing the motions of another runtime's object");
  Handle h = target.GetHandle();
  if (h.index >= objects_.size() || objects_[h.index].generation != h.generation) return;
  // Each kill unlinks the head (and, for a sequence, its steps), so this ends.
  while (objects_[h.index].head != kNone) Retire(objects_[h.index].head);
}

void TweenStore::Update(double gameSeconds) {
  lastUpdateNow_ = runtime_.Time().Now();
  if (incoming_.empty() && records_.Empty() && sequences_.empty()) return;

  begun_.clear();
  FileIncoming(gameSeconds);
  AdvanceRecords(gameSeconds);
  // Motions begin after the running ones moved, so one that ends as another begins
  // completes first, and the new one takes its start value from where it ended. Those
  // beginning together begin in the order they were issued: the later of two same-kind
  // motions is the one left running.
  // Those that waited for no frame come in issue order already, and often they are all.
  auto bySerial = [](const Begun& a, const Begun& b) { return a.serial < b.serial; };
  if (!std::is_sorted(begun_.begin(), begun_.end(), bySerial))
    std::sort(begun_.begin(), begun_.end(), bySerial);
  for (size_t i = 0; i < begun_.size(); ++i) {
    if (i + kAhead < begun_.size()) {
      const Begun& ahead = begun_[i + kAhead];
      Prefetch(ahead.slot);
      if (ahead.transform) __builtin_prefetch(ahead.transform, 1);
    }
    Begin(begun_[i]);
  }
  records_.Settle();
  AdvanceSequences(gameSeconds);
  RunCompletions();
}

void TweenStore::FileIncoming(double dt) {
  for (size_t i = 0; i < incoming_.size(); ++i) {
    if (i + kAhead < incoming_.size()) Prefetch(incoming_[i + kAhead]);
    const uint32_t id = incoming_[i];
    Slot& s = At(id);
    if (s.state == State::Dead && !s.owned) {
      Release(id);
    } else if (s.state == State::Incoming && s.write == Write::Sequence) {
      s.state = State::Waiting;
      s.index = static_cast<uint32_t>(sequences_.size());
      sequences_.push_back(id);
      SequenceData& d = *sequenceData_[s.data];
      d.delayLeft = s.delay + s.slack;
      d.pingPong = s.loopType == LoopType::PingPong;
      d.legsLeft = s.loops < 0 ? -1 : std::max(s.loops, 1) * (d.pingPong ? 2 : 1) - 1;
    } else if (s.state == State::Incoming) {
      s.state = State::Waiting;
      // One whose wait ends in this very frame (most have none) begins without a waiting
      // record, as the walk would have found it.
      const double elapsed = dt - (s.delay + s.slack);
      if (elapsed >= -kEndSlack) {
        Object* object = s.target.generation != 0 ? Resolve(s.target) : nullptr;
        if (s.target.generation == 0 || (object && s.transform->activeInHierarchy)) {
          begun_.push_back({s.serial, id, std::max(elapsed, 0.0), object, s.transform});
          continue;
        }
      }
      TweenRecord r{};
      r.elapsed = -(s.delay + s.slack);
      r.object = s.target;
      r.transform = s.transform;
      r.slot = id;
      r.write = s.write;
      r.flags = TweenRecord::kWaiting;
      InsertRecord(r);
      s.recorded = true;
    }  // InSequence: taken into a sequence before its first frame
  }
  incoming_.clear();
  records_.Settle();
}

namespace {

// Moves a running record on by `dt`: the time fraction to ease (reversed in a return leg),
// with kFinished set once its last leg has ended.
inline float Advance(TweenRecord& r, double dt, double slack) {
  double elapsed = r.elapsed + dt;
  if (elapsed >= r.duration - slack) {
    double legs = r.duration > 0 ? std::floor((elapsed + slack) / r.duration) : 1;
    if (r.legsLeft >= 0 && legs > r.legsLeft) {
      r.flags |= TweenRecord::kFinished;
      r.elapsed = r.duration;
      return (r.flags & TweenRecord::kPingPong) ? 0.0f : 1.0f;
    }
    if (r.duration <= 0) return 1;  // zero length, looping forever: stays at its end
    if (r.legsLeft > 0) r.legsLeft -= static_cast<int32_t>(legs);
    elapsed = std::max(elapsed - legs * r.duration, 0.0);
    if ((r.flags & TweenRecord::kPingPong) && (static_cast<int64_t>(legs) & 1))
      r.flags ^= TweenRecord::kBackward;
  }
  r.elapsed = elapsed;
  auto t = static_cast<float>(elapsed / r.duration);
  return (r.flags & TweenRecord::kBackward) ? 1.0f - t : t;
}

// The running records of one batch, by ease: where each is, and its time fraction, which
// its ease's curve then turns into the eased one in place as one vector loop.
struct EaseLanes {
  std::array<uint16_t, kEaseCount> count;
  uint16_t place[kEaseCount][kBatch];
  float fraction[kEaseCount][kBatch];

  void Add(Ease ease, size_t place_, float t) {
    const auto e = static_cast<size_t>(ease);
    place[e][count[e]] = static_cast<uint16_t>(place_);
    fraction[e][count[e]++] = t;
  }
};

}  // namespace

void TweenStore::DropRecord(TweenRecord& record) {
  At(record.slot).recorded = false;
  records_.Drop(record);
}

TweenRecord* TweenStore::FindRecord(const Slot& slot, uint32_t id) {
  const bool targeted = slot.target.generation != 0;
  return records_.Find(slot.target, id,
                       targeted ? objects_[slot.target.index].place : TweenRecords::kNowhere);
}

TweenRecord& TweenStore::InsertRecord(const TweenRecord& record) {
  if (record.object.generation == 0)
    return records_.At(records_.Insert(record, TweenRecords::kNowhere));
  uint32_t& place = objects_[record.object.index].place;
  place = records_.Insert(record, place);
  return records_.At(place);
}

void TweenStore::AdvanceRecords(double dt) {
  const HandleTable& table = runtime_.Handles();
  TweenRecord* all = records_.Data();
  const size_t size = records_.Size();
  Object* objects[kBatch];
  uint16_t ended[kBatch];
  EaseLanes lanes;

  // Nothing here inserts records (only FileIncoming and Begin do), so the pointers hold; a
  // value setter may kill motions, which only flags them.
  for (size_t start = 0; start < size; start += kBatch) {
    const size_t count = std::min(kBatch, size - start);
    TweenRecord* batch = all + start;
    lanes.count.fill(0);
    size_t endedCount = 0;
    for (size_t i = 0; i < count; ++i) {
      TweenRecord& r = batch[i];
      if (r.flags & TweenRecord::kGap) continue;
      if (r.flags & TweenRecord::kDead) {  // killed since the last walk
        uint32_t id = r.slot;
        DropRecord(r);
        Release(id);
        continue;
      }
      Object* object = nullptr;
      if (r.object.generation != 0) {
        object = static_cast<Object*>(table.Resolve(r.object));
        if (!object) {  // its object is gone: dropped silently
          uint32_t id = r.slot;
          DropRecord(r);
          Retire(id);
          Release(id);
          continue;
        }
        if (!r.transform->activeInHierarchy) continue;
      }
      if (r.flags & TweenRecord::kWaiting) {
        r.elapsed += dt;
        if (r.elapsed >= -kEndSlack)
          begun_.push_back(
              {At(r.slot).serial, r.slot, std::max(r.elapsed, 0.0), object, r.transform});
        continue;
      }
      objects[i] = object;
      lanes.Add(r.ease, i, Advance(r, dt, kEndSlack));
      if (r.flags & TweenRecord::kFinished) {
        // Its slot and its object's entry are read once the batch is written.
        ended[endedCount++] = static_cast<uint16_t>(i);
        Prefetch(r.slot);
        if (object) __builtin_prefetch(&objects_[r.object.index], 1);
      }
    }

    for (size_t e = 0; e < kEaseCount; ++e) {
      float* fractions = lanes.fraction[e];
      EaseBatch(static_cast<Ease>(e), fractions, fractions, lanes.count[e]);
      for (size_t k = 0; k < lanes.count[e]; ++k) {
        const size_t i = lanes.place[e][k];
        const TweenRecord& r = batch[i];
        if (r.flags & TweenRecord::kDead) continue;
        glm::vec3 v = Lerp(r.from, r.to, fractions[k]);
        if (r.write == Write::Value) {
          if (const auto& setter = At(r.slot).setter) setter(v.x);
        } else {
          WriteObject(r.write, objects[i], *r.transform, v);
        }
      }
    }

    for (size_t k = 0; k < endedCount; ++k) {
      TweenRecord& r = batch[ended[k]];
      uint32_t id = r.slot;
      Slot& s = At(id);
      // Killed by a value setter after it was moved: no completion.
      if (s.state != State::Dead) QueueCompletion(s, false, objects[ended[k]]);
      DropRecord(r);
      Retire(id);
      Release(id);
    }
  }
}

void TweenStore::Begin(const Begun& begun) {
  Slot& s = At(begun.slot);
  if (s.state != State::Waiting) {
    // Killed by a value setter after its wait ended; with no record to drop, it goes here.
    if (s.state == State::Dead && !s.recorded && !s.owned) Release(begun.slot);
    return;
  }
  Object* object = begun.object;
  StartAndEnd(s.write, object, s.transform, s.from, s.to);
  if (s.speedBased) {
    float distance = Distance(s.write, s.from, s.to);
    s.duration = s.duration > 0 ? distance / s.duration : 0;
    s.speedBased = false;
  }
  int channel = ChannelOf(s.write);
  if (object && channel >= 0) {
    ObjectEntry& e = objects_[s.target.index];
    if (e.running[channel] != kNone) Retire(e.running[channel]);
    e.running[channel] = begun.slot;
  }

  // Its first frame: the part of this frame after its wait ended. The record is put in
  // place only for a motion that runs on past it; a waiting one's record becomes the running
  // one where it is, and one that never waited goes in.
  const bool pingPong = s.loopType == LoopType::PingPong;
  TweenRecord r{};
  r.from = s.from;
  r.to = s.to;
  r.elapsed = 0;
  r.duration = s.duration;
  r.legsLeft = s.loops < 0 ? -1 : std::max(s.loops, 1) * (pingPong ? 2 : 1) - 1;
  r.transform = s.transform;
  r.object = s.target;
  r.slot = begun.slot;
  r.write = s.write;
  r.ease = s.ease;  // fixed from now on
  r.flags = pingPong ? TweenRecord::kPingPong : 0;
  s.state = State::Running;
  float p = Advance(r, begun.leftover, kEndSlack);
  WriteMotion(s.write, object, s.transform, Lerp(r.from, r.to, EaseValue(s.ease, p)), s.setter);
  if (s.state != State::Running) {
    // Killed by its own value setter: a waiting record was flagged for the walk to let go.
    if (!s.recorded) Release(begun.slot);
    return;
  }
  TweenRecord* waiting = s.recorded ? FindRecord(s, begun.slot) : nullptr;
  if (r.flags & TweenRecord::kFinished) {
    if (waiting) DropRecord(*waiting);
    QueueCompletion(s, false, object);
    Retire(begun.slot);
    Release(begun.slot);
  } else if (waiting) {
    *waiting = r;
  } else {
    InsertRecord(r);
    s.recorded = true;
  }
}

void TweenStore::RunCompletions() {
  // A completion may issue or kill motions; neither touches this list.
  for (size_t i = 0; i < completions_.size(); ++i) {
    // A completion most often issues its object's next motion, which reads the object.
    if (i + kAhead < completions_.size())
      if (const Object* next = completions_[i + kAhead].target) PrefetchLines(next);
    Completion& c = completions_[i];
    if (c.done) {
      c.done();
    } else if (Component* component = c.component.Get()) {
      if (const MethodInfo* method = component->Type().FindMethod(c.method))
        method->invoke(*component, {});
    }
  }
  completions_.clear();
}

void TweenStore::SetDelay(const Tween& handle, double seconds) {
  Slot* s = Live(handle);
  if (s && s->state == State::Incoming) s->delay = std::max(seconds, 0.0);
}

void TweenStore::SetEase(const Tween& handle, didud::Ease ease) {
  Slot* s = Live(handle);
  if (s && s->write != Write::Sequence &&
      (s->state == State::Incoming || s->state == State::Waiting || s->state == State::InSequence))
    s->ease = ease;
}

void TweenStore::SetLoops(const Tween& handle, int count, LoopType type) {
  Slot* s = Live(handle);
  if (s && (s->state == State::Incoming || s->state == State::Waiting)) {
    s->loops = count;
    s->loopType = type;
  }
}

void TweenStore::SetSpeedBased(const Tween& handle) {
  Slot* s = Live(handle);
  if (s && s->write != Write::Sequence &&
      (s->state == State::Incoming || s->state == State::Waiting))
    s->speedBased = true;
}

void TweenStore::SetDone(const Tween& handle, std::function<void()> done) {
  if (Slot* s = Live(handle)) {
    s->done = std::move(done);
    s->doneComponent.Reset();
    s->doneMethod = 0;
  }
}

void TweenStore::SetDone(const Tween& handle, Component& component, std::string_view method) {
  Slot* s = Live(handle);
  if (!s) return;
  const MethodInfo* info = component.Type().FindMethod(method);
  if (!info || info->arg != ArgKind::None) {
    runtime_.Log().Error("{}: {} has no method {} without arguments to call when a motion ends",
                         component.Owner().Path(), component.Type().name, method);
    return;
  }
  s->done = nullptr;
  s->doneComponent.Set(&component);
  s->doneMethod = info->id;
}

void TweenStore::Kill(const Tween& handle) {
  if (Live(handle)) Retire(handle.id_);
}

}  // namespace didud
