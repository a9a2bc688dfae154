/*
 * Brings the game up and builds its screen. The constructor first runs prepare, which sets engine
 * options, installs the hooks, fills the static tables and loads the save, and only then makes the
 * engine game with MapState as its first state. Later, createUI measures the stage, lets
 * layoutScreen work out the geometry and puts the world and the UI on the stage, on the first call
 * as well as on a rebuild. The results are kept in Game's statics, and gameStage, made at the end
 * of prepare, must exist before any layout.
 */
#include "GameMain.h"

#include <cmath>

#include "GameShellHook.h"
#include "game/core/BMDCache.h"
#include "game/kit/BitmapSprite.h"
#include "game/root/UI.h"
#include "game/floor/TiledMap.h"
#include "game/map/MapState.h"
#include "game/map/FilterChangeHook.h"
#include "game/map/MapStateHooks.h"
#include "game/root/UIDataHook.h"
#include "game/root/UIHudLink.h"
#include "game/floor/ZoneData.h"
#include "engine/EngG.h"
#include "engine/input/mouse/EngMouse.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "framework/Lib.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "game/data/Achievements.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/StoreAchievements.h"
#include "game/data/Effects.h"
#include "game/battle/Particle.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/SpriteFont.h"
#include "game/kit/UIColor.h"
#include "game/kit/YesNoWindow.h"
#include "game/floor/NPC.h"
#include "game/data/NPCData.h"
#include "game/town/SkillNode.h"
#include "game/ui/DiaryEntry.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Trace.h"
#include "tween/Tweener.h"

