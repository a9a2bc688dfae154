#pragma once
// The UI root's HUD figures and effects: gold and floor texts, HP/MP/experience, floating gains, save
// notices, the fades every window uses, rain and lightning, and the choose-a-tile notice.
#include <vector>

#include "GameWindows.h"
#include "UIPart.h"
#include "tween/actuators/GenericActuator.h"

namespace game {

class UIHud : public UIPart {
public:
    explicit UIHud(UI& ui);

    void updateGold();
    void updateGoldPosition();
    void updateFloor();
    void updateFloorPosition();
    // Lays the gold and the floor out again when the windows open now want them elsewhere than
    // where they were last laid out: whichever way a window opened or closed, the figures follow.
    void placeFiguresForOpenWindows();
    // A window put up takes no press until the player has seen it: it is seen in the frame after
    // the first one that finds it shown (on the stage, not clear) and so draws it, and its children
    // open to the pointer then. A press in between lands on the window itself and acts nowhere.
    void openSeenWindows();
    bool waitingToBeSeen(const framework::DisplayObject* sprite) const;
    // The player has seen `sprite` (one never put up over the game stands seen), and the click
    // being given now, if any, is not the second of a double click whose first brought it up.
    bool seen(const framework::DisplayObject* sprite) const;
    // A click at (x, y) on its way to anything on the stage (the map, the UI root), before its target
    // hears it.
    void clickComing(double x, double y);
    // A key pressed: what comes up after it did not come of the last click.
    void keyComing();
    // The click being given is the second half of a double click whose first half came before a
    // declared window came up (in that click, or by what it started: a step onto a desk or a
    // forge), and `target` lies in that window (what it draws, what else it shows, its cover): it
    // acts on nothing of it.
    bool secondHalfOnWindowBroughtUp(framework::DisplayObject* target) const;
    void updateHPMPExp(std::optional<int> hpChange, std::optional<int> mpChange, std::optional<int> expChange);
    void showGoldAnim(int amount);
    void showExpAnim(int amount);
    void drawMiniMap(const runtime::Ref<MapData>& mapData);
    void showSaveText();
    void showSaveFailedText();
    void fadeOutSaveText();
    void showSetAsideNotice();
    void tweenInSprite(const runtime::Ref<framework::DisplayObject>& sprite, bool overlay, double alpha,
                       double overlayAlpha, double seconds, const runtime::Ref<runtime::Function>& onComplete);
    // followUp (may be null) is owed until it has run, at the fade's end after the removal.
    void tweenOutSprite(const runtime::Ref<framework::DisplayObject>& sprite, bool overlay, double seconds,
                        const runtime::Ref<runtime::Function>& followUp);
    void removeSpriteAfterTween(const runtime::Ref<framework::DisplayObject>& sprite);
    // `sprite` is on its way out otherwise than by tweenOutSprite (the title's buttons sliding
    // away): it takes no press until it is removed or shown anew.
    void shutWhileLeaving(const runtime::Ref<framework::DisplayObject>& sprite);
    void addOver(const runtime::Ref<framework::DisplayObject>& sprite);
    // Whether a fade-out of tweenOutSprite still runs: one that ended, or that a later fade of the
    // same sprite took over, no longer counts.
    bool windowFadingOut();
    // Whether a fade-out of tweenOutSprite runs on `sprite` now.
    bool fadingOutNow(const framework::DisplayObject* sprite);
    void setStartButtonText();
    void createRain(bool cacheSplashes);
    void updateRain();
    void flashLightning();
    void flashLightningSecondary();
    void flashLightningTertiary();
    void flashLightningEnd();
    void showChooseTileStuff();
    void closeChooseTileStuff();
    void cancelChooseTileClick(const EventRef& event);

    std::vector<runtime::Ref<BitmapSprite>> rainTiles;
    // Two clicks at most this many milliseconds apart, as the stage counts them, and this many pixels
    // apart each way are one double click.
    static constexpr int DOUBLE_CLICK_MS = 500;
    static constexpr double DOUBLE_CLICK_PIXELS = 32;
    static constexpr int RAIN_CELL = 128;

private:
    // Where the figures were last laid out for.
    GameWindows::Hud goldPlacedFor = GameWindows::Hud::Map;
    GameWindows::Hud floorPlacedFor = GameWindows::Hud::Map;
    // A window fading out takes no clicks on its buttons: a click meant for it, a double click's
    // second half, lands on its frame and acts nowhere; one that acts on its own press (the tile
    // choice's Cancel, the credits) takes none itself, and a click passes to what lies under it.
    // Its children take clicks again when it is shown anew or when its fade ends. Containers that
    // shut their children themselves are left so.
    void openChildrenAgain(const runtime::Ref<framework::DisplayObject>& sprite);
    // `object` listens for a press on itself, so its own listener acts (a button, a window that
    // takes a drag on itself): on its way out it goes deaf itself, and a click passes to what lies
    // under it.
    bool actsOnItsOwnPress(framework::InteractiveObject& object) const;
    struct Shut {
        runtime::Weak<framework::InteractiveObject> window;
        bool children, itself;
    };
    std::vector<Shut> fadingShut;
    // Counts `sprite` as put up now, not yet seen: its children shut to the pointer until it is.
    void comesUp(const runtime::Ref<framework::DisplayObject>& sprite);
    // A click counted on its way to its target: its number (0 for none), time and place.
    struct Click {
        int count = 0, at = 0;
        double x = 0, y = 0;
    };
    // The click being given now is the one after `first`, near enough in time and place for the
    // stage to count both as one double click.
    bool secondHalfOf(const Click& first) const;
    // What was put up, until it has been seen and no click can be a double click's second half.
    struct PutUp {
        runtime::Weak<framework::DisplayObject> sprite;
        bool drawn = false, seen = false;
        // Its children were shut here and open when it is seen.
        bool shut = false;
        // The click it came up in; none when no click brought it.
        Click click;
    };
    std::vector<PutUp> putUp;
    const PutUp* putUpOf(const framework::DisplayObject* sprite) const;
    // The last click counted, whether it is still being given (until the next frame), and whether
    // no key has been pressed since.
    Click lastClick;
    bool clickGiven = false, clickLast = false;
    // The declared windows open at the last look, and those that came up within a double click's
    // interval after a click, with no key between, with that click.
    struct CameUp {
        HudWindow id;
        Click after;
    };
    std::vector<HudWindow> openAtLastLook;
    std::vector<CameUp> cameUp;
    void lookForWindowsComingUp();
    // The fade-outs of tweenOutSprite, until they leave their sprite's tweens (held weakly: an
    // ended fade and the sprite its end would remove are not kept).
    std::vector<runtime::Weak<::tween::GenericActuator>> fadingOut;

    // Sinks a floating text 20 units while it fades out over 3 s, as a menu effect.
    void startFloatingText(const runtime::Ref<TextSprite>& text);
    // Slides a save notice in from the left edge (taking the other one's place), then fades it.
    void slideInSaveNotice(const runtime::Ref<TextSprite>& shown, const runtime::Ref<TextSprite>& other);
    // One step of the lightning: the flash's alpha to `alpha`, then `next` (none for the last).
    void tweenLightning(double seconds, double alpha, const runtime::Ref<runtime::Function>& next);
};

}  // namespace game
