// Input that comes twice, or between two states, in the real game with injected native input.
// A question answers once: "Yes" or "No" clicked twice, each press held as a player's and the
// second going down 1, 2, 4 or 10 frames after the first comes up, runs its answer once (the stairs' "No" steps the hero back once, the escape wings'
// "Yes" spends one pair and flies once, "Quit Run" and "Exit To Title" leave once, a slot is
// deleted once), and the second click of a double click on a closing window's button lands
// nowhere (the beat-the-demon message's OK leaves the new-game-plus message up, a gem button
// clicked while the gem shop closes sells nothing). A buy button clicked twice buys twice when
// each click pays at its own moment (the gem shop, the shop's "Buy One"). Escape and I
// pressed in every scene and transition from the title to a finished run, from the hero's fall to
// the town's return, under the level-up ring and under the resize notice open no menu that is not
// drawn, and the scene goes on to its end. The ring of a level-up or a choice gem takes one click
// and its second walks the hero nowhere, while the menu or a chest taken at once after a choice
// answers at once; a double click on a skill node spends one point, on the forge's "ENCHANT ITEM"
// one enchantment, in the museum one donation. A double click on the minimap, a hotkey slot holding
// Transmute or the hotkey editor's button leaves the window it opens up, and one on a desk the
// diary its step opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/battle/Battle.h"
#include "game/battle/BattleRandom.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/Chest.h"
#include "game/floor/SpecialFloors.h"
#include "game/floor/Stairs.h"
#include "game/floor/Tile.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/map/MapTravel.h"
#include "game/floor/StatGem.h"
#include "game/town/UIGemShop.h"
#include "game/town/UIShop.h"
#include "game/town/UIMuseum.h"
#include "game/town/CraftingResultDetails.h"
#include "game/town/UICrafting.h"
#include "game/ui/ItemInventory.h"
#include "game/data/Enchantment.h"
#include "game/town/SkillNode.h"
#include "game/town/SkillTreeMenu.h"
#include "game/kit/ItemIcon.h"
#include "game/root/UI.h"
#include "game/root/UILevelUp.h"
#include "game/root/UIChooseFloor.h"
#include "game/root/UIModals.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/MiniMap.h"
#include "game/ui/UIEquipment.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/UIButtonPanel.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/ForgeWalk.h"
#include "tests/game/GameDriver.h"
#include "tests/game/ItemNameRoom.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/PressThrough.h"
#include "tests/support/TestPictures.h"

