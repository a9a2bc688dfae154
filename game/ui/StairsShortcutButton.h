#pragma once
// The HUD button beside the minimap that walks the hero to the floor's stairs once they are seen
// and reachable: the stairs tile of the current tileset, doubled, on the standard square button.
// It pops out of its centre into its resting place when the exploration state finds the stairs.
#include "framework/display/BitmapData.h"
#include "framework/events/Event.h"
#include "framework/geom/Point.h"
#include "game/kit/BasicButton.h"

namespace game {

class StairsShortcutButton : public BasicButton {
    RUNTIME_CLASS(StairsShortcutButton)
public:
    static constexpr int SIZE = 84;
    // The stairs' cell in every floor tileset: first column, eighth row.
    static constexpr int STAIRS_ROW = 7;

    StairsShortcutButton();
    explicit StairsShortcutButton(runtime::NoInit n) : BasicButton(n) {}

    // Records the current place as the resting place appear() grows into.
    virtual void setOrigin();
    // Replaces the picture (transparency included) with the stairs cell of the tileset.
    virtual void drawStairs(const runtime::Ref<framework::BitmapData>& tileset);
    virtual void stairsClick(const runtime::Ref<framework::Event>& event);
    // Shows the button at half size around its resting place's centre, growing back in 0.5 s.
    virtual void appear();

    runtime::Ref<framework::BitmapData> stairsBMD;
    runtime::Ref<framework::Point> origin;
};

}  // namespace game
