/*
 * Sells the five gem kinds, with the StatGem type serving as one index into labels, animations,
 * price tags and button places. The constructor makes the parts of the tags first, then the
 * buttons that take them in, and leaves the price texts empty until updateCosts fills them. A
 * click is led from the button's name back to the type and on to the price in GameData; if the
 * gold suffices, the gem is made and set off, the price raised and the tags rewritten.
 */
#include "UIGemShop.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "framework/display/Bitmap.h"
#include "framework/assets/Assets.h"
#include "game/battle/Hero.h"
#include "game/data/GameData.h"
#include "game/floor/MapData.h"
#include "game/ui/HPMPHud.h"
#include "game/floor/StatGem.h"
#include "game/floor/MapStateLink.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/kit/HudLink.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

const char* const WELCOME = "I got the gems if you got the gold!";
// Indexed by StatGem type, like GEM_ANIMS below, so both must keep the order from TYPE_HP to
// TYPE_MAGIC.
const char* const LABELS[5] = {"HP", "MP", "Attack", "Defense", "Magic"};
// Holds the addresses of the animation references, so each one is read when a button is made and
// not when this table is set up.
const Ref<Anim>* const GEM_ANIMS[5] = {&StatGem::HP, &StatGem::MP, &StatGem::ATTACK, &StatGem::DEFENSE,
                                       &StatGem::MAGIC};
// The dearest price an Int holds in whole hundreds.
constexpr double MAX_PRICE = GameData::MAX_GEM_COST;

}  // namespace

UIGemShop::UIGemShop() : BasicWindow(WIN_WIDTH, WIN_HEIGHT) {
    // The tag sprites must exist before the loops below, which reach them through tagOf and use
    // them at once.
    for (auto* tag : {&hpCostSprite, &mpCostSprite, &attackCostSprite, &defenseCostSprite, &magicCostSprite})
        *tag = make<BitmapSprite>();

    message = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20, WELCOME, false, -1, 2, true, 0, true);
    message->set_x(static_cast<int>(winWidth * 0.5));
    message->set_y(10);
    addChild(message);

    // The texts come before the buttons because createGemButton adds them to the tags as children.
    for (int type = StatGem::TYPE_HP; type <= StatGem::TYPE_MAGIC; ++type) {
        Tag tag = tagOf(type);
        *tag.text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, "", false, -1, 2, false, -1);
        (*tag.text)->set_x(PRICE_TEXT_X);
        (*tag.text)->set_y(1);
        (*tag.sprite)->set_y(56);
    }

    for (int type = StatGem::TYPE_HP; type <= StatGem::TYPE_MAGIC; ++type) {
        auto button = createGemButton(type);
        // The buttons start at 20, 120, 220, 320 and 420. The last one ends at 500, which leaves
        // 20 free at both sides of the 520 wide window.
        button->set_x(20 + 100 * type);
        button->set_y(40);
        // The name carries the type to gemButtonClick, which turns it back into a number.
        button->set_name(std::to_string(type));
        button->addEventListener("click", Function::method<&UIGemShop::gemButtonClick>(this));
        addChild(button);
    }

    auto close = make<BasicButton>(80, 32, 0, -1, BasicButton::COLOR_BLACK, true,
                                   make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Close", false, -1, 2, true,
                                                    0, false, false, -5.0, 2, true));
    close->set_x(winWidth * 0.5 - close->buttonWidth * 0.5);
    close->set_y(winHeight - 50);
    close->addEventListener("click", Function::method<&UIGemShop::closeClick>(this));
    addChild(close);
}

int UIGemShop::nextPrice(int price) {
    // 500 becomes 750, cut to 700; 700 becomes 1050, cut to 1000. The sum is done in double and
    // capped before the cast, so a high price cannot overflow the int.
    const double raised = std::trunc(price * 1.5 / 100) * 100;
    return static_cast<int>(std::min(raised, MAX_PRICE));
}

// Returns the address, not the value, so that gemButtonClick can raise the price in place.
int* UIGemShop::priceOf(int type) {
    switch (type) {
    case StatGem::TYPE_HP: return &GameData::hpGemCost;
    case StatGem::TYPE_MP: return &GameData::mpGemCost;
    case StatGem::TYPE_ATTACK: return &GameData::attGemCost;
    case StatGem::TYPE_DEFENSE: return &GameData::defGemCost;
    case StatGem::TYPE_MAGIC: return &GameData::magGemCost;
    default: return nullptr;
    }
}

// The addresses point to this window's own fields: the constructor fills the fields through them,
// and they hold no longer than the window does.
UIGemShop::Tag UIGemShop::tagOf(int type) {
    switch (type) {
    case StatGem::TYPE_HP: return {&hpCostSprite, &hpCostText};
    case StatGem::TYPE_MP: return {&mpCostSprite, &mpCostText};
    case StatGem::TYPE_ATTACK: return {&attackCostSprite, &attackCostText};
    case StatGem::TYPE_DEFENSE: return {&defenseCostSprite, &defenseCostText};
    case StatGem::TYPE_MAGIC: return {&magicCostSprite, &magicCostText};
    default: return {nullptr, nullptr};
    }
}

void UIGemShop::welcome() { message->set_text(WELCOME); }

