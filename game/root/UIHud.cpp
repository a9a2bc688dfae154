#include "UIHud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameWindows.h"
#include "TweenedMotion.h"
#include "UI.h"
#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "framework/events/MouseEvent.h"
#include "game/core/F.h"
#include "game/core/PictureRandom.h"
#include "game/floor/MapStateLink.h"
#include "game/data/Effects.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/core/Audio.h"
#include "game/core/BMDCache.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/kit/TweenProps.h"
#include "tween/Tweener.h"
#include "tween/easing/Bounce.h"
#include "tween/easing/Linear.h"
#include "tween/easing/Quart.h"

namespace game {

using framework::DisplayObject;
using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

// `object` is `sprite` or lies in it.
bool within(DisplayObject& object, const DisplayObject& sprite) {
    for (DisplayObject* o = &object; o; o = o->get_parent().get())
        if (o == &sprite) return true;
    return false;
}

// Shown: on the stage, every ancestor visible and not clear.
bool shownOnStage(DisplayObject& object) {
    for (DisplayObject* o = &object; o; o = o->get_parent().get())
        if (!o->get_visible() || o->get_alpha() <= 0) return false;
    return static_cast<bool>(object.get_stage());
}

}  // namespace

UIHud::UIHud(UI& ui) : UIPart(ui) {}

void UIHud::updateGold() {
    ui.goldText->set_text(std::to_string(GameData::gold));
    ui.updateGoldPosition();
}

void UIHud::updateGoldPosition() {
    const double textWidth = ui.goldText->textWidth;
    const GameWindows::Hud place = GameWindows::hudPlace(ui);
    goldPlacedFor = place;
    if (place == GameWindows::Hud::Shop) {
        ui.goldSprite->set_x(menuWidth() - textWidth - ui.goldText->get_x() - 10);
        ui.goldSprite->set_y(126);
    } else if (place == GameWindows::Hud::Equipment && ui.equipment_) {
        const double guyWidth = ui.equipment_->guyWindow ? ui.equipment_->guyWindow->winWidth : 0;
        ui.goldSprite->set_x(guyWidth - textWidth - ui.goldText->get_x() - 120 - 4);
        ui.goldSprite->set_y(28);
    } else {
        ui.goldSprite->set_x(Game::gameWidth - textWidth - ui.goldText->get_x() - 10 - MiniMap::MAP_WIDTH);
        ui.goldSprite->set_y(5);
    }
}

void UIHud::updateFloor() {
    ui.floorText->set_text(GameData::inCave ? std::string("Floor ").append(std::to_string(GameData::currentFloor)) : std::string("Town"));
}

void UIHud::updateFloorPosition() {
    const GameWindows::Hud place = GameWindows::hudPlace(ui);
    floorPlacedFor = place;
    if (place == GameWindows::Hud::Equipment && ui.equipment_) {
        const double guyWidth = ui.equipment_->guyWindow ? ui.equipment_->guyWindow->winWidth : 0;
        ui.floorText->set_x(std::trunc(guyWidth - ui.floorText->textWidth * 0.5 - 4 - 120));
    } else {
        ui.floorText->set_x(centerX());
    }
}

void UIHud::placeFiguresForOpenWindows() {
    const GameWindows::Hud place = GameWindows::hudPlace(ui);
    if (place != goldPlacedFor) ui.updateGoldPosition();
    if (place != floorPlacedFor) ui.updateFloorPosition();
}

void UIHud::updateHPMPExp(std::optional<int> hpChange, std::optional<int> mpChange, std::optional<int> expChange) {
    if (ui.hpmpHud) ui.hpmpHud->update(hpChange, mpChange, expChange);
    if (auto* state = MapStateLink::current())
        state->healthIsLow = static_cast<double>(GameData::hp) / static_cast<double>(GameData::maxHP) < 0.2;
}

