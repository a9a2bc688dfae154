#pragma once
// The display tree against the game's declared windows: every shown object that takes the pointer
// must lie in a window of GameWindows that is open, or in a fixed part of the screen that is no
// window (the HUD, the map, the title, the shared covers).
#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/DisplayObjectContainer.h"
#include "framework/display/InteractiveObject.h"
#include "framework/display/Stage.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/map/MapState.h"
#include "game/kit/TextSprite.h"
#include "game/map/Speech.h"
#include "game/root/GameWindows.h"
#include "game/root/UI.h"

namespace testing_game {

using DisplayRef = runtime::Ref<framework::DisplayObject>;

// What stands on the screen without being a window, in one place: the HUD, the game area (the map,
// its objects), the found-item notice, the title, the covers the windows share. Speech boxes are
// told by their kind.
inline std::vector<DisplayRef> fixedParts() {
    auto* u = game::Game::ui.get();
    std::vector<DisplayRef> parts;
    if (u) {
        for (const DisplayRef& o :
             {DisplayRef(u->itemsButton), DisplayRef(u->miniMap), DisplayRef(u->hotkeys), DisplayRef(u->activeEffectsHUD),
              DisplayRef(u->skillPointsButton), DisplayRef(u->stairsShortcutWindow), DisplayRef(u->hpmpHud),
              DisplayRef(u->enemyDetailsWindow), DisplayRef(u->goldSprite), DisplayRef(u->floorText),
              DisplayRef(u->fps), DisplayRef(u->logo), DisplayRef(u->titleButtons), DisplayRef(u->taloranSprite),
              DisplayRef(u->overBlack), DisplayRef(u->overBlack2), DisplayRef(u->overWhite), DisplayRef(u->UIWinBG),
              DisplayRef(u->chooseTileText), DisplayRef(u->gameSavedText), DisplayRef(u->saveFailedText),
              DisplayRef(u->transitionLayer), DisplayRef(u->rainLayer)})
            if (o) parts.push_back(o);
    }
    if (auto* m = game::G::mapState.get()) {
        // The game area: the map, its objects and speech boxes; the found-item notice.
        if (game::Game::gameStage) parts.push_back(game::Game::gameStage);
        if (m->foundItemWin) parts.push_back(m->foundItemWin);
    }
    return parts;
}

// Whether the pointer can reach `o` and it answers: shown (every ancestor visible, none clear),
// no ancestor shutting its children, itself pointer-enabled with a pointer listener of its own.
inline bool takesThePointer(const DisplayRef& o) {
    auto interactive = o.cast<framework::InteractiveObject>();
    if (!interactive || !interactive->get_mouseEnabled() || !o->get_stage()) return false;
    if (!(o->hasEventListener("click") || o->hasEventListener("mouseDown") || o->hasEventListener("mouseUp")))
        return false;
    for (DisplayRef p = o; p; p = p->get_parent()) {
        if (!p->get_visible() || p->get_alpha() <= 0) return false;
        if (p != o)
            if (auto c = p.cast<framework::DisplayObjectContainer>(); c && !c->get_mouseChildren()) return false;
    }
    return true;
}

inline bool within(DisplayRef o, const std::vector<DisplayRef>& roots) {
    for (; o; o = o->get_parent())
        for (const DisplayRef& r : roots)
            if (r && o.get() == r.get()) return true;
    return false;
}

// The first text shown in `o`, to tell a button by its caption.
inline std::string labelOf(const DisplayRef& o) {
    if (auto text = o.cast<game::TextSprite>()) return text->text.str();
    if (auto c = o.cast<framework::DisplayObjectContainer>())
        for (int i = 0; i < c->get_numChildren(); ++i)
            if (auto label = labelOf(c->getChildAt(i)); !label.empty()) return label;
    return "";
}

inline std::string pathOf(DisplayRef o) {
    const std::string label = labelOf(o);
    std::string path = label.empty() ? "" : " '" + label + "'";
    for (; o; o = o->get_parent()) {
        const auto& object = *o;
        std::string name = o->get_name().str() + " (" + typeid(object).name() + ")";
        path = name + (path.empty() || path[0] == ' ' ? path : "/" + path);
    }
    return path;
}

// Every shown object taking the pointer outside the open windows that `declared` admits and the
// fixed parts, said as a path of names.
inline std::vector<std::string> undeclaredPointerTargets(
    std::function<bool(const game::GameWindows::Window&)> declared = [](const auto&) { return true; }) {
    std::vector<std::string> found;
    auto* u = game::Game::ui.get();
    if (!u) return found;
    std::vector<DisplayRef> roots = fixedParts();
    for (const auto& w : game::GameWindows::all()) {
        if (!declared(w) || !w.open(*u)) continue;
        roots.push_back(w.drawn(*u));
        if (w.alsoDraws)
            for (const DisplayRef& o : w.alsoDraws(*u)) roots.push_back(o);
    }
    const DisplayRef stage = framework::Lib::get_stage();
    std::function<void(const DisplayRef&)> walk = [&](const DisplayRef& o) {
        if (!o->get_visible() || o->get_alpha() <= 0) return;
        // The stage hears every press; what is drawn on it is what answers.
        if (o != stage && takesThePointer(o) && !within(o, roots) && !o.cast<game::Speech>()) found.push_back(pathOf(o));
        auto c = o.cast<framework::DisplayObjectContainer>();
        if (!c || !c->get_mouseChildren()) return;
        for (int i = 0; i < c->get_numChildren(); ++i) walk(c->getChildAt(i));
    };
    walk(stage);
    return found;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

}  // namespace testing_game
