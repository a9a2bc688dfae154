#include "GameWindows.h"

#include <algorithm>
#include <stdexcept>

#include "UI.h"
#include "UILayout.h"
#include "UILevelUp.h"
#include "UIHud.h"
#include "UIModals.h"
#include "UITitleFlow.h"
#include "framework/display/Stage.h"
#include "game/core/G.h"
#include "game/floor/MapStateLink.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/YesNoWindow.h"
#include "game/ui/UISlotWindow.h"

namespace game {

using Drawn = runtime::Ref<framework::DisplayObject>;
using Drawns = std::vector<Drawn>;
using Owner = std::optional<HudWindow>;
using Holder = Lock::Holder;
using W = HudWindow;
using Placement = GameWindows::Placement;
using Relayout = Placement::Relayout;

namespace {

// In the root's display tree (the re-layout runs with the root off the stage).
bool shownIn(const UI& ui, const Drawn& object) {
    for (auto at = object; at; at = at->get_parent())
        if (at.get() == &ui) return true;
    return false;
}

// The question's owner: the settings tab's questions are the menu's (or the title's options'),
// the slot window's are its own; the stairs' and the wings' belong to the map.
Owner questionOwner(const UI& ui) {
    const auto& q = ui.yesNoWin;
    if (!q) return std::nullopt;
    if (q == ui.quitYesNoWin || q == ui.exitYesNoWin) return W::Menu;
    if (q == ui.clearDataYesNoWin) return ui.menuOpen ? W::Menu : W::Options;
    if (q == UISlotWindow::DELETE_SLOT_CONFIRMATION || q == UISlotWindow::NG_PLUS_CONFIRMATION) return W::Slot;
    return std::nullopt;
}

// A hint belongs to the window it explains.
Owner messageOwner(const UI& ui) {
    const auto& m = ui.messageWindow;
    if (!m) return std::nullopt;
    if (m == MessageWindow::WIN_LOTSA_ITEMS()) return W::Shop;
    if (m == MessageWindow::WIN_MUSEUM()) return W::Museum;
    if (m == MessageWindow::WIN_CRAFTING()) return W::Menu;
    if (m == MessageWindow::WIN_NEW_GAME_PLUS_FINISH_RUN_FIRST()) return W::Slot;
    return std::nullopt;
}

// Named steps of the placements that have nothing of their own to do.
void madeAtThePresentSize(UI&) {}
void standsInItsOwner(UI&) {}
void coveredWithTheCovers(UI&) {}
void nothingToPutAway(UI&) {}
void nothingToReopen(UI&) {}
Relayout alwaysPlacedAgain(const UI&) { return Relayout::PlacedAgain; }
Relayout alwaysMadeAgain(const UI&) { return Relayout::MadeAgain; }
Relayout alwaysClosed(const UI&) { return Relayout::Closed; }

// The slot window goes back to the title while the player looks at the slots; once a slot is
// chosen the start under way closes it, and a re-layout only places it again.
Placement slotPlacement() {
    return Placement([](const UI& u) { return u.titleFlow().startUnderWay() ? Relayout::PlacedAgain : Relayout::Closed; },
                     [](UI& u) { u.layout().placeSlotWindow(); }, [](UI& u) { u.closeSlotWin(); }, nothingToReopen);
}

// The shop is made again at the new size; the developer's free shop closes.
Placement shopPlacement() {
    return Placement([](const UI& u) { return u.cheatShopOpen ? Relayout::Closed : Relayout::MadeAgain; },
                     madeAtThePresentSize, [](UI& u) { u.layout().putShopAway(); },
                     [](UI& u) { u.layout().reopenShop(); });
}
// The covers whose click closes the window over them.
Drawn overBlack(const UI& ui) { return ui.overBlack; }
Drawn overBlack2(const UI& ui) { return ui.overBlack2; }

std::vector<GameWindows::Window> declare() {
    using K = GameWindows::Keys;
    using H = GameWindows::Hud;
    return {
        {W::Resize, "resize notice", [](const UI& u) { return u.resizeScreenOpen; },
         [](const UI& u) { return Drawn(u.resizeScreen); }, std::nullopt, true, K::Hold,
         [](UI& u) { u.closeResizeScreen(); }, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.resizeScreen->updateDisplay(); })},
        // The skill tree's cover while the tree builds: Escape closes the tree then.
        {W::Loading, "loading", [](const UI& u) { return u.loadingScreenOpen; },
         [](const UI& u) { return Drawn(u.loadingScreen); }, std::nullopt, true, K::Pass,
         [](UI& u) { u.closeLoadingScreen(); },
         [](const UI& u) { return u.skillTreeOpen ? Owner(W::SkillTree) : Owner(); }, H::Map,
         Placement::placedBy([](UI& u) { u.loadingScreen->resizeScreen(); })},
        // Once a slot is chosen the window stays for the start it leads to, which closes it.
        {W::Slot, "slots", [](const UI& u) { return u.slotWinOpen; }, [](const UI& u) { return Drawn(u.slotWindow); },
         std::nullopt, true, K::Close,
         [](UI& u) {
             if (!u.titleFlow().startUnderWay()) u.closeSlotWin();
         },
         nullptr, H::Map, slotPlacement()},
        {W::ChooseHero, "adventurers", [](const UI& u) { return u.chooseHeroWinOpen; },
         [](const UI& u) { return Drawn(u.chooseHeroWin); }, std::nullopt, true, K::Hold,
         [](UI& u) { u.closeChooseHeroWin(); }, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.layout().placeChooseHero(); })},
        {W::LevelUp, "level-up ring", [](const UI& u) { return u.chooseMenuOpen; },
         [](const UI& u) { return Drawn(u.statChooseMenu); }, Holder::LevelUpRing, true, K::Hold, nullptr, nullptr,
         H::Map, Placement::placedBy([](UI& u) { u.levelUp().placeRing(); })},
        {W::EscapeLoot, "run summary", [](const UI& u) { return u.escapeLootOpen; },
         [](const UI& u) { return Drawn(u.escapeLootWindow); }, Holder::RunSummary, false, K::Hold,
         [](UI& u) { u.closeEscapeLoot(); }, nullptr, H::Map,
         Placement::madeAgain([](UI& u) { u.layout().placeEscapeLoot(); }, [](UI& u) { u.closeEscapeLoot(); },
                              [](UI& u) { u.modals().reopenEscapeLoot(); })},
        {W::DeathText, "death text", [](const UI& u) { return u.deathText && u.deathText->get_parent(); },
         [](const UI& u) { return Drawn(u.deathText); }, std::nullopt, true, K::Hold, nullptr, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.layout().placeDeathText(); })},
        {W::Question, "question", [](const UI& u) { return u.yesNoWinOpen; },
         [](const UI& u) { return Drawn(u.yesNoWin); }, Holder::Question, true, K::Question,
         [](UI& u) { u.closeYesNoWin(); }, questionOwner, H::Map,
         Placement::placedBy([](UI& u) { u.modals().placeAtMiddle(u.yesNoWin); })},
        {W::UseSpecial, "use special", [](const UI& u) { return u.useSpecialOpen; },
         [](const UI& u) { return Drawn(u.useSpecialWin); }, Holder::UseSpecial, false, K::Close,
         [](UI& u) { u.closeUseSpecialWindow(); }, nullptr, H::Map,
         Placement::closedByTheRelayout([](UI& u) { u.layout().placeUseSpecialStrip(); },
                                        [](UI& u) { u.closeUseSpecialWindow(); }),
         [](const UI& u) { return Drawns{u.inventory_}; },
         overBlack},
        {W::SkillTree, "skill tree", [](const UI& u) { return u.skillTreeOpen; },
         [](const UI& u) { return Drawn(u.skillTreeMenu); }, Holder::SkillTree, false, K::Close,
         [](UI& u) { u.closeSkillTree(); }, nullptr, H::Map,
         Placement::closedByTheRelayout(madeAtThePresentSize, [](UI& u) { u.closeSkillTree(); })},
        // The editor draws the strip over the bar.
        {W::HotkeyEditor, "hotkey editor", [](const UI& u) { return u.hotkeysOpen; },
         [](const UI& u) { return Drawn(u.inventory_); }, Holder::HotkeyEditor, false, K::Close,
         [](UI& u) { u.closeHotkeyWindow(); }, nullptr, H::Map,
         Placement::closedByTheRelayout([](UI& u) { u.layout().placeHotkeyEditorStrip(); },
                                        [](UI& u) { u.closeHotkeyWindow(); }),
         [](const UI& u) { return Drawns{u.hotkeys}; },
         overBlack},
        {W::Map, "map", [](const UI& u) { return u.mapOpen; }, [](const UI& u) { return Drawn(u.mapWindow); },
         Holder::MapWindow, false, K::Close, [](UI& u) { u.closeMap(); }, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.layout().placeMap(); }), nullptr, overBlack},
        {W::Museum, "museum", [](const UI& u) { return u.museumOpen; }, [](const UI& u) { return Drawn(u.museum); },
         Holder::Museum, false, K::Close, [](UI& u) { u.closeMuseum(); }, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.layout().placeMuseum(); }),
         [](const UI& u) { return Drawns{u.inventory_, u.UIWinBG}; }},
        {W::MoreStats, "more stats", [](const UI& u) { return u.moreStatsOpen; },
         [](const UI& u) { return Drawn(u.moreStatsWindow); }, std::nullopt, false, K::Close,
         [](UI& u) { u.closeMoreStatsWin(); }, nullptr, H::Map,
         Placement::closedByTheRelayout([](UI& u) { u.layout().placeMoreStats(); },
                                        [](UI& u) { u.closeMoreStatsWin(); }), nullptr,
         overBlack2},
        {W::Diary, "diary", [](const UI& u) { return u.diaryOpen; }, [](const UI& u) { return Drawn(u.diaryEntry); },
         Holder::Diary, false, K::Close, [](UI& u) { u.closeDiaryEntry(); }, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.modals().placeAtMiddle(u.diaryEntry); })},
        {W::Compare, "compare", [](const UI& u) { return u.compareOpen; },
         [](const UI& u) { return Drawn(u.compareScreen_); }, std::nullopt, false, K::Close,
         [](UI& u) { u.closeCompareScreen(); },
         [](const UI& u) { return u.menuOpen ? Owner(W::Menu) : u.shopOpen ? Owner(W::Shop) : Owner(); }, H::Map,
         Placement::placedBy([](UI& u) { u.compareScreen()->positionWindows(); })},
        {W::Junk, "junk to sell", [](const UI& u) { return u.shop_ && u.shop_->junkWindowOpen; },
         [](const UI& u) { return u.shop_ ? Drawn(u.shop_->junkWindow) : Drawn(); }, std::nullopt, false, K::Close,
         [](UI& u) { u.closeJunkWindow(); }, [](const UI&) { return Owner(W::Shop); }, H::Shop,
         // The shop made again at the new size comes back without it.
         Placement::closedByTheRelayout(standsInItsOwner, [](UI& u) { u.closeJunkWindow(); }),
         [](const UI& u) { return u.shop_ ? Drawns{u.shop_->blackTint} : Drawns{}; }},
        {W::Shop, "shop", [](const UI& u) { return u.shopOpen; }, [](const UI& u) { return Drawn(u.shop_); },
         Holder::Inventory, false, K::Close, [](UI& u) { u.closeShop(); }, nullptr, H::Shop, shopPlacement(),
         [](const UI& u) { return Drawns{u.inventory_, u.UIWinBG}; }},
        // The choice draws its cancel button over the map.
        {W::TileChoice, "tile choice",
         [](const UI&) {
             auto* state = MapStateLink::current();
             return state && state->choosingTile;
         },
         [](const UI& u) { return Drawn(u.chooseTileCancel); }, std::nullopt, false, K::EndChoice,
         [](UI& u) { u.giveUpTileChoice(); }, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.layout().placeTileChoice(); })},
        {W::GemShop, "gem shop", [](const UI& u) { return u.gemShopOpen; }, [](const UI& u) { return Drawn(u.gemShop_); },
         Holder::GemShop, false, K::Close, [](UI& u) { u.closeGemShop(); }, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.layout().placeGemShop(); })},
        {W::ChooseFloor, "start-floor choice", [](const UI& u) { return u.chooseFloorOpen; },
         [](const UI& u) { return Drawn(u.chooseFloorWin_); }, Holder::ChooseFloor, false, K::Close,
         [](UI& u) { u.cancelChooseFloor(); }, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.layout().placeChooseFloorWin(); })},
        {W::Message, "message", [](const UI& u) { return u.messageWinOpen; },
         [](const UI& u) { return Drawn(u.messageWindow); }, std::nullopt, true, K::Close,
         [](UI& u) { u.closeMessageWin(); }, messageOwner, H::Map,
         Placement::placedBy([](UI& u) { u.modals().placeAtMiddle(u.messageWindow); })},
        // Between one message window and the next its cover alone is up, and holds the keys.
        {W::MessageHandOver, "message hand-over", [](const UI& u) { return u.modals().messageHandingOver(); },
         [](const UI& u) { return Drawn(u.overBlack2); }, std::nullopt, true, K::Hold, nullptr, nullptr, H::Map,
         Placement::fillsTheScreen()},
        {W::ActiveEffects, "active effects", [](const UI& u) { return u.activeEffectsOpen; },
         [](const UI& u) { return Drawn(u.activeEffectsWindow_); }, Holder::ActiveEffects, false, K::Close,
         [](UI& u) { u.closeActiveEffects(); }, nullptr, H::Map,
         Placement::closedByTheRelayout([](UI& u) { u.layout().placeActiveEffectsWindow(); },
                                        [](UI& u) { u.closeActiveEffects(); }), nullptr,
         overBlack},
        // Its tab bar; its tabs, the strip and the dimming behind them stand in the same holder.
        {W::Menu, "menu", [](const UI& u) { return u.menuOpen; }, [](const UI& u) { return Drawn(u.panel_); },
         Holder::Inventory, false, K::Close, [](UI& u) { u.closeMenu(); }, nullptr, H::Equipment,
         // Its panels are made at their first use for the present size, in the holder the
         // re-layout centres; the re-layout closes it with what it owns and makes them anew.
         Placement::closedByTheRelayout(madeAtThePresentSize, [](UI& u) { u.closeMenu(); }),
         [](const UI& u) { return Drawns{u.UIWinHolder}; }},
        // The developer's floor list (debug builds).
        {W::FloorSkip, "floor skip", [](const UI& u) { return shownIn(u, Drawn(u.floorSkipMenu)); },
         [](const UI& u) { return Drawn(u.floorSkipMenu); }, std::nullopt, false, K::Close,
         [](UI& u) { u.closeFloorSkipMenu(); }, nullptr, H::Map,
         // Made anew by every re-layout, at the top left.
         Placement::closedByTheRelayout(madeAtThePresentSize, [](UI& u) { u.closeFloorSkipMenu(); })},
        // The title's options share the settings tab's flag.
        {W::Options, "options",
         [](const UI& u) { return u.settingsOpen && !u.menuOpen && shownIn(u, Drawn(u.optionsWindow)); },
         [](const UI& u) { return Drawn(u.optionsWindow); }, std::nullopt, false, K::Close,
         [](UI& u) { u.closeOptions(); }, nullptr, H::Map,
         Placement::placedBy([](UI& u) { u.layout().placeOptions(); }), nullptr, overBlack},
        {W::Credits, "credits", [](const UI& u) { return u.creditsOpen; },
         [](const UI& u) { return Drawn(u.creditsScreen); }, std::nullopt, false, K::Close,
         [](UI& u) { u.closeCredits(); }, nullptr, H::Map,
         // Its pages are laid out for the size it is made at.
         Placement::madeAgain(madeAtThePresentSize, [](UI& u) { u.layout().putCreditsAway(); },
                              [](UI& u) { u.openCredits(); })},
    };
}

