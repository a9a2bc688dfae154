// The button base and the standard button: pointer area, looks through hover, press and a
// release anywhere (real pointer input on a real stage), skin families, selection, the icon's
// opacity and the click sound.
#include "KitFixture.h"
#include "engine/EngG.h"
#include "engine/system/EngSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "framework/display/Bitmap.h"
#include "game/kit/BasicButton.h"

using framework::Bitmap;
using game::BasicButton;
using game::BMDCache;
using runtime::make;
using runtime::Ref;

namespace {
// The look on show.
framework::DisplayObject* look(BasicButton& b) { return b.spriteHolder->getChildAt(0).get(); }
// A look is a sprite with its bitmap as first child. Comparing the returned pointers tells whether
// two buttons share one picture, not merely equal pixels.
Ref<framework::BitmapData> lookBitmap(const Ref<framework::Sprite>& look) {
    return look->getChildAt(0).cast<Bitmap>()->get_bitmapData();
}
// Counts the sounds still alive at exactly this volume. List slots can be empty or hold finished
// sounds, so both are passed over.
int liveSounds(double volume) {
    int n = 0;
    for (int i = 0; i < engine::EngG::sound->list->length; ++i)
        if (auto* s = engine::EngG::sound->soundAt(i); s && s->exists && s->get_volume() == volume) ++n;
    return n;
}
}  // namespace

using ButtonTest = KitFixture;

TEST_F(ButtonTest, ThePointerAreaIsTheButtonOnTheDesktopAndWiderOnTouch) {
    auto desk = make<BasicButton>(80, 40);
    EXPECT_EQ(desk->hitExtension, 0);
    EXPECT_EQ(desk->hitBitmap->get_x(), 0);
    EXPECT_EQ(desk->hitBitmap->get_y(), 0);
    EXPECT_EQ(desk->hitBitmap->get_width(), 80);
    EXPECT_EQ(desk->hitBitmap->get_height(), 40);
    // The pointer area is the last child and so lies above the looks. With mouse children off, the
    // button itself is the target of pointer events.
    EXPECT_EQ(desk->getChildAt(desk->get_numChildren() - 1).get(), desk->hitBitmap.get());
    EXPECT_FALSE(desk->get_mouseChildren());

    // The flag is set before the second button is made, because the constructor settles the area
    // and the listeners. Ten extra pixels on each side turn 80 x 40 into 100 x 60, starting at
    // -10.
    game::Game::mobile = true;
    auto touch = make<BasicButton>(80, 40);
    EXPECT_EQ(touch->hitExtension, 10);
    EXPECT_EQ(touch->hitBitmap->get_x(), -10);
    EXPECT_EQ(touch->hitBitmap->get_width(), 100);
    EXPECT_EQ(touch->hitBitmap->get_height(), 60);
    EXPECT_FALSE(touch->hasEventListener("rollOver"));
}

TEST_F(ButtonTest, APressDraggedOffAndReleasedElsewhereRestoresTheNormalLook) {
    // The click sound is counted in the global sound list, so a sound front end must be in place
    // before the button is pressed. It is taken away again at the end of the test.
    engine::EngG::sound = make<engine::SoundFrontEnd>();
    Ref<BasicButton> button;
    int clicks = 0;
    int clickSounds = 0;
    std::vector<std::string> looks;
    // The look is identified by pointer against the button's three sprites. A "?" in the list
    // means that some other child was on show.
    auto record = [&] {
        looks.push_back(look(*button) == button->unselectedSprite.get() ? "normal"
                        : look(*button) == button->overSprite.get()     ? "over"
                        : look(*button) == button->selectedSprite.get() ? "pressed"
                                                                        : "?");
    };
    // Input queued in one step takes effect by the next, so each step first records the result of
    // the step before and then queues its own. The button covers (100, 100) to (180, 140), which
    // puts (120, 120) on it and (400, 300) off it.
    onStage({
        [&] {
            button = make<BasicButton>(80, 40);
            button->set_x(100);
            button->set_y(100);
            button->addEventListener("click", runtime::Function::of([&](runtime::Value) { ++clicks; }));
            framework::Lib::get_stage()->addChild(button);
            pointer(SDL_MOUSEMOTION, 120, 120);
        },
        [&] {
            record();
            pointer(SDL_MOUSEBUTTONDOWN, 120, 120);
        },
        [&] {
            record();
            pointer(SDL_MOUSEMOTION, 400, 300);
        },
        [&] {
            record();
            // The press makes the button listen on the stage, since a release outside its bounds
            // would not reach the button itself. The listener must go after the release, or one
            // would be left behind by each press.
            EXPECT_TRUE(framework::Lib::get_stage()->hasEventListener("mouseUp"));
            pointer(SDL_MOUSEBUTTONUP, 400, 300);
        },
        [&] {
            record();
            EXPECT_FALSE(framework::Lib::get_stage()->hasEventListener("mouseUp")) << "the release was heard";
            // Disabled: the look stays, the click still sounds.
            button->disable();
            pointer(SDL_MOUSEMOTION, 110, 110);
            pointer(SDL_MOUSEBUTTONDOWN, 110, 110);
            pointer(SDL_MOUSEBUTTONUP, 110, 110);
        },
        [&] {
            record();
            // Read on the frame after the click: a short sound may be over by the time the stage closes.
            clickSounds = liveSounds(0.1);
        },
    });
    // The third entry is taken while the mouse button is still down: leaving the button is enough
    // to bring back the normal look. The last one shows that hover and press change nothing once
    // it is disabled.
    EXPECT_EQ(looks, (std::vector<std::string>{"over", "pressed", "normal", "normal", "normal"}));
    // The one click comes from the disabled button. The earlier press was released at (400, 300),
    // so it makes neither a click nor a sound.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickSounds, 1) << "simpleClick at 0.1";
    EXPECT_NEAR(button->get_alpha(), 0.5, 1e-9);
    engine::EngG::sound = nullptr;
}

