// One key, one click: each goes to the window drawn on top, in the real game with injected native
// input. Escape and I close a hint before the museum or the shop it stands over, then the window
// under it; over the menu, the crafting tab's hint goes first and a question keeps I and takes
// Escape as No. On floor 80, with the sorcerer speaking, the pickaxe's slot and its key 3 go to
// the speech alone (no tile choice under it, nothing dug by the click that goes on with it), and
// the items button, the hotkey editor and the minimap give up a tile choice before their window
// opens; the tile choice's Cancel takes no press on its way out. Each play ends with the game
// answering.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/MapData.h"
#include "game/floor/Tile.h"
#include "game/kit/MessageWindow.h"
#include "game/map/MapState.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/MiniMap.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/UIButtonPanel.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/DeclaredWindows.h"
#include "tests/game/GameDriver.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using testing_game::clickButton;
using testing_game::clickPoint;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;
using testing_game::shownFully;

// Named: the test programs are built a few files to a unit.
namespace top_window_keys {

game::UI* root() { return game::Game::ui.get(); }
game::MapState* scene() { return G::mapState.get(); }

// The key's name as a save folder takes it.
std::string keyName(SDL_Keycode key) { return key == SDLK_ESCAPE ? "escape" : "i"; }

bool hintShown() { return root()->messageWinOpen && shownFully(root()->messageWindow); }

// In town, the hero walks into the museum by a click on its door; its first visit brings the hint.
GameDriver& intoTheMuseumWithItsHint(GameDriver& d) {
    testing_game::walkIntoTheMuseum(d);
    return expectWithin(d, "the museum's hint is in over the museum", hintShown, 120).wait(10);
}

// The first museum visit: one key closes the hint alone, the next the museum.
TEST(TopWindowKeys, EscapeAndICloseTheMuseumsHintBeforeTheMuseum) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_i}) {
        const std::string name = keyName(key);
        GameDriver d("top-museum-" + name);
        testing_game::playToTown(d);
        intoTheMuseumWithItsHint(d);
        d.tap(key).wait(20);
        expectNow(d, name + " closes the hint and leaves the museum open",
                  [] { return !root()->messageWinOpen && root()->museumOpen; });
        d.tap(key);
        expectWithin(d, "the second " + name + " closes the museum",
                     [] { return !root()->museumOpen && !root()->messageWinOpen; }, 30);
        testing_game::gameAnswers(d, "after the museum (" + name + ")");
        EXPECT_EQ(d.play(), "") << name;
    }
}

// The keeper of floor 0, "Shop" in his speech: the first shop brings its scrolling hint. Escape
// closes the hint, then the shop.
TEST(TopWindowKeys, EscapeClosesTheShopsHintBeforeTheShop) {
    GameDriver d("top-shop");
    testing_game::keeperOffersTheShop(d);
    clickButton(d, "Shop", [] { return testing_game::firstButtonOf(scene()->currentSpeech->option2Sprite); });
    expectWithin(d, "the shop is open under its hint", [] { return root()->shopOpen && hintShown(); }, 120).wait(10);
    d.tap(SDLK_ESCAPE).wait(20);
    expectNow(d, "Escape closes the hint and leaves the shop open",
              [] { return !root()->messageWinOpen && root()->shopOpen; });
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "the second Escape closes the shop", [] { return !root()->shopOpen && !root()->messageWinOpen; },
                 30);
    testing_game::gameAnswers(d, "after the shop");
    EXPECT_EQ(d.play(), "");
}

// Over the menu: the crafting tab's first hint goes by I before the menu; on the settings tab, the
// question of "Exit To Title" keeps I and takes Escape as No, the menu staying; Escape then shuts it.
TEST(TopWindowKeys, OverTheMenuTheHintAndTheQuestionGoFirst) {
    GameDriver d("top-menu");
    testing_game::playToTown(d);
    d.tap(SDLK_i);
    expectWithin(d, "I opens the menu", [] { return root()->menuOpen && shownFully(root()->panel()); }, 60).wait(20);
    clickButton(d, "the crafting tab", [] { return root()->panel()->craftingButton; });
    expectWithin(d, "the crafting tab's hint is in", hintShown, 120).wait(10);
    d.tap(SDLK_i).wait(20);
    expectNow(d, "I closes the hint and leaves the crafting tab open",
              [] { return !root()->messageWinOpen && root()->menuOpen && root()->craftingOpen; });
    clickButton(d, "the settings tab", [] { return root()->panel()->settingsButton; });
    d.wait(10);
    clickButton(d, "Exit To Title", [] { return root()->settingsExitButton; });
    expectWithin(d, "the question is in", [] { return testing_game::questionShown(root()->exitYesNoWin); }, 60);
    d.tap(SDLK_i).wait(20);
    expectNow(d, "I leaves the question and the menu open",
              [] { return root()->yesNoWinOpen && root()->menuOpen && root()->settingsOpen; });
    d.tap(SDLK_ESCAPE).wait(20);
    expectNow(d, "Escape answers No and leaves the menu open",
              [] { return !root()->yesNoWinOpen && root()->menuOpen && root()->settingsOpen && !root()->titleShowing; });
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "the next Escape shuts the menu", [] { return !root()->menuOpen && !G::pauseGame; }, 30);
    testing_game::gameAnswers(d, "after the menu's windows");
    EXPECT_EQ(d.play(), "");
}

