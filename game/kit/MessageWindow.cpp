/*
 * Lays out a list of elements as a centred column over an "OK" button, and keeps one ready-made
 * window per hint, story or notice. A new window is measured first, because the base needs its
 * size, and then filled in the same order. The named accessors all go through one lookup that
 * builds an empty slot on demand and then hands out the kept window, so wording chosen by platform
 * is fixed when a window is built. The button asks the UI root to close and leaves the slots
 * alone.
 */
#include "MessageWindow.h"

#include <algorithm>

#include "BasicButton.h"
#include "ItemIcon.h"
#include "TextSprite.h"
#include "game/core/C.h"
#include "game/core/F.h"
#include "game/core/Game.h"
#include "game/data/DataUI.h"
#include "game/data/KeyLayout.h"
#include "game/core/PixelSmoother.h"

namespace game {

using framework::DisplayObject;
using runtime::make;
using runtime::Ref;

namespace {

// The height (and width) an element takes: a picture's scroll rectangle when it has one.
std::pair<int, int> pictureSize(BitmapSprite& picture) {
    // The scroll rectangle shows only part of a sheet, so its size counts: settingsPicture takes
    // 46 by 48 however large its bitmap is.
    if (auto r = picture.get_scrollRect()) return {static_cast<int>(r->width), static_cast<int>(r->height)};
    return {picture.bmd->get_width(), picture.bmd->get_height()};
}

// Null for an element that is no BitmapSprite or has no bitmap data, since pictureSize may read
// bmd.
BitmapSprite* picture(DisplayObject* element) {
    auto* sprite = dynamic_cast<BitmapSprite*>(element);
    return sprite && sprite->bmd ? sprite : nullptr;
}

Ref<TextSprite> line(const Ref<SpriteFont>& font, const char* text) {
    return make<TextSprite>(font, text, true, 260, 2, true);
}
Ref<TextSprite> title(const char* text) { return line(TextSprite::MEDIEVAL_SANS_20_OUTLINE, text); }
Ref<TextSprite> body(const runtime::String& text) {
    return make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, text, true, 260, 2, true);
}
Ref<MessageWindow> window(const MessageWindow::Contents& contents) { return make<MessageWindow>(contents); }

}  // namespace

// Adds up the column before anything is placed. The starting height of 70 covers 20 above the
// first element, the button's 30 and 20 below it; each recognised element adds its height and a
// gap of 10. Two texts 24 and 40 high give 70 + 34 + 50 = 154. Only texts can widen the window
// beyond 260.
MessageWindow::Size MessageWindow::measure(const Contents& contents) {
    Size s{260, 70};
    for (const auto& element : contents) {
        if (auto* text = dynamic_cast<TextSprite*>(element.get())) {
            s.width = std::max(s.width, text->textWidth);
            s.height += text->textHeight + 10;
        } else if (dynamic_cast<ItemIcon*>(element.get())) {
            // The kinds are tested in the same order, with the same heights, as in the
            // constructor; if the two chains differed, the button would miss the space kept for
            // it.
            s.height += C::ITEM_SIZE + 10;
        } else if (auto* p = picture(element.get())) {
            s.height += pictureSize(*p).second + 10;
        }
    }
    return s;
}

// Delegates so that the size is known before the base window is constructed with it.
MessageWindow::MessageWindow(const Contents& contents) : MessageWindow(contents, measure(contents)) {}

// The extra 40 leaves 20 on either side of the widest text: a content width of 260 gives a window
// 300 wide.
MessageWindow::MessageWindow(const Contents& contents, Size size) : BasicWindow(size.width + 40, size.height) {
    int y = 20;
    for (const auto& element : contents) {
        element->set_y(y);
        if (auto* text = dynamic_cast<TextSprite*>(element.get())) {
            element->set_x(static_cast<int>(winWidth * 0.5 - text->textWidth * 0.5));
            y += text->textHeight + 10;
        } else if (dynamic_cast<ItemIcon*>(element.get())) {
            element->set_x(static_cast<int>(winWidth * 0.5) - C::ITEM_SIZE * 0.5);
            y += C::ITEM_SIZE + 10;
        } else if (auto* p = picture(element.get())) {
            auto [w, h] = pictureSize(*p);
            element->set_x(static_cast<int>(winWidth * 0.5 - w * 0.5));
            y += h + 10;
        }
        // An element of any other kind is still added at the current y, but its x is left as it
        // was and it moves nothing down.
        addChild(element);
    }
    auto caption = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "OK", false, -1, 2, true);
    auto ok = make<BasicButton>(100, 30, 0, -1, BasicButton::COLOR_BLACK, true, caption);
    ok->set_x(static_cast<int>(winWidth * 0.5 - ok->buttonWidth * 0.5));
    // y has now passed every element and its gap. With texts 24 and 40 high it is 20 + 34 + 50 =
    // 104, so the button ends at 134 and leaves 20 of the 154.
    ok->set_y(y);
    ok->addEventListener("click", runtime::Function::method<&MessageWindow::closeClick>(this));
    addChild(ok);
}

