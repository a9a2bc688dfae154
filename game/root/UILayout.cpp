/*
 * Builds the UI root's display tree and lays it out for the current game size, at the start and
 * again after a size change. initialize(true) makes the parts that live as long as the root;
 * initialize(false) drops the parts sized for the old area, and both then run the same placing
 * code. reCreateUI drives the second kind and finishes by having GameWindows place or reopen
 * windows. Between those steps madeAgain holds what must reopen and shopToReopen holds the old
 * shop. The place methods each set one window or strip from the current size, and the callback
 * setters decide which tab hears the inventory's scroller.
 */
#include "UILayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GameWindows.h"
#include "UI.h"
#include "UIModals.h"
#include "game/ui/EnemyDetailsWindow.h"
#include "game/ui/HPMPHud.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/UIActiveEffectsHUD.h"
#include "framework/events/MouseEvent.h"
#include "game/floor/MapStateLink.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/core/F.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "tween/Tweener.h"

namespace game {

using framework::DisplayObject;
using runtime::Function;
using runtime::make;
using runtime::Ref;

UILayout::UILayout(UI& ui) : UIPart(ui) {}

// The inventory's scroller has one set of select, use and deselect handlers, shared by equipment,
// crafting and museum: the last setter called wins. A tab that shows the inventory must therefore
// set its own, or clicks go to the tab before it. With no equipment tab, handlers that belong to
// no tab are put in, so the former ones don't stay.
void UILayout::setEquipmentCallbacks() {
    if (!ui.inventory()) return;
    if (!ui.equipment()) {
        ui.inventory()->setScrollerFunctions(Function::of<&UI::nullItemSelectUse>(), Function::of<&UI::nullItemSelectUse>(),
                                        Function::of<&UI::nullItemDeselect>());
        return;
    }
    ui.inventory()->setScrollerFunctions(Function::method<&UIEquipment::selectItem>(ui.equipment().get()),
                                    Function::method<&UIEquipment::useItem>(ui.equipment().get()),
                                    Function::method<&UIEquipment::deselectItem>(ui.equipment().get()));
}

void UILayout::setCraftingCallbacks() {
    if (!ui.inventory()) return;
    ui.inventory()->setScrollerFunctions(Function::method<&UICrafting::selectItem>(ui.crafting().get()),
                                    Function::method<&UICrafting::useItem>(ui.crafting().get()),
                                    Function::method<&UICrafting::deselectItem>(ui.crafting().get()));
}

void UILayout::setMuseumCallbacks() {
    if (!ui.inventory() || !ui.museum) return;
    ui.inventory()->setScrollerFunctions(Function::method<&UIMuseum::selectItem>(ui.museum.get()),
                                    Function::method<&UIMuseum::useItem>(ui.museum.get()),
                                    Function::method<&UIMuseum::deselectItem>(ui.museum.get()));
}

// The first call must pass true: the shared code below uses layers, texts and buttons that only
// that branch makes. Later calls pass false and keep those objects, with their listeners, so
// nothing is registered on them twice.
void UILayout::initialize(bool firstTime) {
    const int W = Game::gameWidth, H = Game::gameHeight;
    const int Wm = menuWidth(), Hm = menuHeight();
    if (firstTime) {
        ui.transitionLayer = make<framework::Sprite>();
        ui.rainLayer = make<framework::Sprite>();
        // The colour is ARGB: alpha 0x66 is 102 of 255, a 40% tint. The bitmap is only 2 by 2
        // because it is stretched over the whole game area below, at each layout.
        ui.rainBG = make<framework::Bitmap>(make<framework::BitmapData>(2, 2, true, static_cast<int>(0x66222F4E)));
        ui.rainLayer->addChild(ui.rainBG);
        ui.rainLayer->set_visible(false);

        ui.mainLayer = make<BitmapSprite>();
        ui.caveLayer = make<BitmapSprite>();
        ui.overLayer = make<BitmapSprite>();
        // A container with mouseEnabled off takes no clicks itself while its children still do, so
        // empty parts of these layers don't block what lies beneath. The rain layer spans the game
        // area, so its children are shut off too; otherwise rain would swallow clicks.
        ui.set_mouseEnabled(false);
        ui.rainLayer->set_mouseChildren(false);
        ui.rainLayer->set_mouseEnabled(false);
        ui.caveLayer->set_mouseEnabled(false);
        ui.overLayer->set_mouseEnabled(false);

        ui.overBlack = make<BitmapSprite>(BMDCache::blackSquare2x2, false);
        ui.overBlack2 = make<BitmapSprite>(BMDCache::blackSquare2x2, false);
        ui.overWhite = make<BitmapSprite>(BMDCache::whiteSquare2x2, false);

        ui.UIWinHolder = make<framework::Sprite>();
        ui.UIWinBG = make<BitmapSprite>(BMDCache::blackSquare2x2, false);
        ui.UIWinBG->set_alpha(0.5);
        ui.UIWinBG->set_visible(false);

        ui.itemsButton = make<BasicButton>(70, 66, 3);
        ui.itemsButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::itemsClick>(&ui));
        auto itemsIconData = PixelSmoother::smoothAsset("assets/ui/itemsButtonSmall.png");
        auto itemsIcon = make<framework::Bitmap>(itemsIconData);
        // An icon that failed to load counts as 0 by 0, so the button is still made. Truncating
        // keeps the icon on whole pixels: in a button 70 wide, an icon 41 wide goes to 35 - 20.5 =
        // 14.5, cut to 14.
        const double iconWidth = itemsIconData ? itemsIconData->get_width() : 0;
        const double iconHeight = itemsIconData ? itemsIconData->get_height() : 0;
        itemsIcon->set_x(std::trunc(ui.itemsButton->buttonWidth * 0.5 - iconWidth * 0.5));
        itemsIcon->set_y(std::trunc(ui.itemsButton->buttonHeight * 0.5 - iconHeight * 0.5) + 3);
        ui.itemsButton->addChild(itemsIcon);

        // Three units per map cell plus 16: a MAP_SIZE of 50 would give 166. This must be set
        // before the placing code below, which puts the mini map, the FPS counter, the stairs
        // shortcut and the skill points button by these two values.
        MiniMap::MAP_WIDTH = MiniMap::MAP_HEIGHT = C::MAP_SIZE * 3 + 16;
        ui.mapWindow = make<MapWindow>();
        ui.mapWindow->initialize();
        ui.miniMap = make<MiniMap>();
        ui.fps = make<FPSCounter>();

        ui.goldSprite = make<BitmapSprite>();
        ui.goldIcon = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/goldIcon.png"));
        ui.goldSprite->addChild(ui.goldIcon);
        ui.goldText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2, false, -1);
        ui.goldText->set_x(20);
        ui.goldText->set_y(1);
        ui.goldSprite->addChild(ui.goldText);
        ui.goldSprite->set_y(5);

