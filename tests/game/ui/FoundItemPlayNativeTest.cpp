// The real game, headless, from a fresh save folder, on floor 0: a chest holding a known item is set
// beside the hero and he opens it as a player does, by the arrow towards it or by a tap on it. The
// found-item notice comes up in the lower left above the hotkey bar and shows the item as its table
// gives it: a weapon its name and attack, its defence and magic of 0 as faded symbols without a
// figure; an ingredient its name and its two property rows, without the stat symbols. The item is
// in the bag. A click elsewhere on the map lets the notice fade out over a second; a click on the
// notice opens the menu with the item chosen in the inventory. The game answers after.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/Chest.h"
#include "game/floor/MapData.h"
#include "game/floor/Tile.h"
#include "game/kit/CraftingProperty.h"
#include "game/kit/ItemIcon.h"
#include "game/map/FoundItemWindow.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/ItemInventory.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/ItemNameRoom.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::Game;
using game::GameData;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace found_item_play {

game::MapState* scene() { return game::G::mapState.get(); }

// What the notice shows: texts, the stat symbols shown (with their alpha) and the crafting rows
// shown (label and place).
struct Shown {
    std::string name, attack, defense, magic;
    std::vector<double> symbols;
    std::vector<std::pair<std::string, std::pair<double, double>>> rows;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    out << "{\"" << s.name << "\" att \"" << s.attack << "\" def \"" << s.defense << "\" mag \"" << s.magic
        << "\" symbols";
    for (double a : s.symbols) out << " " << a;
    for (const auto& [label, at] : s.rows) out << ", row \"" << label << "\" at " << at.first << "," << at.second;
    return out << "}";
}

Shown noticeNow() {
    const auto& n = scene()->foundItemWin;
    Shown s{n->nameText->get_text().str(), n->attackText->get_text().str(), n->defenseText->get_text().str(),
            n->magicText->get_text().str(), {}, {}};
    for (const auto& symbol : {n->attackIcon, n->defenseIcon, n->magicIcon})
        if (symbol->get_visible()) s.symbols.push_back(symbol->get_alpha());
    for (const auto& row : n->craftProps)
        if (row->get_visible()) s.rows.push_back({row->labelText->get_text().str(), {row->get_x(), row->get_y()}});
    return s;
}

struct ChestCase {
    const char* what;
    const char* item;
    int kind;
    bool tapped;         // opened by a tap on it, else by the arrow towards it
    bool noticeClicked;  // the notice clicked, else a click on the hero's own cell
};

struct Seen {
    runtime::Ref<game::ItemData> data;
    game::Tile* tile = nullptr;
    SDL_Keycode key = SDLK_UNKNOWN;
    int heldBefore = 0, heldAfter = 0;
    Shown shown;
    bool sameItem = false, aboveTheBar = false;
    bool fadingAtOnce = false, menuOpen = false, itemChosen = false;
    int framesToLeave = 0;
};

int heldOf(const runtime::Ref<game::ItemData>& data) {
    auto held = GameData::findHeldItem(nullptr, data->id);
    return held ? held->amount : 0;
}

TEST(FoundItemPlay, AChestOpenedOnTheFloorShowsItsItemInTheNoticeWhichFadesOrOpensTheMenu) {
    const ChestCase cases[] = {
        {"a weapon chest walked into", "Rusty Iron Sword", game::Chest::TYPE_NORMAL, false, false},
        {"an ingredient chest tapped", "Chunk of Amber", game::Chest::TYPE_CRAFT, true, true},
    };
    std::vector<std::shared_ptr<Seen>> seen;
    GameDriver d("found-item-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    for (const ChestCase& c : cases) {
        auto s = seen.emplace_back(std::make_shared<Seen>());
        const std::string at = std::string(" (") + c.what + ")";
        testing_game::expectWithin(d, "the hero is free" + at, testing_game::heroFree, 300);
        // A step first, so that a cell beside him stays free once the chest stands there.
        auto step = std::make_shared<std::pair<SDL_Keycode, std::pair<int, int>>>();
        d.then("an arrow towards a free cell" + at, [step] {
            step->first = testing_game::stepToFreeCell(&step->second);
            ASSERT_NE(step->first, SDLK_UNKNOWN) << "no free cell beside the hero";
            GameDriver::sendKey(step->first, true);
        });
        d.until("the hero reaches it" + at, [step] {
            return scene()->hero->lev_x == step->second.first && scene()->hero->lev_y == step->second.second;
        }, [step] { GameDriver::sendKey(step->first, false); }, 120);
        testing_game::expectWithin(d, "the hero stops" + at, testing_game::heroFree, 120);
        d.then("a chest beside the hero" + at, [c, s] {
            s->data = testing_game::itemNamed(c.item);
            ASSERT_TRUE(s->data);
            const auto beside = testing_game::freeBesideHero();
            ASSERT_TRUE(beside.tile) << "no free cell beside the hero";
            s->tile = beside.tile;
            s->key = beside.key;
            auto chest = runtime::make<game::Chest>(beside.tile, c.kind, s->data->id);
            ASSERT_TRUE(chest->item && chest->item->data == s->data);
            chest->mapState = scene();
            beside.tile->tObj = chest;
            scene()->mapData->tileObjects.push_back(chest);
            scene()->addToObjectRow(beside.tile->lev_y, chest);
            s->heldBefore = heldOf(s->data);
        });
        auto frame = std::make_shared<int>(0);
        d.until("the chest is opened" + at, [c, s, frame] {
            if (scene()->foundItemWinShowing) return true;
            if (c.tapped) {
                const auto p = testing_game::cellOnStage(s->tile->lev_x, s->tile->lev_y);
                testing_game::tapEvery(*frame, 60, static_cast<int>(p.x), static_cast<int>(p.y));
            } else if ((*frame)++ == 0) {
                GameDriver::sendKey(s->key, true);
            }
            return false;
        }, [c, s] {
            if (!c.tapped) GameDriver::sendKey(s->key, false);
        }, 300);
        d.until("the notice has faded in" + at, [] { return testing_game::shownFully(scene()->foundItemWin); }, {}, 60)
            .then("what the notice shows" + at, [s] {
                const auto& n = scene()->foundItemWin;
                s->shown = noticeNow();
                s->sameItem = n->item && n->item->data == s->data && n->icon && n->icon->item == n->item;
                s->aboveTheBar = n->get_x() == 0 &&
                                 n->get_y() + game::FoundItemWindow::HEIGHT == Game::gameHeight - Game::ui->hotkeys->winHeight;
                s->heldAfter = heldOf(s->data);
            });
        if (c.noticeClicked) {
            testing_game::clickPoint(d, "the notice" + at, [] {
                const auto& n = scene()->foundItemWin;
                return testing_game::centreOnStage(n, n->winWidth, n->winHeight);
            });
            testing_game::expectWithin(d, "the menu opens" + at, [] { return Game::ui->menuOpen; }, 30);
            d.then("the menu's choice" + at, [s] {
                auto chosen = Game::ui->inventory()->getSelectedItem();
                s->menuOpen = true;
                s->itemChosen = chosen && chosen->data == s->data;
                s->fadingAtOnce = !scene()->foundItemWinShowing && scene()->foundItemWin->get_parent();
            });
        } else {
            testing_game::clickPoint(d, "the hero's own cell" + at, [] {
                return testing_game::cellOnStage(scene()->hero->lev_x, scene()->hero->lev_y);
            });
            d.then("the notice begins to fade" + at, [s] {
                s->fadingAtOnce = !scene()->foundItemWinShowing && scene()->foundItemWin->get_parent();
                s->menuOpen = Game::ui->menuOpen;
            });
        }
        d.until("the notice leaves" + at, [s] {
            ++s->framesToLeave;
            return !scene()->foundItemWin->get_parent();
        }, {}, 120);
        if (c.noticeClicked)
            d.tap(SDLK_ESCAPE).until("Escape shuts the menu" + at, [] { return !Game::ui->menuOpen; }, {}, 60);
    }
    testing_game::gameAnswers(d, "after the chests");
    ASSERT_EQ(d.play(), "");

    ASSERT_EQ(seen.size(), 2u);
    const auto& sword = *seen[0];
    EXPECT_GT(sword.data->attack, 0);
    EXPECT_EQ(sword.data->defense, 0);
    EXPECT_EQ(sword.data->magic, 0);
    EXPECT_EQ(sword.shown, (Shown{"Rusty Iron Sword", std::to_string(sword.data->attack), "", "", {1, 0.5, 0.5}, {}}));
    const auto& amber = *seen[1];
    EXPECT_EQ(amber.shown, (Shown{"Chunk of Amber", "", "", "", {}, {{"Exp Bonus", {100, 34}}, {"Fire Defense", {220, 34}}}}));
    for (const auto* s : {&sword, &amber}) {
        const std::string name = s->shown.name;
        EXPECT_TRUE(s->sameItem) << name << ": the notice and its icon show the chest's item";
        EXPECT_TRUE(s->aboveTheBar) << name << ": at the left edge, just above the hotkey bar";
        EXPECT_EQ(s->heldAfter, s->heldBefore + 1) << name << ": one more in the bag";
        EXPECT_TRUE(s->fadingAtOnce) << name << ": the click starts the fade";
    }
    EXPECT_FALSE(sword.menuOpen) << "a click on the map opens no menu";
    EXPECT_NEAR(sword.framesToLeave, 60, 3) << "one second of fading";
    EXPECT_TRUE(amber.itemChosen) << "the menu opens with the ingredient chosen";
}

}  // namespace found_item_play