void UIHud::startFloatingText(const Ref<TextSprite>& text) {
    if (auto actuator = ::tween::Tweener::tween(text, 3, TweenProps::of({{"y", text->get_y() + 20}, {"alpha", 0}}))) {
        actuator->ease(::tween::Quart::get_easeOut());
        text->tween(actuator);
    }
    if (auto* state = MapStateLink::current()) state->menuEffectList().push_back(text);
}

void UIHud::showGoldAnim(int amount) {
    const bool gain = amount >= 0;
    auto text = make<TextSprite>(gain ? TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW : TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED,
                                 gain ? F::plus(amount) : std::to_string(amount), false, -1, 2, false, -1);
    text->set_x(ui.goldText->get_x() + ui.goldText->textWidth - text->textWidth);
    text->set_y(ui.goldText->get_y() + 8);
    ui.goldSprite->addChild(text);
    startFloatingText(text);
}

void UIHud::showExpAnim(int amount) {
    auto text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, std::string("Exp + ").append(std::to_string(amount)), false,
                                 -1, 2, false, -1);
    text->set_x((ui.hpmpHud ? ui.hpmpHud->get_x() : 5) + 20);
    text->set_y((ui.hpmpHud ? ui.hpmpHud->get_y() : 5) + 65);
    ui.mainLayer->addChild(text);
    startFloatingText(text);
}

void UIHud::drawMiniMap(const Ref<MapData>& mapData) { ui.miniMap->updateMap(mapData); }

void UIHud::showSaveText() { slideInSaveNotice(ui.gameSavedText, ui.saveFailedText); }

void UIHud::showSaveFailedText() { slideInSaveNotice(ui.saveFailedText, ui.gameSavedText); }

void UIHud::slideInSaveNotice(const Ref<TextSprite>& shown, const Ref<TextSprite>& other) {
    ::tween::Tweener::stop(other);
    other->set_alpha(0);
    shown->set_visible(true);
    shown->set_alpha(1);
    shown->set_x(-shown->textWidth);
    if (auto actuator = ::tween::Tweener::tween(shown, 0.4, TweenProps::of({{"x", 4}})))
        actuator->onComplete(Function::method<&UI::fadeOutSaveText>(&ui));
}

void UIHud::fadeOutSaveText() {
    for (const Ref<TextSprite>& text : {ui.gameSavedText, ui.saveFailedText})
        if (text->get_alpha() > 0)
            if (auto actuator = ::tween::Tweener::tween(text, 1, TweenProps::of({{"alpha", 0}}))) actuator->delay(0.5);
}

void UIHud::showSetAsideNotice() {
    // A file left in place matters more: its slot cannot be played until it is dealt with.
    if (Data::leftInPlaceNotice) ui.openMessageWin(MessageWindow::WIN_SAVE_LEFT_IN_PLACE());
    else if (Data::setAsideNotice) ui.openMessageWin(MessageWindow::WIN_SAVE_SET_ASIDE());
    Data::leftInPlaceNotice = Data::setAsideNotice = false;
}

void UIHud::tweenInSprite(const Ref<DisplayObject>& sprite, bool overlay, double alpha, double overlayAlpha,
                       double seconds, const Ref<Function>& onComplete) {
    if (overlay) {
        ui.overBlack->set_alpha(0);
        ui.overBlack->set_visible(true);
        ui.tweenInSprite(ui.overBlack, false, overlayAlpha, 0.5, seconds);
    }
    addOver(sprite);
    sprite->set_alpha(0);
    sprite->set_visible(true);
    openChildrenAgain(sprite);
    comesUp(sprite);
    // A completion given is a follow-up: owed until it runs, whatever fade of the sprite comes next.
    ui.coverFades().fade(sprite, seconds, TweenProps::of({{"alpha", alpha}}), ::tween::Linear::get_easeNone(), nullptr,
                         onComplete);
}

