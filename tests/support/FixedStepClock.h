#pragma once
// The real back end's clock held at the fixed step (1/60 s a frame) by a test: the tweens, the
// framework's timers and the game's clocks then move by frames, never by how fast the machine
// runs. A frame loop opened meanwhile without a switch goes on from it, a frame a step, as fast as
// frames are made. game_kit_tests holds it for the whole process (FixedStepClock.cpp).
#include "framework/Lib.h"
#include "platform/media/MediaPrimitives.h"

class FixedStepClock {
public:
    // Seconds a step lasts.
    static constexpr double STEP = 1.0 / 60.0;

    // Holds the clock (from zero when it was the real one) and moves it on `frames` steps;
    // answers its seconds.
    static double step(int frames) { return hold()(runtime::Value(frames)).toFloat(); }
    // Holds it again from zero.
    static void restart() {
        letGo();
        step(0);
    }
    // The real clock again.
    static void letGo() { hold()(runtime::Value()); }

private:
    static const runtime::Primitive& hold() {
        static const runtime::Primitive p = MEDIA_LOAD(media_native_time_stamp_hold);
        return p;
    }
};
