// The real game, headless, where figures and names grow: the battle window of every monster at
// every new game plus up to 40, the names of every item in the compare screen's panels, the bars'
// figures from 1 to the cap, the gem shop's prices up to the cap, the loot tab's gem counters, and
// the hotkey bar under the menu on a 16:10 screen with the large interface. Each is looked at in a
// picture in the build folder (game_kit_tests-pictures/room-*.png).
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/floor/Monster.h"
#include "game/floor/Tile.h"
#include "game/kit/BasicProgressBar.h"
#include "game/kit/ItemDetails.h"
#include "game/town/UIGemShop.h"
#include "game/ui/EnemyDetailsWindow.h"
#include "game/ui/HPMPHud.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/LootDetails.h"
#include "game/ui/LootGemCounter.h"
#include "game/ui/UIButtonPanel.h"
#include "game/ui/UICompareEquipped.h"
#include "tests/game/ItemNameRoom.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/TextsInWindows.h"
#include "tests/support/TestPictures.h"

using game::GameData;
using game::MonsterData;
using testing_game::GameDriver;

namespace {

game::UI* roomUi() { return game::Game::ui.get(); }
game::MapState* roomMap() { return game::G::mapState.get(); }

void roomPointer(Uint32 type, const framework::Point& at) {
    GameDriver::sendPointer(type, static_cast<int>(at.x), static_cast<int>(at.y));
}

std::string roomPicture(const std::string& name) { return testing_support::pictureFile("room-" + name + ".png"); }

// A free tile beside the hero with the monster of `id` on it, or null.
game::Tile* roomMonsterBesideHero(int id) {
    const int hx = roomMap()->hero->lev_x, hy = roomMap()->hero->lev_y;
    for (int r = 2; r >= 1; --r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::abs(dx) + std::abs(dy) != r) continue;
                game::Tile* t = roomMap()->mapData->tileAt(hx + dx, hy + dy);
                if (!t || t->wall || t->hole || t->hidden || t->fakeWall || t->tObj || !t->isAGoodPath()) continue;
                auto monster = runtime::make<game::Monster>(t, id);
                t->tObj = monster;
                roomMap()->mapData->tileObjects.push_back(monster);
                roomMap()->addToObjectRow(t->lev_y, monster);
                return t;
            }
    return nullptr;
}

framework::Point roomTileCentre(const game::Tile* t) {
    auto p = roomMap()->mapCanvas->localToGlobal(runtime::make<framework::Point>((t->lev_x + 0.5) * game::C::TILE_SIZE,
                                                                              (t->lev_y + 0.5) * game::C::TILE_SIZE));
    return framework::Point(p->x, p->y);
}

// The faults of the battle window for every monster of the table, boss or not, at new game plus n.
std::vector<std::string> battleWindowFaults(int n) {
    std::vector<std::string> faults;
    MonsterData::createMonsters();
    MonsterData::adjustForNewGamePlus(n);
    static game::Tile tile{1, 1};
    auto win = roomUi()->enemyDetailsWindow;
    for (const auto& data : MonsterData::MONSTERS)
        for (bool boss : {false, true}) {
            auto monster = runtime::make<game::Monster>(&tile, data->id, boss);
            monster->isBoss = boss;
            win->setMonster(monster);
            for (const auto& f : testing_game::checkTexts(win, game::Game::scaleFactor, {}).faults)
                faults.push_back("new game plus " + std::to_string(n) + ", " + data->name.str() + ": " + f);
        }
    return faults;
}

// How far inside its bar the HP figure is drawn, at its left and its right end, in interface pixels.
std::pair<double, double> hpFigureInside() {
    auto bar = testing_game::frameBox(roomUi()->hpmpHud->largeHealth);
    auto* hud = roomUi()->hpmpHud.get();
    auto a = hud->largeHealth->localToGlobal(runtime::make<framework::Point>(0, 0));
    auto b = hud->largeHealth->localToGlobal(runtime::make<framework::Point>(game::HPMPHud::BAR_WIDTH, 0));
    const double s = (b->x - a->x) / game::HPMPHud::BAR_WIDTH;
    testing_game::StageBox text;
    text.add(testing_game::drawnBox(hud->hpText->staticBitmap));
    (void)bar;
    return {(text.left - a->x) / s, (b->x - text.right) / s};
}

// The play's end: once the hero is free he walks down a while and Escape opens the menu.
GameDriver& roomWalkThenOpenTheMenu(GameDriver& d) {
    return d.until("the hero is free", [] { return testing_game::heroFree(); })
        .hold(SDLK_DOWN, 12)
        .until("the hero stops", [] { return testing_game::heroFree(); })
        .tap(SDLK_ESCAPE)
        .until("the menu opens", [] { return roomUi()->menuOpen; });
}