using game::G;
using game::GameData;
using game::YesNoWindow;
using runtime::Ref;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace double_input {

using testing_game::answerButton;
using testing_game::questionShown;

game::MapState* scene() { return G::mapState.get(); }
game::UI* root() { return game::Game::ui.get(); }

// Frames between the first click's up and the second's down of a double click, each press held as
// a player's (GameDriver::PRESS_FRAMES): the second comes 1, 2, 4 and 10 frames after the first
// (a question fades out over 12).
constexpr int GAPS[] = {1, 2, 4, 10};

// A click at (x, y): the pointer moves there and goes down, and comes up as a player's press does.
void clickAt(int x, int y, int hold = GameDriver::PRESS_FRAMES) { GameDriver::press(x, y, hold); }

// A step that clicks and waits until the press comes up: what follows sees what the click did.
GameDriver& clickStep(GameDriver& d, const std::string& what, std::function<void()> click) {
    return d.then(what, std::move(click)).untilLetGo("the click comes up (" + what + ")");
}

// Two clicks at the point where() gives when the first is made, the second going down `gap`
// frames after the first comes up.
GameDriver& doubleClickAt(GameDriver& d, const std::string& what, std::function<framework::Point()> where, int gap) {
    auto at = std::make_shared<framework::Point>();
    // The player aims the first at what stands.
    d.until("the windows stand before " + what, GameDriver::windowsStand, {}, 120);
    clickStep(d, "click " + what + ", first of two " + std::to_string(gap) + " frames apart", [where, at] {
        *at = where();
        clickAt(static_cast<int>(at->x), static_cast<int>(at->y));
    });
    if (gap > 1) d.wait(gap - 1);
    return clickStep(d, "click " + what + " again", [at] { clickAt(static_cast<int>(at->x), static_cast<int>(at->y)); });
}

// Two clicks on the centre of the button pick() gives when the first is made, `gap` frames apart.
GameDriver& doubleClick(GameDriver& d, const std::string& what, std::function<Ref<game::BasicButton>()> pick,
                        int gap) {
    return doubleClickAt(d, what, [pick] {
        auto button = pick();
        EXPECT_TRUE(button);
        return button ? testing_game::centreOnStage(button, button->buttonWidth, button->buttonHeight)
                       : framework::Point();
    }, gap);
}

// Answers a question gives while counted: its functions are wrapped until release().
struct Answers {
    int yes = 0, no = 0;
    Ref<YesNoWindow> window;
    Ref<runtime::Function> yesFunction, noFunction;
    void count(const Ref<YesNoWindow>& w) {
        release();
        yes = no = 0;
        window = w;
        yesFunction = w->yesFunction;
        noFunction = w->noFunction;
        auto inner = yesFunction;
        w->yesFunction = runtime::Function::of([this, inner] {
            ++yes;
            runtime::call(inner);
        });
        auto innerNo = noFunction;
        w->noFunction = runtime::Function::of([this, innerNo] {
            ++no;
            runtime::call(innerNo);
        });
    }
    void release() {
        if (!window) return;
        window->yesFunction = yesFunction;
        window->noFunction = noFunction;
        window = nullptr;
    }
};

// The four steps from the hero's tile.
struct Step {
    SDL_Keycode key;
    int dx, dy;
};
constexpr Step STEPS[] = {{SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};

// The tile a step from the hero leads to when it is free to walk onto, else null.
game::Tile* freeTile(const Step& step) {
    auto* s = scene();
    game::Tile* t = s->mapData->tileAt(s->hero->lev_x + step.dx, s->hero->lev_y + step.dy);
    return !t || t->wall || t->hole || t->hidden || t->fakeWall || t->tObj ? nullptr : t;
}

std::vector<Step> freeSteps() {
    std::vector<Step> free;
    for (const Step& step : STEPS)
        if (freeTile(step)) free.push_back(step);
    return free;
}

// What make() puts on a free tile beside the hero, the one `first` leads to when it is free; the
// step onto that tile.
Step besideHero(const std::function<Ref<game::TileObject>(game::Tile*)>& make, const Step* first = nullptr) {
    std::vector<Step> steps = freeSteps();
    if (first && freeTile(*first)) steps.insert(steps.begin(), *first);
    for (const Step& step : steps) {
        game::Tile* t = freeTile(step);
        auto object = make(t);
        t->tObj = object;
        scene()->mapData->tileObjects.push_back(object);
        scene()->addToObjectRow(t->lev_y, object);
        return step;
    }
    ADD_FAILURE() << "no free tile beside the hero";
    return STEPS[0];
}

// Stairs on a free tile beside the hero; the step onto them.
Step stairsBesideHero() {
    return besideHero([](game::Tile* t) { return runtime::make<game::Stairs>(t); });
}

// Steps onto the stairs by key until they ask.
GameDriver& stepOntoStairs(GameDriver& d, std::shared_ptr<Step> step) {
    d.then("step onto the stairs", [step] { GameDriver::sendKey(step->key, true); });
    return d.until("the stairs ask", [] { return scene()->stairsWinOpen; },
                   [step] { GameDriver::sendKey(step->key, false); }, 120)
        .until("the question is in", [] { return questionShown(YesNoWindow::STAIRS_CONFIRMATION); });
}

// I, the settings tab and `what` on it, until the question the button asks is in.
GameDriver& askFromSettings(GameDriver& d, const std::string& what, std::function<Ref<game::BasicButton>()> button,
                            std::function<Ref<YesNoWindow>()> question) {
    d.tap(SDLK_i).until("the menu is open", [] { return root()->menuOpen; }).wait(20);
    testing_game::clickButton(d, "the settings tab", [] { return root()->panel()->settingsButton; });
    d.until("the settings tab is shown", [] { return root()->settingsOpen; }, {}, 60).wait(10);
    testing_game::clickButton(d, what, std::move(button));
    return d.until("the question of " + what + " is in", [question] { return questionShown(question()); });
}

int wingsHeld() {
    int n = 0;
    for (const auto& item : GameData::items)
        if (item->data->wings) n += item->amount;
    return n;
}

// Under-wing animations standing over the map: one per flight started.
int wingAnimations() {
    auto& back = scene()->travel().wingsBackAnim;
    if (!back) return 0;
    auto rows = scene()->objectsSprite;
    int n = 0;
    for (int i = 0; i < rows->get_numChildren(); ++i)
        if (auto sprite = rows->getChildAt(i).cast<game::BitmapSprite>())
            n += sprite->bmd && sprite->bmd == back.cast<game::BitmapSprite>()->bmd ? 1 : 0;
    return n;
}

// Two pairs of escape wings in the hotkey bar's first slot, nothing else held.
void holdTwoPairsOfWings() {
    for (auto it = GameData::items.begin(); it != GameData::items.end();)
        it = (*it)->data->wings ? GameData::items.erase(it) : it + 1;
    Ref<game::ItemData> wings;
    for (const auto& data : game::ItemData::CONSUMABLES)
        if (!wings && data->wings) wings = data;
    ASSERT_TRUE(wings);
    auto bar = root()->hotkeys.cast<game::HotkeyWindow>();
    for (const auto& slot : bar->slots) slot->setItem(nullptr);
    bar->slots[0]->setItem(GameData::addItem(runtime::make<game::Item>(wings), 2));
}

// From the town into a new run on floor 0, the hero free.
GameDriver& intoTheDungeon(GameDriver& d) {
    return d.then("step on the way into the dungeon", [] { testing_game::townEntrance()->activate(); })
        .until("floor 0 is built and the hero free", [] { return testing_game::onBuiltFloor(0) && !G::disableMenu; });
}

std::string figure(const char* what, int gap, int value) {
    std::ostringstream s;
    s << what << " (gap " << gap << "): " << value;
    return s.str();
}


// The gem shop's buttons through the pointer. Each gem bought is a purchase paid at its price when
// it is made, so two clicks buy two gems while the gold lasts and one when it covers one; what a
// click may not do is buy from a shop that is closing.
TEST(DoubleInput, TheGemShopSellsOnlyWhatEachClickPaysForAndNothingOnceClosing) {
    using game::UIGemShop;
    struct Row {
        const char* what;
        int goldFor;  // gems the gold pays for at the prices in force: 1 or 2
        bool closeFirst;
        int bought;
    };
    const Row rows[] = {{"a gem clicked twice with gold for two", 2, false, 2},
                        {"a gem clicked twice with gold for one", 1, false, 1},
                        {"Close, then a gem 4 frames later", 2, true, 0}};
    auto shop = [] { return root()->gemShop(); };
    auto gem = [shop] { return shop()->getChildByName(std::to_string(game::StatGem::TYPE_HP)).cast<game::BasicButton>(); };
    auto close = [shop]() -> Ref<game::BasicButton> {
        for (int i = shop()->get_numChildren() - 1; i >= 0; --i)
            if (auto b = shop()->getChildAt(i).cast<game::BasicButton>())
                if (b->get_name().str().size() != 1) return b;
        return nullptr;
    };
    struct Seen {
        int gems = 0, gold = 0, price = 0;
    };
    auto seen = std::make_shared<Seen>();
    GameDriver d("double-gem-shop");
    testing_game::playToTown(d);
    for (const Row& row : rows) {
        d.then(std::string("the gem shop for: ") + row.what, [row, seen] {
             const int price = *UIGemShop::priceOf(game::StatGem::TYPE_HP);
             GameData::gold = row.goldFor == 2 ? price + UIGemShop::nextPrice(price) : price;
             seen->gems = GameData::hpGems;
             seen->gold = GameData::gold;
             root()->openGemShop();
         }).until("it is in", [shop] { return testing_game::shownFully(shop()); });
        if (row.closeFirst) {
            testing_game::clickButton(d, "Close", close);
            d.wait(3).then("a gem during the fade", [gem] {
                const auto at = testing_game::centreOnStage(gem(), gem()->buttonWidth, gem()->buttonHeight);
                clickAt(static_cast<int>(at.x), static_cast<int>(at.y));
            });
        } else {
            doubleClick(d, "the HP gem", gem, 4);
        }
        d.wait(30).then(std::string("what was bought: ") + row.what, [row, seen] {
            const int bought = GameData::hpGems - seen->gems;
            EXPECT_EQ(bought, row.bought) << row.what << ": gems bought " << bought;
            if (row.bought == 0) {
                EXPECT_EQ(GameData::gold, seen->gold) << row.what;
            }
            if (row.bought > 0) {
                EXPECT_EQ(GameData::gold, 0) << row.what << ": each paid at its price";
            }
        });
        if (!row.closeFirst) testing_game::clickButton(d, "Close", close);
        d.until("the shop is gone and the town runs", [shop] {
            return !root()->gemShopOpen && !shop()->get_parent() && !G::pauseGame && testing_game::heroFree();
        });
    }
    EXPECT_EQ(d.play(), "");
}

// "Buy One" in the floor-0 shop clicked twice: each click is a purchase checked against the gold
// and the stock at its moment, so two clicks buy two pieces while both last.
TEST(DoubleInput, TheShopsBuyOneBuysWhatEachClickPaysFor) {
    auto shop = [] { return root()->shop(); };
    struct Seen {
        int id = -1, price = 0, stock = 0, gold = 0;
    };
    auto seen = std::make_shared<Seen>();
    auto held = [seen] {
        int n = 0;
        for (const auto& item : GameData::items)
            if (item->data->id == seen->id) n += item->amount;
        return n;
    };
    auto before = std::make_shared<int>(0);
    GameDriver d("double-shop");
    testing_game::playToTown(d);
    intoTheDungeon(d).then("the keeper's shop", [] { root()->openShop(false); });
    d.until("the scrolling hint is in", [] { return testing_game::shownFully(root()->messageWindow); });
    testing_game::clickButton(d, "OK of the hint", [] { return testing_game::firstButtonOf(root()->messageWindow); });
    d.until("the hint is gone", [] { return !root()->messageWinOpen; }).wait(10);
    testing_game::selectCheapestShopItem(d).then("gold for two pieces", [seen, held, before] {
        auto icon = testing_game::cheapestShopIcon();
        seen->id = icon->item->data->id;
        seen->price = icon->item->data->value;
        seen->stock = std::min(icon->item->amount, 2);
        GameData::gold = seen->gold = 2 * seen->price;
        *before = held();
    });
    doubleClick(d, "Buy One", [shop] { return shop()->buyOneButton; }, 4);
    d.wait(30).then("each click bought a piece it paid for", [seen, held, before] {
        const int bought = held() - *before;
        EXPECT_EQ(bought, seen->stock) << "pieces bought by a double click on Buy One: " << bought;
        EXPECT_EQ(GameData::gold, seen->gold - bought * seen->price);
        EXPECT_GE(GameData::gold, 0);
    });
    d.tap(SDLK_ESCAPE).until("the shop is closed and the hero free", [] {
        return !root()->shopOpen && testing_game::heroFree();
    });
    EXPECT_EQ(d.play(), "");
}

// The stairs' "No", the message window's OK, the stairs' "Yes", "Quit Run", "Exit To Title" and the
// slot window's "Delete", each clicked twice.
TEST(DoubleInput, EachQuestionAnswersOnceAndAClosingWindowTakesNoSecondClick) {
    auto answers = std::make_shared<Answers>();
    auto step = std::make_shared<Step>();
    auto from = std::make_shared<std::pair<int, int>>();
    GameDriver d("double-questions");
    testing_game::playToTown(d);
    intoTheDungeon(d).then("stairs beside the hero", [step, from] {
        *step = stairsBesideHero();
        *from = {scene()->hero->lev_x, scene()->hero->lev_y};
    });

    // "No" to the stairs steps the hero back once and the question stays closed.
    for (int gap : GAPS) {
        stepOntoStairs(d, step).then("count the answers", [answers] { answers->count(YesNoWindow::STAIRS_CONFIRMATION); });
        doubleClick(d, "No", [] { return answerButton(YesNoWindow::STAIRS_CONFIRMATION, false); }, gap);
        d.wait(40).until("the hero stands still", [] { return !scene()->moving && !scene()->midMove; }, [=] {
            EXPECT_EQ(answers->no, 1) << figure("stairs' No answers", gap, answers->no);
            EXPECT_EQ(std::make_pair(scene()->hero->lev_x, scene()->hero->lev_y), *from)
                << "gap " << gap << ": the hero stands back where he came from";
            EXPECT_FALSE(scene()->stairsWinOpen) << "gap " << gap;
            EXPECT_FALSE(root()->yesNoWinOpen) << "gap " << gap << ": the question opened again";
            answers->release();
        });
        d.until("the hero is free", testing_game::heroFree, {}, 300);
    }

    // OK twice on the beat-the-demon message: the new-game-plus message that follows stays up.
    d.then("the beat-the-demon message", [] { root()->openMessageWin(game::MessageWindow::WIN_BEAT_THE_DEMON()); })
        .until("it is in", [] { return testing_game::shownFully(root()->messageWindow); });
    doubleClick(d, "OK", [] { return testing_game::firstButtonOf(root()->messageWindow); }, 4);
    d.wait(30).then("the new-game-plus message is up", [] {
        EXPECT_TRUE(root()->messageWinOpen);
        EXPECT_EQ(root()->messageWindow, game::MessageWindow::WIN_NEW_GAME_PLUS());
        EXPECT_TRUE(testing_game::shownFully(root()->messageWindow)) << "shown, not faded by the second click";
    });
    testing_game::clickButton(d, "OK", [] { return testing_game::firstButtonOf(root()->messageWindow); });
    d.until("the hero is free", testing_game::heroFree, {}, 300);

    // "Yes" to the stairs: one floor down.
    stepOntoStairs(d, step).then("count the answers", [answers] { answers->count(YesNoWindow::STAIRS_CONFIRMATION); });
    doubleClick(d, "Yes", [] { return answerButton(YesNoWindow::STAIRS_CONFIRMATION, true); }, 4);
    d.until("floor 1 is built", [] { return testing_game::onBuiltFloor(1) && !G::disableMenu; }, [answers] {
         EXPECT_EQ(answers->yes, 1) << figure("stairs' Yes answers", 4, answers->yes);
         answers->release();
     }).wait(60).then("still on floor 1", [] { EXPECT_EQ(GameData::currentFloor, 1); });

    // "Quit Run": the run ends once, the hero free in town.
    askFromSettings(d, "Quit Run", [] { return root()->quitButton; }, [] { return root()->quitYesNoWin; })
        .then("count the answers", [answers] { answers->count(root()->quitYesNoWin); });
    doubleClick(d, "Yes", [] { return answerButton(root()->quitYesNoWin, true); }, 4);
    d.until("the town is back", [] { return !GameData::inCave && testing_game::heroFree() && !G::disableMenu; },
            [answers] {
                EXPECT_EQ(answers->yes, 1) << figure("Quit Run's Yes answers", 4, answers->yes);
                answers->release();
            })
        .wait(30)
        .then("the menu is shut and the map runs", [] {
            EXPECT_FALSE(root()->menuOpen);
            EXPECT_FALSE(G::pauseGame);
            EXPECT_FALSE(root()->overBlack->get_parent() && root()->overBlack->get_alpha() > 0) << "no black left over";
        });

    // "Exit To Title": the title once, and it answers "Play".
    askFromSettings(d, "Exit To Title", [] { return root()->settingsExitButton; }, [] { return root()->exitYesNoWin; })
        .then("count the answers", [answers] { answers->count(root()->exitYesNoWin); });
    doubleClick(d, "Yes", [] { return answerButton(root()->exitYesNoWin, true); }, 4);
    testing_game::untilTitle(d).wait(30).then("the title stands", [answers] {
        EXPECT_EQ(answers->yes, 1) << figure("Exit To Title's Yes answers", 4, answers->yes);
        answers->release();
        EXPECT_TRUE(root()->titleShowing);
        EXPECT_FALSE(root()->menuOpen);
    });

    // "Delete" on the slot window: one deletion.
    testing_game::clickButton(d, "Play", [] { return root()->startButton; });
    d.until("the slot window is in", [] { return root()->slotWinOpen && testing_game::shownFully(root()->slotWindow); });
    testing_game::clickButton(d, "Delete...", [] { return testing_game::firstButtonOf(root()->slotWindow); });
    d.wait(40);
    testing_game::clickButton(d, "Delete on slot 0",
                              [] { return root()->slotWindow.cast<game::UISlotWindow>()->deleteButtons[0]; });
    d.until("the question is in", [] { return questionShown(game::UISlotWindow::DELETE_SLOT_CONFIRMATION); },
            [answers] { answers->count(game::UISlotWindow::DELETE_SLOT_CONFIRMATION); });
    doubleClick(d, "Yes", [] { return answerButton(game::UISlotWindow::DELETE_SLOT_CONFIRMATION, true); }, 4);
    d.wait(30).then("slot 0 is empty", [answers] {
        EXPECT_EQ(answers->yes, 1) << figure("Delete's Yes answers", 4, answers->yes);
        answers->release();
        EXPECT_FALSE(GameData::slotExists[0]);
        EXPECT_TRUE(root()->slotWinOpen);
        EXPECT_FALSE(root()->yesNoWinOpen);
    });
    const std::string outcome = d.play();
    answers->release();
    EXPECT_EQ(outcome, "");
}

// "Yes" to the escape wings with two pairs held, clicked twice: one pair spent, one flight.
TEST(DoubleInput, TheEscapeWingsAnswerOnceToADoubleClick) {
    auto answers = std::make_shared<Answers>();
    auto runs = std::make_shared<int>(0);
    GameDriver d("double-wings");
    testing_game::playToTown(d);
    for (int gap : GAPS) {
        intoTheDungeon(d).then("two pairs of wings on the bar", [runs] {
            *runs = GameData::successfulRuns;
            holdTwoPairsOfWings();
        });
        d.tap(SDLK_1).until("the wings ask", [] { return questionShown(YesNoWindow::ESCAPE_WINGS_CONFIRMATION); },
                            [answers] { answers->count(YesNoWindow::ESCAPE_WINGS_CONFIRMATION); });
        doubleClick(d, "Yes", [] { return answerButton(YesNoWindow::ESCAPE_WINGS_CONFIRMATION, true); }, gap);
        // (Looked at `gap` and 20 frames after the first click, while the flight's wings still show.)
        d.wait(20 - GameDriver::PRESS_FRAMES);
        if (gap == GAPS[3]) d.shotTo(testing_support::pictureFile("double-wings.png"));
        d.then("one pair spent, one flight", [answers, gap] {
            EXPECT_EQ(wingsHeld(), 1) << figure("pairs left", gap, wingsHeld());
            EXPECT_EQ(wingAnimations(), 1) << figure("wing animations", gap, wingAnimations());
            EXPECT_EQ(answers->yes, 1) << figure("wings' Yes answers", gap, answers->yes);
            answers->release();
        });
        d.until("the summary is up in town", [] {
            return root()->escapeLootOpen && testing_game::shownFully(root()->escapeLootWindow);
        });
        testing_game::clickButton(d, "Close", [] { return testing_game::firstButtonOf(root()->escapeLootWindow); });
        d.until("the town is back", [] { return !root()->escapeLootOpen && testing_game::heroFree() && !G::disableMenu; })
            .wait(30)
            .then("one run ended", [runs, gap] {
                EXPECT_EQ(GameData::successfulRuns - *runs, 1) << figure("runs ended", gap, GameData::successfulRuns - *runs);
                EXPECT_FALSE(root()->escapeLootOpen);
            });
    }
    const std::string outcome = d.play();
    answers->release();
    EXPECT_EQ(outcome, "");
}

using testing_game::menuOpensAndShows;
using testing_game::pressFor;
using testing_game::pressThrough;

// Escape and I pressed all through the title, its windows, the town intro, the floor changes, the
// stairs and wings questions, the wings' flight and summary, the fade to the title and the return
// to a saved run: no menu opens while a scene or transition holds the screen, and each goes on.
TEST(DoubleInput, EscapeAndIOpenNoMenuThatIsNotShownAtAnySceneOrTransition) {
    auto step = std::make_shared<Step>();
    GameDriver d("escape-and-i");
    testing_game::untilTitle(d);
    pressFor(d, "the title", 40);
    testing_game::clickButton(d, "Play", [] { return root()->startButton; });
    // Escape or I closes the slot window, the title's top window, and the title comes back.
    pressThrough(d, "the slot window", [] { return !root()->slotWinOpen && root()->titleShowing; }, 120);
    pressFor(d, "the title's return", 40);
    testing_game::clickButton(d, "Play again", [] { return root()->startButton; });
    d.until("the slot window is in", [] { return root()->slotWinOpen && testing_game::shownFully(root()->slotWindow); });
    testing_game::clickButton(d, "slot 0", [] { return root()->slotWindow.cast<game::UISlotWindow>()->slotButtons[0]; });
    pressThrough(d, "the hero window's fade-in",
                 [] { return root()->chooseHeroWinOpen && testing_game::shownFully(root()->chooseHeroWin); }, 120);
    testing_game::clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(root()->chooseHeroWin); });
    pressFor(d, "the start of the town intro", 60);
    d.shotTo(testing_support::pictureFile("escape-in-intro.png"));
    pressThrough(d, "the town intro", [] { return !scene()->titleIntroPlaying; }, 2 * 60 + 30);
    // Escape or I closes the first-start hint, as it closes any message window.
    d.until("the hint is in", [] { return root()->messageWinOpen; }, {}, 30)
        .tap(SDLK_ESCAPE)
        .until("the hint is closed by the key", [] { return !root()->messageWinOpen; }, {}, 30)
        .until("the hero is free in town", testing_game::heroFree, {}, 120);
    menuOpensAndShows(d, "in town");

    d.then("step on the way into the dungeon", [] { testing_game::townEntrance()->activate(); });
    pressThrough(d, "the floor change into the dungeon", [] { return testing_game::onBuiltFloor(0) && !G::disableMenu; },
                 600);
    menuOpensAndShows(d, "on floor 0");

    // The stairs' question: Escape answers "No".
    d.then("stairs beside the hero", [step] { *step = stairsBesideHero(); });
    stepOntoStairs(d, step);
    pressThrough(d, "the stairs' question", [] { return !scene()->stairsWinOpen && !root()->yesNoWinOpen; }, 60);
    d.until("the hero stepped back", testing_game::heroFree, {}, 120);
    stepOntoStairs(d, step).tap(SDLK_q);
    pressThrough(d, "the floor change to floor 1", [] { return testing_game::onBuiltFloor(1) && !G::disableMenu; }, 600);

    // The wings' question (Escape answers "No"), then their flight and the summary.
    d.then("two pairs of wings on the bar", holdTwoPairsOfWings)
        .tap(SDLK_1)
        .until("the wings ask", [] { return questionShown(YesNoWindow::ESCAPE_WINGS_CONFIRMATION); });
    pressThrough(d, "the wings' question", [] { return !root()->yesNoWinOpen && testing_game::heroFree(); }, 60);
    d.then("none spent", [] { EXPECT_EQ(wingsHeld(), 2); })
        .tap(SDLK_1)
        .until("the wings ask again", [] { return questionShown(YesNoWindow::ESCAPE_WINGS_CONFIRMATION); })
        .tap(SDLK_q);
    pressThrough(d, "the wings' flight", [] { return root()->escapeLootOpen; }, 600);
    pressFor(d, "the run's summary", 60);
    d.then("the summary is still up", [] { EXPECT_TRUE(root()->escapeLootOpen); });
    testing_game::clickButton(d, "Close", [] { return testing_game::firstButtonOf(root()->escapeLootWindow); });
    pressThrough(d, "the return to town", [] { return testing_game::heroFree() && !G::disableMenu && !root()->escapeLootOpen; },
                 120);
    menuOpensAndShows(d, "back in town");

    // Into a run again, left for the title from floor 0, and taken up from its save.
    d.then("step on the way into the dungeon", [] { testing_game::townEntrance()->activate(); })
        .until("floor 0 is built", [] { return testing_game::onBuiltFloor(0) && !G::disableMenu; });
    askFromSettings(d, "Exit To Title", [] { return root()->settingsExitButton; }, [] { return root()->exitYesNoWin; })
        .tap(SDLK_q);
    pressThrough(d, "the fade to the title", [] { return root()->titleShowing && !root()->menuOpen; }, 120);
    testing_game::clickButton(d, "Play", [] { return root()->startButton; });
    d.until("the slot window is in", [] { return root()->slotWinOpen && testing_game::shownFully(root()->slotWindow); });
    testing_game::clickButton(d, "slot 0", [] { return root()->slotWindow.cast<game::UISlotWindow>()->slotButtons[0]; });
    // Over once the floor is built and neither lock is held (the menu's own pause aside: a menu
    // opened on the first free frame is no fault).
    pressThrough(d, "the return to the saved run", [] {
        const auto* s = scene();
        return GameData::inCave && GameData::currentFloor == 0 && s->mapData && !s->building && !s->mapTransition &&
               !s->disableMovement && !G::disableMenu;
    }, 600);
    menuOpensAndShows(d, "in the saved run");
    EXPECT_EQ(d.play(), "");
}

