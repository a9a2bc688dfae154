/*
 * Builds a monster panel's sprite tree once, in the constructor, and refills it for each monster.
 * The fill, setMonster, writes the texts, switches element rows on or off, places the columns by
 * measured text widths and last redraws the frame around the result. Sliding in and fading out are
 * separate from filling: show and hide move only position, alpha and the showing flag, so the
 * content has to be set by its own call. The HP bar reads the monster stored by the last fill. The
 * static helpers take their holders and texts as arguments, so another window can draw the same
 * parts with its own sprites.
 */
#include "EnemyDetailsWindow.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/geom/Rectangle.h"
#include "game/data/Element.h"
#include "game/floor/Monster.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/core/PixelSmoother.h"
#include "game/kit/TweenProps.h"
#include "platform/runtime/DynamicObject.h"
#include "tween/Tweener.h"

namespace game {

using framework::Bitmap;
using framework::Rectangle;
using framework::Sprite;
using runtime::make;
using runtime::Ref;

namespace {

// An empty sprite used as a local origin: what is placed in it keeps its offsets when setMonster
// later moves the holder.
Ref<Sprite> detailsHolderAt(const Ref<Sprite>& parent, double x, double y) {
    auto holder = make<Sprite>();
    holder->set_x(x);
    holder->set_y(y);
    parent->addChild(holder);
    return holder;
}

// Hands the child back with its own type, so one expression can create, position, attach and store
// it in a field.
template <class T>
Ref<T> place(const Ref<Sprite>& parent, Ref<T> child, double x, double y) {
    child->set_x(x);
    child->set_y(y);
    parent->addChild(child);
    return child;
}

// A cut of an asset picture.
Ref<Bitmap> cut(const char* asset, double x, double y, double w, double h) {
    // The scroll rectangle limits the bitmap to one cell of the sheet, and that cell's corner
    // lands on the bitmap's own position.
    auto bitmap = make<Bitmap>(PixelSmoother::smoothAsset(asset));
    bitmap->set_scrollRect(make<Rectangle>(x, y, w, h));
    return bitmap;
}

Ref<TextSprite> plainText(const runtime::String& text = "") { return make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, text); }

Ref<TextSprite> detailsText(const Ref<SpriteFont>& font, const char* text, bool centered) {
    return make<TextSprite>(font, text, false, -1, 2, centered, 0, false, false, -5.0, 2, true);
}

}  // namespace

Ref<BitmapSprite> EnemyDetailsWindow::createMonsterPic(const MonsterData& d) {
    // The demon returns before its record's bitmap and idle animation are looked at. For others a
    // missing idle animation leaves the plain bitmap, which picSize then measures.
    if (d.id == MonsterData::DEMON_ID) return make<BitmapSprite>(PixelSmoother::smoothAsset("assets/ui/demonDetailsPic.png"));
    auto pic = make<BitmapSprite>(d.bmd);
    if (d.idleAnim) pic->setNewAnim(d.idleAnim);
    return pic;
}

// The animation is asked first, because a picture with one shows a single cell of its bitmap. With
// neither, the size is 0 by 0 and the layout goes on without a picture.
std::array<double, 2> EnemyDetailsWindow::picSize(const Ref<BitmapSprite>& pic) {
    if (pic->anim) return {static_cast<double>(pic->anim->width), static_cast<double>(pic->anim->height)};
    if (pic->bmd) return {static_cast<double>(pic->bmd->get_width()), static_cast<double>(pic->bmd->get_height())};
    return {0, 0};
}

// Every row starts at y 0 with an empty text; showElementRows gives it a height and a figure. Row
// k cuts the icons at y 25 * k, so earth (k = 2) is taken from y 50, and attack uses the 22 pixels
// right of the 19-pixel defence cell.
void EnemyDetailsWindow::createElementRows(const Ref<Sprite>& column, bool attack, Ref<Sprite> (&holders)[6],
                                           Ref<TextSprite> (&texts)[6]) {
    for (int k = 0; k < 6; ++k) {
        holders[k] = detailsHolderAt(column, 0, 0);
        if (attack) place(holders[k], cut("assets/ui/elemIcons.png", 19, 25 * k, 22, 25), 0, 0);
        else place(holders[k], cut("assets/ui/elemIcons.png", 0, 25 * k, 19, 25), 0, 0);
        texts[k] = place(holders[k], plainText(), 25, 4);
    }
}

