#include "contact_tracker.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/contact.h"
#include "engine/core/object.h"

namespace didud {

namespace {

bool Live(const Object* object) {
  return object && object->ActiveInHierarchy() && !object->PendingDestroy();
}

// An exit may be about a collider just turned off (its object keeps others); an enter
// needs both colliders running.
bool Usable(const Component* collider, bool exit) {
  return collider && (exit || collider->IsActiveAndEnabled());
}

}  // namespace

void ContactTracker::Add(std::vector<Found>& into, const ContactSide& a, const ContactSide& b) {
  if (a.order == b.order) return;
  if (a.order < b.order) {
    into.push_back({a, b});
  } else {
    into.push_back({b, a});
  }
}

ContactTracker::Pair ContactTracker::Hold(const Found& found) {
  auto side = [](const ContactSide& s) {
    return Side{s.order, Weak<Object>(s.object), Weak<Object>(s.body), Weak<Component>(s.collider)};
  };
  return {side(found.lo), side(found.hi)};
}

void ContactTracker::Diff(std::vector<Found>& found, std::vector<Pair>& before, Kind enter,
                          bool exits) {
  // Sorting small keys rather than the pairs keeps a step with hundreds of overlaps cheap.
  keys_.clear();
  for (size_t i = 0; i < found.size(); ++i)
    keys_.push_back({found[i].lo.order, found[i].hi.order, found[i].lo.colliderOrder,
                     found[i].hi.colliderOrder, static_cast<uint32_t>(i)});
  std::sort(keys_.begin(), keys_.end(), [](const Key& x, const Key& y) {
    if (x.lo != y.lo) return x.lo < y.lo;
    if (x.hi != y.hi) return x.hi < y.hi;
    return x.loCollider != y.loCollider ? x.loCollider < y.loCollider : x.hiCollider < y.hiCollider;
  });
  merged_.clear();
  size_t i = 0, j = 0;
  while (i < keys_.size() || j < before.size()) {
    if (i > 0 && i < keys_.size() && keys_[i].lo == keys_[i - 1].lo &&
        keys_[i].hi == keys_[i - 1].hi) {
      ++i;  // another collider pair of the same two objects
      continue;
    }
    int order = 0;  // < 0: only found now, > 0: only found before
    if (i == keys_.size()) {
      order = 1;
    } else if (j == before.size()) {
      order = -1;
    } else {
      const Key& k = keys_[i];
      const Pair& b = before[j];
      order = k.lo != b.lo.order ? (k.lo < b.lo.order ? -1 : 1)
                                 : (k.hi == b.hi.order ? 0 : (k.hi < b.hi.order ? -1 : 1));
    }
    if (order < 0) {
      merged_.push_back(Hold(found[keys_[i++].index]));
      enters_.push_back({enter, merged_.back()});
    } else if (order > 0) {
      if (exits) events_.push_back({Kind::TriggerExit, before[j]});
      ++j;
    } else {
      merged_.push_back(before[j]);
      ++i, ++j;
    }
  }
  before.swap(merged_);
  found.clear();
}

void ContactTracker::Deliver(bool overlapsChanged, bool touchesChanged) {
  // Exits first: a trigger that leaves one fish for the next reads as leave, then enter.
  events_.clear();
  enters_.clear();
  if (overlapsChanged) Diff(overlapping_, overlapped_, Kind::TriggerEnter, true);
  if (touchesChanged) Diff(touching_, touched_, Kind::CollisionEnter, false);
  events_.insert(events_.end(), enters_.begin(), enters_.end());
  for (size_t i = 0; i < events_.size(); ++i) Send(events_[i]);
  events_.clear();
}

void ContactTracker::Send(const Event& event) {
  bool exit = event.kind == Kind::TriggerExit;
  // Checked before every call: the last handler may have destroyed or deactivated either
  // side, or turned a collider off.
  auto pairLive = [&] {
    return Live(event.pair.lo.object.Get()) && Live(event.pair.hi.object.Get()) &&
           Usable(event.pair.lo.collider.Get(), exit) && Usable(event.pair.hi.collider.Get(), exit);
  };
  const Side* sides[2] = {&event.pair.lo, &event.pair.hi};
  for (int s = 0; s < 2; ++s) {
    const Side& other = *sides[1 - s];
    for (const Weak<Object>* weak : {&sides[s]->object, &sides[s]->body}) {
      for (size_t c = 0;; ++c) {
        if (!pairLive()) return;
        Object* recipient = weak->Get();
        if (!Live(recipient) || c >= recipient->Components().size()) break;
        Component& target = *recipient->Components()[c];
        if (!target.IsActiveAndEnabled()) continue;
        Contact contact{other.object.Get(), other.collider.Get()};
        switch (event.kind) {
          case Kind::TriggerEnter:
            target.OnTriggerEnter(contact);
            break;
          case Kind::TriggerExit:
            target.OnTriggerExit(contact);
            break;
          case Kind::CollisionEnter:
            target.OnCollisionEnter(contact);
            break;
        }
      }
    }
  }
}

void ContactTracker::Forget(uint64_t order) {
  auto involves = [order](const Pair& p) { return p.lo.order == order || p.hi.order == order; };
  std::erase_if(overlapped_, involves);
  std::erase_if(touched_, involves);
}

}  // namespace didud