// Where an object is drawn: the child indices from the stage down to it. A greater path is drawn
// over a smaller one (a child over its parent); an object off the stage has none.
std::vector<int> drawPath(Drawn object) {
    std::vector<int> path;
    if (!object || !object->get_stage()) return path;
    for (auto parent = object->get_parent(); parent; object = parent, parent = parent->get_parent())
        path.push_back(parent->getChildIndex(object));
    std::reverse(path.begin(), path.end());
    return path;
}

// Of the open windows that `admits` takes, the one drawn highest; ties go to the earlier entry.
// Where they are drawn is read only when a second one is open.
template <typename Admits>
const GameWindows::Window* highestOpen(const UI& ui, Admits admits) {
    const GameWindows::Window* highest = nullptr;
    std::vector<int> highestPath;
    bool highestPathRead = false;
    for (const GameWindows::Window& w : GameWindows::all()) {
        if (!admits(w) || !w.open(ui)) continue;
        if (!highest) {
            highest = &w;
            continue;
        }
        if (!highestPathRead) highestPath = drawPath(highest->drawn(ui));
        highestPathRead = true;
        std::vector<int> path = drawPath(w.drawn(ui));
        if (path <= highestPath) continue;
        highest = &w;
        highestPath = std::move(path);
    }
    return highest;
}

}  // namespace