TEST_F(ButtonTest, FamiliesFollowCornerAndColourAndShareTheirComposedLooks) {
    struct Case {
        int corner, color;
        const BMDCache::BMD* normal;
        int composedCorner;
    };
    // Red has its own skin with the default corner and yellow with corner 9. The other way round
    // both fall back to the black skin of that corner size. A corner of -1 takes the default,
    // composed here with 12.
    const Case cases[] = {
        {-1, BasicButton::COLOR_BLACK, &BMDCache::BLACK_BUTTON, 12},
        {-1, BasicButton::COLOR_RED, &BMDCache::RED_BUTTON, 12},
        {12, BasicButton::COLOR_YELLOW, &BMDCache::BLACK_BUTTON, 12},
        {9, BasicButton::COLOR_RED, &BMDCache::BLACK_BUTTON_SMALL, 9},
        {9, BasicButton::COLOR_YELLOW, &BMDCache::YELLOW_BUTTON, 9},
    };
    for (const Case& c : cases) {
        auto b = make<BasicButton>(60, 30, 0, c.corner, c.color);
        // The point (30, 15) is the centre of the 60 x 30 button, in the stretched middle, and is
        // compared with the skin pixel just inside its corner.
        auto normal = lookBitmap(b->unselectedSprite);
        // The middle of the composed look is the middle colour of its skin.
        EXPECT_EQ(normal->getPixel32(30, 15), (*c.normal)->getPixel32(c.composedCorner, c.composedCorner))
            << c.corner << "/" << c.color;
        EXPECT_NE(lookBitmap(b->overSprite).get(), normal.get());
    }
    auto first = make<BasicButton>(70, 30);
    auto second = make<BasicButton>(70, 30);
    // Buttons of equal size and skin hold the very same bitmap, so drawing into one button's look
    // would change the other's too.
    EXPECT_EQ(lookBitmap(first->unselectedSprite).get(), lookBitmap(second->unselectedSprite).get());
    EXPECT_EQ(lookBitmap(first->selectedSprite).get(), lookBitmap(second->selectedSprite).get());
    EXPECT_TRUE(first->hasEventListener("click"));
    EXPECT_FALSE(make<BasicButton>(70, 30, 0, -1, 0, false)->hasEventListener("click"));
    // The black skins brighten from normal to selected.
    EXPECT_EQ(static_cast<uint32_t>(lookBitmap(first->overSprite)->getPixel32(35, 15)), 0xFF202020u);
    // The cast makes the comparison unsigned, because a colour with full alpha has its top bit
    // set.
    EXPECT_EQ(static_cast<uint32_t>(lookBitmap(first->selectedSprite)->getPixel32(35, 15)), 0xFF474747u);
}