void UIHud::addOver(const Ref<DisplayObject>& sprite) {
    if (!ui.overLayer || !sprite) return;
    // Put up anew, or again on its way out: an entrance.
    const bool leaving = std::any_of(fadingShut.begin(), fadingShut.end(),
                                     [&](const Shut& shut) { return shut.window.lock().get() == sprite.get(); });
    const bool entering = sprite->get_parent() != ui.overLayer || leaving || fadingOutNow(sprite.get());
    ui.overLayer->addChild(sprite);
    // Put up again, it is on its way out no more.
    openChildrenAgain(sprite);
    if (entering) comesUp(sprite);
    // The resize notice stays on top of whatever opens while it is up: a step's end, a battle's or
    // a fall's can bring a window while input waits for the notice's click.
    if (ui.resizeScreenOpen && ui.resizeScreen && sprite != ui.resizeScreen) ui.overLayer->addChild(ui.resizeScreen);
}

void UIHud::tweenOutSprite(const Ref<DisplayObject>& sprite, bool overlay, double seconds,
                           const Ref<Function>& followUp) {
    if (overlay) ui.tweenOutSprite(ui.overBlack, false);
    shutWhileLeaving(sprite);
    runtime::Weak<UI> self(&ui);
    auto fade = ui.coverFades().fade(sprite, seconds, TweenProps::of({{"alpha", 0}}), ::tween::Linear::get_easeNone(),
                                     Function::of([self, sprite] {
                                         if (auto ui = self.lock()) ui->removeSpriteAfterTween(sprite);
                                     }),
                                     followUp);
    // The list forgets the fades that have ended as it grows.
    windowFadingOut();
    if (fade) fadingOut.emplace_back(fade.get());
}

bool UIHud::windowFadingOut() {
    // Read from the tweens themselves: a fade taken over by another (the cover faded in again for
    // the next window) ends without its clean-up, and a flag only that clean-up cleared stayed set.
    std::erase_if(fadingOut, [](const runtime::Weak<::tween::GenericActuator>& weak) {
        auto fade = weak.lock();
        auto target = fade ? fade->get_target() : nullptr;
        auto running = target ? ::tween::Tweener::getLibrary(target, false) : nullptr;
        if (!running) return true;
        for (const runtime::Value& entry : running->items)
            if (entry.as<::tween::IGenericActuator>() == fade.get()) return false;
        return true;
    });
    return !fadingOut.empty();
}

bool UIHud::fadingOutNow(const DisplayObject* sprite) {
    windowFadingOut();
    return std::any_of(fadingOut.begin(), fadingOut.end(), [&](const runtime::Weak<::tween::GenericActuator>& weak) {
        auto fade = weak.lock();
        return fade && fade->get_target().get() == static_cast<const runtime::Object*>(sprite);
    });
}

void UIHud::removeSpriteAfterTween(const Ref<DisplayObject>& sprite) {
    if (auto parent = sprite->get_parent()) parent->removeChild(sprite);
    openChildrenAgain(sprite);
}

void UIHud::shutWhileLeaving(const Ref<DisplayObject>& sprite) { shut(sprite, false); }

void UIHud::shutWhileFading(const Ref<DisplayObject>& sprite) { shut(sprite, true); }

void UIHud::shut(const Ref<DisplayObject>& sprite, bool untilItsFadeEnds) {
    auto object = sprite.cast<framework::InteractiveObject>();
    if (!object) return;
    // On its way out it has no entrance left.
    std::erase_if(entrances, [&](const Entrance& e) { return e.sprite.lock().get() == sprite.get(); });
    for (const Shut& shut : fadingShut)
        if (shut.window.lock().get() == object.get()) return;
    Shut shut{runtime::Weak<framework::InteractiveObject>(object.get()), false, false, untilItsFadeEnds};
    auto window = sprite.cast<framework::DisplayObjectContainer>();
    if (window && window->get_mouseChildren()) {
        window->set_mouseChildren(false);
        shut.children = true;
    }
    if (actsOnItsOwnPress(*object) && object->get_mouseEnabled()) {
        object->set_mouseEnabled(false);
        shut.itself = true;
    }
    if (shut.children || shut.itself) fadingShut.push_back(shut);
}