GameWindows::Placement::Placement(Relayout (*relayout)(const UI& ui), void (*place)(UI& ui), void (*putAway)(UI& ui),
                                  void (*reopen)(UI& ui))
    : relayout(relayout), place(place), putAway(putAway), reopen(reopen) {}

Placement Placement::placedBy(void (*place)(UI& ui)) {
    return Placement(alwaysPlacedAgain, place, nothingToPutAway, nothingToReopen);
}

Placement Placement::fillsTheScreen() { return placedBy(coveredWithTheCovers); }

Placement Placement::madeAgain(void (*place)(UI& ui), void (*putAway)(UI& ui), void (*reopen)(UI& ui)) {
    return Placement(alwaysMadeAgain, place, putAway, reopen);
}

Placement Placement::closedByTheRelayout(void (*place)(UI& ui), void (*putAway)(UI& ui)) {
    return Placement(alwaysClosed, place, putAway, nothingToReopen);
}

const std::vector<GameWindows::Window>& GameWindows::all() {
    static const std::vector<Window> windows = declare();
    return windows;
}

const GameWindows::Window& GameWindows::of(HudWindow id) {
    for (const Window& w : all())
        if (w.id == id) return w;
    throw std::invalid_argument("a window the game does not declare");
}

bool GameWindows::isOpen(const UI& ui, HudWindow id) { return of(id).open(ui); }