        ui.floorText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "", false, -1, 2, true);
        ui.floorText->set_x(centerX());
        ui.floorText->set_y(5);
        ui.floorText->set_mouseEnabled(false);

        ui.gameSavedText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Game Saved", false, -1, 2, false, 0,
                                         false, false, -5.0, 2, true);
        // Both save notices stay on the over layer from the start and are kept unseen by alpha
        // alone, not by visibility.
        ui.gameSavedText->set_alpha(0);
        ui.saveFailedText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Save failed", false, -1, 2, false, 0,
                                          false, false, -5.0, 2, true);
        ui.saveFailedText->set_alpha(0);

        ui.chooseTileText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Choose a tile!", false, -1, 2, true, 0,
                                          false, false, -5.0, 2, true);
        ui.chooseTileCancel = make<BasicButton>(
            80, 40, 0, -1, BasicButton::COLOR_RED, true,
            make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Cancel", false, -1, 2, true, 0, false, false, -5.0,
                             2, true));
        ui.chooseTileCancel->addEventListener(framework::MouseEvent::CLICK,
                                           Function::method<&UI::cancelChooseTileClick>(&ui));

        ui.deathText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20, "You were never seen again.", false, -1, 2, true, 0,
                                     false, false, -5.0, 2, true);
        ui.deathText2 = make<TextSprite>(
            TextSprite::MEDIEVAL_SANS_14,
            F::setStringForMobile(F::setStringForMobile("- Click anywhere to return to town before this run -")), false,
            -1, 2, true, 0, false, false, -5.0, 2, true);

        ui.stairsShortcutWindow = make<StairsShortcutButton>();
        ui.stairsShortcutWindow->set_visible(false);
        ui.loadingScreen = make<UILoadingScreen>();
        ui.resizeScreen = make<UIResizeScreen>();

        ui.skillPointsButton = make<BasicButton>(
            100, 50, 1, -1, BasicButton::COLOR_BLACK, true,
            make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Skill Points Available!", true, 100, 2, true, -1,
                             false, false, -5.0, 2, true));
        ui.skillPointsButton->addEventListener(framework::MouseEvent::CLICK,
                                            Function::method<&UI::skillPointsButtonClick>(&ui));

        ui.hpmpHud = make<HPMPHud>();
        ui.hpmpHud->set_x(5);
        ui.hpmpHud->set_y(5);
        ui.activeEffectsHUD = make<UIActiveEffectsHUD>();
        ui.activeEffectsHUD->set_x(ui.hpmpHud->get_x() + 154);
        ui.activeEffectsHUD->set_y(ui.hpmpHud->get_y());
        ui.enemyDetailsWindow = make<EnemyDetailsWindow>();
        ui.enemyDetailsWindow->ignoreDestroy = true;
        // Starts exactly its own width left of the game area, so it is out of view until something
        // moves it in.
        ui.enemyDetailsWindow->set_x(-EnemyDetailsWindow::WIDTH);
        ui.enemyDetailsWindow->set_y(70);

        ui.createOptionsWindow();

        ui.mainLayer->addChild(ui.itemsButton);
        ui.mainLayer->addChild(ui.UIWinHolder);
        ui.UIWinHolder->addChild(ui.UIWinBG);
        ui.caveLayer->addChild(ui.miniMap);
        ui.mainLayer->addChild(ui.fps);
        ui.caveLayer->addChild(ui.goldSprite);
        ui.caveLayer->addChild(ui.floorText);
        addTo(ui.caveLayer, ui.hpmpHud);
        ui.addOver(ui.gameSavedText);
        ui.addOver(ui.saveFailedText);
        addTo(ui.caveLayer, ui.enemyDetailsWindow);
        addTo(ui.caveLayer, ui.activeEffectsHUD);
        ui.caveLayer->addChild(ui.skillPointsButton);
        addTo(ui.caveLayer, ui.stairsShortcutWindow);
    } else {
        if (ui.inventory_) {
            // The scroller is silenced and the selection dropped while the inventory and the tabs
            // its handlers point to still exist; both are destroyed further down.
            if (ui.inventory_->itemScroller) ui.inventory_->itemScroller->removeAllEventListeners();
            ui.inventory_->deselectItem();
        }
        // What the re-layout closes goes first, with what it owns; what it makes again comes back
        // once the rest is laid out (GameWindows).
        madeAgain = GameWindows::putAwayForRelayout(ui);
        removeFrom(ui.mainLayer, ui.hotkeys);
        // Panels never opened are still null, hence the test. Clearing the fields afterwards
        // matters as much as destroying: these panels are made at first use, so a null field is
        // what gets them built again for the new size.
        for (const SpriteRef& window : {SpriteRef(ui.hotkeys), SpriteRef(ui.inventory_), SpriteRef(ui.panel_), SpriteRef(ui.equipment_), SpriteRef(ui.crafting_), SpriteRef(ui.shop_)})
            if (window) window->destroy(true);
        if (ui.currentLootWindow_) ui.currentLootWindow_->destroy(true);
        if (ui.lootDetails_) ui.lootDetails_->destroy(true);
        ui.inventory_ = nullptr;
        ui.panel_ = nullptr;
        ui.equipment_ = nullptr;
        ui.crafting_ = nullptr;
        ui.shop_ = nullptr;
        ui.currentLootWindow_ = nullptr;
        ui.lootDetails_ = nullptr;
        // Credits made but closed were laid out for the old size.
        if (ui.creditsScreen) {
            ui.creditsScreen->destroy(true);
            ui.creditsScreen = nullptr;
        }
    }

    // Each screen side is divided by the bar count less 10 and rounded, and the larger result plus
    // 4 is the thickness. If that divisor were 20, a 1366 by 768 screen would give 68 and 38, so
    // 72. The bar count must stay above 10.
    ui.transitionBarThickness =
        static_cast<int>(std::max(std::floor(static_cast<double>(Game::screenWidth) / (UI::NUM_TRANSITION_BARS - 10) + 0.5),
                                  std::floor(static_cast<double>(Game::screenHeight) / (UI::NUM_TRANSITION_BARS - 10) + 0.5))) +
        4;
    ui.rainBG->set_width(W);
    ui.rainBG->set_height(H);
    // The order is the stacking order, from the transition layer at the bottom to the over layer
    // on top. Adding a child again moves it to the front, so a re-layout ends with these five in
    // the same order.
    for (const Ref<DisplayObject>& layer : std::initializer_list<Ref<DisplayObject>>{
             ui.transitionLayer, ui.rainLayer, ui.caveLayer, ui.mainLayer, ui.overLayer})
        ui.addChild(layer);
    for (const SpriteRef& overlay : {ui.overBlack, ui.overBlack2, ui.overWhite}) {
        overlay->set_width(W);
        overlay->set_height(H);
    }

    // The hotkey bar; the menu's panels and the shop are made at their first use.
    ui.hotkeys = make<HotkeyWindow>(hotkeyBarWidth(), UI::HOTKEYS_HEIGHT);
    if (ui.hotkeys) {
        ui.hotkeys->set_y(H - UI::HOTKEYS_HEIGHT);
        // Index 0 puts the bar behind the items button and the window holder. On a re-layout those
        // are already in the layer, so a plain addChild would lay the new bar over open windows.
        ui.mainLayer->addChildAt(ui.hotkeys, 0);
    }
    const double hotkeysX = ui.hotkeys ? ui.hotkeys->get_x() : 0;
    const double hotkeysWidth = ui.hotkeys ? ui.hotkeys->winWidth : hotkeyBarWidth();
    ui.itemsButton->set_x(hotkeysX + hotkeysWidth);
    ui.itemsButton->set_y(H - ui.itemsButton->buttonHeight);

    ui.UIWinHolder->set_x(std::trunc((W - UI::UI_WIN_MAX_WIDTH) * 0.5));
    ui.UIWinHolder->set_y(std::trunc((H - UI::UI_WIN_MAX_HEIGHT) * 0.5));
    // The backdrop is a child of the holder, so the holder's offset is taken back: with the holder
    // at x 100 the backdrop goes to -100, which is the game's left edge. It must follow the
    // holder's placing.
    ui.UIWinBG->set_x(-ui.UIWinHolder->get_x());
    ui.UIWinBG->set_y(-ui.UIWinHolder->get_y());
    ui.UIWinBG->set_width(W);
    ui.UIWinBG->set_height(H);

    ui.miniMap->set_x(W - MiniMap::MAP_WIDTH);
    ui.fps->set_x(W - MiniMap::MAP_WIDTH - 100);
    ui.fps->set_y(30);

    ui.updateGold();
    ui.updateFloor();

    ui.gameSavedText->set_y(H - 90);
    ui.saveFailedText->set_y(H - 90);

    // The settings tab's window is made when the tab first opens; one made already is laid out again.
    if (ui.settingsWin) ui.createSettingsWin(Wm - UI::PANEL_WIDTH, Hm - UI::INVENTORY_HEIGHT, false);

    placeSkillPointsButton();
    ui.createTitleScreenStuff(firstTime);
    placeStairsShortcut();
    // Rain is rebuilt for the new area only if it was made before; its splashes are asked to be
    // cached only on a first layout.
    if (ui.rainCreated) ui.createRain(firstTime);
    if (!Game::releaseVersion) ui.createFloorSkipMenu();
}

