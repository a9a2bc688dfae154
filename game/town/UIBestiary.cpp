/*
 * Builds a monster record above a scrolling strip and refills it as monsters are picked. The
 * constructor makes the holders, icons and empty texts once; the strip then calls selectMonster
 * and deselectMonster, which fill, move, show or hide those parts. The monster's picture is the
 * exception, made anew for each selection and destroyed with it. Filling runs in a fixed order: a
 * text is set first, and its new width then places what stands to its right. The picture, element
 * rows and weakness box come from static helpers of EnemyDetailsWindow.
 */
#include "UIBestiary.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/assets/Assets.h"
#include "framework/geom/Rectangle.h"
#include "game/core/F.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/ui/EnemyDetailsWindow.h"

namespace game {

using framework::Bitmap;
using framework::Rectangle;
using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

// The window follows the game size but stops at 960 by 540: a 1280 by 500 game gives 960 by 500.
int windowWidth() { return F::trunc(std::min(static_cast<double>(Game::gameWidth), 960.0)); }
int windowHeight() { return F::trunc(std::min(static_cast<double>(Game::gameHeight), 540.0)); }

// Positions the child before attaching it and returns it with its own type, so a part can be made,
// placed and stored in one expression.
template <class Parent, class T>
Ref<T> place(const Ref<Parent>& parent, Ref<T> child, double x, double y) {
    child->set_x(x);
    child->set_y(y);
    parent->addChild(child);
    return child;
}

UIBestiary::HolderRef holderAt(const Ref<framework::Sprite>& parent, double x, double y) {
    return place(parent, make<BitmapSprite>(), x, y);
}

UIBestiary::TextRef text(const Ref<SpriteFont>& font, int kerning = 0) {
    return make<TextSprite>(font, "", false, -1, 2, false, kerning);
}

UIBestiary::TextRef cachedText(const Ref<SpriteFont>& font, const char* value, bool centered) {
    return make<TextSprite>(font, value, false, -1, 2, centered, 0, false, false, -5.0, 2, true);
}

// The sheet stacks 20-pixel cells downwards and the scroll rectangle shows one of them: cellY 0
// serves the attack line's icon, 20 the defence icon.
Ref<Bitmap> statIcon(double cellY) {
    auto icon = make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/statIconsSmall.png"));
    icon->set_scrollRect(make<Rectangle>(0, cellY, 20, 20));
    return icon;
}

std::string decimal(int value) { return std::to_string(value); }

}  // namespace

