/*
 * Supplies the floor's draws through a replaceable function. The generator sits behind a shared
 * pointer, so copies of one seeded source advance the same sequence instead of repeating it.
 */
#include "FloorRandom.h"

#include "platform/runtime/RunSeed.h"
#include <cmath>
#include <memory>
#include <random>

namespace game {

FloorRandom::Source FloorRandom::seeded(uint64_t seed) {
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::generate_canonical<double, 53>(*engine); };
}

FloorRandom::Source& FloorRandom::source() {
    // The default seed is drawn on first use, not at program start.
    static Source s = seeded(runtime::RunSeed::draw("game.FloorRandom"));
    return s;
}

double FloorRandom::next() {
    const double v = source()();
    // generate_canonical may round up to 1 on some libraries.
    return v < 1.0 ? v : std::nextafter(1.0, 0.0);
}

void FloorRandom::setSource(Source s) { source() = s ? std::move(s) : seeded(runtime::RunSeed::draw("game.FloorRandom")); }

}  // namespace game
