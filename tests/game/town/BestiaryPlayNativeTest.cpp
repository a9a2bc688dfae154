// The real game, headless, from a fresh save folder: on the run's first floor a rat stands beside
// the hero; the pointer held on its tile shows its details, which records it as met; the menu
// opens by key, its bestiary tab by a click, and a tap on the strip's one entry shows the rat's
// record with the monster table's values. The last frame is written to play-bestiary.png among the
// pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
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
#include "game/ui/EnemyDetailsWindow.h"
#include "game/data/MonsterData.h"
#include "game/root/UI.h"
#include "tests/game/DrawnBounds.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

namespace bestiary_play {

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

namespace {

// Puts the monster of `id` on a free tile two steps from the hero (one step when there is none),
// which leaves the hero's way out free; null when there is no free tile.
game::Tile* monsterNearHero(int id) {
    const int hx = map()->hero->lev_x, hy = map()->hero->lev_y;
    std::vector<std::pair<int, int>> steps;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dx != 0 || dy != 0) steps.emplace_back(dx, dy);
    std::stable_sort(steps.begin(), steps.end(), [](auto a, auto b) {
        auto rank = [](std::pair<int, int> p) { return std::abs(std::abs(p.first) + std::abs(p.second) - 2); };
        return rank(a) < rank(b);
    });
    for (auto [dx, dy] : steps) {
        game::Tile* t = map()->mapData->tileAt(hx + dx, hy + dy);
        if (!t || t->wall || t->hole || t->hidden || t->fakeWall || t->tObj || !t->isAGoodPath()) continue;
        auto monster = runtime::make<game::Monster>(t, id);
        t->tObj = monster;
        map()->mapData->tileObjects.push_back(monster);
        map()->addToObjectRow(t->lev_y, monster);
        return t;
    }
    return nullptr;
}

framework::Point tileCentreOnStage(const game::Tile* t) {
    auto p = map()->mapCanvas->localToGlobal(runtime::make<framework::Point>((t->lev_x + 0.5) * game::C::TILE_SIZE,
                                                                              (t->lev_y + 0.5) * game::C::TILE_SIZE));
    return framework::Point(p->x, p->y);
}

// The texts of the shown element rows, attack then defence, "|" between the columns.
template <class Window>
std::string elementRows(const Window& w) {
    std::string rows;
    for (const auto* column : {&w.attHolders, &w.defHolders}) {
        const auto& texts = column == &w.attHolders ? w.attTexts : w.defTexts;
        for (int k = 0; k < 6; ++k)
            if ((*column)[k]->get_visible()) rows += texts[k]->get_text().str() + " ";
        rows += "|";
    }
    return rows;
}

// The XP line against the element columns in the open bestiary: how far its drawn text reaches
// into the drawn column on its left edge (0 when it keeps clear).
double xpIntoColumns(const game::UIBestiary& win) {
    testing_game::DrawnSpan columns;
    for (const auto* column : {&win.attHolders, &win.defHolders})
        for (const auto& row : *column)
            if (row->get_visible()) {
                columns.add(testing_game::drawnColumns(row->getChildAt(0).cast<framework::Bitmap>()));
                columns.add(testing_game::drawnColumns(row->getChildAt(1).cast<game::TextSprite>()));
            }
    const auto xp = testing_game::drawnColumns(win.expText);
    return columns.empty() ? 0 : std::max(0.0, xp.right - columns.left);
}

struct NewGamePlusSeen {
    std::map<int, std::string> battleRows, bestiaryRows;
    // Per new-game-plus count: the monsters whose XP line runs into the columns, and by how much.
    std::map<int, std::vector<std::pair<std::string, double>>> xpInto;
    // Per count: the monsters whose hidden attacks do not read "??" in the bestiary.
    std::map<int, std::vector<std::string>> notHidden;
    int checked = 0;
};

}  // namespace

