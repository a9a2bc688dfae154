/*
 * Builds one stat button from three background looks, an icon cut out of a shared sheet and a
 * caption. The type picks an entry in LOOKS, which supplies both the caption and the icon's cell,
 * so the table's order must follow the stat type numbers.
 */
#include "StatGemChooseButton.h"

#include <cmath>

#include "framework/assets/Assets.h"
#include "framework/display/Sprite.h"
#include "framework/geom/Rectangle.h"
#include "game/core/PixelSmoother.h"

namespace game {

using runtime::make;
using runtime::Ref;

namespace {

// cellX and cellY are pixel offsets into the sheet, not cell indexes, hence the multiples of 30.
struct Look {
    const char* caption;
    int cellX, cellY;
};
// By stat type: the bonus GameData::gainStatBonus gives and the icon's cell in statIcons.png.
constexpr Look LOOKS[] = {
    {"HP + 10", 30, 0}, {"MP + 2", 30, 30}, {"ATK + 1", 0, 0}, {"DEF + 1", 0, 30}, {"MAG + 1", 0, 60},
};
constexpr int ICON_CELL = 30;

// Wraps the bitmap in a new sprite on each call, so the three looks can be shown and hidden apart
// from each other.
Ref<framework::Sprite> look(const char* asset) {
    auto sprite = make<framework::Sprite>();
    sprite->addChild(make<framework::Bitmap>(framework::Assets::getBitmapData(asset)));
    return sprite;
}

}  // namespace

StatGemChooseButton::StatGemChooseButton(int type) : ButtonTemplate(SIZE, SIZE), type(type) {
    unselectedSprite = look("assets/ui/statChooseBack.png");
    overSprite = look("assets/ui/statChooseBackOver.png");
    selectedSprite = look("assets/ui/statChooseBackSelected.png");
    showLook(unselectedSprite);

    icon = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/statIcons.png"));
    caption = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2, true, -1, false, false, -5.0, 2,
                               true);
    // Truncated to a whole pixel: 43 * 0.5 = 21.5 becomes 21.
    caption->set_x(std::trunc(buttonWidth * 0.5));
    caption->set_y(buttonHeight + 4);
    addChild(caption);
    // The range check keeps an unknown type from reading outside the table.
    if (type >= 0 && type < static_cast<int>(std::size(LOOKS))) {
        const Look& l = LOOKS[type];
        // The scroll rectangle limits the sheet to one cell: type 3 shows the 30 x 30 pixels from
        // (0, 30).
        icon->set_scrollRect(make<framework::Rectangle>(l.cellX, l.cellY, ICON_CELL, ICON_CELL));
        caption->set_text(l.caption);
    }
    // Centres the 30-pixel icon in the 43-pixel square: (43 - 30) / 2 = 6.5, taken as 7.
    icon->set_x(7);
    icon->set_y(7);
    addChild(icon);
    // The icon and caption are no mouse targets of their own, so events over them have the button
    // as their target.
    set_mouseChildren(false);
}

}  // namespace game

using game::StatGemChooseButton;

RUNTIME_DEFINE_CLASS(StatGemChooseButton, "StatGemChooseButton", game::ButtonTemplate, (auto& b) {
    b.template field<&StatGemChooseButton::type>("type")
        .template field<&StatGemChooseButton::originPoint>("originPoint")
        .template field<&StatGemChooseButton::targetPoint>("targetPoint")
        .template field<&StatGemChooseButton::icon>("icon")
        .template field<&StatGemChooseButton::caption>("caption")
        .emptyInstance();
})
