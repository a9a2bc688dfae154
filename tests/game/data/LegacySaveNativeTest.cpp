// The older single save met by the real game. A folder holding only it: the title offers its game
// in slot 0 with its settings, and choosing the slot brings the old game into play with its hotkey
// bar. A folder whose settings entry exists while slot 0 is gone or does not read: the old save is
// not taken again, over two starts, and the settings stay the player's.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/serialization/Serializer.h"
#include "framework/serialization/Unserializer.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/SaveItem.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/UISlider.h"
#include "game/root/UIModals.h"
#include "game/town/UISettingsDetails.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/FileText.h"

using game::Game;
using game::GameData;
using game::HudWindow;
using runtime::Value;
using testing_game::GameDriver;

// Named: the unity build puts this file beside others with helpers of the same names.
namespace legacy_save_play {

using Texts = std::vector<std::string>;

// A player's press: the button held a tenth of a second (six frames) between down and up.
constexpr int PRESS_FRAMES = 6;
// More than a double click's half second between two presses of the message loop.
constexpr int PRESS_PERIOD = 40;

std::string storage() { return std::string(std::getenv("XDG_DATA_HOME")) + "/quorvane/Glintvault 2"; }
std::string path(const std::string& entry) { return storage() + "/" + entry + ".sol"; }

void put(const std::string& entry, const Value& value) {
    std::filesystem::create_directories(storage());
    std::ofstream(path(entry), std::ios::binary | std::ios::trunc) << framework::Serializer::run(value);
}

Value stored(const std::string& entry) { return framework::Unserializer::run(fileText(path(entry))); }

Value list(std::vector<Value> values) {
    auto out = runtime::make<runtime::Array>();
    for (const Value& v : values) out->push(v);
    return Value(out);
}

// The settings a test follows: music volume, slow battles, the stairs confirmed.
struct Settings {
    double music;
    bool slow;
    bool stairs;
};
const Settings LEGACY_SETTINGS{0.7, false, true};
// What the player set after the old game went into slot 0.
const Settings PLAYERS_SETTINGS{0.3, true, true};

// An entry the game wrote, holding those settings.
runtime::Ref<runtime::DynamicObject> entryWith(Settings settings) {
    auto e = runtime::make<runtime::DynamicObject>();
    e->setField("exists", Value(true));
    e->setField("musicVolume", Value(settings.music));
    e->setField("sfxVolume", Value(0.6));
    e->setField("slowSpeed", Value(settings.slow));
    e->setField("stairsConfirm", Value(settings.stairs));
    return e;
}

// The old game: a level 6 hero in town with three small health potions, the first hotkey on
// them, and the old game's settings.
constexpr int POTION_ID = 5;
Value legacyGame() {
    testing_game::loadGameTablesOnce();
    auto potion = runtime::make<game::Item>(game::ItemData::findDataWithID(POTION_ID));
    potion->amount = 3;
    const Value record(game::SaveItem::create(potion));
    auto l = entryWith(LEGACY_SETTINGS);
    l->setField("level", Value(6));
    l->setField("gold", Value(345));
    l->setField("deepestFloor", Value(8));
    l->setField("successfulRuns", Value(2));
    l->setField("floorTiles", Value());
    l->setField("items", list({record}));
    l->setField("hotkeyItems", list({record}));
    return Value(l);
}

const Texts LEGACY_SLOT = {"Level 6", "In town", "Deepest Floor: 8", "Successful Runs: 2"};

// The settings entry after the old game went into slot 0 and the player then set his own.
Value playersSettings() {
    auto s = entryWith(PLAYERS_SETTINGS);
    s->setField("fps60", Value(true));
    s->setField("slotExists", list({Value(true), Value(false), Value(false), Value(false)}));
    s->setField("slotLevel", list({Value(6), Value(1), Value(1), Value(1)}));
    s->setField("slotDeepestFloor", list({Value(8), Value(0), Value(0), Value(0)}));
    s->setField("slotSuccessfulRuns", list({Value(2), Value(0), Value(0), Value(0)}));
    s->setField("slotDeleted", list({Value(false), Value(false), Value(false), Value(false)}));
    s->setField("lastSlot", Value(0));
    return Value(s);
}

// Presses the button pick() gives once the player can have aimed at it (every window's entrance
// over), held as a player holds it.
GameDriver& press(GameDriver& d, const std::string& what, std::function<runtime::Ref<game::BasicButton>()> pick) {
    auto at = std::make_shared<framework::Point>();
    d.until("find " + what + " standing whole", [pick, at] {
        auto button = pick();
        if (button) *at = testing_game::middleOf(button);
        return button && !testing_game::cannotBeAimedAt(button) && GameDriver::windowsStand();
    }, {}, 240);
    d.then("pointer down on " + what, [at] {
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
    });
    d.wait(PRESS_FRAMES);
    return d.then("pointer up on " + what,
                  [at] { GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y)); });
}

// A key pressed as a player presses it, once every window stands.
GameDriver& pressKey(GameDriver& d, SDL_Keycode key) {
    d.until("the windows stand before a key", GameDriver::windowsStand, {}, 240);
    return d.hold(key, PRESS_FRAMES);
}

