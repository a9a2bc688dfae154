// The town intro of a new game as the player sees it, at 60 frames a second and at 30 (chosen in
// the title's options first): from the adventurer's click, the camera pans down to the bar door
// for two seconds; the door starts to open after 10 game steps and the hero comes out of it onto
// the cell below after 45, counts of steps at either rate (twice as long in seconds at 30); at
// two seconds the HUD shows, fading in over one, the intro lets the keys and the menu go and the
// first-start hint opens. Past its OK the hero walks and the menu opens and shuts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/Lib.h"
#include "game/core/G.h"
#include "game/core/Lock.h"
#include "game/core/Game.h"
#include "game/floor/Door.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/town/UISettingsDetails.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/PlayToTown.h"

// Named: the test programs are built a few files to a unit.
namespace town_intro_play {

using game::G;
using game::Game;
using testing_game::clickButton;
using testing_game::GameDriver;

game::MapState* map() { return G::mapState.get(); }

// When each step of the intro showed: game steps from its start (its first step is 1) and
// milliseconds of the game's clock from the frame before it. -1: not seen.
struct Moment {
    int step = -1;
    int ms = -1;
};

struct Seen {
    int rate = 0;
    int startCount = -1, startMs = -1;
    Moment doorOpens;   // the door shows another cell than its closed one
    Moment heroOut;     // the hero shows, in the doorway
    int heroOutX = -1, heroOutY = -1;
    Moment heroBelow;   // he stands on the cell below the door
    Moment panEnds;     // the camera stands centred on that cell
    Moment hudShown;    // the HUD layer shows
    double hudAlphaShown = -1;
    Moment hudWhole;    // and is fully opaque
    Moment hintOpen;    // the first-start hint opens
    bool introOverAtHud = false;
    bool introHeldKeys = true;  // the intro held movement and the menu on every step before the HUD
    bool introLetGoAtHud = false;
};

// Notes the first moment `now` holds.
void note(Moment& m, bool now, const Seen& s) {
    if (m.step >= 0 || !now) return;
    m.step = G::frameCount - s.startCount + 1;
    m.ms = framework::Lib::getTimer() - s.startMs;
}

// Watched every frame from the adventurer's click until the hint is up and the HUD whole.
bool watchTheIntro(Seen& s) {
    auto* state = map();
    auto* ui = Game::ui.get();
    if (s.startCount < 0) {
        if (!state->titleIntroPlaying) return false;
        s.startCount = G::frameCount;
        // The clock of the frame before: the intro's first step is one frame in.
        s.startMs = framework::Lib::getTimer() - 1000 / Game::frameRate;
    }
    const auto& door = state->titleDoor;
    const auto cell = door && door->animSprite->bitmap ? door->animSprite->bitmap->get_scrollRect() : nullptr;
    note(s.doorOpens, cell && (cell->x != game::Door::ANIM_WOOD->startX || cell->y != game::Door::ANIM_WOOD->startY), s);
    const bool heroShown = state->hero->get_visible();
    if (s.heroOut.step < 0 && heroShown) {
        s.heroOutX = state->hero->lev_x;
        s.heroOutY = state->hero->lev_y;
    }
    note(s.heroOut, heroShown, s);
    note(s.heroBelow, heroShown && state->hero->lev_x == 14 && state->hero->lev_y == 12 && !state->moving &&
                          !state->midMove, s);
    const double scale = state->mapCanvas->get_scaleX();
    const double targetY = scale * (-12 * game::C::TILE_SIZE - game::C::TILE_SIZE / 2.0) + Game::gameCenter->y;
    note(s.panEnds, std::abs(state->mapCanvas->get_y() - targetY) < 0.01, s);
    const bool hud = ui->mainLayer->get_visible();
    const bool introHolds = state->disableMovement.heldBy(game::Lock::Holder::TownIntro) &&
                            G::disableMenu.heldBy(game::Lock::Holder::TownIntro);
    if (s.hudShown.step < 0 && !hud) s.introHeldKeys = s.introHeldKeys && introHolds;
    if (s.hudShown.step < 0 && hud) {
        s.hudAlphaShown = ui->mainLayer->get_alpha();
        s.introOverAtHud = !state->titleIntroPlaying;
        s.introLetGoAtHud = !state->disableMovement.heldBy(game::Lock::Holder::TownIntro) &&
                            !G::disableMenu.heldBy(game::Lock::Holder::TownIntro);
    }
    note(s.hudShown, hud, s);
    note(s.hudWhole, hud && ui->mainLayer->get_alpha() >= 1, s);
    note(s.hintOpen, ui->messageWinOpen, s);
    return s.hudWhole.step >= 0 && s.hintOpen.step >= 0 && s.panEnds.step >= 0 && s.heroBelow.step >= 0;
}

struct Rate {
    int fps;
    // The door's first cell change comes at the first tick of its animation after it starts: one
    // of the next `doorTick` steps (6 at 60, 3 at 30).
    int doorTick;
};

class TownIntroPlay : public ::testing::TestWithParam<Rate> {
protected:
    void TearDown() override { GameDriver::restoreFreshSettings(); }
};

TEST_P(TownIntroPlay, ItsStepsComeAfterTheirStepCountsAndItsFadesAfterTheirSeconds) {
    const Rate rate = GetParam();
    auto seen = std::make_shared<Seen>();
    auto walked = std::make_shared<bool>(false);
    GameDriver d("town-intro-" + std::to_string(rate.fps));
    testing_game::untilTitle(d);
    if (rate.fps == 30) testing_game::chooseThirtyFramesASecond(d);
    clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the slot window is in", [] { return Game::ui->slotWinOpen && testing_game::shownFully(Game::ui->slotWindow); });
    clickButton(d, "slot 0", [] {
        auto window = Game::ui->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    d.until("the hero window is in", [] { return Game::ui->chooseHeroWinOpen && testing_game::shownFully(Game::ui->chooseHeroWin); });
    clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(Game::ui->chooseHeroWin); });
    d.until("the intro has run until the hint and the whole HUD", [seen] {
        seen->rate = Game::frameRate;
        return watchTheIntro(*seen);
    }, {}, 400);
    clickButton(d, "OK of the first-start hint", [] { return testing_game::firstButtonOf(Game::ui->messageWindow); });
    d.until("the hint has closed", [] { return !Game::ui->messageWinOpen && testing_game::heroFree(); }, {}, 120);
    testing_game::walkUntil(d, "one cell down from the door", SDLK_DOWN, [walked] {
        *walked = map()->hero->lev_x == 14 && map()->hero->lev_y == 13;
        return *walked;
    });
    testing_game::gameAnswers(d, "after the intro");
    ASSERT_EQ(d.play(), "");

    const Seen& s = *seen;
    const int fps = rate.fps;
    const auto seconds = [fps](int steps) { return 1000.0 * steps / fps; };
    std::printf("[ intro at %d ] door %d (%d ms), hero out %d (%d ms), below %d, pan %d (%d ms), HUD %d (%d ms) alpha %g, "
                "whole %d (%d ms), hint %d\n",
                fps, s.doorOpens.step, s.doorOpens.ms, s.heroOut.step, s.heroOut.ms, s.heroBelow.step, s.panEnds.step,
                s.panEnds.ms, s.hudShown.step, s.hudShown.ms, s.hudAlphaShown, s.hudWhole.step, s.hudWhole.ms,
                s.hintOpen.step);
    EXPECT_EQ(s.rate, fps);
    // The door and the hero: counts of steps, whatever the rate.
    EXPECT_GT(s.doorOpens.step, 10);
    EXPECT_LE(s.doorOpens.step, 10 + rate.doorTick);
    EXPECT_EQ(s.heroOut.step, 45);
    EXPECT_NEAR(s.heroOut.ms, seconds(45), 1) << "45 steps: 0.75 s at 60, 1.5 s at 30";
    EXPECT_EQ(s.heroOutX, 14);
    EXPECT_EQ(s.heroOutY, 11) << "in the doorway";
    EXPECT_GT(s.heroBelow.step, s.heroOut.step);
    EXPECT_LT(s.heroBelow.step, s.hudShown.step) << "out and down before the HUD";
    // The HUD, the keys and the hint: two seconds in.
    EXPECT_EQ(s.hudShown.step, 2 * fps);
    EXPECT_NEAR(s.hudShown.ms, 2000, 1);
    EXPECT_LT(s.hudAlphaShown, 0.1) << "it fades in from nothing";
    EXPECT_TRUE(s.introOverAtHud);
    EXPECT_TRUE(s.introHeldKeys) << "no step nor menu in the intro";
    EXPECT_TRUE(s.introLetGoAtHud) << "the intro gives them back with the HUD (the hint holds them until its OK)";
    EXPECT_EQ(s.hintOpen.step, s.hudShown.step);
    // The HUD's fade and the camera's pan last their seconds at either rate.
    EXPECT_NEAR(s.hudWhole.ms - s.hudShown.ms, 1000, 1000.0 / fps + 1);
    EXPECT_NEAR(s.panEnds.ms, 2000, 1000.0 / fps + 1);
    EXPECT_TRUE(*walked);
}

INSTANTIATE_TEST_SUITE_P(Rates, TownIntroPlay, ::testing::Values(Rate{60, 6}, Rate{30, 3}),
                         [](const ::testing::TestParamInfo<Rate>& info) {
                             return "At" + std::to_string(info.param.fps) + "Fps";
                         });

}  // namespace town_intro_play
