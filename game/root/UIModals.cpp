#include "UIModals.h"

#include <algorithm>
#include <cmath>

#include "GameWindows.h"
#include "UI.h"
#include "UILayout.h"
#include "UIHud.h"
#include "UIMenu.h"
#include "game/ui/DiaryEntry.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/UIMoreStatsWindow.h"
#include "game/ui/UseSpecialWindow.h"
#include "framework/events/MouseEvent.h"
#include "game/floor/MapStateLink.h"
#include "game/data/GameData.h"
#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/kit/TweenProps.h"
#include "tween/Tweener.h"
#include "tween/easing/Linear.h"

namespace game {

using framework::DisplayObject;
using runtime::Function;
using runtime::make;
using runtime::Ref;

UIModals::UIModals(UI& ui) : UIPart(ui) {}

void UIModals::openYesNoWin(const Ref<YesNoWindow>& win) {
    // One question at a time: one still open when another is asked is answered No first (an
    // obvious fault otherwise: it stayed under the new one, to be answered Yes later elsewhere).
    if (ui.yesNoWinOpen && ui.yesNoWin && ui.yesNoWin != win) ui.yesNoWin->no();
    ui.yesNoWinOpen = true;
    ui.yesNoWin = win;
    // Nothing runs under a question: no step, no battle turn (the wings' question comes by a key
    // in the middle of a walk; in a battle the wings do nothing and ask nothing).
    G::pauseGame.hold(Lock::Holder::Question);
    GameWindows::place(ui, HudWindow::Question);
    ui.tweenInSprite(ui.overBlack2, false, 0.5);
    ui.tweenInSprite(win, false);
}

void UIModals::placeAtMiddle(const Ref<BasicWindow>& win) {
    if (!win) return;
    win->set_x(std::trunc(centerX() - win->winWidth * 0.5));
    win->set_y(std::trunc(centerY() - win->winHeight * 0.5));
}

void UIModals::closeYesNoWin() {
    ui.yesNoWinOpen = false;
    G::pauseGame.release(Lock::Holder::Question);
    ui.tweenOutSprite(ui.overBlack2, false);
    if (ui.yesNoWin) ui.tweenOutSprite(ui.yesNoWin, false);
}

void UIModals::openMessageWin(const Ref<MessageWindow>& win) {
    if (!win) return;
    // One message window at a time: another waits for it (an obvious fault otherwise: the first
    // was left on the stage for good, and its OK gave the locks back under the second). One that
    // comes while a window hands over to the next waits behind that next one.
    if (ui.messageWinOpen || nextMessage) {
        if (win != ui.messageWindow && win != nextMessage &&
            std::find(waitingMessages.begin(), waitingMessages.end(), win) == waitingMessages.end())
            waitingMessages.push_back(win);
        return;
    }
    // The last window still on its way out hands over to this one as a window followed by another
    // does: the cover comes back from where it stands and the locks are taken again; the window
    // comes in when the last has gone (its fade-out's end shows the next).
    if (ui.messageWindow && ui.hud().fadingOutNow(ui.messageWindow.get())) {
        nextMessage = win;
        keepCoverUp();
        holdBoth(Lock::Holder::Message, true);
        return;
    }
    showMessage(win, false);
}

void UIModals::showMessage(const Ref<MessageWindow>& win, bool coverUp) {
    ui.messageWindow = win;
    GameWindows::place(ui, HudWindow::Message);
    if (!coverUp) ui.tweenInSprite(ui.overBlack2, false, 0.5);
    else keepCoverUp();
    ui.tweenInSprite(win, false);
    holdBoth(Lock::Holder::Message, true);
    ui.messageWinOpen = true;
}

void UIModals::closeMessageWin() {
    // A window already on its way out to the next one has nothing left to close.
    if (nextMessage) return;
    Ref<MessageWindow> next;
    if (ui.messageWindow && ui.messageWindow == MessageWindow::WIN_BEAT_THE_DEMON() && MessageWindow::WIN_NEW_GAME_PLUS()) {
        next = MessageWindow::WIN_NEW_GAME_PLUS();
    } else if (!waitingMessages.empty()) {
        next = waitingMessages.front();
        waitingMessages.pop_front();
    }
    if (next) {
        // The cover and the locks stay; the next window comes in once this one has gone.
        nextMessage = next;
        ui.messageWinOpen = false;
        if (!ui.messageWindow) return showNextMessage();
        runtime::Weak<UI> self(&ui);
        ui.hud().tweenOutSprite(ui.messageWindow, false, 0.2, Function::of([self] {
            if (auto root = self.lock()) root->modals().showNextMessage();
        }));
        return;
    }
    // A window asked for while this one fades out comes in at the fade-out's end.
    runtime::Weak<UI> self(&ui);
    if (ui.messageWindow)
        ui.hud().tweenOutSprite(ui.messageWindow, false, 0.2, Function::of([self] {
            if (auto root = self.lock()) root->modals().showNextMessage();
        }));
    ui.tweenOutSprite(ui.overBlack2, false);
    holdBoth(Lock::Holder::Message, false);
    ui.messageWinOpen = false;
}

void UIModals::showNextMessage() {
    Ref<MessageWindow> next = nextMessage;
    nextMessage = nullptr;
    if (next) showMessage(next, true);
}

void UIModals::keepCoverUp() {
    // The cover the last window left goes on from where it stands, under the next window.
    ui.addOver(ui.overBlack2);
    ui.overBlack2->set_visible(true);
    ui.coverFades().fade(ui.overBlack2, 0.2, TweenProps::of({{"alpha", 0.5}}), ::tween::Linear::get_easeNone());
}

bool UIModals::messageHandingOver() const { return static_cast<bool>(nextMessage); }

// The two notices hold the map, the menu and the hotkeys by being open (modalWindowOpen; they cover
// every button) and leave the movement and menu locks alone: a floor change, a scene, the
// title or a speech that holds them when a notice opens, or takes them while it is up, still
// holds them when it closes.
void UIModals::openLoadingScreen(bool instant) {
    GameWindows::place(ui, HudWindow::Loading);
    if (instant) {
        ui.addOver(ui.loadingScreen);
        ui.loadingScreen->set_alpha(1);
        ui.loadingScreen->set_visible(true);
    } else {
        ui.tweenInSprite(ui.loadingScreen, false);
    }
    ui.loadingScreenOpen = true;
    ui.loadingScreen->update(0);
}

void UIModals::closeLoadingScreen(bool instant) {
    if (!instant) ui.tweenOutSprite(ui.loadingScreen, false);
    else if (auto parent = ui.loadingScreen->get_parent()) parent->removeChild(ui.loadingScreen);
    ui.loadingScreenOpen = false;
}

void UIModals::openResizeScreen() {
    // Laid out where it stands: the notice measures the stage through the UI around it.
    ui.addOver(ui.resizeScreen);
    GameWindows::place(ui, HudWindow::Resize);
    ui.resizeScreenOpen = true;
}

void UIModals::closeResizeScreen() {
    if (auto parent = ui.resizeScreen->get_parent()) parent->removeChild(ui.resizeScreen);
    ui.resizeScreenOpen = false;
}

void UIModals::openMoreStatsWin() {
    if (!ui.moreStatsWindow) {
        ui.moreStatsWindow = make<UIMoreStatsWindow>();
        GameWindows::place(ui, HudWindow::MoreStats);
    }
    ui.moreStatsOpen = true;
    ui.tweenInSprite(ui.overBlack2, false, 0.5);
    ui.tweenInSprite(ui.moreStatsWindow, false);
    ui.moreStatsWindow->update();
    ui.overBlack2->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeMoreStatsBlackClick>(&ui));
}

