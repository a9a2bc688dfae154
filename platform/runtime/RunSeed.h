#pragma once
// The seed of each of the process's random sources. With GLV_SEED set (a test switch: recorded
// and replayed runs) every source is seeded from that number and its own name, so a run repeats
// whatever order the sources start in; without it each source takes a fresh random seed.
#include <cstdint>
#include <string_view>

namespace runtime {

class RunSeed {
public:
    // The seed for the source named `source`.
    static uint64_t draw(std::string_view source);
    // GLV_SEED's number, when it is set to one.
    static bool fixed(uint64_t& seed);
};

}  // namespace runtime
