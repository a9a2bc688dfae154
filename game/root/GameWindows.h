#pragma once
// Every window of the game, declared once: what says it is open, what it draws, the pause it
// holds, whether it keeps the menu shut, what Escape and I do over it, the window that owns it,
// where the HUD's gold and floor figures stand while it is open and how it is placed at the present
// size. Escape and I, the checks before a window opens over the map, a window's close (it closes
// what it owns first), the HUD's layout, the re-layout after a resize and the tests take the game's
// windows from here and nowhere else.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/display/DisplayObject.h"
#include "game/core/Lock.h"
#include "game/kit/HudWindow.h"

namespace game {

class UI;

class GameWindows {
public:
    // What Escape and I do when the window is the top one.
    enum class Keys : std::uint8_t {
        Close,      // both close it
        EndChoice,  // the tile choice: both end it
        Question,   // Escape answers No, I does nothing
        Hold,       // both are taken and do nothing (a notice, a window Escape does not close)
        Pass,       // no key of its own: the window under it takes them (the tree's loading cover)
    };
    // Where the HUD's gold and floor figures stand.
    enum class Hud : std::uint8_t {
        Map,        // over the map: the floor centred, the gold at the top right
        Equipment,  // in the equipment tab's figure panel
        Shop,       // the gold in the shop, above its buttons
    };
    // How a window stands at the present size. Its opening places it by `place`; the re-layout
    // asks each open window what it does with it (`relayout`) and keeps no list of its own.
    class Placement {
    public:
        enum class Relayout : std::uint8_t {
            PlacedAgain,  // it stays open, and `place` puts it where the new size wants it
            MadeAgain,    // `putAway` closes it before the rebuild, `place` opens it anew after
            Closed,       // `putAway` closes it: what it is made of is made anew at the new size
        };
        // Placed by `place` as it opens and at every re-layout while it is open.
        static Placement placedBy(void (*place)(UI& ui));
        // It covers the whole game area; the re-layout sizes it with the covers.
        static Placement fillsTheScreen();
        // Placed as it opens by `place`; the re-layout closes it by `putAway` and opens it again at
        // the new size by `reopen`.
        static Placement madeAgain(void (*place)(UI& ui), void (*putAway)(UI& ui), void (*reopen)(UI& ui));
        // Placed as it opens by `place`; the re-layout closes it by `putAway`.
        static Placement closedByTheRelayout(void (*place)(UI& ui), void (*putAway)(UI& ui));
        // The re-layout's rule decided by the window's state at the re-layout (`relayout`).
        Placement(Relayout (*relayout)(const UI& ui), void (*place)(UI& ui), void (*putAway)(UI& ui),
                  void (*reopen)(UI& ui));

        Relayout (*relayout)(const UI& ui);
        // Puts what the window draws and what else it shows where the present size wants them.
        void (*place)(UI& ui);
        // Closes it before the rebuild (MadeAgain, Closed).
        void (*putAway)(UI& ui);
        // Opens it again at the new size after the rebuild (MadeAgain).
        void (*reopen)(UI& ui);
    };

    struct Window {
        HudWindow id;
        const char* name;
        bool (*open)(const UI& ui);
        // What it draws, null while it has nothing made.
        runtime::Ref<framework::DisplayObject> (*drawn)(const UI& ui);
        // The pause it holds while open, if any.
        std::optional<Lock::Holder> pause;
        // It keeps the menu, the map's windows and the hotkeys shut.
        bool modal;
        Keys keys;
        // Its close, run by Escape and I (Keys::Close), by HudLink and by its owner's close; null
        // for a window that only its own steps close.
        void (*close)(UI& ui);
        // The window that owns it now (it closes with it); null for none.
        std::optional<HudWindow> (*owner)(const UI& ui);
        // Where it puts the HUD's figures; Map for a window that leaves them.
        Hud hud;
        // How it is placed at the present size, and what the re-layout does with it.
        Placement placement;
        // What else it shows while open, beside `drawn` (the inventory strip it borrows, its own
        // cover); null for nothing.
        std::vector<runtime::Ref<framework::DisplayObject>> (*alsoDraws)(const UI& ui) = nullptr;
        // The cover under it whose click closes it; null for none.
        runtime::Ref<framework::DisplayObject> (*cover)(const UI& ui) = nullptr;
    };

    // In the order Escape and I served them before the drawing decided: it settles windows drawn at
    // the same place or not drawn.
    static const std::vector<Window>& all();
    static const Window& of(HudWindow id);
    static bool isOpen(const UI& ui, HudWindow id);
    // The player can have aimed at window `id`: what it draws has ended its entrance (UIHud),
    // whatever else it declares. Until then no key and no press on it, what else it shows or its
    // cover acts on it.
    static bool entered(const UI& ui, HudWindow id);
    // What closes window `id` without being one of its controls (its cover, its opener pressed
    // again, a click anywhere) acts on the press being given: the window has entered, and the press
    // is not the second of the double click whose first brought it up.
    static bool closesOnPress(const UI& ui, HudWindow id);
    // `object` lies in what window `id` draws, what else it shows or its cover.
    static bool shows(const UI& ui, HudWindow id, framework::DisplayObject& object);
    // Every declared cover.
    static std::vector<runtime::Ref<framework::DisplayObject>> covers(const UI& ui);
    // The open window drawn on top that takes keys; null when none.
    static const Window* top(const UI& ui);
    // An open window keeps the menu shut.
    static bool modalOpen(const UI& ui);
    // Nothing stands between the map and a window the HUD opens over it (the menu, the map window,
    // the hotkey editor, the active effects): no modal window, no pause and no menu lock.
    static bool freeToOpenOverMap(const UI& ui);
    // Closes window `id` after every open window it owns.
    static void close(UI& ui, HudWindow id);
    // Closes every open window `owner` owns (theirs first), leaving `owner` itself.
    static void closeOwned(UI& ui, HudWindow owner);
    // Places window `id` at the present size, as its opening does.
    static void place(UI& ui, HudWindow id);
    // The re-layout's two halves: before the rebuild, closes the open windows it closes or makes
    // again (remembering the latter); after it, places every window still open and opens again
    // those it made again.
    static std::vector<HudWindow> putAwayForRelayout(UI& ui);
    static void placeAfterRelayout(UI& ui, const std::vector<HudWindow>& madeAgain);
    // Where the HUD's figures stand for the windows open now.
    static Hud hudPlace(const UI& ui);
    // Holders of the pause that are no window of the table: the title screen itself, the black
    // fade of Quit Run and Exit To Title, the fade before the skill tree.
    static const std::vector<Lock::Holder>& pausesOutsideWindows();
};

}  // namespace game