// One step by key onto a free tile beside the hero, until he stands on it.
GameDriver& stepAside(GameDriver& d) {
    auto step = std::make_shared<Step>();
    auto to = std::make_shared<std::pair<int, int>>();
    d.then("step aside", [step, to] {
        for (const Step& one : freeSteps()) {
            game::Tile* t = freeTile(one);
            *step = one;
            *to = {t->lev_x, t->lev_y};
            GameDriver::sendKey(one.key, true);
            return;
        }
        ADD_FAILURE() << "no free tile beside the hero";
    });
    return d.until("the hero stands on it", [to] {
        return std::make_pair(scene()->hero->lev_x, scene()->hero->lev_y) == *to;
    }, [step] { GameDriver::sendKey(step->key, false); }, 120).until("the step ends", testing_game::heroFree, {}, 120);
}

// The hero falls to a bat on floor 0 with Escape and I pressed in turn every frame from the frame
// he falls: no menu opens over the dead hero while the screen darkens (the death text comes when
// the darkening ends, as without the keys), nor under the death text, nor through the return to
// the town; there the hero walks and the menu opens.
TEST(DoubleInput, EscapeAndIOpenNoMenuFromTheHerosFallUntilTheTownIsBack) {
    GameDriver d("escape-and-i-death");
    auto fall = std::make_shared<int>(-1);
    testing_game::playToTown(d);
    intoTheDungeon(d);
    testing_game::fallToAKillerBat(d);
    pressThrough(d, "the hero's fall", [] {
        return root()->deathText && root()->deathText->get_parent() && root()->deathText->get_alpha() >= 1;
    }, 600, 2, fall);
    pressFor(d, "the death text", 30);
    d.shotTo(testing_support::pictureFile("escape-in-death-text.png")).click(480, 270);
    pressThrough(d, "the return to town after the fall", [] {
        return !GameData::inCave && !scene()->building && !scene()->mapTransition && testing_game::heroFree() &&
               !G::disableMenu;
    }, 1200, 2);
    d.then("the fight is over", [] {
        game::BattleRandom::setSource({});
        EXPECT_FALSE(scene()->inBattle);
        EXPECT_FALSE(root()->deathText->get_parent());
    });
    stepAside(d);
    menuOpensAndShows(d, "after the fall");
    const std::string outcome = d.play();
    game::BattleRandom::setSource({});
    ASSERT_EQ(outcome, "");
    std::printf("[figures] frames from the fall to the death text under Escape and I: %d\n", *fall);
    // The darkening is a 4 s tween, then the text's 1 s fade-in.
    EXPECT_NEAR(*fall, 5 * 60, 3);
}

