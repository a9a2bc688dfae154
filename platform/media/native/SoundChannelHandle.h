#pragma once
// The native sound channel: one voice of the mixer. The voice outlives the handle while it
// plays; the handle outlives the voice's place in the mixer. A channel of a sound of known length
// made while the back end's clock is the fixed step's also keeps its play on that clock, which
// tells its position and end while the clock stays fixed.
#include <memory>

#include "GeneratedSource.h"
#include "StepClockPlay.h"
#include "Voice.h"
#include "platform/runtime/Object.h"

namespace media {

class SoundChannelHandle : public runtime::Object {
public:
    SoundChannelHandle(std::shared_ptr<Voice> voice, GeneratedSource* generated, std::unique_ptr<StepClockPlay> clock)
        : voice(std::move(voice)), generated(generated), clock(std::move(clock)) {}

    const std::shared_ptr<Voice> voice;
    // The voice's source when it plays generated samples, else null.
    GeneratedSource* const generated;
    // The play on the fixed step's clock, or null (the device's play alone counts).
    const std::unique_ptr<StepClockPlay> clock;

    std::string toString() const override { return "[native sound channel]"; }
};

}  // namespace media
