#pragma once
// A floor's forge as a player reaches it: taps walk the hero to an open cell beside the forge and
// a key walks him against it, which opens the menu on the crafting tab; items are then put into
// the crafting slots by tapping them in the inventory strip.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "game/data/Item.h"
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

namespace testing_game {

inline runtime::Ref<game::Forge> floorForge() {
    for (const auto& object : game::G::mapState->mapData->tileObjects)
        if (auto forge = object.cast<game::Forge>()) return forge;
    return nullptr;
}

// Where on the stage to tap so that the hero walks towards the cell (x, y): the cell itself when
// it shows clear of the HUD's bars, else the reachable cell near the hero that is nearest to it
// (the camera follows the hero, so the cell comes into the clear as he walks).
inline framework::Point tapTowardsForge(const runtime::Ref<game::Forge>& forge, int x, int y) {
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

inline runtime::Ref<game::ItemIcon> stripIconOf(const runtime::Ref<game::Item>& item) {
    for (const auto& entry : game::Game::ui->inventory()->itemScroller->currentItems)
        if (auto icon = entry.cast<game::ItemIcon>(); icon && icon->item.get() == item.get()) return icon;
    return nullptr;
}

// A click on an open cell beside the forge walks the hero there (the forge may stand against a
// wall on any side); the key towards the forge then walks him against it, until the crafting tab
// opens. `then` runs on that frame.
inline GameDriver& walkToForge(GameDriver& d, std::function<void()> then = {}) {
    auto frame = std::make_shared<int>(0);
    auto key = std::make_shared<SDL_Keycode>(SDLK_UP);
    return d.until("the forge opens the crafting tab", [frame, key] {
        if (game::Game::ui->craftingOpen) return true;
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
            if (step == 0) GameDriver::sendKey(side->key, true);
            else if (step == 3) GameDriver::sendKey(side->key, false);
            return false;
        }
        const auto at = tapTowardsForge(forge, fx + side->dx, fy + side->dy);
        tapEvery(*frame, 60, static_cast<int>(at.x), static_cast<int>(at.y));
        return false;
    }, [key, then] {
        GameDriver::sendKey(*key, false);
        if (then) then();
    }, 1800);
}

// On a floor that has a forge: walks the hero against it (`then` as walkToForge's) and closes the
// crafting hint its opening shows.
inline GameDriver& openForgeHintClosed(GameDriver& d, std::function<void()> then = {}) {
    d.until("the floor has a forge", [] { return floorForge() != nullptr; }, {}, 60);
    walkToForge(d, std::move(then));
    return d
        .until("the crafting hint is closed", [] {
            auto& ui = game::Game::ui;
            if (ui->messageWinOpen && shownFully(ui->messageWindow)) ui->closeMessageWin();
            return !ui->messageWinOpen;
        })
        .wait(10);
}

// Each item of `held` goes into its crafting slot as a player puts it there: a tap on it in the
// strip chooses it, a second tap uses it.
inline GameDriver& putIntoCraftingSlots(GameDriver& d, std::shared_ptr<std::vector<runtime::Ref<game::Item>>> held,
                                        std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::string what = "item " + std::to_string(i + 1);
        for (const char* tap : {"choose", "use"}) {
            auto at = std::make_shared<framework::Point>(-1, -1);
            // The strip slides in over real time: the tap waits until the icon stands still.
            d.until(what + " rests in the strip to " + tap, [held, i, at] {
                auto icon = stripIconOf((*held)[i]);
                if (!icon) return false;
                const auto now = centreOnStage(icon, 48, 48);
                const bool still = now.x == at->x && now.y == at->y;
                *at = now;
                return still;
            });
            d.then(std::string("pointer down to ") + tap + " " + what, [at] {
                GameDriver::press(static_cast<int>(at->x), static_cast<int>(at->y));
            });
            d.untilLetGo(std::string("pointer up to ") + tap + " " + what);
            d.wait(5);
        }
    }
    return d;
}

}  // namespace testing_game
