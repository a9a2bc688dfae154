// The credits page: its column for a 960 x 540 game area, the slow start and automatic scroll,
// drags, flings and the column's bounds, the hover texts and the 30-frames speeds.
#include <cmath>
#include <cstdio>

#include "framework/display/Bitmap.h"
#include "game/core/Game.h"
#include "game/town/UICredits.h"
#include "game/root/UI.h"
#include "tests/game/kit/KitFixture.h"

using game::UICredits;
using runtime::make;
using runtime::Ref;

namespace {

class CreditsTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        gameArea(960, 540);
        game::Game::mobile = false;
    }
    void TearDown() override {
        game::Game::mobile = false;
        game::UI::adjustConstantsFor60FPS();
        KitFixture::TearDown();
    }
    static std::vector<Ref<framework::Bitmap>> pictures(const Ref<UICredits>& page) {
        std::vector<Ref<framework::Bitmap>> found;
        for (int i = 0; i < page->scrollSprite->get_numChildren(); ++i)
            if (auto b = page->scrollSprite->getChildAt(i).cast<framework::Bitmap>()) found.push_back(b);
        return found;
    }
};

}  // namespace

TEST_F(CreditsTest, TheColumnStandsAsLaidOutForTheBaseGameArea) {
    auto page = make<UICredits>();
    auto pics = pictures(page);
    ASSERT_EQ(pics.size(), 4u);  // logo, testers, item backers, other backers
    const std::pair<double, double> expected[] = {{297, 34}, {306, 424}, {229, 637}, {128, 1603}};
    for (std::size_t i = 0; i < pics.size(); ++i) {
        EXPECT_EQ(pics[i]->get_x(), expected[i].first) << i;
        EXPECT_EQ(pics[i]->get_y(), expected[i].second) << i;
    }
    EXPECT_EQ(page->quorvaneSprite->get_y(), 204);
    EXPECT_EQ(page->taloranSprite->get_y(), 284);
    EXPECT_EQ(page->holwenSprite->get_y(), 364);
    EXPECT_EQ(page->maxScrollAmount, 3401);
    EXPECT_TRUE(page->taloranSprite->buttonMode);
    EXPECT_FALSE(page->taloranOverText->get_visible());
}

TEST_F(CreditsTest, TheColumnWaitsAtTheTopThenScrollsAPixelAFrame) {
    auto page = make<UICredits>();
    int frames = 0;
    while (page->scrollSprite->get_y() == 0 && frames < 200) {
        page->update();
        ++frames;
    }
    // The start speed of -50 climbs by 0.5 a frame; the clamp at the top cancels every move till
    // then, and a speed of 0.5 still moves nothing.
    EXPECT_EQ(frames, 103);
    EXPECT_EQ(page->scrollSpeed, 1);
    const double y = page->scrollSprite->get_y();
    page->update();
    EXPECT_EQ(page->scrollSprite->get_y(), y - 1);
}

TEST_F(CreditsTest, FlingsDecayAndTheColumnStopsAtBothEnds) {
    auto page = make<UICredits>();
    page->scrollSpeed = 80;
    page->scrollSprite->set_y(-1000);
    page->update();
    EXPECT_EQ(page->scrollSprite->get_y(), -1080);
    EXPECT_EQ(page->scrollSpeed, 50);
    page->update();
    EXPECT_EQ(page->scrollSprite->get_y(), -1130);
    EXPECT_EQ(page->scrollSpeed, 49.5);

    // A slow drag's leftover speed of 2 returns to the automatic speed.
    page->scrollSpeed = 2;
    page->update();
    EXPECT_EQ(page->scrollSpeed, 1.5);
    page->update();
    EXPECT_EQ(page->scrollSpeed, 1);

    page->scrollSprite->set_y(-3390);
    page->scrollSpeed = 40;
    page->update();
    EXPECT_EQ(page->scrollSprite->get_y(), -3401);
    page->scrollSprite->set_y(-5);
    page->scrollSpeed = -30;
    page->update();
    EXPECT_EQ(page->scrollSprite->get_y(), 0);
}

