// The real game, headless, from a fresh save folder: the title's "Options" shows the settings
// panel over a dark cover; "Slow" battle speed takes effect at once, "Close" takes the window
// away, and opened again the panel shows the choice. Closing the options keeps every setting for
// the next start, and leaves the slots and their summaries as the last save left them. A volume
// slider dragged past either end of its track stops at that end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/geom/Point.h"
#include "game/core/Audio.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/core/Game.h"
#include "game/town/UISettingsDetails.h"
#include "game/ui/UIButtonPanel.h"
#include "game/root/UI.h"
#include "platform/runtime/Array.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/PlayToTown.h"

namespace {

runtime::Ref<game::UISettingsDetails> panel() {
    return game::Game::ui ? game::Game::ui->settingsDetails() : nullptr;
}

runtime::Ref<game::BasicButton> optionsClose() {
    return game::Game::ui ? testing_game::firstButtonOf(game::Game::ui->optionsWindow) : nullptr;
}

}  // namespace

TEST(OptionsPlay, TheTitlesOptionsChangeTheBattleSpeedAndCloseBackToTheTitle) {
    const std::string png = ::testing::TempDir() + "title-options.png";
    std::remove(png.c_str());
    auto speedBefore = std::make_shared<bool>(true);
    testing_game::GameDriver driver("title-options");
    testing_game::untilTitle(driver).then("note the speed", [speedBefore] { *speedBefore = game::GameData::slowSpeed; });
    testing_game::clickButton(driver, "Options", [] { return game::Game::ui->optionsButton; });
    driver.until("the options window is shown", [] {
        return game::Game::ui->settingsOpen && testing_game::shownFully(game::Game::ui->optionsWindow);
    });
    testing_game::clickButton(driver, "Slow", [] { return panel()->speedSlowButton; });
    driver.until("the battle speed is slow", [] { return game::GameData::slowSpeed; });
    testing_game::clickButton(driver, "Close", [] { return optionsClose(); });
    driver.until("the options window has gone", [] {
        return !game::Game::ui->settingsOpen && !game::Game::ui->optionsWindow->get_parent();
    });
    // Open again for the picture: the panel shows the choice just made.
    testing_game::clickButton(driver, "Options again", [] { return game::Game::ui->optionsButton; });
    driver.until("the options window is shown again", [] {
        return game::Game::ui->settingsOpen && testing_game::shownFully(game::Game::ui->optionsWindow);
    }).wait(10).snapshotTo(png);
    ASSERT_EQ(driver.play(), "");
    EXPECT_FALSE(*speedBefore);
    EXPECT_TRUE(panel()->speedSlowButton->selected);
    EXPECT_FALSE(panel()->speedFastButton->selected);
    EXPECT_TRUE(game::Game::ui->titleShowing);
    EXPECT_EQ(panel()->get_parent().get(), game::Game::ui->optionsWindow.get());
    FILE* f = std::fopen(png.c_str(), "rb");
    EXPECT_NE(f, nullptr) << png;
    if (f) std::fclose(f);
}

