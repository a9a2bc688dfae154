// The real game, headless, from a fresh save folder: down to floor 0, whose shop has a forge; a
// walk from the cell below it against it and the menu opens on the crafting tab with the
// forge badge; a weapon and an ingredient are tapped in the inventory strip into the slots, the
// craft button is clicked with the pointer, and the save written when the menu closes carries the weapon's new enchantment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/Forge.h"
#include "game/kit/ItemIcon.h"
#include "game/map/MapState.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/town/UICrafting.h"
#include "game/ui/ItemInventory.h"
#include "game/root/UI.h"
#include "tests/game/PlayToTown.h"

using game::Game;
using game::GameData;

namespace {

runtime::Ref<game::Forge> floorForge() {
    for (const auto& object : game::G::mapState->mapData->tileObjects)
        if (auto forge = object.cast<game::Forge>()) return forge;
    return nullptr;
}

runtime::Ref<game::ItemData> named(const game::ItemData::List& list, const char* name) {
    for (const auto& d : list)
        if (d->name == name) return d;
    return nullptr;
}

bool hasEnchantment(const runtime::Ref<game::Item>& item, const char* type) {
    return item && std::any_of(item->enchantments.begin(), item->enchantments.end(),
                               [type](const auto& e) { return e->type == type; });
}

std::string slotSave() {
    sys::FileWriter::get().waitFor();
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
        if (e.path().filename() == "GLV2Slot0.sol") {
            std::ifstream in(e.path());
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        }
    return {};
}

// Where on the stage to tap so that the hero walks towards the cell (x, y): the cell itself when
// it shows clear of the HUD's bars, else the reachable cell near the hero that is nearest to it
// (the camera follows the hero, so the cell comes into the clear as he walks).
framework::Point tapTowards(const runtime::Ref<game::Forge>& forge, int x, int y) {
    constexpr double T = game::C::TILE_SIZE;
    auto* s = game::G::mapState.get();
    auto stage = framework::Lib::get_stage();
    const double w = stage->get_stageWidth(), h = stage->get_stageHeight();
    auto cell = [&](int cx, int cy) {
        auto p = forge->localToGlobal(runtime::make<framework::Point>(T * (0.5 + cx - forge->tile->lev_x),
                                                                       T * (0.5 + cy - forge->tile->lev_y)));
        return framework::Point(p->x, p->y);
    };
    auto clear = [&](const framework::Point& p) { return p.x > w * 0.1 && p.x < w * 0.9 && p.y > h * 0.2 && p.y < h * 0.75; };
    if (clear(cell(x, y))) return cell(x, y);
    const int hx = s->hero->lev_x, hy = s->hero->lev_y;
    auto from = runtime::make<framework::Point>(hx, hy);
    framework::Point best = cell(x, y);
    int bestDistance = std::abs(hx - x) + std::abs(hy - y);
    for (int cy = hy - 3; cy <= hy + 3; ++cy)
        for (int cx = hx - 3; cx <= hx + 3; ++cx) {
            const auto* tile = s->mapData->tileAt(cx, cy);
            const int distance = std::abs(cx - x) + std::abs(cy - y);
            if (!tile || tile->wall || distance >= bestDistance || !clear(cell(cx, cy)) ||
                !s->mapData->pathBetween(from, runtime::make<framework::Point>(cx, cy), true))
                continue;
            best = cell(cx, cy);
            bestDistance = distance;
        }
    return best;
}

runtime::Ref<game::ItemIcon> stripIconOf(const runtime::Ref<game::Item>& item) {
    for (const auto& entry : Game::ui->inventory()->itemScroller->currentItems)
        if (auto icon = entry.cast<game::ItemIcon>(); icon && icon->item.get() == item.get()) return icon;
    return nullptr;
}

struct ForgeSeen {
    bool badge = false;
    int weaponId = -1;
    bool savedBefore = false;
    int mpBefore = 0;
};

}  // namespace

