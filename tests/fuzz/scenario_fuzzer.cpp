// Scenario scripts, as a person writes them (or a recording leaves them): parsed and checked
// against the command table. A malformed script is an error naming its line, never a crash.

#include "app/scenario/script.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  didud::scenario::Script script;
  std::string error;
  didud::scenario::ParseScript("fuzz.scenario", std::string(didud::fuzz::Text(data, size)), script,
                               error);
  return 0;
}
