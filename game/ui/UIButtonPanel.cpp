/*
 * Builds a column of menu buttons and turns clicks on them into window changes. The constructor
 * stacks the buttons from the bottom edge upwards and gives the close button the height left at
 * the top. A click on a tab button goes through openTab, which first moves the highlight with
 * selectTab and then asks Game::ui for the window. buttonOfTab ties window numbers to buttons for
 * both the old and the new selection, so a new tab needs a case there as well as a click handler.
 */
#include "UIButtonPanel.h"

#include "game/root/UI.h"
#include "framework/geom/Rectangle.h"
#include "framework/assets/Assets.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

// The panel's buttons are all made here, so their constructor arguments differ in size and colour
// only.
Ref<BasicButton> tabButton(int width, int height, int color = BasicButton::COLOR_BLACK) {
    return make<BasicButton>(width, height, 0, -1, color, true);
}

// A picture (or a cut of it) as the button's icon, centred on the button by the cut's size.
Ref<BitmapSprite> iconOn(const Ref<BasicButton>& button, const Ref<framework::BitmapData>& picture,
                         const Ref<framework::Rectangle>& cut = nullptr) {
    // The cut's size is used because a sheet may hold several icons, and centring by the whole
    // sheet would push the icon off centre. A 45 wide cut on a 100 wide button gets x = 27, from
    // 27.5 truncated. With neither cut nor picture the size counts as 0, which puts the icon's
    // origin at the button's centre.
    auto icon = make<BitmapSprite>(picture);
    if (cut) icon->set_scrollRect(cut);
    const int w = cut ? static_cast<int>(cut->width) : (picture ? picture->get_width() : 0);
    const int h = cut ? static_cast<int>(cut->height) : (picture ? picture->get_height() : 0);
    icon->set_x(static_cast<int>((button->buttonWidth - w) * 0.5));
    icon->set_y(static_cast<int>((button->buttonHeight - h) * 0.5));
    button->addChild(icon);
    button->icon = icon;
    return icon;
}

}  // namespace

UIButtonPanel::UIButtonPanel(int width, int height) {
    // Integer division drops the remainder, which ends up in the close button. For a height of
    // 500, tabH is 83, the two taller tabs are 124 each, and 86 pixels stay free at the top.
    const int tabH = height / 6;
    const int half = static_cast<int>(width * 0.5);

    bestiaryButton = tabButton(half, tabH);
    bestiaryButton->set_y(height - bestiaryButton->buttonHeight);
    // One sheet serves two buttons: the gear is cut from x 0 to 46, the book from 46 to 91.
    auto pages = PixelSmoother::smoothAsset("assets/ui/settingsBestiary.png");
    book = iconOn(bestiaryButton, pages, make<framework::Rectangle>(46, 0, 45, 48));
    bestiaryButton->addEventListener("click", Function::method<&UIButtonPanel::bestiaryClick>(this));

    settingsButton = tabButton(half, tabH);
    settingsButton->set_x(bestiaryButton->buttonWidth);
    settingsButton->set_y(height - settingsButton->buttonHeight);
    gear = iconOn(settingsButton, pages, make<framework::Rectangle>(0, 0, 46, 48));
    settingsButton->addEventListener("click", Function::method<&UIButtonPanel::settingsClick>(this));

    statsButton = tabButton(width, tabH);
    statsButton->set_y(height - 2 * tabH);
    statsIcon = iconOn(statsButton, PixelSmoother::smoothAsset("assets/ui/statsButtonIcon.png"));
    statsButton->addEventListener("click", Function::method<&UIButtonPanel::statsClick>(this));

    craftingButton = tabButton(width, static_cast<int>(tabH * 1.5));
    craftingButton->set_y(height - 2 * tabH - craftingButton->buttonHeight);
    craftIcon = iconOn(craftingButton, PixelSmoother::smoothAsset("assets/ui/craftButton.png"));
    craftingButton->addEventListener("click", Function::method<&UIButtonPanel::craftClick>(this));

    // The space below this line holds two tabs of one and a half heights and two rows of one
    // height. For a height of 480 that is 480 - 2 * (120 + 80) = 80, so equipment spans 80 to 200
    // and crafting starts at 200.
    const int tabsTop = height - 2 * (craftingButton->buttonHeight + tabH);
    equipmentButton = tabButton(width, static_cast<int>(tabH * 1.5));
    equipmentButton->set_y(tabsTop);
    equipIcon = iconOn(equipmentButton, framework::Assets::getBitmapData("assets/ui/equipButton.png"));
    equipmentButton->addEventListener("click", Function::method<&UIButtonPanel::equipClick>(this));

    closeButton = tabButton(width, tabsTop, BasicButton::COLOR_RED);
    closeText = iconOn(closeButton, framework::Assets::getBitmapData("assets/ui/backButton.png"));
    closeButton->addEventListener("click", Function::method<&UIButtonPanel::closeClick>(this));

    for (const Ref<BasicButton>& button :
         {bestiaryButton, settingsButton, statsButton, craftingButton, equipmentButton, closeButton})
        addChild(button);
    // Off mobile the icons start half transparent; on mobile this step leaves their alpha alone.
    if (!Game::mobile)
        for (const Ref<BitmapSprite>& icon : {book, gear, closeText, equipIcon, craftIcon, statsIcon}) icon->set_alpha(0.5);
}

