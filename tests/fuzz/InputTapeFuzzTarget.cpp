#include "InputTapeFuzzTarget.h"

#include <sstream>
#include <string>

#include "framework/display/Sprite.h"
#include "framework/display/Stage.h"
#include "platform/media/native/InputTape.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Thrown.h"

int fuzzInputTape(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    media::InputTape::Contents tape;
    std::string error;
    if (!media::InputTape::read(in, tape, error)) {
        // A refused tape names its line and keeps nothing.
        if (error.rfind("line ", 0) != 0 || !tape.records.empty()) __builtin_trap();
        return 0;
    }
    long last = 0;
    for (const auto& [frame, record] : tape.records) {
        if (frame < last || !record) __builtin_trap();
        last = frame;
    }
    if (tape.end < last) __builtin_trap();

    // A stage with a child under the pointer, as the game's is.
    auto handle = runtime::make<runtime::DynamicObject>();
    handle->setField("id", runtime::Value(1));
    auto stage = runtime::make<framework::Stage>(runtime::Value(handle), 960, 540);
    stage->addChild(runtime::make<framework::Sprite>());
    for (const auto& [frame, record] : tape.records) {
        try {
            stage->doProcessStageEvent_(runtime::Value(record));
        } catch (const runtime::Thrown&) {
            // Offered to the uncaught-error handlers: the stage has none here.
        }
    }
    // Axes 0 to 255 at most.
    for (const auto& [device, axes] : stage->joyAxisData_)
        if (axes.size() > 256) __builtin_trap();
    stage->removeChildren();
    return 0;
}
