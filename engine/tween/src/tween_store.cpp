#include "tween_store.h"

#include <algorithm>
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

namespace {

constexpr size_t kBatch = 256;
constexpr size_t kAhead = 32;

}  // namespace

TweenStore::TweenStore(Runtime& runtime) : runtime_(runtime) {}

TweenStore::~TweenStore() = default;

Object* TweenStore::Resolve(Handle handle) const {
  return static_cast<Object*>(runtime_.Handles().Resolve(handle));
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
  s.index = kNone;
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
  } else if ((s.state == State::Waiting || s.state == State::Running) && s.index != kNone) {
    pages_[s.page][s.index].flags |= kDead;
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

void TweenStore::QueueCompletion(Slot& slot, bool keep) {
  if (!slot.done && !slot.doneComponent) return;
  Completion& c = completions_.emplace_back();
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
  if (incoming_.empty() && records_ == 0 && sequences_.empty()) return;

  begun_.clear();
  FileIncoming(gameSeconds);
  for (uint32_t page = 0; page < pages_.size(); ++page)
    if (!pages_[page].empty()) AdvancePage(page, gameSeconds);
  // Motions begin after the running ones moved, so one that ends as another begins
  // completes first, and the new one takes its start value from where it ended. Those
  // beginning together begin in the order they were issued: the later of two same-kind
  // motions is the one left running.
  std::sort(begun_.begin(), begun_.end(),
            [](const Begun& a, const Begun& b) { return a.serial < b.serial; });
  for (const Begun& b : begun_) Begin(b);
  AdvanceSequences(gameSeconds);
  RunCompletions();
}

void TweenStore::FileIncoming(double dt) {
  for (uint32_t id : incoming_) {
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
      s.page = (s.target.generation != 0 ? (s.target.index >> kPageBits) + 1 : 0) * kLanes +
               kWaitingLane;
      if (s.page >= pages_.size()) pages_.resize(s.page + 1);
      // One whose wait ends in this very frame (most have none) begins without a record in
      // the waiting lane, as its walk would have found it.
      const double elapsed = dt - (s.delay + s.slack);
      if (elapsed >= -kEndSlack) {
        Object* object = s.target.generation != 0 ? Resolve(s.target) : nullptr;
        if (s.target.generation == 0 || (object && object->ActiveInHierarchy())) {
          begun_.push_back({s.serial, id, std::max(elapsed, 0.0)});
          continue;
        }
      }
      std::vector<Hot>& page = pages_[s.page];
      s.index = static_cast<uint32_t>(page.size());
      Hot h{};
      h.elapsed = -(s.delay + s.slack);
      h.object = s.target;
      h.slot = id;
      h.write = s.write;
      h.flags = kWaiting;
      page.push_back(h);
      ++records_;
    }  // InSequence: taken into a sequence before its first frame
  }
  incoming_.clear();
}

namespace {

// Moves a running record on by `dt`: the time fraction to ease (reversed in a return leg),
// with kFinished set once its last leg has ended.
template <class H>
inline float Advance(H& h, double dt, uint8_t finished, uint8_t pingPong, uint8_t backward,
                     double slack) {
  double elapsed = h.elapsed + dt;
  if (elapsed >= h.duration - slack) {
    double legs = h.duration > 0 ? std::floor((elapsed + slack) / h.duration) : 1;
    if (h.legsLeft >= 0 && legs > h.legsLeft) {
      h.flags |= finished;
      h.elapsed = h.duration;
      return (h.flags & pingPong) ? 0.0f : 1.0f;
    }
    if (h.duration <= 0) return 1;  // zero length, looping forever: stays at its end
    if (h.legsLeft > 0) h.legsLeft -= static_cast<int32_t>(legs);
    elapsed = std::max(elapsed - legs * h.duration, 0.0);
    if ((h.flags & pingPong) && (static_cast<int64_t>(legs) & 1)) h.flags ^= backward;
  }
  h.elapsed = elapsed;
  auto t = static_cast<float>(elapsed / h.duration);
  return (h.flags & backward) ? 1.0f - t : t;
}

}  // namespace

