// libFuzzer entry for the offline store's user-stats reader (also run by the smoke driver).
#include "UserStatsFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { return fuzzUserStats(data, size); }