// The panel column takes PANEL_WIDTH off the right of the menu and the tabs get the rest: a menu
// 600 wide with a column of 120 gives tabs 480 wide and a column starting at 480. Equipment is
// made before the inventory, because the inventory's first handlers point to it.
void UILayout::makeMenuPanels() {
    const int Wm = menuWidth(), Hm = menuHeight();
    ui.panel_ = make<UIButtonPanel>(116, Hm - 188);
    ui.panel_->set_x(Wm - UI::PANEL_WIDTH);
    ui.panel_->set_y(4);
    ui.equipment_ = make<UIEquipment>(Wm - UI::PANEL_WIDTH, Hm - UI::INVENTORY_HEIGHT);
    ui.crafting_ = make<UICrafting>(Wm - UI::PANEL_WIDTH, Hm - UI::INVENTORY_HEIGHT);
    ui.inventory_ = make<ItemInventory>(Function::method<&UIEquipment::selectItem>(ui.equipment_.get()),
                                     Function::method<&UIEquipment::useItem>(ui.equipment_.get()),
                                     Function::method<&UIEquipment::deselectItem>(ui.equipment_.get()));
    ui.inventory_->set_y(Hm - UI::INVENTORY_HEIGHT);
    ui.currentLootWindow_ = make<UILoot>(Wm - UI::PANEL_WIDTH, Hm - UI::INVENTORY_HEIGHT);
    ui.lootDetails_ = make<LootDetails>(Wm - 140, Hm - 250);
}