// The ring of stat choices at rest, its buttons where they stop.
bool ringAtRest() {
    if (!root()->chooseMenuOpen) return false;
    for (const auto& b : root()->levelUp().chooseIcons)
        if (b->get_x() != b->targetPoint->x || b->get_y() != b->targetPoint->y) return false;
    return true;
}

// The middle of the ring's "HP + 10".
framework::Point hpChoice() {
    auto b = root()->levelUp().chooseIcons[game::StatGem::TYPE_HP];
    return testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight);
}

// The map cell under a point of the stage.
game::Tile* cellUnder(const framework::Point& at) {
    const double t = game::C::TILE_SIZE;
    auto p = scene()->mapCanvas->globalToLocal(runtime::make<framework::Point>(at.x, at.y));
    return scene()->mapData->tileAt(static_cast<int>(std::floor(p->x / t)), static_cast<int>(std::floor(p->y / t)));
}

// Experience for one level, until its ring is at rest.
GameDriver& levelUp(GameDriver& d) {
    return d.then("experience for one level", [] {
        GameData::exp = GameData::nextLevelAt;
        GameData::checkForLevelUp();
    }).until("the ring is up and at rest", ringAtRest);
}

// The ring closed by a choice: it and its cover are gone.
bool ringGone() { return !root()->statChooseMenu->get_parent() && !root()->overBlack->get_visible(); }

