#include "UILevelUp.h"

#include <cmath>
#include <numbers>
#include <string>

#include "GameWindows.h"
#include "UI.h"
#include "game/ui/StatGemChooseButton.h"
#include "framework/events/MouseEvent.h"
#include "game/floor/MapStateLink.h"
#include "game/battle/Hero.h"
#include "game/floor/StatGem.h"
#include "game/data/GameData.h"
#include "game/core/Place.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/kit/TweenProps.h"
#include "tween/Tweener.h"
#include "tween/easing/Cubic.h"
#include "tween/easing/Linear.h"
#include "tween/easing/Quint.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

UILevelUp::UILevelUp(UI& ui) : UIPart(ui) {}

void UILevelUp::createStatChooseMenu(bool firstTime) {
    if (firstTime) {
        ui.statChooseMenu = make<BitmapSprite>();
        chooseIcons.clear();
        for (int type = StatGem::TYPE_HP; type <= StatGem::TYPE_MAGIC; ++type) {
            auto button = make<StatGemChooseButton>(type);
            button->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::statChooseButtonClick>(&ui));
            chooseIcons.push_back(button);
            ui.statChooseMenu->addChild(button);
        }
        ui.chooseMenuInstructions =
            make<TextSprite>(TextSprite::MEDIEVAL_SANS_20, "Choose a bonus!", false, -1, 2, true, 0, true);
        ui.chooseMenuLevelUpText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW, "LEVEL UP!", false, -1, 2,
                                                 true, 0, true, true, -5.0, 1);
        ui.welcomeToLevelText =
            make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2, true, 0, true, true, -3.0, 1);
        for (const SpriteRef& text : {SpriteRef(ui.chooseMenuInstructions), SpriteRef(ui.chooseMenuLevelUpText),
                                      SpriteRef(ui.welcomeToLevelText)})
            ui.statChooseMenu->addChild(text);
    }
    // The ring: a half circle of radius 100 from the left over the top to the right, around a
    // point half a tile above the centre of the game area.
    const double ox = centerX(), oy = centerY() - C::TILE_SIZE * 0.5;
    for (std::size_t i = 0; i < chooseIcons.size(); ++i) {
        auto button = chooseIcons[i];
        const double a = std::numbers::pi + static_cast<double>(i) * std::numbers::pi / 4;
        const double hw = button->buttonWidth * 0.5, hh = button->buttonHeight * 0.5;
        button->originPoint = make<framework::Point>(ox - hw, oy - hh);
        button->targetPoint = make<framework::Point>(ox + 100 * std::cos(a) - hw, oy + 100 * std::sin(a) - hh);
    }
    ui.chooseMenuInstructions->set_x(centerX());
    ui.chooseMenuInstructions->set_y(centerY() + 30);
    ui.chooseMenuLevelUpText->set_x(centerX());
    ui.chooseMenuLevelUpText->set_y(centerY() - 210);
    ui.welcomeToLevelText->set_x(centerX());
    ui.welcomeToLevelText->set_y(centerY() - 180);
}

void UILevelUp::placeRing() {
    if (!ui.statChooseMenu) return;
    ui.createStatChooseMenu(false);
    if (!ui.chooseMenuOpen) return;
    // A flight under way ends where the new size puts it.
    for (const auto& button : chooseIcons) {
        ::tween::Tweener::stop(button);
        button->set_x(button->targetPoint->x);
        button->set_y(button->targetPoint->y);
    }
}

void UILevelUp::showStatChooseMenu(const SpriteRef& gem) {
    // A ring still fading out from the last choice is whole again before it shows.
    stopFadeOut();
    // The cover lies right under the ring.
    showOverBlack(0.5);
    if (!ui.statChooseMenu) ui.createStatChooseMenu(true);
    GameWindows::place(ui, HudWindow::LevelUp);
    ui.addOver(ui.statChooseMenu);
    // Shown again in place for the next level, its choices fly out anew: a new entrance.
    ui.hud().comesIn(ui.statChooseMenu);
    ui.chooseGem = gem;
    ui.chooseMenuOpen = true;
    ui.chooseMenuInstructions->set_text(ui.chooseMenuInstructions->text);
    const bool levelUp = !gem;
    if (levelUp) {
        ui.chooseMenuLevelUpText->set_text(ui.chooseMenuLevelUpText->text);
        ui.welcomeToLevelText->set_text("Welcome to level " + std::to_string(GameData::level) + "!");
    }
    ui.chooseMenuLevelUpText->set_visible(levelUp);
    ui.welcomeToLevelText->set_visible(levelUp);
    for (const auto& icon : chooseIcons) {
        auto button = icon;
        button->set_x(button->originPoint->x);
        button->set_y(button->originPoint->y);
        if (auto actuator = ::tween::Tweener::tween(
                button, 0.6, TweenProps::of({{"x", button->targetPoint->x}, {"y", button->targetPoint->y}}))) {
            actuator->ease(::tween::Quint::get_easeOut());
            button->tween(actuator);
        }
    }
}

void UILevelUp::closeStatChooseMenu() {
    stopFadeOut();
    if (auto fade = coverFade) ui.coverFades().cancel(fade);
    coverFade = nullptr;
    ui.overBlack->set_visible(false);
    removeFrom(ui.overLayer, ui.statChooseMenu);
    ui.chooseMenuOpen = false;
    G::pauseGame.release(Lock::Holder::LevelUpRing);
}

