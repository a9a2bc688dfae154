#pragma once
// An item picture that leaps from a chest, a beaten monster or a speaker and flies in an arc onto
// the hero at half size, leaving fading white sparkles. The exploration state calls update once
// a frame while animFrame is below ITEM_ANIM_FRAMES, then removes it.
#include "game/kit/ItemIcon.h"
#include "framework/geom/Point.h"
#include "game/core/FrameTiming.h"

namespace game {

class ItemIconAnimated : public ItemIcon {
    RUNTIME_CLASS(ItemIconAnimated)
public:
    static inline const int ITEM_ANIM_FRAMES_60FPS = 45;
    // Flight length in frames; halved at 30 frames per second.
    static inline const FrameTiming<int> ITEM_ANIM_FRAMES{"ItemIconAnimated.ITEM_ANIM_FRAMES",
        ITEM_ANIM_FRAMES_60FPS, FrameTiming<int>::At30::Half};
    static inline const int VELOCITY_60FPS = 200;
    // Arc height factor (the peak is VELOCITY / 4 pixels); raised by half at 30 frames per second.
    static inline const FrameTiming<int> VELOCITY{"ItemIconAnimated.VELOCITY",
        VELOCITY_60FPS, FrameTiming<int>::At30::OneAndHalf};

    explicit ItemIconAnimated(const runtime::Ref<Item>& item);
    explicit ItemIconAnimated(runtime::NoInit n) : ItemIcon(n) {}

    // One frame of flight.
    virtual void update();
    virtual void removeWhiteSparkle(const runtime::Ref<framework::DisplayObject>& sparkle);

    // Start of the flight, in the parent's coordinates; set by the creator.
    runtime::Ref<framework::Point> origin;
    int animFrame = 0;
    runtime::Ref<framework::Point> target;
    // When false the target follows the hero every frame.
    bool useTarget = false;

private:
    void addSparkle();
};

}  // namespace game
