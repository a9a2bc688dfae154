// The meter, the progress bar with its flashes, and the slider.
#include "KitFixture.h"
#include "KitHooks.h"
#include "game/kit/BasicMeter.h"
#include "game/kit/BasicProgressBar.h"
#include "game/kit/UISlider.h"

using game::BasicMeter;
using game::BasicProgressBar;
using game::UISlider;
using runtime::make;
using runtime::Ref;

using GaugeTest = KitFixture;

// The outline takes one pixel on each side, so a 30 x 3 meter has a 28 x 1 inside that starts at x
// 1. Half of it is 14 pixels, and zero percent still shows one.
TEST_F(GaugeTest, AMeterFillsItsInsideAndNeverLessThanOnePixel) {
    auto m = make<BasicMeter>(30, 3, static_cast<int>(0xFFFF0000));
    EXPECT_EQ(m->stuff->get_x(), 1);
    EXPECT_EQ(m->stuff->get_bitmapData()->get_width(), 28);
    EXPECT_EQ(m->stuff->get_bitmapData()->get_height(), 1);
    auto outline = m->getChildAt(1).cast<framework::Bitmap>();
    ASSERT_TRUE(outline);
    // The outline lies above the fill, so its edge is opaque white and its middle must be fully
    // transparent to let the fill through.
    EXPECT_EQ(static_cast<uint32_t>(outline->get_bitmapData()->getPixel32(0, 1)), 0xFFFFFFFFu);
    EXPECT_EQ(outline->get_bitmapData()->getPixel32(5, 1), 0);
    m->setPercent(0);
    EXPECT_EQ(m->stuff->get_scrollRect()->width, 1);
    m->setPercent(0.5);
    EXPECT_EQ(m->stuff->get_scrollRect()->width, 14);
    // The kind of outline changes with the height: 13 gets the scaled picture, 12 still the drawn
    // one.
    EXPECT_TRUE(make<BasicMeter>(200, 13, -1)->getChildAt(1).cast<game::Scale9BitmapSprite>());
    EXPECT_FALSE(make<BasicMeter>(200, 12, -1)->getChildAt(1).cast<game::Scale9BitmapSprite>());
}

// The bar is 300 pixels wide. A loss flashes the strip between the new and the old fill: from 300
// to 150 it is 150 wide at x 150. A gain flashes from the old fill to the new one and is a pixel
// wider: from 290 to 300 it is 11 wide at x 290, and on a full bar it is still 1.
TEST_F(GaugeTest, TheBarFlashesOverWhatWasGainedOrLost) {
    InstalledHooks hooks;
    auto bar = make<BasicProgressBar>(make<framework::BitmapData>(300, 15, true, static_cast<int>(0xFFFFFFFF)));
    auto fill = [&] { return static_cast<int>(bar->stuff->get_scrollRect()->width); };
    // The white strip is a child of the bar while it flashes, so its parent tells whether there is
    // a flash.
    auto flashing = [&] { return bar->whiteBitmap->get_parent().get() == bar.get(); };
    struct Case {
        int before;                 // the fill shown before, out of 300
        std::optional<double> change;
        int max, amount;
        bool flash;
        int flashWidth, flashX, after;  // flashWidth 0: no flash
    };
    // The strip follows the fill that was shown, not the change: a drop from 120 to 0 flashes 120
    // pixels although 30 of 100 would be 90. No change given, a change of 0 or the flag off gives
    // no flash. An amount of 1 in 1000 would be 0.3 pixels and is raised to 1.
    const Case cases[] = {
        {290, 20.0, 300, 300, true, 11, 290, 300},
        {300, 5.0, 300, 300, true, 1, 300, 300},
        {300, -50.0, 100, 50, true, 150, 150, 150},
        {120, -30.0, 100, 0, true, 120, 0, 0},
        {300, std::nullopt, 1000, 1, true, 0, 0, 1},
        {300, 5.0, 100, 50, false, 0, 0, 150},
        {300, 0.0, 100, 50, true, 0, 0, 150},
    };
    for (const Case& c : cases) {
        // A maximum of 300 makes one unit one pixel, so this shows exactly the fill the case
        // starts from.
        bar->update(std::nullopt, 300, c.before);
        // The strip of the case before may still hang in the bar and would make a case without a
        // flash look like one with it.
        if (flashing()) bar->removeChild(bar->whiteBitmap);
        hooks.map->menuEffects.clear();
        bar->update(c.change, c.max, c.amount, c.flash);
        EXPECT_EQ(fill(), c.after);
        EXPECT_EQ(bar->stuff->get_visible(), c.after != 0);
        if (c.flashWidth == 0) {
            EXPECT_FALSE(flashing()) << c.before;
            continue;
        }
        ASSERT_TRUE(flashing()) << c.before;
        EXPECT_EQ(bar->whiteBitmap->get_width(), c.flashWidth) << c.before;
        EXPECT_EQ(bar->whiteBitmap->get_x(), c.flashX) << c.before;
        EXPECT_EQ(bar->whiteBitmap->get_height(), 15);
        EXPECT_EQ(hooks.map->menuEffects.size(), 1u) << "handed to the menu effects";
        EXPECT_TRUE(bar->whiteBitmap->tweening);
    }
    bar->update(std::nullopt, 1000, 0);
    EXPECT_FALSE(bar->stuff->get_visible());
    bar->removeChild(bar->whiteBitmap);
    bar->flashCurrentAmount();
    EXPECT_FALSE(flashing()) << "nothing to flash on an empty bar";
    // 40 of 100 is 120 pixels; with no change to mark, the whole fill flashes from x 0.
    bar->update(std::nullopt, 100, 40);
    bar->flashCurrentAmount();
    EXPECT_TRUE(flashing());
    EXPECT_EQ(bar->whiteBitmap->get_width(), 120);
    EXPECT_EQ(bar->whiteBitmap->get_x(), 0);
}

