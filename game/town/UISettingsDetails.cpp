/*
 * Builds the rows of setting controls and passes each choice on to the game's shared state. The
 * constructor makes the sliders and the option rows, marks in each row the button that matches the
 * live value, and leaves it to positionEverything to add the rows that apply. A click goes through
 * choose, which compares the wanted value with the live one and moves the highlight; the handler
 * then stores or applies the value. The sliders send no events here: update polls them, so the
 * owner has to call it each frame. The panel keeps no copy of the settings, so a highlight can lag
 * behind a value changed elsewhere.
 */
#include "UISettingsDetails.h"

#include <cmath>

#include "game/data/GameData.h"
#include "game/floor/MapStateLink.h"
#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/kit/HudLink.h"

namespace game {

using runtime::make;
using runtime::Ref;

namespace {

Ref<TextSprite> label(const char* text, const Ref<SpriteFont>& font = TextSprite::MEDIEVAL_SANS_20_OUTLINE) {
    return make<TextSprite>(font, text, false, -1, 2, false, 0, false, false, -5.0, 2, true);
}

// The handler is a template argument, so each row names its member function at compile time and
// one helper serves them all.
template <auto Handler>
Ref<BasicButton> choiceButton(UISettingsDetails* panel, const char* text) {
    auto caption = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, text, false, -1, 2, true, 0, false, false,
                                    -5.0, 2, true);
    auto button = make<BasicButton>(UISettingsDetails::BUTTON_WIDTH, UISettingsDetails::BUTTON_HEIGHT, 0,
                                    BasicButton::CORNER_SIZE_LARGE, BasicButton::COLOR_BLACK, true, caption);
    button->addEventListener("click", runtime::Function::method<Handler>(panel));
    return button;
}

// The button of a row that stands for the live value.
void selectLive(bool rightMeansTrue, bool value, const Ref<BasicButton>& left, const Ref<BasicButton>& right) {
    (value == rightMeansTrue ? right : left)->select();
}

}  // namespace

UISettingsDetails::UISettingsDetails() {
    auto title = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Settings", false, -1, 2, true, 0, false,
                                  false, -5.0, 2, true);
    title->set_x(DETAILS_WIDTH * 0.5);
    addChild(title);

    auto musicLabel = label("Music:");
    musicLabel->set_y(40);
    addChild(musicLabel);
    musicSlider = make<UISlider>();
    musicSlider->set_x(220);
    musicSlider->set_y(musicLabel->get_y() + 2);
    musicSlider->setPercent(Audio::globalMusicVolume, true);
    addChild(musicSlider);

    auto sfxLabel = label("SFX:");
    sfxLabel->set_y(musicLabel->get_y() + 40);
    addChild(sfxLabel);
    sfxSlider = make<UISlider>();
    sfxSlider->set_x(musicSlider->get_x());
    sfxSlider->set_y(sfxLabel->get_y() + 2);
    sfxSlider->setPercent(Audio::globalSoundVolume, true);
    addChild(sfxSlider);

    // The row parts are only created here, not added as children. The display and GUI size parts
    // exist even where their rows are not shown, so showDisplaySetting and the click handlers can
    // use them without a null check.
    displayLabel = label("Display:");
    displayWindowedButton = choiceButton<&UISettingsDetails::displayWindowedClick>(this, "Windowed");
    displayFullScreenButton = choiceButton<&UISettingsDetails::displayFullScreenClick>(this, "Fullscreen");
    // The first argument is the value the right-hand button stands for. Fullscreen is on the
    // right, so true is passed: with fullscreen on, true equals true and the right button is
    // selected.
    selectLive(true, GameData::fullscreen, displayWindowedButton, displayFullScreenButton);

    guiLabel = label("GUI Size:");
    GUISizeLargeButton = choiceButton<&UISettingsDetails::GUISizeLargeClick>(this, "Large");
    GUISizeSmallButton = choiceButton<&UISettingsDetails::GUISizeSmallClick>(this, "Small");
    // Large is on the left and Small on the right, so the right button stands for false. With
    // guiSizeLarge true the comparison fails and the left button, Large, is selected.
    selectLive(false, GameData::guiSizeLarge, GUISizeLargeButton, GUISizeSmallButton);

    speedLabel = label("Battle Speed:");
    speedFastButton = choiceButton<&UISettingsDetails::speedFastClick>(this, "Fast");
    speedSlowButton = choiceButton<&UISettingsDetails::speedSlowClick>(this, "Slow");
    selectLive(true, GameData::slowSpeed, speedFastButton, speedSlowButton);

    stairsLabel = label("Stairs Confirm:");
    stairsYesButton = choiceButton<&UISettingsDetails::stairsYesClick>(this, "ON");
    stairsNoButton = choiceButton<&UISettingsDetails::stairsNoClick>(this, "OFF");
    selectLive(false, GameData::stairsConfirm, stairsYesButton, stairsNoButton);

    keyboardLabel = label("Keyboard:");
    keyboardQwertyButton = choiceButton<&UISettingsDetails::keyboardQwertyClick>(this, "QWERTY");
    keyboardAzertyButton = choiceButton<&UISettingsDetails::keyboardAzertyClick>(this, "AZERTY");
    selectLive(true, GameData::azerty, keyboardQwertyButton, keyboardAzertyButton);

    fpsLabel = label("FPS:");
    fps60Button = choiceButton<&UISettingsDetails::fps60Click>(this, "60");
    fps30Button = choiceButton<&UISettingsDetails::fps30Click>(this, "30");
    selectLive(false, GameData::fps60, fps60Button, fps30Button);

    fpsInfo = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "30fps will remove lag on some PCs", true, 140, 0,
                               true, -1, false, false, -5.0, 2, true);
    fpsInfo->set_alpha(0.5);

    // Must stay last: it places the labels and buttons made above and would meet null references
    // if called earlier.
    positionEverything();
}

