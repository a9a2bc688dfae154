#pragma once
// The game-wide screen geometry, UI scale, frame rate, platform flags, world container and UI
// root. The screen's (re)building is the shell's: the static operations below forward to the
// installed GameShell.
#include "framework/geom/Point.h"
#include "platform/runtime/Ref.h"

namespace game {

class BitmapSprite;
class UI;

class Game {
public:
    static inline int baseGameHeight = 540;
    static inline int baseGameWidth = 960;
    // Frames per second of the game's frame counting: 60, or 30 by the player's choice.
    static inline int frameRate = 60;
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
    // The logical game area, in the scaled coordinate space.
    static inline int gameWidth = 0;
    static inline int gameHeight = 0;
    static inline runtime::Ref<framework::Point> gameCenter;
    static inline double scaleFactor = 0;
    static inline bool steam = true;
    static inline bool releaseVersion = true;
    static inline bool desktop = false;
    static inline bool mobile = false;
    static inline bool beta = false;
    static inline bool ads = false;
    static inline bool newgrounds = false;
    static inline bool isOnKong = false;
    // The container of the drawn map and world.
    static runtime::Ref<BitmapSprite> gameStage;
    // The UI root, made by the first createUI.
    static runtime::Ref<UI> ui;
    static inline bool splashPlaying = false;

    // (Re)computes the screen geometry and the UI scale, (re)builds the UI root and puts the
    // world and the UI on the stage; with isLoadingScreen, fades the start-up screen out.
    static void createUI(bool isLoadingScreen = false);
    static void showAppLoadingScreen();
    static void removeAppLoadingScreen();
    // The geometry part of createUI for the current screen size: scale factor, game area and
    // centre, and gameStage's scale.
    static void layoutScreen(bool largeGui);
    // The scale the game is drawn at in a window of that size: the large interface fills it by
    // the game's 960 x 540, the small one stays at 1 (both shrink a window smaller than that).
    static double scaleFor(int width, int height, bool largeGui);
};

}  // namespace game
