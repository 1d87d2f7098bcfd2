// Sequences: building their timeline and playing it. Steps are ordinary motion slots the
// sequence owns; it writes them at its own time, so they never enter the records
// and take no part in replacement.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "tween_store.h"
#include "tween_write.h"

namespace didud {

using detail::Distance;
using detail::Lerp;
using detail::StartAndEnd;
using detail::WriteMotion;

namespace {

// The number of one-way passes a step makes: 3 ping-pong loops are 6 legs, and a count of 0 still
// plays once.
int LegCount(int loops, LoopType type) {
  int perCycle = type == LoopType::PingPong ? 2 : 1;
  // A step looping forever would make the timeline endless: it plays one cycle.
  return (loops < 0 ? 1 : std::max(loops, 1)) * perCycle;
}

}  // namespace

// The gate for every call that adds to a timeline. A stale handle or a plain motion gives null
// without a word; a sequence that has begun gives null and logs an error.
TweenStore::SequenceData* TweenStore::Building(const Tween& sequence) {
  Slot* s = Live(sequence);
  if (!s || s->write != Write::Sequence) return nullptr;
  SequenceData* d = sequenceData_[s->data].get();
  if (d->begun) {
    runtime_.Log().Error("a sequence's steps are fixed once it runs; a step was ignored");
    return nullptr;
  }
  return d;
}

void TweenStore::AddStep(const Tween& sequence, double at, bool append, const Tween& motion) {
  SequenceData* d = Building(sequence);
  if (!d) return;
  Slot* m = Live(motion);
  if (!m || m->write == Write::Sequence ||
      (m->state != State::Incoming && m->state != State::Waiting)) {
    runtime_.Log().Error("a sequence step must be a motion that has not begun; it was ignored");
    return;
  }
  // A waiting motion may already have a per-frame record. It is dropped so that the sequence alone
  // writes the motion from here on.
  if (m->recorded) {
    if (TweenRecord* record = FindRecord(*m, motion.id_)) records_.Drop(*record);
    m->recorded = false;
  }
  m->state = State::InSequence;
  m->owned = true;
  // The timeline needs a length now, so speed becomes time: 6 units at 3 per second last 2 s. The
  // distance is measured on copies, leaving the real start to be taken when the step first plays.
  // A target that is gone, or a speed of 0, gives a step of no length.
  if (m->speedBased) {
    Object* object = m->target.generation != 0 ? Resolve(m->target) : nullptr;
    float distance = 0;
    if (object || m->write == Write::Value) {
      glm::vec3 from = m->from, to = m->to;
      StartAndEnd(m->write, object, m->transform, from, to);
      distance = Distance(m->write, from, to);
    }
    m->duration = m->duration > 0 ? distance / m->duration : 0;
    m->speedBased = false;
  }
  Step step;
  // With the cursor at 1, a delay of 0.5 and a span of 2, an appended step starts at 1.5 and moves
  // the cursor to 3.5. An inserted one can lengthen the sequence but leaves the cursor alone.
  step.at = (append ? d->cursor : std::max(at, 0.0)) + m->delay;
  step.span = m->duration * LegCount(m->loops, m->loopType);
  step.motion = motion.id_;
  if (append) d->cursor = step.at + step.span;
  d->duration = std::max(d->duration, step.at + step.span);
  // Keeps the steps in order of time, as Sweep plays them; upper_bound puts a step after those
  // with the same time, so equals play in the order they were added.
  auto place = std::upper_bound(d->steps.begin(), d->steps.end(), step.at,
                                [](double value, const Step& s) { return value < s.at; });
  d->steps.insert(place, std::move(step));
}

void TweenStore::AddInterval(const Tween& sequence, double seconds) {
  if (SequenceData* d = Building(sequence)) {
    d->cursor += std::max(seconds, 0.0);
    // An interval at the very end counts too, so completion waits for it.
    d->duration = std::max(d->duration, d->cursor);
  }
}

void TweenStore::AddCallback(const Tween& sequence, std::function<void()> callback) {
  SequenceData* d = Building(sequence);
  if (!d) return;
  Step step;
  // The duration needs no update: each call that moves the cursor on has already raised the
  // duration to at least that far.
  step.at = d->cursor;
  step.callback = std::move(callback);
  auto place = std::upper_bound(d->steps.begin(), d->steps.end(), step.at,
                                [](double value, const Step& s) { return value < s.at; });
  d->steps.insert(place, std::move(step));
}

void TweenStore::AdvanceSequences(double dt) {
  // Sequences issued by callbacks in here wait in incoming_, so this list only shrinks.
  for (size_t i = 0; i < sequences_.size();) {
    uint32_t id = sequences_[i];
    // This reference is held while callbacks run, and those may issue new motions, so slots must
    // not move in memory when more are made.
    Slot& s = At(id);
    if (s.state != State::Dead) {
      Object* target = s.target.generation != 0 ? Resolve(s.target) : nullptr;
      if (s.target.generation != 0 && !target) {
        Retire(id);  // its object is gone: silently
      } else if (!target || target->ActiveInHierarchy()) {
        if (PlaySequence(id, dt) && s.state != State::Dead) {
          QueueCompletion(s, false);
          Retire(id);
        }
      }
    }
    if (s.state != State::Dead) {
      ++i;
      continue;
    }
    Release(id);
    // The last sequence fills the hole and has its index corrected. As i stays put, the one moved
    // in is still played in this pass.
    if (i + 1 != sequences_.size()) {
      sequences_[i] = sequences_.back();
      At(sequences_[i]).index = static_cast<uint32_t>(i);
    }
    sequences_.pop_back();
  }
}

bool TweenStore::PlaySequence(uint32_t id, double dt) {
  Slot& s = At(id);
  SequenceData& d = *sequenceData_[s.data];
  double advance = dt;
  if (!d.begun) {
    d.delayLeft -= dt;
    if (d.delayLeft > kEndSlack) return false;
    d.begun = true;
    s.state = State::Running;
    // The part of the frame left after the delay is played at once: 0.1 s of delay and a frame of
    // 0.25 s start the sequence 0.15 s in.
    advance = std::max(-d.delayLeft, 0.0);
  }
  // One frame may cross several legs. With a duration of 1, 0.9 s elapsed and 0.35 s to add, the
  // leg is swept to its end, then the next one to 0.25, so no step or callback in between is
  // missed.
  for (;;) {
    double elapsed = d.elapsed + advance;
    bool legEnds = elapsed >= d.duration - kEndSlack;
    // An endless sequence of no length would never leave this loop, so it is swept once per frame
    // and its leg never ends.
    if (!legEnds || (d.legsLeft < 0 && d.duration <= kEndSlack)) {
      double u = std::min(elapsed, d.duration);
      Sweep(id, d, d.backward ? d.duration - u : u);
      d.elapsed = u;
      return false;
    }
    Sweep(id, d, d.backward ? 0 : d.duration);
    if (s.state == State::Dead) return false;
    if (d.legsLeft == 0) return true;
    if (d.legsLeft > 0) --d.legsLeft;
    advance = elapsed - d.duration;
    d.elapsed = 0;
    if (d.pingPong) {
      d.backward = !d.backward;  // lastPos stays at the turning end
    } else {
      d.lastPos = -1;  // a restart crosses the timeline's start again
    }
    // Only a forward sweep reads done; without the reset, the motions would be skipped on every
    // later play.
    if (!d.backward)
      for (Step& step : d.steps) step.done = false;
  }
}

// Plays what lies between the last position and this one. Going back it takes the steps in
// reverse, so that where two write the same object, the earlier step has the last word.
void TweenStore::Sweep(uint32_t id, SequenceData& d, double pos) {
  const Slot& s = At(id);
  double prev = d.lastPos;
  d.lastPos = pos;
  // Callbacks may kill this sequence (which only marks it) but cannot change its steps:
  // they are fixed once it runs.
  if (pos >= prev) {
    for (Step& step : d.steps) {
      // The slack as for ends: a callback at 0.25 s fires on the frame that sums to
      // 0.2499999.
      if (step.motion == kNone) {
        // The range leaves out prev and includes pos, so a callback exactly where one frame ends
        // fires in that frame and not again in the next. The -1 set by a restart lets one at 0
        // fire again.
        if (step.callback && prev + kEndSlack < step.at && step.at <= pos + kEndSlack) {
          step.callback();
          if (s.state == State::Dead) return;
        }
        continue;
      }
      if (step.done || pos + kEndSlack < step.at) continue;
      double local = std::max(pos - step.at, 0.0);
      bool ends = local >= step.span - kEndSlack;
      // An overshooting frame still writes the exact end value; after that, done keeps this step
      // from overwriting later ones on the same object.
      PlayStep(step.motion, ends ? step.span : local);
      if (ends) {
        step.done = true;
        Slot& motion = At(step.motion);
        // The step's own setter may have killed the motion just now, and a killed motion gets no
        // completion call.
        if (motion.state == State::InSequence) QueueCompletion(motion, true);
      }
      if (s.state == State::Dead) return;
    }
  } else {
    for (size_t k = d.steps.size(); k-- > 0;) {
      Step& step = d.steps[k];
      if (step.motion == kNone) {
        // The mirrored range leaves out prev, so a callback at the turning end, already fired on
        // the way out, does not fire twice.
        if (step.callback && pos - kEndSlack <= step.at && step.at < prev - kEndSlack) {
          step.callback();
          if (s.state == State::Dead) return;
        }
        continue;
      }
      // Only steps reached on the way out and not yet fully undone are written. For a step from 1
      // to 3, moving from 1.2 to 0.5 clamps to 0 and writes its start; later sweeps leave it
      // alone.
      if (pos < step.at + step.span && prev > step.at) {
        PlayStep(step.motion, std::clamp(pos - step.at, 0.0, step.span));
        if (s.state == State::Dead) return;
      }
    }
  }
}

void TweenStore::PlayStep(uint32_t motion, double local) {
  Slot& m = At(motion);
  if (m.state != State::InSequence) return;
  Object* object = nullptr;
  if (m.target.generation != 0) {
    object = Resolve(m.target);
    if (!object) return;
  }
  // The start is taken at the first play, so a step begins where earlier steps left the object;
  // later loops reuse it.
  if (!m.captured) {
    StartAndEnd(m.write, object, m.transform, m.from, m.to);
    m.captured = true;
  }
  bool pingPong = m.loopType == LoopType::PingPong;
  int legs = LegCount(m.loops, m.loopType);
  float p;
  // A ping-pong step ends back at its start. Testing the duration first also keeps the division
  // below from dividing by zero.
  if (m.duration <= 0 || local >= m.duration * legs - kEndSlack) {
    p = pingPong ? 0.0f : 1.0f;
  } else {
    // For a ping-pong step of 2 s at 3.5 s, leg is 1 and t is 0.75; the odd leg runs backwards, so
    // p is 0.25. Easing comes after the flip, so the way back retraces the same curve.
    double leg = std::floor(local / m.duration);
    auto t = static_cast<float>((local - leg * m.duration) / m.duration);
    p = pingPong && (static_cast<int64_t>(leg) & 1) ? 1.0f - t : t;
  }
  WriteMotion(m.write, object, m.transform, Lerp(m.from, m.to, EaseValue(m.ease, p)), m.setter);
}

}  // namespace didud