void UILayout::placeActiveEffectsWindow() { ui.activeEffectsWindow_->set_x(centerX() - 120); }

// The window must exist already: unlike placeSlotWindow, this doesn't test for null, and nor do
// the gem shop's and the map's placing.
void UILayout::placeChooseFloorWin() { centre(ui.chooseFloorWin_, ui.chooseFloorWin_->winWidth, ui.chooseFloorWin_->winHeight); }

void UILayout::placeGemShop() { centre(ui.gemShop_, ui.gemShop_->winWidth, ui.gemShop_->winHeight); }

void UILayout::placeSlotWindow() {
    if (ui.slotWindow) centre(ui.slotWindow, ui.slotWindow->winWidth, ui.slotWindow->winHeight);
}

void UILayout::placeChooseHero() {
    if (ui.chooseHeroWin) centre(ui.chooseHeroWin, ui.chooseHeroWin->winWidth, ui.chooseHeroWin->winHeight);
}

void UILayout::placeEscapeLoot() {
    const auto& window = ui.escapeLootWindow;
    if (!window) return;
    window->set_x(centerX() - window->winWidth * 0.5);
    window->set_y(centerY() - window->winHeight * 0.5);
}

void UILayout::placeDeathText() {
    ui.deathText->set_x(centerX());
    ui.deathText->set_y(centerY() - 9);
    ui.deathText2->set_x(centerX());
    ui.deathText2->set_y(centerY() + 200);
}

