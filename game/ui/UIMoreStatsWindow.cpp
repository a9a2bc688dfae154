/*
 * Shows a column of the hero's figures and a button that closes the window through the HUD link.
 * The constructor builds the rows from one table, which ties each label and icon to the member
 * that will hold the value's text. Those texts stay empty until update() copies the current
 * figures from GameData. Nothing here listens for changes, so update() has to be called whenever
 * the window should show new figures.
 */
#include "UIMoreStatsWindow.h"

#include <cmath>
#include <string>

#include "game/core/F.h"
#include "game/kit/HudLink.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/kit/BasicButton.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"

namespace game {

using runtime::make;
using runtime::Ref;

UIMoreStatsWindow::UIMoreStatsWindow() : BasicWindow(370, 480, true, 0) {
    auto title = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "More Stats", false, -1, 2, true, 0, false,
                                  false, -5.0, 2, true);
    title->set_x(static_cast<int>(winWidth * 0.5));
    title->set_y(15);
    addChild(title);

    // One row of the table. value refers to the window's own member, so assigning through it in
    // the loop fills dodgeText and the others; the array being const does not prevent that, as
    // const does not reach through a reference.
    struct Row {
        const char* label;
        const Enchantment::Rect& icon;
        Ref<TextSprite>& value;
    };
    // The order here is the order on screen. A new figure needs an entry here, a member, its
    // registration below and a line in update(), which expects each text to exist.
    const Row rows[] = {{"Dodge Chance:", Enchantment::ICON_DODGE, dodgeText},
                        {"Critical Hit Chance:", Enchantment::ICON_CRIT, critText},
                        {"Item Drop Chance:", Enchantment::ICON_DROP, dropText},
                        {"Gold Bonus:", Enchantment::ICON_GOLD, goldText},
                        {"Exp Bonus:", Enchantment::ICON_EXP, expText},
                        {"Insta-Kill Chance:", Enchantment::ICON_KILL, killText},
                        {"HP Regen:", Enchantment::ICON_HPREGEN, hpRegenText},
                        {"MP Regen:", Enchantment::ICON_MPREGEN, mpRegenText},
                        {"Bleed:", Enchantment::ICON_BLEED, bleedText},
                        {"Decimate:", Enchantment::ICON_LIFEDRAIN, lifedrainText},
                        {"Crafted Potion Duration:", Enchantment::ICON_POTION_DURATION, potionDurationText},
                        {"Potion Efficiency:", Enchantment::ICON_POTION_EFFICIENCY, potionEfficiencyText}};
    // One sheet serves all the rows; each icon shows its own part of it through a scroll
    // rectangle.
    auto sheet = PixelSmoother::smoothAsset("assets/ui/skillIcons.png");
    int y = 50;
    for (const Row& row : rows) {
        auto icon = make<framework::Bitmap>(sheet);
        // Cloned so that the bitmap does not share the rectangle kept in Enchantment. Without a
        // rectangle the row's bitmap is left uncropped.
        if (row.icon) icon->set_scrollRect(row.icon->clone());
        icon->set_x(35);
        icon->set_y(y);
        addChild(icon);
        auto label = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, row.label, false, -1, 2, false, 0, false,
                                      false, -5.0, 2, true);
        label->set_x(35 + 30);
        label->set_y(y + 7);
        addChild(label);
        row.value = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "");
        row.value->set_x(260);
        row.value->set_y(label->get_y());
        addChild(row.value);
        // The last of the twelve rows starts at 50 + 11 * 30 = 380. The close button, 32 high,
        // starts at 480 - 32 - 15 = 433, so a further row from 410 to 440 would run into it.
        y += 30;
    }

    auto close = make<BasicButton>(
        80, 32, 0, -1, BasicButton::COLOR_BLACK, true,
        make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Close", false, -1, 2, true, 0, false, false, -5.0, 2,
                         true));
    close->set_x(winWidth * 0.5 - close->buttonWidth * 0.5);
    close->set_y(winHeight - close->buttonHeight - 15);
    close->addEventListener("click", runtime::Function::method<&UIMoreStatsWindow::closeClick>(this));
    addChild(close);
}

// Only replaces the words of texts the constructor made, so it can be called any number of times.
void UIMoreStatsWindow::update() {
    auto percent = [](int value) { return std::to_string(value) + "%"; };
    dodgeText->set_text(percent(GameData::dodgeChance));
    critText->set_text(percent(GameData::critChance));
    dropText->set_text(percent(GameData::dropBonus));
    // The multipliers are whole percentages with 100 as the neutral value, and the row shows only
    // the part above it: 125 reads "25%" and 100 reads "0%".
    goldText->set_text(percent(GameData::goldMultiplier - 100));
    expText->set_text(percent(GameData::expMultiplier - 100));
    killText->set_text(percent(GameData::killChance));
    hpRegenText->set_text(F::plus(GameData::hpRegen));
    mpRegenText->set_text(F::plus(GameData::mpRegen));
    bleedText->set_text(std::to_string(GameData::bleed));
    lifedrainText->set_text(std::to_string(GameData::lifeDrain));
    // The plural "s" is added from 2 upward: "1 battle", "3 battles".
    potionDurationText->set_text(std::to_string(GameData::potionDuration) + " battle" +
                                 (GameData::potionDuration > 1 ? "s" : ""));
    // A factor is turned into a percentage and rounded to the nearest whole number. Adding 0.5
    // before the floor matters because a product such as 114.99999 would otherwise be cut to 114
    // and not shown as 115.
    potionEfficiencyText->set_text(
        percent(static_cast<int>(std::floor(GameData::potionEfficiency * 100 + 0.5))));
}

void UIMoreStatsWindow::closeClick(const Ref<framework::Event>&) {
    // The window only asks to be closed and changes nothing itself.
    HudLink::get().closeWindow(HudWindow::MoreStats);
}

}  // namespace game

using game::UIMoreStatsWindow;

RUNTIME_DEFINE_CLASS(UIMoreStatsWindow, "UIMoreStatsWindow", game::BasicWindow, (auto& b) {
    b.template field<&UIMoreStatsWindow::dodgeText>("dodgeText")
        .template field<&UIMoreStatsWindow::critText>("critText")
        .template field<&UIMoreStatsWindow::dropText>("dropText")
        .template field<&UIMoreStatsWindow::goldText>("goldText")
        .template field<&UIMoreStatsWindow::expText>("expText")
        .template field<&UIMoreStatsWindow::killText>("killText")
        .template field<&UIMoreStatsWindow::hpRegenText>("hpRegenText")
        .template field<&UIMoreStatsWindow::mpRegenText>("mpRegenText")
        .template field<&UIMoreStatsWindow::bleedText>("bleedText")
        .template field<&UIMoreStatsWindow::lifedrainText>("lifedrainText")
        .template field<&UIMoreStatsWindow::potionDurationText>("potionDurationText")
        .template field<&UIMoreStatsWindow::potionEfficiencyText>("potionEfficiencyText")
        .template method<&UIMoreStatsWindow::update>("update")
        .template method<&UIMoreStatsWindow::closeClick>("closeClick")
        .emptyInstance();
})
