#pragma once
// What a skill-tree node of a stat type adds to the hero when it is unlocked, and the most the
// nodes of the whole tree table add to each stat (what a save may hold beyond the other sources).
#include "platform/runtime/String.h"

namespace game {

class SkillCredit {
public:
    // The tree's nodes, by branch, with their ids, types and links.
    static constexpr const char* TABLE = "assets/xml/skillTree.xml";

    // Adds the credit of a stat type to GameData; false for any other type (a spell, the centre).
    static bool credit(const runtime::String& type);
    // The most every node of the tree table adds together to a GameData integer stat (maxHP,
    // critChance, potionDuration...); 0 for a stat no node raises.
    static long long most(const int* stat);
    // The same for potionEfficiency, as a fraction (0.25 for 25 %), and in whole percent.
    static double mostPotionEfficiency();
    static long long mostPotionPercent();
    // What the nodes of GameData::skillNodesUnlocked that the table holds add to a stat, and to
    // potionEfficiency in whole percent.
    static long long unlocked(const int* stat);
    static long long unlockedPotionPercent();
    // The potion efficiency of the base and that many percent more: the nearest number to the
    // whole hundredths, whatever order the nodes came in, so that a save brings back the same.
    static double potionEfficiency(long long percent);
};

}  // namespace game
