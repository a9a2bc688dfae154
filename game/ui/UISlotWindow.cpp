/*
 * Lists the save slots and lets the player start one, delete one or begin a New Game+ from it.
 * loadSlotData() builds the summaries from the slot arrays in GameData, at construction and after
 * a deletion; other changes to those arrays show only when it is called again. Actions that need a
 * confirmation store their slot in chosenSlot, then open a yes/no window whose callback acts on
 * that number. Starting a game goes through HudLink, while a deletion is carried out here. The
 * lists of buttons and details are all indexed by slot.
 */
#include "UISlotWindow.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ItemCallbacks.h"
#include "framework/events/MouseEvent.h"
#include "game/data/Data.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/kit/HudLink.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextSprite.h"
#include "game/kit/TweenProps.h"
#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "tween/Tweener.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

// Reads an entry, or gives the fallback for an index that is negative or past the end, so a slot
// array may be shorter than NUM_SLOTS. The result is a copy, which also suits std::vector<bool>,
// whose elements can't be referred to directly.
template <class T>
T at(const std::vector<T>& list, int i, T otherwise) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : otherwise;
}

// Writes an entry and grows the list first if it is too short: index 3 in a list of one makes it
// four long, with entries 1 and 2 at their default value. A negative index is ignored.
template <class T>
void put(std::vector<T>& list, int i, T value) {
    if (i < 0) return;
    if (list.size() <= static_cast<std::size_t>(i)) list.resize(static_cast<std::size_t>(i) + 1);
    list[static_cast<std::size_t>(i)] = value;
}

Ref<TextSprite> caption(const Ref<SpriteFont>& font, const char* text, bool useCache = false) {
    return make<TextSprite>(font, text, false, -1, 2, true, 0, false, false, -5.0, 2, useCache);
}

// x is the left edge of the text, or its middle when centered is set; placeMarker() relies on the
// second case.
Ref<TextSprite> text(const Ref<SpriteFont>& font, const std::string& value, double x, double y, int kerning = 0,
                     bool centered = false) {
    auto t = make<TextSprite>(font, value, false, -1, 2, centered, kerning);
    t->set_x(x);
    t->set_y(y);
    return t;
}

}  // namespace