void TweenStore::AdvancePage(uint32_t pageIndex, double dt) {
  std::vector<Hot>& page = pages_[pageIndex];
  const HandleTable& table = runtime_.Handles();
  removals_.clear();
  // A lane holds the records of one ease (or those still waiting), so the curve runs as one
  // vector loop over the batch with nothing to regroup.
  const uint32_t lane = pageIndex % kLanes;
  const bool waiting = lane == kWaitingLane;
  const auto ease = static_cast<didud::Ease>(waiting ? 0 : lane);
  float progress[kBatch];
  float eased[kBatch];
  Object* objects[kBatch];
  bool write[kBatch];

  // Nothing here adds records (only FileIncoming does), so the pointers hold; a value
  // setter may kill motions, which only flags them.
  for (size_t start = 0; start < page.size(); start += kBatch) {
    size_t count = std::min(kBatch, page.size() - start);
    Hot* hot = page.data() + start;
    // Records are in no order within a lane, so each object read would wait on memory;
    // resolving and asking for objects some records ahead has many of those waits
    // overlap. Its activity flags and transform are the last bytes of an Object. Each
    // handle is resolved once: the lookup ahead is the one used.
    auto resolve = [&](size_t i) {
      Object* o = hot[i].object.generation != 0 ? static_cast<Object*>(table.Resolve(hot[i].object))
                                                : nullptr;
      if (o) {
        __builtin_prefetch(reinterpret_cast<const char*>(o) + sizeof(Object) - 48, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(o) + sizeof(Object) - 1, 1);
      }
      objects[i] = o;
    };
    for (size_t i = 0; i < std::min(kAhead, count); ++i) resolve(i);
    for (size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) resolve(i + kAhead);
      Hot& h = hot[i];
      write[i] = false;
      progress[i] = 0;
      if (h.flags & (kDead | kGone | kFinished)) {
        removals_.push_back(static_cast<uint32_t>(start + i));
        continue;
      }
      Object* object = objects[i];
      if (h.object.generation != 0) {
        if (!object) {
          h.flags |= kDead;  // its object is gone: dropped silently
          removals_.push_back(static_cast<uint32_t>(start + i));
          continue;
        }
        if (!object->ActiveInHierarchy()) continue;
      }
      if (waiting) {
        h.elapsed += dt;
        if (h.elapsed >= -kEndSlack)
          begun_.push_back({At(h.slot).serial, h.slot, std::max(h.elapsed, 0.0)});
        continue;
      }
      progress[i] = Advance(h, dt, kFinished, kPingPong, kBackward, kEndSlack);
      if (h.flags & kFinished) removals_.push_back(static_cast<uint32_t>(start + i));
      write[i] = true;
    }
    if (waiting) continue;

    EaseBatch(ease, progress, eased, count);
    for (size_t i = 0; i < count; ++i) {
      if (!write[i] || (hot[i].flags & kDead)) continue;
      const Hot& h = hot[i];
      WriteMotion(h.write, objects[i], Lerp(h.from, h.to, eased[i]), At(h.slot).setter);
    }
  }

  // Highest index first, so each swap brings in a record that stays; the walk above
  // listed them lowest first.
  for (auto it = removals_.rbegin(); it != removals_.rend(); ++it) {
    Hot& h = page[*it];
    uint32_t id = h.slot;
    Slot& s = At(id);
    if (!(h.flags & kGone)) {
      if (s.state != State::Dead) {
        if (h.flags & kFinished) QueueCompletion(s, false);
        Retire(id);
      }
      Release(id);
    }
    RemoveRecord(pageIndex, *it);
  }
}

void TweenStore::RemoveRecord(uint32_t page, uint32_t index) {
  std::vector<Hot>& records = pages_[page];
  if (index + 1 != records.size()) {
    records[index] = records.back();
    Slot& moved = At(records[index].slot);
    moved.index = index;
  }
  records.pop_back();
  --records_;
}

void TweenStore::Begin(const Begun& begun) {
  Slot& s = At(begun.slot);
  if (s.state != State::Waiting) {
    // Killed by a value setter after its wait ended; with no record to drop, it goes here.
    if (s.state == State::Dead && s.index == kNone && !s.owned) Release(begun.slot);
    return;
  }
  Object* object = s.target.generation != 0 ? Resolve(s.target) : nullptr;
  StartAndEnd(s.write, object, s.from, s.to);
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

  // From the waiting lane (or straight from the issue) into its ease's lane: the ease is
  // fixed from now on.
  {
    Hot moved{};
    moved.object = s.target;
    moved.slot = begun.slot;
    moved.write = s.write;
    if (s.index != kNone) {
      moved = pages_[s.page][s.index];
      RemoveRecord(s.page, s.index);
    }
    uint32_t lane = s.page - s.page % kLanes + static_cast<uint32_t>(s.ease);
    pages_[lane].push_back(moved);
    ++records_;
    s.page = lane;
    s.index = static_cast<uint32_t>(pages_[lane].size() - 1);
  }
  bool pingPong = s.loopType == LoopType::PingPong;
  Hot& h = pages_[s.page][s.index];
  h.from = s.from;
  h.to = s.to;
  h.elapsed = 0;
  h.duration = s.duration;
  h.legsLeft = s.loops < 0 ? -1 : std::max(s.loops, 1) * (pingPong ? 2 : 1) - 1;
  h.ease = s.ease;
  h.flags = pingPong ? kPingPong : 0;
  s.state = State::Running;

  // Its first frame: the part of this frame after its wait ended.
  float p = Advance(h, begun.leftover, kFinished, kPingPong, kBackward, kEndSlack);
  WriteMotion(h.write, object, Lerp(h.from, h.to, EaseValue(h.ease, p)), s.setter);
  if (!(h.flags & kFinished) || s.state != State::Running) return;
  uint32_t page = s.page, index = s.index;
  QueueCompletion(s, false);
  Retire(begun.slot);
  Release(begun.slot);
  RemoveRecord(page, index);
}

void TweenStore::RunCompletions() {
  // A completion may issue or kill motions; neither touches this list.
  for (size_t i = 0; i < completions_.size(); ++i) {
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