// Lays the row out from the right edge. With buttons 130 wide in the 460 wide panel, the right one
// starts at 330 and the left one at 330 - 130 - 20 = 180. Both sit 10 above the label's y.
void UISettingsDetails::placeRow(const TextRef& label, const ButtonRef& left, const ButtonRef& right, double y) {
    label->set_y(y);
    right->set_x(DETAILS_WIDTH - right->buttonWidth);
    right->set_y(label->get_y() - 10);
    left->set_x(right->get_x() - left->buttonWidth - 20);
    left->set_y(right->get_y());
    addChild(label);
    addChild(left);
    addChild(right);
}

// The parent check lets this run before the row was ever added, as on the constructor's first
// layout, and for rows that are currently left out. Each part is converted to the base reference
// so that the list has a single element type.
void UISettingsDetails::takeOutRow(const TextRef& label, const ButtonRef& left, const ButtonRef& right) {
    for (const Ref<framework::DisplayObject>& part : {Ref<framework::DisplayObject>(label),
                                                      Ref<framework::DisplayObject>(left),
                                                      Ref<framework::DisplayObject>(right)})
        if (part->get_parent().get() == this) removeChild(part);
}

// Can be called again when the screen changes. The two conditional rows are taken out first, so
// one that no longer applies disappears and the rows below close up. With both shown, the rows
// stand at 120, 160, 200, 240, 280 and 320; on mobile with a small screen, speed is at 120 and
// stairs at 160.
void UISettingsDetails::positionEverything() {
    takeOutRow(displayLabel, displayWindowedButton, displayFullScreenButton);
    takeOutRow(guiLabel, GUISizeLargeButton, GUISizeSmallButton);
    double y = 120;
    if (!Game::mobile) {
        placeRow(displayLabel, displayWindowedButton, displayFullScreenButton, y);
        y = std::trunc(y + 40);
    }
    // Exceeding the base size in one direction is enough: 1280 x 720 gets the row, exactly 960 x
    // 540 does not.
    if (Game::screenWidth > 960 || Game::screenHeight > 540) {
        placeRow(guiLabel, GUISizeLargeButton, GUISizeSmallButton, y);
        y += 40;
    }
    placeRow(speedLabel, speedFastButton, speedSlowButton, y);
    placeRow(stairsLabel, stairsYesButton, stairsNoButton, speedLabel->get_y() + 40);
    if (!Game::mobile) {
        placeRow(keyboardLabel, keyboardQwertyButton, keyboardAzertyButton, stairsLabel->get_y() + 40);
        placeRow(fpsLabel, fps60Button, fps30Button, keyboardLabel->get_y() + 40);
        fpsInfo->set_x(fpsLabel->get_x() + fpsLabel->textWidth);
        fpsInfo->set_y(fpsLabel->get_y() - 5);
        addChild(fpsInfo);
    }
}

// Reads the volumes again, for when they changed while the sliders were not being dragged.
void UISettingsDetails::initializeSliders() {
    musicSlider->setPercent(Audio::globalMusicVolume, true);
    sfxSlider->setPercent(Audio::globalSoundVolume, true);
}

// Each slider is updated before its percent is read, so the volume follows this frame's drag.
// Outside a drag nothing is written, and a volume set elsewhere is not overwritten by an old
// slider position.
void UISettingsDetails::update() {
    musicSlider->update();
    if (musicSlider->dragging) Audio::set_globalMusicVolume(musicSlider->percent);
    sfxSlider->update();
    if (sfxSlider->dragging) {
        Audio::globalSoundVolume = sfxSlider->percent;
        // A drag would otherwise start a click on every frame. The new volume is stored before the
        // sound starts.
        if (G::frameCount % 10 == 0) Audio::playSound("simpleClick");
    }
}

// Only the highlight changes here; the caller stores the value after a true answer. It must not
// store it before, since current would then equal wanted and the highlight would stay on the old
// button.
bool UISettingsDetails::choose(bool current, bool wanted, const ButtonRef& chosen, const ButtonRef& other) {
    if (current == wanted) return false;
    chosen->select();
    other->deselect();
    return true;
}