void UILevelUp::fadeOutStatChooseMenu() {
    ui.chooseMenuOpen = false;
    ui.statChooseMenu->set_mouseChildren(false);
    runtime::Weak<UI> self(&ui);
    ringFade = ::tween::Tweener::tween(ui.statChooseMenu, FADE_OUT_SECONDS, TweenProps::of({{"alpha", 0}}));
    if (ringFade) {
        ringFade->ease(::tween::Linear::get_easeNone());
        ringFade->onComplete(Function::of([self] {
            if (auto ui = self.lock()) ui->levelUp().ringFadedOut();
        }));
    }
    // Hidden at the end only while the fade is still this ring's: a window that shows the cover
    // meanwhile stops or overwrites it.
    coverFade = ui.coverFades().fade(ui.overBlack, FADE_OUT_SECONDS, TweenProps::of({{"alpha", 0}}),
                                     ::tween::Linear::get_easeNone(), Function::of([self] {
                                         if (auto ui = self.lock()) ui->levelUp().coverFadedOut();
                                     }));
}

void UILevelUp::endFadeOut() {
    // Stopped completed: each one's end runs, unless another user of the cover has ended it.
    if (auto fade = ringFade) ::tween::Tweener::stop(fade, runtime::Value(), true);
    if (auto fade = coverFade) ::tween::Tweener::stop(fade, runtime::Value(), true);
}

void UILevelUp::stopFadeOut() {
    if (auto fade = ringFade) ::tween::Tweener::stop(fade, runtime::Value(), false, false);
    ringFade = nullptr;
    if (!ui.statChooseMenu) return;
    ui.statChooseMenu->set_alpha(1);
    ui.statChooseMenu->set_visible(true);
    ui.statChooseMenu->set_mouseChildren(true);
}

void UILevelUp::ringFadedOut() {
    removeFrom(ui.overLayer, ui.statChooseMenu);
    stopFadeOut();
}

void UILevelUp::coverFadedOut() {
    coverFade = nullptr;
    ui.overBlack->set_visible(false);
}

void UILevelUp::updateChooseMenu() {
    ui.chooseMenuInstructions->updateTextAnim();
    ui.chooseMenuLevelUpText->updateTextAnim();
    ui.welcomeToLevelText->updateTextAnim();
}

void UILevelUp::statChooseButtonClick(const EventRef& event) {
    auto button = event ? event->get_currentTarget().cast<StatGemChooseButton>() : nullptr;
    if (!button || !ui.chooseMenuOpen) return;
    G::pauseGame.release(Lock::Holder::LevelUpRing);
    fadeOutStatChooseMenu();
    if (ui.chooseGem) {
        if (auto gem = ui.chooseGem.cast<StatGem>()) gem->statChosen(button->type);
        return;
    }
    ui.updateHPMPExp();
    GameData::gainStatBonus(button->type);
    UI::showSkillPointsAnim();
    GameData::checkForLevelUp();
    ::tween::Tweener::tween(ui.skillPointsButton, 0.5,
                            TweenProps::of({{"x", Game::gameWidth - ui.skillPointsButton->buttonWidth}}));
    ui.skillPointsShowTime = UI::SKILL_POINTS_BUTTON_TIME;
}

void UILevelUp::showSkillPointsAnim() {
    auto* state = MapStateLink::current();
    Ref<BitmapSprite> hero = state ? state->heroSprite() : nullptr;
    Ref<BitmapSprite> canvas = state ? state->mapCanvasSprite() : nullptr;
    if (!hero || !canvas) return;
    auto text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE,
                                 "Skill Points + " + std::to_string(GameData::skillPointsPerLevel), false, -1, 2, true,
                                 -1, false, false, -5.0, 2, true);
    Place::putOver(text, hero, Hero::IDLE_DOWN->width * 0.5, -20, canvas);
    if (auto actuator =
            ::tween::Tweener::tween(text, 3, TweenProps::of({{"y", text->get_y() - 40}, {"alpha", 0}}))) {
        actuator->ease(::tween::Cubic::get_easeOut());
        text->tween(actuator);
    }
    state->menuEffectList().push_back(text);
}

void UILevelUp::skillPointsButtonClick(const EventRef&) {
    // The tree may open over the menu, as from the equipment tab, but not over another window that
    // pauses the map, nor while the menu lock is held (a scene, a floor change, its own fade).
    const bool onlyTheMenu = ui.menuOpen && G::pauseGame.heldOnlyBy(Lock::Holder::Inventory);
    if (G::disableMenu || (G::pauseGame && !onlyTheMenu)) return;
    // The black goes over everything and takes the clicks while it darkens; the map stops from
    // its first frame and no menu opens under it: the skill tree it leads to is the next window
    // (an obvious fault otherwise: the hero walked on into a gem, the stairs, a monster or a
    // forge, and their windows opened under the tree).
    showOverBlack(0);
    G::disableMenu.hold(Lock::Holder::SkillTreeFade);
    G::pauseGame.hold(Lock::Holder::SkillTreeFade);
    runtime::Weak<UI> self(&ui);
    ui.coverFades().fade(ui.overBlack, 0.4, TweenProps::of({{"alpha", 1}}), ::tween::Linear::get_easeNone(), nullptr,
                         Function::of([self] {
                             if (auto ui = self.lock()) ui->openSkillTree(true);
                             G::disableMenu.release(Lock::Holder::SkillTreeFade);
                             G::pauseGame.release(Lock::Holder::SkillTreeFade);
                         }));
}

void UILevelUp::hideSkillPointsButton() {
    ::tween::Tweener::tween(ui.skillPointsButton, 0.5, TweenProps::of({{"x", Game::gameWidth}}));
    ui.skillPointsShowTime = 0;
}

}  // namespace game