// Floor 80: the sorcerer's first column is one step east of the start; the wall above the tunnel
// east of the column can be dug.
constexpr int DIG_X = 6, DIG_Y = 15;

const std::string& floor80Save() {
    static const std::string saved = testing_game::makeSlotSaveOnFloor("top-keys-80-save", 80, [] {});
    return saved;
}

runtime::Ref<game::ItemData> pickaxeData() {
    for (const auto& data : game::ItemData::CONSUMABLES)
        if (data->specialType == game::ItemData::SPECIAL_PICKAXE) return data;
    return nullptr;
}

int pickaxesHeld() {
    int held = 0;
    for (const auto& item : GameData::items)
        if (item->data == pickaxeData()) held += item->amount;
    return held;
}

// Three pickaxes on the bar's third slot (key 3), set by a direct call: a find would take too long.
void pickaxesOnTheBar() {
    auto data = pickaxeData();
    ASSERT_TRUE(data);
    auto bar = root()->hotkeys;
    for (const auto& slot : bar->slots) slot->setItem(nullptr);
    bar->slots[2]->setItem(GameData::addItem(runtime::make<game::Item>(data), 3));
}

bool wallStands() { return scene()->mapData->tileAt(DIG_X, DIG_Y)->wall; }

// Floor 80 from a save, three pickaxes on the bar, the hero a step east onto the first column,
// until the sorcerer's speech is open.
GameDriver& toTheSorcerersSpeech(GameDriver& d) {
    testing_game::playSlotZeroOf(d, floor80Save()).until("floor 80 is loaded and the hero free", [] {
        return testing_game::onBuiltFloor(80) && !G::disableMenu;
    });
    d.then("three pickaxes on the bar", pickaxesOnTheBar);
    testing_game::walkUntil(d, "onto the first column", SDLK_RIGHT, [] { return scene()->currentSpeech != nullptr; });
    return d.until("the sorcerer's speech is open", [] { return scene()->currentSpeech && scene()->currentSpeech->get_parent(); })
        .wait(20);
}

// Nothing dug: three pickaxes, the wall stands and the sorcerer will not speak of digging.
bool nothingDug() { return pickaxesHeld() == 3 && wallStands() && !scene()->pickaxeUsedThisFloor; }

// With the sorcerer speaking, a click on the pickaxe's slot starts no tile choice, and the click on
// the wall that goes on with the speech digs nothing.
TEST(TopWindowKeys, ThePickaxesSlotDoesNotChooseATileUnderASpeech) {
    ASSERT_FALSE(floor80Save().empty());
    GameDriver d("top-speech-slot");
    toTheSorcerersSpeech(d);
    clickPoint(d, "the pickaxe's slot", [] {
        return testing_game::centreOnStage(root()->hotkeys->slots[2], game::C::ITEM_SIZE, game::C::ITEM_SIZE);
    });
    d.wait(5);
    expectNow(d, "no tile choice under the speech", [] { return !scene()->choosingTile && scene()->currentSpeech; });
    clickPoint(d, "the wall beside the column", [] { return testing_game::cellOnStage(DIG_X, DIG_Y); });
    d.wait(10);
    expectNow(d, "the click went on with the speech and dug nothing", [] { return nothingDug() && !scene()->choosingTile; });
    expectWithin(d, "the speech is over", [] { return !scene()->currentSpeech; }, 60).wait(90);
    expectNow(d, "still nothing dug", nothingDug);
    testing_game::gameAnswers(d, "after the sorcerer's first speech");
    EXPECT_EQ(d.play(), "");
}