bool GameWindows::entered(const UI& ui, HudWindow id) {
    const UIHud& hud = ui.hud();
    // What it draws decides, whatever else it declares: a cover left hidden holds nothing.
    Drawn drawn = of(id).drawn(ui);
    return !drawn || hud.entered(drawn.get());
}

bool GameWindows::closesOnPress(const UI& ui, HudWindow id) {
    Drawn drawn = of(id).drawn(ui);
    return entered(ui, id) && !(drawn && ui.hud().secondPressOfItsComing(drawn.get()));
}

bool GameWindows::shows(const UI& ui, HudWindow id, framework::DisplayObject& object) {
    const Window& w = of(id);
    Drawns parts{w.drawn(ui)};
    if (w.alsoDraws)
        for (const Drawn& also : w.alsoDraws(ui)) parts.push_back(also);
    if (w.cover) parts.push_back(w.cover(ui));
    for (framework::DisplayObject* o = &object; o; o = o->get_parent().get())
        if (std::any_of(parts.begin(), parts.end(), [o](const Drawn& part) { return part.get() == o; })) return true;
    return false;
}

Drawns GameWindows::covers(const UI& ui) {
    Drawns out;
    for (const Window& w : all())
        if (Drawn cover = w.cover ? w.cover(ui) : nullptr; cover && std::find(out.begin(), out.end(), cover) == out.end())
            out.push_back(cover);
    return out;
}