// The stats button stands for the loot window, matching statsClick. A number without a button
// gives null, which selectTab has to check for.
Ref<BasicButton> UIButtonPanel::buttonOfTab(int tab) const {
    switch (tab) {
        case UI::WIN_EQUIPMENT: return equipmentButton;
        case UI::WIN_CRAFTING: return craftingButton;
        case UI::WIN_LOOT: return statsButton;
        case UI::WIN_SETTINGS: return settingsButton;
        case UI::WIN_BESTIARY: return bestiaryButton;
        default: return nullptr;
    }
}

// The old button is deselected before the new one is selected, so choosing the current tab again
// still leaves it highlighted. The number is stored even when no button belongs to it, and the
// next call then has nothing to deselect.
void UIButtonPanel::selectTab(int tab) {
    if (auto previous = buttonOfTab(selectedTab)) previous->deselect();
    if (auto next = buttonOfTab(tab)) {
        selectedButton = next;
        next->select();
    }
    selectedTab = tab;
}

// Without a Game::ui the highlight still moves, but no window opens.
void UIButtonPanel::openTab(int tab) {
    selectTab(tab);
    if (Game::ui) Game::ui->openWindow(tab);
}

void UIButtonPanel::bestiaryClick(const EventRef&) { openTab(UI::WIN_BESTIARY); }
void UIButtonPanel::settingsClick(const EventRef&) { openTab(UI::WIN_SETTINGS); }
void UIButtonPanel::statsClick(const EventRef&) { openTab(UI::WIN_LOOT); }
void UIButtonPanel::equipClick(const EventRef&) { openTab(UI::WIN_EQUIPMENT); }
void UIButtonPanel::craftClick(const EventRef&) { openTab(UI::WIN_CRAFTING); }

// Closing does not touch the selection here; selectedTab changes only through selectTab.
void UIButtonPanel::closeClick(const EventRef&) {
    if (Game::ui) Game::ui->closeMenu();
}

}  // namespace game

using game::UIButtonPanel;

// The picture fields, openTab and buttonOfTab are not registered by name. Renaming a registered
// member in C++ leaves its string name as it is, so lookups by that string depend on the text
// here.
RUNTIME_DEFINE_CLASS(UIButtonPanel, "UIButtonPanel", game::BitmapSprite, (auto& b) {
    b.template field<&UIButtonPanel::closeButton>("closeButton")
        .template field<&UIButtonPanel::equipmentButton>("equipmentButton")
        .template field<&UIButtonPanel::craftingButton>("craftingButton")
        .template field<&UIButtonPanel::statsButton>("statsButton")
        .template field<&UIButtonPanel::bestiaryButton>("bestiaryButton")
        .template field<&UIButtonPanel::settingsButton>("settingsButton")
        .template field<&UIButtonPanel::selectedTab>("selectedTab")
        .template field<&UIButtonPanel::selectedButton>("selectedButton")
        .template method<&UIButtonPanel::bestiaryClick>("bestiaryClick")
        .template method<&UIButtonPanel::settingsClick>("settingsClick")
        .template method<&UIButtonPanel::statsClick>("statsClick")
        .template method<&UIButtonPanel::equipClick>("equipClick")
        .template method<&UIButtonPanel::craftClick>("craftClick")
        .template method<&UIButtonPanel::closeClick>("closeClick")
        .template method<&UIButtonPanel::selectTab>("selectTab")
        .emptyInstance();
})