void UIModals::closeMoreStatsBlackClick(const EventRef& event) {
    ui.overBlack2->removeEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeMoreStatsBlackClick>(&ui));
    ui.closeMoreStatsWin();
}

void UIModals::closeMoreStatsWin() {
    ui.moreStatsOpen = false;
    // Closed by its own button the cover's listener would stay behind for the next window using it.
    ui.overBlack2->removeEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeMoreStatsBlackClick>(&ui));
    ui.tweenOutSprite(ui.overBlack2, false);
    if (!ui.moreStatsWindow) return;
    ui.tweenOutSprite(ui.moreStatsWindow, false);
    ui.moreStatsWindow->destroy(true);
    ui.moreStatsWindow = nullptr;
}

void UIModals::openActiveEffects() {
    auto window = ui.activeEffectsWindow();
    // Not over a fall, a flight, a scene or a floor change: they need the cover and the map
    // running, and the map's window (an obvious fault otherwise: the battle and the flight went on
    // under it, and its close took the cover from under the death text and the summary).
    if (!window || ui.activeEffectsOpen || !GameWindows::freeToOpenOverMap(ui)) return;
    // Darkened like every window over the map, it pauses the map as they do.
    ui.giveUpTileChoice();
    G::pauseGame.hold(Lock::Holder::ActiveEffects);
    showOverBlack(0.5);
    ui.overBlack->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeActiveEffectsClick>(&ui));
    GameWindows::place(ui, HudWindow::ActiveEffects);
    ui.addOver(window);
    window->update();
    ui.activeEffectsOpen = true;
}

