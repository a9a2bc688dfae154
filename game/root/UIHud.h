#pragma once
// The UI root's HUD figures and effects: gold and floor texts, HP/MP/experience, floating gains, save
// notices, the fades every window uses, rain and lightning, and the choose-a-tile notice.
#include <optional>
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
    // A window's entrance (docs/ARCHITECTURE.md, "One press, one judgement"): everything put up
    // over the game (`addOver`, `tweenInSprite`, `comesIn`), every declared window as it opens, a
    // window shown again in place and every control a tween slides or fades in (found by the tweens
    // that run, wherever it is put up) takes no press and no key until the player can have aimed at it:
    // what it draws stands whole and at rest (no tween runs on it or anything in it) and has been
    // drawn for REACTION_MS since the first frame that found it shown. Run once a frame; the table
    // is also looked at before every press and key, so no input reaches a window the look missed.
    void endEntrances();
    // `sprite` comes in over the game otherwise than by `addOver` or `tweenInSprite` (a speech's
    // answers, the next level's ring shown again in place): a new entrance.
    void comesIn(const runtime::Ref<framework::DisplayObject>& sprite);
    // `object` is shown again (the skill tree no longer covers it): every open declared window
    // drawn in it makes a new entrance.
    void shownAgain(const framework::DisplayObject& object);
    bool inEntrance(const framework::DisplayObject* sprite) const;
    // Its entrance has ended (one never put up over the game has none).
    bool entered(const framework::DisplayObject* sprite) const;
    // The press whose click is being given now is the second of a double click, as the desktop
    // counts one, whose first click brought `sprite` up, at once or by what it started.
    bool secondPressOfItsComing(const framework::DisplayObject* sprite) const;
    // A press (down, up or click) heard on its way to `target`, anywhere on the stage, before its
    // target hears it; true when it acts on nothing. A press is judged once, at its down: a down
    // on something in its entrance (a window's drawing, what else it shows, its cover) is spent,
    // and so are its release and its click, wherever the pointer comes up. A click on a declared
    // window's cover that is the second of the double click that brought the window up is spent
    // too. (stageX, stageY) is where the press is, in stage pixels.
    bool pressComing(const runtime::String& type, framework::DisplayObject* target, double stageX, double stageY);
    // A down on `target` now would be spent: it lies in something still in its entrance, or in
    // something on its way out that was picked before it was shut.
    bool pressSpent(framework::DisplayObject* target) const;
    // A key pressed: what comes up after it did not come of the last click.
    void keyComing();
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
    // `sprite` fades out or slides away by a tween of its own (the found-item notice): it takes no
    // press while the tween runs, and takes them again once it is put up again or no such tween runs.
    void shutWhileFading(const runtime::Ref<framework::DisplayObject>& sprite);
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
    // Two presses less than this many milliseconds and at most DOUBLE_CLICK_RADIUS stage pixels
    // apart (on either axis) are one double click, as the desktop counts one (a third starts a new
    // pair).
    static constexpr int DOUBLE_CLICK_MS = 500;
    static constexpr int DOUBLE_CLICK_RADIUS = 32;
    // How long a window is drawn before the player can have aimed at it.
    static constexpr int REACTION_MS = 250;
    // A tween that holds an entrance: it ends (a looping one does not) and does not take its
    // target's alpha to nothing (a figure floating away over a window brings nothing in).
    static bool bringsIn(const ::tween::GenericActuator& actuator);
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
        // Shut while a fade of its own runs (it fades out otherwise than by tweenOutSprite): open
        // again once no such fade runs.
        bool untilItsFadeEnds = false;
    };
    std::vector<Shut> fadingShut;
    void shut(const runtime::Ref<framework::DisplayObject>& sprite, bool untilItsFadeEnds);
    static void openAgain(const Shut& shut);
    // What a tween of its own moves in the UI, wherever it was put up: a control that it fades to
    // nothing or slides off the game area (the found-item notice, "Skill Points Available!" after its
    // time) is on its way out as a window fading out is, shut while the tween runs and open again
    // after; one that it slides or fades in (the same button arriving, a forge's ENCHANT) makes an
    // entrance. Run once a frame and before every press and key.
    void lookAtWhatMoves();
    // A press can act on `object` or on something in it.
    bool takesPresses(framework::DisplayObject& object) const;
    // Starts an entrance of `sprite` (of declared window `window`, if it is one's drawing).
    void comesUp(const runtime::Ref<framework::DisplayObject>& sprite, std::optional<HudWindow> window = std::nullopt);
    // A press counted at its down: its number (0 for none), time, place, and whether it is the
    // second of a double click.
    struct Click {
        int count = 0, at = 0;
        double x = 0, y = 0;
        bool second = false;
    };
    // What is in its entrance, or was brought up by a click whose second may still come.
    struct Entrance {
        runtime::Weak<framework::DisplayObject> sprite;
        // The declared window it draws, if any: its other parts and its cover are in the entrance too.
        std::optional<HudWindow> window;
        // The time of the first frame that found it shown; -1 until then.
        int drawnAt = -1;
        bool over = false;
        // Made by a tween that slides or fades it in (lookAtWhatMoves): at rest once that tween ends.
        bool byItsTween = false;
        // The click that brought it up (count 0: none).
        Click broughtBy;
    };
    std::vector<Entrance> entrances;
    const Entrance* entranceOf(const framework::DisplayObject* sprite) const;
    // A tween that brings in runs on `sprite`, on something in it or on something that carries it.
    static bool moving(framework::DisplayObject& sprite);
    // What entrance `e` holds (`sprite`) has been drawn for REACTION_MS by `now` and is at rest.
    static bool stands(const Entrance& e, framework::DisplayObject& sprite, int now);
    // The last press counted, whether its click is being given (until the next frame), and whether
    // no key has been pressed since.
    Click lastClick;
    bool clickGiven = false, clickLast = false;
    // The verdict on the last down, which its release and click follow, and whether its button
    // is still down.
    bool downSpent = false, upSpent = false, pressHeld = false;
    // A click on `target` is on a declared window's cover and is the second of the double click
    // that brought the window up.
    bool coverTakesNotTheSecond(framework::DisplayObject* target) const;
    void countPress(double stageX, double stageY);
    // The declared windows open at the last look, with what each drew then: one that opens, or
    // draws something else (the next message), makes an entrance.
    struct OpenWindow {
        HudWindow id;
        const framework::DisplayObject* drawn;
    };
    std::vector<OpenWindow> openAtLastLook, openAtLookBefore;
    void lookForWindowsOpening();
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
