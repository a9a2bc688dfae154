/*
 * Builds one shared rectangle per gem when the program's static data is initialised, all through
 * gemCell. Cells run left to right, five to a row, so a gem's place in reading order is row * 5 +
 * column. Initialisers of statics in another source file may run before these and must not rely on
 * them.
 */
#include "CraftingLabels.h"

namespace game {

namespace {

// Cell column and row of the gem sheet.
CraftingLabels::Rect gemCell(int column, int row) {
    // Cells count from 0 and are 8 pixels square, without gaps: column 3, row 2 gives x 24, y 16,
    // width 8, height 8.
    return runtime::make<framework::Rectangle>(column * 8, row * 8, 8, 8);
}

}  // namespace

const CraftingLabels::Rect CraftingLabels::GEMRECT_HP = gemCell(0, 0);
const CraftingLabels::Rect CraftingLabels::GEMRECT_MP = gemCell(1, 0);
const CraftingLabels::Rect CraftingLabels::GEMRECT_ATTACK = gemCell(2, 0);
const CraftingLabels::Rect CraftingLabels::GEMRECT_DEFENSE = gemCell(3, 0);
const CraftingLabels::Rect CraftingLabels::GEMRECT_MAGIC = gemCell(4, 0);
const CraftingLabels::Rect CraftingLabels::GEMRECT_GOLD = gemCell(0, 1);
const CraftingLabels::Rect CraftingLabels::GEMRECT_HP_REGEN = gemCell(1, 1);
const CraftingLabels::Rect CraftingLabels::GEMRECT_MP_REGEN = gemCell(2, 1);
const CraftingLabels::Rect CraftingLabels::GEMRECT_EXP = gemCell(3, 1);
const CraftingLabels::Rect CraftingLabels::GEMRECT_DROP_CHANCE = gemCell(4, 1);
const CraftingLabels::Rect CraftingLabels::GEMRECT_LIFE_DRAIN = gemCell(0, 2);
const CraftingLabels::Rect CraftingLabels::GEMRECT_BLEED = gemCell(1, 2);
const CraftingLabels::Rect CraftingLabels::GEMRECT_CRIT_CHANCE = gemCell(2, 2);
const CraftingLabels::Rect CraftingLabels::GEMRECT_DODGE = gemCell(3, 2);
// The six elemental defenses start in the last cell of this row, place 14, and go on through the
// next row to place 19.
const CraftingLabels::Rect CraftingLabels::GEMRECT_FIRE_DEFENSE = gemCell(4, 2);
const CraftingLabels::Rect CraftingLabels::GEMRECT_ICE_DEFENSE = gemCell(0, 3);
const CraftingLabels::Rect CraftingLabels::GEMRECT_EARTH_DEFENSE = gemCell(1, 3);
const CraftingLabels::Rect CraftingLabels::GEMRECT_WIND_DEFENSE = gemCell(2, 3);
const CraftingLabels::Rect CraftingLabels::GEMRECT_DARK_DEFENSE = gemCell(3, 3);
const CraftingLabels::Rect CraftingLabels::GEMRECT_LIGHT_DEFENSE = gemCell(4, 3);
// The elemental attacks follow in the same element order, places 20 to 25, so each lies six places
// after its defense.
const CraftingLabels::Rect CraftingLabels::GEMRECT_FIRE_ATTACK = gemCell(0, 4);
const CraftingLabels::Rect CraftingLabels::GEMRECT_ICE_ATTACK = gemCell(1, 4);
const CraftingLabels::Rect CraftingLabels::GEMRECT_EARTH_ATTACK = gemCell(2, 4);
const CraftingLabels::Rect CraftingLabels::GEMRECT_WIND_ATTACK = gemCell(3, 4);
const CraftingLabels::Rect CraftingLabels::GEMRECT_DARK_ATTACK = gemCell(4, 4);
const CraftingLabels::Rect CraftingLabels::GEMRECT_LIGHT_ATTACK = gemCell(0, 5);
// Place 26, the last in use: row 5 fills only its first two columns.
const CraftingLabels::Rect CraftingLabels::GEMRECT_KILL = gemCell(1, 5);

}  // namespace game