// Moves the shared inventory out of its usual place at the foot of the menu to halfway down the
// menu's height, centred across the game.
void UILayout::placeUseSpecialStrip() {
    if (!ui.inventory_) return;
    ui.inventory_->set_x((Game::gameWidth - UI::UI_WIN_MAX_WIDTH) * 0.5);
    ui.inventory_->set_y(static_cast<int>(menuHeight() * 0.5));
}

// Sets the inventory's foot on the hotkey bar's top: in a game 600 high, with a bar of 60 and an
// inventory of 150, y is 390. It reads the bar's height, so on a re-layout it must run after the
// new bar is made.
void UILayout::placeHotkeyEditorStrip() {
    if (!ui.inventory_ || !ui.hotkeys) return;
    ui.inventory_->set_y(Game::gameHeight - ui.hotkeys->winHeight - UI::INVENTORY_HEIGHT);
    ui.inventory_->set_x((Game::gameWidth - UI::UI_WIN_MAX_WIDTH) * 0.5);
}

void UILayout::placeMap() { centre(ui.mapWindow, ui.mapWindow->winWidth, ui.mapWindow->winHeight); }

// Borrows the shared inventory for the museum: both go into the window holder, the museum first so
// that the inventory lies above it, and the scroller is switched to the museum before the items
// are refreshed.
void UILayout::placeMuseum() {
    addTo(ui.UIWinHolder, ui.museum);
    addTo(ui.UIWinHolder, ui.inventory());
    setMuseumCallbacks();
    if (ui.inventory()) ui.inventory()->updateItems();
}

// The cast cuts to whole pixels: a window 301 wide about a centre of 400 goes to 249, where
// placeEscapeLoot would leave 249.5.
void UILayout::placeMoreStats() {
    const auto& window = ui.moreStatsWindow;
    if (!window) return;
    window->set_x(static_cast<int>(centerX() - window->winWidth * 0.5));
    window->set_y(static_cast<int>(centerY() - window->winHeight * 0.5));
}

// Text and button are placed as a pair about the middle, near the bottom edge. At 800 by 600 the
// text goes to (330, 508) and Cancel to (425, 498); the button's y is taken from the text's, so
// the text is placed first.
void UILayout::placeTileChoice() {
    const double W = Game::gameWidth, H = Game::gameHeight;
    ui.chooseTileText->set_x(W * 0.5 - 70);
    ui.chooseTileText->set_y(H - 92);
    ui.chooseTileCancel->set_x(W * 0.5 + 25);
    ui.chooseTileCancel->set_y(ui.chooseTileText->get_y() - 10);
}

