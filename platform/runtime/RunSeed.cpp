/*
 * Derives 64-bit seeds, repeatable per source name when the environment gives a number and random
 * otherwise.
 */
#include "RunSeed.h"

#include <cstdlib>
#include <random>

namespace runtime {

bool RunSeed::fixed(uint64_t& seed) {
    const char* text = std::getenv("GLV_SEED");
    if (!text || !*text) return false;
    char* end = nullptr;
    seed = std::strtoull(text, &end, 10);
    // The whole text must be digits strtoull accepts: "12x" stops at x and yields false, so draw
    // goes random.
    return end && *end == '\0';
}

uint64_t RunSeed::draw(std::string_view source) {
    uint64_t seed = 0;
    if (!fixed(seed)) return (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    // FNV-1a over the source's name, mixed into the run's seed.
    uint64_t h = 1469598103934665603ULL;
    for (char c : source) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h ^ (seed * 0x9E3779B97F4A7C15ULL);
}

}  // namespace runtime