// Without a current UI root a click does nothing.
void MessageWindow::closeClick(const Ref<framework::Event>&) {
    if (const auto& hook = DataUI::current()) hook->closeMessageWin();
}

namespace {
// Indexed by Static value and sized by Count, so Count has to stay the last enumerator. These are
// not the saved ids: LotsaItems is slot 4 while ID_LOTSA_ITEMS is 5. An empty slot means that the
// window is built at its next use.
Ref<MessageWindow> staticWindows[static_cast<int>(MessageWindow::Static::Count)];
// The move keys the intro window names: it is built again when the layout in force has others.
runtime::String introMoveKeys;

Ref<BitmapSprite> settingsPicture() {
    auto picture = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/ui/settingsBestiary.png"));
    picture->set_scrollRect(make<framework::Rectangle>(0, 0, 46, 48));
    return picture;
}
}  // namespace

// Returns a reference to the slot itself, so what a caller holds changes when the slot is cleared
// or replaced; copy the Ref to keep hold of a particular window.
const Ref<MessageWindow>& MessageWindow::staticWindow(Static which) {
    Ref<MessageWindow>& slot = staticWindows[static_cast<int>(which)];
    // If the kept intro names other letters than moveLetters gives now, its slot is emptied here
    // and the next line builds a new one. The other windows are not checked and stay as built.
    if (which == Static::Intro && slot && !(introMoveKeys == KeyLayout::moveLetters())) slot = nullptr;
    if (!slot) slot = buildStatic(which);
    return slot;
}

// The remembered move keys can stay, since an empty intro slot is rebuilt without looking at them.
void MessageWindow::createStaticWindows() {
    for (auto& window : staticWindows) window = nullptr;
}

// Passing null empties the slot, so the next use builds the usual window.
void MessageWindow::setStaticWindow(Static which, const Ref<MessageWindow>& window) {
    staticWindows[static_cast<int>(which)] = window;
    // Records the layout in force; otherwise staticWindow could find other letters and throw the
    // given intro away at its next use.
    if (which == Static::Intro) introMoveKeys = KeyLayout::moveLetters();
}

// Makes a new window at each call and leaves the keeping to staticWindow. A new Static value needs
// a case here, or its accessor would return null.
Ref<MessageWindow> MessageWindow::buildStatic(Static which) {
    switch (which) {
        case Static::Intro:
            // Must come before the texts are put together, because the body below reads
            // introMoveKeys; staticWindow later compares against the same value.
            introMoveKeys = KeyLayout::moveLetters();
            return window({title("Welcome, Explorer!"),
                           body("After a day of travel and a restful night at the inn, you're ready to explore the "
                                "glintvault you've heard so much about."),
                           body(Game::mobile ? runtime::String("Tap to move to that location.")
                                             : "Click to move to that location, or use " + introMoveKeys +
                                                   " or the arrow keys to move."),
                           body("Feel free to go into the cave now, or talk to the citizens of the town first!")});
        case Static::Wings:
            return window({title("Escape Wings"),
                           body("You've found the Escape Wings! Use these to escape the cave before you die!")});
        case Static::LowHealth:
            return window({title("Your Health Is Low!"),
                           body("Consider healing or using the Escape Wings. If you die, you'll lose all your "
                                "progress this run!")});
        case Static::NewShop:
            return window({title("New Shop!"), body("You can start future runs at any previously visited shop."),
                           body("Tip: Sometimes it's still best to start from an earlier shop to allow you to find "
                                "some equipment however!")});
        case Static::LotsaItems:
            return window({title("Item Scrolling"),
                           body("Swipe along a list of items to quickly scroll the displayed items.")});
        case Static::BattleSpeed:
            return window({title("Battle Speed"), body("Monsters from here on will start to deal more damage!"),
                           settingsPicture(),
                           body("Setting the battle speed to \"slow\" in the settings will give you more time to "
                                "think during battles.")});
        case Static::Crafting:
            return window({title("Crafting"), body("Create potions at any time by combining two ingredients."),
                           body("Only one property from each ingredient can be used."),
                           body("When at a forge, you can enchant equipment using one or two ingredients plus some "
                                "MP.")});
        case Static::BeatTheSorceror:
            return window({title("Congratulations!"),
                           body("With the sorcerer gone, the cave has lost it's eerie feeling."),
                           body("The enchantment remains, but much of the danger is gone.")});
        case Static::BeatTheDemon:
            return window({line(TextSprite::MEDIEVAL_SANS_20, "Game Completed!"),
                           body("The enchantment of the cave remains, but much of the danger is now gone!")});
        case Static::Museum:
            return window({title("Museum"),
                           body("If you'd like to keep old artifacts without clogging up your inventory, the museum is "
                                "the solution!"),
                           body("You can swap out artifacts in your collection any time you visit.")});
        case Static::EnemyDetails:
            return window({title("Enemy Details"),
                           body("Hint! You can check an enemy's stats without fighting if you click and hold on "
                                "an enemy for a bit.")});
        case Static::RunAway:
            return window({title("Running Away"),
                           body(F::setStringForMobile("Want to run away? Click on any open tile during a battle."))});
        case Static::NewGamePlus:
            return window({line(TextSprite::MEDIEVAL_SANS_20, "New Game+ Unlocked!"),
                           body("Keep all your stuff and play through again, but with much tougher monsters!"),
                           body("(Available from the save slot screen)")});
        case Static::NewGamePlusFinishRunFirst:
            return window({body("You must finish or quit your current run first!")});
        case Static::SaveSetAside:
            return window({title("Save Not Readable"),
                           body("A save file could not be read. It was kept aside, next to your saves, with "
                                "\".corrupt\" added to its name."),
                           body("The game goes on with the saves that could be read.")});
        case Static::SaveLeftInPlace:
            return window({title("Save Not Readable"),
                           body("A save file could not be read, and it could not be moved aside either. It was "
                                "left where it is, and the game will not save over it."),
                           body("Its slot shows as not readable. The game goes on with the saves that could be "
                                "read.")});
        // Count is the number of slots and names no window, so it ends at the null below.
        case Static::Count:
            break;
    }
    return nullptr;
}