TEST_F(ButtonTest, SelectionHoverAndTheIcon) {
    Ref<BasicButton> b, touch;
    Ref<Bitmap> icon, touchIcon;
    // The button covers (100, 100) to (160, 130); (400, 300) is off it.
    auto over = [] { pointer(SDL_MOUSEMOTION, 130, 115); };
    // A 60 x 30 button with an icon, on the stage at (x, 100).
    auto placed = [](Ref<BasicButton>& button, Ref<Bitmap>& buttonIcon, double x) {
        button = make<BasicButton>(60, 30);
        button->set_x(x);
        button->set_y(100);
        buttonIcon = make<Bitmap>(BMDCache::whiteSquare4x4);
        // The button reaches the picture through its icon field to dim and light it, while
        // addChild() only puts it on show. Both are needed.
        button->icon = buttonIcon;
        button->addChild(buttonIcon);
        framework::Lib::get_stage()->addChild(button);
    };
    auto off = [] { pointer(SDL_MOUSEMOTION, 400, 300); };
    onStage({
        [&] {
            placed(b, icon, 100);
            // Selecting takes effect at once, with no pointer event: the look changes and the icon
            // goes to full opacity.
            b->select();
            EXPECT_EQ(look(*b), b->selectedSprite.get());
            EXPECT_EQ(icon->get_alpha(), 1);
            over();
        },
        [&] {
            // Hover is shown even over a selection. The selected state is kept underneath and
            // decides which look returns when the pointer leaves.
            EXPECT_EQ(look(*b), b->overSprite.get());
            off();
        },
        [&] {
            EXPECT_EQ(look(*b), b->selectedSprite.get()) << "the selected look returns";
            EXPECT_EQ(icon->get_alpha(), 1);
            over();
            // The move and the press are queued together and handled in that order. The pressed
            // look and the selected look are the same sprite, so the release is what shows that
            // the selection was not lost.
            pointer(SDL_MOUSEBUTTONDOWN, 130, 115);
        },
        [&] {
            EXPECT_EQ(look(*b), b->selectedSprite.get());
            pointer(SDL_MOUSEBUTTONUP, 130, 115);
        },
        [&] {
            EXPECT_EQ(look(*b), b->selectedSprite.get()) << "released, still selected";
            off();
        },
        [&] {
            b->deselect();
            EXPECT_EQ(look(*b), b->unselectedSprite.get());
            EXPECT_NEAR(icon->get_alpha(), 0.5, 1e-9);
            // Disabled: the look stays through hover and press, the icon still lights up.
            b->disable();
            over();
        },
        [&] {
            EXPECT_EQ(look(*b), b->unselectedSprite.get());
            EXPECT_EQ(icon->get_alpha(), 1);
            pointer(SDL_MOUSEBUTTONDOWN, 130, 115);
        },
        [&] {
            EXPECT_EQ(look(*b), b->unselectedSprite.get());
            pointer(SDL_MOUSEBUTTONUP, 130, 115);
            off();
            // On touch the icon is never dimmed, even once the pointer has left.
            game::Game::mobile = true;
            // This button is made after the touch flag is set and stands at (300, 100) to (360,
            // 130), clear of the first one, so (330, 115) reaches it alone.
            placed(touch, touchIcon, 300);
            touch->deselect();
            pointer(SDL_MOUSEMOTION, 330, 115);
            pointer(SDL_MOUSEBUTTONDOWN, 330, 115);
            pointer(SDL_MOUSEBUTTONUP, 330, 115);
        },
        [&] { off(); },
        [&] {
            EXPECT_EQ(touchIcon->get_alpha(), 1);
            EXPECT_EQ(look(*touch), touch->unselectedSprite.get());
        },
    });
}

TEST_F(ButtonTest, ACaptionIsCentredOnTheButton) {
    auto caption = make<game::TextSprite>(game::TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Yes", false, -1, 2, true);
    auto b = make<BasicButton>(80, 40, 0, -1, 0, true, caption);
    // A centred caption is placed by its middle, at 80 / 2 = 40. The wrapped one below is placed
    // by its left edge, so half of its width of 30 is taken off, giving 25.
    EXPECT_EQ(caption->get_x(), 40);
    EXPECT_EQ(caption->get_y(), 20 - caption->textHeight * 0.5 + 1);
    EXPECT_EQ(caption->get_parent().get(), b.get());
    auto wrapped = make<game::TextSprite>(game::TextSprite::MEDIEVAL_SANS_14, "OK", true, 30);
    // The button itself is not kept. The caption is positioned in the constructor, and the test's
    // own reference is enough to read it afterwards.
    make<BasicButton>(80, 40, 0, -1, 0, true, wrapped);
    EXPECT_EQ(wrapped->get_x(), 40 - 15);
}
