/*
 * Gives the map's helper classes short ways to the stage, UI root and keyboard. While one of these
 * does not exist yet, the lookups return null or false and the actions do nothing.
 */
#include "MapPart.h"

#include "engine/EngG.h"
#include "engine/input/keyboard/EngKey.h"
#include "engine/input/keyboard/EngKeyboard.h"
#include "framework/Lib.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "game/data/GameData.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/MiniMap.h"
#include "game/root/UI.h"
#include "game/core/Game.h"

namespace game {

using runtime::Ref;

Ref<framework::Stage> MapPart::stage() {
    auto current = framework::Lib::get_current();
    return current ? current->get_stage() : nullptr;
}

// A borrowed pointer: fetch it again after anything that may replace Game::ui.
UI* MapPart::ui() { return Game::ui.get(); }

void MapPart::openHint(const Ref<MessageWindow>& window) {
    if (ui()) ui()->openMessageWin(window);
}

bool MapPart::keyIs(int code, int status) {
    return engine::EngG::keys && engine::EngG::keys->checkStatus(code, status);
}
bool MapPart::held(int code) { return keyIs(code, engine::EngKey::PRESSED); }
bool MapPart::justPressed(int code) { return keyIs(code, engine::EngKey::JUST_PRESSED); }

// True for a key of any kind, including ones the game gives no meaning to.
bool MapPart::anyKeyJustPressed() {
    return engine::EngG::keys && !engine::EngG::keys->firstJustPressed().empty();
}

void MapPart::removeFromParent(const Ref<framework::DisplayObject>& o) {
    if (!o) return;
    // An object without a parent is left alone.
    if (auto p = o->get_parent()) p->removeChild(o);
}

Ref<MiniMap> MapPart::miniMap() { return ui() ? ui()->miniMap : nullptr; }

}  // namespace game
