// From a fresh save folder the player reaches the town through the title, a save slot and an
// adventurer, clicking as a player does; the new game is saved in the chosen slot. A new game
// played by the monk, not the first adventurer, shows in the menu's equipment tab the figure every
// adventurer shares, which wears no adventurer's colours; the menu closes and the hero walks on.
// The town's music at the title: its intro hands over to the loop after as many frames as the
// intro lasts, on the same frame whether the machine keeps up or a frame takes longer than the
// whole intro; the loop then plays on while the player goes on to the slot window.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/EngG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "framework/assets/Assets.h"
#include "framework/display/BitmapData.h"
#include "framework/media/Sound.h"
#include "game/core/Audio.h"
#include "game/battle/Hero.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "game/ui/UIEquipment.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/PlayToTown.h"

TEST(TitleToTown, PlayAnEmptySlotAndAHeroLeadToTheTownIntro) {
    const std::string png = ::testing::TempDir() + "title-to-town.png";
    std::remove(png.c_str());
    testing_game::GameDriver driver("title-to-town");
    testing_game::playToTown(driver).snapshotTo(png);
    ASSERT_EQ(driver.play(), "");

    using game::GameData;
    EXPECT_EQ(GameData::currentSlot, 0);
    ASSERT_FALSE(GameData::slotExists.empty());
    EXPECT_TRUE(GameData::slotExists[0]);
    EXPECT_EQ(GameData::heroType, game::Hero::TYPE_GUY);
    EXPECT_FALSE(GameData::inCave);
    EXPECT_EQ(GameData::currentFloor, 0);
    // The start saved the slot quietly.
    EXPECT_FALSE(game::Data::showSavedText);
    bool slotFile = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
        slotFile = slotFile || entry.path().filename() == "GLV2Slot0.sol";
    EXPECT_TRUE(slotFile);
    EXPECT_TRUE(std::filesystem::exists(png));
}

using game::Game;
using testing_game::GameDriver;

namespace {

// The `n`th BasicButton child of a window, counted from 0.
runtime::Ref<game::BasicButton> heroButtonOf(const runtime::Ref<framework::DisplayObjectContainer>& window, int n) {
    for (int i = 0; window && i < window->get_numChildren(); ++i)
        if (auto button = window->getChildAt(i).cast<game::BasicButton>(); button && n-- == 0) return button;
    return nullptr;
}

// Opaque pixels of the picture whose colour is not a grey.
int colouredPixelsOf(const runtime::Ref<framework::BitmapData>& picture) {
    int coloured = 0;
    for (int y = 0; y < picture->get_height(); ++y)
        for (int x = 0; x < picture->get_width(); ++x) {
            const auto p = static_cast<unsigned>(picture->getPixel32(x, y));
            const int a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            coloured += a > 0 && (std::abs(r - g) > 16 || std::abs(g - b) > 16 || std::abs(r - b) > 16);
        }
    return coloured;
}

}  // namespace