// The handle runs over 188 - 3 = 185 pixels, so half way is 3 + 92.5 = 95.5. The meter inside is
// 198 wide and fills to 99. The label rounds to the nearest whole percent: 0.5 shows as 1, 0.4 as
// 0.
TEST_F(GaugeTest, TheSliderHandleRunsAlongItsTrackAndShowsAWholePercentage) {
    auto s = make<UISlider>();
    EXPECT_EQ(s->meter->meterWidth, 200);
    EXPECT_EQ(s->meter->meterHeight, 13);
    EXPECT_EQ(s->minPos, 3);
    EXPECT_EQ(s->maxPos, 188);
    EXPECT_EQ(s->handle->get_x(), 188);
    EXPECT_EQ(s->handle->get_y(), -3);
    s->setPercent(0.5, true);
    EXPECT_EQ(s->handle->get_x(), 95.5);
    EXPECT_EQ(s->textLabel->text, runtime::String("50"));
    EXPECT_EQ(s->meter->stuff->get_scrollRect()->width, 99);
    s->setPercent(0.005);
    EXPECT_EQ(s->textLabel->text, runtime::String("1"));
    s->setPercent(0.004);
    EXPECT_EQ(s->textLabel->text, runtime::String("0"));
    EXPECT_EQ(s->handle->get_x(), 95.5) << "moveHandle off leaves the handle";

    // On a stage at (100, 100), the handle at 95.5 is pressed in its middle, at (199, 106).
    Ref<UISlider> held;
    // The handle's picture is chosen by its scroll offset: 0 at rest, 9 under the pointer, 18
    // while held.
    auto frame = [&] { return static_cast<int>(held->handlePic->get_scrollRect()->x); };
    // A step sends a pointer event, and the step after it checks the outcome.
    onStage({
        [&] {
            held = make<UISlider>();
            held->set_x(100);
            held->set_y(100);
            held->setPercent(0.5, true);
            framework::Lib::get_stage()->addChild(held);
            pointer(SDL_MOUSEMOTION, 199, 106);
        },
        [&] {
            EXPECT_EQ(frame(), 9);
            pointer(SDL_MOUSEBUTTONDOWN, 199, 106);
        },
        [&] {
            EXPECT_EQ(frame(), 18);
            pointer(SDL_MOUSEMOTION, 199, 300);
        },
        [&] {
            EXPECT_EQ(frame(), 18) << "held";
            pointer(SDL_MOUSEBUTTONUP, 199, 300);
        },
        [&] {
            EXPECT_EQ(frame(), 0) << "a release anywhere lets go";
            EXPECT_FALSE(held->dragging);
            // Held and dragged far right, then far left: the handle stops at the track's ends.
            pointer(SDL_MOUSEMOTION, 199, 106);
            pointer(SDL_MOUSEBUTTONDOWN, 199, 106);
        },
        [&] { pointer(SDL_MOUSEMOTION, 900, 106); },
        [&] {
            // Dragging takes effect in update(), which reads the pointer, so it is called before
            // the handle is looked at.
            held->update();
            EXPECT_EQ(held->handle->get_x(), 188);
            EXPECT_EQ(held->percent, 1);
            pointer(SDL_MOUSEMOTION, 0, 106);
        },
        [&] {
            held->update();
            EXPECT_EQ(held->handle->get_x(), 3);
            EXPECT_EQ(held->percent, 0);
            pointer(SDL_MOUSEMOTION, 154, 106);
        },
        [&] {
            held->update();
            // The pointer went from 199 to 154, so the handle moves the same 45 from where it was
            // pressed: 95.5 - 45 = 50.5.
            EXPECT_EQ(held->handle->get_x(), 50.5) << "the handle keeps the point it was grabbed by";
            // Changed behind the slider's back: an update() that recomputed the value from the
            // resting handle would overwrite it.
            held->percent = 0.25;
            held->update();
            EXPECT_EQ(held->percent, 0.25) << "a step without movement sets nothing";
            pointer(SDL_MOUSEBUTTONUP, 154, 106);
        },
        [&] { EXPECT_FALSE(held->dragging); },
    });

    game::Game::mobile = true;
    auto touch = make<UISlider>();
    // Touch has no hovering, so the hover listener is left out while the press is still heard.
    EXPECT_FALSE(touch->hitArea->hasEventListener("mouseOver"));
    EXPECT_TRUE(touch->hitArea->hasEventListener("mouseDown"));
}