void UIModals::closeActiveEffects() {
    ui.overBlack->removeEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeActiveEffectsClick>(&ui));
    // The cover goes only while it is still this window's: a fade of it owed to another is left.
    if (!ui.coverFades().owes(ui.overBlack.get())) removeFrom(ui.overLayer, ui.overBlack);
    removeFrom(ui.overLayer, ui.activeEffectsWindow());
    if (auto hud = ui.activeEffectsHUD) hud->update();
    G::pauseGame.release(Lock::Holder::ActiveEffects);
    ui.activeEffectsOpen = false;
}

void UIModals::closeActiveEffectsClick(const EventRef& event) { ui.closeActiveEffects(); }

void UIModals::openCurrentLoot() {
    addTo(ui.UIWinHolder, ui.currentLootWindow());
    ui.UIWinBG->set_visible(true);
    ui.lootDetails()->updateStats();
    // Nothing can be used from this tab.
    if (auto strip = ui.inventory()) {
        strip->setScrollerFunctions(Function::of<&UI::nullItemSelectUse>(), Function::of<&UI::nullItemSelectUse>(),
                                    Function::of<&UI::nullItemDeselect>());
        strip->deselectItem();
    }
    ui.currentLootOpen = true;
    ui.lootDetails()->set_x(UILoot::DETAILS_X);
    ui.lootDetails()->set_y(UILoot::DETAILS_Y);
    ui.currentLootWindow()->addChild(ui.lootDetails());
}

void UIModals::closeCurrentLoot() {
    removeFrom(ui.UIWinHolder, ui.currentLootWindow());
    ui.currentLootOpen = false;
}

void UIModals::openHotkeyWindow() {
    auto bar = ui.hotkeys;
    // Shut while the menu lock is held (a flight, a floor change, a scene) or another window pauses
    // the map, as the menu is.
    if (!bar || !GameWindows::freeToOpenOverMap(ui)) return;
    auto strip = ui.inventory();
    if (!strip) return;
    // The panel a held pointer showed goes; a fight's own panel stays for the rest of the fight.
    if (ui.enemyDetailsWindow && !inBattle()) ui.enemyDetailsWindow->hide();
    ui.giveUpTileChoice();
    ui.hotkeysOpen = true;
    G::pauseGame.hold(Lock::Holder::HotkeyEditor);
    ui.inventoryOpen = true;
    // The cover dims the map and the HUD but lies below the main layer: bar and strip stay bright.
    ui.tweenInSprite(ui.overBlack, false, 0.5);
    ui.addChildAt(ui.overBlack, ui.getChildIndex(ui.mainLayer));
    ui.overBlack->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::hotkeyBlacknessClicked>(&ui));
    ui.itemsButton->disable();
    ui.mainLayer->addChild(strip);
    GameWindows::place(ui, HudWindow::HotkeyEditor);
    strip->updateItems();
    strip->setScrollerFunctions(Function::method<&HotkeyWindow::selectItem>(bar.get()),
                                Function::method<&HotkeyWindow::useItem>(bar.get()),
                                Function::method<&HotkeyWindow::deselectItem>(bar.get()));
    bar->showInstructions();
}

void UIModals::hotkeyBlacknessClicked(const EventRef& event) { ui.closeHotkeyWindow(); }

