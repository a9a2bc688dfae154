// The story's rain in the real game, headless: the sorcerer beaten, a trip to the bar builds the
// town anew in the rain. Thunder comes as the player meets it: the white flash over the town, then
// "thunder1" or "thunder2" heard within its quarter second. Opened just before a thunder is due,
// the menu stops it all: no flash, no thunder heard, the rain layer's cells and the splashes on the
// ground stand still; closed by Escape, the thunder that was due comes, the splashes fall again and
// the game answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/geom/Rectangle.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/kit/BitmapSprite.h"
#include "game/map/MapDisplay.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/MapWalk.h"
#include "tests/game/SoundsHeard.h"

using game::GameData;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace rain_play {

game::MapState* map() { return game::G::mapState.get(); }
game::UI* ui() { return game::Game::ui.get(); }

bool flashShows() {
    const auto& flash = ui()->lightningFlash;
    return flash && testing_game::onStage(flash) && flash->get_alpha() > 0;
}

// What the rain draws: the cell each of the rain layer's pictures shows and each splash's place on
// the ground (the off-ground ones as -1).
std::vector<double> rainDrawn() {
    std::vector<double> drawn;
    const auto& layer = ui()->rainLayer;
    for (int i = 0; layer && i < layer->get_numChildren(); ++i)
        if (auto cell = layer->getChildAt(i).cast<game::BitmapSprite>(); cell && cell->bitmap)
            if (auto r = cell->bitmap->get_scrollRect()) {
                drawn.push_back(r->x);
                drawn.push_back(r->y);
            }
    for (const auto& splash : map()->display().rainSplashes) {
        const bool placed = splash->get_parent().get() == map()->overSprite.get();
        drawn.push_back(placed ? splash->get_x() : -1);
        drawn.push_back(placed ? splash->get_y() : -1);
    }
    return drawn;
}

struct Thunder {
    int flash = -1, heard = -1;
};

// Frames at which the flash began and a thunder began to be heard, noted each frame.
struct Watch {
    testing_game::EffectStarts thunder{{"thunder1", "thunder2"}};
    bool flashing = false;
    std::vector<Thunder> thunders;
    void frame(int n) {
        const bool flash = flashShows();
        if (flash && !flashing) thunders.push_back({n, -1});
        flashing = flash;
        if (!thunder.look().empty()) {
            if (thunders.empty() || thunders.back().heard >= 0) thunders.push_back({-1, n});
            else thunders.back().heard = n;
        }
    }
    bool heardOnce() const { return !thunders.empty() && thunders.back().heard >= 0; }
};

TEST(RainPlay, ThunderIsSeenAndHeardAndTheMenuHoldsItAndTheRain) {
    auto watch = std::make_shared<Watch>();
    auto underMenu = std::make_shared<std::vector<double>>();
    auto thundersBefore = std::make_shared<std::size_t>(0);
    GameDriver d("rain-thunder");
    GameDriver* driver = &d;
    testing_game::playToTown(d).until("the hero is free in town", [] { return testing_game::heroFree() && !GameData::inCave; });
    d.then("the sorcerer is beaten", [] {
        GameData::setSwitch(game::SWITCH::SORCERER_DEAD, true);
        GameData::storyProgress = 9;
    });
    testing_game::tripToTheBar(d, "into the rain");
    expectNow(d, "it rains on the town", [] { return map()->raining && ui()->rainLayer->get_visible(); });
    expectWithin(d, "a thunder is half a second off", [watch, driver] {
        watch->frame(driver->frames());
        return map()->thunderTime < 30 && map()->thunderTime > 20 && testing_game::heroFree();
    }, 1300);
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape opens the menu", [] { return ui()->menuOpen; }, 30);
    d.then("the rain as the menu opened", [underMenu, watch, thundersBefore, driver] {
        watch->frame(driver->frames());
        *underMenu = rainDrawn();
        *thundersBefore = watch->thunders.size();
    });
    auto left = std::make_shared<int>(90);
    expectWithin(d, "a second and a half under the menu", [watch, driver, left] {
        watch->frame(driver->frames());
        return --*left <= 0;
    }, 120);
    expectNow(d, "no thunder under the menu and the rain stood still", [underMenu, watch, thundersBefore] {
        return watch->thunders.size() == *thundersBefore && !flashShows() && rainDrawn() == *underMenu;
    });
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape closes the menu", [] { return !ui()->menuOpen && !game::G::pauseGame; }, 30);
    expectWithin(d, "the thunder that was due comes after the menu", [watch, driver, thundersBefore] {
        watch->frame(driver->frames());
        return watch->thunders.size() > *thundersBefore && watch->heardOnce();
    }, 90);
    expectNow(d, "the rain falls again", [underMenu] { return rainDrawn() != *underMenu; });
    testing_game::gameAnswers(d, "in the rain");
    ASSERT_EQ(d.play(), "");

    ASSERT_GE(watch->thunders.size(), 1u);
    EXPECT_GE(watch->thunders.back().flash, 0) << "the thunder after the menu is seen flashing";
    for (const Thunder& t : watch->thunders) {
        std::printf("[ figures  ] flash at frame %d, thunder heard at %d\n", t.flash, t.heard);
        if (t.flash < 0) continue;  // the rain's first thunder, its flash before the watch began
        EXPECT_GE(t.heard, t.flash) << "the thunder follows its flash";
        EXPECT_LE(t.heard - t.flash, 15) << "within the flash's quarter second";
    }
}

}  // namespace rain_play
