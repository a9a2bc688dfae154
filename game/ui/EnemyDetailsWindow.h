#pragma once
// The panel that slides in from the left during a battle (or while the pointer rests on a
// monster's tile) and describes the monster: picture, name, HP bar, gold and experience, attack
// and defence, every non-zero elemental value, its weakness and, for a boss, that the hero cannot
// run. It sizes itself to its content on every fill, and records the monster as met.
#include <array>
#include <optional>

#include "game/floor/Monster.h"
#include "game/kit/BasicProgressBar.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/TextSprite.h"

namespace game {

class EnemyDetailsWindow : public BasicWindow {
    RUNTIME_CLASS(EnemyDetailsWindow)
public:
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 100;
    static constexpr int ELEM_VERT_SPACING = 26;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr int SHOWN_X = 5;
    // The defence column's place when the attack figures leave room for it, and the least room
    // kept between a column's widest figure and the next column.
    static constexpr int DEFENSE_COLUMN_X = 60;
    static constexpr int COLUMN_GAP = 10;

    EnemyDetailsWindow();
    explicit EnemyDetailsWindow(runtime::NoInit n) : BasicWindow(n) {}

    // The parts of a monster's record the bestiary draws alike.
    // The picture: the demon's fixed portrait, else its map sprite playing the idle animation.
    static runtime::Ref<BitmapSprite> createMonsterPic(const MonsterData& data);
    // The picture's width and height: its animation's cell, else its whole bitmap.
    static std::array<double, 2> picSize(const runtime::Ref<BitmapSprite>& pic);
    // Six rows into column, fire to light, each a holder with the element's cell of
    // "assets/ui/elemIcons.png" (the sword cell for attack, the plain one for defence) at (0, 0)
    // and its text at (25, 4).
    static void createElementRows(const runtime::Ref<framework::Sprite>& column, bool attack,
                                  runtime::Ref<framework::Sprite> (&holders)[6], runtime::Ref<TextSprite> (&texts)[6]);
    // Shows the rows of the non-zero values stacked down from y ELEM_VERT_SPACING and hides the
    // others; an attack the monster hides reads "??". The number of rows shown.
    static int showElementRows(const std::array<int, 6>& values, bool attack,
                               runtime::Ref<framework::Sprite> (&holders)[6], runtime::Ref<TextSprite> (&texts)[6]);
    // A hidden elemental attack: the table's -1, which new game plus scales to -2, -5 and beyond.
    // How far right a column's figures reach: its base line (if any) and its shown element rows.
    static double columnWidth(const runtime::Ref<TextSprite>& base, runtime::Ref<TextSprite> (&rows)[6]);
    static bool hiddenAttack(int value) { return value < 0; }
    // A definition's element values, fire, ice, earth, wind, dark, light.
    static std::array<int, 6> attackValues(const MonsterData& data);
    static std::array<int, 6> defenseValues(const MonsterData& data);
    // Into holder: "Weak:" over a 40 x 40 frame at y 16 that holds "None" or the element's icon.
    static void createWeaknessBox(const runtime::Ref<framework::Sprite>& holder, runtime::Ref<TextSprite>& noneText,
                                  runtime::Ref<framework::Bitmap>& icon);
    static void showWeakness(int element, const runtime::Ref<TextSprite>& noneText,
                             const runtime::Ref<framework::Bitmap>& icon);

    virtual void setMonster(const runtime::Ref<Monster>& monster);
    virtual void show();
    virtual void hide();
    // change: the HP just lost (negative) for a flash over that part; null redraws only.
    virtual void updateHP(std::optional<int> change);

    runtime::Ref<Monster> monster;
    bool showing = false;
    runtime::Ref<BitmapSprite> monsterPic;
    runtime::Ref<framework::Sprite> picHolder;
    runtime::Ref<framework::Sprite> basicDetailsHolder;
    runtime::Ref<framework::Sprite> combatStatsHolder;
    runtime::Ref<TextSprite> nameText;
    runtime::Ref<BasicProgressBar> hpBar;
    runtime::Ref<framework::Sprite> allAttackHolder, allDefenseHolder;
    runtime::Ref<TextSprite> attackText, defenseText;
    // One row per element, in the order fire, ice, earth, wind, dark, light.
    runtime::Ref<framework::Sprite> defHolders[6], attHolders[6];
    runtime::Ref<TextSprite> defTexts[6], attTexts[6];
    runtime::Ref<framework::Sprite> weaknessHolder;
    runtime::Ref<TextSprite> weaknessNoneText;
    runtime::Ref<framework::Bitmap> weaknessIcon;
    runtime::Ref<framework::Sprite> expHolder;
    runtime::Ref<TextSprite> expText;
    runtime::Ref<framework::Sprite> goldHolder;
    runtime::Ref<TextSprite> goldText;
    runtime::Ref<TextSprite> bossText;
};

}  // namespace game