bool UIHud::actsOnItsOwnPress(framework::InteractiveObject& object) const {
    // A declared cover's click is the windows' over it (the root's guard, their closes): fading
    // out it still stops a click short of the game under it.
    for (const auto& cover : GameWindows::covers(ui))
        if (cover.get() == &object) return false;
    using framework::MouseEvent;
    return object.hasEventListener(MouseEvent::MOUSE_DOWN) || object.hasEventListener(MouseEvent::CLICK) ||
           object.hasEventListener(MouseEvent::MOUSE_UP);
}

void UIHud::openChildrenAgain(const Ref<DisplayObject>& sprite) {
    std::erase_if(fadingShut, [&](const Shut& shut) {
        auto window = shut.window.lock();
        if (window && window.get() != sprite.get()) return false;
        openAgain(shut);
        return true;
    });
}

void UIHud::openAgain(const Shut& shut) {
    auto window = shut.window.lock();
    if (window && shut.itself) window->set_mouseEnabled(true);
    if (auto container = window.cast<framework::DisplayObjectContainer>(); container && shut.children)
        container->set_mouseChildren(true);
}

bool UIHud::takesPresses(DisplayObject& object) const {
    auto* interactive = object.asInteractiveObject_();
    if (!interactive) return false;
    if (interactive->get_mouseEnabled() && actsOnItsOwnPress(*interactive)) return true;
    auto* container = dynamic_cast<framework::DisplayObjectContainer*>(&object);
    if (!container || !container->get_mouseChildren()) return false;
    for (int i = 0; i < container->get_numChildren(); ++i)
        if (takesPresses(*container->getChildAt(i))) return true;
    return false;
}

void UIHud::lookAtWhatMoves() {
    // A place is read in the UI's space, the game area's.
    auto away = [this](DisplayObject& o) {
        return TweenedMotion::leaves(o, Ref<DisplayObject>(&ui), Game::gameWidth, Game::gameHeight);
    };
    std::erase_if(fadingShut, [&](const Shut& shut) {
        if (!shut.untilItsFadeEnds) return false;
        auto window = shut.window.lock();
        if (window && away(*window)) return false;
        openAgain(shut);
        return true;
    });
    std::vector<Ref<DisplayObject>> leaving, coming;
    for (const auto& [key, library] : ::tween::Tweener::targetLibraries) {
        auto* object = dynamic_cast<DisplayObject*>(library.target.get());
        if (!object || object == &ui || !within(*object, ui)) continue;
        if (away(*object)) leaving.emplace_back(object);
        else if (object->get_stage() && !inEntrance(object) && TweenedMotion::slidesOrFades(*object) &&
                 takesPresses(*object))
            coming.emplace_back(object);
    }
    for (const auto& sprite : leaving) shut(sprite, true);
    for (const auto& sprite : coming) {
        comesUp(sprite);
        entrances.back().byItsTween = true;
    }
}

void UIHud::comesUp(const Ref<DisplayObject>& sprite, std::optional<HudWindow> window) {
    if (!sprite) return;
    // Coming in, it is on its way out no more.
    openChildrenAgain(sprite);
    Entrance e;
    e.sprite = runtime::Weak<DisplayObject>(sprite.get());
    e.window = window;
    std::erase_if(entrances, [&](const Entrance& old) {
        if (old.sprite.lock().get() != sprite.get()) return false;
        if (!e.window) e.window = old.window;
        return true;
    });
    // A window that comes up after a click, with no key between, is that click's (in it, or by what
    // it started: a step onto a desk, a message handed over), while its second may still come.
    if (lastClick.count && clickLast && !lastClick.second && framework::Lib::getTimer() - lastClick.at < DOUBLE_CLICK_MS)
        e.broughtBy = lastClick;
    entrances.push_back(e);
}

