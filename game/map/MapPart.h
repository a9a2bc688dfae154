#pragma once
// The base of the exploration state's collaborators: the back reference to the state they work
// for and the small helpers they share (stage, UI root, keys).
#include "framework/display/BitmapData.h"
#include "framework/events/Event.h"
#include "framework/geom/Point.h"
#include "game/core/C.h"
#include "game/kit/BitmapSprite.h"

namespace framework {
class DisplayObject;
class Stage;
}  // namespace framework

namespace game {

class MapState;
class MessageWindow;
class MiniMap;
class UI;

class MapPart {
public:
    using PointRef = runtime::Ref<framework::Point>;
    using SpriteRef = runtime::Ref<BitmapSprite>;
    using EventRef = runtime::Ref<framework::Event>;

    explicit MapPart(MapState& state) : state(state) {}
    MapPart(const MapPart&) = delete;
    MapPart& operator=(const MapPart&) = delete;

    static constexpr int T = C::TILE_SIZE;
    static constexpr int KEY_ESCAPE = 27;

    static runtime::Ref<framework::Stage> stage();
    // The UI root, while there is one.
    static UI* ui();
    static void openHint(const runtime::Ref<MessageWindow>& window);
    static bool keyIs(int code, int status);
    static bool held(int code);
    static bool justPressed(int code);
    static bool anyKeyJustPressed();
    static void removeFromParent(const runtime::Ref<framework::DisplayObject>& o);
    static runtime::Ref<MiniMap> miniMap();

protected:
    ~MapPart() = default;

    MapState& state;
};

}  // namespace game