TEST_F(CreditsTest, DragStepsOfTwoPixelsOrLessDoNotMoveTheColumn) {
    Ref<UICredits> page;
    // (100, 300) is on the page's cover, beside the column's links.
    onStage({
        [&] {
            page = make<UICredits>();
            framework::Lib::get_stage()->addChild(page);
            page->scrollSprite->set_y(-500);
            pointer(SDL_MOUSEMOTION, 100, 300);
            pointer(SDL_MOUSEBUTTONDOWN, 100, 300);
        },
        [&] {
            EXPECT_TRUE(page->mouseIsDown);
            EXPECT_EQ(page->scrollSpeed, UICredits::SCROLL_SPEED_AUTO);
            pointer(SDL_MOUSEMOTION, 100, 298);
        },
        [&] {
            page->update();
            EXPECT_EQ(page->scrollSprite->get_y(), -500);
            pointer(SDL_MOUSEMOTION, 100, 268);
        },
        [&] {
            page->update();
            EXPECT_EQ(page->scrollSprite->get_y(), -530);
            pointer(SDL_MOUSEBUTTONUP, 100, 268);
        },
        [&] {
            // The release keeps the last step as speed: the pointer did not move since.
            EXPECT_FALSE(page->mouseIsDown);
            EXPECT_EQ(page->scrollSpeed, 0);
            EXPECT_FALSE(framework::Lib::get_stage()->hasEventListener("mouseUp")) << "the release was heard";
        },
    });
}

TEST_F(CreditsTest, LinksShowTheirOrangeTextOnlyWhereThereIsHover) {
    Ref<UICredits> page, touch;
    // A link's middle is at (0, 10) of its own space, its hit area 10 pixels round its text.
    onStage({
        [&] {
            page = make<UICredits>();
            framework::Lib::get_stage()->addChild(page);
            pointerOn(page->holwenSprite, SDL_MOUSEMOTION, 0, 10);
        },
        [&] {
            EXPECT_TRUE(page->holwenOverText->get_visible());
            pointer(SDL_MOUSEMOTION, 100, 500);
        },
        [&] {
            EXPECT_FALSE(page->holwenOverText->get_visible());
            framework::Lib::get_stage()->removeChild(page);
            game::Game::mobile = true;
            touch = make<UICredits>();
            framework::Lib::get_stage()->addChild(touch);
            pointerOn(touch->taloranSprite, SDL_MOUSEMOTION, 0, 10);
        },
        [&] {
            EXPECT_FALSE(touch->taloranOverText->get_visible());
            EXPECT_NEAR(touch->taloranSprite->get_mouseY(), 10, 1) << "the pointer stands on the link";
        },
    });
}

// Seconds of the page at each rate: the column waits at the top as long, then scrolls as far by
// itself; a fling of the same pointer speed carries it as far before it dies away.
TEST_F(CreditsTest, AtThirtyFramesTheColumnMovesAsFarInASecondAsAtSixty) {
    struct Run {
        int rate;
        double waited = 0, afterFourSeconds = 0, flung = 0;
    };
    Run runs[] = {{60}, {30}};
    for (Run& run : runs) {
        if (run.rate == 30) game::UI::adjustConstantsFor30FPS();
        else game::UI::adjustConstantsFor60FPS();
        auto page = make<UICredits>();
        int frames = 0;
        while (page->scrollSprite->get_y() == 0 && frames < 400) {
            page->update();
            ++frames;
        }
        run.waited = static_cast<double>(frames) / run.rate;
        for (int i = frames; i < 4 * run.rate; ++i) page->update();
        run.afterFourSeconds = -page->scrollSprite->get_y();
        // A fling: the pointer's last step before the release was 600 pixels a second.
        page->scrollSprite->set_y(-1000);
        page->scrollSpeed = 600.0 / run.rate;
        for (int i = 0; i < 3 * run.rate; ++i) page->update();
        run.flung = -page->scrollSprite->get_y() - 1000;
        EXPECT_EQ(page->scrollSpeed, UICredits::SCROLL_SPEED_AUTO) << run.rate;
        std::printf("[figures] credits at %d fps: held %.2f s, %g px in the first 4 s, %g px in 3 s after a fling\n",
                    run.rate, run.waited, run.afterFourSeconds, run.flung);
    }
    EXPECT_EQ(UICredits::SCROLL_SPEED_AUTO, 2);
    EXPECT_NEAR(runs[1].waited, runs[0].waited, 0.05);
    EXPECT_GT(runs[0].afterFourSeconds, 100);
    EXPECT_NEAR(runs[1].afterFourSeconds, runs[0].afterFourSeconds, 4);
    EXPECT_NEAR(runs[1].flung, runs[0].flung, runs[0].flung * 0.05);
    game::UI::adjustConstantsFor60FPS();
    EXPECT_EQ(UICredits::SCROLL_SPEED_AUTO, 1);
}