// Every message that comes up closed with its OK, until the hero is free to walk.
GameDriver& okEveryMessageUntilTheHeroIsFree(GameDriver& d) {
    auto frame = std::make_shared<int>(-1);
    auto at = std::make_shared<framework::Point>();
    return d.until("every message closed by its OK and the hero free", [frame, at] {
        if (*frame >= 0) {
            if (++*frame == PRESS_FRAMES)
                GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y));
            if (*frame >= PRESS_PERIOD) *frame = -1;
            return false;
        }
        if (GameDriver::seenOpen(HudWindow::Message)) {
            auto ok = testing_game::firstButtonOf(Game::ui->messageWindow);
            if (ok && !testing_game::cannotBeAimedAt(ok)) {
                *at = testing_game::middleOf(ok);
                GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
                GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
                *frame = 0;
            }
            return false;
        }
        return !Game::ui->modals().messageHandingOver() && !Game::ui->slotWinOpen && game::G::mapState &&
               game::G::mapState->hero && game::G::mapState->hero->get_visible() && testing_game::heroFree() &&
               !game::G::disableMenu;
    });
}

// A few steps down, the menu opened and closed again.
GameDriver& walkAndOpenTheMenu(GameDriver& d) {
    d.hold(SDLK_DOWN, 20).wait(30);
    pressKey(d, SDLK_ESCAPE);
    d.untilSeen("the menu is open", HudWindow::Menu);
    pressKey(d, SDLK_ESCAPE);
    return d.until("the menu is closed", [] { return !Game::ui->menuOpen && testing_game::heroFree(); });
}

// The title's options opened: they show `shown` (and the game holds it); `change` pressed, if
// any, then Close, which saves the settings.
GameDriver& optionsShow(GameDriver& d, Settings shown,
                        std::function<runtime::Ref<game::BasicButton>(game::UISettingsDetails&)> change = {}) {
    press(d, "Options", [] { return Game::ui->optionsButton; });
    d.untilSeen("the options are in", HudWindow::Options).then("the options show the settings", [shown] {
        auto& details = *Game::ui->settingsDetails();
        EXPECT_NEAR(details.musicSlider->percent, shown.music, 1e-9);
        EXPECT_NEAR(game::Audio::globalMusicVolume, shown.music, 1e-9);
        EXPECT_EQ(details.speedSlowButton->selected, shown.slow);
        EXPECT_EQ(details.speedFastButton->selected, !shown.slow);
        EXPECT_EQ(GameData::slowSpeed, shown.slow);
        EXPECT_EQ(details.stairsYesButton->selected, shown.stairs);
        EXPECT_EQ(GameData::stairsConfirm, shown.stairs);
    });
    if (change) press(d, "the changed setting", [change] { return change(*Game::ui->settingsDetails()); });
    press(d, "Close of the options", [] { return testing_game::firstButtonOf(Game::ui->optionsWindow); });
    return d.until("the options are closed",
                   [] { return !Game::ui->settingsOpen && !Game::ui->optionsWindow->get_parent(); });
}

GameDriver& slotWindowShows(GameDriver& d, std::vector<Texts> slots) {
    press(d, "Play", [] { return Game::ui->startButton; });
    return d.untilSeen("the slot window is in", HudWindow::Slot).then("the slots shown", [slots] {
        for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot)
            EXPECT_EQ(testing_game::slotSummaryTexts(slot), slots[slot]) << "slot " << slot;
    });
}

GameDriver& chooseSlot(GameDriver& d, int slot) {
    return press(d, "slot " + std::to_string(slot),
                 [slot] { return Game::ui->slotWindow.cast<game::UISlotWindow>()->slotButtons[slot]; });
}

void expectSettingsStored(Settings s) {
    const Value settings = stored("GLV2GameData");
    EXPECT_NEAR(settings.field("musicVolume").toFloat(), s.music, 1e-9);
    EXPECT_EQ(settings.field("slowSpeed").toBool(), s.slow);
    EXPECT_EQ(settings.field("stairsConfirm").toBool(), s.stairs);
}

}  // namespace legacy_save_play