void UIHud::comesIn(const Ref<DisplayObject>& sprite) { comesUp(sprite); }

void UIHud::shownAgain(const DisplayObject& object) {
    for (const auto& w : GameWindows::all()) {
        if (!w.open(ui)) continue;
        if (Ref<DisplayObject> drawn = w.drawn(ui); drawn && within(*drawn, object)) comesUp(drawn, w.id);
    }
}

const UIHud::Entrance* UIHud::entranceOf(const DisplayObject* sprite) const {
    for (const Entrance& e : entrances)
        if (e.sprite.lock().get() == sprite) return &e;
    return nullptr;
}

bool UIHud::inEntrance(const DisplayObject* sprite) const {
    const Entrance* e = sprite ? entranceOf(sprite) : nullptr;
    return e && !e->over;
}

bool UIHud::entered(const DisplayObject* sprite) const { return !inEntrance(sprite); }

bool UIHud::secondPressOfItsComing(const DisplayObject* sprite) const {
    const Entrance* e = sprite ? entranceOf(sprite) : nullptr;
    return e && clickGiven && e->broughtBy.count && lastClick.second && lastClick.count == e->broughtBy.count + 1;
}

bool UIHud::pressSpent(DisplayObject* target) const {
    if (!target) return false;
    // Picked before it was shut on its way out (a tween that takes it away began since).
    for (const Shut& shut : fadingShut)
        if (auto window = shut.window.lock(); window && within(*target, *window) &&
                                              (target == window.get() ? shut.itself : shut.children))
            return true;
    if (entrances.empty()) return false;
    // A declared window takes no press on anything it shows until it has entered, its cover too:
    // the same record its keys go by.
    for (const auto& w : GameWindows::all())
        if (w.open(ui) && !GameWindows::entered(ui, w.id) && GameWindows::shows(ui, w.id, *target)) return true;
    for (const Entrance& e : entrances) {
        auto sprite = e.sprite.lock();
        if (!sprite || e.over) continue;
        if (e.window ? GameWindows::shows(ui, *e.window, *target) : within(*target, *sprite)) return true;
    }
    return false;
}

bool UIHud::coverTakesNotTheSecond(DisplayObject* target) const {
    if (!target) return false;
    // Whole, a window's controls take every press; its cover, which closes it, not the double
    // click's second that brought it up.
    for (const Entrance& e : entrances) {
        auto sprite = e.sprite.lock();
        if (!sprite || !e.over || !e.window || !GameWindows::of(*e.window).cover) continue;
        auto cover = GameWindows::of(*e.window).cover(ui);
        if (cover && cover.get() == target && secondPressOfItsComing(sprite.get())) return true;
    }
    return false;
}

void UIHud::countPress(double stageX, double stageY) {
    const int now = framework::Lib::getTimer();
    // The desktop pairs presses close in time and place; a third starts a new pair.
    const bool second = lastClick.count && !lastClick.second && now - lastClick.at < DOUBLE_CLICK_MS &&
                        std::abs(stageX - lastClick.x) <= DOUBLE_CLICK_RADIUS &&
                        std::abs(stageY - lastClick.y) <= DOUBLE_CLICK_RADIUS;
    lastClick = Click{lastClick.count + 1, now, stageX, stageY, second};
    clickLast = true;
}

bool UIHud::pressComing(const runtime::String& type, DisplayObject* target, double stageX, double stageY) {
    // What came up since the last look came up before this press.
    lookForWindowsOpening();
    lookAtWhatMoves();
    using framework::MouseEvent;
    if (type == MouseEvent::MOUSE_DOWN) {
        // A control whose tween has ended since the frame's look stands as drawn now.
        for (Entrance& e : entrances)
            if (auto sprite = e.sprite.lock(); sprite && e.byItsTween && !e.over)
                e.over = stands(e, *sprite, framework::Lib::getTimer());
        countPress(stageX, stageY);
        pressHeld = true;
        downSpent = pressSpent(target);
        upSpent = false;
        return downSpent;
    }
    if (type == MouseEvent::MOUSE_UP) {
        // Its release follows its down, wherever the pointer is now.
        pressHeld = false;
        upSpent = downSpent;
        downSpent = false;
        return upSpent;
    }
    if (type != MouseEvent::CLICK) return false;
    // The stage gives a click right after the release it follows.
    const bool spent = upSpent;
    upSpent = false;
    clickGiven = true;
    return spent || coverTakesNotTheSecond(target);
}

