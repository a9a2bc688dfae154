#pragma once
// A channel's playback as the fixed step's clock tells it: started at a count of steps made, its
// position moves 1/60 s a step (times its pitch) through its passes, and it ends when the steps
// made have played them all, however fast the audio device took the samples. Used while the
// back end's clock is the fixed step's; safe from any thread.
#include <mutex>

namespace media {

class StepClockPlay {
public:
    // Plays from startMs to lengthMs, `passes` times in all (every repeat from startMs again),
    // from the step count `step` on.
    StepClockPlay(long step, double startMs, double lengthMs, int passes);

    bool complete(long step) const;
    // The position within the current pass, in ms.
    double position(long step) const;
    // Moves within the current pass (clamped to the sound); answers the position.
    double seek(long step, double ms);
    // From this step on, plays at that speed (values that are not finite and positive are ignored).
    void setPitch(long step, double pitch);

private:
    // Ms played through all the passes so far.
    double played(long step) const;
    // The ms of all passes.
    double total() const { return passMs_ * passes_; }

    mutable std::mutex lock_;
    double startMs_;
    double passMs_;  // one pass: from startMs_ to the end
    int passes_;
    long baseStep_;
    double basePlayed_ = 0;  // played() at baseStep_
    double pitch_ = 1;
};

}  // namespace media
