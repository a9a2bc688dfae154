// The settings panel: its rows by screen size, one selected button per row matching the live
// value, clicks that change the value (and nothing when it is already set) and the sliders.
#include "game/data/GameData.h"
#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/kit/UISlider.h"
#include "game/map/MapState.h"
#include "game/town/UISettingsDetails.h"
#include "game/root/UI.h"
#include "game/root/UIHudLink.h"
#include "tests/game/kit/KitFixture.h"

using game::GameData;
using game::UISettingsDetails;
using runtime::make;
using runtime::Ref;

namespace {

class SettingsPanelTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        saved = {GameData::fullscreen, GameData::guiSizeLarge, GameData::slowSpeed,
                 GameData::stairsConfirm, GameData::azerty, GameData::fps60};
        GameData::fullscreen = false;
        GameData::guiSizeLarge = true;
        GameData::slowSpeed = false;
        GameData::stairsConfirm = true;
        GameData::azerty = false;
        GameData::fps60 = true;
        game::Game::mobile = false;
        // The game's own link, as installed at start-up before the UI root exists: the frame-rate
        // row switches the rate through it.
        game::HudLink::install(std::make_shared<game::UIHudLink>(nullptr));
    }
    void TearDown() override {
        GameData::fullscreen = saved[0];
        GameData::guiSizeLarge = saved[1];
        GameData::slowSpeed = saved[2];
        GameData::stairsConfirm = saved[3];
        GameData::azerty = saved[4];
        GameData::fps60 = saved[5];
        game::UI::adjustConstantsFor60FPS();
        KitFixture::TearDown();
    }
    static void screen(int w, int h) {
        game::Game::screenWidth = w;
        game::Game::screenHeight = h;
    }
    std::array<bool, 6> saved{};
};

}  // namespace

TEST_F(SettingsPanelTest, RowsStandWhereTheScreenSizeAllowsThem) {
    struct Case {
        int w, h;
        bool guiRow;
        std::vector<double> labelYs;  // display, [gui], speed, stairs, keyboard, fps
    };
    for (const Case& c : {Case{1280, 720, true, {120, 160, 200, 240, 280, 320}},
                          Case{960, 540, false, {120, 160, 200, 240, 280}},
                          Case{961, 540, true, {120, 160, 200, 240, 280, 320}}}) {
        screen(c.w, c.h);
        auto panel = make<UISettingsDetails>();
        std::vector<Ref<game::TextSprite>> labels = {panel->displayLabel};
        if (c.guiRow) labels.push_back(panel->guiLabel);
        for (const auto& l : {panel->speedLabel, panel->stairsLabel, panel->keyboardLabel, panel->fpsLabel})
            labels.push_back(l);
        ASSERT_EQ(labels.size(), c.labelYs.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->get_y(), c.labelYs[i]) << c.w << " row " << i;
            EXPECT_EQ(labels[i]->get_parent().get(), panel.get());
        }
        EXPECT_EQ(panel->guiLabel->get_parent().get() == panel.get(), c.guiRow) << c.w;
        EXPECT_EQ(panel->speedFastButton->get_x(), 180);
        EXPECT_EQ(panel->speedSlowButton->get_x(), 330);
        EXPECT_EQ(panel->speedSlowButton->get_y(), panel->speedLabel->get_y() - 10);
        EXPECT_EQ(panel->fpsInfo->get_y(), panel->fpsLabel->get_y() - 5);
        // Laying out again does not add a row twice.
        const int children = panel->get_numChildren();
        panel->positionEverything();
        EXPECT_EQ(panel->get_numChildren(), children);
    }
    screen(1280, 720);
    game::Game::mobile = true;
    auto phone = make<UISettingsDetails>();
    EXPECT_FALSE(phone->displayLabel->get_parent());
    EXPECT_FALSE(phone->keyboardLabel->get_parent());
    EXPECT_EQ(phone->guiLabel->get_y(), 120);
    game::Game::mobile = false;
}

