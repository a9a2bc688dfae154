/*
 * Gives the rest of the game one object to call for its user interface and passes those calls to
 * the parts that do the work, while the open flags, windows and sprites stay here as shared state.
 * Larger windows are made on first request through their getters, so calling a getter can build
 * something. Closing a window that may own others goes through GameWindows first, then to the
 * part. While on a stage it also hears presses and keys ahead of the game and lets the HUD part
 * judge them. The parts have to exist before anything else is called, and the table at the end
 * publishes members by name.
 */
#include "UI.h"

#include "GameWindows.h"
#include "framework/events/KeyboardEvent.h"

#include <algorithm>
#include <cmath>

#include "game/ui/ActiveEffectsWindow.h"
#include "game/ui/ItemInventory.h"
#include "UIChooseFloor.h"
#include "UIHud.h"
#include "UILayout.h"
#include "UILevelUp.h"
#include "UIMenu.h"
#include "UIModals.h"
#include "UISettingsPanel.h"
#include "UITitleFlow.h"
#include "UITransitions.h"
#include "UIDataHook.h"
#include "UIHudLink.h"
#include "engine/EngG.h"
#include "framework/events/MouseEvent.h"
#include "game/data/GameData.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/floor/MapStateLink.h"
#include "game/town/UIGemShop.h"