namespace {

using game::Audio;
using game::GameData;
using testing_game::GameDriver;

// The saved files of the play's folder, by name, with what they hold.
std::map<std::string, std::string> savedFiles() {
    sys::FileWriter::get().waitFor();
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
        if (e.path().extension() == ".sol") {
            std::ifstream in(e.path());
            std::stringstream s;
            s << in.rdbuf();
            files[e.path().filename().string()] = s.str();
        }
    return files;
}

// The settings a player sets in the panel, as the game holds them.
struct Settings {
    double music = 1, sfx = 1;
    bool fullscreen = false, guiSizeLarge = true, slowSpeed = false, stairsConfirm = true, azerty = false,
         fps60 = true;
    static Settings now() {
        return {Audio::globalMusicVolume, Audio::globalSoundVolume, GameData::fullscreen, GameData::guiSizeLarge,
                GameData::slowSpeed, GameData::stairsConfirm, GameData::azerty, GameData::fps60};
    }
    // The panel's rows as they show: each row's right-hand button chosen or not.
    static Settings shown() {
        auto p = panel();
        return {p->musicSlider->percent, p->sfxSlider->percent, p->displayFullScreenButton->selected,
                !p->GUISizeSmallButton->selected, p->speedSlowButton->selected, !p->stairsNoButton->selected,
                p->keyboardAzertyButton->selected, !p->fps30Button->selected};
    }
};

void expectSame(const Settings& a, const Settings& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(a.music, b.music, 1e-9);
    EXPECT_NEAR(a.sfx, b.sfx, 1e-9);
    EXPECT_EQ(a.fullscreen, b.fullscreen);
    EXPECT_EQ(a.guiSizeLarge, b.guiSizeLarge);
    EXPECT_EQ(a.slowSpeed, b.slowSpeed);
    EXPECT_EQ(a.stairsConfirm, b.stairsConfirm);
    EXPECT_EQ(a.azerty, b.azerty);
    EXPECT_EQ(a.fps60, b.fps60);
}

GameDriver& openOptions(GameDriver& d, const std::string& what) {
    testing_game::clickButton(d, what, [] { return game::Game::ui->optionsButton; });
    return testing_game::expectWithin(d, "the options are in", [] {
        return game::Game::ui->settingsOpen && testing_game::shownFully(game::Game::ui->optionsWindow);
    }, 120);
}

GameDriver& untilOptionsClosed(GameDriver& d) {
    return testing_game::expectWithin(d, "the options have gone", [] {
        return !game::Game::ui->settingsOpen && !game::Game::ui->optionsWindow->get_parent();
    }, 60).wait(10);
}

// A slider's handle held by the pointer and dragged along the track, a few stage pixels a frame,
// to the stage x that `toX` gives from where it was grabbed, then let go; `held`, when given, sees
// every frame the handle is held after the first move.
GameDriver& dragSliderTo(GameDriver& d, const std::string& what, std::function<runtime::Ref<game::UISlider>()> slider,
                         std::function<double(const framework::Point&)> toX, std::function<void()> held = {}) {
    auto at = std::make_shared<framework::Point>();
    auto to = std::make_shared<double>();
    // The player aims at the handle once the windows stand.
    d.until("the windows stand before the " + what + " handle", GameDriver::windowsStand, {}, 120);
    d.then("pointer down on the " + what + " handle", [slider, at, to, toX] {
        *at = testing_game::centreOnStage(slider()->handle, game::UISlider::HANDLE_WIDTH, 19);
        *to = toX(*at);
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
    });
    for (int step = 1; step <= 8; ++step)
        d.then("drag the " + what + " handle", [at, to, step, held] {
            if (step > 1 && held) held();
            GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x + (*to - at->x) * step / 8),
                                    static_cast<int>(at->y));
        });
    return d.then("let the " + what + " handle go", [at, to, held] {
        if (held) held();
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(*to), static_cast<int>(at->y));
    }).wait(3);
}

GameDriver& dragSlider(GameDriver& d, const std::string& what, std::function<runtime::Ref<game::UISlider>()> slider,
                       int dx) {
    return dragSliderTo(d, what, std::move(slider), [dx](const framework::Point& at) { return at.x + dx; });
}

// The process keeps the settings between plays: each play of these starts from a fresh game's.
class OptionsKept : public ::testing::Test {
protected:
    void TearDown() override {
        game::Data::reset_();
        GameDriver::restoreFreshSettings();
    }
};

}  // namespace