// The settings are arranged first, then placed from the window's size: in a window 480 by 440 they
// go to x 240 - 230 = 10 and y 220 - 168 - 40 = 12.
void UILayout::placeOptions() {
    const auto& window = ui.optionsWindow;
    if (!window) return;
    centre(window, window->winWidth, window->winHeight);
    auto details = ui.settingsDetails();
    details->positionEverything();
    details->set_x(std::trunc(window->winWidth * 0.5 - 230));
    details->set_y(std::trunc(window->winHeight * 0.5 - 168 - 40));
}

void UILayout::putShopAway() {
    // The developer's free shop is not made again.
    if (ui.cheatShopOpen) return ui.closeShop();
    // This reference keeps the old shop object alive after initialize destroys it and clears
    // shop_, so that reopenShop can still read its dialogue.
    shopToReopen = ui.shop_;
    // Its first hint and a comparison up over it stay with it; its junk window goes with it.
    ui.modals().closeShop();
}

// Taking the old shop out of the field first means a second call does nothing. The dialogue is
// read after the old shop's destroy, so destroying a shop must leave those fields as they were. It
// goes into the new shop before that one opens.
void UILayout::reopenShop() {
    auto closed = std::exchange(shopToReopen, nullptr);
    if (!closed) return;
    ui.shop()->setShopDialogue(closed->welcomeDialogue, closed->shopSelectDialogue, closed->invSelectDialogue,
                               closed->buyOneDialogue, closed->buyAllDialogue, closed->sellOneDialogue,
                               closed->sellAllDialogue, closed->sellJunkDialogue, closed->noGoldDialogue,
                               closed->cantBuyDialogue);
    ui.openShop();
}

// Credits that were open are closed and then dropped, so that they are not shown again at the old
// size.
void UILayout::putCreditsAway() {
    ui.closeCredits();
    if (!ui.creditsScreen) return;
    ui.creditsScreen->destroy(true);
    ui.creditsScreen = nullptr;
}

// Leaves at least 100 units beside the bar, enough for the items button, which is made 70 wide. A
// game 700 wide gives a bar of 600; from 775 upwards it stays at 675.
int UILayout::hotkeyBarWidth() {
    return static_cast<int>(std::min(675.0, static_cast<double>(Game::gameWidth - 100)));
}

// Stands directly left of the mini map with their bottom edges level. The scale is reset because a
// stopped tween may leave the button part-scaled, and setOrigin comes last, once place and scale
// are final.
void UILayout::placeStairsShortcut() {
    auto& button = ui.stairsShortcutWindow;
    // One button for the root's life: a floor whose stairs were found keeps it through a re-layout,
    // settled at once in its new place.
    ::tween::Tweener::stop(button);
    button->set_x(Game::gameWidth - button->buttonWidth - MiniMap::MAP_WIDTH);
    button->set_y(MiniMap::MAP_HEIGHT - button->buttonHeight);
    button->set_scaleX(1);
    button->set_scaleY(1);
    button->setOrigin();
}

void UILayout::placeSkillPointsButton() {
    auto& button = ui.skillPointsButton;
    // A slide under way ends where it was going, at the new edge (an obvious fault otherwise: a
    // button shown stayed at the old edge, off a narrower screen or short of a wider one's edge).
    ::tween::Tweener::stop(button);
    // There are two resting places: in a game 800 wide, a button 100 wide stands at 700 while its
    // show time is above zero, and otherwise at 800, just past the right edge.
    button->set_x(ui.skillPointsShowTime > 0 ? Game::gameWidth - button->buttonWidth : Game::gameWidth);
    button->set_y(MiniMap::MAP_HEIGHT + 10);
}

// The order counts: everything is laid out at the new size first, then the camera and the floor
// text follow, and windows come last because their placing reads the new bar and sizes. The list
// of windows to reopen is emptied as it is handed over, so none is reopened twice.
void UILayout::reCreateUI() {
    ui.initialize(false);
    if (ui.titleShowing) ui.updateTitleScreenButtons();
    if (auto* state = MapStateLink::current()) state->updateCamera();
    ui.updateFloorPosition();
    // Every open window stands where opening it at the new size puts it; those closed to be made
    // again open anew.
    GameWindows::placeAfterRelayout(ui, std::exchange(madeAgain, {}));
}

}  // namespace game