void UIHud::keyComing() {
    lookForWindowsOpening();
    lookAtWhatMoves();
    clickLast = false;
}

void UIHud::lookForWindowsOpening() {
    // Filled in the list of the look before last: a look allocates nothing once the lists have grown.
    std::vector<OpenWindow>& open = openAtLookBefore;
    open.clear();
    for (const auto& w : GameWindows::all()) {
        if (!w.open(ui)) continue;
        Ref<DisplayObject> drawn = w.drawn(ui);
        open.push_back({w.id, drawn.get()});
        if (!drawn) continue;
        const bool wasOpen = std::any_of(openAtLastLook.begin(), openAtLastLook.end(), [&](const OpenWindow& o) {
            return o.id == w.id && o.drawn == drawn.get();
        });
        if (wasOpen) continue;
        // Put up in its entrance already (addOver, tweenInSprite): the entrance is the window's.
        bool named = false;
        for (Entrance& e : entrances)
            if (e.sprite.lock().get() == drawn.get() && !e.over) {
                e.window = w.id;
                named = true;
            }
        if (!named) comesUp(drawn, w.id);
    }
    openAtLastLook.swap(open);
}

bool UIHud::bringsIn(const ::tween::GenericActuator& actuator) {
    if (actuator._repeat != 0) return false;
    auto* properties = actuator.properties.get();
    if (!properties || !properties->hasField("alpha")) return true;
    const runtime::Value alpha = ::tween::GenericActuator::readByName(properties, "alpha");
    return !alpha.isNumber() || alpha.toFloat() > 0;
}

bool UIHud::moving(DisplayObject& sprite) {
    for (const auto& [key, library] : ::tween::Tweener::targetLibraries) {
        auto* object = dynamic_cast<DisplayObject*>(library.target.get());
        // Most tweens move something elsewhere: that is read before their actuators. What carries
        // the sprite counts as much as what it holds: the HUD's layer fading in fades its windows.
        if (!object || (!within(*object, sprite) && !within(sprite, *object))) continue;
        for (int i = 0, n = library.actuators ? static_cast<int>(library.actuators->items.size()) : 0; i < n; ++i)
            if (auto* actuator = dynamic_cast<::tween::GenericActuator*>(
                    library.actuators->items[static_cast<std::size_t>(i)].as<::tween::IGenericActuator>());
                actuator && bringsIn(*actuator))
                return true;
    }
    return false;
}

bool UIHud::stands(const Entrance& e, DisplayObject& sprite, int now) {
    return e.drawnAt >= 0 && now - e.drawnAt >= REACTION_MS &&
           !(e.byItsTween ? TweenedMotion::slidesOrFades(sprite) : moving(sprite));
}

void UIHud::endEntrances() {
    // A click is given between frames; the frame that follows is past it.
    clickGiven = false;
    lookForWindowsOpening();
    lookAtWhatMoves();
    if (entrances.empty()) return;
    const int now = framework::Lib::getTimer();
    std::erase_if(entrances, [&](Entrance& e) {
        auto sprite = e.sprite.lock();
        if (!sprite) return true;
        if (!e.over) {
            if (e.drawnAt < 0) {
                // Found shown, it is drawn at this frame's end.
                if (shownOnStage(*sprite)) e.drawnAt = now;
            } else if (stands(e, *sprite, now)) {
                e.over = true;
            }
            return false;
        }
        // Whole, it is kept while the click that brought it may still have its second: the next
        // press may still come in time, or it has come paired and is held (its click comes at its
        // release, however long after).
        if (!e.broughtBy.count || lastClick.count > e.broughtBy.count + 1) return true;
        if (lastClick.count == e.broughtBy.count + 1) return !(lastClick.second && pressHeld);
        return now - e.broughtBy.at >= DOUBLE_CLICK_MS;
    });
}