// With the sorcerer speaking, the key 3 ends the speech alone. Later the key arms the tile choice
// and each window the HUD opens (the items button's menu, the hotkey editor, the minimap's map)
// gives it up before it opens: one Escape then shuts the window, and nothing is dug.
TEST(TopWindowKeys, TheKey3GoesToTheSpeechAndAWindowEndsATileChoice) {
    ASSERT_FALSE(floor80Save().empty());
    GameDriver d("top-speech-key");
    toTheSorcerersSpeech(d);
    d.tap(SDLK_3).wait(5);
    expectNow(d, "the key ended the speech and started no tile choice",
              [] { return !scene()->currentSpeech && !scene()->choosingTile; });
    d.wait(90);
    struct Opener {
        const char* what;
        std::function<framework::Point()> at;
        std::function<bool()> open;
    };
    const Opener openers[] = {
        {"the items button", [] { return testing_game::middleOf(root()->itemsButton); }, [] { return root()->menuOpen; }},
        {"the hotkey editor's button",
         [] {
             auto b = root()->hotkeys->editButton;
             return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
         },
         [] { return root()->hotkeysOpen; }},
        {"the minimap", [] { return testing_game::middleOf(root()->miniMap->button); }, [] { return root()->mapOpen; }},
    };
    for (const Opener& opener : openers) {
        const std::string what = opener.what;
        d.tap(SDLK_3);
        expectWithin(d, "with no speech the key arms the tile choice before " + what, [] { return scene()->choosingTile; }, 30)
            .wait(30);
        clickPoint(d, what, opener.at);
        expectWithin(d, what + " opens its window", opener.open, 30).wait(20);
        expectNow(d, "no tile choice under the window of " + what, [] { return !scene()->choosingTile; });
        d.tap(SDLK_ESCAPE);
        expectWithin(d, "one Escape shuts the window of " + what, [open = opener.open] { return !open() && !G::pauseGame; }, 40)
            .wait(10);
        expectNow(d, "nothing dug after " + what, nothingDug);
    }
    testing_game::gameAnswers(d, "after the tile choices");
    EXPECT_EQ(d.play(), "");
}

// The tile choice's Cancel clicked, then clicked again 1 to 8 frames later as it fades out: the
// choice has ended and Cancel, on its way out, takes no press. In every frame of its fade nothing
// takes the pointer outside the open windows and the HUD; the second click goes to the map under
// it, and nothing is dug.
TEST(TopWindowKeys, TheTileChoicesCancelTakesNoPressOnItsWayOut) {
    ASSERT_FALSE(floor80Save().empty());
    auto stray = std::make_shared<std::string>();
    GameDriver d("top-cancel-leaving");
    // On the column, its speech ended by a key: the walks the second clicks may start meet no speech.
    toTheSorcerersSpeech(d);
    d.tap(SDLK_3).wait(90);
    for (int gap : {1, 3, 8}) {
        const std::string what = "Cancel clicked twice " + std::to_string(gap) + " frames apart";
        d.tap(SDLK_3);
        expectWithin(d, "the key arms the tile choice before " + what,
                     [] { return scene()->choosingTile && shownFully(root()->chooseTileCancel); }, 30)
            .wait(10);
        auto at = std::make_shared<framework::Point>();
        d.then("click Cancel", [at] {
            auto b = root()->chooseTileCancel;
            *at = testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight);
            testing_game::clickAt(*at);
        });
        auto frame = std::make_shared<int>(0);
        expectWithin(d, "Cancel has faded out after " + what, [at, gap, frame, stray] {
            if (++*frame == gap) testing_game::clickAt(*at);
            if (stray->empty()) *stray = testing_game::joined(testing_game::undeclaredPointerTargets());
            return !root()->chooseTileCancel->get_parent();
        }, 60);
        d.then("nothing took the pointer outside the windows open after " + what, [stray, what] {
            EXPECT_EQ(*stray, "") << what;
            stray->clear();
        });
        expectWithin(d, "the hero stands after " + what, testing_game::mapStill, 300);
        expectNow(d, "no tile choice and nothing dug after " + what, [] { return !scene()->choosingTile && nothingDug(); });
        // The walk may have met the sorcerer's column: a key a third of a second ends his speech.
        auto tick = std::make_shared<int>(0);
        expectWithin(d, "no speech after " + what, [tick] {
            if (!scene()->currentSpeech) return true;
            const int t = (*tick)++ % 20;
            if (t == 0 || t == 2) GameDriver::sendKey(SDLK_SPACE, t == 0);
            return false;
        }, 900).then("let Space go", [] { GameDriver::sendKey(SDLK_SPACE, false); }).wait(30);
    }
    testing_game::gameAnswers(d, "after Cancel's fade");
    EXPECT_EQ(d.play(), "");
}

}  // namespace top_window_keys