// "HP + 10" clicked twice on the ring of a level-up and of a choice gem stepped on: one choice (one
// level or one gem, max HP + 10), and the second click, landing where the ring was, walks the hero
// nowhere. Escape and I pressed under the ring open no menu.
TEST(DoubleInput, ARingChoiceTakesOneClickAndItsSecondClickWalksNowhere) {
    struct Case {
        bool gem;
        int gap;
    };
    const Case cases[] = {{false, GAPS[0]}, {false, GAPS[1]}, {false, GAPS[2]}, {false, GAPS[3]},
                          {true, GAPS[0]}, {true, GAPS[2]}};
    struct Seen {
        int level = 0, maxHP = 0, hpGems = 0, x = 0, y = 0;
    };
    auto seen = std::make_shared<Seen>();
    GameDriver d("double-levelup");
    // In town, whose cells around the hero are known: the cell under "HP + 10" is one he can walk to.
    testing_game::playToTown(d);
    for (const Case& c : cases) {
        const std::string what = std::string(c.gem ? "gem" : "level-up") + ", gap " + std::to_string(c.gap);
        d.then("what the hero has", [seen] {
            seen->level = GameData::level;
            seen->maxHP = GameData::maxHP;
            seen->hpGems = GameData::hpGems;
        });
        if (c.gem) {
            auto step = std::make_shared<Step>();
            auto to = std::make_shared<std::pair<int, int>>();
            d.then("a choice gem beside the hero, stepped onto", [step, to] {
                 // To the right: the cell under "HP + 10" stays one the hero can walk to.
                 *step = besideHero([](game::Tile* t) { return runtime::make<game::StatGem>(t, game::StatGem::TYPE_CHOOSE); },
                                    &STEPS[1]);
                 *to = {scene()->hero->lev_x + step->dx, scene()->hero->lev_y + step->dy};
                 GameDriver::sendKey(step->key, true);
             }).until("the hero is on the gem", [to] {
                   return std::make_pair(scene()->hero->lev_x, scene()->hero->lev_y) == *to;
               }, [step] { GameDriver::sendKey(step->key, false); }, 120)
                .until("the gem's ring is up and at rest", ringAtRest, {}, 120);
        } else {
            levelUp(d);
        }
        d.then("where the hero stands", [seen, what] {
            seen->x = scene()->hero->lev_x;
            seen->y = scene()->hero->lev_y;
            // A click on the map where "HP + 10" is would walk the hero there.
            game::Tile* under = cellUnder(hpChoice());
            ASSERT_TRUE(under) << what;
            EXPECT_TRUE(under->isAGoodPath() && testing_game::wayTo(under).size() > 1)
                << what << ": cell " << under->lev_x << "," << under->lev_y << ", the hero on " << seen->x << ","
                << seen->y;
        });
        if (&c == &cases[0]) {
            pressFor(d, "the level-up ring", 40).then("the ring is still up", [] {
                EXPECT_TRUE(root()->chooseMenuOpen);
                EXPECT_TRUE(G::pauseGame);
            });
        }
        doubleClickAt(d, "HP + 10 (" + what + ")", hpChoice, c.gap);
        if (&c == &cases[0]) d.wait(4).shotTo(testing_support::pictureFile("levelup-ring-fading.png"));
        d.wait(40);
        d.then("one choice, the hero where he stood (" + what + ")", [seen, c, what] {
            EXPECT_EQ(GameData::level, seen->level + (c.gem ? 0 : 1)) << what;
            EXPECT_EQ(GameData::hpGems, seen->hpGems + (c.gem ? 1 : 0)) << what;
            EXPECT_EQ(GameData::maxHP, seen->maxHP + 10) << what;
            const int walked = std::abs(scene()->hero->lev_x - seen->x) + std::abs(scene()->hero->lev_y - seen->y);
            EXPECT_EQ(walked, 0) << figure(c.gem ? "tiles walked from the gem" : "tiles walked", c.gap, walked);
            EXPECT_FALSE(scene()->moving || scene()->midMove) << what;
            EXPECT_FALSE(root()->chooseMenuOpen) << what;
            EXPECT_FALSE(G::pauseGame) << what;
            EXPECT_TRUE(ringGone()) << what;
        });
        d.until("the hero is free", testing_game::heroFree, {}, 300);
    }
    stepAside(d);
    menuOpensAndShows(d, "after the choices");
    EXPECT_EQ(d.play(), "");
}