int EnemyDetailsWindow::showElementRows(const std::array<int, 6>& values, bool attack,
                                        Ref<Sprite> (&holders)[6], Ref<TextSprite> (&texts)[6]) {
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        // Hiding comes before the zero test, so a row left over from the previous monster
        // disappears.
        holders[k]->set_visible(false);
        if (values[k] == 0) continue;
        ++n;
        holders[k]->set_y(n * ELEM_VERT_SPACING);
        holders[k]->set_visible(true);
        // Only attack figures are masked; a negative defence is printed as it is.
        texts[k]->set_text(attack && hiddenAttack(values[k]) ? runtime::String("??")
                                                             : runtime::String(std::to_string(values[k])));
    }
    return n;
}

// The order has to match the icon sheet from top to bottom, since showElementRows pairs value k
// with the icon of row k. The same holds for defenseValues.
std::array<int, 6> EnemyDetailsWindow::attackValues(const MonsterData& d) {
    return {d.attFire, d.attIce, d.attEarth, d.attWind, d.attDark, d.attLight};
}

std::array<int, 6> EnemyDetailsWindow::defenseValues(const MonsterData& d) {
    return {d.defFire, d.defIce, d.defEarth, d.defWind, d.defDark, d.defLight};
}

double EnemyDetailsWindow::columnWidth(const Ref<TextSprite>& base, Ref<TextSprite> (&rows)[6]) {
    double right = base ? base->get_x() + base->textWidth : 0;
    // Hidden rows keep their old text, so only rows whose holder is visible count. The result is
    // in the column's own coordinates, as the row holders stand at x 0.
    for (const Ref<TextSprite>& row : rows)
        if (auto holder = row->get_parent(); holder && holder->get_visible())
            right = std::max(right, row->get_x() + row->textWidth);
    return right;
}

