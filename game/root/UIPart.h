#pragma once
// The base of the UI root's parts: the root they work on, and the small placement and display-list
// helpers they share.
#include <cstddef>
#include <vector>

#include "UI.h"
#include "game/core/Lock.h"

namespace game {

class UIPart {
public:
    using EventRef = UI::EventRef;
    using SpriteRef = UI::SpriteRef;

    // The game area's centre (the origin before the game area is known).
    static double centerX();
    static double centerY();
    // The menu's size: the game area, at most the largest window.
    static int menuWidth();
    static int menuHeight();
    static bool inBattle();
    // Takes or gives back holder's hold on the menu and on the hero's movement.
    static void holdBoth(Lock::Holder holder, bool on);
    // Adds child to parent when both exist.
    static void addTo(const runtime::Ref<framework::DisplayObjectContainer>& parent,
                      const runtime::Ref<framework::DisplayObject>& child);
    // Takes child out of parent when it is there.
    static void removeFrom(const runtime::Ref<framework::DisplayObjectContainer>& parent,
                           const runtime::Ref<framework::DisplayObject>& child);
    // Centres a window of the given size on the game area.
    static void centre(const runtime::Ref<framework::DisplayObject>& window, double width, double height);
    // Slides sprite to y over seconds with a short run-up the other way, registered as its tween.
    static void slideY(const runtime::Ref<BitmapSprite>& sprite, double seconds, double y);
    static double pictureHeight(const runtime::Ref<BitmapSprite>& sprite);
    static double pictureWidth(const runtime::Ref<BitmapSprite>& sprite);
    // A slot's entry of a per-slot list, or otherwise when the list has none.
    template <class T>
    static T slotEntry(const std::vector<T>& list, int slot, T otherwise) {
        return slot >= 0 && static_cast<std::size_t>(slot) < list.size() ? list[static_cast<std::size_t>(slot)]
                                                                         : otherwise;
    }
    // A caption of the title's buttons.
    static runtime::Ref<TextSprite> titleCaption(const char* text);

protected:
    explicit UIPart(UI& ui) : ui(ui) {}

    // Puts the black cover up at alpha, on top of the over layer. A fade still running on it (a
    // window or the level-up ring just closed) ends first, so it cannot take the cover away later;
    // a follow-up it carried runs now.
    void showOverBlack(double alpha);

    UI& ui;
};

}  // namespace game