TEST(TitleToTown, TheMonksEquipmentTabShowsTheFigureEveryAdventurerShares) {
    auto coloured = std::make_shared<int>(-1);
    GameDriver d("equipment-figure");
    testing_game::untilTitle(d);
    testing_game::clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the slot window is in", [] { return Game::ui->slotWinOpen && testing_game::shownFully(Game::ui->slotWindow); });
    testing_game::clickButton(d, "slot 0", [] {
        auto window = Game::ui->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    d.until("the hero window is in", [] { return Game::ui->chooseHeroWinOpen && testing_game::shownFully(Game::ui->chooseHeroWin); });
    // The buttons go guy, girl, monk, velix: the monk's is the third.
    testing_game::clickButton(d, "the monk", [] { return heroButtonOf(Game::ui->chooseHeroWin, 2); });
    d.until("the town intro has ended", [] {
        return game::G::mapState && !game::G::mapState->titleIntroPlaying && Game::ui->messageWinOpen &&
               testing_game::shownFully(Game::ui->messageWindow);
    });
    testing_game::clickButton(d, "OK of the first-start hint", [] { return testing_game::firstButtonOf(Game::ui->messageWindow); });
    d.until("the hero is free to walk", testing_game::heroFree)
        .tap(SDLK_i)
        .until("the menu opens on the equipment tab",
               [] { return Game::ui->menuOpen && Game::ui->equipmentOpen && Game::ui->equipment()->get_alpha() >= 1; })
        .then("the figure behind the slots", [coloured] {
            auto tab = Game::ui->equipment();
            ASSERT_TRUE(tab && tab->guyPicture && tab->guyPicture->get_bitmapData());
            *coloured = colouredPixelsOf(tab->guyPicture->get_bitmapData());
        });
    // On past the menu: closed by its key, then a step down.
    d.tap(SDLK_i).until("the menu is closed", [] { return !Game::ui->menuOpen && testing_game::heroFree(); });
    testing_game::walkUntil(d, "one row down", SDLK_DOWN, [y = std::make_shared<int>(-1)] {
        auto* s = game::G::mapState.get();
        if (*y < 0) *y = s->hero->lev_y;
        return s->hero->lev_y == *y + 1;
    });
    ASSERT_EQ(d.play(), "");
    EXPECT_EQ(game::GameData::heroType, game::Hero::TYPE_MONK);
    EXPECT_EQ(*coloured, 0) << "the shared figure wears no adventurer's colours";
}

namespace {

using game::Audio;

bool loopPlaying() {
    auto& sound = engine::EngG::sound;
    return sound && sound->music && sound->music->get_playing();
}

struct Load {
    const char* name;
    bool starved;  // one frame lasts longer than the whole intro
};

class TownMusic : public ::testing::TestWithParam<Load> {};

}  // namespace

TEST_P(TownMusic, TheIntroHandsOverToTheLoopAfterItsLengthInFrames) {
    const Load load = GetParam();
    struct Seen {
        int introFrom = -1, loopFrom = -1;
        double introMs = 0;
    };
    auto seen = std::make_shared<Seen>();
    GameDriver d(std::string("town-music-") + load.name);
    GameDriver* driver = &d;
    d.until("the town theme's intro plays",
            [] { return Audio::musicPlaying == "musicMainThemeLoop" && Audio::introSound && !loopPlaying(); },
            [seen, driver] {
                seen->introFrom = driver->frames();
                auto intro = framework::Assets::getSound(Audio::resolvePath("musicMainThemeIntro", true));
                ASSERT_TRUE(intro);
                seen->introMs = intro->get_length();
            });
    if (load.starved)
        d.then("a frame that outlasts the intro", [seen] {
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(seen->introMs) + 500));
        });
    d.until("the loop plays", loopPlaying, [seen, driver] { seen->loopFrom = driver->frames(); }, 3600)
        .then("the intro is over", [] { EXPECT_FALSE(Audio::introSound); })
        .wait(60)
        .then("the loop plays on", [] { EXPECT_TRUE(loopPlaying()); });
    testing_game::untilTitle(d);
    testing_game::clickButton(d, "Play", [] { return game::Game::ui->startButton; });
    d.until("the slot window is in", [] {
        return game::Game::ui->slotWinOpen && testing_game::shownFully(game::Game::ui->slotWindow);
    });
    ASSERT_EQ(d.play(), "");
    EXPECT_TRUE(loopPlaying()) << "the loop plays under the slot window";
    ASSERT_GT(seen->introMs, 1000) << "an intro of some length";
    // The frame of the hand-over: the first whose steps have played the whole intro.
    const int introFrames = static_cast<int>(std::ceil(seen->introMs * 60 / 1000 - 1e-6));
    EXPECT_EQ(seen->loopFrom - seen->introFrom, introFrames) << seen->introMs << " ms";
    std::printf("%s: intro of %.1f ms (%d frames), the loop from its frame %d\n", load.name, seen->introMs, introFrames,
                seen->loopFrom - seen->introFrom);
}

INSTANTIATE_TEST_SUITE_P(Load, TownMusic, ::testing::Values(Load{"unloaded", false}, Load{"starved", true}),
                         [](const auto& info) { return std::string(info.param.name); });