// In a 1280 x 720 window the player sets every row of the title's options away from its default
// (both volumes dragged down, full screen, the small interface, slow battles, Stairs Confirm off,
// AZERTY, 30 FPS) and closes them; opens them again, drags the SFX lower still and closes them by
// Escape; the game ends at the title. At the next start the game and its panel hold every value
// of the second close, and no slot entry was written.
TEST_F(OptionsKept, EverySettingOfTheTitlesOptionsIsKeptForTheNextStart) {
    auto chosen = std::make_shared<Settings>();
    auto firstClose = std::make_shared<Settings>();
    std::string folder;
    std::map<std::string, std::string> files;
    {
        GameDriver d("title-options-kept");
        folder = std::getenv("XDG_DATA_HOME");
        testing_game::untilTitle(d);
        testing_game::resizeAndClickTheNotice(d, 1280, 720);
        openOptions(d, "Options");
        clickButton(d, "Small", [] { return panel()->GUISizeSmallButton; });
        testing_game::expectWithin(d, "the interface is rebuilt small", [] {
            return !GameData::guiSizeLarge && !game::Game::ui->loadingScreenOpen && !game::G::mapState->changingGUISize;
        }, 300).wait(10);
        for (auto [name, pick] : std::vector<std::pair<std::string, std::function<runtime::Ref<game::BasicButton>()>>>{
                 {"Slow", [] { return panel()->speedSlowButton; }},
                 {"OFF", [] { return panel()->stairsNoButton; }},
                 {"AZERTY", [] { return panel()->keyboardAzertyButton; }},
                 {"30", [] { return panel()->fps30Button; }}})
            clickButton(d, name, pick).wait(5);
        dragSlider(d, "music", [] { return panel()->musicSlider; }, -60);
        dragSlider(d, "SFX", [] { return panel()->sfxSlider; }, -40);
        clickButton(d, "Fullscreen", [] { return panel()->displayFullScreenButton; });
        testing_game::expectWithin(d, "the game is full screen", [] { return GameData::fullscreen; }, 60).wait(10);
        d.until("the windows stand", GameDriver::windowsStand, {}, 120).then("click the notice if the size changed", [] {
            if (game::Game::ui->resizeScreenOpen) testing_game::clickAt(testing_game::screenMiddle());
        });
        testing_game::expectWithin(d, "no notice is left", [] { return !game::Game::ui->resizeScreenOpen; }, 60)
            .then("the first choices", [firstClose] { *firstClose = Settings::now(); });
        clickButton(d, "Close", [] { return optionsClose(); });
        untilOptionsClosed(d);
        openOptions(d, "Options again");
        dragSlider(d, "SFX", [] { return panel()->sfxSlider; }, -40);
        d.then("the last choices", [chosen] { *chosen = Settings::now(); }).tap(SDLK_ESCAPE);
        untilOptionsClosed(d);
        ASSERT_EQ(d.play(), "");
        files = savedFiles();
    }
    // Every row away from its default; the second drag moved the SFX on.
    const Settings fresh;
    EXPECT_LT(chosen->music, fresh.music - 0.1);
    EXPECT_LT(chosen->sfx, firstClose->sfx - 0.1);
    EXPECT_LT(firstClose->sfx, fresh.sfx - 0.1);
    EXPECT_NE(chosen->fullscreen, fresh.fullscreen);
    EXPECT_NE(chosen->guiSizeLarge, fresh.guiSizeLarge);
    EXPECT_NE(chosen->slowSpeed, fresh.slowSpeed);
    EXPECT_NE(chosen->stairsConfirm, fresh.stairsConfirm);
    EXPECT_NE(chosen->azerty, fresh.azerty);
    EXPECT_NE(chosen->fps60, fresh.fps60);
    for (const auto& [name, text] : files) EXPECT_EQ(name.rfind("GLV2Slot", 0), std::string::npos) << name;

    auto loaded = std::make_shared<Settings>();
    auto shown = std::make_shared<Settings>();
    GameDriver next("title-options-kept-next");
    std::filesystem::copy(folder, std::getenv("XDG_DATA_HOME"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    testing_game::untilTitle(next).then("the settings loaded", [loaded] { *loaded = Settings::now(); });
    openOptions(next, "Options");
    next.then("the rows shown", [shown] { *shown = Settings::shown(); });
    clickButton(next, "Close", [] { return optionsClose(); });
    untilOptionsClosed(next);
    testing_game::titleAnswers(next, "after the options");
    ASSERT_EQ(next.play(), "");
    expectSame(*loaded, *chosen, "the next start's settings");
    expectSame(*shown, *chosen, "the panel at the next start");
}

// At the title's options the player drags each volume's handle past the left end of its track,
// then past the right end, with the real pointer: while held the handle never leaves the track's
// ends, and let go it stands on the end it was dragged past, the number over it and the slider's
// value at 0 or 100 and the volume with them. Closed by its Close, the title answers.
TEST_F(OptionsKept, ASliderDraggedPastEitherEndStopsAtIt) {
    struct Drag {
        const char* what;
        bool music;
        bool right;
    };
    struct End {
        double lowest = 1e9, highest = -1e9;  // the handle's x over the frames it was held
        double x = -1, percent = -1, volume = -1;
        std::string shown;
        int minPos = 0, maxPos = 0;
    };
    const Drag drags[] = {{"music past its left end", true, false},
                          {"music past its right end", true, true},
                          {"SFX past its left end", false, false},
                          {"SFX past its right end", false, true}};
    std::vector<std::shared_ptr<End>> ends;
    GameDriver d("title-options-slider-ends");
    testing_game::untilTitle(d);
    openOptions(d, "Options");
    for (const Drag& drag : drags) {
        auto end = ends.emplace_back(std::make_shared<End>());
        auto slider = [music = drag.music] { return music ? panel()->musicSlider : panel()->sfxSlider; };
        // 30 track pixels past the end, on the stage.
        auto past = [slider, right = drag.right](const framework::Point&) {
            auto s = slider();
            return s->localToGlobal(runtime::make<framework::Point>(right ? s->sliderWidth + 30 : -30, 0))->x;
        };
        dragSliderTo(d, drag.what, slider, past, [slider, end] {
            const double x = slider()->handle->get_x();
            end->lowest = std::min(end->lowest, x);
            end->highest = std::max(end->highest, x);
        });
        d.then(std::string("the slider let go: ") + drag.what, [slider, end, music = drag.music] {
            auto s = slider();
            end->x = s->handle->get_x();
            end->percent = s->percent;
            end->shown = s->textLabel->get_text().str();
            end->volume = music ? Audio::globalMusicVolume : Audio::globalSoundVolume;
            end->minPos = s->minPos;
            end->maxPos = s->maxPos;
        });
    }
    clickButton(d, "Close", [] { return optionsClose(); });
    untilOptionsClosed(d);
    testing_game::titleAnswers(d, "after the sliders");
    ASSERT_EQ(d.play(), "");

    ASSERT_EQ(ends.size(), std::size(drags));
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const Drag& drag = drags[i];
        const End& end = *ends[i];
        SCOPED_TRACE(drag.what);
        EXPECT_EQ(end.minPos, 3);
        EXPECT_EQ(end.maxPos, 188);
        EXPECT_GE(end.lowest, end.minPos) << "held, the handle stays on the track";
        EXPECT_LE(end.highest, end.maxPos) << "held, the handle stays on the track";
        EXPECT_EQ(end.x, drag.right ? end.maxPos : end.minPos);
        EXPECT_EQ(end.percent, drag.right ? 1.0 : 0.0);
        EXPECT_EQ(end.shown, drag.right ? "100" : "0");
        EXPECT_EQ(end.volume, drag.right ? 1.0 : 0.0);
    }
}

// A run left by "Exit To Title" with what it gained on floor 0 unsaved (levels and gold, set by a
// direct call): the title's options save "Slow" and leave slot 0's entry and its summary as the
// last save left them, so slot 0 then loads the hero as saved, and the game plays on.
TEST_F(OptionsKept, TheTitlesOptionsLeaveTheSlotsAsTheLastSaveLeftThem) {
    struct Seen {
        std::string slotBefore, slotAfter;
        int levelSaved = 0, goldSaved = 0;
        int summaryLevel = 0, savedSummaryLevel = 0;
        int levelLoaded = 0, goldLoaded = 0;
        bool slowSaved = false;
    };
    auto seen = std::make_shared<Seen>();
    auto savedSummaryLevel = [] {
        auto* levels = game::Data::gameData->data->getField("slotLevel").as<runtime::Array>();
        return levels ? levels->at(0).toInt() : -1;
    };
    GameDriver d("title-options-slots");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [seen] {
        game::Data::saveAllData(false);
        seen->slotBefore = savedFiles()["GLV2Slot0.sol"];
        seen->levelSaved = GameData::level;
        seen->goldSaved = GameData::gold;
        // What the floor gained since the save.
        GameData::level += 4;
        GameData::gold += 1000;
    });
    testing_game::askExitToTitle(d);
    clickButton(d, "Yes", [] { return testing_game::answerButton(game::Game::ui->exitYesNoWin, true); });
    testing_game::expectWithin(d, "the title is back", [] {
        return game::Game::ui->titleShowing && testing_game::mapStill();
    }, 600).wait(30);
    openOptions(d, "Options");
    clickButton(d, "Slow", [] { return panel()->speedSlowButton; });
    clickButton(d, "Close", [] { return optionsClose(); });
    untilOptionsClosed(d).then("what the close wrote", [seen, savedSummaryLevel] {
        seen->slotAfter = savedFiles()["GLV2Slot0.sol"];
        seen->summaryLevel = GameData::slotLevel.at(0);
        seen->savedSummaryLevel = savedSummaryLevel();
        seen->slowSaved = game::Data::gameData->data->getField("slowSpeed").toBool();
    });
    testing_game::titleAnswers(d, "after the options");
    clickButton(d, "slot 0", [] {
        auto window = game::Game::ui->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    testing_game::expectWithin(d, "slot 0's run is back on floor 0", [] { return testing_game::onBuiltFloor(0); }, 1200)
        .then("the hero loaded", [seen] {
            seen->levelLoaded = GameData::level;
            seen->goldLoaded = GameData::gold;
        });
    testing_game::gameAnswers(d, "in the loaded run");
    ASSERT_EQ(d.play(), "");
    EXPECT_TRUE(seen->slowSaved);
    EXPECT_FALSE(seen->slotBefore.empty());
    EXPECT_EQ(seen->slotAfter, seen->slotBefore);
    EXPECT_EQ(seen->summaryLevel, seen->levelSaved);
    EXPECT_EQ(seen->savedSummaryLevel, seen->levelSaved);
    EXPECT_EQ(seen->levelLoaded, seen->levelSaved);
    EXPECT_EQ(seen->goldLoaded, seen->goldSaved);
}

// The menu's settings tab in a fight: a strong hero on floor 0 walks into a bat of 150,000 HP,
// opens the menu by its items button, the settings tab by its button, chooses "Slow" and shuts the
// menu by Escape, twice. Each close keeps "Slow" in the settings entry and leaves slot 0's entry as
// the floor's build saved it: the fight and the bat's wounds are no checkpoint. Once the bat has
// fallen the same close saves the run again, and the game plays on.
TEST_F(OptionsKept, TheSettingsTabClosedInAFightKeepsTheSettingsAndSavesNoRun) {
    struct Seen {
        std::string slotBuilt;
        std::vector<std::string> slotInFight;
        std::vector<bool> slowSaved;
        std::string slotAfterFight;
    };
    auto seen = std::make_shared<Seen>();
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    auto bat = std::make_shared<runtime::Ref<game::Monster>>();
    GameDriver d("settings-in-a-fight");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [] { testing_game::makeHeroStrong(); });
    d.wait(30).then("the floor's save, and a bat beside the hero", [seen, key, bat] {
        game::Data::saveAllData(false);
        seen->slotBuilt = savedFiles()["GLV2Slot0.sol"];
        *key = testing_game::batBeside(150000, bat.get());
    });
    testing_game::walkIntoTheBat(d, key);
    for (int round = 0; round < 2; ++round) {
        d.until("the bat is wounded", [bat] { return (*bat)->hp < 150000; }, {}, 600);
        testing_game::clickButton(d, "the items button", [] { return game::Game::ui->itemsButton; });
        d.until("the menu is open in the fight", [] { return game::Game::ui->menuOpen && game::G::mapState->inBattle; },
                {}, 60).wait(20);
        testing_game::clickButton(d, "the settings tab", [] { return game::Game::ui->panel()->settingsButton; });
        d.until("the settings tab is shown", [] { return game::Game::ui->settingsOpen; }, {}, 60).wait(10);
        d.then("Save Game is refused in the fight", [] { EXPECT_TRUE(game::Game::ui->saveButton->disabled); });
        testing_game::clickButton(d, round == 0 ? "Slow" : "Fast", [round] {
            return round == 0 ? panel()->speedSlowButton : panel()->speedFastButton;
        });
        d.tap(SDLK_ESCAPE).until("the menu shuts", [] { return !game::Game::ui->menuOpen && !game::G::pauseGame; }, {}, 60);
        d.then("what the close wrote", [seen] {
            seen->slotInFight.push_back(savedFiles()["GLV2Slot0.sol"]);
            seen->slowSaved.push_back(game::Data::gameData->data->getField("slowSpeed").toBool());
        });
    }
    d.until("the bat falls and the hero is free", [] { return !game::G::mapState->inBattle && testing_game::heroFree(); },
            {}, 3000);
    d.tap(SDLK_ESCAPE).until("the menu opens after the fight", [] { return game::Game::ui->menuOpen; }, {}, 60).wait(20);
    testing_game::clickButton(d, "the settings tab", [] { return game::Game::ui->panel()->settingsButton; });
    d.until("the settings tab is shown again", [] { return game::Game::ui->settingsOpen; }, {}, 60).wait(10);
    d.tap(SDLK_ESCAPE).until("the menu shuts again", [] { return !game::Game::ui->menuOpen && !game::G::pauseGame; }, {}, 60);
    d.then("what that close wrote", [seen] { seen->slotAfterFight = savedFiles()["GLV2Slot0.sol"]; });
    testing_game::gameAnswers(d, "after the fight");
    ASSERT_EQ(d.play(), "");
    ASSERT_FALSE(seen->slotBuilt.empty());
    ASSERT_EQ(seen->slotInFight.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(seen->slotInFight[i] == seen->slotBuilt) << "close " << i + 1 << " in the fight saved the run";
        EXPECT_EQ(seen->slowSaved[i], i == 0) << "close " << i + 1 << " kept the battle speed chosen";
    }
    EXPECT_FALSE(seen->slotAfterFight == seen->slotBuilt) << "out of a fight the close saves the run";
}
