/*
 * Turns a count of steps into a playback position by arithmetic alone, with no timer of its own.
 * The state is a base: the ms played up to baseStep_, to which later steps add at the current
 * pitch. Seeking and changing the pitch move that base to the given step, and the public methods
 * take the lock before they use it.
 */
#include "StepClockPlay.h"

#include <algorithm>
#include <cmath>

#include "InputTape.h"

namespace media {

namespace {
constexpr double STEP_MS = InputTape::STEP * 1000.0;
// Rounding left by summing steps of 1/60 s: a pass that lasts a whole number of steps ends on its
// last one.
constexpr double SLACK_MS = 1e-6;
}  // namespace

StepClockPlay::StepClockPlay(long step, double startMs, double lengthMs, int passes)
    : startMs_(std::clamp(startMs, 0.0, std::max(lengthMs, 0.0))),
      passMs_(std::max(lengthMs, 0.0) - startMs_),
      passes_(std::max(passes, 1)),
      baseStep_(step) {}

double StepClockPlay::played(long step) const {
    return basePlayed_ + static_cast<double>(std::max(step - baseStep_, 0L)) * STEP_MS * pitch_;
}

bool StepClockPlay::complete(long step) const {
    std::lock_guard<std::mutex> guard(lock_);
    return played(step) + SLACK_MS >= total();
}

double StepClockPlay::position(long step) const {
    std::lock_guard<std::mutex> guard(lock_);
    const double done = played(step);
    if (passMs_ <= 0 || done + SLACK_MS >= total()) return startMs_ + passMs_;
    return startMs_ + std::fmod(done, passMs_);
}

double StepClockPlay::seek(long step, double ms) {
    std::lock_guard<std::mutex> guard(lock_);
    const double done = std::min(played(step), total());
    // At the very end the quotient equals passes_, so it is held to the last pass: 3 passes of
    // 1000 ms at 3000 give pass 2, not 3.
    const double pass = passMs_ > 0 ? std::min(std::floor(done / passMs_), passes_ - 1.0) : 0;
    const double within = std::clamp(ms, startMs_, startMs_ + passMs_) - startMs_;
    basePlayed_ = pass * passMs_ + within;
    baseStep_ = step;
    return startMs_ + within;
}

void StepClockPlay::setPitch(long step, double pitch) {
    if (!std::isfinite(pitch) || pitch <= 0) return;
    std::lock_guard<std::mutex> guard(lock_);
    // What was played so far is settled at the old pitch first; otherwise the new pitch would
    // apply to past steps too.
    basePlayed_ = played(step);
    baseStep_ = step;
    pitch_ = pitch;
}

}  // namespace media