// Right after a single choice, while the ring still fades: I opens the menu, which ends the fade;
// a click in the menu's entrance takes nothing, and once it stands its first click takes the
// weapon's slot; a step into a chest shows the found item over the map. Each goes on as after any
// choice.
TEST(DoubleInput, RightAfterARingChoiceTheMenuAndAChestTakeTheirInputAtOnce) {
    auto step = std::make_shared<Step>();
    auto slot = std::make_shared<framework::Point>();
    GameDriver d("levelup-then-menu");
    testing_game::playToTown(d);
    intoTheDungeon(d).then("a weapon worn", [] { ASSERT_TRUE(GameData::equippedItems[0]); });
    levelUp(d).then("HP + 10 clicked once", [] {
        const auto at = hpChoice();
        clickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    });
    d.untilLetGo("HP + 10 comes up").wait(2).then("the ring fades, I pressed", [] {
        EXPECT_FALSE(root()->chooseMenuOpen);
        EXPECT_EQ(root()->statChooseMenu->get_parent(), root()->overLayer.get()) << "the ring still fades";
        GameDriver::sendKey(SDLK_i, true);
    });
    d.then("the menu is open, the ring and its cover gone", [slot] {
        GameDriver::sendKey(SDLK_i, false);
        EXPECT_TRUE(root()->menuOpen);
        EXPECT_TRUE(ringGone());
        *slot = testing_game::centreOnStage(root()->equipment()->weaponSlot, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
        clickAt(static_cast<int>(slot->x), static_cast<int>(slot->y));
    });
    d.untilLetGo("the click comes up").then("the click in the menu's entrance took nothing", [] {
        EXPECT_NE(root()->equipment()->selectedSlot, root()->equipment()->weaponSlot);
        EXPECT_TRUE(GameData::equippedItems[0]);
    });
    d.untilSeen("the menu stands", game::HudWindow::Menu, 60).then("the weapon's slot clicked", [slot] {
        clickAt(static_cast<int>(slot->x), static_cast<int>(slot->y));
    });
    d.untilLetGo("the click comes up").then("the click took the weapon's slot", [slot] {
        EXPECT_EQ(root()->equipment()->selectedSlot, root()->equipment()->weaponSlot);
        clickAt(static_cast<int>(slot->x), static_cast<int>(slot->y));
    });
    d.untilLetGo("the click comes up").then("the second took the weapon off", [] { EXPECT_FALSE(GameData::equippedItems[0]); })
        .tap(SDLK_ESCAPE)
        .until("the menu shuts", [] { return !root()->menuOpen && testing_game::heroFree(); }, {}, 30);

    // A level-up, then at once a step into a chest. The hero first leaves a dead end, where the
    // chest would take the one free tile beside him.
    d.then("out of a dead end", [step] {
        const auto free = freeSteps();
        ASSERT_FALSE(free.empty());
        *step = free[0];
        if (free.size() < 2) GameDriver::sendKey(step->key, true);
    });
    d.until("two free tiles beside the hero", [] { return freeSteps().size() >= 2 && !scene()->midMove; },
            [step] { GameDriver::sendKey(step->key, false); }, 120)
        .until("the hero is free", testing_game::heroFree, {}, 120);
    d.then("a chest beside the hero", [step] {
        *step = besideHero([](game::Tile* t) {
            auto chest = runtime::make<game::Chest>(t, game::Chest::TYPE_NORMAL);
            for (const auto& data : game::ItemData::CONSUMABLES)
                if (!data->wings) {
                    chest->item = runtime::make<game::Item>(data);
                    break;
                }
            return chest;
        });
    });
    levelUp(d).then("HP + 10 clicked once", [] {
        const auto at = hpChoice();
        clickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    });
    d.until("HP + 10 comes up, the step into the chest at once", [] { return !GameDriver::pressHeld(); },
            [step] { GameDriver::sendKey(step->key, true); }, 30);
    d.until("the found item shows", [] { return scene()->foundItemWinShowing; },
            [step] { GameDriver::sendKey(step->key, false); }, 30)
        .then("over the map, on top of everything", [] {
            auto found = scene()->foundItemWin;
            EXPECT_EQ(found->get_parent().get(), root());
            EXPECT_EQ(root()->getChildIndex(found), root()->get_numChildren() - 1);
            EXPECT_FALSE(root()->chooseMenuOpen);
        })
        .wait(20)
        .then("the ring and its cover are gone, the found item stays", [] {
            EXPECT_TRUE(ringGone());
            EXPECT_TRUE(scene()->foundItemWinShowing);
            EXPECT_EQ(GameData::level, 3);
        })
        .shotTo(testing_support::pictureFile("levelup-then-chest.png"));
    stepAside(d);
    menuOpensAndShows(d, "after the chest");
    EXPECT_EQ(d.play(), "");
}

// A skill node that can be bought, not yet bought, whose middle shows clear of the top bar.
Ref<game::SkillNode> nodeToBuy(const Ref<game::SkillNode>& besides) {
    for (const auto& node : root()->skillTreeMenu->nodes) {
        if (!node->enabled || node->activated || node->isCenter() || node == besides) continue;
        const auto at = testing_game::centreOnStage(node, node->nodeSize, node->nodeSize);
        if (at.x > 40 && at.x < 920 && at.y > 100 && at.y < 500) return node;
    }
    return nullptr;
}

// Skill nodes clicked twice: a first click selects a node and a second buys it, so a double click
// on a node not yet selected buys it with one point, and on a selected one buys it and selects it
// again (bought nodes are not bought twice). Each costs one point of the three held. The tree is
// opened by "Skill Points Available!" after a level-up on floor 0.
TEST(DoubleInput, ADoubleClickOnASkillNodeSpendsOnePoint) {
    struct Seen {
        Ref<game::SkillNode> first, second;
        int points = 0;
    };
    auto seen = std::make_shared<Seen>();
    auto at = [](const Ref<game::SkillNode>& node) {
        return testing_game::centreOnStage(node, node->nodeSize, node->nodeSize);
    };
    GameDriver d("double-skill-node");
    testing_game::playToTown(d);
    intoTheDungeon(d);
    testing_game::skillPointsOffered(d).then("three points", [] {
        GameData::skillPoints = 3;
        GameData::skillNodesUnlocked.clear();
    });
    testing_game::clickButton(d, "Skill Points Available!", [] { return root()->skillPointsButton; });
    d.until("the tree is built and its cover gone", [] {
        return root()->skillTreeOpen && root()->skillTreeMenu && !root()->skillTreeMenu->building &&
               !root()->loadingScreenOpen && !root()->loadingScreen->get_parent();
    });
    d.then("a node to buy", [seen] {
        seen->first = nodeToBuy(nullptr);
        ASSERT_TRUE(seen->first);
        seen->points = GameData::skillPoints;
    });
    doubleClickAt(d, "a node not selected", [seen, at] { return at(seen->first); }, 4);
    d.wait(20).then("one point spent, the node bought", [seen] {
        EXPECT_EQ(seen->points - GameData::skillPoints, 1) << "points spent by a double click on a node not selected";
        EXPECT_TRUE(seen->first->activated);
        seen->second = nodeToBuy(seen->first);
        ASSERT_TRUE(seen->second);
        seen->points = GameData::skillPoints;
    });
    d.then("select another node", [seen, at] {
        const auto p = at(seen->second);
        clickAt(static_cast<int>(p.x), static_cast<int>(p.y));
    });
    d.wait(10).then("it is selected, nothing spent", [seen] {
        EXPECT_EQ(root()->skillTreeMenu->selectedNode, seen->second);
        EXPECT_EQ(GameData::skillPoints, seen->points);
    });
    doubleClickAt(d, "the selected node", [seen, at] { return at(seen->second); }, 4);
    d.wait(20).then("one point spent, the node bought once", [seen] {
        EXPECT_EQ(seen->points - GameData::skillPoints, 1) << "points spent by a double click on a selected node";
        EXPECT_TRUE(seen->second->activated);
        EXPECT_EQ(GameData::skillNodesUnlocked.size(), 2u);
    });
    d.tap(SDLK_ESCAPE).until("the tree is shut and the hero free", [] {
        return !root()->skillTreeOpen && !root()->skillTreeMenu && testing_game::heroFree();
    }, {}, 300);
    stepAside(d);
    menuOpensAndShows(d, "after the skill tree");
    EXPECT_EQ(d.play(), "");
}

// "ENCHANT ITEM" at the floor-0 forge clicked twice, with a weapon, two pieces of Plasma Glass and
// MP for two enchantments: the first click enchants the weapon and takes it from the slot, so the
// second finds nothing to enchant. One weapon enchanted, one glass and 15 MP spent.
TEST(DoubleInput, ADoubleClickOnTheForgesEnchantSpendsOneEnchantment) {
    struct Seen {
        int weaponId = -1, mp = 0;
        Ref<game::Item> glass;
    };
    auto seen = std::make_shared<Seen>();
    auto held = std::make_shared<std::vector<Ref<game::Item>>>();
    auto lifedrained = [seen] {
        int n = 0;
        for (const auto& item : GameData::items)
            for (const auto& e : item->enchantments)
                n += item->data->id == seen->weaponId && e->type == "lifedrain" ? 1 : 0;
        return n;
    };
    GameDriver d("double-forge");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::openForgeHintClosed(d);
    d.then("a weapon, two pieces of glass and MP for two", [seen, held] {
        Ref<game::ItemData> glass;
        for (const auto& data : game::ItemData::CRAFTINGS)
            if (data->name == "Plasma Glass") glass = data;
        ASSERT_TRUE(glass);
        auto weapon = GameData::addItem(runtime::make<game::Item>(game::ItemData::WEAPONS.front()));
        seen->glass = GameData::addItem(runtime::make<game::Item>(glass), 2);
        *held = {weapon, seen->glass};
        seen->weaponId = weapon->data->id;
        GameData::maxMP = std::max(GameData::maxMP, 30);
        GameData::mp = seen->mp = 30;
        root()->inventory()->updateItems();
    });
    testing_game::putIntoCraftingSlots(d, held, 2);
    d.until("the result panel offers the enchantment", [] {
        return root()->crafting()->resultsDetails->get_visible() &&
               testing_game::shownFully(root()->crafting()->resultsDetails->craftButton);
    });
    doubleClick(d, "ENCHANT ITEM", [] { return root()->crafting()->resultsDetails->craftButton; }, 4);
    d.wait(30).then("one enchantment made and paid", [seen, lifedrained] {
        EXPECT_EQ(lifedrained(), 1) << "weapons enchanted by a double click: " << lifedrained();
        EXPECT_EQ(seen->mp - GameData::mp, 15) << "MP spent by a double click: " << seen->mp - GameData::mp;
    });
    d.tap(SDLK_ESCAPE).until("the menu is shut and the hero free", [] {
        return !root()->menuOpen && testing_game::heroFree();
    }, {}, 120);
    d.then("the glass not used is back in the bag", [seen] {
        int glass = 0;
        for (const auto& item : GameData::items)
            if (item->data == seen->glass->data) glass += item->amount;
        EXPECT_EQ(glass, 1) << "glass left";
    });
    stepAside(d);
    menuOpensAndShows(d, "after the forge");
    EXPECT_EQ(d.play(), "");
}

// An artifact used twice in the museum's strip, with two of it held: the first use donates one,
// the second finds it shown already and donates nothing. The museum holds it once, one is held.
TEST(DoubleInput, ADoubleClickInTheMuseumDonatesOnce) {
    struct Seen {
        Ref<game::ItemData> legs;
        framework::Point at;
    };
    auto seen = std::make_shared<Seen>();
    auto counts = [seen] {
        int shown = 0, held = 0;
        for (const auto& item : GameData::museumItems) shown += item->data == seen->legs ? 1 : 0;
        for (const auto& item : GameData::items)
            if (item->data == seen->legs) held += item->amount;
        return std::make_pair(shown, held);
    };
    GameDriver d("double-museum");
    testing_game::playToTown(d);
    d.then("two of a leg armour artifact in the bag", [seen] {
        for (const auto& data : game::ItemData::LEGS)
            if (!seen->legs && data->artifact) seen->legs = data;
        ASSERT_TRUE(seen->legs);
        GameData::addItem(runtime::make<game::Item>(seen->legs));
        GameData::addItem(runtime::make<game::Item>(seen->legs));
    });
    testing_game::walkIntoTheMuseum(d);
    d.until("the museum's hint is up", [] { return testing_game::shownFully(root()->messageWindow); });
    testing_game::clickButton(d, "OK of the museum's hint", [] { return testing_game::firstButtonOf(root()->messageWindow); });
    d.until("the hint is gone", [] { return !root()->messageWinOpen; }).wait(30);
    d.until("the artifact rests in the strip", [seen] {
        auto icon = testing_game::stripIconOfKind(seen->legs);
        if (!icon) return false;
        const auto now = testing_game::centreOnStage(icon, 48, 48);
        const bool still = now.x == seen->at.x && now.y == seen->at.y;
        seen->at = now;
        return still;
    });
    d.then("choose it", [seen] { clickAt(static_cast<int>(seen->at.x), static_cast<int>(seen->at.y)); }).wait(10);
    doubleClickAt(d, "the chosen artifact", [seen] { return seen->at; }, 4);
    d.wait(30).then("donated once, one still held", [counts] {
        const auto [shown, held] = counts();
        EXPECT_EQ(shown, 1) << "pieces in the museum after a double click: " << shown;
        EXPECT_EQ(held, 1) << "pieces held after a double click: " << held;
    });
    testing_game::clickButton(d, "Back", [] { return root()->museum ? root()->museum->backButton : nullptr; });
    d.until("the town is back and the hero free", [] { return !root()->museumOpen && testing_game::heroFree(); }, {}, 120)
        .then("still donated once", [counts] { EXPECT_EQ(counts(), std::make_pair(1, 1)); });
    stepAside(d);
    menuOpensAndShows(d, "after the museum");
    EXPECT_EQ(d.play(), "");
}

// Escape and I pressed under the notice a window made smaller shows: no menu opens behind it; a
// click takes it away and the town goes on.
TEST(DoubleInput, EscapeAndIOpenNoMenuUnderTheResizeNotice) {
    GameDriver d("escape-and-i-resize");
    testing_game::playToTown(d);
    d.then("the player drags the window to 800 x 600", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 800, 600); })
        .until("the notice is up", [] { return root()->resizeScreenOpen; });
    pressFor(d, "the resize notice", 40).then("the notice is still up", [] { EXPECT_TRUE(root()->resizeScreenOpen); });
    d.click(480, 300).until("the notice is gone and the hero free", [] {
        return !root()->resizeScreenOpen && testing_game::heroFree();
    }, {}, 120);
    stepAside(d);
    menuOpensAndShows(d, "after the resize notice");
    EXPECT_EQ(d.play(), "");
}

