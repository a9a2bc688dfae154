// The real game, headless: every window a player can open in a run, staged as the game opens it,
// at the default size (960 x 540), at 1440 x 900 with the large interface and at 1111 x 613 with
// the small one, each at new game plus 0 with a first play's figures and at new game plus 20 with
// every figure at the cap a save holds. In each, every text stays inside the window it sits in,
// meets no other text and lies over no icon, but where the window's own layout puts it there on
// purpose (the rules below, each with its reason). The hero then walks and opens the menu.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/floor/Monster.h"
#include "game/floor/Tile.h"
#include "game/kit/BasicProgressBar.h"
#include "game/kit/ItemIcon.h"
#include "game/town/UIBestiary.h"
#include "game/town/UIGemShop.h"
#include "game/town/UIMuseum.h"
#include "game/town/UIShop.h"
#include "game/town/SkillTreeMenu.h"
#include "game/kit/YesNoWindow.h"
#include "game/ui/MapWindow.h"
#include "game/ui/ActiveEffectsWindow.h"
#include "game/ui/EnemyDetailsWindow.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/UICompareEquipped.h"
#include "game/ui/UIEscapeLoot.h"
#include "game/ui/UIMoreStatsWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/TextsInWindows.h"
#include "tests/support/TestPictures.h"

