/*
 * Lays out a question with two answer buttons and carries the chosen answer back to the creator.
 * The question sprite is built first, because its height decides the window's height. A click goes
 * through yesClick or noClick to yes or no, which can also be called directly, without an event;
 * they close the window through the current UI hook and then call the stored function. Coming on
 * the stage triggers showKeys.
 */
#include "YesNoWindow.h"

#include "framework/events/Event.h"
#include "game/data/GameData.h"
#include "game/data/KeyLayout.h"
#include "game/core/Game.h"
#include "game/data/DataUI.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

// Wraps at 260 pixels, leaving the 20-pixel margin on both sides that the constructor's x of 20
// assumes.
Ref<TextSprite> question(const runtime::String& text) {
    return make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, text, true, YesNoWindow::WIN_WIDTH - 40, 2, true);
}

}  // namespace

// Delegates so that the text is laid out before the base constructor needs its textHeight.
YesNoWindow::YesNoWindow(const runtime::String& text, const Ref<Function>& yesFunction, const Ref<Function>& noFunction)
    : YesNoWindow(question(text), yesFunction, noFunction) {}

YesNoWindow::YesNoWindow(const Ref<TextSprite>& text, const Ref<Function>& yesFunction, const Ref<Function>& noFunction)
    : BasicWindow(WIN_WIDTH, text->textHeight + 120), yesFunction(yesFunction), noFunction(noFunction) {
    text->set_x(20);
    text->set_y(20);
    addChild(text);
    const int y = winHeight - BUTTON_HEIGHT - 40;
    // The buttons are centred on one and two thirds of the width: 99.9 - 40 truncates to 59 for
    // yes, 199.8 - 40 to 159 for no. Only the yes letter is kept for later refreshing.
    auto yesButton = addAnswer("Yes", KeyLayout::letter(KeyLayout::firstAnswerKey()),
                               static_cast<int>(WIN_WIDTH * 0.333 - BUTTON_WIDTH * 0.5), y, &yesKeyLetter);
    yesButton->addEventListener("click", Function::method<&YesNoWindow::yesClick>(this));
    auto noButton = addAnswer("No", KeyLayout::letter(KeyLayout::secondAnswerKey()),
                              static_cast<int>(WIN_WIDTH * 0.666 - BUTTON_WIDTH * 0.5), y);
    noButton->addEventListener("click", Function::method<&YesNoWindow::noClick>(this));
    addEventListener(framework::Event::ADDED_TO_STAGE, Function::method<&YesNoWindow::addedToStage>(this));
}

void YesNoWindow::addedToStage(const Ref<framework::Event>&) { showKeys(); }

void YesNoWindow::showKeys() {
    const runtime::String key = KeyLayout::letter(KeyLayout::firstAnswerKey());
    // The letter is null where no hint was built, and an unchanged key skips a new text layout.
    if (yesKeyLetter && !(yesKeyLetter->get_text() == key)) yesKeyLetter->set_text(key);
}

Ref<BasicButton> YesNoWindow::addAnswer(const char* label, const runtime::String& key, int x, int y,
                                        Ref<TextSprite>* letter) {
    auto caption = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, label, false, -1, 2, true, 0, false, false,
                                    -5.0, 2, true);
    auto button = make<BasicButton>(BUTTON_WIDTH, BUTTON_HEIGHT, 0, -1, BasicButton::COLOR_BLACK, true, caption);
    button->set_x(x);
    button->set_y(y);
    if (!Game::mobile) {
        auto box = make<BasicWindow>(24, 24);
        auto hint =
            make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, key, false, -1, 2, true, 0, false, false, -5.0, 2, true);
        hint->set_x(box->winWidth * 0.5);
        hint->set_y(6);
        box->addChild(hint);
        // On mobile this is not reached and *letter keeps its value.
        if (letter) *letter = hint;
        box->set_x(x + static_cast<int>(button->buttonWidth * 0.5) - box->winWidth * 0.5);
        // The hint box overlaps the button's bottom edge by 3 pixels; the button is added after it
        // and so covers the overlap.
        box->set_y(y + button->buttonHeight - 3);
        addChild(box);
    }
    addChild(button);
    return button;
}

// The fonts are read from TextSprite's static fields while the window is built, so createFonts has
// to run first.
void YesNoWindow::createCachedWindows() {
    // The UI root's do-nothing answer.
    ESCAPE_WINGS_CONFIRMATION = make<YesNoWindow>("Use the wings to escape the cave?",
                                                  Function::of<&GameData::confirmUseWings>(), Function::of([] {}));
}

void YesNoWindow::yesClick(const Ref<framework::Event>&) { yes(); }

void YesNoWindow::yes() {
    // Closing comes before the call so that a window opened by the function is not the one closed
    // here. Without a hook the function still runs.
    if (const auto& hook = DataUI::current()) hook->closeYesNoWin();
    runtime::call(yesFunction);
}

void YesNoWindow::noClick(const Ref<framework::Event>&) { no(); }

void YesNoWindow::no() {
    if (const auto& hook = DataUI::current()) hook->closeYesNoWin();
    runtime::call(noFunction);
}

}  // namespace game

using game::YesNoWindow;

RUNTIME_DEFINE_CLASS(YesNoWindow, "YesNoWindow", game::BasicWindow, (auto& b) {
    b.template field<&YesNoWindow::yesFunction>("yesFunction")
        .template field<&YesNoWindow::noFunction>("noFunction")
        .template method<&YesNoWindow::yes>("yes")
        .template method<&YesNoWindow::no>("no")
        .template staticField<&YesNoWindow::ESCAPE_WINGS_CONFIRMATION>("ESCAPE_WINGS_CONFIRMATION")
        .template staticField<&YesNoWindow::STAIRS_CONFIRMATION>("STAIRS_CONFIRMATION")
        .emptyInstance();
})