TEST_F(SettingsPanelTest, EachRowSelectsTheLiveValueAndClicksChangeIt) {
    screen(1280, 720);
    GameData::slowSpeed = true;
    GameData::azerty = true;
    // An exploration state to ask for a rebuild of the UI at a new GUI size.
    auto state = make<game::MapState>();
    game::G::mapState = state;
    Ref<UISettingsDetails> panel;
    using Button = Ref<game::BasicButton>;
    struct Click {
        Button UISettingsDetails::*button;
        bool* value;
        bool after;
    };
    const std::vector<Click> clicks = {{&UISettingsDetails::speedFastButton, &GameData::slowSpeed, false},
                                       {&UISettingsDetails::speedSlowButton, &GameData::slowSpeed, true},
                                       {&UISettingsDetails::stairsNoButton, &GameData::stairsConfirm, false},
                                       {&UISettingsDetails::stairsYesButton, &GameData::stairsConfirm, true},
                                       {&UISettingsDetails::keyboardQwertyButton, &GameData::azerty, false},
                                       {&UISettingsDetails::keyboardAzertyButton, &GameData::azerty, true}};
    // The panel stands on the stage as the settings window shows it; each step clicks a button
    // where a player clicks it and the next looks at what it did.
    std::vector<std::function<void()>> steps = {[&] {
        panel = make<UISettingsDetails>();
        panel->set_x(100);
        panel->set_y(50);
        framework::Lib::get_stage()->addChild(panel);
        EXPECT_TRUE(panel->displayWindowedButton->selected);
        EXPECT_FALSE(panel->displayFullScreenButton->selected);
        EXPECT_TRUE(panel->GUISizeLargeButton->selected);
        EXPECT_TRUE(panel->speedSlowButton->selected);
        EXPECT_FALSE(panel->speedFastButton->selected);
        EXPECT_TRUE(panel->stairsYesButton->selected);
        EXPECT_TRUE(panel->keyboardAzertyButton->selected);
        EXPECT_TRUE(panel->fps60Button->selected);
    }};
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        steps.push_back([&, i] { clickMiddleOf((*panel).*clicks[i].button); });
        steps.push_back([&, i] {
            EXPECT_EQ(*clicks[i].value, clicks[i].after) << i;
            EXPECT_TRUE(((*panel).*clicks[i].button)->selected) << i;
        });
    }
    steps.insert(steps.end(), {
        [&] {
            EXPECT_FALSE(panel->speedFastButton->selected);
            // The frame-rate row switches the game's constants, and back.
            clickMiddleOf(panel->fps30Button);
        },
        [&] {
            EXPECT_FALSE(GameData::fps60);
            EXPECT_EQ(game::Game::frameRate, 30);
            EXPECT_TRUE(panel->fps30Button->selected);
            EXPECT_FALSE(panel->fps60Button->selected);
            clickMiddleOf(panel->fps60Button);
        },
        [&] {
            EXPECT_TRUE(GameData::fps60);
            EXPECT_EQ(game::Game::frameRate, 60);
            EXPECT_TRUE(panel->fps60Button->selected);
            // A click on the selected button changes nothing: the rate stays put even if set
            // aside, and the GUI is not rebuilt.
            game::Game::frameRate = 45;
            clickMiddleOf(panel->fps60Button);
        },
        [&] {
            EXPECT_EQ(game::Game::frameRate, 45);
            game::Game::frameRate = 60;
            clickMiddleOf(panel->GUISizeLargeButton);
        },
        [&] {
            EXPECT_TRUE(GameData::guiSizeLarge);
            EXPECT_FALSE(state->changingGUISize) << "no rebuild for the size already set";
            EXPECT_TRUE(panel->GUISizeLargeButton->selected);
            clickMiddleOf(panel->GUISizeSmallButton);
        },
        [&] {
            EXPECT_FALSE(GameData::guiSizeLarge);
            EXPECT_TRUE(state->changingGUISize) << "the other size rebuilds";
            EXPECT_TRUE(panel->GUISizeSmallButton->selected);
            EXPECT_FALSE(panel->GUISizeLargeButton->selected);
            state->changingGUISize = false;
            clickMiddleOf(panel->GUISizeSmallButton);
        },
        [&] {
            EXPECT_FALSE(state->changingGUISize) << "nor for a second click on it";
            framework::Lib::get_stage()->removeChild(panel);
        }});
    onStage(std::move(steps), 1280, 720);
    game::G::mapState = nullptr;
}