void UIHud::setStartButtonText() {}

void UIHud::createRain(bool cacheSplashes) {
    const int W = Game::gameWidth, H = Game::gameHeight;
    // A re-layout makes the rain again: the cells and flash of the old size go.
    for (const auto& cell : rainTiles) removeFrom(ui.rainLayer, cell);
    rainTiles.clear();
    if (ui.lightningFlash) removeFrom(ui.rainLayer, ui.lightningFlash);
    auto flash = make<framework::Bitmap>(BMDCache::whiteSquare2x2);
    flash->set_width(W);
    flash->set_height(H);
    flash->set_visible(false);
    ui.rainLayer->addChild(flash);
    ui.lightningFlash = flash;
    for (int x = 0; x < W; x += RAIN_CELL)
        for (int y = 0; y < H; y += RAIN_CELL) {
            auto cell = make<BitmapSprite>(BMDCache::rainTile);
            cell->setNewAnim(Effects::RAIN_TILE);
            cell->set_scaleX(2);
            cell->set_scaleY(2);
            cell->set_x(x);
            cell->set_y(y);
            cell->set_mouseEnabled(false);
            ui.rainLayer->addChild(cell);
            rainTiles.push_back(cell);
        }
    ui.rainCreated = true;
    if (auto* state = MapStateLink::current(); cacheSplashes && state) state->createCachedRainSplashes();
}

void UIHud::updateRain() {
    for (const auto& cell : rainTiles) cell->updateAnim();
}

void UIHud::tweenLightning(double seconds, double alpha, const Ref<Function>& next) {
    auto actuator = ::tween::Tweener::tween(ui.lightningFlash, seconds, TweenProps::of({{"alpha", alpha}}));
    if (!actuator) return;
    actuator->ease(::tween::Bounce::get_easeOut());
    if (next) actuator->onComplete(next);
}

void UIHud::flashLightning() {
    if (!ui.lightningFlash) return;
    ui.lightningFlash->set_visible(true);
    ui.lightningFlash->set_alpha(0);
    tweenLightning(0.05, 0.4 + 0.2 * PictureRandom::source(), Function::method<&UI::flashLightningSecondary>(&ui));
}

void UIHud::flashLightningSecondary() {
    tweenLightning(0.05, 0.2 * PictureRandom::source(), Function::method<&UI::flashLightningTertiary>(&ui));
}

void UIHud::flashLightningTertiary() {
    const double seconds = 0.05 + 0.05 * PictureRandom::source();
    tweenLightning(seconds, 0.1 + 0.2 * PictureRandom::source(), Function::method<&UI::flashLightningEnd>(&ui));
}

void UIHud::flashLightningEnd() {
    tweenLightning(0.05, 0, nullptr);
    const int which = static_cast<int>(2 * PictureRandom::source()) + 1;
    Audio::playSound("thunder" + std::to_string(which), 0.3 + 0.7 * PictureRandom::source());
}

void UIHud::showChooseTileStuff() {
    GameWindows::place(ui, HudWindow::TileChoice);
    ui.tweenInSprite(ui.chooseTileCancel, false);
    ui.tweenInSprite(ui.chooseTileText, false);
}

void UIHud::closeChooseTileStuff() {
    ui.tweenOutSprite(ui.chooseTileCancel, false);
    ui.tweenOutSprite(ui.chooseTileText, false);
}

void UIHud::cancelChooseTileClick(const EventRef& event) {
    if (auto* state = MapStateLink::current()) state->endChooseTileMode();
}

}  // namespace game
