// The real game, headless, from a fresh save folder: on the run's first floor a rat stands beside
// the hero; the pointer held on its tile shows its details, which records it as met; the menu
// opens by key, its bestiary tab by a click, and a tap on the strip's one entry shows the rat's
// record with the monster table's values. The last frame is written to play-bestiary.png among the
// pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/StbImage.h"

#include "framework/geom/Point.h"
#include "game/floor/Monster.h"
#include "game/data/GameData.h"
#include "game/floor/Tile.h"
#include "game/map/MapState.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/town/UIBestiary.h"
#include "game/root/UI.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

using game::GameData;
using testing_game::GameDriver;

namespace {

game::MapState* map() { return game::G::mapState.get(); }
game::UI* ui() { return game::Game::ui.get(); }

struct Seen {
    game::Tile* tile = nullptr;
    framework::Point tileCentre;
    framework::Point entryCentre;
    std::vector<int> listed;
    framework::Point recordTopLeft;
};

// Puts a rat on a free tile beside the hero; null when every neighbour is taken.
game::Tile* ratBesideHero() {
    const int hx = map()->hero->lev_x, hy = map()->hero->lev_y;
    const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (auto [dx, dy] : steps) {
        game::Tile* t = map()->mapData->tileAt(hx + dx, hy + dy);
        if (!t || t->wall || t->hole || t->hidden || t->fakeWall || t->tObj) continue;
        auto rat = runtime::make<game::Monster>(t, 0);
        t->tObj = rat;
        map()->mapData->tileObjects.push_back(rat);
        map()->addToObjectRow(t->lev_y, rat);
        return t;
    }
    return nullptr;
}

void pointer(Uint32 type, const framework::Point& at) {
    GameDriver::sendPointer(type, static_cast<int>(at.x), static_cast<int>(at.y));
}

}  // namespace

TEST(BestiaryPlay, AMonsterInspectedOnTheMapIsListedWithItsTableValues) {
    const std::string png = testing_support::pictureFile("play-bestiary.png");
    std::remove(png.c_str());
    auto seen = std::make_shared<Seen>();
    GameDriver d("bestiary-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.then("a rat beside the hero", [seen] {
        seen->tile = ratBesideHero();
        ASSERT_TRUE(seen->tile) << "a free tile beside the hero";
        auto p = map()->mapCanvas->localToGlobal(runtime::make<framework::Point>(
            (seen->tile->lev_x + 0.5) * game::C::TILE_SIZE, (seen->tile->lev_y + 0.5) * game::C::TILE_SIZE));
        seen->tileCentre = framework::Point(p->x, p->y);
        ASSERT_TRUE(GameData::bestiaryMonsterIDs.empty()) << "a new game has met nothing";
    });
    d.then("the pointer goes down on the rat's tile", [seen] {
        pointer(SDL_MOUSEMOTION, seen->tileCentre);
        pointer(SDL_MOUSEBUTTONDOWN, seen->tileCentre);
    });
    d.until("held there, the rat's details show", [] { return ui()->enemyDetailsWindow->showing; },
            [seen] { pointer(SDL_MOUSEBUTTONUP, seen->tileCentre); }, 120);
    d.wait(10).until("the hero stayed where he was", [] { return !map()->moving && !map()->inBattle; }, {}, 1);
    d.tap(SDLK_i).until("the menu is open", [] { return ui()->menuOpen; });
    testing_game::clickButton(d, "the bestiary tab", [] { return ui()->panel()->bestiaryButton; });
    d.until("the bestiary is shown", [seen] {
        if (!ui()->bestiaryOpen || !ui()->bestiaryWin || !ui()->bestiaryWin->get_parent()) return false;
        auto& scroller = *ui()->bestiaryWin->monsterScroller;
        seen->listed.clear();
        for (const auto& data : scroller.monsterDatas) seen->listed.push_back(data->id);
        if (scroller.currentItems.empty()) return true;
        // On the rat's body in the entry's picture (its idle cell, 32 x 32, drawn at double size).
        auto pic = scroller.currentItems[0]->getChildAt(0);
        auto p = pic->localToGlobal(runtime::make<framework::Point>(16, 24));
        seen->entryCentre = framework::Point(p->x, p->y);
        return true;
    });
    d.then("pointer down on the rat's entry", [seen] {
        pointer(SDL_MOUSEMOTION, seen->entryCentre);
        pointer(SDL_MOUSEBUTTONDOWN, seen->entryCentre);
    });
    d.then("pointer up on the rat's entry", [seen] { pointer(SDL_MOUSEBUTTONUP, seen->entryCentre); });
    d.until("the rat's record shows", [seen] {
        auto win = ui()->bestiaryWin;
        if (!win || !win->enemyDetails->get_visible()) return false;
        auto p = win->enemyDetails->localToGlobal(runtime::make<framework::Point>(0, 0));
        seen->recordTopLeft = framework::Point(p->x, p->y);
        return true;
    }, {}, 60);
    d.wait(2).snapshotTo(png);
    ASSERT_EQ(d.play(), "");

    EXPECT_EQ(GameData::bestiaryMonsterIDs, (std::vector<int>{0}));
    EXPECT_EQ(seen->listed, (std::vector<int>{0}));
    auto win = ui()->bestiaryWin;
    ASSERT_TRUE(win);
    auto text = [](const runtime::Ref<game::TextSprite>& t) { return t->get_text().toText(); };
    // The rat's row of the monster table.
    EXPECT_EQ(text(win->nameText), "Rat");
    EXPECT_EQ(text(win->hpText), "12");
    EXPECT_EQ(text(win->goldText), "1");
    EXPECT_EQ(text(win->expText), "2");
    EXPECT_EQ(text(win->attackText), "18");
    EXPECT_EQ(text(win->defenseText), "5");
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(win->attHolders[k]->get_visible()) << k;
        EXPECT_FALSE(win->defHolders[k]->get_visible()) << k;
    }
    ASSERT_TRUE(win->weaknessIcon->get_visible()) << "weak to fire";
    EXPECT_EQ(win->weaknessIcon->get_scrollRect()->x, 0);
    EXPECT_EQ(win->weaknessIcon->get_scrollRect()->y, 0);

    // The frame shows the record: the rat's picture and texts over the window's plain fill.
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << png;
    std::set<uint32_t> colours;
    const int x0 = static_cast<int>(seen->recordTopLeft.x), y0 = static_cast<int>(seen->recordTopLeft.y);
    for (int y = y0; y < y0 + 80 && y < h; ++y)
        for (int x = x0; x < x0 + 250 && x < w; ++x) {
            const unsigned char* p = px + (y * w + x) * 4;
            colours.insert((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
        }
    stbi_image_free(px);
    EXPECT_GE(colours.size(), 20u) << "the record is drawn at " << x0 << "," << y0;
}