namespace texts_in_windows_play {

using game::GameData;
using testing_game::DrawnPiece;
using testing_game::GameDriver;
using testing_game::MeantOverlap;

namespace {

game::UI* windowsUi() { return game::Game::ui.get(); }

struct Size {
    int width, height;
    bool large;
    std::string name() const {
        return std::to_string(width) + "x" + std::to_string(height) + (large ? " large" : " small");
    }
};

// One window as the game opens and closes it, and the part of the display tree it shows.
struct Staged {
    std::string name;
    std::function<void()> open;
    std::function<runtime::Ref<framework::DisplayObject>()> root;
    std::function<void()> close;
    std::function<bool()> closed;
    // Frames its opening takes to settle.
    int settle = 20;
    // What it waits for before it settles, if anything.
    std::function<bool()> ready = [] { return true; };
    // The player's steps that open it, where it opens from a press rather than by `open`.
    std::function<void(GameDriver&)> pressed = nullptr;
};

struct Seen {
    std::map<std::string, std::vector<std::string>> faults;
    std::set<std::string> meant;
    int windows = 0, texts = 0;
};


// Every figure a save can hold at its cap, at new game plus 20; or a first play's figures.
void setFigures(bool capped) {
    // Every first-time hint seen and closed already, as after a player's first visits.
    GameData::messageWins.assign(GameData::NUM_MESSAGE_WINS, true);
    GameData::newGamePlusNum = capped ? 20 : 0;
    game::MonsterData::createMonsters();
    game::MonsterData::adjustForNewGamePlus();
    if (capped) {
        GameData::gold = INT_MAX;
        GameData::hpGemCost = GameData::mpGemCost = GameData::attGemCost = GameData::defGemCost =
            GameData::magGemCost = 2147483600;
        GameData::maxHP = GameData::hp = GameData::maxMP = GameData::mp = INT_MAX;
        GameData::exp = INT_MAX - 1;
        GameData::nextLevelAt = INT_MAX;
        GameData::level = 9999;
        GameData::hpGemsThisRun = GameData::mpGemsThisRun = GameData::attGemsThisRun = GameData::defGemsThisRun =
            GameData::magGemsThisRun = INT_MAX;
        GameData::expThisRun = INT_MAX;
        GameData::runStartGold = 0;
        GameData::runStartLevel = 1;
        GameData::shopsFoundThisRun = INT_MAX;
        GameData::skillPoints = INT_MAX;
    } else {
        GameData::gold = 1234;
        GameData::hpGemCost = GameData::mpGemCost = GameData::attGemCost = GameData::defGemCost =
            GameData::magGemCost = 700;
        GameData::hpGemsThisRun = 3;
        GameData::mpGemsThisRun = 2;
        GameData::attGemsThisRun = GameData::defGemsThisRun = GameData::magGemsThisRun = 1;
        GameData::expThisRun = 250;
        GameData::runStartGold = 1000;
    }
    // The town shop's stock, and items of the longest names and a stack of potions in the pack.
    game::G::mapState->setShopInventory();
    GameData::items.clear();
    std::vector<runtime::Ref<game::ItemData>> byName(game::ItemData::ALL_ITEMS.begin(), game::ItemData::ALL_ITEMS.end());
    std::stable_sort(byName.begin(), byName.end(),
                     [](const auto& a, const auto& b) { return a->name.str().size() > b->name.str().size(); });
    for (std::size_t i = 0; i < 8 && i < byName.size(); ++i) GameData::addItem(runtime::make<game::Item>(byName[i]));
    for (const auto& data : game::ItemData::ALL_ITEMS)
        if (data->type == game::ItemData::TYPE_CONSUMABLE && data->id != 1) {
            GameData::addItem(runtime::make<game::Item>(data), 99);
            break;
        }
    GameData::bestiaryMonsterIDs.clear();
    for (const auto& data : game::MonsterData::MONSTERS) GameData::bestiaryMonsterIDs.push_back(data->id);
    std::sort(GameData::bestiaryMonsterIDs.begin(), GameData::bestiaryMonsterIDs.end());
    windowsUi()->updateHPMPExp();
    windowsUi()->updateGold();
}

// The monster of the table with the widest figures: the demon.
runtime::Ref<game::MonsterData> widestMonster() { return game::MonsterData::findDataWithID(game::MonsterData::DEMON_ID); }

// An equipment item of the table with a long name.
runtime::Ref<game::Item> longNamedArmour() {
    runtime::Ref<game::ItemData> best;
    for (const auto& data : game::ItemData::ALL_ITEMS)
        if (data->slot >= 0 && data->slot < 8 && (!best || data->name.str().size() > best->name.str().size())) best = data;
    return runtime::make<game::Item>(best);
}

std::vector<Staged> windows() {
    using game::UI;
    auto menuTab = [](int tab, const std::string& name) {
        return Staged{name, [tab] {
                          if (!windowsUi()->menuOpen) windowsUi()->openMenu();
                          windowsUi()->openWindow(tab);
                          if (tab == UI::WIN_BESTIARY && windowsUi()->bestiaryWin)
                              windowsUi()->bestiaryWin->selectMonster(widestMonster());
                      },
                      [] { return windowsUi()->UIWinHolder; }, [] {}, [] { return true; },
                      // The bestiary's list glides to the chosen monster for 0.8 s.
                      tab == UI::WIN_BESTIARY ? 60 : 20};
    };
    std::vector<Staged> all = {
        menuTab(UI::WIN_EQUIPMENT, "menu: equipment"),
        menuTab(UI::WIN_CRAFTING, "menu: crafting"),
        menuTab(UI::WIN_LOOT, "menu: loot this run"),
        menuTab(UI::WIN_SETTINGS, "menu: settings"),
        menuTab(UI::WIN_BESTIARY, "menu: bestiary"),
        {"menu closed", [] { windowsUi()->closeMenu(); }, [] { return nullptr; }, [] {}, [] { return !windowsUi()->menuOpen; }, 0},
        {"museum", [] { windowsUi()->openMuseum(); }, [] { return windowsUi()->UIWinHolder; }, [] { windowsUi()->closeMuseum(); },
         [] { return !windowsUi()->museumOpen; }},
        {"shop", [] { windowsUi()->openShop(); }, [] { return windowsUi()->UIWinHolder; }, [] { windowsUi()->closeShop(); },
         [] { return !windowsUi()->shopOpen; }},
        {"gem shop", [] { windowsUi()->openGemShop(); }, [] { return windowsUi()->gemShop(); }, [] { windowsUi()->closeGemShop(); },
         [] { return !windowsUi()->gemShopOpen; }},
        {"run summary", [] { windowsUi()->openEscapeLoot(); }, [] { return windowsUi()->escapeLootWindow; },
         [] { windowsUi()->closeEscapeLoot(); }, [] { return !windowsUi()->escapeLootOpen; }},
        {"more stats", [] { windowsUi()->openMoreStatsWin(); }, [] { return windowsUi()->moreStatsWindow; },
         [] { windowsUi()->closeMoreStatsWin(); }, [] { return !windowsUi()->moreStatsOpen; }},
        {"active effects", [] { windowsUi()->openActiveEffects(); }, [] { return windowsUi()->activeEffectsWindow(); },
         [] { windowsUi()->closeActiveEffects(); }, [] { return !windowsUi()->activeEffectsOpen; }},
        {"hotkey editor", [] { windowsUi()->openHotkeyWindow(); }, [] { return windowsUi()->hotkeys; },
         [] { windowsUi()->closeHotkeyWindow(); }, [] { return !windowsUi()->hotkeysOpen; }},
        {"compare", [] { windowsUi()->openCompareScreen(longNamedArmour()); }, [] { return windowsUi()->compareScreen(); },
         [] { windowsUi()->closeCompareScreen(); }, [] { return !windowsUi()->compareOpen; }},
        {"enemy details",
         [] {
             static game::Tile tile{1, 1};
             auto monster = runtime::make<game::Monster>(&tile, game::MonsterData::DEMON_ID, true);
             windowsUi()->enemyDetailsWindow->setMonster(monster);
             windowsUi()->enemyDetailsWindow->show();
         },
         [] { return windowsUi()->enemyDetailsWindow; }, [] { windowsUi()->enemyDetailsWindow->hide(); },
         [] { return windowsUi()->enemyDetailsWindow->get_alpha() <= 0; }, 40},
        {"map", [] { windowsUi()->openMap(); }, [] { return windowsUi()->mapWindow; }, [] { windowsUi()->closeMap(); },
         [] { return !windowsUi()->mapOpen; }},
        {"exit question", {}, [] { return windowsUi()->exitYesNoWin; },
         [] {
             windowsUi()->exitCancel();
             windowsUi()->closeMenu();
         },
         [] { return !windowsUi()->yesNoWinOpen && !windowsUi()->menuOpen; }, 20, [] { return true; },
         [](GameDriver& d) {
             // The cover of the window before takes a press until it has faded out.
             d.until("no cover left over the town", [] {
                 return !testing_game::onStage(windowsUi()->overBlack) && !testing_game::onStage(windowsUi()->overBlack2);
             }, {}, 120);
             testing_game::askExitToTitle(d);
         }},
        {"level-up choice", [] { windowsUi()->showStatChooseMenu(); }, [] { return windowsUi()->statChooseMenu; },
         [] {
             // As a choice does: the ring goes and the game goes on.
             windowsUi()->closeStatChooseMenu();
             game::G::pauseGame.clear();
         },
         [] { return !windowsUi()->chooseMenuOpen; }},
        {"skill tree", [] { windowsUi()->openSkillTree(true); }, [] { return windowsUi()->skillTreeMenu; },
         [] { windowsUi()->closeSkillTree(); }, [] { return !windowsUi()->skillTreeOpen; }, 20,
         [] { return windowsUi()->skillTreeMenu && !windowsUi()->skillTreeMenu->building; }},
        {"options", [] { windowsUi()->openOptions(); }, [] { return windowsUi()->optionsWindow; }, [] { windowsUi()->closeOptions(true); },
         [] { return !windowsUi()->settingsOpen; }},
    };
    return all;
}

std::string fileName(std::string name) {
    for (char& c : name)
        if (c == ' ' || c == ':') c = '-';
    return name;
}

void checkStaged(const std::string& where, const Staged& w, Seen& seen) {
    auto root = w.root();
    if (!root) return;
    const auto result = testing_game::checkTexts(root, game::Game::scaleFactor, testing_game::meantOverlaps());
    ++seen.windows;
    seen.texts += static_cast<int>(result.texts.size());
    for (const auto& f : result.faults) seen.faults[where + " " + w.name].push_back(f);
    for (const auto& m : result.meant) seen.meant.insert(m);
}

void stageAll(GameDriver& d, const Size& size, const std::shared_ptr<Seen>& seen) {
    for (bool capped : {false, true}) {
        const std::string where = size.name() + (capped ? ", new game plus 20 at the caps" : ", new game plus 0");
        d.then("figures for " + where, [capped] { setFigures(capped); });
        for (const Staged& w : windows()) {
            if (w.pressed) w.pressed(d);
            else d.then("open " + w.name, w.open);
            d.until(w.name + " is made", w.ready).wait(w.settle);
            d.then("check " + w.name + " at " + where, [w, where, seen, size, capped] {
                checkStaged(where, w, *seen);
                if (capped && w.root())
                    GameDriver::writePng(GameDriver::drawStage(),
                                         testing_support::pictureFile("texts-" + std::to_string(size.width) + "-" +
                                                                      fileName(w.name) + ".png"));
            });
            d.then("close " + w.name, w.close).until(w.name + " has closed", w.closed).wait(2);
            if (w.name.rfind("menu: ", 0) != 0)
                d.until("the game goes on after " + w.name, [] { return !game::G::pauseGame; }, {}, 120);
        }
    }
}

}  // namespace

TEST(TextsInWindowsPlay, EveryWindowAtThreeSizesAndAtTheCapsKeepsItsTextsApartAndInside) {
    auto seen = std::make_shared<Seen>();
    GameDriver d("texts-in-windows");
    testing_game::playToTown(d);
    const Size sizes[] = {{960, 540, false}, {1440, 900, true}, {1111, 613, false}};
    for (const Size& size : sizes) {
        if (size.width != 960) {
            d.then("the player makes the window " + size.name(),
                   [size] { SDL_SetWindowSize(SDL_GetWindowFromID(1), size.width, size.height); })
                .until("the notice is up", [] { return windowsUi()->resizeScreenOpen; })
                .wait(5)
                .click(size.width / 2, size.height / 2)
                .until("the game is laid out at " + size.name(),
                       [size] { return !windowsUi()->resizeScreenOpen && game::Game::screenWidth == size.width; });
            d.then("the interface made " + std::string(size.large ? "large" : "small"), [size] {
                 if (GameData::guiSizeLarge == size.large) return;
                 GameData::guiSizeLarge = size.large;
                 game::G::mapState->changeGUISize();
             })
                .until("the interface is laid out", [] {
                    return !game::G::mapState->changingGUISize && !windowsUi()->loadingScreenOpen;
                })
                .wait(5);
        }
        stageAll(d, size, seen);
    }
    d.then("a first play's figures again", [] { setFigures(false); })
        .hold(SDLK_DOWN, 20)
        .until("the hero stops", [] { return testing_game::heroFree(); })
        .tap(SDLK_ESCAPE)
        .until("the menu opens over the walked town", [] { return windowsUi()->menuOpen; });
    EXPECT_EQ(d.play(), "");
    EXPECT_EQ(seen->windows, 3 * 2 * 19);
    EXPECT_GT(seen->texts, 1000);
    std::string all;
    for (const auto& [where, faults] : seen->faults)
        for (const auto& f : faults) all += where + ": " + f + "\n";
    EXPECT_TRUE(all.empty()) << all;
    for (const auto& m : seen->meant) std::printf("meant overlap: %s\n", m.c_str());
}

}  // namespace texts_in_windows_play