const GameWindows::Window* GameWindows::top(const UI& ui) {
    return highestOpen(ui, [](const Window& w) { return w.keys != Keys::Pass; });
}

bool GameWindows::modalOpen(const UI& ui) {
    return std::any_of(all().begin(), all().end(), [&](const Window& w) { return w.modal && w.open(ui); });
}

bool GameWindows::freeToOpenOverMap(const UI& ui) {
    if (G::disableMenu || G::pauseGame || modalOpen(ui)) return false;
    return std::none_of(all().begin(), all().end(), [&](const Window& w) { return w.pause && w.open(ui); });
}

void GameWindows::closeOwned(UI& ui, HudWindow owner) {
    for (const Window& w : all())
        if (w.owner && w.open(ui) && w.owner(ui) == owner) close(ui, w.id);
}

void GameWindows::close(UI& ui, HudWindow id) {
    const Window& w = of(id);
    closeOwned(ui, id);
    if (w.close) w.close(ui);
}

void GameWindows::place(UI& ui, HudWindow id) { of(id).placement.place(ui); }

std::vector<HudWindow> GameWindows::putAwayForRelayout(UI& ui) {
    std::vector<HudWindow> madeAgain;
    for (const Window& w : all()) {
        // A window an earlier close took with it is gone already.
        if (!w.open(ui)) continue;
        const Relayout relayout = w.placement.relayout(ui);
        if (relayout == Relayout::PlacedAgain) continue;
        w.placement.putAway(ui);
        if (relayout == Relayout::MadeAgain) madeAgain.push_back(w.id);
    }
    return madeAgain;
}

void GameWindows::placeAfterRelayout(UI& ui, const std::vector<HudWindow>& madeAgain) {
    for (const Window& w : all())
        if (w.open(ui) && w.placement.relayout(ui) == Relayout::PlacedAgain) w.placement.place(ui);
    for (HudWindow id : madeAgain) of(id).placement.reopen(ui);
}

GameWindows::Hud GameWindows::hudPlace(const UI& ui) {
    // The figures follow the window drawn highest of those that take them.
    const Window* holder = highestOpen(ui, [](const Window& w) { return w.hud != Hud::Map; });
    if (!holder) return Hud::Map;
    // The menu holds them in its equipment tab only.
    if (holder->hud == Hud::Equipment && !ui.equipmentOpen) return Hud::Map;
    return holder->hud;
}

const std::vector<Lock::Holder>& GameWindows::pausesOutsideWindows() {
    static const std::vector<Lock::Holder> holders = {Holder::Title, Holder::QuitOrExit, Holder::SkillTreeFade};
    return holders;
}

}  // namespace game
