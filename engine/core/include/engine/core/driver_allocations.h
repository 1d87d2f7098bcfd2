#pragma once
// Mesa keeps what it allocates while loading its GL driver, and the caches it fills on a
// first draw, in the driver's own globals, which vanish when SDL unloads the driver with
// the window: LeakSanitizer would report that memory, lost to no one, as leaks of ours.
// Hold one of these across a call into the driver that may allocate for the driver's life.

#if defined(__SANITIZE_ADDRESS__)
#define DIDUD_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIDUD_LEAK_CHECKED 1
#endif
#endif
#ifdef DIDUD_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace didud {

class DriverAllocations {
 public:
  DriverAllocations() {
#ifdef DIDUD_LEAK_CHECKED
    __lsan_disable();
#endif
  }
  ~DriverAllocations() {
#ifdef DIDUD_LEAK_CHECKED
    __lsan_enable();
#endif
  }
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace didud