UIBestiary::UIBestiary() : BasicWindow(windowWidth(), windowHeight(), true, ALL_SIDES) {
    Ref<framework::Sprite> self(this);
    // A winWidth of 960 and a winHeight of 540 leave 840 by 360 for the layout.
    areaWidth = winWidth - 120;
    areaHeight = winHeight - 180;
    place(self, cachedText(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Bestiary", true), F::trunc(areaWidth * 0.5), 10);
    // Twenty pixels stay free at either side, and the strip's foot rests on the bottom of the free
    // area.
    monsterScroller = place(self,
                            make<MonsterScroller>(areaWidth - 40, Function::method<&UIBestiary::selectMonster>(this),
                                                  Function::method<&UIBestiary::deselectMonster>(this)),
                            20, areaHeight - MonsterScroller::SCROLLER_HEIGHT);
    // Everything about the monster hangs below this holder, so one visibility flag hides the whole
    // record.
    enemyDetails = holderAt(self, 0, 0);
    enemyDetails->set_visible(false);
    picHolder = holderAt(enemyDetails, 10, 10);

    basicDetailsHolder = holderAt(enemyDetails, 0, 10);
    nameText = place(basicDetailsHolder, text(TextSprite::MEDIEVAL_SANS_14_OUTLINE), 0, -4);
    place(basicDetailsHolder, make<Bitmap>(framework::Assets::getBitmapData("assets/ui/heartIcon.png")), 0, 20);
    hpText = place(basicDetailsHolder, text(TextSprite::MEDIEVAL_SANS_14_OUTLINE, -1), 16, 18);
    // The rows hang on one another: hpText at y 18 puts the gold and XP holders at 17, their
    // figures (1 further down) level with it at 18, and the attack line at 37.
    goldHolder = holderAt(basicDetailsHolder, 0, hpText->get_y() - 1);
    place(goldHolder, make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/goldIcon.png")), 0, 0);
    goldText = place(goldHolder, text(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, -1), 20, 1);
    expHolder = holderAt(basicDetailsHolder, 120, goldHolder->get_y());
    auto xpCaption = place(expHolder, cachedText(TextSprite::MEDIEVAL_SANS_14, "XP:", false), 0, 0);
    expText = place(expHolder, text(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, -1), xpCaption->textWidth + 3,
                    goldText->get_y());
    combatStatsHolder = holderAt(basicDetailsHolder, 0, goldHolder->get_y() + 20);
    elemStatsHolder = holderAt(basicDetailsHolder, 0, -ELEM_VERT_SPACING);

    allAttackHolder = holderAt(elemStatsHolder, 0, 0);
    place(combatStatsHolder, statIcon(0), 0, 0);
    attackText = place(combatStatsHolder, text(TextSprite::MEDIEVAL_SANS_14), 25, 4);
    // This x is provisional; selectMonster recomputes it from the width of the attack column.
    allDefenseHolder = holderAt(elemStatsHolder, 60, 0);
    defenseIcon = place(combatStatsHolder, statIcon(20), EnemyDetailsWindow::DEFENSE_COLUMN_X, 0);
    defenseText = place(combatStatsHolder, text(TextSprite::MEDIEVAL_SANS_14), defenseIcon->get_x() + 25, 4);
    EnemyDetailsWindow::createElementRows(allAttackHolder, true, attHolders, attTexts);
    EnemyDetailsWindow::createElementRows(allDefenseHolder, false, defHolders, defTexts);

    weaknessHolder = holderAt(combatStatsHolder, 0, 0);
    EnemyDetailsWindow::createWeaknessBox(weaknessHolder, weaknessNoneText, weaknessIcon);
}

// monsterPic is null until a monster is picked and again after deselectMonster, hence the check.
void UIBestiary::update() {
    monsterScroller->update();
    if (monsterPic) monsterPic->updateAnim();
}

// data must not be null. Each figure's text is set before its textWidth is read; reordering these
// lines would place parts by the previous monster's widths.
void UIBestiary::selectMonster(const Ref<MonsterData>& data) {
    // Clears the former picture, which would otherwise stay in picHolder under the new one. It
    // also hides the record, so showing it has to come afterwards.
    deselectMonster();
    enemyDetails->set_visible(true);

    monsterPic = EnemyDetailsWindow::createMonsterPic(*data);
    const double picW = EnemyDetailsWindow::picSize(monsterPic)[0];
    place(picHolder, monsterPic, 0, 0);

    hpText->set_text(decimal(data->maxHP));
    goldText->set_text(decimal(data->gold));
    // With hpText at x 16 and 30 wide, gold starts at 56. A gold figure 25 wide then puts XP at
    // 111, 10 past the figure's end, since goldText itself starts 20 into its holder.
    goldHolder->set_x(hpText->get_x() + hpText->textWidth + 10);
    expText->set_text(decimal(data->exp));
    expHolder->set_x(goldHolder->get_x() + goldText->textWidth + 30);

    attackText->set_text(decimal(data->attack));
    defenseText->set_text(decimal(data->defense));
    // The shield and the element columns move right of the widest figure before them, as in battle.
    defenseIcon->set_x(std::max(static_cast<double>(EnemyDetailsWindow::DEFENSE_COLUMN_X),
                                attackText->get_x() + attackText->textWidth + EnemyDetailsWindow::COLUMN_GAP));
    defenseText->set_x(defenseIcon->get_x() + 25);
    weaknessHolder->set_x(defenseText->get_x() + defenseText->textWidth + 10);

    basicDetailsHolder->set_x(picW + 20);
    nameText->set_text(data->name);
    // The columns stand right of the name, the attack/defence/weakness line and the HP, gold and
    // XP line, whose figures grow with new game plus.
    const double xpLineEnd = expHolder->get_x() + expText->get_x() + expText->textWidth;
    // With a name 80 wide, the weakness box at 130 and the XP line ending at 160, the candidates
    // are 93, 170 and 160, so the columns start at 180.
    elemStatsHolder->set_x(std::max({static_cast<double>(std::max(nameText->textWidth, 93)),
                                     combatStatsHolder->get_x() + weaknessHolder->get_x() + 40, xpLineEnd}) +
                           10);

    // The rows must hold this monster's values before columnWidth measures their texts below.
    EnemyDetailsWindow::showElementRows(EnemyDetailsWindow::attackValues(*data), true, attHolders, attTexts);
    EnemyDetailsWindow::showElementRows(EnemyDetailsWindow::defenseValues(*data), false, defHolders, defTexts);
    EnemyDetailsWindow::showWeakness(data->weak, weaknessNoneText, weaknessIcon);
    allDefenseHolder->set_x(std::max(static_cast<double>(EnemyDetailsWindow::DEFENSE_COLUMN_X),
                                     EnemyDetailsWindow::columnWidth(nullptr, attTexts) + EnemyDetailsWindow::COLUMN_GAP));
    const double columnsEnd = allDefenseHolder->get_x() + std::max(60.0, EnemyDetailsWindow::columnWidth(nullptr, defTexts));

    enemyDetails->set_x(F::trunc(areaWidth * 0.5 - (elemStatsHolder->get_x() + columnsEnd) * 0.5));
    enemyDetails->set_y(30);
}

// Also runs at the start of each selection, so it must cope with an empty picHolder. Dropping
// monsterPic keeps update from animating a destroyed picture.
void UIBestiary::deselectMonster() {
    enemyDetails->set_visible(false);
    picHolder->destroyAndRemoveChildren();
    monsterPic = nullptr;
}

}  // namespace game

using game::UIBestiary;

// The registered names are plain strings, separate from the C++ identifiers: renaming a member
// does not change the name it is registered under.
RUNTIME_DEFINE_CLASS(UIBestiary, "UIBestiary", game::BasicWindow, (auto& b) {
    b.template field<&UIBestiary::monsterScroller>("monsterScroller")
        .template field<&UIBestiary::enemyDetails>("enemyDetails")
        .template field<&UIBestiary::areaWidth>("areaWidth")
        .template field<&UIBestiary::areaHeight>("areaHeight")
        .template method<&UIBestiary::update>("update")
        .template method<&UIBestiary::selectMonster>("selectMonster")
        .template method<&UIBestiary::deselectMonster>("deselectMonster")
        .emptyInstance();
})