// A double click on what opens a window over the map (the minimap's map, a hotkey slot holding
// Transmute, the hotkey editor's button), the second click 1 to 25 frames after the first (all
// within the stage's half second): the second lands on the window's cover, or on the editor's
// button again, and closes nothing. The window stays open, and one later click on its cover
// closes it.
TEST(DoubleInput, ADoubleClickOnAnOpenerLeavesItsWindowOpenUntilALaterClickOnTheCover) {
    constexpr int TRANSMUTE = 10045, SLOT = 4;
    struct Opener {
        const char* what;
        std::function<framework::Point()> at;
        std::function<bool()> open;
        // A point of the cover clear of the window.
        framework::Point cover;
    };
    const Opener openers[] = {
        {"the minimap", [] { return testing_game::middleOf(root()->miniMap->button); }, [] { return root()->mapOpen; },
         framework::Point(5, 100)},
        {"the hotkey slot holding Transmute",
         [] { return testing_game::centreOnStage(root()->hotkeys->slots[SLOT], game::C::ITEM_SIZE, game::C::ITEM_SIZE); },
         [] { return root()->useSpecialOpen; }, framework::Point(5, 100)},
        {"the hotkey editor's button",
         [] {
             auto b = root()->hotkeys->editButton;
             return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
         },
         [] { return root()->hotkeysOpen; }, framework::Point(480, 170)},
    };
    GameDriver d("double-click-opener");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.then("Transmute on the bar's fifth slot, MP to cast it", [] {
        auto spell = GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(TRANSMUTE)));
        root()->hotkeys->slots[SLOT]->setItem(spell);
        GameData::maxMP = std::max(GameData::maxMP, 100);
        GameData::mp = GameData::maxMP;
    });
    for (const Opener& opener : openers)
        // (The second goes down 1 to 22 frames after the first comes up: its click comes 7 to 28
        // frames, 117 to 467 ms, after the first's.)
        for (int gap : {1, 2, 12, 22}) {
            const std::string what = std::string(opener.what) + " (gap " + std::to_string(gap) + ")";
            doubleClickAt(d, opener.what, opener.at, gap);
            d.wait(40);
            testing_game::expectNow(d, "the double click on " + what + " left its window open", opener.open);
            d.then("one click on the cover after " + what, [at = opener.cover] {
                clickAt(static_cast<int>(at.x), static_cast<int>(at.y));
            });
            // The next double click starts past the stage's interval: its first click is no second
            // of this one's.
            testing_game::expectWithin(d, "the click on the cover closes the window of " + what,
                                       [open = opener.open] { return !open() && !G::pauseGame; }, 30)
                .wait(31);
        }
    testing_game::gameAnswers(d, "after the double clicks on the openers");
    EXPECT_EQ(d.play(), "");
}

// The diary's "Close", its last button.
Ref<game::BasicButton> diaryClose() {
    Ref<game::BasicButton> close;
    for (int i = 0; root()->diaryEntry && i < root()->diaryEntry->get_numChildren(); ++i)
        if (auto button = root()->diaryEntry->getChildAt(i).cast<game::BasicButton>()) close = button;
    return close;
}

// A press a third of a cell below the middle of a desk under the hero lies on the desk and, at
// 1024 x 768, on the "Close" of the diary it brings up about 15 frames later: a second click 21 or
// 25 frames after the first lands there. A desk opens the diary once from where the hero stands: each
// gap has a cell and a desk of its own.
TEST(DoubleInput, ADoubleClickOnADeskLeavesTheDiaryItBringsUpOpen) {
    GameDriver d("double-click-desk");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::resizeAndClickTheNotice(d, 1024, 768);
    auto used = std::make_shared<std::vector<game::Tile*>>();
    // (The second press goes down 15 or 19 frames after the first comes up: its click comes 21 or
    // 25 frames after the first's.)
    for (int gap : {15, 19}) {
        const std::string what = "the desk (gap " + std::to_string(gap) + ")";
        // The nearest cell with a free cell under it, walked to by taps.
        auto stand = std::make_shared<game::Tile*>(nullptr);
        d.then("a cell with a free cell under it chosen", [stand, used] {
            auto* s = scene();
            std::size_t best = 0;
            for (int y = 0; y + 1 < s->mapData->height; ++y)
                for (int x = 0; x < s->mapData->width; ++x) {
                    game::Tile* t = s->mapData->tileAt(x, y);
                    game::Tile* under = s->mapData->tileAt(x, y + 1);
                    if (!t || !under || !t->isAGoodPath() || t->tObj || !under->isAGoodPath() || under->tObj ||
                        std::count(used->begin(), used->end(), t))
                        continue;
                    const auto way = testing_game::wayTo(t);
                    if (!way.empty() && (!*stand || way.size() < best)) {
                        *stand = t;
                        best = way.size();
                    }
                }
            ASSERT_TRUE(*stand) << "no cell with a free cell under it";
            used->push_back(*stand);
        });
        auto walk = std::make_shared<testing_game::TapWalk>();
        d.until("the hero stands there", [stand, walk] {
            auto* s = scene();
            if (s->hero->lev_x == (*stand)->lev_x && s->hero->lev_y == (*stand)->lev_y && !s->moving && !s->midMove &&
                !s->findingPath)
                return true;
            testing_game::tapTowards(*walk, 30, *stand);
            return false;
        }, {}, 1200);
        auto press = std::make_shared<framework::Point>();
        d.then("a secret room's desk under the hero", [press] {
            auto* s = scene();
            game::Tile* t = s->mapData->tileAt(s->hero->lev_x, s->hero->lev_y + 1);
            auto desk = game::SpecialFloors(*s->mapData).makeDesk(t);
            desk->mapState = s;
            desk->activationFunction = [](game::TileObject&) { scene()->activateDiary(); };
            t->tObj = desk;
            s->mapData->tileObjects.push_back(desk);
            s->addToObjectRow(t->lev_y, desk);
            const auto middle = testing_game::cellOnStage(t->lev_x, t->lev_y);
            const auto below = testing_game::cellOnStage(t->lev_x, t->lev_y + 1);
            *press = framework::Point(middle.x, middle.y + (below.y - middle.y) / 3);
        });
        doubleClickAt(d, what, [press] { return *press; }, gap);
        d.wait(40);
        testing_game::expectNow(d, "the diary's Close lies where the second press landed", [press] {
            auto close = diaryClose();
            if (!close) return false;
            auto from = close->localToGlobal(runtime::make<framework::Point>(0, 0));
            auto to = close->localToGlobal(runtime::make<framework::Point>(close->buttonWidth, close->buttonHeight));
            return press->x > from->x && press->x < to->x && press->y > from->y && press->y < to->y;
        });
        testing_game::expectNow(d, "the double click on " + what + " left the diary open", [] { return root()->diaryOpen; });
        testing_game::clickButton(d, "the diary's Close", diaryClose);
        // Its fade-out and its cover's take no click.
        testing_game::expectWithin(d, "Close closes the diary", [] { return !root()->diaryOpen && !G::pauseGame; }, 30)
            .wait(45);
    }
    testing_game::gameAnswers(d, "after the double clicks on the desk");
    EXPECT_EQ(d.play(), "");
}

// The floor button of the start-floor choice that starts at `floor`.
Ref<game::BasicButton> startFloorButton(int floor) {
    for (const auto& b : root()->chooseFloor().chooseFloorButtons)
        if (b && b->get_name().str() == std::to_string(floor)) return b;
    return nullptr;
}

