#pragma once
// The in-game menu's bestiary tab: the monsters met (GameData::bestiaryMonsterIDs) in a strip
// along the bottom, and the record of the one tapped above it: picture, name, hit points, gold
// and experience, attack and defence, the non-zero elemental values and the weakness. It only
// reads; the UI root makes it anew for each opening and destroys it on closing.
#include "game/data/MonsterData.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/BitmapSprite.h"
#include "game/kit/MonsterScroller.h"
#include "game/kit/TextSprite.h"

namespace game {

class UIBestiary : public BasicWindow {
    RUNTIME_CLASS(UIBestiary)
public:
    using HolderRef = runtime::Ref<BitmapSprite>;
    using TextRef = runtime::Ref<TextSprite>;

    static constexpr int ELEM_VERT_SPACING = 26;

    UIBestiary();
    explicit UIBestiary(runtime::NoInit n) : BasicWindow(n) {}

    // Per frame while open: the strip's scrolling, then the picture's animation.
    virtual void update();
    virtual void selectMonster(const runtime::Ref<MonsterData>& data);
    // Hides the record and destroys the picture.
    virtual void deselectMonster();

    runtime::Ref<MonsterScroller> monsterScroller;
    HolderRef monsterPic;
    HolderRef picHolder;
    HolderRef basicDetailsHolder;
    HolderRef combatStatsHolder;
    HolderRef elemStatsHolder;
    TextRef nameText;
    HolderRef allAttackHolder, allDefenseHolder;
    TextRef attackText, defenseText;
    // The shield before defenseText, right of the attack figure.
    runtime::Ref<framework::Bitmap> defenseIcon;
    // One row per element, in the order fire, ice, earth, wind, dark, light.
    runtime::Ref<framework::Sprite> defHolders[6], attHolders[6];
    TextRef defTexts[6], attTexts[6];
    HolderRef weaknessHolder;
    TextRef weaknessNoneText;
    runtime::Ref<framework::Bitmap> weaknessIcon;
    HolderRef expHolder;
    TextRef expText;
    HolderRef goldHolder;
    TextRef goldText;
    TextRef hpText;
    // The whole record; hidden while nothing is selected.
    HolderRef enemyDetails;
    // The part of the window the tab bar and the inventory strip leave free.
    int areaWidth = 0;
    int areaHeight = 0;
};

}  // namespace game