void UIModals::closeHotkeyWindow() {
    auto bar = ui.hotkeys;
    auto strip = ui.inventory();
    ui.hotkeysOpen = false;
    if (bar) bar->deselectSlot();
    G::pauseGame.release(Lock::Holder::HotkeyEditor);
    ui.inventoryOpen = false;
    ui.tweenOutSprite(ui.overBlack, true);
    ui.itemsButton->enable();
    if (strip) {
        removeFrom(ui.mainLayer, strip);
        strip->set_x(0);
        strip->set_y(menuHeight() - UI::INVENTORY_HEIGHT);
    }
    if (bar) {
        bar->itemDetailsWindow->set_visible(false);
        // Deselected: the selected look would otherwise stay on the closed editor's button.
        bar->editButton->deselectWindow();
    }
    ui.overBlack->removeEventListener(framework::MouseEvent::CLICK, Function::method<&UI::hotkeyBlacknessClicked>(&ui));
    if (bar) bar->hideInstructions();
}

void UIModals::openUseSpecialWindow(const runtime::Ref<Item>& item) {
    auto strip = ui.inventory();
    if (!strip) return;
    GameWindows::place(ui, HudWindow::UseSpecial);
    if (!ui.useSpecialWin) ui.useSpecialWin = make<UseSpecialWindow>();
    auto window = ui.useSpecialWin;
    ui.useSpecialOpen = true;
    G::pauseGame.hold(Lock::Holder::UseSpecial);
    ui.inventoryOpen = true;
    ui.tweenInSprite(window, true, 1, 0.8);
    ui.overBlack->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::useSpecialBlacknessClicked>(&ui));
    ui.addOver(strip);
    strip->updateItems();
    strip->setScrollerFunctions(Function::method<&UseSpecialWindow::selectItem>(window.get()),
                                Function::method<&UseSpecialWindow::useItem>(window.get()),
                                Function::method<&UseSpecialWindow::deselectItem>(window.get()));
    window->mpHud->update(0);
    window->specialItem = item;
}

void UIModals::useSpecialBlacknessClicked(const EventRef& event) { ui.closeUseSpecialWindow(); }

void UIModals::closeUseSpecialWindow() {
    auto window = ui.useSpecialWin;
    auto strip = ui.inventory();
    ui.useSpecialOpen = false;
    if (window) {
        ui.tweenOutSprite(window, true);
        window->itemDetailsWindow->set_visible(false);
    }
    if (strip) {
        removeFrom(ui.overLayer, strip);
        strip->set_x(0);
        strip->set_y(menuHeight() - UI::INVENTORY_HEIGHT);
    }
    G::pauseGame.release(Lock::Holder::UseSpecial);
    if (!ui.menuOpen) {
        ui.inventoryOpen = false;
    } else if (strip) {
        // Back to the menu, serving the equipment tab again.
        ui.UIWinHolder->addChild(strip);
        ui.UIWinBG->set_visible(true);
        ui.layout().setEquipmentCallbacks();
    }
    ui.overBlack->removeEventListener(framework::MouseEvent::CLICK,
                                   Function::method<&UI::useSpecialBlacknessClicked>(&ui));
    if (strip) strip->updateItems();
    if (window) window->destroy(true);
    ui.useSpecialWin = nullptr;
}

void UIModals::openShop(bool cheat) {
    // The shop takes the inventory strip and the pause: a menu still open gives them up first.
    if (ui.menuOpen) ui.closeMenu();
    ui.cheatShopOpen = cheat;
    ui.openInventory();
    ui.UIWinHolder->addChild(ui.shop());
    addTo(ui.UIWinHolder, ui.inventory());
    ui.UIWinBG->set_visible(true);
    if (ui.inventory())
        ui.inventory()->setScrollerFunctions(Function::method<&UIShop::selectInventoryItem>(ui.shop().get()),
                                        Function::method<&UIShop::useItem>(ui.shop().get()),
                                        Function::method<&UIShop::deselectInvItem>(ui.shop().get()));
    ui.shop()->updateShopItems();
    ui.shopOpen = true;
    ui.shop()->open();
    ui.shop()->addChild(ui.goldSprite);
    ui.updateGoldPosition();
    // The scrolling hint comes with the first shop on floor 0; a deeper shop only marks it seen.
    ui.menu().showHintOnce(MessageWindow::ID_LOTSA_ITEMS, GameData::currentFloor == 0 ? MessageWindow::WIN_LOTSA_ITEMS() : nullptr);
}

