/*
 * Keeps one shared source behind the battle's draws, seeded on first use.
 */
#include "BattleRandom.h"

#include "platform/runtime/RunSeed.h"
#include <cmath>
#include <random>

namespace game {

BattleRandom::Source& BattleRandom::source() {
    static Source s = FloorRandom::seeded(runtime::RunSeed::draw("game.BattleRandom"));
    return s;
}

double BattleRandom::next() {
    const double v = source()();
    // A source that returns 1.0 yields the largest double below it, so a 100% chance always
    // succeeds.
    return v < 1.0 ? (v < 0.0 ? 0.0 : v) : std::nextafter(1.0, 0.0);
}

void BattleRandom::setSource(Source s) {
    source() = s ? std::move(s) : FloorRandom::seeded(runtime::RunSeed::draw("game.BattleRandom"));
}

}  // namespace game