// These accessors can build a window as a side effect, even when the caller only wants to compare
// references. After a change of layout WIN_INTRO gives a different window than before.
const Ref<MessageWindow>& MessageWindow::WIN_INTRO() { return staticWindow(Static::Intro); }
const Ref<MessageWindow>& MessageWindow::WIN_WINGS() { return staticWindow(Static::Wings); }
const Ref<MessageWindow>& MessageWindow::WIN_LOW_HEALTH() { return staticWindow(Static::LowHealth); }
const Ref<MessageWindow>& MessageWindow::WIN_NEW_SHOP() { return staticWindow(Static::NewShop); }
const Ref<MessageWindow>& MessageWindow::WIN_LOTSA_ITEMS() { return staticWindow(Static::LotsaItems); }
const Ref<MessageWindow>& MessageWindow::WIN_BATTLE_SPEED() { return staticWindow(Static::BattleSpeed); }
const Ref<MessageWindow>& MessageWindow::WIN_CRAFTING() { return staticWindow(Static::Crafting); }
const Ref<MessageWindow>& MessageWindow::WIN_BEAT_THE_SORCEROR() { return staticWindow(Static::BeatTheSorceror); }
const Ref<MessageWindow>& MessageWindow::WIN_BEAT_THE_DEMON() { return staticWindow(Static::BeatTheDemon); }
const Ref<MessageWindow>& MessageWindow::WIN_MUSEUM() { return staticWindow(Static::Museum); }
const Ref<MessageWindow>& MessageWindow::WIN_ENEMY_DETAILS() { return staticWindow(Static::EnemyDetails); }
const Ref<MessageWindow>& MessageWindow::WIN_RUN_AWAY() { return staticWindow(Static::RunAway); }
const Ref<MessageWindow>& MessageWindow::WIN_NEW_GAME_PLUS() { return staticWindow(Static::NewGamePlus); }
const Ref<MessageWindow>& MessageWindow::WIN_NEW_GAME_PLUS_FINISH_RUN_FIRST() {
    return staticWindow(Static::NewGamePlusFinishRunFirst);
}
const Ref<MessageWindow>& MessageWindow::WIN_SAVE_SET_ASIDE() { return staticWindow(Static::SaveSetAside); }
const Ref<MessageWindow>& MessageWindow::WIN_SAVE_LEFT_IN_PLACE() { return staticWindow(Static::SaveLeftInPlace); }

}  // namespace game

using game::MessageWindow;

RUNTIME_DEFINE_CLASS(MessageWindow, "MessageWindow", game::BasicWindow, (auto& b) {
    // Read by name, a static window is built like any first use.
    auto window = [&b](const char* name, runtime::Value (*get)(runtime::Object*)) {
        // A getter is registered, not a stored window, so a read by name goes through staticWindow
        // and gets the window of that moment, even after the slots were cleared.
        runtime::Member m;
        m.name = name;
        m.kind = runtime::Member::Kind::Property;
        m.get = get;
        b.info().addStatic(std::move(m));
    };
    window("WIN_INTRO", [](runtime::Object*) { return runtime::Value(MessageWindow::WIN_INTRO()); });
    window("WIN_BEAT_THE_DEMON", [](runtime::Object*) { return runtime::Value(MessageWindow::WIN_BEAT_THE_DEMON()); });
    window("WIN_NEW_GAME_PLUS", [](runtime::Object*) { return runtime::Value(MessageWindow::WIN_NEW_GAME_PLUS()); });
    b.emptyInstance();
})