void UIModals::closeShop() {
    ui.closeInventory();
    removeFrom(ui.UIWinHolder, ui.shop());
    ui.UIWinBG->set_visible(false);
    ui.shopOpen = false;
    ui.shop()->shopScroller->deselectItem();
    if (ui.inventory()) ui.inventory()->deselectItem();
    ui.caveLayer->addChild(ui.goldSprite);
    ui.updateGoldPosition();
    if (auto* state = MapStateLink::current(); ui.cheatShopOpen && state) state->closeFreeShop();
}

void UIModals::openSkillTree(bool unpauseAfter) {
    if (ui.skillTreeMenu) {
        ui.tweenInSprite(ui.skillTreeMenu, false);
    } else {
        // A new menu builds itself one step a frame under the loading cover.
        ui.skillTreeMenu = make<SkillTreeMenu>();
        ui.tweenInSprite(ui.skillTreeMenu, false);
        ui.openLoadingScreen(true);
        ui.loadingScreen->update(0);
    }
    ui.unpauseAfterSkillTreeCloses = unpauseAfter;
    ui.skillTreeOpen = true;
    G::pauseGame.hold(Lock::Holder::SkillTree);
}

void UIModals::coverUnderSkillTree() {
    const bool covers = ui.skillTreeOpen && ui.skillTreeMenu && ui.skillTreeMenu->coversStage();
    if (covers == !hiddenUnderSkillTree.empty()) return;
    if (!covers) {
        // Shown again, a window under the tree is a window the player aims at anew: an entrance.
        for (const auto& object : hiddenUnderSkillTree) {
            object->set_visible(true);
            ui.hud().shownAgain(*object);
        }
        hiddenUnderSkillTree.clear();
        return;
    }
    // Every object drawn before the tree, at each level up to the stage.
    Ref<DisplayObject> object = ui.skillTreeMenu;
    for (auto parent = object->get_parent(); parent; object = parent, parent = parent->get_parent()) {
        const int index = parent->getChildIndex(object);
        for (int i = 0; i < index; ++i) {
            auto below = parent->getChildAt(i);
            if (!below->get_visible()) continue;
            below->set_visible(false);
            hiddenUnderSkillTree.push_back(below);
        }
    }
}

void UIModals::closeSkillTree() {
    ui.skillTreeOpen = false;
    coverUnderSkillTree();
    ui.overBlack->set_visible(false);
    if (ui.skillTreeMenu) ui.tweenOutSprite(ui.skillTreeMenu, false);
    G::pauseGame.release(Lock::Holder::SkillTree);
    ui.hideSkillPointsButton();
    if (ui.skillTreeMenu) {
        if (ui.loadingScreenOpen) ui.closeLoadingScreen();
        ui.skillTreeMenu->destroy(true);
        ui.skillTreeMenu = nullptr;
    }
}

void UIModals::openEscapeLoot() {
    if (auto* state = MapStateLink::current(); state && state->escapeAfterKillingDemon) {
        state->escapeAfterKillingDemon = false;
        Audio::playSound("beatTheGame");
    } else {
        Audio::playSound("escapeSuccess");
    }
    showEscapeLoot();
}

void UIModals::reopenEscapeLoot() {
    // Still the flight's: its holds and the HUD buttons stay as the first opening found them.
    holdBoth(Lock::Holder::Wings, true);
    ui.disableButtons();
    showEscapeLoot();
}

void UIModals::showEscapeLoot() {
    if (!ui.escapeLootWindow) {
        ui.escapeLootWindow = make<UIEscapeLoot>(menuWidth(), menuHeight());
        GameWindows::place(ui, HudWindow::EscapeLoot);
    } else {
        ui.escapeLootWindow->windowOpened();
    }
    // The cover is normally still up, black, from the flight's fade; it lightens to half.
    if (!ui.overBlack->get_parent()) {
        ui.overBlack->set_alpha(0);
        ui.addOver(ui.overBlack);
    }
    ui.overBlack->set_visible(true);
    ui.coverFades().fade(ui.overBlack, 0.5, TweenProps::of({{"alpha", 0.5}}), ::tween::Linear::get_easeNone());
    ui.tweenInSprite(ui.escapeLootWindow, false);
    ui.lootDetails()->updateStats(true);
    G::pauseGame.hold(Lock::Holder::RunSummary);
    ui.escapeLootOpen = true;
    ui.lootDetails()->set_x(UIEscapeLoot::DETAILS_X);
    ui.lootDetails()->set_y(UIEscapeLoot::DETAILS_Y);
    ui.escapeLootWindow->addChild(ui.lootDetails());
    ui.mainLayer->set_visible(false);
}