namespace game {

// Code that can run before a UI is assigned has to test this reference, as switchFrameRate does.
runtime::Ref<UI> Game::ui;

using framework::DisplayObject;
using runtime::Function;
using runtime::make;
using runtime::Ref;

// Builds a working UI: the parts first, then the display through initialize, then the stage
// listeners and the links by which other code reaches it. The order matters, because initialize is
// itself only a call on layout_.
UI::UI() {
    // Without this first, initialize would go through an empty layout_ pointer.
    makeParts();
    selectedWindow = -1;
    initialize(true);
    // The object has no stage yet while it is being constructed, so listening to presses and keys
    // waits for this event. Its counterpart takes those listeners off again.
    addEventListener(framework::Event::ADDED_TO_STAGE, Function::method<&UI::addedToStage>(this));
    addEventListener(framework::Event::REMOVED_FROM_STAGE, Function::method<&UI::removedFromStage>(this));
    // Both links are installed after initialize, so a call that arrives through one of them meets
    // a UI whose parts and layout have been set up.
    DataUI::install(std::make_shared<UIDataHook>(Ref<UI>(this)));
    HudLink::install(std::make_shared<UIHudLink>(Ref<UI>(this)));
}

// Makes the parts and nothing more: no initialize, no stage listeners and no links. The parts are
// still needed because the forwarding methods below dereference them without a test.
UI::UI(runtime::NoInit n) : BitmapSprite(n) { makeParts(); }

// Defaulted here, where the headers of the parts are included, because deleting an object held by
// unique_ptr needs its complete type.
UI::~UI() = default;

// Shared by both constructors. Each part receives a reference to a UI that is still under
// construction, and the parts made later are still null at that moment. A part's constructor may
// therefore keep the reference, but must not call through it into a part further down the list.
void UI::makeParts() {
    layout_ = std::make_unique<UILayout>(*this);
    menu_ = std::make_unique<UIMenu>(*this);
    modals_ = std::make_unique<UIModals>(*this);
    hud_ = std::make_unique<UIHud>(*this);
    transitions_ = std::make_unique<UITransitions>(*this);
    levelUp_ = std::make_unique<UILevelUp>(*this);
    chooseFloor_ = std::make_unique<UIChooseFloor>(*this);
    settingsPanel_ = std::make_unique<UISettingsPanel>(*this);
    titleFlow_ = std::make_unique<UITitleFlow>(*this);
}

namespace {

// Every timing reads Game::frameRate, so the rate alone switches them.
void switchFrameRate(int rate) {
    // Asking for the rate already set does nothing, so the engine's rates and the bar thickness
    // are left as they are.
    if (Game::frameRate == rate) return;
    Game::frameRate = rate;
    // With no engine game yet, only Game::frameRate changes. When there is one, its update and
    // draw rates are set to the same number, so that logic and drawing run in step.
    if (engine::EngG::game) {
        engine::EngG::set_updateFramerate(rate);
        engine::EngG::set_drawFramerate(rate);
    }
    // The cast yields null while Game::ui is empty, and the thickness is then left alone.
    // Otherwise it is worked out afresh from the present screen size.
    if (auto root = dynamic_cast<UI*>(Game::ui.get())) root->transitionBarThickness = UI::barThickness();
}

}  // namespace

// Divides the screen by ten bars fewer than there are, rounds the share of the width and of the
// height, takes the larger and adds 4. With 30 bars on a screen of 1280 by 720 the shares are 64
// and 36, so the result is 68. NUM_TRANSITION_BARS has to stay above 10, or the divisor is zero or
// negative.
int UI::barThickness() {
    // Held as a double so that the divisions below keep their fraction; whole-number division
    // would cut it off before the rounding.
    const double n = NUM_TRANSITION_BARS - 10;
    // Adding 0.5 before floor rounds to the nearest whole number: 42.7 becomes 43 and 42.3 becomes
    // 42.
    return static_cast<int>(std::max(std::floor(Game::screenWidth / n + 0.5), std::floor(Game::screenHeight / n + 0.5))) +
           4;
}

// Can be called before the engine or a UI exists, since switchFrameRate tests for both.
void UI::adjustConstantsFor30FPS() { switchFrameRate(30); }

void UI::adjustConstantsFor60FPS() { switchFrameRate(60); }

// Makes the tab bar and the menu's panels together on the first request. The getters below rely on
// this: they call it before handing out their own member, so whichever is asked for first builds
// the whole set.
const Ref<UIButtonPanel>& UI::panel() {
    if (!panel_) layout_->makeMenuPanels();
    return panel_;
}

// The other panels are made with the tab bar.
const Ref<ItemInventory>& UI::inventory() { return panel(), inventory_; }
// The comma operator runs panel() for its effect and then yields the member. Reading equipment_
// directly instead could return an empty reference when nothing has asked for the menu yet.
const Ref<UIEquipment>& UI::equipment() { return panel(), equipment_; }
const Ref<UICrafting>& UI::crafting() { return panel(), crafting_; }
// Asking for this window makes the menu's panels even if the menu itself has never been opened.
const Ref<UILoot>& UI::currentLootWindow() { return panel(), currentLootWindow_; }
const Ref<LootDetails>& UI::lootDetails() { return panel(), lootDetails_; }

// The shop is made when first asked for, at the size the menu has at that moment; later calls
// return the same object without measuring again. Code that only wants to know whether there is a
// shop has to look at shop_, as closeJunkWindow does.
const Ref<UIShop>& UI::shop() {
    // The height leaves room for the inventory strip: a menu 600 high with a strip of 200 gives a
    // shop 400 high.
    if (!shop_) shop_ = make<UIShop>(UIPart::menuWidth(), UIPart::menuHeight() - INVENTORY_HEIGHT);
    return shop_;
}

// Testing the result, as updatePausedStuff does, makes the details when they are not there yet, so
// the call is not a way to ask whether they exist.
const Ref<UISettingsDetails>& UI::settingsDetails() {
    if (!settingsDetails_) settingsDetails_ = make<UISettingsDetails>();
    return settingsDetails_;
}

// Whether the window is on show is kept apart in activeEffectsOpen. Getting the object makes it if
// needed but does not open it.
const Ref<ActiveEffectsWindow>& UI::activeEffectsWindow() {
    if (!activeEffectsWindow_) {
        activeEffectsWindow_ = make<ActiveEffectsWindow>();
    }
    return activeEffectsWindow_;
}

// Only makes the screen; filling it for an item and showing it go through openCompareScreen.
const Ref<UICompareEquipped>& UI::compareScreen() {
    if (!compareScreen_) compareScreen_ = make<UICompareEquipped>();
    return compareScreen_;
}

// Unlike the getters that assign the result of make, this one leaves the making to UIChooseFloor,
// which has to set chooseFloorWin_ itself. If it did not, the caller would get an empty reference
// and the next call would try again.
const Ref<BasicWindow>& UI::chooseFloorWin() {
    if (!chooseFloorWin_) {
        createChooseFloorWindow();
    }
    return chooseFloorWin_;
}

// Made once and kept, so closing and reopening the gem shop meets the same object unless gemShop_
// is cleared in between.
const Ref<UIGemShop>& UI::gemShop() {
    if (!gemShop_) {
        gemShop_ = make<UIGemShop>();
    }
    return gemShop_;
}

// The step for what stays live around the map: counters, the glow on the equipment tab, the hotkey
// bar and the HUD's figures. Windows that need their own step get it from updatePausedStuff
// instead.
void UI::update() {
    // In a release build the first test ends the condition, so `fps` is not touched at all.
    if (!Game::releaseVersion && fps->get_visible()) fps->update();
    // Counts updates down and hides the button on the one that reaches 0. From 3 the button goes
    // on the third update; at 0 the first test fails, so it is not hidden again and the count does
    // not drop below zero.
    if (skillPointsShowTime > 0 && --skillPointsShowTime == 0) hideSkillPointsButton();
    // The sine is moved from -1..1 to 0..1 and then scaled, so the glow swings between 0 and 0.8.
    // At frame 0 it is 0.4, and a full swing takes 15 times two pi, about 94 frames. With no skill
    // points left the alpha is set to 0 rather than skipped, or the glow would stay at its last
    // strength. Testing the menu and the tab first also keeps equipment() from building panels
    // that are not on show.
    if (menuOpen && selectedWindow == WIN_EQUIPMENT && equipment())
        equipment()->skillsIconGoldGlow->set_alpha(
            GameData::skillPoints > 0 ? (std::sin(G::frameCount / 15.0) + 1) * 0.5 * 0.8 : 0);
    if (hotkeys) hotkeys->update();
    // Judged again on each update from the open flags and positions, so the bar comes back after a
    // window closes without the closing code having to restore it.
    showHotkeysUnlessCovered();
    // The figures follow the windows open at this moment, which GameWindows::hudPlace describes,
    // so a change of window is picked up by the next update.
    hud_->placeFiguresForOpenWindows();
    hud_->endEntrances();
}

namespace {

// Returns a reference to an array of exactly three, which lets a range-based for walk it. Adding
// and removing the stage listeners both read this list, so a type added here is also taken off
// again.
const runtime::String (&pressTypes())[3] {
    // Being local, the array is filled on the first call and not during static initialization,
    // when the MouseEvent strings defined elsewhere might not be constructed yet.
    static const runtime::String types[3] = {framework::MouseEvent::MOUSE_DOWN, framework::MouseEvent::MOUSE_UP,
                                             framework::MouseEvent::CLICK};
    return types;
}

}  // namespace

// Lets the HUD part decide whether a press may reach what lies under the pointer. It is given the
// kind of press, the object hit and the place on the stage, and a true answer means the press is
// used up.
void UI::pressComing(const EventRef& event) {
    auto* press = dynamic_cast<framework::MouseEvent*>(event.get());
    // The listener takes a general event, so anything that is not a mouse event is let through
    // untouched.
    if (!press) return;
    // Stopping during the capture phase, at the stage, keeps the press from going on to its target
    // as well as from other listeners on the stage. The down, the up and the click are separate
    // events and are each judged on their own.
    if (hud_->pressComing(press->get_type(), event->get_target().cast<DisplayObject>().get(), press->stageX, press->stageY))
        event->stopImmediatePropagation();
}

// Puts the press and key listeners on the stage this object now stands on and remembers that
// stage, so that removedFromStage can take them off the same one later.
void UI::addedToStage(const EventRef&) {
    // Clears what an earlier addition left, so that two additions in a row do not leave listeners
    // on a former stage. The event argument is not read there, which is why null will do.
    removedFromStage(nullptr);
    auto stage = get_stage();
    // Leaves inputStage_ empty, so a later removal finds nothing to undo.
    if (!stage) return;
    // Heard in the capture phase, before any listener of the map's or the root's objects.
    for (const runtime::String& type : pressTypes())
        stage->addEventListener(type, Function::method<&UI::pressComing>(this), true);
    // Keys are given to the stage itself: heard there, before the game's own listeners.
    stage->addEventListener(framework::KeyboardEvent::KEY_DOWN, Function::method<&UI::keyComing>(this), false,
                            FIRST_TO_HEAR);
    // A weak reference, so that this object does not keep the stage alive just to be able to
    // detach from it.
    inputStage_ = runtime::Weak<DisplayObject>(stage.get());
}

// Works from the remembered stage instead of get_stage(), because the listeners sit on the stage
// that was current when they were added. It can be called when nothing was added.
void UI::removedFromStage(const EventRef&) {
    // The lock comes back empty when no stage was remembered or when it has since been destroyed;
    // either way there are no listeners left to remove.
    if (auto stage = inputStage_.lock()) {
        // The capture flag has to match the one used when adding: a listener for the capture phase
        // is registered apart from one for the later phases, and leaving out the flag would not
        // remove it.
        for (const runtime::String& type : pressTypes())
            stage->removeEventListener(type, Function::method<&UI::pressComing>(this), true);
        // Key presses were added without capture, so they are removed without it.
        stage->removeEventListener(framework::KeyboardEvent::KEY_DOWN, Function::method<&UI::keyComing>(this));
    }
    // Forgetting the stage makes a second call do nothing.
    inputStage_ = {};
}

// Tells the HUD part only that a key came, not which one. The event is not stopped here, so the
// key goes on to the game's own listeners.
void UI::keyComing(const EventRef&) { hud_->keyComing(); }

// Works out how far down the centred windows reach and compares that with the top of the hotkey
// bar. The bar and the items button are shown or hidden together.
void UI::showHotkeysUnlessCovered() {
    // Both are needed for the comparison; without either one the visibility is left as it was.
    if (!hotkeys || !UIWinHolder) return;
    // The menu, the museum, the shop and the run summary stand centred, as high as the game area
    // up to the menu's height: where they reach the bar (a screen taller than 16:9 with the large
    // interface) they would cut it through, so it goes, with its items button, while they are open.
    const bool centredWindowOpen = menuOpen || museumOpen || shopOpen || escapeLootOpen;
    // The game area's height is capped at the tallest a window can be. With the holder at y 40, a
    // game area of 900 and a cap of 700 the bottom is at 740; with a game area of 600 it is at
    // 640. The casts give std::min two arguments of the same type.
    const double windowBottom = UIWinHolder->get_y() + std::min(static_cast<double>(Game::gameHeight),
                                                                 static_cast<double>(UI_WIN_MAX_HEIGHT));
    // A window that ends exactly at the bar's top edge does not count as covering it. With the
    // bottom at 740, a bar at 740 stays and one at 739 is hidden.
    const bool covered = centredWindowOpen && windowBottom > hotkeys->get_y();
    // Set in both directions, so this overrides any other change to the bar's visibility at the
    // next update.
    hotkeys->set_visible(!covered);
    if (itemsButton) itemsButton->set_visible(!covered);
}

// Gives a step to the windows that are open, each picked by its own flag. The tests are mostly
// independent, so several windows can be stepped in one call, such as the inventory together with
// the shop.
void UI::updatePausedStuff() {
    // The shop, the current loot and the bestiary get their step only while the inventory is open
    // too. Setting shopOpen alone would leave the shop on show but still.
    if (inventoryOpen) {
        if (inventory()) inventory()->update();
        if (shopOpen) shop()->update();
        // The loot comes before the bestiary: with both flags set only lootDetails is stepped.
        if (currentLootOpen) lootDetails()->update();
        else if (bestiaryOpen) bestiaryWin->update();
    }
    // Stands outside the inventory test, so the stat choice is stepped whether or not the
    // inventory is open.
    if (chooseMenuOpen) updateChooseMenu();
    // The tree can be marked open before its menu object exists, so both are tested.
    if (skillTreeOpen && skillTreeMenu) {
        // The tree is built in pieces over several calls. While `building` is set each call does
        // the next piece, and the ordinary step begins on the call after it is cleared, so update
        // does not run on a half-built tree.
        if (skillTreeMenu->building) skillTreeMenu->updateBuild();
        else skillTreeMenu->update();
        // Comes after the step in both cases, so the cover is settled by the state the tree has
        // just reached.
        modals_->coverUnderSkillTree();
    }
    if (creditsOpen && creditsScreen) creditsScreen->update();
    // This window uses the same lootDetails object as the current loot window, so a change to its
    // step affects both.
    if (escapeLootOpen) {
        lootDetails()->update();
        if (escapeLootWindow) escapeLootWindow->update();
    }
    // The getter makes the details if they do not exist yet; the flag is tested first so that this
    // happens only while the settings are open.
    if (settingsOpen && settingsDetails()) settingsDetails()->update();
    if (gemShopOpen && gemShop()) gemShop()->update();
    if (slotWinOpen && slotWindow) slotWindow->update();
}

// Construction and layout.

void UI::initialize(bool firstTime) { layout_->initialize(firstTime); }
// Called on the existing object, so references to this UI held elsewhere, such as those given to
// the installed links, stay good.
void UI::reCreateUI() { layout_->reCreateUI(); }

// The menu and its tabs.

void UI::itemsClick(const EventRef& event) { menu_->itemsClick(event); }
void UI::disableButtons() { menu_->disableButtons(); }
void UI::enableButtons() { menu_->enableButtons(); }
void UI::openInventory() { menu_->openInventory(); }
void UI::closeInventory() { menu_->closeInventory(); }
void UI::openMenu() { menu_->openMenu(); }
// Closes the windows that belong to the menu before the menu itself. Who owns a window is asked of
// the UI's present state, so it has to be settled before UIMenu changes that state. The other
// closes that call closeOwned keep the same order for the same reason.
void UI::closeMenu() {
    GameWindows::closeOwned(*this, HudWindow::Menu);
    menu_->closeMenu();
}
void UI::openWindow(int tabId) { menu_->openWindow(tabId); }
// Goes straight to UIMenu and does not call closeOwned here, unlike closeMenu.
void UI::closeCurrentWindow() { menu_->closeCurrentWindow(); }
void UI::openEquipment() { menu_->openEquipment(); }
void UI::closeEquipment() { menu_->closeEquipment(); }
void UI::openCrafting() { menu_->openCrafting(); }
void UI::closeCrafting() { menu_->closeCrafting(); }
void UI::openSettings() { menu_->openSettings(); }
void UI::closeSettings() { menu_->closeSettings(); }
void UI::setInCaveSettingsButtons() { menu_->setInCaveSettingsButtons(); }
void UI::setInTownSettingsButtons() { menu_->setInTownSettingsButtons(); }
void UI::openBestiary() { menu_->openBestiary(); }
void UI::closeBestiary() { menu_->closeBestiary(); }
void UI::openMuseum() { menu_->openMuseum(); }
// Windows owned by the museum go first, while it still counts as open. Calling
// menu_->closeMuseum() directly would skip them.
void UI::closeMuseum() {
    GameWindows::closeOwned(*this, HudWindow::Museum);
    menu_->closeMuseum();
}

// Windows over the game and their covers.

bool UI::modalWindowOpen() const { return GameWindows::modalOpen(*this); }
void UI::openYesNoWin(const Ref<YesNoWindow>& win) { modals_->openYesNoWin(win); }
void UI::closeYesNoWin() { modals_->closeYesNoWin(); }
void UI::openMessageWin(const Ref<MessageWindow>& win) { modals_->openMessageWin(win); }
void UI::closeMessageWin() { modals_->closeMessageWin(); }
void UI::openLoadingScreen(bool instant) { modals_->openLoadingScreen(instant); }
void UI::closeLoadingScreen(bool instant) { modals_->closeLoadingScreen(instant); }
void UI::openResizeScreen() { modals_->openResizeScreen(); }
void UI::closeResizeScreen() { modals_->closeResizeScreen(); }
void UI::openMoreStatsWin() { modals_->openMoreStatsWin(); }
// The handlers that take an event are separate from the plain closes, so a click on a cover can be
// judged by the part while code that simply wants the window gone calls the version without an
// event.
void UI::closeMoreStatsBlackClick(const EventRef& event) { modals_->closeMoreStatsBlackClick(event); }
void UI::closeMoreStatsWin() { modals_->closeMoreStatsWin(); }
void UI::openActiveEffects() { modals_->openActiveEffects(); }
void UI::closeActiveEffects() { modals_->closeActiveEffects(); }
void UI::closeActiveEffectsClick(const EventRef& event) { modals_->closeActiveEffectsClick(event); }
void UI::openCurrentLoot() { modals_->openCurrentLoot(); }
void UI::closeCurrentLoot() { modals_->closeCurrentLoot(); }
void UI::openHotkeyWindow() { modals_->openHotkeyWindow(); }
// Ends the choice of a tile only if there is a current map state and it is in that mode, so it can
// be called at any time. The mode is ended through the map state, which owns the flag, and not by
// removing the HUD's text and cancel button alone.
void UI::giveUpTileChoice() {
    if (auto* state = MapStateLink::current(); state && state->choosingTile) state->endChooseTileMode();
}
void UI::hotkeyBlacknessClicked(const EventRef& event) { modals_->hotkeyBlacknessClicked(event); }
void UI::closeHotkeyWindow() { modals_->closeHotkeyWindow(); }
void UI::openUseSpecialWindow(const runtime::Ref<Item>& item) { modals_->openUseSpecialWindow(item); }
void UI::useSpecialBlacknessClicked(const EventRef& event) { modals_->useSpecialBlacknessClicked(event); }
void UI::closeUseSpecialWindow() { modals_->closeUseSpecialWindow(); }
void UI::openShop(bool cheat) { modals_->openShop(cheat); }
// What the shop owns is closed first, so that it does not stay on the screen without the shop
// behind it.
void UI::closeShop() {
    GameWindows::closeOwned(*this, HudWindow::Shop);
    modals_->closeShop();
}
// Reads shop_ and not shop(), because the getter would build a whole shop just to find that
// nothing is open. The second test makes a repeated call do nothing.
void UI::closeJunkWindow() {
    if (shop_ && shop_->junkWindowOpen) shop_->closeJunkWindow();
}
void UI::openSkillTree(bool unpauseAfter) { modals_->openSkillTree(unpauseAfter); }
// Closes what the tree owns before the tree, so no owned window is left over a tree that is gone.
void UI::closeSkillTree() {
    GameWindows::closeOwned(*this, HudWindow::SkillTree);
    modals_->closeSkillTree();
}
void UI::openEscapeLoot() { modals_->openEscapeLoot(); }
void UI::closeEscapeLoot() { modals_->closeEscapeLoot(); }
void UI::openMap() { modals_->openMap(); }
void UI::closeMapBlackClick(const EventRef& event) { modals_->closeMapBlackClick(event); }
// Closes without a click to judge; closeMapBlackClick is the route for a press on the cover.
void UI::closeMap() { modals_->closeMap(); }
void UI::openGemShop() { modals_->openGemShop(); }
void UI::closeGemShop() { modals_->closeGemShop(); }
void UI::showDiaryEntry() { modals_->showDiaryEntry(); }
void UI::closeDiaryEntry() { modals_->closeDiaryEntry(); }
void UI::openCompareScreen(const runtime::Ref<Item>& item) { modals_->openCompareScreen(item); }
void UI::closeCompareScreen() { modals_->closeCompareScreen(); }

// HUD figures, notices, fades and weather.

void UI::updateGold() { hud_->updateGold(); }
void UI::updateGoldPosition() { hud_->updateGoldPosition(); }
void UI::updateFloor() { hud_->updateFloor(); }
void UI::updateFloorPosition() { hud_->updateFloorPosition(); }
// The optional values are passed on as they are, so an amount left out stays distinct from a
// change of 0 when UIHud receives it.
void UI::updateHPMPExp(std::optional<int> hpChange, std::optional<int> mpChange, std::optional<int> expChange) {
    hud_->updateHPMPExp(hpChange, mpChange, expChange);
}
void UI::showGoldAnim(int amount) { hud_->showGoldAnim(amount); }
void UI::showExpAnim(int amount) { hud_->showExpAnim(amount); }
void UI::drawMiniMap(const Ref<MapData>& mapData) { hud_->drawMiniMap(mapData); }
void UI::showSaveText() { hud_->showSaveText(); }
void UI::showSaveFailedText() { hud_->showSaveFailedText(); }
void UI::fadeOutSaveText() { hud_->fadeOutSaveText(); }
void UI::showSetAsideNotice() { hud_->showSetAsideNotice(); }
// The sprite, its overlay and their two alphas are handed on unchanged, and onComplete goes with
// them to UIHud, which runs the tween.
void UI::tweenInSprite(const Ref<DisplayObject>& sprite, bool overlay, double alpha, double overlayAlpha,
                       double seconds, const Ref<Function>& onComplete) {
    hud_->tweenInSprite(sprite, overlay, alpha, overlayAlpha, seconds, onComplete);
}
// Passes null where UIHud takes a callback, so this route cannot report the end of the fade. A
// part that has to act when the fade ends needs to call the HUD part with a callback of its own.
void UI::tweenOutSprite(const Ref<DisplayObject>& sprite, bool overlay, double seconds) {
    hud_->tweenOutSprite(sprite, overlay, seconds, nullptr);
}
void UI::removeSpriteAfterTween(const Ref<DisplayObject>& sprite) { hud_->removeSpriteAfterTween(sprite); }
void UI::addOver(const Ref<DisplayObject>& sprite) { hud_->addOver(sprite); }
// Also published below as a property, so reading it by name asks UIHud at that moment instead of
// returning a stored flag. closeOptions uses it to decide whether owned windows may go.
bool UI::tweeningOutWindow() { return hud_->windowFadingOut(); }
void UI::setStartButtonText() { hud_->setStartButtonText(); }
void UI::createRain(bool cacheSplashes) { hud_->createRain(cacheSplashes); }
void UI::updateRain() { hud_->updateRain(); }
void UI::flashLightning() { hud_->flashLightning(); }
void UI::flashLightningSecondary() { hud_->flashLightningSecondary(); }
void UI::flashLightningTertiary() { hud_->flashLightningTertiary(); }
void UI::flashLightningEnd() { hud_->flashLightningEnd(); }
void UI::showChooseTileStuff() { hud_->showChooseTileStuff(); }
// Takes away what the HUD shows for the choice. Ending the mode in the map state is a separate
// matter, which giveUpTileChoice handles.
void UI::closeChooseTileStuff() { hud_->closeChooseTileStuff(); }
void UI::cancelChooseTileClick(const EventRef& event) { hud_->cancelChooseTileClick(event); }

// Floor transition, death screen and white flashes.

void UI::updateFloorTransition() { transitions_->updateFloorTransition(); }
void UI::showDeathText() { transitions_->showDeathText(); }
void UI::finishDeath(const EventRef& event) { transitions_->finishDeath(event); }
void UI::hideOverBlack() { transitions_->hideOverBlack(); }
void UI::sorcerorKilledFlash() { transitions_->sorcerorKilledFlash(); }
// The callback comes before the duration here, while tweenInSprite takes the duration first.
void UI::flashWhite(const Ref<Function>& onComplete, double seconds) { transitions_->flashWhite(onComplete, seconds); }
void UI::fadeWhiteFromSorceror() { transitions_->fadeWhiteFromSorceror(); }

// Level-up stat choice and skill points.

void UI::createStatChooseMenu(bool firstTime) { levelUp_->createStatChooseMenu(firstTime); }
void UI::showStatChooseMenu(const SpriteRef& gem) { levelUp_->showStatChooseMenu(gem); }
void UI::closeStatChooseMenu() { levelUp_->closeStatChooseMenu(); }
void UI::updateChooseMenu() { levelUp_->updateChooseMenu(); }
void UI::statChooseButtonClick(const EventRef& event) { levelUp_->statChooseButtonClick(event); }
// Static on both sides, so it needs neither a UI object nor its levelUp_ part.
void UI::showSkillPointsAnim() { UILevelUp::showSkillPointsAnim(); }
void UI::skillPointsButtonClick(const EventRef& event) { levelUp_->skillPointsButtonClick(event); }
// Reached from update when skillPointsShowTime runs out, and can also be called directly to hide
// the button sooner.
void UI::hideSkillPointsButton() { levelUp_->hideSkillPointsButton(); }

// Choose-floor window and floor-skip menu.

void UI::createChooseFloorWindow() { chooseFloor_->createChooseFloorWindow(); }
// Callable apart from createChooseFloorWindow, so the buttons can be refreshed on a window that is
// kept between openings.
void UI::updateChooseFloorButtons() { chooseFloor_->updateChooseFloorButtons(); }
void UI::openChooseFloorWin() { chooseFloor_->openChooseFloorWin(); }
void UI::closeChooseFloorWin(bool walkBack) { chooseFloor_->closeChooseFloorWin(walkBack); }
void UI::closeChooseFloorClick(const EventRef& event) { chooseFloor_->closeChooseFloorClick(event); }
// The form without an argument for giving up the choice: it closes the window with walkBack set,
// exactly as closeChooseFloorWin(true) does.
void UI::cancelChooseFloor() { chooseFloor_->closeChooseFloorWin(true); }
void UI::floorButtonClick(const EventRef& event) { chooseFloor_->floorButtonClick(event); }
void UI::floorStartChosen(int floor) { chooseFloor_->floorStartChosen(floor); }
void UI::createFloorSkipMenu() { chooseFloor_->createFloorSkipMenu(); }
void UI::showFloorSkipMenu() { chooseFloor_->showFloorSkipMenu(); }
void UI::closeFloorSkipMenu() { chooseFloor_->closeFloorSkipMenu(); }
void UI::cancelFloorSkip(const EventRef& event) { chooseFloor_->cancelFloorSkip(event); }
void UI::floorSkipClicked(const EventRef& event) { chooseFloor_->floorSkipClicked(event); }

// Settings tab, title options, quitting and leaving.

void UI::createSettingsWin(int width, int height, bool create) {
    settingsPanel_->createSettingsWin(width, height, create);
}
void UI::createOptionsWindow() { settingsPanel_->createOptionsWindow(); }
void UI::openOptions() { settingsPanel_->openOptions(); }
// An unforced close may be turned away while another window is fading out, so what the options own
// is closed only when that is not the case or when the close is forced.
void UI::closeOptions(bool force) {
    // During a fade, closeOptions(false) leaves the owned windows open, while closeOptions(true)
    // closes them. Without this test a close that does not go through could still take away a
    // question standing over the options.
    if (force || !tweeningOutWindow()) GameWindows::closeOwned(*this, HudWindow::Options);
    // Called in either case and given `force`, so the final decision about the options window
    // itself stays with the settings part.
    settingsPanel_->closeOptions(force);
}
void UI::closeOptionsClick(const EventRef& event) { settingsPanel_->closeOptionsClick(event); }
void UI::clearDataClick(const EventRef& event) { settingsPanel_->clearDataClick(event); }
// The answers to a question are methods of their own, without an event, so they can be run by
// whatever gives the answer and not only by a click.
void UI::clearDataConfirm() { settingsPanel_->clearDataConfirm(); }
void UI::clearDataCancel() { settingsPanel_->clearDataCancel(); }
void UI::fadeOutOverWhite() { settingsPanel_->fadeOutOverWhite(); }
void UI::changeCharButtonClicked(const EventRef& event) { settingsPanel_->changeCharButtonClicked(event); }
void UI::saveButtonClicked(const EventRef& event) { settingsPanel_->saveButtonClicked(event); }
void UI::quitButtonClicked(const EventRef& event) { settingsPanel_->quitButtonClicked(event); }
void UI::quitConfirm() { settingsPanel_->quitConfirm(); }
void UI::fadeOutQuitBlack() { settingsPanel_->fadeOutQuitBlack(); }
void UI::quitCancel() { settingsPanel_->quitCancel(); }
void UI::exitButtonClicked(const EventRef& event) { settingsPanel_->exitButtonClicked(event); }
void UI::exitConfirm() { settingsPanel_->exitConfirm(); }
void UI::fadeOutExitBlack() { settingsPanel_->fadeOutExitBlack(); }
void UI::exitCancel() { settingsPanel_->exitCancel(); }

// Title screen and game start.

void UI::createTitleScreenStuff(bool create) { titleFlow_->createTitleScreenStuff(create); }
void UI::showTitleScreen(bool tween) { titleFlow_->showTitleScreen(tween); }
void UI::updateTitleScreenButtons() { titleFlow_->updateTitleScreenButtons(); }
void UI::startButtonClick(const EventRef& event) { titleFlow_->startButtonClick(event); }
void UI::tweenAwayTitleStuff(double seconds) { titleFlow_->tweenAwayTitleStuff(seconds); }
void UI::removeTitleStuff() { titleFlow_->removeTitleStuff(); }
void UI::optionsClick(const EventRef& event) { titleFlow_->optionsClick(event); }
void UI::creditsClick(const EventRef& event) { titleFlow_->creditsClick(event); }
void UI::exitClick(const EventRef& event) { titleFlow_->exitClick(event); }
void UI::openCredits() { titleFlow_->openCredits(); }
void UI::closeCredits() { titleFlow_->closeCredits(); }
void UI::taloranOver(const EventRef& event) { titleFlow_->taloranOver(event); }
void UI::taloranOut(const EventRef& event) { titleFlow_->taloranOut(event); }
void UI::taloranClick(const EventRef& event) { titleFlow_->taloranClick(event); }
void UI::openSlotWin() { titleFlow_->openSlotWin(); }
// Both flags concern the slot window and go on to the title part. The windows it owns are closed
// first whatever the flags say, so `immediately` does not change that step.
void UI::closeSlotWin(bool showTitle, bool immediately) {
    GameWindows::closeOwned(*this, HudWindow::Slot);
    titleFlow_->closeSlotWin(showTitle, immediately);
}
void UI::slotClicked(int slot, bool newGamePlus) { titleFlow_->slotClicked(slot, newGamePlus); }
void UI::refreshTown() { titleFlow_->refreshTown(); }
void UI::startGameWithChosenSlot() { titleFlow_->startGameWithChosenSlot(); }
void UI::openChooseHeroWin() { titleFlow_->openChooseHeroWin(); }
void UI::closeChooseHeroWin() { titleFlow_->closeChooseHeroWin(); }
void UI::setNewHeroType() { titleFlow_->setNewHeroType(); }

}  // namespace game