namespace game {

using engine::EngG;
using runtime::Ref;

namespace {

Ref<framework::Stage> stage() { return framework::Lib::get_current()->get_stage(); }

// Called again before each build of the UI or loading screen, so a changed window size is picked
// up there.
void readScreenSize() {
    Ref<framework::Stage> s = stage();
    Game::screenWidth = s->get_stageWidth();
    Game::screenHeight = s->get_stageHeight();
}


}  // namespace

runtime::Ref<BitmapSprite> Game::gameStage;

// prepare is static and is evaluated as the argument of the delegated constructor, so all its work
// is finished before the EngGame base is constructed.
GameMain::GameMain() : GameMain(prepare()) {}

GameMain::GameMain(const EngineOptions& o)
    : engine::EngGame(o.width, o.height, &MapState::staticClass(), 1.0, o.frameRate, o.frameRate, true,
                      o.fullscreen) {
    // This has to wait for the constructor body, after the engine base has been constructed, and
    // it tolerates a missing mouse.
    if (EngG::mouse) EngG::mouse->set_useSystemCursor(true);
}

void GameMain::installHooks() {
    // Until the UI root and the exploration state exist, their answers see neither.
    DataUI::install(std::make_shared<UIDataHook>(nullptr));
    HudLink::install(std::make_shared<UIHudLink>(nullptr));
    // One object answers both the map and the floor hooks, so the two share whatever state it
    // holds.
    auto map = std::make_shared<MapStateHooks>(nullptr);
    DataMap::install(map);
    DataFloor::install(map);
    DataAchievements::install(std::make_shared<StoreAchievements>());
    GameShell::install(std::make_shared<GameShellHook>());
    FilterChangeLink::install(std::make_shared<FilterChangeHook>());
}

// Runs once per GameMain construction. The hooks go in before any table is filled, so code reached
// from the set-up calls already finds them installed.
GameMain::EngineOptions GameMain::prepare() {
    desktop = true;
    EngG::sound->volumeDownKeys = nullptr;
    EngG::sound->volumeUpKeys = nullptr;
    EngG::sound->muteKeys = nullptr;
    if (releaseVersion) {
        runtime::Trace::setHandler(&engine::LogFrontEnd::processTraceData);
        EngG::log->redirectTraces = true;
    }
    // The literal does not fit a signed int, so the cast is needed to pass the same 32 bits,
    // opaque black.
    stage()->set_color(static_cast<int>(0xFF000000));
    EngG::autoPause = false;
    EngG::fixedTimestep = false;
    readScreenSize();
    installHooks();

    BMDCache::load();
    UIColor::createColors();
    SpriteFont::createFonts();
    TiledMap::createMaps();
    ItemData::createItems();
    MonsterData::createMonsters();
    NPCData::createNPCs();
    ItemIcon::createNameCaches();
    ItemIcon::readySheets();
    GameData::initializeStaticStuff();
    GameData::uiColor = UIColor::DARK_PURPLE_GRAY;
    GameData::initializeGameStuff();
    Effects::setup();
    Particle::setupAnims();
    DiaryEntry::initialize();
    YesNoWindow::createCachedWindows();
    MessageWindow::createStaticWindows();
    NPC::makeNPCAnimArray();
    ZoneData::setZones();
    SkillNode::setupButtonRects();
    // The save is loaded after the tables are set up and before the New Game Plus adjustment, the
    // achievements set-up and the reading of the options returned below.
    Data::loadSaveData();
    MonsterData::adjustForNewGamePlus();
    if (steam) Achievements::setupSteam();

    gameStage = runtime::make<BitmapSprite>();
    // Full screen needs both the setting and a desktop build; desktop was set to true at the top
    // of this method.
    return EngineOptions{screenWidth, screenHeight, frameRate, GameData::fullscreen && desktop};
}

// Fits the logical game area to the screen's proportions. For a 1280 by 1024 screen with the large
// GUI, byHeight is about 1.90 and byWidth about 1.33, so the width limits: gameWidth becomes 960,
// gameHeight 1024 / 1280 * 960 = 768 and gameCenter (480, 384).
void GameMain::layoutScreen(bool largeGui) {
    double byHeight = static_cast<double>(screenHeight) / 540;
    double byWidth = static_cast<double>(screenWidth) / 960;
    bool widthLimits = byHeight > byWidth;
    const double scale = scaleFor(screenWidth, screenHeight, largeGui);
    gameStage->set_scaleY(scale);
    gameStage->set_scaleX(scale);
    if (largeGui || scale < 1) {
        // Only the limiting side is set here; the other still holds its previous value until it is
        // derived from this one below.
        if (widthLimits) gameWidth = 960;
        else gameHeight = 540;
    } else {
        gameHeight = screenHeight;
        gameWidth = screenWidth;
    }
    // The cast to double comes before the division; an integer division would lose the aspect
    // ratio.
    if (widthLimits) gameHeight = static_cast<int>(std::trunc(static_cast<double>(screenHeight) / screenWidth * gameWidth));
    else gameWidth = static_cast<int>(std::trunc(static_cast<double>(screenWidth) / screenHeight * gameHeight));
    scaleFactor = gameStage->get_scaleX();
    gameCenter = runtime::make<framework::Point>(std::trunc(gameWidth * 0.5), std::trunc(gameHeight * 0.5));
}

void GameMain::createUI(bool isLoadingScreen) {
    Ref<framework::Stage> s = stage();
    readScreenSize();
    // On a rebuild both sprites come off the stage, so that adding them again below restores their
    // order.
    if (ui && s->contains(ui)) {
        s->removeChild(ui);
        s->removeChild(gameStage);
    }
    layoutScreen(GameData::guiSizeLarge);
    if (!ui) {
        ui = runtime::make<UI>();
        // Done only when the UI is first made, so a rebuild does not adjust the constants a second
        // time.
        if (!GameData::fps60) UI::adjustConstantsFor30FPS();
    } else {
        ui->reCreateUI();
    }
    ui->set_scaleY(scaleFactor);
    ui->set_scaleX(scaleFactor);
    if (ui->hotkeys) ui->hotkeys->initializeHotkeySlots();
    ui->fps->set_visible(false);
    // The order of adding is the drawing order: the world lowest, the UI over it and a fading
    // loading screen on top of both.
    s->addChild(gameStage);
    s->addChild(ui);
    if (isLoadingScreen && appLoadingScreen) {
        s->addChild(appLoadingScreen);
        auto props = runtime::make<runtime::DynamicObject>();
        props->setField("alpha", runtime::Value(0));
        // Fades to transparent in one second and then removes the screen; the callback is attached
        // only if a tween was returned.
        if (auto actuator = tween::Tweener::tween(appLoadingScreen, 1.0, props))
            actuator->onComplete(runtime::Function::of<&GameMain::removeAppLoadingScreen>());
    }
}

void GameMain::showAppLoadingScreen() {
    readScreenSize();
    appLoadingScreen = runtime::make<AppLoadingScreen>();
    stage()->addChild(appLoadingScreen);
}

void GameMain::removeAppLoadingScreen() {
    // Takes the screen off the stage but leaves the reference set.
    if (appLoadingScreen) stage()->removeChild(appLoadingScreen);
}

}  // namespace game

using game::Game;
using game::GameMain;

// The runtime knows this class as "Game", so the geometry fields come from Game's statics while
// createUI is GameMain's own.
RUNTIME_DEFINE_CLASS(GameMain, "Game", engine::EngGame, (auto& b) {
    b.template staticField<&Game::frameRate>("frameRate")
        .template staticField<&Game::screenWidth>("screenWidth")
        .template staticField<&Game::screenHeight>("screenHeight")
        .template staticField<&Game::gameWidth>("gameWidth")
        .template staticField<&Game::gameHeight>("gameHeight")
        .template staticField<&Game::scaleFactor>("scaleFactor")
        .template staticMethod<&GameMain::createUI>("createUI")
        .emptyInstance();
})