TEST_F(SettingsPanelTest, SlidersShowTheVolumesAndDraggingSetsThem) {
    screen(960, 540);
    const double music = game::Audio::globalMusicVolume, sfx = game::Audio::globalSoundVolume;
    game::Audio::globalMusicVolume = 0.25;
    game::Audio::globalSoundVolume = 0.75;
    Ref<UISettingsDetails> panel;
    // Where a player grabs a slider's handle, in the slider's own space.
    auto grip = [](const Ref<game::UISlider>& s) {
        return framework::Point(s->handle->get_x() + 4, s->handle->get_y() + 9);
    };
    // A drag of a slider's handle by dx pixels: down on the handle, moves, up a frame later.
    auto press = [&](const Ref<game::UISlider>& s, Uint32 type, double dx) {
        const auto at = grip(s);
        pointerOn(s, type, at.x + dx, at.y);
    };
    double musicGrip = 0, sfxGrip = 0;
    onStage({[&] {
                 // Built on the stage, as the UI root builds it: the sliders hear the stage's release.
                 panel = make<UISettingsDetails>();
                 panel->set_x(100);
                 panel->set_y(50);
                 framework::Lib::get_stage()->addChild(panel);
                 EXPECT_DOUBLE_EQ(panel->musicSlider->percent, 0.25);
                 EXPECT_DOUBLE_EQ(panel->sfxSlider->percent, 0.75);
                 EXPECT_EQ(panel->musicSlider->get_y(), 42);
                 EXPECT_EQ(panel->sfxSlider->get_y(), 82);
                 // A press on the track beside the handle drags nothing.
                 for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN})
                     pointerOn(panel->musicSlider, type, grip(panel->musicSlider).x + 60, 6);
             },
             [&] {
                 panel->update();
                 EXPECT_DOUBLE_EQ(game::Audio::globalMusicVolume, 0.25);
                 EXPECT_FALSE(panel->musicSlider->dragging);
                 pointerOn(panel->musicSlider, SDL_MOUSEBUTTONUP, grip(panel->musicSlider).x + 60, 6);
                 musicGrip = panel->musicSlider->handle->get_x();
                 press(panel->musicSlider, SDL_MOUSEMOTION, 0);
                 press(panel->musicSlider, SDL_MOUSEBUTTONDOWN, 0);
             },
             [&] {
                 EXPECT_TRUE(panel->musicSlider->dragging);
                 press(panel->musicSlider, SDL_MOUSEMOTION, 0);
                 // The handle sits at its grip; the pointer moves 50 pixels right.
                 pointerOn(panel->musicSlider, SDL_MOUSEMOTION, grip(panel->musicSlider).x + 50,
                           grip(panel->musicSlider).y);
             },
             [&] {
                 // Each step the volume takes the slider's value while the handle is held.
                 panel->update();
                 EXPECT_NEAR(panel->musicSlider->handle->get_x(), musicGrip + 50, 1);
                 EXPECT_GT(panel->musicSlider->percent, 0.25);
                 EXPECT_NEAR(game::Audio::globalMusicVolume, panel->musicSlider->percent, 1e-9);
                 EXPECT_DOUBLE_EQ(game::Audio::globalSoundVolume, 0.75) << "the other slider is not held";
                 pointerOn(panel->musicSlider, SDL_MOUSEBUTTONUP, grip(panel->musicSlider).x, grip(panel->musicSlider).y);
             },
             [&] {
                 EXPECT_FALSE(panel->musicSlider->dragging) << "let go";
                 const double kept = game::Audio::globalMusicVolume;
                 pointerOn(panel->musicSlider, SDL_MOUSEMOTION, grip(panel->musicSlider).x - 80,
                           grip(panel->musicSlider).y);
                 panel->update();
                 EXPECT_DOUBLE_EQ(game::Audio::globalMusicVolume, kept);
                 // The sound slider dragged to its left end: silence.
                 sfxGrip = panel->sfxSlider->handle->get_x();
                 press(panel->sfxSlider, SDL_MOUSEMOTION, 0);
                 press(panel->sfxSlider, SDL_MOUSEBUTTONDOWN, 0);
             },
             [&] { pointerOn(panel->sfxSlider, SDL_MOUSEMOTION, grip(panel->sfxSlider).x - 400, grip(panel->sfxSlider).y); },
             [&] {
                 panel->update();
                 EXPECT_LT(panel->sfxSlider->handle->get_x(), sfxGrip);
                 EXPECT_DOUBLE_EQ(panel->sfxSlider->percent, 0);
                 EXPECT_DOUBLE_EQ(game::Audio::globalSoundVolume, 0);
                 pointerOn(panel->sfxSlider, SDL_MOUSEBUTTONUP, 0, 0);
             },
             [&] {
                 EXPECT_FALSE(panel->sfxSlider->dragging);
                 // Shown again, the sliders read the volumes as they stand.
                 game::Audio::globalMusicVolume = 0.4;
                 panel->initializeSliders();
                 EXPECT_DOUBLE_EQ(panel->musicSlider->percent, 0.4);
                 framework::Lib::get_stage()->removeChild(panel);
             }});
    game::Audio::set_globalMusicVolume(music);
    game::Audio::globalSoundVolume = sfx;
}