// At new game plus 2 the sorcerer and the demon, inspected on the map and then looked up in the
// bestiary, show their hidden attacks as "??" in both windows, the same rows; for every monster
// of the table from new game plus 0 to 10 the bestiary reads "??" for every hidden attack and
// keeps the HP, gold and XP line clear of the element columns. The demon's record is the last
// frame (play-bestiary-ngp2.png in the build folder); the menu then closes and the hero walks.
TEST(BestiaryPlay, NewGamePlusKeepsHiddenAttacksHiddenAndTheXPLineClearOfTheColumns) {
    const std::string png = testing_support::pictureFile("play-bestiary-ngp2.png");
    constexpr int SORCERER = 3300;
    auto seen = std::make_shared<NewGamePlusSeen>();
    GameDriver d("bestiary-ngp2");
    testing_game::playToTown(d);
    d.then("the slot is at new game plus 2, its monsters scaled", [] {
        GameData::newGamePlusNum = 2;
        game::MonsterData::createMonsters();
        game::MonsterData::adjustForNewGamePlus();
    });
    testing_game::walkToFloorZero(d);
    for (int id : {SORCERER, game::MonsterData::DEMON_ID}) {
        auto tile = std::make_shared<game::Tile*>(nullptr);
        d.then("the monster " + std::to_string(id) + " near the hero", [tile, id] {
            *tile = monsterNearHero(id);
            ASSERT_TRUE(*tile) << "a free tile near the hero";
            pointer(SDL_MOUSEMOTION, tileCentreOnStage(*tile));
            pointer(SDL_MOUSEBUTTONDOWN, tileCentreOnStage(*tile));
        });
        d.until("held there, its details show",
                [id] {
                    auto w = ui()->enemyDetailsWindow;
                    return w->showing && w->monster && w->monster->data->id == id;
                },
                [tile, id, seen] {
                    pointer(SDL_MOUSEBUTTONUP, tileCentreOnStage(*tile));
                    seen->battleRows[id] = elementRows(*ui()->enemyDetailsWindow);
                },
                120);
        d.wait(10).until("the hero stayed where he was", [] { return !map()->moving && !map()->inBattle; }, {}, 1);
    }
    d.tap(SDLK_i).until("the menu is open", [] { return ui()->menuOpen; });
    testing_game::clickButton(d, "the bestiary tab", [] { return ui()->panel()->bestiaryButton; });
    d.until("the bestiary lists both", [] {
        return ui()->bestiaryOpen && ui()->bestiaryWin && ui()->bestiaryWin->get_parent() &&
               ui()->bestiaryWin->monsterScroller->currentItems.size() == 2;
    });
    for (std::size_t entry : {0u, 1u}) {
        auto at = std::make_shared<framework::Point>();
        d.then("pointer down on entry " + std::to_string(entry), [at, entry] {
            auto pic = ui()->bestiaryWin->monsterScroller->currentItems[entry]->getChildAt(0);
            auto p = pic->localToGlobal(runtime::make<framework::Point>(16, 24));
            *at = framework::Point(p->x, p->y);
            pointer(SDL_MOUSEMOTION, *at);
            pointer(SDL_MOUSEBUTTONDOWN, *at);
        });
        d.then("pointer up", [at] { pointer(SDL_MOUSEBUTTONUP, *at); });
        d.until("its record shows", [seen, entry] {
            auto win = ui()->bestiaryWin;
            const int id = win->monsterScroller->monsterDatas[entry]->id;
            if (!win->enemyDetails->get_visible() || win->nameText->get_text() != game::MonsterData::findDataWithID(id)->name)
                return false;
            seen->bestiaryRows[id] = elementRows(*win);
            return true;
        }, {}, 60);
    }
    d.wait(2).then("the demon's record drawn", [png] { GameDriver::writePng(GameDriver::drawStage(), png); });
    d.then("every monster of the table at new game plus 0 to 10", [seen] {
        auto win = ui()->bestiaryWin;
        for (int n : {0, 1, 2, 5, 10}) {
            game::MonsterData::createMonsters();
            game::MonsterData::adjustForNewGamePlus(n);
            for (const auto& data : game::MonsterData::MONSTERS) {
                win->selectMonster(data);
                ++seen->checked;
                if (const double px = xpIntoColumns(*win); px > 0) seen->xpInto[n].emplace_back(data->name.str(), px);
                const auto values = game::EnemyDetailsWindow::attackValues(*data);
                for (int k = 0; k < 6; ++k)
                    if (values[k] < 0 && win->attTexts[k]->get_text().str() != "??")
                        seen->notHidden[n].push_back(data->name.str() + " " + win->attTexts[k]->get_text().str());
            }
        }
        game::MonsterData::createMonsters();
        game::MonsterData::adjustForNewGamePlus();
        win->selectMonster(game::MonsterData::findDataWithID(game::MonsterData::DEMON_ID));
    });
    d.tap(SDLK_ESCAPE).until("Escape closes the menu", [] { return !ui()->menuOpen && !game::G::pauseGame; }, {}, 120);
    auto step = std::make_shared<std::pair<SDL_Keycode, int>>();
    d.then("a step onto a free cell beside the hero", [step] {
        for (auto [key, dx, dy] : {std::tuple{SDLK_UP, 0, -1}, {SDLK_DOWN, 0, 1}, {SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}}) {
            game::Tile* t = map()->mapData->tileAt(map()->hero->lev_x + dx, map()->hero->lev_y + dy);
            if (t && t->isAGoodPath() && !t->tObj) {
                *step = {key, (map()->hero->lev_x + dx) * 100 + map()->hero->lev_y + dy};
                GameDriver::sendKey(key, true);
                return;
            }
        }
    });
    d.until("the hero walked", [step] {
        return map()->hero->lev_x * 100 + map()->hero->lev_y == step->second; },
            [step] { GameDriver::sendKey(step->first, false); }, 120);
    ASSERT_EQ(d.play(), "");

    for (int id : {SORCERER, game::MonsterData::DEMON_ID}) {
        EXPECT_NE(seen->battleRows[id].find("??"), std::string::npos) << id << ": " << seen->battleRows[id];
        EXPECT_EQ(seen->bestiaryRows[id], seen->battleRows[id]) << id << ": the bestiary reads as the battle's window";
    }
    EXPECT_EQ(seen->checked, 5 * static_cast<int>(game::MonsterData::MONSTERS.size()));
    for (int n : {0, 1, 2, 5, 10}) {
        EXPECT_TRUE(seen->notHidden[n].empty()) << "new game plus " << n << ": " << seen->notHidden[n].size()
                                                << " hidden attacks shown, e.g. " << seen->notHidden[n].front();
        std::string over;
        for (const auto& [name, px] : seen->xpInto[n]) over += name + " by " + std::to_string(px) + " px; ";
        EXPECT_TRUE(seen->xpInto[n].empty()) << "new game plus " << n << ": " << seen->xpInto[n].size()
                                             << " XP lines run into the element columns: " << over;
    }
}

}  // namespace bestiary_play