// The frame is added before the text and the icon so that both lie over it. Both are created here
// and showWeakness leaves one of them visible.
void EnemyDetailsWindow::createWeaknessBox(const Ref<Sprite>& holder, Ref<TextSprite>& noneText, Ref<Bitmap>& icon) {
    place(holder, detailsText(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Weak:", true), 20, 0);
    auto box = place(holder, make<BasicWindow>(40, 40), 0, 16);
    noneText = place(holder, detailsText(TextSprite::MEDIEVAL_SANS_14, "None", true), 20, 29);
    icon = place(holder, make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/elemIconsPlain.png")), 10,
                 box->get_y() + 10);
}

void EnemyDetailsWindow::showWeakness(int element, const Ref<TextSprite>& noneText, const Ref<Bitmap>& icon) {
    noneText->set_visible(false);
    icon->set_visible(false);
    // An element for which iconRect gives no cell reads "None". Both parts were hidden above, so a
    // refill cannot leave the two showing together.
    if (auto cell = Element::iconRect(element)) {
        icon->set_scrollRect(cell);
        icon->set_visible(true);
    } else {
        noneText->set_visible(true);
    }
}

EnemyDetailsWindow::EnemyDetailsWindow() : BasicWindow(WIDTH, HEIGHT) {
    Ref<Sprite> self(this);
    picHolder = detailsHolderAt(self, 10, 10);
    basicDetailsHolder = detailsHolderAt(self, 0, 10);
    nameText = place(basicDetailsHolder, make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2,
                                                          false, 0, false, false, -5.0, 2, true),
                     0, -4);

    auto barBmd = make<framework::BitmapData>(91, 4, true, static_cast<int>(0xFFD40000));
    // Only row 0 keeps the base red: row 1 is painted lighter and rows 2 and 3 darker, which gives
    // the 4-pixel bar its shading.
    barBmd->fillRect(make<Rectangle>(0, 1, 91, 1), static_cast<int>(0xFFF82D2D));
    barBmd->fillRect(make<Rectangle>(0, 2, 91, 2), static_cast<int>(0xFF9B000A));
    hpBar = place(basicDetailsHolder, make<BasicProgressBar>(barBmd), 1, 16);
    // Added after the bar and one pixel up and left of it, so the picture frames the bar's edge.
    place(basicDetailsHolder, make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/enemyhpBar.png")), 0, 15);

    goldHolder = detailsHolderAt(basicDetailsHolder, 0, hpBar->get_y() + 10);
    place(goldHolder, make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/goldIcon.png")), 0, 0);
    goldText = place(goldHolder, make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, "", false, -1, 2, false, -1),
                     20, 1);
    expHolder = detailsHolderAt(basicDetailsHolder, 58, goldHolder->get_y());
    auto xpLabel = place(expHolder, detailsText(TextSprite::MEDIEVAL_SANS_14, "XP:", false), 0, 0);
    // The label's measured width sets the start of the figure, 3 pixels after "XP:".
    expText = place(expHolder, make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, "", false, -1, 2, false, -1),
                    xpLabel->textWidth + 3, 1);

    bossText = place(self, detailsText(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "BOSS - Can't Run!", false), 10, 0);
    bossText->set_visible(false);

    combatStatsHolder = detailsHolderAt(self, 10, 0);
    allAttackHolder = detailsHolderAt(combatStatsHolder, 0, 0);
    allDefenseHolder = detailsHolderAt(combatStatsHolder, DEFENSE_COLUMN_X, 0);
    place(allAttackHolder, cut("assets/ui/statIconsSmall.png", 0, 0, 20, 20), 0, 0);
    attackText = place(allAttackHolder, plainText(), 25, 4);
    place(allDefenseHolder, cut("assets/ui/statIconsSmall.png", 0, 20, 20, 20), 0, 0);
    defenseText = place(allDefenseHolder, plainText(), 25, 4);

    createElementRows(allAttackHolder, true, attHolders, attTexts);
    createElementRows(allDefenseHolder, false, defHolders, defTexts);

    // Twice the defence column's x is 120, the same least position that setMonster applies.
    weaknessHolder = detailsHolderAt(combatStatsHolder, allDefenseHolder->get_x() * 2, 0);
    createWeaknessBox(weaknessHolder, weaknessNoneText, weaknessIcon);
}

// The monster and its data must not be null, as both are read at once. The steps build on one
// another: texts are set before they are measured, and positions before the window size is taken.
void EnemyDetailsWindow::setMonster(const Ref<Monster>& value) {
    monster = value;
    const MonsterData& d = *monster->data;
    auto& met = GameData::bestiaryMonsterIDs;
    // Each id enters the bestiary list once, and the list is sorted again only after an addition.
    if (std::find(met.begin(), met.end(), d.id) == met.end()) {
        met.push_back(d.id);
        std::stable_sort(met.begin(), met.end());
    }

    picHolder->removeChildren();
    monsterPic = createMonsterPic(d);
    const auto [picW, picH] = picSize(monsterPic);
    picHolder->addChild(monsterPic);

    goldText->set_text(std::to_string(d.gold));
    expText->set_text(std::to_string(d.exp));
    // The XP part follows the gold figure: with a gold text 21 wide it starts at 51.
    expHolder->set_x(goldHolder->get_x() + goldText->textWidth + 30);

    basicDetailsHolder->set_x(picW + 20);
    nameText->set_text(d.name);
    // The new monster's bar is drawn without a flash, since no HP was lost.
    updateHP(std::nullopt);
    // The minimum of 93 leaves room for the 91-pixel bar at x 1 when the name is short.
    double width = basicDetailsHolder->get_x() + std::max(93, nameText->textWidth);

    bossText->set_visible(false);
    // The figures start below the taller of picture and basic details. The details side gives 10 +
    // 26 + 20 = 56; a picture 32 high gives 48 and loses, one 48 high gives 64 and wins.
    combatStatsHolder->set_y(std::max(picHolder->get_y() + picH + 6,
                                      basicDetailsHolder->get_y() + goldHolder->get_y() + 20));
    attackText->set_text(std::to_string(d.attack));
    defenseText->set_text(std::to_string(d.defense));
    if (monster->isBoss) {
        // The boss note takes the place just computed and the figures move 18 down, so this must
        // come before the heights below.
        bossText->set_y(combatStatsHolder->get_y());
        bossText->set_visible(true);
        combatStatsHolder->set_y(combatStatsHolder->get_y() + 18);
    }

    // The rows are filled before the columns are placed, because columnWidth reads their new texts
    // and visibility.
    const int n = showElementRows(attackValues(d), true, attHolders, attTexts);
    const int m = showElementRows(defenseValues(d), false, defHolders, defTexts);
    // The columns stand where they would in a first play, moved right only as far as the figures
    // left of them need; the window holds the XP line and the boss note whatever their figures.
    allDefenseHolder->set_x(std::max(static_cast<double>(DEFENSE_COLUMN_X),
                                     columnWidth(attackText, attTexts) + COLUMN_GAP));
    // If the attack figures reach 65, the defence column moves to 75; if the defence figures reach
    // 39, the weakness box goes to 75 + 39 + 10 = 124 instead of 120.
    weaknessHolder->set_x(std::max(2.0 * DEFENSE_COLUMN_X,
                                   allDefenseHolder->get_x() + columnWidth(defenseText, defTexts) + COLUMN_GAP));
    // Positions are relative to the parent, so the offsets of all the nested holders are added to
    // get the line's right end in the window.
    width = std::max(width, basicDetailsHolder->get_x() + expHolder->get_x() + expText->get_x() + expText->textWidth);
    if (monster->isBoss) width = std::max(width, bossText->get_x() + bossText->textWidth);
    // Two attack rows need 2 * 26 + 26 - 5 = 73 below the top of the figures; with no rows the
    // base line alone needs 21.
    double height = std::max(0.0, combatStatsHolder->get_y() + allAttackHolder->get_y() + n * 26 + 26 - 5);
    height = std::max(height, combatStatsHolder->get_y() + allDefenseHolder->get_y() + m * 26 + 26 - 5);

    showWeakness(d.weak, weaknessNoneText, weaknessIcon);
    width = std::max(width, combatStatsHolder->get_x() + weaknessHolder->get_x() + 40);
    height = std::max(height, combatStatsHolder->get_y() + weaknessHolder->get_y() + 54);
    // Drawn last, when the width and height have taken in every part; 10 more pixels make the
    // right and bottom margin.
    drawWindow(static_cast<int>(width) + 10, static_cast<int>(height) + 10);
}

// The start values are set before the tween, so each call slides in again from the left, even if
// the panel is already out. Alpha is restored because hide leaves it at 0.
void EnemyDetailsWindow::show() {
    set_x(-WIDTH);
    set_alpha(1);
    set_visible(true);
    ::tween::Tweener::tween(Ref<runtime::Object>(this), SLIDE_SECONDS, TweenProps::of({{"x", SHOWN_X}, {"alpha", 1}}));
    showing = true;
}

void EnemyDetailsWindow::hide() {
    // A second call does not start another fade. The flag drops at once, while the fade still runs
    // for SLIDE_SECONDS.
    if (!showing) return;
    ::tween::Tweener::tween(Ref<runtime::Object>(this), SLIDE_SECONDS, TweenProps::of({{"alpha", 0}}));
    showing = false;
}

// Ignored until a monster has been set. The bar takes the monster's current HP, so a caller
// changes monster->hp first and passes the difference only for the flash.
void EnemyDetailsWindow::updateHP(std::optional<int> change) {
    if (!monster) return;
    hpBar->update(change ? std::optional<double>(*change) : std::nullopt, monster->data->maxHP, monster->hp);
}

}  // namespace game

using game::EnemyDetailsWindow;

// The name strings stand apart from the member pointers: renaming a member in C++ leaves its
// registered name as it was.
RUNTIME_DEFINE_CLASS(EnemyDetailsWindow, "EnemyDetailsWindow", game::BasicWindow, (auto& b) {
    b.template field<&EnemyDetailsWindow::showing>("showing")
        .template method<&EnemyDetailsWindow::setMonster>("setMonster")
        .template method<&EnemyDetailsWindow::show>("show")
        .template method<&EnemyDetailsWindow::hide>("hide")
        .template method<&EnemyDetailsWindow::updateHP>("updateHP")
        .emptyInstance();
})