// A folder holding only the old save: it goes into slot 0 at the start, the title's options show
// its settings, the slot window its game; chosen, the old game is in play with its hotkey bar.
TEST(LegacySave, MigratesIntoSlotZeroAndPlaysWithItsHotkeyBar) {
    using namespace legacy_save_play;
    GameDriver d("legacy-only");
    put("TheGlintvault2", legacyGame());
    const std::string legacy = fileText(path("TheGlintvault2"));

    testing_game::untilTitle(d).then("no notice", [] { EXPECT_FALSE(Game::ui->messageWinOpen); });
    optionsShow(d, LEGACY_SETTINGS);
    slotWindowShows(d, {LEGACY_SLOT, {"- Empty -"}});
    chooseSlot(d, 0);
    okEveryMessageUntilTheHeroIsFree(d).then("the old game is in play with its hotkey bar", [] {
        EXPECT_EQ(GameData::currentSlot, 0);
        EXPECT_EQ(GameData::level, 6);
        EXPECT_EQ(GameData::gold, 345);
        const auto& slots = Game::ui->hotkeys->slots;
        ASSERT_FALSE(slots.empty());
        ASSERT_TRUE(slots[0]->item()) << "the first hotkey is empty";
        EXPECT_EQ(slots[0]->item()->data->id, POTION_ID);
        EXPECT_EQ(slots[0]->item()->amount, 3);
        EXPECT_EQ(slots[0]->itemIcon->get_parent().get(), slots[0].get()) << "drawn in its slot";
    });
    walkAndOpenTheMenu(d);
    d.snapshotTo(::testing::TempDir() + "legacy-hotkeys.png");
    ASSERT_EQ(d.play(), "");

    const Value slot0 = stored("GLV2Slot0");
    auto* hotkeys = slot0.field("hotkeyItems").as<runtime::Array>();
    ASSERT_TRUE(hotkeys);
    ASSERT_FALSE(hotkeys->items.empty());
    EXPECT_EQ(hotkeys->at(0).field("id").toInt(), POTION_ID);
    expectSettingsStored(LEGACY_SETTINGS);
    EXPECT_EQ(fileText(path("TheGlintvault2")), legacy);
}

// Settings of the player's own (music 0.3, slow battles) and slot 0 gone or not readable, the old
// save still beside them: over two starts the old save is not taken again, the options show and
// keep the player's settings (a change made in the first start is there in the second), slot 0
// shows empty (one that does not read is kept aside with the notice), and a new game is played in
// slot 1 and loaded again.
TEST(LegacySave, IsNotTakenAgainOverThePlayersSettings) {
    using namespace legacy_save_play;
    const std::string spoilt(300, '\x7f');
    for (const bool unreadable : {false, true}) {
        const std::string name = unreadable ? "legacy-slot0-unreadable" : "legacy-slot0-gone";
        SCOPED_TRACE(name);
        std::string legacy;
        std::string saved;
        const Settings first = PLAYERS_SETTINGS;
        const Settings second{first.music, first.slow, false};
        {
            GameDriver d(name);
            saved = std::getenv("XDG_DATA_HOME");
            put("TheGlintvault2", legacyGame());
            put("GLV2GameData", playersSettings());
            if (unreadable) std::ofstream(path("GLV2Slot0"), std::ios::binary) << spoilt;
            legacy = fileText(path("TheGlintvault2"));

            testing_game::untilTitle(d).then("the notice, for the slot that does not read", [unreadable] {
                EXPECT_EQ(Game::ui->messageWinOpen, unreadable);
                if (unreadable) {
                    EXPECT_EQ(Game::ui->messageWindow, game::MessageWindow::WIN_SAVE_SET_ASIDE());
                }
            });
            if (unreadable) {
                press(d, "OK of the notice", [] { return testing_game::firstButtonOf(Game::ui->messageWindow); });
                d.until("the notice is closed", [] { return !Game::ui->messageWinOpen; }).wait(30);
            }
            optionsShow(d, first, [](game::UISettingsDetails& s) { return s.stairsNoButton; });
            slotWindowShows(d, {{"- Empty -"}, {"- Empty -"}});
            chooseSlot(d, 1);
            d.untilSeen("the hero window is in", HudWindow::ChooseHero);
            press(d, "the first adventurer", [] { return testing_game::firstButtonOf(Game::ui->chooseHeroWin); });
            okEveryMessageUntilTheHeroIsFree(d).then("slot 1's new game", [] { EXPECT_EQ(GameData::currentSlot, 1); });
            walkAndOpenTheMenu(d);
            ASSERT_EQ(d.play(), "");

            expectSettingsStored(second);
            EXPECT_FALSE(std::filesystem::exists(path("GLV2Slot0")));
            if (unreadable) {
                EXPECT_EQ(fileText(path("GLV2Slot0") + ".corrupt"), spoilt);
            }
            EXPECT_TRUE(std::filesystem::exists(path("GLV2Slot1")));
        }
        {
            GameDriver d(name + "-next");
            std::filesystem::copy(saved, std::getenv("XDG_DATA_HOME"),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            testing_game::untilTitle(d).then("no notice", [] { EXPECT_FALSE(Game::ui->messageWinOpen); });
            optionsShow(d, second);
            slotWindowShows(d, {{"- Empty -"}, {"Level 1", "In town", "Deepest Floor: 0", "Successful Runs: 0"}});
            chooseSlot(d, 1);
            okEveryMessageUntilTheHeroIsFree(d).then("slot 1 is loaded", [] { EXPECT_EQ(GameData::currentSlot, 1); });
            walkAndOpenTheMenu(d);
            ASSERT_EQ(d.play(), "");

            expectSettingsStored(second);
            EXPECT_FALSE(std::filesystem::exists(path("GLV2Slot0")));
            EXPECT_EQ(fileText(path("TheGlintvault2")), legacy);
        }
    }
}