UISlotWindow::UISlotWindow() : BasicWindow(WIN_WIDTH, WIN_HEIGHT) {
    // A negative value means that no slot is chosen, and confirmDeleteSlot() then does nothing.
    chosenSlot = -1;
    deleteShowing = false;
    slotHolder = make<BitmapSprite>();
    deleteButtonHolder = make<BitmapSprite>();

    // Made once and used for every slot. Its callback is given no slot number, so chosenSlot must
    // be set before the window opens; the same holds for the New Game+ question below.
    DELETE_SLOT_CONFIRMATION = make<YesNoWindow>("Really delete this save?",
                                                 Function::method<&UISlotWindow::confirmDeleteSlot>(this),
                                                 Function::of<&ItemCallbacks::nullItemDeselect>());
    NG_PLUS_CONFIRMATION = make<YesNoWindow>("Start a New Game+ with this slot?",
                                             Function::method<&UISlotWindow::startNewGamePlus>(this),
                                             Function::of<&ItemCallbacks::nullItemDeselect>());

    auto title = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20, "Choose a Save File:", false, -1, 2, true);
    title->set_x(winWidth * 0.5);
    title->set_y(15);
    addChild(title);

    // This button deletes nothing itself; it brings out the delete buttons of the single slots.
    auto toggle = make<BasicButton>(DELETE_BUTTON_WIDTH, 30, 0, BasicButton::CORNER_SIZE_LARGE, BasicButton::COLOR_RED,
                                    true, caption(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Delete..."));
    toggle->set_x(winWidth - DELETE_BUTTON_WIDTH - 10);
    toggle->set_y(10);
    toggle->addEventListener(framework::MouseEvent::CLICK, Function::method<&UISlotWindow::deleteToggleClick>(this));
    addChild(toggle);

    deleteButtonHolder->set_x(slotHolder->get_x() + SLOT_WIDTH - DELETE_BUTTON_WIDTH);
    deleteButtonHolder->set_y(50);
    deleteButtonHolder->set_visible(false);
    // Added before slotHolder, so the delete buttons lie beneath the slots and seem to slide out
    // from under them.
    addChild(deleteButtonHolder);
    slotHolder->set_x(std::trunc(winWidth * 0.5 - SLOT_WIDTH * 0.5));
    // Both holders share one y, so a delete button given its slot button's y lines up with it.
    slotHolder->set_y(deleteButtonHolder->get_y());
    addChild(slotHolder);

    // A click brings only its event, so each slot has its own method to supply the number. Entry n
    // must belong to slot n in both tables, and a larger NUM_SLOTS would need more methods here.
    const Ref<Function> slotListeners[NUM_SLOTS] = {
        Function::method<&UISlotWindow::slot0Clicked>(this), Function::method<&UISlotWindow::slot1Clicked>(this),
        Function::method<&UISlotWindow::slot2Clicked>(this), Function::method<&UISlotWindow::slot3Clicked>(this)};
    const Ref<Function> deleteListeners[NUM_SLOTS] = {
        Function::method<&UISlotWindow::delete0Clicked>(this), Function::method<&UISlotWindow::delete1Clicked>(this),
        Function::method<&UISlotWindow::delete2Clicked>(this), Function::method<&UISlotWindow::delete3Clicked>(this)};
    for (int n = 0; n < NUM_SLOTS; ++n) {
        auto button = make<BasicButton>(winWidth - 120, SLOT_HEIGHT, 0, BasicButton::CORNER_SIZE_LARGE,
                                        BasicButton::COLOR_BLACK, true);
        button->set_y(n * (SLOT_HEIGHT + SLOT_SPACING));
        button->addEventListener(framework::MouseEvent::CLICK, slotListeners[n]);
        slotHolder->addChild(button);
        slotButtons.push_back(button);
        // An empty holder that stays on the button for good. loadSlotData() swaps only its
        // contents, so the button and its listener survive a refresh.
        auto details = make<BitmapSprite>();
        button->addChild(details);
        slotDetails.push_back(details);

        auto del = make<BasicButton>(DELETE_BUTTON_WIDTH, 45, 0, BasicButton::CORNER_SIZE_LARGE,
                                     BasicButton::COLOR_RED, true,
                                     caption(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Delete"));
        del->set_y(button->get_y());
        del->addEventListener(framework::MouseEvent::CLICK, deleteListeners[n]);
        deleteButtonHolder->addChild(del);
        deleteButtons.push_back(del);
    }
    // A slot has a New Game+ button only if createDetails() makes one; null marks the slots
    // without.
    ngpButtons.assign(NUM_SLOTS, nullptr);

    auto close = make<BasicButton>(80, 32, 0, -1, BasicButton::COLOR_BLACK, true,
                                   caption(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Close", true));
    close->set_x(winWidth * 0.5 - 40);
    close->set_y(winHeight - 32 - 15);
    close->addEventListener(framework::MouseEvent::CLICK, Function::method<&UISlotWindow::closeClick>(this));
    addChild(close);

    // Comes last because it indexes slotDetails, slotButtons and ngpButtons, which must all have
    // their entries by now.
    loadSlotData();
}

// Steps the hero figures on even frame counts only, so a call on each frame runs their animation
// at half speed.
void UISlotWindow::update() {
    if (G::frameCount % 2 != 0) return;
    for (const auto& hero : heroes)
        if (hero) hero->update();
}

// Throws the old summaries away and builds new ones for all slots, so it can be called as often as
// the arrays change.
void UISlotWindow::loadSlotData() {
    for (int n = 0; n < NUM_SLOTS; ++n) {
        const auto& details = slotDetails[static_cast<std::size_t>(n)];
        details->destroyAndRemoveChildren();
        // This button sits on slotHolder and not in the details, so clearing the details does not
        // remove it. Without this step old buttons would pile up, and a deleted slot would keep
        // its own.
        if (auto& old = ngpButtons[static_cast<std::size_t>(n)]) {
            if (old->get_parent()) old->get_parent()->removeChild(old);
            old->destroy(true);
            old = nullptr;
        }
        // A slot without an entry in slotExists counts as not existing and is shown as empty.
        details->addChild(createDetails(
            n, at(GameData::slotExists, n, false), at(GameData::slotHeroType, n, 0),
            at(GameData::slotDeepestFloor, n, 0), at(GameData::slotCurrentFloor, n, 0), at(GameData::slotLevel, n, 0),
            at(GameData::slotInCave, n, false), at(GameData::slotSuccessfulRuns, n, 0), at(GameData::slotNgpNum, n, 0),
            at(GameData::slotNgpAvailable, n, false), at(GameData::slotGameMode, n, 0)));
    }
    // Heroes of summaries that were just dropped no longer need stepping.
    std::erase_if(heroes, [](const Ref<Hero>& hero) { return !hero || !hero->get_parent(); });
}

// Builds one summary, in its slot button's coordinates, and returns it for the caller to attach.
// It also changes the window: the hero is added to heroes, and a New Game+ button goes on
// slotHolder and into ngpButtons. The slot's previous button must therefore be gone before the
// call.
Ref<BitmapSprite> UISlotWindow::createDetails(int slot, bool exists, int heroType, int deepestFloor, int currentFloor,
                                              int level, bool inCave, int successfulRuns, int ngpNum,
                                              bool ngpAvailable, int gameMode) {
    auto details = make<BitmapSprite>();
    if (!exists) {
        // The two cases are worded differently because they act differently: slotChosen() refuses
        // an unreadable slot but passes an empty one on.
        const bool unreadable = slot >= 0 && slot < NUM_SLOTS && Data::slotUnreadable[static_cast<std::size_t>(slot)];
        auto empty = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE,
                                      unreadable ? "- Not readable -" : "- Empty -", false, -1, 2, true);
        empty->set_x(SLOT_WIDTH * 0.5);
        empty->set_y(std::trunc(SLOT_HEIGHT * 0.5 - empty->textHeight * 0.5));
        details->addChild(empty);
        return details;
    }
    auto hero = make<Hero>(heroType);
    hero->setRunAnim(Hero::RUN_DOWN);
    // Taking off one unscaled width centres the figure on 36, as it is drawn at double size: a
    // width of 16 gives x 20, and the picture covers 20 to 52.
    hero->set_x(36 - Hero::RUN_DOWN->width);
    hero->set_y(33);
    hero->set_scaleX(2);
    hero->set_scaleY(2);
    details->addChild(hero);
    heroes.push_back(hero);

    auto levelText = text(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Level " + std::to_string(level), 70, 15);
    details->addChild(levelText);
    // Made at x 0 first, because its width has to be known before it can be aligned to the right:
    // a text 90 wide goes to 290 and ends at 380.
    auto where = text(TextSprite::MEDIEVAL_SANS_20_OUTLINE,
                      inCave ? "Floor " + std::to_string(currentFloor) : std::string("In town"), 0,
                      levelText->get_y());
    where->set_x(380 - where->textWidth);
    details->addChild(where);
    auto deepest =
        text(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Deepest Floor: " + std::to_string(deepestFloor), 70, 40, -1);
    details->addChild(deepest);
    details->addChild(text(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Successful Runs: " + std::to_string(successfulRuns),
                           70, deepest->get_y() + 20, -1));

    // Offered only in game mode 0 and only when the slot is marked as available for it.
    if (gameMode == 0 && ngpAvailable) {
        auto ngp = make<BasicButton>(100, 30, 0, BasicButton::CORNER_SIZE_LARGE, BasicButton::COLOR_BLACK, true,
                                     caption(TextSprite::MEDIEVAL_SANS_14_OUTLINE_CYAN, "New Game+"));
        const auto& button = slotButtons[static_cast<std::size_t>(slot)];
        ngp->set_x(390 - 100);
        // The button belongs to slotHolder, so the slot's own y is added. It ends 10 above the
        // slot's lower edge, and its right edge is at 390.
        ngp->set_y(button->get_y() + SLOT_HEIGHT - 30 - 10);
        // The name carries the slot number to ngpButtonClicked(), which serves all of these
        // buttons.
        ngp->set_name(std::to_string(slot));
        ngp->addEventListener(framework::MouseEvent::CLICK, Function::method<&UISlotWindow::ngpButtonClicked>(this));
        // On the holder, above the slot buttons: a button hands its children no pointer events.
        slotHolder->addChild(ngp);
        // A run still going on blocks the button; ngpButtonClicked() tests the same condition for
        // itself.
        if (inCave) ngp->disable();
        ngpButtons[static_cast<std::size_t>(slot)] = ngp;
    }
    // Comes after the button is made, since placeMarker() may have to move it. A count of 1 reads
    // "New Game+" and a count of 3 reads "New Game+ (3)".
    if (ngpNum > 0) {
        std::string label = "New Game+";
        if (ngpNum > 1) label += " (" + std::to_string(ngpNum) + ")";
        auto marker = text(TextSprite::MEDIEVAL_SANS_14_OUTLINE_CYAN, label, 225, levelText->get_y() + 3, -1, true);
        placeMarker(marker, levelText->get_x() + levelText->textWidth, where->get_x(), deepest->get_y(),
                    ngpButtons[static_cast<std::size_t>(slot)]);
        details->addChild(marker);
    }
    return details;
}

void UISlotWindow::placeMarker(const Ref<TextSprite>& marker, double levelRight, double placeLeft, double lowerLineY,
                               const Ref<BasicButton>& ngpButton) {
    // Centred at 225 between the level and the place while it keeps clear of both; else centred
    // in the room between them; where that room is too narrow (a level or a count of thousands),
    // on a line of its own at the right, over a New Game+ button moved down to the slot's foot.
    const double half = marker->textWidth * 0.5;
    // Take a marker 100 wide and to at 285. With from at 150 it spans 175 to 275 and stays. With
    // from at 180 it would start too far left, but the room of 105 is enough and it moves to 232.
    // With from at 200 the room is only 85, so it goes to the lower line.
    const double from = levelRight + MARKER_GAP, to = placeLeft - MARKER_GAP;
    if (marker->get_x() - half >= from && marker->get_x() + half <= to) return;
    if (to - from >= marker->textWidth) {
        marker->set_x(std::trunc((from + to) * 0.5));
        return;
    }
    // x is the marker's middle, so half its width is taken off to end it at MARKER_RIGHT.
    marker->set_x(std::trunc(MARKER_RIGHT - half));
    marker->set_y(lowerLineY);
    // The shift is relative to the present position, so it must be applied only once to a newly
    // made button.
    if (ngpButton) ngpButton->set_y(ngpButton->get_y() + NGP_BUTTON_LOW);
}

void UISlotWindow::closeClick(const EventRef&) {
    HudLink::get().closeWindow(HudWindow::Slot);
}

void UISlotWindow::slotChosen(int slot) {
    // A file that did not read and could not be moved aside is never played over.
    if (slot >= 0 && slot < NUM_SLOTS && Data::slotUnreadable[static_cast<std::size_t>(slot)]) return;
    // false asks for an ordinary start; startNewGamePlus() passes true through the same call.
    HudLink::get().slotClicked(slot, false);
}

void UISlotWindow::slot0Clicked(const EventRef&) { slotChosen(0); }
void UISlotWindow::slot1Clicked(const EventRef&) { slotChosen(1); }
void UISlotWindow::slot2Clicked(const EventRef&) { slotChosen(2); }
void UISlotWindow::slot3Clicked(const EventRef&) { slotChosen(3); }

// Only notes the slot and asks; the deletion waits for confirmDeleteSlot(). The slot is stored
// first because the callback reads it from chosenSlot.
void UISlotWindow::deleteChosen(int slot) {
    chosenSlot = slot;
    HudLink::get().openYesNoWin(DELETE_SLOT_CONFIRMATION);
}

void UISlotWindow::delete0Clicked(const EventRef&) { deleteChosen(0); }
void UISlotWindow::delete1Clicked(const EventRef&) { deleteChosen(1); }
void UISlotWindow::delete2Clicked(const EventRef&) { deleteChosen(2); }
void UISlotWindow::delete3Clicked(const EventRef&) { deleteChosen(3); }

void UISlotWindow::deleteToggleClick(const EventRef&) {
    // The slide runs once: when the delete buttons are out, further clicks change nothing.
    if (deleteShowing) return;
    ::tween::Tweener::tween(slotHolder, 0.5, TweenProps::of({{"x", 20}}));
    ::tween::Tweener::tween(deleteButtonHolder, 0.5, TweenProps::of({{"x", 420}}));
    // Shown at alpha 0 before the fade starts, so the buttons do not flash up at full strength.
    deleteButtonHolder->set_visible(true);
    deleteButtonHolder->set_alpha(0);
    ::tween::Tweener::tween(deleteButtonHolder, 0.5, TweenProps::of({{"alpha", 1}}), false);
    deleteShowing = true;
}

// Carries out a confirmed deletion in a fixed order: the slot's figures and its mark first, then
// the loaded game if it belongs to this slot, then the save, and last the display, which reads
// what the earlier steps wrote.
void UISlotWindow::confirmDeleteSlot() {
    const int s = chosenSlot;
    if (s < 0) return;
    // put() also copes with arrays that do not reach this slot yet. The level goes back to 1,
    // while the other numbers go to 0.
    put(GameData::slotExists, s, false);
    put(GameData::slotHeroType, s, 0);
    put(GameData::slotDeepestFloor, s, 0);
    put(GameData::slotCurrentFloor, s, 0);
    put(GameData::slotLevel, s, 1);
    put(GameData::slotInCave, s, false);
    put(GameData::slotSuccessfulRuns, s, 0);
    // The file stays on disk; the mark keeps the next start from listing it again.
    if (s < NUM_SLOTS) Data::slotDeleted[static_cast<std::size_t>(s)] = true;
    // Only the loaded game's own slot lets go of it: saving must not refill the deleted summary
    // from the live model. Another slot's deletion leaves the loaded game bound; the current slot
    // always holds its own game (start-up makes a slot current only when it loads it).
    if (GameData::currentSlot == s) {
        // After this no slot is current, which -1 stands for.
        GameData::clearAllGameData();
        GameData::currentSlot = -1;
    }
    // Saved only now, so that the stored data is taken after the deletion has been entered.
    // Without a data object nothing is stored here, and the change is held in memory.
    if (Data::gameData && Data::gameData->data) {
        Data::saveGameDataToObject(Data::gameData->data);
        // A failed write is reported to the player, but the deletion is not undone: the slot still
        // shows as empty.
        if (Data::settingsFlushFailed) DataUI::get().showSaveFailedText();
    }
    Audio::playSound("deleteSlot");
    loadSlotData();
}

// Finds the slot from the name of the clicked button, so "2" gives slot 2. Without an event or a
// display object as its target, or with a name that does not begin with a number, slot 0 is used;
// strtol shows the last case by leaving end at the start of the text.
void UISlotWindow::ngpButtonClicked(const EventRef& event) {
    chosenSlot = 0;
    if (event)
        if (auto* target = dynamic_cast<framework::DisplayObject*>(event->get_currentTarget().get())) {
            const std::string name = target->get_name().str();
            char* end = nullptr;
            const long parsed = std::strtol(name.c_str(), &end, 10);
            chosenSlot = end != name.c_str() ? static_cast<int>(parsed) : 0;
        }
    // A slot whose run is not finished gets a message in place of the question, so
    // startNewGamePlus() is not reached from here.
    if (at(GameData::slotInCave, chosenSlot, false))
        DataUI::get().openMessageWin(MessageWindow::WIN_NEW_GAME_PLUS_FINISH_RUN_FIRST());
    else HudLink::get().openYesNoWin(NG_PLUS_CONFIRMATION);
}

// Called when the New Game+ question is confirmed, for the slot that ngpButtonClicked() stored.
void UISlotWindow::startNewGamePlus() {
    HudLink::get().slotClicked(chosenSlot, true);
}

}  // namespace game

using game::UISlotWindow;

// The members listed here can be reached by name at run time. The click methods of the single
// slots are not among them, as the constructor binds them directly.
RUNTIME_DEFINE_CLASS(UISlotWindow, "UISlotWindow", game::BasicWindow, (auto& b) {
    b.template field<&UISlotWindow::slotHolder>("slotHolder")
        .template field<&UISlotWindow::deleteButtonHolder>("deleteButtonHolder")
        .template field<&UISlotWindow::deleteShowing>("deleteShowing")
        .template field<&UISlotWindow::chosenSlot>("chosenSlot")
        .template method<&UISlotWindow::update>("update")
        .template method<&UISlotWindow::loadSlotData>("loadSlotData")
        .template method<&UISlotWindow::closeClick>("closeClick")
        .template method<&UISlotWindow::deleteToggleClick>("deleteToggleClick")
        .template method<&UISlotWindow::confirmDeleteSlot>("confirmDeleteSlot")
        .template method<&UISlotWindow::ngpButtonClicked>("ngpButtonClicked")
        .template method<&UISlotWindow::startNewGamePlus>("startNewGamePlus")
        .emptyInstance();
})