Ref<BasicButton> UIGemShop::createGemButton(int type) {
    auto button = make<BasicButton>(BUTTON_WIDTH, BUTTON_HEIGHT);
    auto label = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", false, -1, 2, true, 0, false, false, -5.0, 2, true);
    label->set_x(40);
    label->set_y(8);
    button->addChild(label);
    auto gem = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/treasure/statgems.png"));
    auto icon = make<framework::Bitmap>(framework::Assets::getBitmapData("assets/ui/goldIcon.png"));
    icon->set_x(0);
    icon->set_y(0);
    // For a type outside 0 to 4 this test also keeps LABELS and GEM_ANIMS from being indexed; such
    // a button gets a blank label and no tag.
    if (Tag tag = tagOf(type); tag.sprite) {
        label->set_text(LABELS[type]);
        gem->setNewAnim(*GEM_ANIMS[type]);
        (*tag.sprite)->addChild(icon);
        (*tag.sprite)->addChild(*tag.text);
        button->addChild(*tag.sprite);
    }
    gem->set_scaleX(2);
    gem->set_scaleY(2);
    // The animation's width is unscaled while the gem is drawn at double size. A frame 16 wide
    // gets x = 40 - 16 = 24 and reaches to 56, centred in the 80 wide button.
    const int frameWidth = gem->anim ? gem->anim->width : 0;
    gem->set_x(40 - frameWidth * 2 * 0.5);
    gem->set_y(20);
    button->addChild(gem);
    return button;
}

void UIGemShop::update() { message->updateTextAnim(); }

// A tag is 20 + textWidth wide, so x = 30 - textWidth * 0.5 centres it in its button: a text 40
// wide gives 10 and ends at 70. The x is set last because the short form changes the width.
void UIGemShop::updateCosts() {
    for (int type = StatGem::TYPE_HP; type <= StatGem::TYPE_MAGIC; ++type) {
        Tag tag = tagOf(type);
        // The price in full while coin and figure keep inside the button's frame, else written short
        // (9876500: 9.87M), as the bars write theirs.
        (*tag.text)->set_text(std::to_string(*priceOf(type)));
        // The limit is 80 - 12 = 68, so a figure wider than 48 pixels is shortened. At exactly 48
        // the tag starts at 6, which is the margin.
        if (PRICE_TEXT_X + (*tag.text)->textWidth > BUTTON_WIDTH - 2 * PRICE_MARGIN)
            (*tag.text)->set_text(HPMPHud::shortFigure(*priceOf(type)));
        (*tag.sprite)->set_x(30 - (*tag.text)->textWidth * 0.5);
    }
}

void UIGemShop::gemButtonClick(const Ref<framework::Event>& event) {
    // The current target is the object the listener was added to, so this is the button even if
    // the click landed on its label or gem.
    auto button = event ? event->get_currentTarget().cast<framework::DisplayObject>() : nullptr;
    if (!button) return;
    int type = -1;
    // stoi throws on a name that is no number. The -1 then makes priceOf return null, so no gem is
    // made and no price raised.
    try {
        type = std::stoi(button->get_name().str());
    } catch (const std::exception&) {
        type = -1;
    }
    int* price = priceOf(type);
    const int cost = price ? *price : 0;
    // Nothing has been changed up to here, so a refusal leaves gold, prices and tags as they were.
    // Gold equal to the price is enough.
    if (GameData::gold < cost) {
        message->set_text("Sorry, you're gonna need more gold!");
        return;
    }
    GameData::loseGold(cost);
    Audio::playSound("buy");

    auto* state = MapStateLink::current();
    if (Ref<Hero> hero = state ? state->heroSprite().cast<Hero>() : nullptr; hero && price) {
        MapData* floor = state->currentMapData();
        Tile* tile = floor ? floor->tileAt(hero->lev_x, hero->lev_y) : nullptr;
        auto gem = make<StatGem>(tile, type);
        gem->bought = true;
        state->boughtGemList().push_back(gem);
        // Under the hero's own parent the gem shares the hero's coordinates; it is on the display
        // before activate runs.
        if (auto holder = hero->get_parent()) holder->addChild(gem);
        gem->activate();
    }

    message->set_text("Thanks a lot!");
    // Raised after the payment, so this purchase costs the old price. The new one is written to
    // GameData and thus outlasts the window.
    if (price) *price = nextPrice(*price);
    updateCosts();
}

void UIGemShop::closeClick(const Ref<framework::Event>&) {
    HudLink::get().closeWindow(HudWindow::GemShop);
}

}  // namespace game

using game::UIGemShop;

RUNTIME_DEFINE_CLASS(UIGemShop, "UIGemShop", game::BasicWindow, (auto& b) {
    b.template field<&UIGemShop::hpCostSprite>("hpCostSprite")
        .template field<&UIGemShop::mpCostSprite>("mpCostSprite")
        .template field<&UIGemShop::attackCostSprite>("attackCostSprite")
        .template field<&UIGemShop::defenseCostSprite>("defenseCostSprite")
        .template field<&UIGemShop::magicCostSprite>("magicCostSprite")
        .template field<&UIGemShop::hpCostText>("hpCostText")
        .template field<&UIGemShop::mpCostText>("mpCostText")
        .template field<&UIGemShop::attackCostText>("attackCostText")
        .template field<&UIGemShop::defenseCostText>("defenseCostText")
        .template field<&UIGemShop::magicCostText>("magicCostText")
        .template field<&UIGemShop::message>("message")
        .template method<&UIGemShop::welcome>("welcome")
        .template method<&UIGemShop::update>("update")
        .template method<&UIGemShop::updateCosts>("updateCosts")
        .template method<&UIGemShop::gemButtonClick>("gemButtonClick")
        .template method<&UIGemShop::closeClick>("closeClick")
        .emptyInstance();
})
