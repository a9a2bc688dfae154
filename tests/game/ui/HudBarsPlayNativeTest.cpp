// The real game, headless, from a fresh save folder: a hero past level 37 gains experience in
// the town; the menu opens by key and the HP, MP and experience texts stay within their 120-pixel
// bars for figures up to the largest the game holds (menu-xp-bar.png in the build folder), and
// again on the play screen once Escape has closed the menu; the hero then walks on.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/GameData.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "game/ui/HPMPHud.h"
#include "tests/game/DrawnBounds.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

using game::Game;
using game::GameData;
using testing_game::GameDriver;

namespace {

// One figure pair set on all three bars, and how it is shown on each.
struct BarCase {
    int current, max;
    std::string shown;
};

const std::vector<BarCase> CASES = {
    {0, 20, "0/20"},
    {45, 120, "45/120"},
    {123456, 234567, "123456/234567"},
    {2000000, 2364609, "2M/2.36M"},
    {999999, 1000000, "999K/1M"},
    {12345678, 23456789, "12.3M/23.4M"},
    {INT_MAX - 1, INT_MAX, "2.14B/2.14B"},
};

// The drawn text against its bar: how far it spills past either end (0 when it keeps inside).
double spill(const runtime::Ref<game::TextSprite>& text, const runtime::Ref<game::BasicProgressBar>& bar) {
    const auto drawn = testing_game::drawnColumns(text);
    const auto left = bar->localToGlobal(runtime::make<framework::Point>(0, 0));
    const auto right = bar->localToGlobal(runtime::make<framework::Point>(game::HPMPHud::BAR_WIDTH, 0));
    return std::max(0.0, left->x - drawn.left) + std::max(0.0, drawn.right - right->x);
}

struct BarsSeen {
    std::string xpInMenu;
    double xpSpillInMenu = -1;
    // Per place ("menu", "play screen") and case, for HP, MP and experience: the place, the text
    // expected, the text shown and how far it spills.
    std::vector<std::tuple<std::string, std::string, std::string, double>> rows;
};

void checkEveryCase(BarsSeen& seen, const std::string& place) {
    const auto hud = Game::ui->hpmpHud;
    for (const BarCase& c : CASES) {
        GameData::maxHP = GameData::maxMP = GameData::nextLevelAt = c.max;
        GameData::hp = GameData::mp = GameData::exp = c.current;
        Game::ui->updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
        for (auto [text, bar] : {std::pair{hud->hpText, hud->largeHealth},
                                 {hud->mpText, hud->largeMagic},
                                 {hud->expText, hud->largeExp}})
            seen.rows.emplace_back(place, c.shown, text->get_text().str(), spill(text, bar));
    }
}

}  // namespace

TEST(HudBarsPlay, FiguresStayWithinTheirBarsInTheMenuAndOnThePlayScreen) {
    const std::string png = testing_support::pictureFile("menu-xp-bar.png");
    auto seen = std::make_shared<BarsSeen>();
    GameDriver d("hud-bars");
    testing_game::playToTown(d);
    d.then("a hero at level 38 gains experience", [] {
        GameData::level = 38;
        GameData::nextLevelAt = 2364609;
        GameData::exp = 1999000;
        GameData::gainExp(1000);
    });
    d.tap(SDLK_i).until("the menu is open", [] { return Game::ui->menuOpen; }).wait(30);
    d.then("the experience bar in the menu, drawn", [seen, png] {
        const auto hud = Game::ui->hpmpHud;
        seen->xpInMenu = hud->expText->get_text().str();
        seen->xpSpillInMenu = spill(hud->expText, hud->largeExp);
        GameDriver::writePng(GameDriver::drawStage(), png);
    });
    d.then("every case in the menu", [seen] { checkEveryCase(*seen, "menu"); });
    d.then("the hero's figures back", [] {
        GameData::maxHP = GameData::hp = 100;
        GameData::maxMP = GameData::mp = 10;
        GameData::nextLevelAt = 2364609;
        GameData::exp = 2000000;
        Game::ui->updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
    });
    d.tap(SDLK_ESCAPE).until("Escape closes the menu", [] { return !Game::ui->menuOpen && !game::G::pauseGame; }, {}, 120);
    d.then("every case on the play screen", [seen] { checkEveryCase(*seen, "play screen"); });
    auto row = std::make_shared<int>(0);
    d.then("note the hero's row", [row] { *row = game::G::mapState->hero->lev_y; });
    testing_game::walkUntil(d, "a step down", SDLK_DOWN, [row] { return game::G::mapState->hero->lev_y == *row + 1; });
    ASSERT_EQ(d.play(), "");

    EXPECT_EQ(seen->xpInMenu, "2M/2.36M") << png;
    EXPECT_EQ(seen->xpSpillInMenu, 0) << png;
    ASSERT_EQ(seen->rows.size(), 2 * 3 * CASES.size());
    for (const auto& [place, expected, text, pixels] : seen->rows) {
        EXPECT_EQ(text, expected) << place;
        EXPECT_EQ(pixels, 0) << place << ": \"" << text << "\" spills past its bar";
    }
}