TEST(CraftingPlay, AtTheFloorZeroForgeAWeaponIsEnchantedAndSaved) {
    auto seen = std::make_shared<ForgeSeen>();
    testing_game::GameDriver d("crafting-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.until("the floor has a forge", [] { return floorForge() != nullptr; }, {}, 60);
    // A click on an open cell beside the forge walks the hero there (the forge may stand against
    // a wall on any side); the key towards the forge then walks him against it.
    auto frame = std::make_shared<int>(0);
    auto key = std::make_shared<SDL_Keycode>(SDLK_UP);
    d.until("the forge opens the crafting tab", [frame, key] {
        if (Game::ui->craftingOpen) return true;
        auto* s = game::G::mapState.get();
        if (s->moving || s->midMove || s->findingPath) return false;
        auto forge = floorForge();
        const int fx = forge->tile->lev_x, fy = forge->tile->lev_y;
        struct Side { int dx, dy; SDL_Keycode key; };
        std::optional<Side> side;
        for (const Side& c : {Side{0, 1, SDLK_UP}, Side{-1, 0, SDLK_RIGHT}, Side{1, 0, SDLK_LEFT}, Side{0, -1, SDLK_DOWN}}) {
            const int cx = fx + c.dx, cy = fy + c.dy;
            const auto* tile = s->mapData->tileAt(cx, cy);
            const bool there = s->hero->lev_x == cx && s->hero->lev_y == cy;
            if (tile && !tile->wall &&
                (there || s->mapData->pathBetween(runtime::make<framework::Point>(s->hero->lev_x, s->hero->lev_y),
                                                  runtime::make<framework::Point>(cx, cy), true))) {
                side = c;
                break;
            }
        }
        if (!side) return false;
        if (s->hero->lev_x == fx + side->dx && s->hero->lev_y == fy + side->dy) {
            *key = side->key;
            const int step = (*frame)++ % 60;
            if (step == 0) testing_game::GameDriver::sendKey(side->key, true);
            else if (step == 3) testing_game::GameDriver::sendKey(side->key, false);
            return false;
        }
        const auto at = tapTowards(forge, fx + side->dx, fy + side->dy);
        testing_game::tapEvery(*frame, 60, static_cast<int>(at.x), static_cast<int>(at.y));
        return false;
    }, [seen, key] {
        testing_game::GameDriver::sendKey(*key, false);
        seen->badge = Game::ui->crafting()->forgeText->get_visible();
    }, 1800);
    d.until("the crafting hint is closed", [] {
        if (Game::ui->messageWinOpen && testing_game::shownFully(Game::ui->messageWindow)) Game::ui->closeMessageWin();
        return !Game::ui->messageWinOpen;
    }).wait(10);
    auto held = std::make_shared<std::vector<runtime::Ref<game::Item>>>();
    d.then("a weapon and an ingredient in the bag", [seen, held] {
        auto weapon = GameData::addItem(runtime::make<game::Item>(game::ItemData::WEAPONS.front()));
        auto glass = GameData::addItem(runtime::make<game::Item>(named(game::ItemData::CRAFTINGS, "Plasma Glass")));
        *held = {weapon, glass};
        seen->weaponId = weapon->data->id;
        seen->savedBefore = slotSave().find("lifedrain") != std::string::npos;
        // A new hero may have less than the 15 MP one new property costs.
        GameData::maxMP = std::max(GameData::maxMP, 15);
        GameData::mp = GameData::maxMP;
        seen->mpBefore = GameData::mp;
        Game::ui->inventory()->updateItems();
    });
    // Each goes into its slot as a player puts it there: a tap on it in the strip chooses it, a
    // second tap uses it.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string what = i == 0 ? "the weapon" : "the ingredient";
        for (const char* tap : {"choose", "use"}) {
            auto at = std::make_shared<framework::Point>(-1, -1);
            // The strip slides in over real time: the tap waits until the icon stands still.
            d.until(what + " rests in the strip to " + tap, [held, i, at] {
                auto icon = stripIconOf((*held)[i]);
                if (!icon) return false;
                const auto now = testing_game::centreOnStage(icon, 48, 48);
                const bool still = now.x == at->x && now.y == at->y;
                *at = now;
                return still;
            });
            d.then(std::string("pointer down to ") + tap + " " + what, [at] {
                testing_game::GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
                testing_game::GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
            });
            d.then(std::string("pointer up to ") + tap + " " + what, [at] {
                testing_game::GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y));
            });
            d.wait(5);
        }
    }
    d.until("the result panel offers the enchantment", [] {
        return Game::ui->crafting()->resultsDetails->get_visible() &&
               testing_game::shownFully(Game::ui->crafting()->resultsDetails->craftButton);
    });
    testing_game::clickButton(d, "ENCHANT ITEM", [] { return Game::ui->crafting()->resultsDetails->craftButton; });
    d.until("the enchanted weapon is held", [seen] {
        return hasEnchantment(GameData::findHeldItem(nullptr, seen->weaponId), "lifedrain");
    });
    d.then("the settings tab, then the menu closes (which saves)", [] {
        Game::ui->openWindow(game::UI::WIN_SETTINGS);
        Game::ui->closeMenu();
    }).wait(10);
    ASSERT_EQ(d.play(), "");

    EXPECT_TRUE(seen->badge) << "the FORGE badge is up";
    EXPECT_FALSE(Game::ui->atForge) << "cleared when the menu closed";
    EXPECT_FALSE(seen->savedBefore);
    EXPECT_NE(slotSave().find("lifedrain"), std::string::npos) << "the save carries the new enchantment";
    EXPECT_EQ(GameData::mp, seen->mpBefore - 15);
}