void UIModals::closeEscapeLoot() {
    if (ui.escapeLootWindow) ui.tweenOutSprite(ui.escapeLootWindow, true);
    holdBoth(Lock::Holder::Wings, false);
    ui.enableButtons();
    G::pauseGame.release(Lock::Holder::RunSummary);
    ui.escapeLootOpen = false;
    ui.mainLayer->set_alpha(0);
    ui.mainLayer->set_visible(true);
    if (auto actuator = ::tween::Tweener::tween(ui.mainLayer, 1, TweenProps::of({{"alpha", 1}})))
        actuator->ease(::tween::Linear::get_easeNone());
    GameData::updateEverything();
    if (!ui.escapeLootWindow) return;
    removeFrom(ui.escapeLootWindow, ui.lootDetails());
    ui.escapeLootWindow->destroy(true);
    ui.escapeLootWindow = nullptr;
}

void UIModals::openMap() {
    // Shut while the menu lock is held or another window pauses the map, as the menu is.
    if (ui.mapOpen || !GameWindows::freeToOpenOverMap(ui)) return;
    ui.giveUpTileChoice();
    GameWindows::place(ui, HudWindow::Map);
    ui.tweenInSprite(ui.mapWindow, true);
    ui.mapWindow->floorMap->drawMap();
    G::pauseGame.hold(Lock::Holder::MapWindow);
    ui.mapOpen = true;
    ui.overBlack->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeMapBlackClick>(&ui));
}

void UIModals::closeMapBlackClick(const EventRef& event) { ui.closeMap(); }

void UIModals::closeMap() {
    // Closed by its Back button or a key, the map's click must not stay on the shared cover: a
    // later click on it (through a fall, a flight, a quit) would close the map again.
    ui.overBlack->removeEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeMapBlackClick>(&ui));
    ui.tweenOutSprite(ui.mapWindow, true);
    G::pauseGame.release(Lock::Holder::MapWindow);
    ui.mapOpen = false;
}

void UIModals::openGemShop() {
    auto window = ui.gemShop();
    if (!window) return;
    GameWindows::place(ui, HudWindow::GemShop);
    ui.tweenInSprite(window, true);
    // The player's gold stays in view above everything while shopping.
    ui.addChild(ui.goldSprite);
    window->updateCosts();
    window->welcome();
    G::pauseGame.hold(Lock::Holder::GemShop);
    ui.gemShopOpen = true;
}

void UIModals::closeGemShop() {
    if (ui.gemShop()) ui.tweenOutSprite(ui.gemShop(), true);
    ui.caveLayer->addChild(ui.goldSprite);
    G::pauseGame.release(Lock::Holder::GemShop);
    ui.gemShopOpen = false;
}

void UIModals::showDiaryEntry() {
    ui.diaryOpen = true;
    ui.diaryEntry = make<DiaryEntry>();
    GameWindows::place(ui, HudWindow::Diary);
    ui.tweenInSprite(ui.diaryEntry, true);
    G::pauseGame.hold(Lock::Holder::Diary);
}

void UIModals::closeDiaryEntry() {
    ui.diaryOpen = false;
    if (ui.diaryEntry) ui.tweenOutSprite(ui.diaryEntry, true);
    G::pauseGame.release(Lock::Holder::Diary);
}

void UIModals::openCompareScreen(const runtime::Ref<Item>& item) {
    ui.compareOpen = true;
    GameWindows::place(ui, HudWindow::Compare);
    ui.tweenInSprite(ui.compareScreen(), true, 1, 0.9);
    ui.compareScreen()->setItem(item);
    ui.compareScreen()->closingWindow = false;
}

void UIModals::closeCompareScreen() {
    ui.compareOpen = false;
    ui.tweenOutSprite(ui.compareScreen(), true);
}

}  // namespace game