using game::UI;

// Publishes the members under text names for lookup at run time. A `field` entry reaches the
// stored member directly, while a `property` entry goes through the method, so reading "shop" or
// "inventory" by name can build the object just as a call in C++ does. The names are plain
// strings: renaming a member in C++ does not change its string, and code that looks it up by name
// depends on that string staying the same. A new member is not reachable this way until it has an
// entry, and giveUpTileChoice, for one, is called from C++ only by its own name.
RUNTIME_DEFINE_CLASS(UI, "UI", game::BitmapSprite, (auto& b) {
    b
        .template field<&UI::transitionBarThickness>("transitionBarThickness")
        .template property<&UI::inventory>("inventory")
        .template property<&UI::panel>("panel")
        .template property<&UI::equipment>("equipment")
        .template property<&UI::crafting>("crafting")
        .template field<&UI::hotkeys>("hotkeys")
        .template field<&UI::useSpecialWin>("useSpecialWin")
        .template property<&UI::shop>("shop")
        .template property<&UI::currentLootWindow>("currentLootWindow")
        .template field<&UI::escapeLootWindow>("escapeLootWindow")
        .template property<&UI::lootDetails>("lootDetails")
        .template field<&UI::inventoryOpen>("inventoryOpen")
        .template field<&UI::shopOpen>("shopOpen")
        .template field<&UI::menuOpen>("menuOpen")
        .template field<&UI::hotkeysOpen>("hotkeysOpen")
        .template field<&UI::useSpecialOpen>("useSpecialOpen")
        .template field<&UI::currentLootOpen>("currentLootOpen")
        .template field<&UI::escapeLootOpen>("escapeLootOpen")
        .template field<&UI::equipmentOpen>("equipmentOpen")
        .template field<&UI::craftingOpen>("craftingOpen")
        .template field<&UI::creditsOpen>("creditsOpen")
        .template field<&UI::museumOpen>("museumOpen")
        .template field<&UI::moreStatsOpen>("moreStatsOpen")
        .template field<&UI::slotWinOpen>("slotWinOpen")
        .template field<&UI::diaryOpen>("diaryOpen")
        .template field<&UI::compareOpen>("compareOpen")
        .template field<&UI::yesNoWinOpen>("yesNoWinOpen")
        .template field<&UI::gemShopOpen>("gemShopOpen")
        .template field<&UI::messageWinOpen>("messageWinOpen")
        .template field<&UI::chooseFloorOpen>("chooseFloorOpen")
        .template field<&UI::miniMap>("miniMap")
        .template field<&UI::transitionProgress>("transitionProgress")
        .template field<&UI::mainLayer>("mainLayer")
        .template field<&UI::caveLayer>("caveLayer")
        .template field<&UI::overLayer>("overLayer")
        .template field<&UI::overBlack>("overBlack")
        .template field<&UI::overBlack2>("overBlack2")
        .template field<&UI::overWhite>("overWhite")
        .template field<&UI::rainLayer>("rainLayer")
        .template field<&UI::lightningFlash>("lightningFlash")
        .template field<&UI::fps>("fps")
        .template field<&UI::enemyDetailsWindow>("enemyDetailsWindow")
        .template field<&UI::hpmpHud>("hpmpHud")
        .template field<&UI::atForge>("atForge")
        .template field<&UI::settingsWin>("settingsWin")
        .template property<&UI::settingsDetails>("settingsDetails")
        .template field<&UI::settingsOpen>("settingsOpen")
        .template field<&UI::activeEffectsHUD>("activeEffectsHUD")
        .template field<&UI::optionsWindow>("optionsWindow")
        .template field<&UI::clearDataWindow>("clearDataWindow")
        .template property<&UI::activeEffectsWindow>("activeEffectsWindow")
        .template field<&UI::deathText>("deathText")
        .template field<&UI::deathText2>("deathText2")
        .template field<&UI::skillTreeMenu>("skillTreeMenu")
        .template field<&UI::skillTreeOpen>("skillTreeOpen")
        .template field<&UI::mapOpen>("mapOpen")
        .template field<&UI::mapWindow>("mapWindow")
        .template field<&UI::museum>("museum")
        .template field<&UI::yesNoWin>("yesNoWin")
        .template field<&UI::stairsShortcutWindow>("stairsShortcutWindow")
        .template field<&UI::loadingScreen>("loadingScreen")
        .template field<&UI::resizeScreen>("resizeScreen")
        .template field<&UI::resizeScreenOpen>("resizeScreenOpen")
        .template field<&UI::activeEffectsOpen>("activeEffectsOpen")
        .template field<&UI::rainCreated>("rainCreated")
        .template field<&UI::itemsButton>("itemsButton")
        .template field<&UI::goldSprite>("goldSprite")
        .template field<&UI::goldIcon>("goldIcon")
        .template field<&UI::goldText>("goldText")
        .template field<&UI::floorText>("floorText")
        .template field<&UI::selectedWindow>("selectedWindow")
        .template field<&UI::transitionLayer>("transitionLayer")
        .template field<&UI::logo>("logo")
        .template field<&UI::titleButtons>("titleButtons")
        .template field<&UI::statChooseMenu>("statChooseMenu")
        .template field<&UI::chooseGem>("chooseGem")
        .template field<&UI::chooseMenuOpen>("chooseMenuOpen")
        .template field<&UI::chooseMenuInstructions>("chooseMenuInstructions")
        .template field<&UI::chooseMenuLevelUpText>("chooseMenuLevelUpText")
        .template field<&UI::welcomeToLevelText>("welcomeToLevelText")
        .template field<&UI::unpauseAfterSkillTreeCloses>("unpauseAfterSkillTreeCloses")
        .template field<&UI::gameSavedText>("gameSavedText")
        .template field<&UI::saveFailedText>("saveFailedText")
        .template field<&UI::diaryEntry>("diaryEntry")
        .template field<&UI::cheatShopOpen>("cheatShopOpen")
        .template field<&UI::chooseTileText>("chooseTileText")
        .template field<&UI::chooseTileCancel>("chooseTileCancel")
        .template field<&UI::floorSkipMenu>("floorSkipMenu")
        .template property<&UI::compareScreen>("compareScreen")
        .template property<&UI::chooseFloorWin>("chooseFloorWin")
        .template field<&UI::skillPointsButton>("skillPointsButton")
        .template field<&UI::skillPointsShowTime>("skillPointsShowTime")
        .template property<&UI::tweeningOutWindow>("tweeningOutWindow")
        .template field<&UI::clearDataYesNoWin>("clearDataYesNoWin")
        .template field<&UI::startText>("startText")
        .template field<&UI::bestiaryWin>("bestiaryWin")
        .template field<&UI::quitYesNoWin>("quitYesNoWin")
        .template field<&UI::exitYesNoWin>("exitYesNoWin")
        .template field<&UI::quitButton>("quitButton")
        .template field<&UI::settingsExitButton>("settingsExitButton")
        .template field<&UI::bestiaryOpen>("bestiaryOpen")
        .template field<&UI::messageWindow>("messageWindow")
        .template field<&UI::creditsScreen>("creditsScreen")
        .template field<&UI::exitingToTitle>("exitingToTitle")
        .template field<&UI::taloranSprite>("taloranSprite")
        .template field<&UI::taloran>("taloran")
        .template field<&UI::taloranOverSprite>("taloranOverSprite")
        .template field<&UI::moreStatsWindow>("moreStatsWindow")
        .template field<&UI::slotWindow>("slotWindow")
        .template property<&UI::gemShop>("gemShop")
        .template field<&UI::loadingScreenOpen>("loadingScreenOpen")
        .template field<&UI::titleShowing>("titleShowing")
        .template field<&UI::chooseHeroWinOpen>("chooseHeroWinOpen")
        .template field<&UI::chooseHeroWin>("chooseHeroWin")
        .template field<&UI::UIWinHolder>("UIWinHolder")
        .template field<&UI::UIWinBG>("UIWinBG")
        .template field<&UI::changeCharButton>("changeCharButton")
        .template field<&UI::saveButton>("saveButton")
        .template field<&UI::charText>("charText")
        .template field<&UI::saveText>("saveText")
        .template field<&UI::saveText2>("saveText2")
        .template field<&UI::titleButtonsHeight>("titleButtonsHeight")
        .template field<&UI::ngPlusYesNoWin>("ngPlusYesNoWin")
        .template field<&UI::startButton>("startButton")
        .template field<&UI::optionsButton>("optionsButton")
        .template field<&UI::creditsButton>("creditsButton")
        .template field<&UI::exitButton>("exitButton")
        .template field<&UI::newGamePlusButton>("newGamePlusButton")
        .template field<&UI::rainBG>("rainBG")
        .template field<&UI::startingNewGame>("startingNewGame")
        .template staticMethod<&UI::nullItemSelectUse>("nullItemSelectUse")
        .template staticMethod<&UI::nullItemDeselect>("nullItemDeselect")
        .template staticMethod<&UI::showSkillPointsAnim>("showSkillPointsAnim")
        .template staticMethod<&UI::adjustConstantsFor30FPS>("adjustConstantsFor30FPS")
        .template staticMethod<&UI::adjustConstantsFor60FPS>("adjustConstantsFor60FPS")
        .template method<&UI::initialize>("initialize")
        .template method<&UI::createSettingsWin>("createSettingsWin")
        .template method<&UI::createTitleScreenStuff>("createTitleScreenStuff")
        .template method<&UI::createOptionsWindow>("createOptionsWindow")
        .template method<&UI::createChooseFloorWindow>("createChooseFloorWindow")
        .template method<&UI::updateChooseFloorButtons>("updateChooseFloorButtons")
        .template method<&UI::createFloorSkipMenu>("createFloorSkipMenu")
        .template method<&UI::createRain>("createRain")
        .template method<&UI::flashLightning>("flashLightning")
        .template method<&UI::flashLightningSecondary>("flashLightningSecondary")
        .template method<&UI::flashLightningTertiary>("flashLightningTertiary")
        .template method<&UI::flashLightningEnd>("flashLightningEnd")
        .template method<&UI::update>("update")
        .template method<&UI::updatePausedStuff>("updatePausedStuff")
        .template method<&UI::updateRain>("updateRain")
        .template method<&UI::itemsClick>("itemsClick")
        .template method<&UI::disableButtons>("disableButtons")
        .template method<&UI::enableButtons>("enableButtons")
        .template method<&UI::openInventory>("openInventory")
        .template method<&UI::closeInventory>("closeInventory")
        .template method<&UI::openMenu>("openMenu")
        .template method<&UI::closeMenu>("closeMenu")
        .template method<&UI::closeCurrentWindow>("closeCurrentWindow")
        .template method<&UI::openWindow>("openWindow")
        .template method<&UI::openEquipment>("openEquipment")
        .template method<&UI::closeEquipment>("closeEquipment")
        .template method<&UI::openCrafting>("openCrafting")
        .template method<&UI::closeCrafting>("closeCrafting")
        .template method<&UI::openSettings>("openSettings")
        .template method<&UI::closeSettings>("closeSettings")
        .template method<&UI::setInCaveSettingsButtons>("setInCaveSettingsButtons")
        .template method<&UI::setInTownSettingsButtons>("setInTownSettingsButtons")
        .template method<&UI::openBestiary>("openBestiary")
        .template method<&UI::closeBestiary>("closeBestiary")
        .template method<&UI::openMuseum>("openMuseum")
        .template method<&UI::closeMuseum>("closeMuseum")
        .template method<&UI::openOptions>("openOptions")
        .template method<&UI::closeOptions>("closeOptions")
        .template method<&UI::closeOptionsClick>("closeOptionsClick")
        .template method<&UI::openYesNoWin>("openYesNoWin")
        .template method<&UI::closeYesNoWin>("closeYesNoWin")
        .template method<&UI::openMessageWin>("openMessageWin")
        .template method<&UI::closeMessageWin>("closeMessageWin")
        .template method<&UI::openLoadingScreen>("openLoadingScreen")
        .template method<&UI::closeLoadingScreen>("closeLoadingScreen")
        .template method<&UI::openResizeScreen>("openResizeScreen")
        .template method<&UI::closeResizeScreen>("closeResizeScreen")
        .template method<&UI::openMoreStatsWin>("openMoreStatsWin")
        .template method<&UI::closeMoreStatsBlackClick>("closeMoreStatsBlackClick")
        .template method<&UI::closeMoreStatsWin>("closeMoreStatsWin")
        .template method<&UI::openSlotWin>("openSlotWin")
        .template method<&UI::closeSlotWin>("closeSlotWin")
        .template method<&UI::openActiveEffects>("openActiveEffects")
        .template method<&UI::closeActiveEffects>("closeActiveEffects")
        .template method<&UI::closeActiveEffectsClick>("closeActiveEffectsClick")
        .template method<&UI::openChooseHeroWin>("openChooseHeroWin")
        .template method<&UI::closeChooseHeroWin>("closeChooseHeroWin")
        .template method<&UI::setNewHeroType>("setNewHeroType")
        .template method<&UI::openCurrentLoot>("openCurrentLoot")
        .template method<&UI::closeCurrentLoot>("closeCurrentLoot")
        .template method<&UI::updateGold>("updateGold")
        .template method<&UI::showGoldAnim>("showGoldAnim")
        .template method<&UI::showExpAnim>("showExpAnim")
        .template method<&UI::updateFloor>("updateFloor")
        .template method<&UI::updateHPMPExp>("updateHPMPExp")
        .template method<&UI::updateGoldPosition>("updateGoldPosition")
        .template method<&UI::updateFloorPosition>("updateFloorPosition")
        .template method<&UI::drawMiniMap>("drawMiniMap")
        .template method<&UI::openHotkeyWindow>("openHotkeyWindow")
        .template method<&UI::hotkeyBlacknessClicked>("hotkeyBlacknessClicked")
        .template method<&UI::closeHotkeyWindow>("closeHotkeyWindow")
        .template method<&UI::openUseSpecialWindow>("openUseSpecialWindow")
        .template method<&UI::useSpecialBlacknessClicked>("useSpecialBlacknessClicked")
        .template method<&UI::closeUseSpecialWindow>("closeUseSpecialWindow")
        .template method<&UI::updateFloorTransition>("updateFloorTransition")
        .template method<&UI::openShop>("openShop")
        .template method<&UI::closeShop>("closeShop")
        .template method<&UI::showTitleScreen>("showTitleScreen")
        .template method<&UI::updateTitleScreenButtons>("updateTitleScreenButtons")
        .template method<&UI::optionsClick>("optionsClick")
        .template method<&UI::creditsClick>("creditsClick")
        .template method<&UI::openCredits>("openCredits")
        .template method<&UI::closeCredits>("closeCredits")
        .template method<&UI::exitClick>("exitClick")
        .template method<&UI::createStatChooseMenu>("createStatChooseMenu")
        .template method<&UI::statChooseButtonClick>("statChooseButtonClick")
        .template method<&UI::showStatChooseMenu>("showStatChooseMenu")
        .template method<&UI::closeStatChooseMenu>("closeStatChooseMenu")
        .template method<&UI::updateChooseMenu>("updateChooseMenu")
        .template method<&UI::skillPointsButtonClick>("skillPointsButtonClick")
        .template method<&UI::hideSkillPointsButton>("hideSkillPointsButton")
        .template method<&UI::openSkillTree>("openSkillTree")
        .template method<&UI::closeSkillTree>("closeSkillTree")
        .template method<&UI::startButtonClick>("startButtonClick")
        .template method<&UI::slotClicked>("slotClicked")
        .template method<&UI::startGameWithChosenSlot>("startGameWithChosenSlot")
        .template method<&UI::refreshTown>("refreshTown")
        .template method<&UI::tweenAwayTitleStuff>("tweenAwayTitleStuff")
        .template method<&UI::removeTitleStuff>("removeTitleStuff")
        .template method<&UI::openEscapeLoot>("openEscapeLoot")
        .template method<&UI::closeEscapeLoot>("closeEscapeLoot")
        .template method<&UI::openMap>("openMap")
        .template method<&UI::closeMapBlackClick>("closeMapBlackClick")
        .template method<&UI::closeMap>("closeMap")
        .template method<&UI::openGemShop>("openGemShop")
        .template method<&UI::closeGemShop>("closeGemShop")
        .template method<&UI::showSaveText>("showSaveText")
        .template method<&UI::showSaveFailedText>("showSaveFailedText")
        .template method<&UI::showSetAsideNotice>("showSetAsideNotice")
        .template method<&UI::fadeOutSaveText>("fadeOutSaveText")
        .template method<&UI::showDiaryEntry>("showDiaryEntry")
        .template method<&UI::closeDiaryEntry>("closeDiaryEntry")
        .template method<&UI::showChooseTileStuff>("showChooseTileStuff")
        .template method<&UI::closeChooseTileStuff>("closeChooseTileStuff")
        .template method<&UI::cancelChooseTileClick>("cancelChooseTileClick")
        .template method<&UI::showFloorSkipMenu>("showFloorSkipMenu")
        .template method<&UI::closeFloorSkipMenu>("closeFloorSkipMenu")
        .template method<&UI::cancelFloorSkip>("cancelFloorSkip")
        .template method<&UI::floorSkipClicked>("floorSkipClicked")
        .template method<&UI::openCompareScreen>("openCompareScreen")
        .template method<&UI::closeCompareScreen>("closeCompareScreen")
        .template method<&UI::openChooseFloorWin>("openChooseFloorWin")
        .template method<&UI::closeChooseFloorWin>("closeChooseFloorWin")
        .template method<&UI::closeChooseFloorClick>("closeChooseFloorClick")
        .template method<&UI::floorButtonClick>("floorButtonClick")
        .template method<&UI::floorStartChosen>("floorStartChosen")
        .template method<&UI::showDeathText>("showDeathText")
        .template method<&UI::finishDeath>("finishDeath")
        .template method<&UI::tweenInSprite>("tweenInSprite")
        .template method<&UI::tweenOutSprite>("tweenOutSprite")
        .template method<&UI::removeSpriteAfterTween>("removeSpriteAfterTween")
        .template method<&UI::clearDataClick>("clearDataClick")
        .template method<&UI::clearDataConfirm>("clearDataConfirm")
        .template method<&UI::clearDataCancel>("clearDataCancel")
        .template method<&UI::fadeOutOverWhite>("fadeOutOverWhite")
        .template method<&UI::setStartButtonText>("setStartButtonText")
        .template method<&UI::changeCharButtonClicked>("changeCharButtonClicked")
        .template method<&UI::saveButtonClicked>("saveButtonClicked")
        .template method<&UI::quitButtonClicked>("quitButtonClicked")
        .template method<&UI::quitConfirm>("quitConfirm")
        .template method<&UI::fadeOutQuitBlack>("fadeOutQuitBlack")
        .template method<&UI::quitCancel>("quitCancel")
        .template method<&UI::exitButtonClicked>("exitButtonClicked")
        .template method<&UI::exitConfirm>("exitConfirm")
        .template method<&UI::fadeOutExitBlack>("fadeOutExitBlack")
        .template method<&UI::exitCancel>("exitCancel")
        .template method<&UI::sorcerorKilledFlash>("sorcerorKilledFlash")
        .template method<&UI::flashWhite>("flashWhite")
        .template method<&UI::fadeWhiteFromSorceror>("fadeWhiteFromSorceror")
        .template method<&UI::taloranOver>("taloranOver")
        .template method<&UI::taloranOut>("taloranOut")
        .template method<&UI::taloranClick>("taloranClick")
        .template method<&UI::reCreateUI>("reCreateUI")
        .emptyInstance();
})