// A press acts once the player can have aimed at it, however soon after the click that brought its
// window up: the stairs' answer put under the pointer by a click on the stairs' cell, pressed 20 to
// 23 frames (333 to 383 ms) after it and let go 5 frames later (its click 417 to 467 ms after); OK of the message a hand-over brings, and "100" of the
// start-floor choice a click on the town's entrance brings, each clicked 6 frames (0.1 s) after
// its window stands whole.
TEST(DoubleInput, APressOnAWindowStandingWholeActsHoweverSoonAfterTheClickThatBroughtIt) {
    // A quick player's press: 83 ms.
    constexpr int ANSWER_HOLD = 5;
    struct StairsCase {
        const Step* side;
        bool yes;
        int gap;
    };
    // "No" with the stairs to the right of the hero, "Yes" with them to the left (the answer under
    // the pointer, 15 to 17 px from the click on the stairs' cell).
    const StairsCase cases[] = {{&STEPS[1], false, 20}, {&STEPS[1], false, 22}, {&STEPS[1], false, 23},
                                {&STEPS[0], true, 20}};
    auto answers = std::make_shared<Answers>();
    auto from = std::make_shared<std::pair<int, int>>();
    GameDriver d("entrance-presses");
    testing_game::playToTown(d);
    intoTheDungeon(d);
    for (const StairsCase& c : cases) {
        const std::string what = std::string(c.yes ? "Yes" : "No") + " " + std::to_string(c.gap) + " frames after the click on the stairs";
        auto stairs = std::make_shared<framework::Point>();
        // Each case from a cell of its own, free on both sides (the stairs of a case answered No
        // stay where they were put), the nearest to the hero, walked to by taps.
        auto stand = std::make_shared<game::Tile*>(nullptr);
        d.then("a cell free on both sides chosen (" + what + ")", [stand] {
            auto* s = scene();
            auto free = [s](int x, int y) {
                game::Tile* t = s->mapData->tileAt(x, y);
                return t && t->isAGoodPath() && !t->wall && !t->hole && !t->hidden && !t->fakeWall && !t->tObj;
            };
            std::size_t best = 0;
            for (int y = 0; y < s->mapData->height; ++y)
                for (int x = 1; x + 1 < s->mapData->width; ++x) {
                    if (!free(x, y) || !free(x - 1, y) || !free(x + 1, y)) continue;
                    game::Tile* t = s->mapData->tileAt(x, y);
                    const bool here = s->hero->lev_x == x && s->hero->lev_y == y;
                    const auto way = testing_game::wayTo(t);
                    if (!here && way.empty()) continue;
                    if (!*stand || way.size() < best) {
                        *stand = t;
                        best = way.size();
                    }
                }
            ASSERT_TRUE(*stand) << "no cell free on both sides";
        });
        auto walk = std::make_shared<testing_game::TapWalk>();
        d.until("the hero stands there, free", [stand, walk] {
            auto* s = scene();
            if (s->hero->lev_x == (*stand)->lev_x && s->hero->lev_y == (*stand)->lev_y && testing_game::heroFree())
                return true;
            testing_game::tapTowards(*walk, 30, *stand);
            return false;
        }, {}, 1200)
            .wait(2);
        d.then("stairs beside the hero, clicked (" + what + ")", [c, stairs, from] {
            const Step step = besideHero([](game::Tile* t) { return runtime::make<game::Stairs>(t); }, c.side);
            EXPECT_EQ(step.dx, c.side->dx) << "the stairs on the side asked for";
            *from = {scene()->hero->lev_x, scene()->hero->lev_y};
            *stairs = testing_game::cellOnStage(from->first + step.dx, from->second + step.dy);
            clickAt(static_cast<int>(stairs->x), static_cast<int>(stairs->y));
        });
        d.untilLetGo("the click on the stairs comes up (" + what + ")").wait(c.gap - 1);
        d.then("the answer clicked where the question puts it (" + what + ")", [c, stairs, answers] {
            ASSERT_TRUE(root()->yesNoWinOpen && root()->yesNoWin == YesNoWindow::STAIRS_CONFIRMATION) << "the stairs ask";
            EXPECT_TRUE(testing_game::shownFully(root()->yesNoWin)) << "the question stands whole";
            answers->count(YesNoWindow::STAIRS_CONFIRMATION);
            auto b = answerButton(YesNoWindow::STAIRS_CONFIRMATION, c.yes);
            ASSERT_TRUE(b);
            const auto at = testing_game::middleOf(b);
            EXPECT_LE(std::hypot(at.x - stairs->x, at.y - stairs->y), 40) << "the answer lies under the pointer";
            clickAt(static_cast<int>(at.x), static_cast<int>(at.y), ANSWER_HOLD);
        });
        if (c.yes) {
            d.until("floor 1 is built", [] { return testing_game::onBuiltFloor(1) && !G::disableMenu; }, [answers, what] {
                EXPECT_EQ(answers->yes, 1) << what;
                answers->release();
            }, 900);
        } else {
            d.wait(40).then("the question answered (" + what + ")", [answers, what] {
                EXPECT_EQ(answers->no, 1) << what;
                EXPECT_FALSE(root()->yesNoWinOpen) << what;
                answers->release();
            });
            d.until("the hero is free", testing_game::heroFree, {}, 300);
        }
    }

    // OK of the beat-the-demon message, then OK of the new-game-plus message its close hands over
    // to, 6 frames after that one stands whole.
    d.then("the beat-the-demon message", [] { root()->openMessageWin(game::MessageWindow::WIN_BEAT_THE_DEMON()); })
        .until("it is in", [] { return GameDriver::seenOpen(game::HudWindow::Message); });
    testing_game::clickButton(d, "OK", [] { return testing_game::firstButtonOf(root()->messageWindow); });
    d.until("the new-game-plus message stands whole", [] {
        return root()->messageWindow == game::MessageWindow::WIN_NEW_GAME_PLUS() && testing_game::shownFully(root()->messageWindow);
    }, {}, 60).wait(6);
    d.then("its OK clicked 0.1 s after", [] {
        const auto at = testing_game::middleOf(testing_game::firstButtonOf(root()->messageWindow));
        clickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    });
    testing_game::expectWithin(d, "the new-game-plus message closes", [] {
        return !root()->messageWinOpen && !root()->modals().messageHandingOver();
    }, 30);
    d.until("the hero is free", testing_game::heroFree, {}, 300);

    // Every start point unlocked: the town's entrance brings the start-floor choice, and "100" clicked
    // 6 frames after it stands whole starts the run there.
    d.then("back to town by the wings", [] { GameData::shopsUnlocked.assign(GameData::shopsUnlocked.size(), true); });
    testing_game::flyTheWings(d).until("the run's summary is in", [] {
        return root()->escapeLootOpen && testing_game::shownFully(root()->escapeLootWindow);
    }, {}, 600);
    testing_game::clickButton(d, "the summary's Close", [] { return testing_game::firstButtonOf(root()->escapeLootWindow); });
    d.until("the town is back", [] {
        return !GameData::inCave && testing_game::heroFree() && !G::disableMenu;
    }, {}, 900);
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the hero beside the town's entrance", [walk] {
        auto* s = scene();
        game::Tile* beside = s->mapData->tileAt(9, 8);
        if (s->hero->lev_x == 9 && s->hero->lev_y == 8 && !s->moving && !s->midMove && !s->findingPath) return true;
        testing_game::tapTowards(*walk, 30, beside);
        return false;
    }, {}, 1800);
    d.then("a click on the town's entrance", [] {
        const auto at = testing_game::cellOnStage(10, 8);
        clickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    });
    d.until("the start-floor choice stands whole", [] {
        return root()->chooseFloorOpen && testing_game::shownFully(root()->chooseFloorWin());
    }, {}, 120).wait(6);
    d.then("\"100\" clicked 0.1 s after", [] {
        auto b = startFloorButton(100);
        ASSERT_TRUE(b && b->get_visible());
        const auto at = testing_game::middleOf(b);
        clickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    });
    testing_game::expectWithin(d, "the run starts on floor 100", [] {
        return !root()->chooseFloorOpen && GameData::runStartFloor == 100;
    }, 30);
    d.until("floor 100 is built", [] { return testing_game::onBuiltFloor(100) && !G::disableMenu; }, {}, 1800);
    testing_game::okEveryMessage(d, "on floor 100");
    testing_game::gameAnswers(d, "after the presses");
    answers->release();
    EXPECT_EQ(d.play(), "");
}

// "HP + 10" clicked twice with experience for several levels: the first takes one bonus and
// brings the next level's ring; the second lands on that ring as its choices fly out and takes
// nothing. The rings left are then chosen one by one.
TEST(DoubleInput, ADoubleClickOnTheRingWithExperienceForSeveralLevelsTakesOneLevel) {
    struct Seen {
        int level = 0, maxHP = 0;
    };
    auto seen = std::make_shared<Seen>();
    GameDriver d("double-ring-levels");
    testing_game::playToTown(d);
    for (int gap : {1, 10, 14, 18, 24}) {
        const std::string what = "gap " + std::to_string(gap);
        d.then("experience for three levels (" + what + ")", [seen] {
            seen->level = GameData::level;
            seen->maxHP = GameData::maxHP;
            GameData::exp = GameData::nextLevelAt;
            GameData::checkForLevelUp();
            // Two more levels wait: each level's need grows by the curve.
            const int second = GameData::nextLevelAt;
            GameData::exp = second + static_cast<int>(std::trunc(second * GameData::EXP_CURVE)) + 20;
        }).until("the ring can be aimed at", [] { return ringAtRest() && GameDriver::seenOpen(game::HudWindow::LevelUp); });
        doubleClickAt(d, "HP + 10 (" + what + ")", hpChoice, gap);
        d.until("the next ring stands", [] { return ringAtRest() && GameDriver::seenOpen(game::HudWindow::LevelUp); }, [seen, what] {
            // The first ring's level, and the next one's its choice brought.
            EXPECT_EQ(GameData::level, seen->level + 2) << what << ": levels taken by the double click";
            EXPECT_EQ(GameData::maxHP, seen->maxHP + 10) << what << ": bonuses taken by the double click";
        }, 120);
        // The rings left, one click each.
        for (int left = 0; left < 2; ++left) {
            testing_game::clickPoint(d, "HP + 10 on a ring left", hpChoice);
            d.until("the choice taken", [seen, left] { return GameData::maxHP == seen->maxHP + 20 + 10 * left; }, {}, 30)
                .until("the ring at rest or gone", [] {
                    return !root()->chooseMenuOpen || (ringAtRest() && GameDriver::seenOpen(game::HudWindow::LevelUp));
                }, {}, 120);
        }
        d.until("the last ring is gone", ringGone, [seen, what] {
            EXPECT_EQ(GameData::level, seen->level + 3) << what << ": the three levels";
            EXPECT_EQ(GameData::maxHP, seen->maxHP + 30) << what << ": one bonus a level";
        }, 120).until("the hero is free", testing_game::heroFree, {}, 300);
    }
    stepAside(d);
    menuOpensAndShows(d, "after the rings");
    EXPECT_EQ(d.play(), "");
}

}  // namespace double_input
