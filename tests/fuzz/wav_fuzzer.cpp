// WAV files: the header reader that times every clip when no sound device plays it.

#include "tests/fuzz/fuzz_input.h"
#include "wav_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (auto header = didud::ReadWavHeader(didud::fuzz::AsFile(data, size, ".wav"), error)) {
    (void)header->Length();
  }
  return 0;
}
