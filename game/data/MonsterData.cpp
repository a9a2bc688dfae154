/*
 * Builds the list of monster definitions from the XML monster table and later scales it for new
 * game plus. createMonsters fetches the text and readMonsters turns each element into one
 * definition: plain attributes go in through tables of member pointers, then shadow, animations
 * and attack effect are derived from them. The order inside that loop matters, because the
 * animations use sizes and flags read earlier. Everything ends up in the shared MONSTERS list,
 * which findDataWithID searches and adjustForNewGamePlus rewrites in place, so scaling belongs
 * after a fresh reading and once per reading.
 */
#include "MonsterData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "DataTable.h"
#include "GameData.h"
#include "framework/assets/Assets.h"
#include "game/data/Effects.h"
#include "game/data/Element.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/core/PixelSmoother.h"
#include "platform/runtime/Thrown.h"

namespace game {

using runtime::Ref;
using runtime::String;

namespace {

// Ties an attribute name to the member it fills, so one loop can read a whole group and a new
// integer attribute needs only a new row.
struct MonsterNumber {
    const char* name;
    int MonsterData::*field;
};
// A member to scale, with the flat amount it gains per new-game-plus count on top of the
// multiplication.
struct ScaledNumber {
    int step;
    int MonsterData::*field;
};

// The integer attributes before `weak`, in reading order.
constexpr MonsterNumber MONSTER_NUMBERS[] = {
    {"exp", &MonsterData::exp},         {"gold", &MonsterData::gold},         {"min", &MonsterData::minFloor},
    {"max", &MonsterData::maxFloor},    {"att", &MonsterData::attack},        {"hp", &MonsterData::maxHP},
    {"def", &MonsterData::defense},     {"defFire", &MonsterData::defFire},   {"defEarth", &MonsterData::defEarth},
    {"defWind", &MonsterData::defWind}, {"defIce", &MonsterData::defIce},     {"defDark", &MonsterData::defDark},
    {"defLight", &MonsterData::defLight}, {"attFire", &MonsterData::attFire}, {"attEarth", &MonsterData::attEarth},
    {"attWind", &MonsterData::attWind}, {"attIce", &MonsterData::attIce},     {"attDark", &MonsterData::attDark},
    {"attLight", &MonsterData::attLight},
};
// The sprite numbers after `weak`, in reading order.
constexpr MonsterNumber SIZES[] = {
    {"width", &MonsterData::frameWidth},         {"height", &MonsterData::frameHeight},
    {"attWidth", &MonsterData::attackFrameWidth}, {"attHeight", &MonsterData::attackFrameHeight},
    {"attDelay", &MonsterData::attackDelay},      {"dmgFrame", &MonsterData::damageFrame},
};
// Offsets may be negative in the table, since parseInteger accepts a sign.
constexpr MonsterNumber OFFSETS[] = {
    {"effectFrame", &MonsterData::effectFrame},
    {"attackShadOffsetX", &MonsterData::attackShadOffsetX}, {"attackShadOffsetY", &MonsterData::attackShadOffsetY},
    {"idleShadOffsetX", &MonsterData::idleShadOffsetX},     {"idleShadOffsetY", &MonsterData::idleShadOffsetY},
    {"attackOffsetX", &MonsterData::attackOffsetX},         {"attackOffsetY", &MonsterData::attackOffsetY},
    {"effectX", &MonsterData::effectX},                     {"effectY", &MonsterData::effectY},
};
// The integers that new game plus raises by 1.4^n plus a step per count, and its step.
constexpr ScaledNumber MAIN_NUMBERS[] = {
    {250, &MonsterData::maxHP}, {150, &MonsterData::exp}, {10, &MonsterData::gold},
    {150, &MonsterData::attack}, {40, &MonsterData::defense},
};
// These grow by multiplication alone, without a flat step, so a defence of 0 stays 0 at any count.
int MonsterData::*const ELEMENT_DEFENCES[] = {&MonsterData::defFire, &MonsterData::defEarth, &MonsterData::defWind,
                                              &MonsterData::defIce,  &MonsterData::defDark,  &MonsterData::defLight};
// Kept apart from the defences because the attacks grow by a steeper factor, 1.2^n against 1.05^n.
int MonsterData::*const ELEMENT_ATTACKS[] = {&MonsterData::attFire, &MonsterData::attEarth, &MonsterData::attWind,
                                             &MonsterData::attIce,  &MonsterData::attDark,  &MonsterData::attLight};

// Text without leading digits gives 0, which for "width" is the mark of a monster without a
// picture.
int monsterNumber(const pugi::xml_node& node, const char* name) {
    return MonsterData::parseInteger(DataTable::text(node, name));
}
// A frame step: 3 when the attribute is absent.
int step(const pugi::xml_node& node, const char* name) { return node.attribute(name) ? monsterNumber(node, name) : 3; }

// Any size not listed here gives SHADOW_NONE, whereas the NPC table falls back to the middle
// shadow. The reference is taken from BMDCache during reading, so the shadow sheets have to be in
// place by then.
MonsterData::BMD shadow(const String& size) {
    if (size == "xs") return BMDCache::SHADOW_XS;
    if (size == "s") return BMDCache::SHADOW_S;
    if (size == "m") return BMDCache::SHADOW_M;
    if (size == "l") return BMDCache::SHADOW_L;
    if (size == "xl") return BMDCache::SHADOW_XL;
    if (size == "xxl") return BMDCache::SHADOW_XXL;
    return BMDCache::SHADOW_NONE;
}

// Expects the frame sizes, flying and attackHasIdleAnim to be set on d already; they decide the
// cell sizes and which attack layout is read. Called only when the frame width is not 0.
void readAnimations(MonsterData& d, const pugi::xml_node& node) {
    d.groundPoint = runtime::make<framework::Point>(monsterNumber(node, "groundX"), monsterNumber(node, "groundY"));
    // A step attribute that is present but has no digits gives 0, not 3, because step() falls back
    // only when the attribute is absent.
    d.idleAnim = runtime::make<Anim>(0, 0, d.frameWidth, d.frameHeight, monsterNumber(node, "idleFrames"), true,
                                     step(node, "idleStep"), DataTable::flag(node, "backAndForth"),
                                     monsterNumber(node, "pauseFrames"));
    // The attack sheet has its own cell size, independent of the idle one.
    int w = d.attackFrameWidth, h = d.attackFrameHeight;
    // Flying monsters, and those with attackHasIdleAnim, name the position of their attack strip
    // in the table; the rest share one fixed layout.
    if (!d.flying && !d.attackHasIdleAnim) {
        // The strip's first cell is the pose between attacks; the attack plays from the second.
        d.attackIdleAnim = runtime::make<Anim>(0, 0, w, h, 1, false);
        // With attWidth 40 the pose is the cell at x 0 and the attack starts at x 40. attStartX,
        // attStartY and the attIdle attributes are not read in this branch.
        d.attackAnim = runtime::make<Anim>(w, 0, w, h, monsterNumber(node, "attFrames"), false, step(node, "attStep"));
    } else {
        // Here the wait between attacks is a strip of its own at the sheet's origin, with its own
        // frame count and step.
        d.attackIdleAnim =
            runtime::make<Anim>(0, 0, w, h, monsterNumber(node, "attIdleFrames"), true, step(node, "attIdleStep"));
        // The origin is explicit because the length of the idle strip does not tell where the
        // attack strip begins. Both coordinates are pixels in the attack sheet, not cell numbers.
        d.attackAnim = runtime::make<Anim>(monsterNumber(node, "attStartX"), monsterNumber(node, "attStartY"), w, h,
                                           monsterNumber(node, "attFrames"), false, step(node, "attStep"));
    }
}

// Truncates toward zero, holding values outside the 32-bit range at its ends. A zero scaled past
// the range of a double (0 times infinity) stays zero.
int truncated(double v) {
    // NaN has to be caught first: it compares false with both limits and would reach the cast,
    // which is undefined for it.
    if (std::isnan(v)) return 0;
    // Converting a double outside the int range is undefined, so both ends are settled before the
    // cast. For example 3e9 gives 2147483647.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    // The fraction is dropped, not rounded: 7.9 gives 7 and -7.9 gives -7.
    return static_cast<int>(v);
}

}  // namespace

// The id must be known at construction, because the demon returns before any sheet path is built.
// The sheets are requested here, before the table's width is read, so a monster without a picture
// asks for them too.
MonsterData::MonsterData(const String& name, int id) : id(id), name(name) {
    if (id == DEMON_ID) {
        bmd = BMDCache::invisPixel;
        attackBMD = BMDCache::invisPixel;
        return;
    }
    // The spaces are removed from a copy, so the name member keeps them.
    std::string stem = name.str();
    std::erase(stem, ' ');
    bmd = PixelSmoother::smoothAsset("assets/x2/monsters/" + stem + "Idle.png");
    attackBMD = PixelSmoother::smoothAsset("assets/x2/monsters/" + stem + "Attack.png");
}

// Reads by hand so that malformed text never throws: " -12px" gives -12, "1,000" gives 1 and "abc"
// gives 0.
int MonsterData::parseInteger(const String& text) {
    const char* s = text.c_str();
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    bool negative = false;
    // Takes at most one sign and steps past it. A second sign is not a digit, so "--5" gives 0.
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    long long v = 0;
    // Digits stop being added once v is above 2147483648, which keeps v far inside long long
    // however long the text is. For "99999999999" the tenth digit makes 9999999999, the eleventh
    // is ignored, and the clamp gives 2147483647.
    for (; *s >= '0' && *s <= '9'; ++s)
        if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (*s - '0');
    if (negative) v = -v;
    // Clamping after the sign is applied lets "-2147483648" come through exactly.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The missing-table check comes before readMonsters, so that failure leaves the earlier MONSTERS
// untouched.
void MonsterData::createMonsters() {
    String source = framework::Assets::getText(TABLE);
    if (source.isNull()) runtime::Thrown::text(std::string("Monster table ") + TABLE + " is missing");
    readMonsters(TABLE, source);
}

void MonsterData::readMonsters(const String& path, const String& source) {
    // Emptied before the text is parsed, so a table that cannot be opened leaves no definitions.
    // Code still holding a definition from the earlier list keeps the old object.
    MONSTERS = List();
    pugi::xml_document doc;
    // The nodes are handles into doc, so doc must stay alive for the whole loop.
    pugi::xml_node root = DataTable::open(doc, "Monster table " + path.toText(), source);

    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        // Skips nodes such as comments and text. The tag name is not checked, so each element
        // directly under the root counts as a monster.
        if (node.type() != pugi::node_element) continue;
        auto d = runtime::make<MonsterData>(DataTable::text(node, "name"), monsterNumber(node, "id"));
        MonsterData& m = *d;
        // m.*a.field reads as m.*(a.field): the row's member pointer is applied to this monster.
        for (const MonsterNumber& a : MONSTER_NUMBERS) m.*a.field = monsterNumber(node, a.name);
        m.weak = getWeaknessType(DataTable::text(node, "weak"));
        // Must run before the width test and readAnimations below, which depend on these sizes.
        for (const MonsterNumber& a : SIZES) m.*a.field = monsterNumber(node, a.name);
        m.flying = DataTable::flag(node, "flying");
        for (const MonsterNumber& a : OFFSETS) m.*a.field = monsterNumber(node, a.name);
        m.stationary = DataTable::flag(node, "stationary");
        // Bleeding is the default; only the exact text "false" turns it off, so "0" leaves it on.
        m.bleed = DataTable::text(node, "bleed") != "false";
        // Has to be read before readAnimations, which picks the attack layout by it.
        m.attackHasIdleAnim = DataTable::flag(node, "attackHasIdleAnim");
        m.attackSound = DataTable::text(node, "attSound");

        // Both lists are comma-separated and read the same way. An id and its chance belong
        // together by position.
        for (auto [attribute, list] : {std::pair{"drops", &m.drops}, std::pair{"dropChances", &m.dropChances}}) {
            String value = DataTable::text(node, attribute);
            // An absent list stays empty.
            if (value.isNull()) continue;
            const std::string& s = value.str();
            for (std::size_t start = 0;;) {
                std::size_t comma = s.find(',', start);
                // For the last piece comma is npos, and substr cuts the oversized length at the
                // end of the text. "12, 7,30" gives 12, 7 and 30, as parseInteger skips the blank;
                // an empty piece, as in "5,,8", gives 0 and so keeps the later positions aligned.
                list->push_back(parseInteger(String(s.substr(start, comma - start))));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        m.shadowBMD = shadow(DataTable::text(node, "shad"));

        // A monster without a picture gets tile-sized frames, so after reading its width is no
        // longer 0 and cannot be used to recognise it.
        if (m.frameWidth == 0) {
            m.frameWidth = m.frameHeight = m.attackFrameWidth = m.attackFrameHeight = C::TILE_SIZE;
            // One Anim object is shared by all three members and by every such monster, so
            // changing it through one would change it for all.
            m.idleAnim = m.attackIdleAnim = m.attackAnim = MISSING_GRAPHIC_ANIM;
            // The ground point is the middle of the tile, 4 pixels above its lower edge; a tile of
            // 32 would give (16, 28).
            m.groundPoint = runtime::make<framework::Point>(C::TILE_SIZE * 0.5, C::TILE_SIZE - 4);
        } else {
            readAnimations(m, node);
        }
        String effect = DataTable::text(node, "effect");
        if (!effect.isNull() && !effect.empty()) setEffect(d, effect);
        // Repeated ids are all kept; findDataWithID then returns the earliest.
        MONSTERS.push_back(d);
    }
    // A quarter of a tile, cut to whole pixels. It is set after the loop, so it changes only when
    // the whole table has been read.
    FLY_HEIGHT = static_cast<int>(C::TILE_SIZE * 0.25);
}

// Looks the name up in a fixed table and sets animation and sheet together, so the two always
// match.
void MonsterData::setEffect(const Ref<MonsterData>& data, const String& effectName) {
    struct Effect {
        const char* name;
        const Effects::AnimRef& anim;
        const BMD* shared;  // a BMDCache sheet, or null for one fetched by path
        const char* path;
    };
    // Built once, on the first call, but it holds references and pointers to the Effects and
    // BMDCache variables, not copies. Each call therefore sees their current values. A row sets
    // either shared or path, never both.
    static const Effect EFFECTS[] = {
        {"firespit", Effects::MONSTER_FIRE_SPIT, &BMDCache::FIRE_SPIT, nullptr},
        {"acidspit", Effects::MONSTER_ACID_SPIT, &BMDCache::ACID_SPIT, nullptr},
        {"ice", Effects::ICESLASH_ANIM, nullptr, "assets/x2/magic/iceslash.png"},
        {"plasmablast", Effects::MONSTER_PLASMA_BLAST, nullptr, "assets/x2/monsters/plasmablast.png"},
        {"pixieblast", Effects::MONSTER_PIXIE_BLAST, nullptr, "assets/x2/monsters/pixieBlast.png"},
        {"lightbeam", Effects::LIGHTBEAM_ANIM, nullptr, "assets/x2/magic/lightbeam.png"},
        {"emeraldBreath", Effects::MONSTER_EMERALD_BREATH, nullptr, "assets/x2/monsters/EmeraldBreath.png"},
        {"darkFireBreath", Effects::MONSTER_DARK_FIRE_BREATH, nullptr, "assets/x2/monsters/DarkFireBreath.png"},
        {"darkPixieBlast", Effects::MONSTER_DARK_PIXIE_BLAST, nullptr, "assets/x2/monsters/darkPixieBlast.png"},
        {"random", Effects::LIGHTBEAM_ANIM, nullptr, "assets/x2/magic/lightbeam.png"},
    };
    // Checked before the search, since both the comparison and the writes below need real objects.
    if (!data || effectName.isNull()) return;
    for (const Effect& e : EFFECTS) {
        if (effectName != e.name) continue;
        data->effectAnim = e.anim;
        // The shared sheet is read at the time of the call, so BMDCache must have loaded it before
        // the monster table is read.
        data->effectBMD = e.shared ? *e.shared : PixelSmoother::smoothAsset(e.path);
        // "random" uses the same animation and sheet as "lightbeam"; this flag is what tells them
        // apart.
        if (std::strcmp(e.name, "random") == 0) data->randomAtack = true;
        return;
    }
}

// Walks the list from the start, so the cost grows with the table. Entries need no null check
// because readMonsters adds only objects it has just made.
Ref<MonsterData> MonsterData::findDataWithID(int id) {
    for (const auto& m : MONSTERS)
        if (m->id == id) return m;
    return nullptr;
}

// Used for the table's "weak" attribute. A misspelt element raises no error and leaves the monster
// without a weakness.
int MonsterData::getWeaknessType(const String& text) {
    if (text == "fire") return Element::TYPE_FIRE;
    if (text == "ice") return Element::TYPE_ICE;
    if (text == "earth") return Element::TYPE_EARTH;
    if (text == "wind") return Element::TYPE_WIND;
    if (text == "dark") return Element::TYPE_DARK;
    if (text == "light") return Element::TYPE_LIGHT;
    return Element::TYPE_NONE;
}

void MonsterData::adjustForNewGamePlus() { adjustForNewGamePlus(GameData::newGamePlusNum); }

// Works on the current values, so a second call compounds: calling with 1 twice is not the same as
// calling with 2. Rebuild the list before scaling for another count.
void MonsterData::adjustForNewGamePlus(int n) {
    if (n == 0) return;
    // For n = 2 the factors are about 1.96 for the main numbers, 1.1025 for element defences and
    // 1.44 for element attacks.
    const double h = std::pow(1.4, n), d = std::pow(1.05, n), a = std::pow(1.2, n);
    for (const auto& m : MONSTERS) {
        // With n = 1, maxHP 100 becomes 100 * 1.4 + 250 = 390. The flat step counts even from
        // zero, so gold 0 becomes 10.
        for (const ScaledNumber& f : MAIN_NUMBERS)
            (*m).*f.field = truncated((*m).*f.field * h + static_cast<double>(f.step) * n);
        // The count multiplies as well as the power: with n = 2 a defence of 20 becomes 20 *
        // 1.1025 * 2 = 44.1, stored as 44. A negative defence moves further below zero.
        for (auto f : ELEMENT_DEFENCES) (*m).*f = truncated((*m).*f * d * n);
        // With n = 2 an attack of 10 becomes 10 * 1.44 * 2 = 28.8, stored as 28.
        for (auto f : ELEMENT_ATTACKS) (*m).*f = truncated((*m).*f * a * n);
    }
}

}  // namespace game

using game::MonsterData;

// Registers the listed members with the runtime under string names. The cast on
// adjustForNewGamePlus selects the overload without a parameter; the bare name would be ambiguous.
RUNTIME_DEFINE_CLASS(MonsterData, "MonsterData", runtime::Object, (auto& b) {
    // b has a deduced type, so "template" is needed before each member template call for the angle
    // brackets to parse.
    b.template field<&MonsterData::bmd>("bmd")
        .template field<&MonsterData::attackBMD>("attackBMD")
        .template field<&MonsterData::shadowBMD>("shadowBMD")
        .template field<&MonsterData::idleAnim>("idleAnim")
        .template field<&MonsterData::idleFrames>("idleFrames")
        .template field<&MonsterData::attackAnim>("attackAnim")
        .template field<&MonsterData::attackIdleAnim>("attackIdleAnim")
        .template field<&MonsterData::attackFrameWidth>("attackFrameWidth")
        .template field<&MonsterData::attackFrameHeight>("attackFrameHeight")
        .template field<&MonsterData::attackDelay>("attackDelay")
        .template field<&MonsterData::damageFrame>("damageFrame")
        .template field<&MonsterData::groundPoint>("groundPoint")
        .template field<&MonsterData::frameWidth>("frameWidth")
        .template field<&MonsterData::frameHeight>("frameHeight")
        .template field<&MonsterData::flying>("flying")
        .template field<&MonsterData::attIdleAnim>("attIdleAnim")
        .template field<&MonsterData::effectAnim>("effectAnim")
        .template field<&MonsterData::effectBMD>("effectBMD")
        .template field<&MonsterData::effectFrame>("effectFrame")
        .template field<&MonsterData::idleShadOffsetX>("idleShadOffsetX")
        .template field<&MonsterData::idleShadOffsetY>("idleShadOffsetY")
        .template field<&MonsterData::attackShadOffsetX>("attackShadOffsetX")
        .template field<&MonsterData::attackShadOffsetY>("attackShadOffsetY")
        .template field<&MonsterData::attackOffsetX>("attackOffsetX")
        .template field<&MonsterData::attackOffsetY>("attackOffsetY")
        .template field<&MonsterData::effectX>("effectX")
        .template field<&MonsterData::effectY>("effectY")
        .template field<&MonsterData::stationary>("stationary")
        .template field<&MonsterData::attackHasIdleAnim>("attackHasIdleAnim")
        .template field<&MonsterData::attackSound>("attackSound")
        .template field<&MonsterData::randomAtack>("randomAtack")
        .template field<&MonsterData::id>("id")
        .template field<&MonsterData::name>("name")
        .template field<&MonsterData::minFloor>("minFloor")
        .template field<&MonsterData::maxFloor>("maxFloor")
        .template field<&MonsterData::maxHP>("maxHP")
        .template field<&MonsterData::attack>("attack")
        .template field<&MonsterData::defense>("defense")
        .template field<&MonsterData::defFire>("defFire")
        .template field<&MonsterData::defEarth>("defEarth")
        .template field<&MonsterData::defWind>("defWind")
        .template field<&MonsterData::defIce>("defIce")
        .template field<&MonsterData::defDark>("defDark")
        .template field<&MonsterData::defLight>("defLight")
        .template field<&MonsterData::attFire>("attFire")
        .template field<&MonsterData::attEarth>("attEarth")
        .template field<&MonsterData::attWind>("attWind")
        .template field<&MonsterData::attIce>("attIce")
        .template field<&MonsterData::attDark>("attDark")
        .template field<&MonsterData::attLight>("attLight")
        .template field<&MonsterData::weak>("weak")
        .template field<&MonsterData::bleed>("bleed")
        .template field<&MonsterData::exp>("exp")
        .template field<&MonsterData::gold>("gold")
        .template staticMethod<&MonsterData::createMonsters>("createMonsters")
        .template staticMethod<&MonsterData::setEffect>("setEffect")
        .template staticMethod<&MonsterData::findDataWithID>("findDataWithID")
        .template staticMethod<&MonsterData::getWeaknessType>("getWeaknessType")
        .template staticMethod<static_cast<void (*)()>(&MonsterData::adjustForNewGamePlus)>("adjustForNewGamePlus")
        .emptyInstance();
})