// The live value has already changed, so the button to clear is the one for its opposite: with
// fullscreen now true, Windowed is deselected and Fullscreen selected. Going through choose would
// not work, as there is no old value left to compare.
void UISettingsDetails::showDisplaySetting() {
    (GameData::fullscreen ? displayWindowedButton : displayFullScreenButton)->deselect();
    selectLive(true, GameData::fullscreen, displayWindowedButton, displayFullScreenButton);
}

void UISettingsDetails::displayFullScreenClick(const EventRef&) {
    if (choose(GameData::fullscreen, true, displayFullScreenButton, displayWindowedButton)) GameData::goFullscreen();
}

void UISettingsDetails::displayWindowedClick(const EventRef&) {
    if (choose(GameData::fullscreen, false, displayWindowedButton, displayFullScreenButton)) GameData::goWindowed();
}

void UISettingsDetails::GUISizeLargeClick(const EventRef&) {
    if (!choose(GameData::guiSizeLarge, true, GUISizeLargeButton, GUISizeSmallButton)) return;
    // Stored before changeGUISize, so the map state finds the new size if it reads the setting.
    // With no map state current, just the setting and the highlight change.
    GameData::guiSizeLarge = true;
    if (auto* state = MapStateLink::current()) state->changeGUISize();
}

void UISettingsDetails::GUISizeSmallClick(const EventRef&) {
    if (!choose(GameData::guiSizeLarge, false, GUISizeSmallButton, GUISizeLargeButton)) return;
    GameData::guiSizeLarge = false;
    if (auto* state = MapStateLink::current()) state->changeGUISize();
}

// No row offers the filter; the handlers are kept for a control that may call them.
void UISettingsDetails::filterOnClick(const EventRef&) {
    if (PixelSmoother::smoothed) return;
    // The live state was tested above, so fixed values that differ are passed to make choose move
    // the highlight. The constructor makes no filter buttons, hence the null test.
    if (filterOnButton && filterOffButton) choose(false, true, filterOnButton, filterOffButton);
    if (auto* state = MapStateLink::current()) state->setPixelFilter(true);
}

void UISettingsDetails::filterOffClick(const EventRef&) {
    if (!PixelSmoother::smoothed) return;
    if (filterOnButton && filterOffButton) choose(false, true, filterOffButton, filterOnButton);
    if (auto* state = MapStateLink::current()) state->setPixelFilter(false);
}

// The setting is stored as a slow flag, so choosing Fast writes false.
void UISettingsDetails::speedFastClick(const EventRef&) {
    if (choose(GameData::slowSpeed, false, speedFastButton, speedSlowButton)) GameData::slowSpeed = false;
}

void UISettingsDetails::speedSlowClick(const EventRef&) {
    if (choose(GameData::slowSpeed, true, speedSlowButton, speedFastButton)) GameData::slowSpeed = true;
}

void UISettingsDetails::stairsYesClick(const EventRef&) {
    if (choose(GameData::stairsConfirm, true, stairsYesButton, stairsNoButton)) GameData::stairsConfirm = true;
}

void UISettingsDetails::stairsNoClick(const EventRef&) {
    if (choose(GameData::stairsConfirm, false, stairsNoButton, stairsYesButton)) GameData::stairsConfirm = false;
}

// The stored flag is azerty, so QWERTY is its false value.
void UISettingsDetails::keyboardQwertyClick(const EventRef&) {
    if (choose(GameData::azerty, false, keyboardQwertyButton, keyboardAzertyButton)) GameData::azerty = false;
}

void UISettingsDetails::keyboardAzertyClick(const EventRef&) {
    if (choose(GameData::azerty, true, keyboardAzertyButton, keyboardQwertyButton)) GameData::azerty = true;
}

// The frame rate is switched before the flag is written, so code running inside switchFrameRate
// still sees the old fps60 value.
void UISettingsDetails::fps60Click(const EventRef&) {
    if (!choose(GameData::fps60, true, fps60Button, fps30Button)) return;
    HudLink::get().switchFrameRate(60);
    GameData::fps60 = true;
}

void UISettingsDetails::fps30Click(const EventRef&) {
    if (!choose(GameData::fps60, false, fps30Button, fps60Button)) return;
    HudLink::get().switchFrameRate(30);
    GameData::fps60 = false;
}

}  // namespace game

using game::UISettingsDetails;

// The strings are the names these members are registered under. The click handlers are not listed,
// as choiceButton binds them directly.
RUNTIME_DEFINE_CLASS(UISettingsDetails, "UISettingsDetails", game::BitmapSprite, (auto& b) {
    b.template field<&UISettingsDetails::musicSlider>("musicSlider")
        .template field<&UISettingsDetails::sfxSlider>("sfxSlider")
        .template method<&UISettingsDetails::positionEverything>("positionEverything")
        .template method<&UISettingsDetails::initializeSliders>("initializeSliders")
        .template method<&UISettingsDetails::update>("update")
        .emptyInstance();
})
