/*
 * Maps the stat types of skill-tree nodes to the GameData variables they raise, and sums those
 * raises over the tree table or over the unlocked nodes. credit() applies one node during play,
 * while the sums let SaveRanges work totals out again after a load. Both use the same rows, so a
 * recomputed total agrees with what play added. Potion efficiency is counted in whole percent and
 * stands under a null stat pointer throughout.
 */
#include "SkillCredit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>

#include "DataTable.h"
#include "GameData.h"
#include "framework/assets/Assets.h"
#include "platform/runtime/Thrown.h"

namespace game {

namespace {

struct SkillRow {
    const char* type;
    int* stat;  // null: potionEfficiency, by amount percent
    int amount;
    int* second;  // hp and mp rise with maxHP and maxMP
};

// An X type is a separate row with its own larger amount, not a multiple worked out in code: "hp"
// gives 20 and "hpX" 100. Changing an amount also changes what existing saves get for nodes
// already unlocked, since SaveRanges adds the credits up again.
const SkillRow SKILL_ROWS[] = {
    {"hp", &GameData::maxHP, 20, &GameData::hp},
    {"hpX", &GameData::maxHP, 100, &GameData::hp},
    {"mp", &GameData::maxMP, 5, &GameData::mp},
    {"mpX", &GameData::maxMP, 25, &GameData::mp},
    {"att", &GameData::attack, 1, nullptr},
    {"attX", &GameData::attack, 3, nullptr},
    {"def", &GameData::defense, 1, nullptr},
    {"defX", &GameData::defense, 3, nullptr},
    {"mag", &GameData::magic, 2, nullptr},
    {"magX", &GameData::magic, 10, nullptr},
    {"crit", &GameData::critChance, 2, nullptr},
    {"critX", &GameData::critChance, 10, nullptr},
    {"exp", &GameData::expMultiplier, 2, nullptr},
    {"expX", &GameData::expMultiplier, 10, nullptr},
    {"gold", &GameData::goldMultiplier, 3, nullptr},
    {"goldX", &GameData::goldMultiplier, 15, nullptr},
    {"drop", &GameData::dropBonus, 1, nullptr},
    {"dropX", &GameData::dropBonus, 3, nullptr},
    {"potEff", nullptr, 5, nullptr},
    {"potEffX", nullptr, 25, nullptr},
    {"potDur", &GameData::potionDuration, 1, nullptr},
    {"potDurX", &GameData::potionDuration, 3, nullptr},
};

const SkillRow* skillRowOf(const char* type) {
    if (!type) return nullptr;
    for (const SkillRow& c : SKILL_ROWS)
        if (std::string_view(type) == c.type) return &c;
    return nullptr;
}

// The tree table read once: each node's stat row by id (spells have none), and by stat (null for
// potionEfficiency) the sum of every node's credit.
struct Tree {
    // The pointers lead into SKILL_ROWS, which lives as long as the program.
    std::map<std::string, const SkillRow*> rows;
    std::map<const int*, long long> sums;
};

const Tree& tree() {
    // The table is read on the first call only. If the initialiser leaves by an exception, the
    // static stays unset and the next call tries again.
    static const Tree table = [] {
        Tree out;
        runtime::String source = framework::Assets::getText(SkillCredit::TABLE);
        if (source.isNull()) runtime::Thrown::text(std::string("Skill tree table ") + SkillCredit::TABLE + " is missing");
        pugi::xml_document doc;
        pugi::xml_node root = DataTable::open(doc, std::string("Skill tree table ") + SkillCredit::TABLE, source);
        for (pugi::xml_node branch = root.first_child(); branch; branch = branch.next_sibling())
            for (pugi::xml_node node = branch.first_child(); node; node = node.next_sibling()) {
                // Comments and text between the nodes are skipped.
                if (node.type() != pugi::node_element) continue;
                const SkillRow* c = skillRowOf(node.attribute("type").as_string(nullptr));
                if (!c) continue;
                out.rows.emplace(node.attribute("id").as_string(""), c);
                // Null is a valid key here and gathers the potion percent: one "potEff" and one
                // "potEffX" node make 5 + 25 = 30.
                out.sums[c->stat] += c->amount;
            }
        return out;
    }();
    return table;
}

// What the unlocked nodes of the table add to a stat (null: potionEfficiency, in percent).
long long unlockedOf(const int* stat) {
    // Summed afresh at each call, so it follows the list as it stands. An id listed twice counts
    // twice; SaveRanges::hero drops repeats before it asks for these sums. Ids the table lacks,
    // and spells, add nothing.
    long long sum = 0;
    for (const runtime::String& id : GameData::skillNodesUnlocked) {
        if (id.isNull()) continue;
        auto it = tree().rows.find(id.str());
        if (it != tree().rows.end() && it->second->stat == stat) sum += it->second->amount;
    }
    return sum;
}

}  // namespace

// Changes the stats only. The caller must also record the node in GameData::skillNodesUnlocked, or
// the totals worked out on the next load will lack it.
bool SkillCredit::credit(const runtime::String& type) {
    const SkillRow* c = type.isNull() ? nullptr : skillRowOf(type.str().c_str());
    if (!c) return false;
    if (!c->stat) {
        // Counted in whole percent: a sum of fractions in floating point strays from them.
        const long long percent = std::llround(GameData::potionEfficiency * 100) - std::llround(GameData::BASE_POTION_EFFICIENCY * 100);
        GameData::potionEfficiency = potionEfficiency(percent + c->amount);
        return true;
    }
    // The second stat rises by the same amount: with "hp", a hero at 50 of 100 goes to 70 of 120.
    // The sum is made in long long and stops at INT_MAX, so it cannot overflow.
    for (int* stat : {c->stat, c->second})
        if (stat) *stat = static_cast<int>(std::min<long long>(static_cast<long long>(*stat) + c->amount, INT_MAX));
    return true;
}

long long SkillCredit::most(const int* stat) {
    // Null would otherwise find the potion percent, which has its own method.
    if (!stat) return 0;
    auto it = tree().sums.find(stat);
    return it == tree().sums.end() ? 0 : it->second;
}

long long SkillCredit::mostPotionPercent() {
    auto it = tree().sums.find(nullptr);
    return it == tree().sums.end() ? 0 : it->second;
}

double SkillCredit::mostPotionEfficiency() { return mostPotionPercent() / 100.0; }

// The base is rounded to whole hundredths and the division comes last, so equal percents give the
// very same double.
double SkillCredit::potionEfficiency(long long percent) {
    return static_cast<double>(std::llround(GameData::BASE_POTION_EFFICIENCY * 100) + percent) / 100;
}

long long SkillCredit::unlockedPotionPercent() { return unlockedOf(nullptr); }

long long SkillCredit::unlocked(const int* stat) { return stat ? unlockedOf(stat) : 0; }

}  // namespace game
