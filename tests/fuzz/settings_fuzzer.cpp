// The settings file, which a player may edit by hand: every key read as the game reads it.

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  didud::AppLog log;
  log.SetSink(nullptr);
  didud::Settings settings(didud::fuzz::AsFile(data, size, ".json"), log);
  for (const char* key : {"startupScene", "applicationId", "links.store", "ads.bannerId"}) {
    (void)settings.Get(key, "fallback");
  }
  std::string key, value;
  didud::Settings::ParseOverride(didud::fuzz::Text(data, size), key, value);
  return 0;
}