// What was found, a line each.
std::string roomLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

}  // namespace

// Floor 0 at new game plus 20: a monster held under the pointer shows its battle window, laid out
// from what it holds; every monster of the table, boss or not, at new game plus 0 to 40 keeps its
// texts inside that window, apart, and off its icons. The bars write every figure from 1 to the cap
// at least 2 px inside their ends. The compare screen shows "Golden King's Armor" whole, and of
// every item's name only what cannot fit its row is shortened. Then the hero walks and opens the menu.
TEST(TextRoomPlay, BattleWindowBarsAndNamesHoldWhatTheyShow) {
    auto faults = std::make_shared<std::vector<std::string>>();
    auto tile = std::make_shared<game::Tile*>(nullptr);
    auto barEnds = std::make_shared<std::vector<std::string>>();
    auto names = std::make_shared<std::vector<std::string>>();
    auto nameShown = std::make_shared<std::string>();
    GameDriver d("room-battle");
    testing_game::playToTown(d);
    d.then("the slot is at new game plus 20, its monsters scaled", [] {
        GameData::newGamePlusNum = 20;
        MonsterData::createMonsters();
        MonsterData::adjustForNewGamePlus();
    });
    testing_game::walkToFloorZero(d);
    d.then("the demon beside the hero, the pointer held on it", [tile] {
        *tile = roomMonsterBesideHero(MonsterData::DEMON_ID);
        ASSERT_TRUE(*tile);
        roomPointer(SDL_MOUSEMOTION, roomTileCentre(*tile));
        roomPointer(SDL_MOUSEBUTTONDOWN, roomTileCentre(*tile));
    });
    d.until("its battle window shows", [] {
         auto w = roomUi()->enemyDetailsWindow;
         return w->showing && w->monster && w->monster->data->id == MonsterData::DEMON_ID && w->get_x() >= w->SHOWN_X;
     }, [tile] { roomPointer(SDL_MOUSEBUTTONUP, roomTileCentre(*tile)); }, 180)
        .wait(2)
        .then("the demon's window looked at", [faults] {
            GameDriver::writePng(GameDriver::drawStage(), roomPicture("battle-demon-ngp20"));
            for (const auto& f : testing_game::checkTexts(roomUi()->enemyDetailsWindow, game::Game::scaleFactor, {}).faults)
                faults->push_back("held demon: " + f);
        })
        .then("every monster at new game plus 0 to 40", [faults] {
            for (int n : {0, 5, 7, 12, 20, 40})
                for (const auto& f : battleWindowFaults(n)) faults->push_back(f);
            MonsterData::createMonsters();
            MonsterData::adjustForNewGamePlus(40);
            static game::Tile at{1, 1};
            auto demon = runtime::make<game::Monster>(&at, MonsterData::DEMON_ID, true);
            roomUi()->enemyDetailsWindow->setMonster(demon);
        })
        .wait(1)
        .shotTo(roomPicture("battle-demon-ngp40"))
        .then("the table back at new game plus 20", [] {
            MonsterData::createMonsters();
            MonsterData::adjustForNewGamePlus();
            roomUi()->enemyDetailsWindow->hide();
        });
    // The bars, from one digit to the cap, and at every width near the bar's limit.
    d.then("every figure on the HP bar", [barEnds] {
        std::vector<int> values;
        for (long long v = 1; v <= INT_MAX; v = v * 10 + 7) values.push_back(static_cast<int>(v));
        for (int v = 9990; v <= 10100; ++v) values.push_back(v);
        for (int v = 99990; v <= 100100; ++v) values.push_back(v);
        values.push_back(INT_MAX);
        for (int max : values) {
            for (int hp : {1, max / 2, max}) {
                GameData::maxHP = max;
                GameData::hp = hp;
                roomUi()->updateHPMPExp();
                const auto [left, right] = hpFigureInside();
                if (left < 2 || right < 2)
                    barEnds->push_back(roomUi()->hpmpHud->hpText->text.str() + " is " + std::to_string(left) + " / " +
                                       std::to_string(right) + " px inside");
            }
        }
        GameData::maxHP = GameData::hp = 116116;
        roomUi()->updateHPMPExp();
    });
    d.wait(1).shotTo(roomPicture("bars-at-limit"));
    d.then("the bars back", [] {
        GameData::maxHP = GameData::hp = 100;
        roomUi()->updateHPMPExp();
    });
    // Names in the compare screen.
    d.then("the compare screen for Golden King's Armor", [] {
        roomUi()->openCompareScreen(runtime::make<game::Item>(testing_game::itemNamed("Golden King's Armor")));
    });
    d.until("it is shown", [] { return roomUi()->compareOpen && testing_game::shownFully(roomUi()->compareScreen()); })
        .wait(15)
        .then("its names read", [names, nameShown] {
            auto screen = roomUi()->compareScreen();
            *nameShown = screen->selItemDetails->nameText->text.str();
            GameDriver::writePng(GameDriver::drawStage(), roomPicture("compare-golden-kings-armor"));
            for (const auto& panel : {screen->selItemDetails, screen->equippedDetails1}) {
                const auto before = panel->item;
                for (const auto& data : game::ItemData::ALL_ITEMS) {
                    panel->set_item(runtime::make<game::Item>(data));
                    const auto& name = panel->nameText;
                    const std::string shown = name->text.str();
                    const bool cut = shown != data->name.str();
                    const bool fitsSmall = game::ItemDetails::lineEnd(*game::TextSprite::MEDIEVAL_SANS_14,
                                                                      data->name.str()) <= name->textWidth;
                    if (cut && fitsSmall)
                        names->push_back(data->name.str() + " shortened to " + shown + " in the " +
                                         std::to_string(panel->winWidth) + "-wide panel");
                    const double over = testing_game::drawnColumns(name).overlap(testing_game::drawnPrice(*panel));
                    const double gap = testing_game::drawnPrice(*panel).left - testing_game::drawnColumns(name).right;
                    if (over > 0 || gap < 2)
                        names->push_back(data->name.str() + " comes " + std::to_string(gap) + " px from its price");
                }
                panel->set_item(before);
            }
        });
    testing_game::clickButton(d, "Back", [] { return roomUi()->compareScreen()->closeButton; });
    d.until("the compare screen has gone", [] { return !roomUi()->compareOpen; });
    roomWalkThenOpenTheMenu(d);
    ASSERT_EQ(d.play(), "");
    EXPECT_TRUE(faults->empty()) << roomLines(*faults);
    EXPECT_TRUE(barEnds->empty()) << roomLines(*barEnds);
    EXPECT_EQ(*nameShown, "Golden King's Armor");
    EXPECT_TRUE(names->empty()) << roomLines(*names);
}

