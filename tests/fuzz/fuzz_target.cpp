// One libFuzzer target: FUZZ_ENTRY names its entry point (fuzz_entries.h).
#include "tests/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FUZZ_ENTRY(data, size);
  fuzzEndRun();
  return 0;
}