namespace {

// How far inside its button each of the gem shop's price tags is drawn (the least of its sides),
// in interface pixels.
double priceTagRoom(std::string* which) {
    auto shop = roomUi()->gemShop();
    double least = 1e9;
    for (const auto& tag : {shop->hpCostSprite, shop->mpCostSprite, shop->attackCostSprite, shop->defenseCostSprite,
                            shop->magicCostSprite}) {
        auto button = testing_game::holderOf<game::BasicButton>(tag);
        testing_game::StageBox drawn;
        for (int i = 0; i < tag->get_numChildren(); ++i) {
            auto child = tag->getChildAt(i);
            if (auto t = child.cast<game::TextSprite>()) drawn.add(testing_game::drawnBox(t->staticBitmap));
            else if (auto b = child.cast<framework::Bitmap>()) drawn.add(testing_game::drawnBox(b));
        }
        const auto edge = testing_game::frameBox(button);
        const double s = game::Game::scaleFactor;
        const double room = std::min({drawn.left - edge.left, edge.right - drawn.right}) / s;
        if (room < least) {
            least = room;
            if (which) *which = std::to_string(static_cast<int>(room)) + " px beside the price in " + button->get_name().str();
        }
    }
    return least;
}

}  // namespace

// On a 1440 x 900 screen with the large interface: the gem shop's prices, bought up from seven
// digits and at the cap, stay inside their buttons; the loot tab's HP and MP gem counters of 20, 99
// and the cap keep their bonus clear of the next gem; the menu and the run summary, which reach
// over the hotkey bar there, hide it (and its items button) while they are open, and it comes
// back whole when they close. Then the hero walks and opens the menu.
TEST(TextRoomPlay, PricesCountersAndTheHotkeyBarOnA16By10Screen) {
    auto room = std::make_shared<std::vector<std::string>>();
    auto loot = std::make_shared<std::vector<std::string>>();
    auto bar = std::make_shared<std::vector<std::string>>();
    GameDriver d("room-16-10");
    testing_game::playToTown(d);
    d.then("the player makes the window 1440x900", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 1440, 900); })
        .until("the notice is up", [] { return roomUi()->resizeScreenOpen; })
        .wait(5)
        .click(720, 450)
        .until("the game is laid out at 1440x900", [] {
            return !roomUi()->resizeScreenOpen && game::Game::screenWidth == 1440 && testing_game::heroFree();
        });
    // The gem shop, as the salesman opens it, with prices of seven digits and at the cap.
    d.then("gold at the cap, prices of seven digits and at the cap; the gem shop opened", [] {
        GameData::gold = INT_MAX;
        GameData::hpGemCost = 6567000;
        GameData::mpGemCost = 9876500;
        GameData::attGemCost = GameData::defGemCost = GameData::magGemCost = 2147483600;
        roomUi()->openGemShop();
    });
    d.until("the gem shop is shown", [] { return roomUi()->gemShopOpen && testing_game::shownFully(roomUi()->gemShop()); });
    testing_game::clickButton(d, "the HP gem", [] { return roomUi()->gemShop()->getChildByName("0").cast<game::BasicButton>(); });
    d.until("the HP gem is bought", [] { return GameData::hpGemCost == 9850500; })
        .wait(5)
        .then("the prices looked at", [room] {
            std::string which;
            if (priceTagRoom(&which) < game::UIGemShop::PRICE_MARGIN - 1) room->push_back(which);
            GameDriver::writePng(GameDriver::drawStage(), roomPicture("gem-shop-prices"));
            for (const auto& f : testing_game::checkTexts(roomUi()->gemShop(), game::Game::scaleFactor, testing_game::meantOverlaps()).faults)
                room->push_back(f);
        });
    testing_game::clickButton(d, "Close", [] {
        auto shop = roomUi()->gemShop();
        for (int i = shop->get_numChildren() - 1; i >= 0; --i)
            if (auto b = shop->getChildAt(i).cast<game::BasicButton>()) return b;
        return runtime::Ref<game::BasicButton>();
    });
    d.until("the gem shop has closed", [] { return !roomUi()->gemShopOpen; }).wait(10);
    // The loot tab, opened from the menu.
    for (int gems : {20, 99, INT_MAX}) {
        const std::string n = gems == INT_MAX ? "the cap" : std::to_string(gems);
        d.then(n + " HP and MP gems this run", [gems] {
            GameData::hpGemsThisRun = GameData::mpGemsThisRun = gems;
        });
        d.tap(SDLK_i).until("the menu is open", [] { return roomUi()->menuOpen && testing_game::shownFully(roomUi()->UIWinHolder); });
        d.then("the hotkey bar under the menu", [bar] {
            if (roomUi()->hotkeys->get_visible() || roomUi()->itemsButton->get_visible())
                bar->push_back("the hotkey bar shows under the open menu");
        });
        testing_game::clickButton(d, "the loot tab", [] { return roomUi()->panel()->statsButton; });
        d.until("the loot tab shows", [] { return roomUi()->currentLootOpen; }).wait(15).then("its counters looked at", [loot, gems, n] {
            if (gems == 99 || gems == INT_MAX)
                GameDriver::writePng(GameDriver::drawStage(), roomPicture("loot-gems-" + std::string(gems == 99 ? "99" : "cap")));
            for (const auto& f : testing_game::checkTexts(roomUi()->lootDetails(), game::Game::scaleFactor, testing_game::meantOverlaps()).faults)
                loot->push_back(n + ": " + f);
        });
        d.tap(SDLK_ESCAPE).until("the menu has closed", [] { return !roomUi()->menuOpen; }).wait(15).then("the bar back", [bar] {
            if (!roomUi()->hotkeys->get_visible() || !roomUi()->itemsButton->get_visible())
                bar->push_back("the hotkey bar stays hidden after the menu closed");
        });
    }
    d.then("the run summary opened", [] { roomUi()->openEscapeLoot(); })
        .until("it is shown", [] { return roomUi()->escapeLootOpen && testing_game::shownFully(roomUi()->escapeLootWindow); })
        .wait(5)
        .then("the bar under it", [bar] {
            if (roomUi()->hotkeys->get_visible()) bar->push_back("the hotkey bar shows under the run summary");
            GameDriver::writePng(GameDriver::drawStage(), roomPicture("summary-16-10"));
        });
    testing_game::clickButton(d, "Close of the summary", [] { return testing_game::firstButtonOf(roomUi()->escapeLootWindow); });
    d.until("the summary has closed", [] { return !roomUi()->escapeLootOpen; })
        .wait(40)
        .then("the bar whole again", [bar] {
            if (!roomUi()->hotkeys->get_visible()) bar->push_back("the hotkey bar stays hidden after the summary");
            GameDriver::writePng(GameDriver::drawStage(), roomPicture("town-16-10"));
        });
    roomWalkThenOpenTheMenu(d);
    ASSERT_EQ(d.play(), "");
    EXPECT_TRUE(room->empty()) << roomLines(*room);
    EXPECT_TRUE(loot->empty()) << roomLines(*loot);
    EXPECT_TRUE(bar->empty()) << roomLines(*bar);
}
