// The game's pictures of item icons and item rows.
#include "PictureKinds.h"

#include "PictureBuilder.h"
#include "Sprites.h"

#include <pugixml.hpp>

#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace tools {

namespace {

// ---- Items ----
//
// An item's picture comes from its name, by one rule: the name's nouns choose the shape (a kite
// shield, a hood, sandals, a tooth, berries, ...), its material and colour words the palette
// (iron, silver, frost, void, blue, ...), and its other words an emblem or an extra (horns, a
// plume, spikes, an element's sign). Names are read from the item tables by picture number.

using Words = std::vector<std::string>;

// Splits a name into lower-case words for the lookups below. Any character that is neither a
// letter nor an apostrophe ends a word, so digits, spaces and hyphens all separate. "Eagle's
// Talon" gives "eagle" and "talon". An empty name gives an empty list, and the lookups then return
// their fallbacks.
Words wordsOf(const std::string& name) {
    Words out;
    std::string w;
    auto flush = [&] {
        // The possessive is cut so that "eagle's" finds the table word "eagle". The size test
        // leaves a word that is nothing but the ending itself, which would otherwise become empty.
        if (w.size() > 2 && w.compare(w.size() - 2, 2, "'s") == 0) w.resize(w.size() - 2);
        if (!w.empty()) out.push_back(w);
        // Clearing here lets two separators in a row pass without effect: the second flush finds
        // an empty word and pushes nothing.
        w.clear();
    };
    for (char ch : name) {
        // The casts to unsigned char are needed because isalpha and tolower are undefined for
        // negative values, which a signed char holds for bytes above 127.
        if (std::isalpha(static_cast<unsigned char>(ch)) || ch == '\'') w += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        else flush();
    }
    // The loop flushes at separators alone, so the last word of a name is still pending here and
    // would be lost without this call.
    flush();
    return out;
}

// Compares whole words, not parts of them: "helmet" does not satisfy a search for "helm", nor
// "bloodstone" one for "blood". The words asked for must be lower case, as wordsOf has lowered the
// name's.
bool has(const Words& n, std::initializer_list<const char*> any) {
    for (const auto& w : n)
        for (const char* a : any)
            if (w == a) return true;
    return false;
}

// A stable number from a name.
uint32_t nameHash(const std::string& name) {
    // This is the 32-bit FNV-1a hash: xor in a byte, multiply, let the unsigned product wrap.
    // Unlike std::hash it gives the same number on every platform, so a name keeps its studs and
    // its shield pattern from one build of the pictures to the next. Changing it changes those
    // pictures.
    uint32_t h = 2166136261u;
    // The cast to uint8_t stops a negative char from being sign-extended into the upper bits, so
    // the result does not depend on whether char is signed.
    for (char ch : name) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    return h;
}

// The main colour fills the body of a piece; the trim goes to rims, belts and fittings, and is
// what gemColour falls back on. Colours are 0xAARRGGBB: a leading FF is opaque, and plain 0 is
// fully transparent.
struct Palette {
    uint32_t main, trim;
};

// Material and colour words, first match in the name wins.
struct MaterialWord {
    // Must be a single lower-case word, or it can never equal a word from wordsOf.
    const char* word;
    Palette p;
};
// Words are matched exactly, so each spelling needs its own row, as "wood" and "wooden" or "rusty"
// and "rusted" have. Row order would matter just for a word entered twice, because materialOf goes
// through the name's words first.
constexpr MaterialWord MATERIALS[] = {
    {"cloth", {0xFFC8B48A, 0xFF8A6A4A}},     {"farmer", {0xFF6A7AA0, 0xFF8A6A3A}},   {"straw", {0xFFE0C868, 0xFFA08030}},
    {"tattered", {0xFF7A6A5A, 0xFF4A3A2A}},  {"old", {0xFF9A7A5A, 0xFF5A4A3A}},      {"leather", {0xFF8A5A30, 0xFF5A3418}},
    {"hide", {0xFFA07850, 0xFF6A4A2A}},      {"work", {0xFF7A5A3A, 0xFFC0A060}},     {"sturdy", {0xFF6A4A2A, 0xFF3A2A1A}},
    {"fingerless", {0xFF5A4030, 0xFFC09060}}, {"fur", {0xFFD8D0C0, 0xFF8A7A6A}},      {"yeti", {0xFFEEF2F8, 0xFF8AA0C0}},
    {"wolf", {0xFF8A8A90, 0xFF4A4A50}},      {"wood", {0xFFA07040, 0xFF6A4420}},     {"wooden", {0xFFA07040, 0xFF6A4420}},
    {"oak", {0xFFB08050, 0xFF6A4420}},       {"plank", {0xFF9A7048, 0xFF5A3A20}},    {"rusty", {0xFFA0603A, 0xFF6A3A20}},
    {"rusted", {0xFFA0603A, 0xFF6A3A20}},    {"iron", {0xFF7A7A84, 0xFF4A4A52}},     {"steel", {0xFFB0B8C8, 0xFF6A7080}},
    {"knight", {0xFF9AA8C0, 0xFF3A4A8A}},    {"soldier", {0xFF8A9078, 0xFF5A4A2A}},  {"gladiator", {0xFFB89060, 0xFF8A2A2A}},
    {"chainmail", {0xFFA0A4B0, 0xFF5A5E6A}}, {"bronze", {0xFFC08040, 0xFF7A4A20}},   {"ancient", {0xFFA08A50, 0xFF5A7A5A}},
    {"silver", {0xFFD8D8E4, 0xFF8A8A9A}},    {"gold", {0xFFE8C040, 0xFFA07810}},     {"golden", {0xFFF0C830, 0xFFB08010}},
    {"royal", {0xFF7040A0, 0xFFE8C040}},     {"regal", {0xFF8A2040, 0xFFE8C040}},    {"king", {0xFFC8A030, 0xFF8A1A2A}},
    {"emperor", {0xFFF0D060, 0xFF8A2A8A}},   {"mithril", {0xFF9AE0E8, 0xFF4A8A9A}},  {"ice", {0xFF9AD8F8, 0xFF4A8AC0}},
    {"icy", {0xFFB0E4FA, 0xFF5A9AD0}},       {"frost", {0xFF80C8F0, 0xFFE8F8FF}},    {"glass", {0xFFC8E8F8, 0xFF88B8D8}},
    {"crystal", {0xFFD0C0F8, 0xFF8A70D0}},   {"sapphire", {0xFF3060E0, 0xFFC0C8D8}}, {"emerald", {0xFF30C070, 0xFFE0C040}},
    {"topaz", {0xFFF0A030, 0xFF9A9AA8}},     {"pearl", {0xFFF4F0E6, 0xFFB0A8C0}},    {"lunar", {0xFFD8DCF8, 0xFF6A70B0}},
    {"aura", {0xFFF8F0A8, 0xFFE0A030}},      {"light", {0xFFFFF4C0, 0xFFE8D070}},    {"unicorn", {0xFFF8E0F8, 0xFFA0E0F8}},
    {"shadow", {0xFF3A3448, 0xFF8A80A0}},    {"void", {0xFF40206A, 0xFFB080F0}},     {"darkness", {0xFF201828, 0xFF6A3A8A}},
    {"ebony", {0xFF2A2420, 0xFF8A6A40}},     {"onyx", {0xFF202024, 0xFFC0C0C8}},     {"obsidian", {0xFF1E1C28, 0xFF6A5A9A}},
    {"ninja", {0xFF2A2E3A, 0xFFC03030}},     {"thief", {0xFF3A4A3A, 0xFF8A7A5A}},    {"assassin", {0xFF2A2026, 0xFF8A1A2A}},
    {"demon", {0xFF8A1A1A, 0xFF2A0A0A}},     {"demonic", {0xFFA02020, 0xFF301010}},  {"evil", {0xFF5A1A3A, 0xFFC03030}},
    {"inferno", {0xFFE05020, 0xFFFFC040}},   {"hellfire", {0xFFD03010, 0xFF301010}}, {"volcano", {0xFF5A3A30, 0xFFF06020}},
    {"fire", {0xFFE84A20, 0xFFFFC040}},      {"flame", {0xFFF07020, 0xFFFFE060}},    {"blood", {0xFFA01030, 0xFF500818}},
    {"ruby", {0xFFD02040, 0xFFE8C8C8}},      {"jungle", {0xFF4A9A40, 0xFF8A6A3A}},   {"vine", {0xFF3A8A30, 0xFF6AC050}},
    {"moss", {0xFF5A9A4A, 0xFF3A6A2A}},      {"living", {0xFF60C050, 0xFF2A6A2A}},   {"life", {0xFF80E070, 0xFFE05060}},
    {"fungus", {0xFFC09070, 0xFFE04040}},    {"regeneration", {0xFF50D080, 0xFFF0F0F0}}, {"mage", {0xFF8050C0, 0xFFE0C040}},
    {"magic", {0xFF9A40D0, 0xFF60E0F0}},     {"magician", {0xFF6A40A0, 0xFFF0E060}}, {"mystic", {0xFF5A5AD0, 0xFFC0A0F0}},
    {"wizard", {0xFF3A4AB0, 0xFFF0E070}},    {"witch", {0xFF4A2A5A, 0xFF80E040}},    {"stone", {0xFF8A8478, 0xFF5A564E}},
    {"flint", {0xFF6A6A72, 0xFFB0A890}},     {"rock", {0xFF7A6A5A, 0xFF4A3A2A}},     {"titan", {0xFF6A6E80, 0xFFC0A040}},
    {"dragon", {0xFF40A060, 0xFFE0C040}},    {"hero", {0xFF3060C0, 0xFFF0D040}},     {"bone", {0xFFE8E0C8, 0xFF8A8070}},
    {"quartz", {0xFFF0C8D8, 0xFFB0B0B8}},    {"spark", {0xFFF8E050, 0xFF9A9AA8}},    {"burst", {0xFFF09030, 0xFFC0C0C8}},
    {"tornado", {0xFFA0E8B0, 0xFF6A9A8A}},   {"feather", {0xFFF0F0F0, 0xFF9A6A3A}},  {"merchant", {0xFF406080, 0xFFE0C040}},
    {"cozy", {0xFFB04040, 0xFFA0A8B0}},      {"mining", {0xFFE0B030, 0xFF6A5A3A}},   {"web", {0xFFB8B8C0, 0xFFF0F0F8}},
    {"moon", {0xFFD8DCF8, 0xFF6A70B0}},      {"riches", {0xFFE8C040, 0xFF40A060}},   {"guardian", {0xFF6A8AB0, 0xFFE0E0F0}},
    {"training", {0xFF9A7048, 0xFF6A6A72}},  {"boost", {0xFFF08030, 0xFFD8D8E0}},    {"loot", {0xFFE0B030, 0xFF7A5A3A}},
    {"destruction", {0xFF6A1010, 0xFFF05020}}, {"berzerker", {0xFF8A3020, 0xFFC0C0C8}}, {"berzerk", {0xFF8A3020, 0xFFC0C0C8}},
    {"lucky", {0xFF50B050, 0xFFE0C040}},     {"pixie", {0xFFF0A0E0, 0xFF80E0A0}},    {"shiny", {0xFFE0E4F0, 0xFF8A90A0}},
    {"fine", {0xFFC8CCD8, 0xFF7A7E8A}},      {"thick", {0xFF8A6A4A, 0xFFD8C8A8}},    {"spiky", {0xFF9098A8, 0xFF505866}},
    {"jagged", {0xFF7A7068, 0xFFC0B0A0}},    {"intricate", {0xFFC0C8D0, 0xFF30C070}}, {"pristine", {0xFFFFE060, 0xFFFFFFFF}},
    {"jewelled", {0xFFB0B4C0, 0xFFE03060}},  {"soul", {0xFF7A8AA0, 0xFF80F0F0}},
};

// The outer loop runs over the name, so the earliest known word of the name decides, not the
// earliest row of the table. "Rusty Iron Sword" takes the rusty colours 0xFFA0603A and 0xFF6A3A20,
// although "iron" has a row too. Each icon passes its own fallback for names without a known word.
Palette materialOf(const Words& n, Palette fallback) {
    for (const auto& w : n)
        for (const auto& m : MATERIALS)
            if (w == m.word) return m.p;
    return fallback;
}

// The sign an equipment name carries: an element, a creature's or a rank's mark.
enum class Mark { NONE, FIRE, ICE, EARTH, WIND, DARK, LIGHT, HORNS, SPIKES, CROWN, STAR, CROSS, LEAF, DROP, SKULL, COIN, GEM };

// Picks at most one mark, by the same rule as materialOf: the first word of the name that stands
// in some row decides. "Dragon Scale Mail" gives HORNS through "dragon", "Emerald Boots" gives
// GEM, and "Wolf Gloves" gives NONE.
Mark markOf(const Words& n) {
    // An initializer_list does not own its words; it points to an array kept alive by the object
    // it initialises. The table is static, so those arrays last as long as the program. A list
    // built in a temporary and stored elsewhere would dangle.
    struct M { std::initializer_list<const char*> words; Mark m; };
    static const M marks[] = {
        {{"fire", "flame", "inferno", "hellfire", "volcano", "spark", "burst"}, Mark::FIRE},
        {{"frost", "ice", "icy", "blizzard", "frostbite", "yeti"}, Mark::ICE},
        {{"stone", "rock", "titan", "flint", "mountain"}, Mark::EARTH},
        {{"wind", "tornado", "feather", "eagle", "vetri"}, Mark::WIND},
        {{"shadow", "void", "darkness", "evil", "unholy", "death", "reaper"}, Mark::DARK},
        {{"light", "lunar", "aura", "voltage", "pearl", "unicorn", "singing"}, Mark::LIGHT},
        {{"demon", "demonic", "dragon", "berzerker", "berzerk", "destruction", "destructor"}, Mark::HORNS},
        {{"jagged", "spiky", "assassin"}, Mark::SPIKES},
        {{"emperor", "king", "royal", "regal", "golden", "gold", "pristine"}, Mark::CROWN},
        {{"hero", "ragnarok", "striker"}, Mark::STAR},
        {{"knight", "guardian", "defender", "soldier"}, Mark::CROSS},
        {{"jungle", "vine", "moss", "living", "life", "regeneration", "lucky", "selvanna", "fungus"}, Mark::LEAF},
        {{"blood", "ruby", "bloodthorn", "gladiator"}, Mark::DROP},
        {{"bone", "goblin", "witch"}, Mark::SKULL},
        {{"riches", "loot", "merchant", "thief"}, Mark::COIN},
        {{"jewelled", "intricate", "sapphire", "emerald", "topaz", "quartz", "crystal", "glass", "mystic", "wizard", "mage", "magic",
          "magician", "recharger", "boost", "training", "ninja", "web", "aura"}, Mark::GEM},
    };
    // For one word the rows are tried from the top, so where a word stands in two rows the upper
    // one counts.
    for (const auto& w : n)
        for (const auto& m : marks)
            for (const char* word : m.words)
                if (w == word) return m.m;
    return Mark::NONE;
}

// Draws a mark of about `r` pixels around (cx, cy); `gem` colours the GEM mark.
void drawMark(Canvas& c, Mark m, double cx, double cy, double r, uint32_t gem) {
    // The element signs, the coin and the gem take a top-left corner and a size, so the centre and
    // radius become a box of side 2r: centre (24, 22) with r 6 gives corner (18, 16) and size 12.
    // The casts drop fractions, so r 3.5 around x 24 starts at 20 and is 7 wide.
    switch (m) {
    // The last argument is the element's number, running from 0 for fire to 5 for light. It is the
    // same numbering that itemIcon uses for its spell orbs.
    case Mark::FIRE: Sprites::element(c, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r), 0); break;
    case Mark::ICE: Sprites::element(c, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r), 1); break;
    case Mark::EARTH: Sprites::element(c, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r), 2); break;
    case Mark::WIND: Sprites::element(c, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r), 3); break;
    case Mark::DARK: Sprites::element(c, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r), 4); break;
    case Mark::LIGHT: Sprites::element(c, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r), 5); break;
    // Two horns mirrored about cx, with the red head drawn last so that it covers their inner
    // ends.
    case Mark::HORNS:
        c.fillPolygon({{cx - r, cy - r}, {cx - r * 0.3, cy}, {cx - r * 0.7, cy + r * 0.2}}, 0xFFE8E0C8);
        c.fillPolygon({{cx + r, cy - r}, {cx + r * 0.3, cy}, {cx + r * 0.7, cy + r * 0.2}}, 0xFFE8E0C8);
        c.fillCircle(cx, cy + r * 0.2, r * 0.45, 0xFF8A1A1A);
        break;
    case Mark::SPIKES:
        // Four spikes on the diagonals: the angles start at 45 degrees and advance by 90. Each has
        // its tip at the full radius and its base 0.5 radians to either side at 0.3 of the radius,
        // which leaves a small gap in the middle.
        for (int i = 0; i < 4; ++i) {
            const double a = PI / 4 + i * PI / 2;
            c.fillPolygon({{cx + std::cos(a) * r, cy + std::sin(a) * r}, {cx + std::cos(a + 0.5) * r * 0.3, cy + std::sin(a + 0.5) * r * 0.3},
                           {cx + std::cos(a - 0.5) * r * 0.3, cy + std::sin(a - 0.5) * r * 0.3}},
                          0xFFD8D8E0);
        }
        break;
    case Mark::CROWN:
        c.fillPolygon({{cx - r, cy + r * 0.5}, {cx - r, cy - r * 0.5}, {cx - r * 0.5, cy}, {cx, cy - r * 0.7}, {cx + r * 0.5, cy}, {cx + r, cy - r * 0.5},
                       {cx + r, cy + r * 0.5}},
                      0xFFF0D040);
        c.fillCircle(cx, cy + r * 0.15, r * 0.2, 0xFFD02040);
        break;
    case Mark::STAR: Sprites::star(c, cx, cy, r, 0xFFF8E060); break;
    case Mark::CROSS:
        // The bars are half a radius thick but at least 2 pixels. On a belt buckle with r 3 the
        // half radius is 1.5, which the cast would cut to 1, and the cross would be hard to see.
        c.fillRect(static_cast<int>(cx - r * 0.25), static_cast<int>(cy - r), std::max(2, static_cast<int>(r * 0.5)), static_cast<int>(2 * r), 0xFFD03030);
        c.fillRect(static_cast<int>(cx - r), static_cast<int>(cy - r * 0.25), static_cast<int>(2 * r), std::max(2, static_cast<int>(r * 0.5)), 0xFFD03030);
        break;
    case Mark::LEAF:
        c.fillEllipse(cx, cy, r * 0.55, r, 0xFF50C040);
        c.line(static_cast<int>(cx), static_cast<int>(cy - r), static_cast<int>(cx), static_cast<int>(cy + r), 0xFF2A6A2A);
        break;
    case Mark::DROP:
        // A circle for the belly and a triangle for the point make the drop. The triangle's base
        // lies inside the circle, so no seam shows between them.
        c.fillCircle(cx, cy + r * 0.3, r * 0.6, 0xFFC01030);
        c.fillPolygon({{cx - r * 0.55, cy + r * 0.2}, {cx + r * 0.55, cy + r * 0.2}, {cx, cy - r}}, 0xFFC01030);
        break;
    case Mark::SKULL:
        // The jaw is a small box under the round cranium, held to at least 2 pixels each way for
        // small marks; the eye sockets go on top last.
        c.fillCircle(cx, cy - r * 0.15, r * 0.7, 0xFFE8E0D0);
        c.fillRect(static_cast<int>(cx - r * 0.4), static_cast<int>(cy + r * 0.3), std::max(2, static_cast<int>(r * 0.8)), std::max(2, static_cast<int>(r * 0.5)), 0xFFE8E0D0);
        c.fillCircle(cx - r * 0.3, cy - r * 0.15, r * 0.2, 0xFF101010);
        c.fillCircle(cx + r * 0.3, cy - r * 0.15, r * 0.2, 0xFF101010);
        break;
    case Mark::COIN: Sprites::coin(c, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r)); break;
    case Mark::GEM: Sprites::gem(c, static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(2 * r), gem); break;
    case Mark::NONE: break;
    }
}

// Studs at those of `spots` the name's hash picks: they tell apart names whose words give one look.
void studs(Canvas& c, const std::string& name, const std::vector<std::pair<double, double>>& spots, uint32_t col) {
    // The low bits of the hash switch the spots on or off, one bit each. Four spots give 16
    // patterns and a weapon's three give 8, so two names may still share one. The shift is defined
    // for i below 32, which limits a list to 32 spots.
    const uint32_t h = nameHash(name);
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (h >> i & 1) c.fillRect(static_cast<int>(spots[i].first), static_cast<int>(spots[i].second), 2, 2, col);
}

// The gem colour of a name: a gem word's own, else the mark's element, else the trim.
uint32_t gemColour(const Words& n, Palette p) {
    // Separate from MATERIALS, because a stone often differs from its setting: "guardian" has a
    // grey-blue body there and a stronger blue stone here.
    struct G { const char* word; uint32_t col; };
    static const G gems[] = {{"sapphire", 0xFF3060E0}, {"emerald", 0xFF30C070}, {"onyx", 0xFF202024}, {"pearl", 0xFFF4F0E6}, {"quartz", 0xFFF0A8C8},
                             {"blood", 0xFFB01030}, {"ruby", 0xFFD02040}, {"topaz", 0xFFF0A030}, {"spark", 0xFFF8E050}, {"burst", 0xFFF08020},
                             {"shadow", 0xFF5A4A7A}, {"frost", 0xFF9AE8FF}, {"tornado", 0xFF90E8A0}, {"void", 0xFF9050E0}, {"aura", 0xFFFFF0A0},
                             {"guardian", 0xFF4A80D0}, {"royal", 0xFF8040C0}, {"titan", 0xFF9A9AA8}, {"vine", 0xFF50C040}, {"regeneration", 0xFF60E080},
                             {"destruction", 0xFFE03010}, {"assassin", 0xFF8A1A2A}, {"boost", 0xFFF08030}, {"training", 0xFFC0A070},
                             {"loot", 0xFFE0C040}, {"riches", 0xFFE8C040}, {"jewelled", 0xFFE03060}, {"crystal", 0xFFC8B8F8}};
    // The name's first word with a row wins, as in materialOf. "Emerald Boots" gets 0xFF30C070;
    // "Fire Dagger" has no word here and gets its trim, 0xFFFFC040. A caller that wants another
    // default passes a palette whose trim is that colour and whose main is ignored.
    for (const auto& w : n)
        for (const auto& g : gems)
            if (w == g.word) return g.col;
    return p.trim;
}

// ---- Equipment ----

void weaponIcon(Canvas& c, const Words& n, const std::string& name) {
    // The sword is built on the diagonal of a 48-pixel cell, from the tip at the upper right to
    // the pommel at the lower left: blade, line along the blade, guard, grip, pommel, mark, studs.
    // Later parts cover earlier ones, so the order matters. "Fire Dagger" gives a short blade in
    // 0xFFE84A20 with a flame at its tip.
    Palette p = materialOf(n, {0xFFC8CCD8, 0xFF8A6A3A});
    const Mark m = markOf(n);
    const bool shortBlade = has(n, {"knife", "dagger", "talon", "kris", "dao"});
    const bool big = has(n, {"greatsword", "claymore", "warblade", "destructor", "ragnarok", "berzerk", "blade", "broadsword"});
    const bool curved = has(n, {"cutlass", "katana", "dao", "talon", "selvanna"});
    // The tests run from left to right, so their order settles names that satisfy several. A
    // kitchen knife is short, 18 long, but gets width 4 rather than 3, because "kitchen" is asked
    // for before the short blade.
    const double len = shortBlade ? 18 : big ? 30 : 26, w = big ? 4.5 : has(n, {"kitchen", "broadsword"}) ? 4 : shortBlade ? 3 : 3.2;
    // The factor 0.707 is about the cosine of 45 degrees: it turns a length along the diagonal
    // into equal steps in x and y. A blade of 26 moves 18.4 each way, so its base lies near (21.6,
    // 26.4); one of 30 has its base near (18.8, 29.2).
    const double tipX = 40, tipY = 8, baseX = tipX - len * 0.707, baseY = tipY + len * 0.707;
    // The scythe shares nothing with the blade geometry, so it is drawn whole and returns at once.
    // It therefore gets no guard, pommel or studs.
    if (has(n, {"reaper"})) {  // a scythe
        c.line(12, 41, 36, 9, 0xFF5A3A20, 3);
        c.fillPolygon({{36, 9}, {20, 6}, {9, 13}, {22, 10}, {34, 14}}, p.main);
        drawMark(c, m, 36, 9, 3, gemColour(n, p));
        return;
    }
    // A curved blade wins over the other two outlines. Its two extra points, one on either side
    // near the tip, bend the edges; the straight blade is a plain triangle with its wide end at
    // the base.
    if (curved) {
        c.fillPolygon({{tipX, tipY}, {tipX - 3, tipY + 9}, {baseX + w, baseY + w * 0.3}, {baseX - w * 0.3, baseY - w}, {tipX - 9, tipY + 5}}, p.main);
    } else if (has(n, {"butter"})) {
        // The triangle stops 2 pixels short of the usual tip, and the circle after it rounds the
        // end off, as on a butter knife.
        c.fillPolygon({{tipX - 2, tipY + 2}, {baseX + w, baseY + w * 0.2}, {baseX - w * 0.2, baseY - w}}, p.main);
        c.fillCircle(tipX - 3, tipY + 3, 3, p.main);
    } else {
        c.fillPolygon({{tipX, tipY}, {baseX + w, baseY + w * 0.2}, {baseX - w * 0.2, baseY - w}}, p.main);
    }
    if (has(n, {"kris"}))  // a wavy edge
        for (int i = 0; i < 3; ++i) c.fillCircle(tipX - 5 - i * 4, tipY + 7 + i * 4, 1.2, 0);
    // Here gemColour is called for its fallback: the trim passed is a pale blue, so the line glows
    // in that colour unless the name also holds a gem word. Other blades get a line in a lighter
    // shade of the metal.
    if (has(n, {"singing", "voltage", "recharger", "striker"}))  // a fuller that glows
        c.line(static_cast<int>(tipX - 4), static_cast<int>(tipY + 4), static_cast<int>(baseX + 2), static_cast<int>(baseY - 2), gemColour(n, {0, 0xFF80E0FF}));
    else c.line(static_cast<int>(tipX), static_cast<int>(tipY), static_cast<int>(baseX), static_cast<int>(baseY), shade(p.main, 1.4));
    // The blade runs down and to the left, so a guard running down and to the right crosses it at
    // a right angle. It reaches this many pixels in x and in y from the base on both sides.
    const double guard = shortBlade ? 4 : big ? 7 : 5.5;
    c.line(static_cast<int>(baseX - guard), static_cast<int>(baseY - guard), static_cast<int>(baseX + guard), static_cast<int>(baseY + guard), p.trim, 3);
    const double grip = big ? 9 : 6;
    c.line(static_cast<int>(baseX), static_cast<int>(baseY), static_cast<int>(baseX - grip), static_cast<int>(baseY + grip), 0xFF5A3A20, 3);
    c.fillCircle(baseX - grip - 1, baseY + grip + 1, 2.2, p.trim);
    // The gem on the guard has its own fallback, a red, instead of the trim: the guard itself is
    // drawn in the trim, and a gem of that colour would vanish on it.
    if (m != Mark::NONE) {  // the sign flares at the tip; its gem sits on the guard
        drawMark(c, m, tipX - 1, tipY + 1, 4, gemColour(n, p));
        c.fillCircle(baseX, baseY, 2, gemColour(n, {0, 0xFFD02040}));
    }
    // The spots step down along the blade from the tip, in a darker shade of the metal.
    studs(c, name, {{tipX - 9, tipY + 7}, {tipX - 13, tipY + 11}, {tipX - 17, tipY + 15}}, shade(p.main, 0.7));
}

void shieldIcon(Canvas& c, const Words& n, const std::string& name) {
    // The shape is chosen by the first branch that matches, then come extras, the centre sign and
    // the studs. "Goblin Shield" is round and shows a goblin's face; "Oak Shield" is round in
    // 0xFFB08050. A name without a shape word, such as "Obsidian Shield", gets the heater shape at
    // the end.
    const Palette p = materialOf(n, {0xFF8A8A94, 0xFF5A3A20});
    const Mark m = markOf(n);
    const double cx = 24;
    if (has(n, {"round", "mystic", "lunar", "pearl", "goblin", "glass", "oak"})) {
        // Here, and in the kite and heater branches, the full outline is filled with the trim and
        // a slightly smaller one with the main colour, which leaves a rim. For the round shield
        // the radii 15 and 13 leave 2 pixels.
        c.fillCircle(cx, 24, 15, p.trim);
        c.fillCircle(cx, 24, 13, p.main);
        c.strokeEllipse(cx, 24, 9, 9, shade(p.main, 0.8));
    } else if (has(n, {"plank", "oak", "jungle"})) {
        c.fillRect(10, 9, 28, 30, p.main);
        // One dark line at the left edge of each board, at x 10, 17, 24 and 31, divides the 28
        // pixels into four boards of 7.
        for (int k = 0; k < 4; ++k) c.fillRect(10 + k * 7, 9, 1, 30, shade(p.main, 0.7));
        c.fillRect(10, 14, 28, 3, p.trim);
        c.fillRect(10, 31, 28, 3, p.trim);
    } else if (has(n, {"kite", "knight", "steel", "silver", "frost", "volcano"})) {
        c.fillPolygon({{cx, 6}, {cx + 13, 12}, {cx + 10, 28}, {cx, 42}, {cx - 10, 28}, {cx - 13, 12}}, p.trim);
        c.fillPolygon({{cx, 8.5}, {cx + 11, 13.5}, {cx + 8.5, 27.5}, {cx, 39}, {cx - 8.5, 27.5}, {cx - 11, 13.5}}, p.main);
    } else {  // a heater shield
        c.fillPolygon({{cx - 14, 8}, {cx + 14, 8}, {cx + 14, 22}, {cx, 41}, {cx - 14, 22}}, p.trim);
        c.fillPolygon({{cx - 12, 10}, {cx + 12, 10}, {cx + 12, 22}, {cx, 38}, {cx - 12, 22}}, p.main);
        // The ridge runs down the middle in the trim; the centre mark drawn later lies over it.
        if (has(n, {"defender", "emperor", "hero"})) c.fillRect(static_cast<int>(cx - 1), 10, 3, 27, p.trim);
    }
    // The offsets are written as 9.0 rather than 9 because the points hold doubles: inside braces
    // C++ rejects turning a non-constant int such as k * 9 into a double. The same pattern recurs
    // wherever a loop counter places a polygon.
    if (has(n, {"jagged"}))
        for (int k = 0; k < 4; ++k) c.fillPolygon({{9.0 + k * 9, 9}, {13.0 + k * 9, 9}, {11.0 + k * 9, 3}}, 0xFFD0D0D8);
    if (has(n, {"glass", "pearl"})) c.line(15, 16, 20, 11, 0xFFFFFFFF, 2);
    // The face comes before the general mark. "goblin" would otherwise give the SKULL mark, and
    // that would be drawn in its place.
    if (has(n, {"goblin"})) {  // a goblin's face
        c.fillCircle(cx, 24, 6, 0xFF6AA040);
        c.fillRect(20, 22, 2, 2, 0xFFF0E040);
        c.fillRect(26, 22, 2, 2, 0xFFF0E040);
        c.fillPolygon({{cx - 6, 22}, {cx - 11, 17}, {cx - 5, 20}}, 0xFF6AA040);
        c.fillPolygon({{cx + 6, 22}, {cx + 11, 17}, {cx + 5, 20}}, 0xFF6AA040);
    } else if (m != Mark::NONE) {
        // Names without a mark would look alike when their colours agree, so the hash modulo 3
        // gives them one of three designs: 0 a boss, 1 a slanting band, 2 a level band.
        drawMark(c, m, cx, 22, 6, gemColour(n, p));
    } else if (nameHash(name) % 3 == 0) {
        c.fillCircle(cx, 22, 3.5, p.trim);
    } else {  // a band across, level or slanting
        const bool slant = nameHash(name) % 3 == 1;
        // The slanting band falls from y 15 to y 29 over 18 pixels; the level one stays at 21.
        c.line(static_cast<int>(cx - 9), slant ? 15 : 21, static_cast<int>(cx + 9), slant ? 29 : 21, p.trim, 3);
    }
    studs(c, name, {{13, 12}, {33, 12}, {13, 24}, {33, 24}}, shade(p.trim, 1.3));
}

void helmetIcon(Canvas& c, const Words& n, const std::string& name) {
    // Three base shapes, hat, hood or metal helmet, then extras by word, then one place for the
    // mark, then the studs. The extras are independent tests, so a name with several such words
    // collects several of them.
    const Palette p = materialOf(n, {0xFF9A9AA4, 0xFF5A5A66});
    const Mark m = markOf(n);
    const double cx = 24;
    if (has(n, {"hat"})) {
        // The brim goes first so that the crown overlaps it, and the band then hides the line
        // where the two meet.
        c.fillEllipse(cx, 30, 17, 5, shade(p.main, 0.85));
        c.fillEllipse(cx, 22, 9, 10, p.main);
        c.fillRect(14, 26, 20, 3, p.trim);
    } else if (has(n, {"hood"})) {
        c.fillPolygon({{cx, 6}, {cx + 13, 22}, {cx + 12, 40}, {cx - 12, 40}, {cx - 13, 22}}, p.main);
        // The near-black ellipse is the shadow inside the hood, where the face would be.
        c.fillEllipse(cx, 27, 7, 9, 0xFF141018);
        c.fillRect(12, 37, 24, 3, p.trim);
    } else {
        c.fillEllipse(cx, 24, 12, 12, p.main);
        c.fillRect(12, 24, 24, 12, p.main);
        // Words are matched whole, so "helm" and "helmet" are different shapes: a helm has an open
        // face behind a nose guard, a helmet a closed front with an eye slit and a ridge below it.
        if (has(n, {"helm"})) {  // open face, nose guard
            c.fillRect(15, 26, 18, 10, 0xFF141018);
            c.fillRect(static_cast<int>(cx - 1), 24, 3, 9, shade(p.main, 0.8));
        } else {
            c.fillRect(16, 26, 16, 3, 0xFF141018);
            c.fillRect(static_cast<int>(cx - 1), 26, 3, 10, shade(p.main, 0.7));
        }
        c.fillRect(12, 34, 24, 2, p.trim);
        c.fillEllipse(cx - 5, 17, 3, 2, shade(p.main, 1.4));
    }
    if (has(n, {"mining"})) { c.fillCircle(cx, 16, 4, 0xFFFFF0A0); c.fillCircle(cx, 16, 2, 0xFFFFFFFF); }
    if (has(n, {"feather"})) c.fillEllipse(33, 11, 3, 8, 0xFFF0F0F0);
    if (has(n, {"shard"})) for (int k = 0; k < 3; ++k) c.fillPolygon({{16.0 + k * 6, 14}, {20.0 + k * 6, 14}, {18.0 + k * 6, 4}}, 0xFFC8F0FF);
    // Three spots across the dome at x 16, 24 and 32, the middle one 3 pixels lower: green for a
    // vine, white for fungus. A name with both words gets green.
    if (has(n, {"vine", "fungus"})) for (int k = 0; k < 3; ++k) c.fillCircle(16 + k * 8, 15 + (k % 2) * 3, 2.5, has(n, {"vine"}) ? 0xFF50C040 : 0xFFF0F0F0);
    // These names get real horns at the sides instead of their mark, HORNS for three of the words
    // and ICE for "yeti"; the later branches are not reached.
    if (has(n, {"demonic", "berzerker", "dragon", "yeti"})) {
        const uint32_t horn = has(n, {"yeti"}) ? 0xFFC8D8E8 : 0xFFE8E0C8;
        c.fillPolygon({{12, 22}, {5, 8}, {15, 17}}, horn);
        c.fillPolygon({{36, 22}, {43, 8}, {33, 17}}, horn);
    } else if (has(n, {"titan", "golden", "hero", "aura", "wooden"})) {
        // The mark becomes a crest centred at y 10, on the top edge of the dome. "wooden" brings
        // no mark of its own, so the star stands in unless another word supplies one.
        drawMark(c, m == Mark::NONE ? Mark::STAR : m, cx, 10, 4.5, gemColour(n, p));
    } else if (m != Mark::NONE && !has(n, {"hat", "hood", "mining"})) {
        // On a metal helmet the mark sits on the brow, at y 19.
        drawMark(c, m, cx, 19, 3.5, gemColour(n, p));
    } else if (m != Mark::NONE) {
        // A hood's opening starts at y 18, so a mark at brow height would fall into the dark face.
        // At y 12 with radius 3.5 it ends at 15.5 and stays on the cloth.
        drawMark(c, m, cx, 12, 3.5, gemColour(n, p));
    }
    studs(c, name, {{14, 30}, {32, 30}, {17, 20}, {29, 20}}, shade(p.trim, 1.2));
}

void bodyIcon(Canvas& c, const Words& n, const std::string& name) {
    // A cloak or robe is one long trapezoid; everything else shares a torso with short sleeves and
    // is then dressed as cloth or as plate. "Dragon Scale Mail" has no cloth word, so it gets
    // plate in green with gold fittings, then rings for "mail", scales for "scale", and horns on
    // the chest.
    const Palette p = materialOf(n, {0xFF8A8A94, 0xFF5A5A66});
    const Mark m = markOf(n);
    const double cx = 24;
    if (has(n, {"cloak", "robe"})) {
        c.fillPolygon({{cx - 6, 8}, {cx + 6, 8}, {cx + 15, 41}, {cx - 15, 41}}, p.main);
        c.fillEllipse(cx, 10, 7, 4, shade(p.main, 0.8));
        c.line(static_cast<int>(cx), 12, static_cast<int>(cx), 40, shade(p.main, 0.7));
        c.fillRect(static_cast<int>(cx - 12), 38, 24, 3, p.trim);
        if (has(n, {"tattered"})) for (int k = 0; k < 4; ++k) c.fillPolygon({{12.0 + k * 7, 42}, {16.0 + k * 7, 42}, {14.0 + k * 7, 37}}, 0);
    } else {
        // Without one of these words the piece counts as plate, so a new kind of soft garment has
        // to be added here to avoid shoulder guards and a belt.
        const bool cloth = has(n, {"shirt", "tunic", "vest", "gear"});
        c.fillPolygon({{cx - 13, 11}, {cx - 6, 8}, {cx, 12}, {cx + 6, 8}, {cx + 13, 11}, {cx + 15, 22}, {cx + 10, 22}, {cx + 10, 38}, {cx - 10, 38}, {cx - 10, 22},
                       {cx - 15, 22}},
                      p.main);
        if (cloth) {
            // A vest opens down to the hem at y 38; other cloth has a short neck slit ending at y
            // 20.
            c.line(static_cast<int>(cx), 12, static_cast<int>(cx), has(n, {"vest"}) ? 38 : 20, shade(p.main, 0.6));
            c.fillRect(static_cast<int>(cx - 10), 29, 20, 2, p.trim);
        } else {  // plate: shoulder guards and a belt
            c.fillEllipse(cx - 12, 13, 5, 4, p.trim);
            c.fillEllipse(cx + 12, 13, 5, 4, p.trim);
            c.fillRect(static_cast<int>(cx - 10), 31, 20, 3, p.trim);
            c.fillEllipse(cx - 4, 18, 3, 4, shade(p.main, 1.35));
        }
        // Dots every 3 pixels, with alternate rows moved by one: y 16 gives 16 / 3 = 5, which is
        // odd, so the row starts at x 17; y 19 gives 6, so that row starts at 16. The stagger
        // makes the dots read as linked rings.
        if (has(n, {"chainmail", "mail"}))
            for (int y = 16; y < 30; y += 3)
                for (int x = 16 + (y / 3) % 2; x < 33; x += 3) c.set(x, y, shade(p.main, 0.6));
        if (has(n, {"scale"}))
            for (int y = 17; y < 30; y += 4)
                for (int x = 17; x < 32; x += 4) c.strokeEllipse(x, y, 2, 2, shade(p.main, 0.7));
    }
    // The mark and the studs come last because the mail and scale patterns cover the same part of
    // the chest.
    if (m != Mark::NONE) drawMark(c, m, cx, 23, 4.5, gemColour(n, p));
    studs(c, name, {{16, 35}, {30, 35}, {18, 14}, {28, 14}}, shade(p.trim, 1.3));
}

void legsIcon(Canvas& c, const Words& n, const std::string& name) {
    // The belt comes first, then a skirt or two trouser legs, then the fittings. "Pixie Pants" has
    // no special word, so it gets pink legs with a seam down each, no mark, and green-tinted
    // studs.
    const Palette p = materialOf(n, {0xFF8A8A94, 0xFF5A3A20});
    const Mark m = markOf(n);
    const double cx = 24;
    c.fillRect(static_cast<int>(cx - 10), 8, 20, 5, p.trim);
    if (has(n, {"skirt"})) {
        c.fillPolygon({{cx - 10, 12}, {cx + 10, 12}, {cx + 15, 32}, {cx - 15, 32}}, p.main);
        // The bare shins start where the skirt ends, at y 32.
        c.fillRect(static_cast<int>(cx - 6), 32, 4, 9, 0xFFE8B88A);
        c.fillRect(static_cast<int>(cx + 2), 32, 4, 9, 0xFFE8B88A);
        // The pleats are 6 pixels apart at the waist and 8 at the hem: the first runs from x 15 to
        // 12, the last from 33 to 36. They spread with the skirt's slanting sides.
        for (int k = 0; k < 4; ++k) c.line(static_cast<int>(cx - 9 + k * 6), 14, static_cast<int>(cx - 12 + k * 8), 31, shade(p.main, 0.75));
    } else {
        c.fillPolygon({{cx - 10, 12}, {cx, 12}, {cx - 1, 41}, {cx - 9, 41}}, p.main);
        c.fillPolygon({{cx, 12}, {cx + 10, 12}, {cx + 9, 41}, {cx + 1, 41}}, p.main);
        // "chausses" alone stands for plate here, whatever the material words say; other legwear
        // gets seams in a darker shade.
        if (has(n, {"chausses"})) {  // plate: knee guards and greaves
            c.fillEllipse(cx - 5, 26, 4.5, 3, p.trim);
            c.fillEllipse(cx + 5, 26, 4.5, 3, p.trim);
            c.line(static_cast<int>(cx - 5), 30, static_cast<int>(cx - 5), 40, shade(p.main, 1.3));
            c.line(static_cast<int>(cx + 5), 30, static_cast<int>(cx + 5), 40, shade(p.main, 1.3));
        } else {
            c.line(static_cast<int>(cx - 5), 16, static_cast<int>(cx - 5), 40, shade(p.main, 0.75));
            c.line(static_cast<int>(cx + 5), 16, static_cast<int>(cx + 5), 40, shade(p.main, 0.75));
        }
        if (has(n, {"leggings", "thief", "ninja"})) {
            c.fillRect(static_cast<int>(cx - 9), 36, 8, 2, p.trim);
            c.fillRect(static_cast<int>(cx + 1), 36, 8, 2, p.trim);
        }
    }
    // At y 10 with radius 3 the mark lies on the belt and serves as its buckle.
    if (m != Mark::NONE) drawMark(c, m, cx, 10, 3, gemColour(n, p));
    studs(c, name, {{17, 18}, {29, 18}, {17, 34}, {29, 34}}, shade(p.trim, 1.3));
}

void bootsIcon(Canvas& c, const Words& n, const std::string& name) {
    // Each pass of the loop draws one foot with all its extras, so both come out alike, 14 pixels
    // apart. The mark is drawn once, after the loop, between them. "Emerald Boots" gives laced
    // green boots with a green gem between the tops.
    const Palette p = materialOf(n, {0xFF6A4A2A, 0xFF3A2A1A});
    const Mark m = markOf(n);
    const bool sandal = has(n, {"sandals"}), shoe = has(n, {"shoes"});
    for (int i = 0; i < 2; ++i) {
        const double bx = 11 + i * 14;
        // The top edge sets the height of the footwear, and many extras are placed from it. A boot
        // starts at y 12 and has a shaft of 24 pixels; shoes and sandals start at 26, which leaves
        // a shoe 10.
        const int top = sandal || shoe ? 26 : 12;
        if (sandal) {
            c.fillEllipse(bx + 5, 38, 7, 2.5, shade(p.main, 0.8));
            // Straps at y 26, 30 and 34 replace the closed shaft, so the background shows between
            // them.
            for (int k = 0; k < 3; ++k) c.fillRect(static_cast<int>(bx), top + k * 4, 9, 2, p.main);
        } else {
            c.fillRect(static_cast<int>(bx), top, 9, 36 - top, p.main);
            c.fillEllipse(bx + 6, 37, 8, 4, p.main);
            c.fillRect(static_cast<int>(bx), top, 9, 3, p.trim);
            c.fillRect(static_cast<int>(bx - 1), 40, 15, 1, shade(p.main, 0.5));
        }
        // Hard materials get plate lines and a highlight in place of laces. On a boot the lines
        // fall at y 18, 24 and 30; on a shoe just the one at 32 fits. Shoes of other materials get
        // neither plates nor laces.
        if (!sandal && has(n, {"iron", "steel", "silver", "knight", "mithril", "gold", "stone", "royal", "hero", "bone"})) {
            for (int k = top + 6; k < 34; k += 6) c.fillRect(static_cast<int>(bx), k, 9, 1, shade(p.main, 0.7));  // plates
            c.fillRect(static_cast<int>(bx + 1), top + 4, 1, 28 - top, shade(p.main, 1.4));
        } else if (!sandal && !shoe) {  // laces
            for (int k = top + 5; k < 32; k += 4) c.line(static_cast<int>(bx + 2), k, static_cast<int>(bx + 6), k + 2, shade(p.trim, 1.5));
        }
        // These extras are independent of each other and of the kind of footwear, so several can
        // land on one pair, such as a worn hole and a thick sole.
        if (has(n, {"rusty"})) for (int k = 0; k < 3; ++k) c.fillCircle(bx + 2 + k * 2.5, top + 8 + k * 7, 1.3, 0xFF6A3010);
        if (has(n, {"old"})) c.fillRect(static_cast<int>(bx + 3), 28, 3, 3, 0xFF141010);  // a hole
        if (has(n, {"sturdy", "work"})) c.fillRect(static_cast<int>(bx - 1), 38, 15, 3, 0xFF2A2018);  // a thick sole
        if (has(n, {"fur", "yeti"})) c.fillEllipse(bx + 4.5, top + 1, 6, 3, 0xFFF0F0F0);
        if (has(n, {"spiky"})) for (int k = 0; k < 3; ++k) c.fillPolygon({{bx - 2, top + 4.0 + k * 6}, {bx + 1, top + 3.0 + k * 6}, {bx + 1, top + 6.0 + k * 6}}, 0xFFD8D8E0);
        if (has(n, {"web"})) c.line(static_cast<int>(bx), top + 4, static_cast<int>(bx + 8), top + 14, 0xFFF0F0F8);
        if (has(n, {"unicorn"})) c.fillPolygon({{bx + 2, top + 0.0}, {bx + 6, top + 0.0}, {bx + 4, top - 7.0}}, 0xFFF0D0F0);
    }
    // Spikes are left out because "spiky" has already drawn them on the boots themselves. The mark
    // moves down from y 9 to 16 for low footwear, to stay near its top edge at 26.
    if (m != Mark::NONE && m != Mark::SPIKES) drawMark(c, m, 24, sandal || shoe ? 16 : 9, 4, gemColour(n, p));
    studs(c, name, {{13, 30}, {27, 30}, {13, 22}, {27, 22}}, shade(p.trim, 1.3));
}

void handsIcon(Canvas& c, const Words& n, const std::string& name) {
    // Cuff, palm, four fingers and thumb are laid over each other in that order, then come the
    // extras for gauntlets and wolf gloves. Fingers are 4 wide and 5 apart, so a one-pixel gap
    // separates them.
    const Palette p = materialOf(n, {0xFF8A5A30, 0xFF5A3418});
    const Mark m = markOf(n);
    const bool gauntlet = has(n, {"gauntlets"}), fingerless = has(n, {"fingerless"});
    c.fillRect(15, 28, 16, 12, gauntlet ? p.trim : shade(p.main, 0.8));
    c.fillEllipse(23, 24, 10, 8, p.main);
    const int fingerLen = fingerless ? 5 : 11;
    // The sum keeps the lower end of a finger fixed whatever its length. A full finger starts at y
    // 9 and is 15 tall, a cut one starts at 15 and is 9 tall, and both end at 24, inside the palm.
    // The two outer fingers sit 2 pixels lower.
    for (int i = 0; i < 4; ++i) c.fillRect(14 + i * 5, 9 + (i == 0 || i == 3 ? 2 : 0) + (11 - fingerLen), 4, fingerLen + 4, p.main);
    // Skin covers the first three rows of each short finger, from y 15, or 17 for the outer two,
    // so the stubs show bare fingers coming out of the glove.
    if (fingerless) for (int i = 0; i < 4; ++i) c.fillRect(14 + i * 5, 19 + (i == 0 || i == 3 ? 2 : 0) - 4, 4, 3, 0xFFE8B88A);
    c.fillEllipse(33, 26, 3, 6, p.main);
    if (gauntlet) {
        for (int i = 0; i < 4; ++i) c.fillRect(14 + i * 5, 20, 4, 2, shade(p.main, 1.35));
        c.fillRect(15, 33, 16, 2, shade(p.trim, 0.7));
    }
    // Claws with their points at y 5, above the fingertips. "Wolf Gloves" has no mark, so these
    // and the grey palette are what sets it apart.
    if (has(n, {"wolf"})) for (int i = 0; i < 4; ++i) c.fillPolygon({{14.0 + i * 5, 11}, {18.0 + i * 5, 11}, {16.0 + i * 5, 5}}, 0xFFF0F0F0);
    if (m != Mark::NONE) drawMark(c, m, 23, 25, 4, gemColour(n, p));
    studs(c, name, {{16, 37}, {28, 37}, {20, 30}, {26, 30}}, shade(p.main, 1.3));
}

void accessoryIcon(Canvas& c, const Words& n, const std::string& name) {
    // A ring is drawn as a band with a hole, decorated, and then crowned with one setting. "Pearl
    // Ring" has no metal word, so its band is pearl-coloured, and its setting is a faceted stone
    // of the same colour. "Regeneration Ring" has a green band and a white signet plate with a
    // leaf.
    const Palette p = materialOf(n, {0xFFC0C0C8, 0xFF8A8A94});
    // The band is the first metal named; a gem word sets a faceted stone, a sign a signet plate,
    // and a plain metal ring gets a small stone of its trim.
    uint32_t band = p.main;
    // The loop does not stop at a match, so the last metal of this list that the name holds sets
    // the band: with both "silver" and "gold" it is gold. Each metal is looked up alone, so that a
    // gem word earlier in the name cannot lend the band its colour.
    for (const char* metal : {"metal", "bronze", "steel", "silver", "gold", "wooden", "onyx", "titan"})
        if (has(n, {metal})) band = materialOf(Words{metal}, {0xFFC0C0C8, 0}).main;
    // "metal" has no row in MATERIALS, so the lookup gives the fallback grey for it; this line
    // then sets a darker one.
    if (has(n, {"metal"})) band = 0xFF8A8A94;
    const uint32_t stone = gemColour(n, p);
    const Mark m = markOf(n);
    const double cx = 24, cy = 30;
    c.fillEllipse(cx, cy, 13, 11, band);
    // The hole is an ellipse of half-axes 8.5 and 7, centred one pixel lower than the band. That
    // leaves the band about 5 pixels thick at the top, under the stone, and 3 at the bottom.
    // Pixels are set to 0 directly, so this must follow the band's fill.
    for (int y = 0; y < 48; ++y)  // the finger's hole
        for (int x = 0; x < 48; ++x) {
            // Adding 0.5 tests the centre of the pixel rather than its corner, which keeps the
            // hole symmetric about cx.
            const double u = (x + 0.5 - cx) / 8.5, v = (y + 0.5 - cy - 1) / 7;
            if (u * u + v * v <= 1) c.set(x, y, 0);
        }
    c.strokeEllipse(cx, cy, 12, 10, shade(band, 1.35));
    if (has(n, {"intricate", "pristine"}))
        for (int k = 0; k < 7; ++k) c.set(static_cast<int>(cx - 9 + k * 3), static_cast<int>(cy + 9), shade(band, 0.6));
    // Five spikes at 18, 54, 90, 126 and 162 degrees. With y growing downwards these angles lie on
    // the lower half of the ring, clear of the setting on top.
    if (has(n, {"spiky", "assassin"}))
        for (int k = 0; k < 5; ++k) {
            const double a = PI * (0.1 + k * 0.2);
            c.fillPolygon({{cx + std::cos(a - 0.12) * 12, cy + std::sin(a - 0.12) * 10}, {cx + std::cos(a) * 17, cy + std::sin(a) * 15},
                           {cx + std::cos(a + 0.12) * 12, cy + std::sin(a + 0.12) * 10}},
                          0xFFD8D8E0);
        }
    // These words ask for a stone even where markOf gives something else: "pearl" means LIGHT and
    // "blood" means DROP there, yet a ring shows the gem.
    const bool gemWord = has(n, {"sapphire", "emerald", "onyx", "pearl", "quartz", "blood", "ruby", "topaz", "jewelled"});
    // One setting per ring, tried in this order: a coin, a stone, a signet plate with the mark, or
    // a small round stone in the trim. Moving the signet branch up would hide the stones of
    // "pearl", "blood" and "ruby".
    if (has(n, {"riches", "loot"})) {
        Sprites::coin(c, 15, 6, 18);
    } else if (gemWord || m == Mark::GEM) {
        c.fillRect(static_cast<int>(cx - 6), 17, 13, 3, shade(band, 0.8));
        Sprites::gem(c, static_cast<int>(cx - 8), 4, 16, stone);
    } else if (m != Mark::NONE) {
        c.fillEllipse(cx, 14, 10, 8, shade(band, 0.85));
        // If the trim equals the band's colour, a darker shade is used so that the plate still
        // stands out.
        c.fillEllipse(cx, 13, 8.5, 6.5, p.trim == band ? shade(band, 0.6) : p.trim);
        drawMark(c, m, cx, 13, 5, stone);
    } else {
        c.fillCircle(cx, 16, 4, shade(band, 0.8));
        c.fillCircle(cx, 16, 2.5, p.trim);
    }
    if (has(n, {"shiny", "fine"})) c.line(15, 26, 17, 23, 0xFFFFFFFF);
    studs(c, name, {{12, 30}, {35, 30}, {18, 39}, {29, 39}}, shade(band, 0.6));
}

// ---- Ingredients ----
//
// Nouns give the shape; colour words (blue, white, golden, blood, void, ...) and the creature
// named (ogre, cyclops, dragon, unicorn) its colours.

enum class Stuff { CHUNK, ROCK, GEODE, INGOT, BALL, SHARD, CUBE, CRYSTAL, ORB, VIAL, SCALE, MUSHROOM, SPINE, CABBAGE, BERRIES, ROOT, MOSS,
                   TEACUP, THORN, WEED, SCRAP, FUZZ, GOOP, FRUIT, POP, YARN, TOOTH, SHELL, LEG, DUST, POOP, FEET, SKULL, TURTLE, HEART,
                   TEARS, SOUL, MIST, SPIRIT, STONE };

// Here the table is the outer loop, the reverse of materialOf: the highest row with a word
// anywhere in the name wins, wherever that word stands. A name with both "turtle" and "shell"
// becomes TURTLE because that row is higher. Moving a row can therefore change the shape of names
// with two nouns.
Stuff stuffOf(const Words& n) {
    struct S { std::initializer_list<const char*> words; Stuff s; };
    static const S nouns[] = {
        {{"amber"}, Stuff::CHUNK}, {{"geode"}, Stuff::GEODE}, {{"iron"}, Stuff::INGOT}, {{"fullerene"}, Stuff::BALL},
        {{"shard"}, Stuff::SHARD}, {{"dry"}, Stuff::CUBE}, {{"crystal"}, Stuff::CRYSTAL}, {{"orb", "glass"}, Stuff::ORB},
        {{"blood", "extract"}, Stuff::VIAL}, {{"scale"}, Stuff::SCALE}, {{"morels", "foxfire"}, Stuff::MUSHROOM}, {{"spine"}, Stuff::SPINE},
        {{"cabbage"}, Stuff::CABBAGE}, {{"berries"}, Stuff::BERRIES}, {{"root"}, Stuff::ROOT}, {{"moss"}, Stuff::MOSS},
        {{"teacup"}, Stuff::TEACUP}, {{"bloodthorn"}, Stuff::THORN}, {{"voidweed"}, Stuff::WEED}, {{"scrap"}, Stuff::SCRAP},
        {{"fuzzy"}, Stuff::FUZZ}, {{"goop"}, Stuff::GOOP}, {{"explosive", "ambrosia"}, Stuff::FRUIT}, {{"pop"}, Stuff::POP},
        {{"yarn"}, Stuff::YARN}, {{"tooth"}, Stuff::TOOTH}, {{"turtle"}, Stuff::TURTLE}, {{"shell"}, Stuff::SHELL}, {{"leg"}, Stuff::LEG},
        {{"dust"}, Stuff::DUST}, {{"poop"}, Stuff::POOP}, {{"feet"}, Stuff::FEET}, {{"skull"}, Stuff::SKULL}, {{"heart"}, Stuff::HEART},
        {{"tears"}, Stuff::TEARS}, {{"soul"}, Stuff::SOUL}, {{"mist"}, Stuff::MIST}, {{"spirit"}, Stuff::SPIRIT},
        {{"stone"}, Stuff::STONE},
    };
    for (const auto& s : nouns)
        for (const auto& w : n)
            for (const char* word : s.words)
                if (w == word) return s.s;
    // The fallback matters for more than unknown names: the ROCK case looks at the name again and
    // gives malachite, talc and bauxite their own patterns.
    return Stuff::ROCK;  // minerals named for themselves: loganite, bauxite, talc, malachite
}

// Colours of ingredient words, first match wins; the shape's own colour otherwise.
uint32_t stuffColour(const Words& n, uint32_t own) {
    // Searched by the order of the name's words, like materialOf, so an earlier word wins. "Blue
    // Jungle Berries" becomes 0xFF3A6AE0 through "blue".
    struct K { const char* word; uint32_t col; };
    static const K colours[] = {
        {"amber", 0xFFE8A020}, {"loganite", 0xFF6A8A7A}, {"bauxite", 0xFFB0603A}, {"talc", 0xFFE8E4F0}, {"malachite", 0xFF30A070},
        {"plasma", 0xFFE040C0}, {"bezoar", 0xFF9A8A6A}, {"lightning", 0xFFF8E850}, {"bloodstone", 0xFF6A1020}, {"zot", 0xFF60F0E0},
        {"dragon", 0xFFD02020}, {"amethyst", 0xFF9A50D0}, {"white", 0xFFF0ECE0}, {"glowing", 0xFF80F080}, {"blue", 0xFF3A6AE0},
        {"mountain", 0xFF8A6A40}, {"moon", 0xFFC8D8F0}, {"explosive", 0xFF9AE040}, {"ambrosia", 0xFFF0C040}, {"golden", 0xFFF0C830},
        {"ogre", 0xFF8AB040}, {"cyclops", 0xFF60A0F0}, {"unicorn", 0xFFF0A0E0}, {"troll", 0xFF7A5A2A}, {"trans", 0xFF8A40E0},
        {"darkness", 0xFF301838}, {"monster", 0xFF70E0C0}, {"ghostly", 0xFFC8D0E0}, {"frightened", 0xFFE8F0FF}, {"agony", 0xFF7A1818},
        {"crab", 0xFFF08050}, {"snail", 0xFFC8A070}, {"frog", 0xFF60B040}, {"penguin", 0xFFF0A030}, {"dino", 0xFFE0D8C0},
        {"aloe", 0xFF80D090}, {"ice", 0xFFA0E0F8}, {"viscous", 0xFF90D040}, {"rusted", 0xFFA0603A}, {"tiny", 0xFFF4F0E4},
        {"fuzzy", 0xFF5A3A6A}, {"voidweed", 0xFF7A40C0}, {"fractal", 0xFF7AC050}, {"angry", 0xFF3A6AE0},
    };
    for (const auto& w : n)
        for (const auto& k : colours)
            if (w == k.word) return k.col;
    return own;
}

// Two square eyes and, if angry, brows that fall towards the middle: the outer ends lie at cy - 2,
// the inner ones at cy - 1. cy is the top row of the eyes, not the middle of the face.
void face(Canvas& c, double cx, double cy, bool angry, uint32_t col = 0xFF101010) {
    c.fillRect(static_cast<int>(cx - 3), static_cast<int>(cy), 2, 2, col);
    c.fillRect(static_cast<int>(cx + 2), static_cast<int>(cy), 2, 2, col);
    if (angry) {
        c.line(static_cast<int>(cx - 4), static_cast<int>(cy - 2), static_cast<int>(cx - 1), static_cast<int>(cy - 1), col);
        c.line(static_cast<int>(cx + 5), static_cast<int>(cy - 2), static_cast<int>(cx + 2), static_cast<int>(cy - 1), col);
    }
}

void ingredientIcon(Canvas& c, const Words& n) {
    // The shape and the colour are looked up independently, and some cases read the name again for
    // extras. GEODE, INGOT, BALL, THORN and TURTLE use fixed colours and ignore the one found
    // here. No name is passed in, so ingredients get no studs, and two names with the same shape,
    // colour and extras look the same.
    const Stuff s = stuffOf(n);
    const uint32_t col = stuffColour(n, 0xFF8A8A94);
    // A highlight and a shadow derived from the one colour, so most cases need no further shades
    // of their own.
    const uint32_t hi = shade(col, 1.45), lo = shade(col, 0.65);
    switch (s) {
    case Stuff::CHUNK:
        // Translucent fills let the amber look like resin; the highlight facet is a little more
        // transparent than the body.
        c.fillPolygon({{14, 30}, {18, 16}, {30, 12}, {36, 22}, {32, 36}, {20, 38}}, withAlpha(col, 220));
        c.fillPolygon({{18, 18}, {28, 14}, {24, 22}}, withAlpha(hi, 200));
        c.fillCircle(25, 28, 1.5, 0xFF5A3A10);  // a fly caught inside
        break;
    case Stuff::ROCK:
        c.fillPolygon({{11, 32}, {15, 19}, {24, 13}, {35, 18}, {38, 31}, {30, 38}, {17, 38}}, col);
        c.fillPolygon({{15, 20}, {24, 14}, {25, 22}, {17, 26}}, hi);
        // The surface tells minerals of the same outline apart: nested rings, flat layers, spots
        // or slanting cracks. The spots are scattered by arithmetic, not by chance: k = 3 gives 16
        // + 21 % 20 = 17 and 24 + 15 % 12 = 27, the same on each run.
        if (has(n, {"malachite"})) for (int k = 0; k < 3; ++k) c.strokeEllipse(27, 30, 3 + k * 2.5, 2 + k * 2, lo);
        else if (has(n, {"talc"})) for (int k = 0; k < 4; ++k) c.line(14, 24 + k * 4, 36, 22 + k * 4, lo);
        else if (has(n, {"bauxite"})) for (int k = 0; k < 7; ++k) c.fillCircle(16 + (k * 7) % 20, 24 + (k * 5) % 12, 1.5, lo);
        else for (int k = 0; k < 3; ++k) c.line(18 + k * 5, 36, 22 + k * 5, 26, lo);
        break;
    case Stuff::GEODE:
        c.fillCircle(24, 25, 14, 0xFF8A8478);
        c.fillCircle(24, 25, 10, 0xFF4A3A6A);
        // Eight crystals grow inwards from the wall of the hollow: the base lies at radius 10,
        // between a and a + 0.35, and the tip at radius 3, halfway between.
        for (int k = 0; k < 8; ++k) {
            const double a = k * PI / 4;
            c.fillPolygon({{24 + std::cos(a) * 10, 25 + std::sin(a) * 10}, {24 + std::cos(a + 0.35) * 10, 25 + std::sin(a + 0.35) * 10}, {24 + std::cos(a + 0.17) * 3, 25 + std::sin(a + 0.17) * 3}},
                          0xFFC090F0);
        }
        break;
    case Stuff::INGOT:
        c.fillPolygon({{10, 32}, {16, 22}, {38, 22}, {38, 32}, {32, 38}, {10, 38}}, 0xFF6A6A78);
        c.fillPolygon({{10, 32}, {16, 22}, {38, 22}, {32, 32}}, 0xFF9A9AAA);
        c.line(15, 28, 28, 28, 0xFF4A4A58);
        break;
    case Stuff::BALL:
        c.fillCircle(24, 24, 13, 0xFF2A2A30);
        // Six patches 60 degrees apart around a seventh in the middle.
        for (int k = 0; k < 6; ++k) {
            const double a = k * PI / 3;
            c.fillCircle(24 + std::cos(a) * 8, 24 + std::sin(a) * 8, 3, 0xFF5A5A6A);
        }
        c.fillCircle(24, 24, 3.5, 0xFF5A5A6A);
        break;
    case Stuff::SHARD:
        c.fillPolygon({{20, 40}, {14, 22}, {26, 6}, {34, 20}, {28, 40}}, col);
        c.fillPolygon({{20, 38}, {17, 22}, {26, 9}, {24, 24}}, shade(col, 1.6));
        c.fillCircle(27, 30, 2, 0xFFC02020);
        break;
    case Stuff::CUBE:
        c.fillPolygon({{12, 18}, {24, 12}, {36, 18}, {36, 32}, {24, 38}, {12, 32}}, col);
        // The top face is painted over the upper half of the hexagon, and the line from its front
        // corner then divides the remainder into two side faces.
        c.fillPolygon({{12, 18}, {24, 12}, {36, 18}, {24, 24}}, 0xFFF0FAFF);
        c.line(24, 24, 24, 38, lo);
        for (int k = 0; k < 3; ++k) c.fillEllipse(16 + k * 8, 9 - (k % 2) * 2, 3, 2, 0x90FFFFFF);  // its vapour
        break;
    case Stuff::CRYSTAL:
        c.fillPolygon({{18, 40}, {15, 16}, {21, 8}, {27, 16}, {24, 40}}, col);
        c.fillPolygon({{26, 40}, {27, 20}, {32, 14}, {36, 20}, {33, 40}}, shade(col, 0.85));
        c.line(26, 14, 22, 24, 0xFFFFFFFF);
        c.line(22, 24, 27, 26, 0xFFFFFFFF);
        c.line(27, 26, 23, 36, 0xFFFFFFFF);
        break;
    case Stuff::ORB:
        // A translucent halo under a solid core makes the orb look like glass around something
        // bright.
        c.fillCircle(24, 24, 13, withAlpha(col, 120));
        c.fillCircle(24, 24, 9, col);
        c.fillCircle(20, 20, 3, 0xE0FFFFFF);
        if (has(n, {"zot"})) Sprites::star(c, 26, 27, 4, 0xFFFFFFFF, 4);
        break;
    // The last argument picks the flask: 1, as for the crafted potions in itemIcon, for an
    // extract, 2 for blood.
    case Stuff::VIAL: Sprites::potion(c, 8, 8, 32, col, has(n, {"extract"}) ? 1 : 2); break;
    case Stuff::SCALE:
        c.fillPolygon({{24, 8}, {36, 20}, {33, 34}, {24, 40}, {15, 34}, {12, 20}}, col);
        for (int k = 0; k < 3; ++k) c.strokeEllipse(24, 36 - k * 8, 9 - k * 2, 4, hi);
        break;
    // The braces are needed because glow is initialised inside the case: C++ does not allow a
    // switch to jump past an initialisation into the later cases of the same scope.
    case Stuff::MUSHROOM: {
        const bool glow = has(n, {"glowing"});
        if (glow) c.fillCircle(24, 24, 15, withAlpha(col, 70));
        // Glowing mushrooms are two wide caps at x 16 and 30 within a halo. The others are three
        // stems, each with three shrinking layers in alternating shades that build a pointed,
        // ribbed cap.
        for (int k = 0; k < (glow ? 2 : 3); ++k) {
            const double x = 16 + k * (glow ? 14 : 8), y = 22 + (k % 2) * 4;
            c.fillRect(static_cast<int>(x - 1), static_cast<int>(y), 3, 14, 0xFFE8E0D0);
            if (glow) c.fillEllipse(x, y, 7, 4, col);
            else for (int j = 0; j < 3; ++j) c.fillEllipse(x + 0.5, y - 1 - j * 2.5, 4 - j, 2.5, j % 2 ? lo : col);
        }
        break;
    }
    case Stuff::SPINE:
        c.line(14, 36, 34, 12, 0xFFE8E0C8, 2);
        for (int k = 0; k < 5; ++k) c.line(17 + k * 4, 33 - k * 5, 13 + k * 4, 29 - k * 5, 0xFFB0A890);
        break;
    case Stuff::CABBAGE:
        c.fillCircle(24, 26, 13, col);
        for (int k = 0; k < 4; ++k) c.strokeEllipse(24, 26, 11 - k * 3, 10 - k * 3, lo);
        c.line(24, 14, 24, 38, hi);
        break;
    case Stuff::BERRIES:
        c.line(24, 8, 22, 20, 0xFF3A6A20, 2);
        c.fillEllipse(30, 12, 5, 2.5, 0xFF40A040);
        // The first element names the pair type, which lets the compiler deduce the list and
        // convert the rest. The coordinates are ints, so the glint is set on a whole pixel.
        for (auto [x, y] : {std::pair{16, 24}, {24, 22}, {32, 25}, {20, 31}, {28, 31}, {24, 38}}) {
            c.fillCircle(x, y, 4.5, col);
            c.set(x - 1, y - 2, 0xFFFFFFFF);
        }
        break;
    case Stuff::ROOT:
        c.line(24, 8, 24, 28, col, 4);
        c.line(24, 26, 14, 40, col, 3);
        c.line(24, 26, 33, 39, col, 3);
        c.line(24, 30, 24, 41, col, 2);
        c.fillEllipse(24, 9, 6, 3, 0xFF50A040);
        break;
    case Stuff::MOSS:
        c.fillEllipse(24, 30, 15, 8, 0xFF3A7A3A);
        // The tufts are spread by remainders: x stays within 12 to 35 and y within 26 to 33,
        // inside the mound's area. The stars on top carry the name's colour, the moss itself stays
        // green.
        for (int k = 0; k < 9; ++k) c.fillCircle(12 + (k * 7) % 24, 26 + (k * 3) % 8, 2.5, 0xFF5AA04A);
        Sprites::star(c, 30, 20, 5, col, 4);
        Sprites::star(c, 17, 23, 3, col, 4);
        break;
    case Stuff::TEACUP:
        c.fillPolygon({{12, 18}, {34, 18}, {31, 34}, {15, 34}}, col);
        c.strokeEllipse(36, 25, 4, 5, col);
        c.fillEllipse(23, 37, 13, 3, 0xFFE8E8F0);
        face(c, 23, 24, true, 0xFFF8F8F8);
        break;
    case Stuff::THORN:
        c.line(16, 40, 32, 8, 0xFF6A2A20, 3);
        for (int k = 0; k < 4; ++k) {
            const int x = 19 + k * 4, y = 34 - k * 7;
            c.fillPolygon({{x + 0.0, y + 0.0}, {x + 7.0, y - 1.0}, {x + 1.0, y + 3.0}}, 0xFFD02030);
        }
        c.fillCircle(32, 9, 3.5, 0xFFC01028);
        break;
    case Stuff::WEED:
        for (int k = 0; k < 4; ++k) c.line(24, 40, 12 + k * 8, 10 + (k % 2) * 6, k % 2 ? col : shade(col, 1.5), 2);
        c.fillCircle(24, 40, 3, 0xFF201030);
        break;
    case Stuff::SCRAP:
        c.fillPolygon({{10, 24}, {20, 14}, {30, 18}, {38, 12}, {34, 30}, {22, 36}, {14, 34}}, col);
        for (int k = 0; k < 5; ++k) c.fillCircle(16 + k * 4, 22 + (k % 3) * 4, 1.8, lo);
        c.fillCircle(26, 24, 1.5, 0xFF3A3A3A);
        break;
    case Stuff::FUZZ:
        // Twenty-four hairs, one every 15 degrees, reach out to 14. The body of radius 10 covers
        // their inner part, so about 4 pixels of fuzz stick out.
        for (int k = 0; k < 24; ++k) {
            const double a = k * PI / 12;
            c.line(24, 25, static_cast<int>(24 + std::cos(a) * 14), static_cast<int>(25 + std::sin(a) * 14), col);
        }
        c.fillCircle(24, 25, 10, col);
        face(c, 24, 23, false, 0xFFF0E860);
        break;
    case Stuff::GOOP:
        c.fillEllipse(24, 33, 15, 6, col);
        c.fillEllipse(24, 25, 9, 9, col);
        c.fillEllipse(34, 36, 3, 2, col);
        c.fillCircle(21, 22, 2.5, hi);
        break;
    case Stuff::FRUIT:
        // Two fruits share this case: the explosive one has a fuse with a spark at its end, the
        // other a leaf and a glint.
        if (has(n, {"explosive"})) {
            c.fillEllipse(24, 27, 12, 10, col);
            c.line(24, 17, 30, 9, 0xFF6A4A2A, 2);
            Sprites::star(c, 31, 8, 3, 0xFFFFD040, 5);  // its lit fuse
        } else {
            c.fillCircle(24, 27, 11, col);
            c.fillEllipse(29, 13, 5, 3, 0xFF60C040);
            c.fillCircle(20, 23, 3, 0xFFFFF8C0);
            Sprites::star(c, 33, 32, 3, 0xFFFFFFFF, 4);
        }
        break;
    case Stuff::POP:
        c.fillRect(17, 8, 14, 24, col);
        c.fillRect(17, 8, 14, 4, 0xFFF04060);
        c.fillRect(23, 32, 3, 9, 0xFFE0C090);
        break;
    case Stuff::YARN:
        c.fillCircle(24, 25, 12, col);
        for (int k = 0; k < 4; ++k) c.strokeEllipse(24 + (k - 1.5) * 2, 25, 10 - k * 2, 11, lo);
        c.line(34, 30, 40, 38, col, 2);
        break;
    case Stuff::TOOTH:
        c.fillPolygon({{15, 16}, {20, 11}, {28, 11}, {33, 16}, {31, 26}, {28, 38}, {25, 30}, {23, 30}, {20, 38}, {17, 26}}, col);
        c.fillEllipse(20, 16, 3, 2, 0xFFFFFFFF);
        c.line(24, 14, 24, 24, shade(col, 0.8));
        break;
    case Stuff::SHELL:
        c.fillCircle(24, 24, 13, col);
        // Rings of radius 3, 6 and 9, whose centres move right by 2.25, 1.5 and 0.75. They crowd
        // together on one side, and that makes them read as a spiral.
        for (double r = 3; r < 12; r += 3) c.strokeEllipse(24 + (12 - r) * 0.25, 24, r, r, lo);
        c.fillEllipse(24, 38, 14, 2, shade(col, 0.8));
        break;
    case Stuff::TURTLE:
        c.fillEllipse(24, 26, 15, 12, 0xFF5A7A3A);
        for (auto [x, y] : {std::pair{24, 26}, {16, 22}, {32, 22}, {17, 31}, {31, 31}}) c.fillCircle(x, y, 4, 0xFF8AA050);
        break;
    case Stuff::LEG:
        c.line(16, 12, 26, 24, col, 5);
        c.line(26, 24, 18, 36, col, 4);
        for (int k = 0; k < 3; ++k) c.line(18, 36, 12 + k * 6, 41, col, 2);
        break;
    case Stuff::DUST:
        c.fillPolygon({{8, 38}, {18, 26}, {24, 22}, {30, 26}, {40, 38}}, col);
        for (int k = 0; k < 8; ++k) c.set(12 + k * 3, 20 - (k % 3) * 3, col);
        c.fillCircle(33, 34, 2, shade(col, 0.7));
        break;
    case Stuff::POOP:
        c.fillEllipse(24, 36, 13, 4, col);
        c.fillEllipse(24, 30, 10, 4, shade(col, 1.1));
        c.fillEllipse(24, 24, 7, 4, col);
        c.fillPolygon({{20, 22}, {28, 22}, {26, 14}}, shade(col, 1.1));
        // Creature words add to the same pile, and the tests are independent: three coloured
        // stripes, four stars, or three wisps above it.
        if (has(n, {"unicorn"})) for (int k = 0; k < 3; ++k) c.fillRect(16, 29 + k * 2, 16, 1, k == 0 ? 0xFFFF8080 : k == 1 ? 0xFF80FF80 : 0xFF8080FF);
        if (has(n, {"trans"})) for (int k = 0; k < 4; ++k) Sprites::star(c, 10 + k * 9, 12 + (k % 2) * 4, 2.5, 0xFFE0C0FF, 4);
        if (has(n, {"troll"})) for (int k = 0; k < 3; ++k) c.line(14 + k * 9, 14, 16 + k * 9, 8, 0xFF6A8A3A);
        break;
    case Stuff::FEET:
        for (int i = 0; i < 2; ++i) {
            const double x = 16 + i * 15;
            c.fillPolygon({{x - 7, 38}, {x + 7, 38}, {x + 2, 22}, {x - 2, 22}}, col);
            c.line(static_cast<int>(x), 22, static_cast<int>(x), 12, 0xFF303038, 3);
        }
        break;
    case Stuff::SKULL:
        c.fillEllipse(22, 22, 13, 10, col);
        c.fillPolygon({{30, 24}, {40, 26}, {38, 34}, {28, 32}}, col);
        c.fillCircle(18, 22, 3, 0xFF201810);
        c.fillRect(30, 32, 8, 2, 0xFF201810);
        for (int k = 0; k < 3; ++k) c.fillPolygon({{31.0 + k * 3, 33}, {33.0 + k * 3, 33}, {32.0 + k * 3, 37}}, 0xFFF8F8F0);
        break;
    case Stuff::HEART:
        Sprites::heart(c, 10, 10, 28, col);
        for (int k = 0; k < 3; ++k) c.line(16 + k * 6, 14, 18 + k * 6, 30, 0xFF6A2A7A);
        break;
    case Stuff::TEARS:
        // A circle with a triangle on top forms each tear, as in the DROP mark. Terms such as y +
        // 2.0 turn the int coordinates into the doubles that a braced point needs.
        for (auto [x, y] : {std::pair{17, 16}, {30, 20}, {22, 32}}) {
            c.fillCircle(x, y + 3, 5, col);
            c.fillPolygon({{x - 4.5, y + 2.0}, {x + 4.5, y + 2.0}, {x + 0.0, y - 8.0}}, col);
            c.set(x - 2, y + 1, 0xFFFFFFFF);
        }
        break;
    case Stuff::SOUL:
        // The flame and the outer glow are translucent around a solid core, and the face goes on
        // last so that it stays opaque.
        c.fillCircle(24, 28, 10, withAlpha(col, 150));
        c.fillPolygon({{16, 26}, {32, 26}, {27, 8}, {24, 16}, {20, 10}}, withAlpha(col, 150));
        c.fillCircle(24, 28, 5, col);
        face(c, 24, 26, true);
        break;
    case Stuff::MIST:
        // Overlapping translucent puffs, so the middle of the cloud looks denser than its edge.
        for (auto [x, y, r] : {std::tuple{18.0, 26.0, 8.0}, {28.0, 22.0, 9.0}, {30.0, 31.0, 7.0}, {20.0, 33.0, 6.0}}) c.fillCircle(x, y, r, withAlpha(col, 140));
        c.line(10, 18, 16, 16, withAlpha(col, 200));
        c.line(32, 12, 38, 14, withAlpha(col, 200));
        break;
    case Stuff::SPIRIT:
        c.fillCircle(24, 20, 10, withAlpha(col, 210));
        c.fillPolygon({{14, 20}, {34, 20}, {34, 38}, {29, 34}, {24, 39}, {19, 34}, {14, 38}}, withAlpha(col, 210));
        c.fillEllipse(20, 19, 2, 3, 0xFF101020);
        c.fillEllipse(28, 19, 2, 3, 0xFF101020);
        c.fillEllipse(24, 27, 2, 2.5, 0xFF101020);  // a frightened mouth
        break;
    case Stuff::STONE:
        c.fillEllipse(24, 26, 14, 12, col);
        c.fillEllipse(20, 21, 5, 3, hi);
        // The stone of agony gets a glowing angry face and a crooked mouth made of three joined
        // lines; other stones get a plain engraved oval.
        if (has(n, {"agony"})) {
            face(c, 24, 24, true, 0xFFF04020);
            c.line(16, 32, 22, 30, 0xFF301010);
            c.line(22, 30, 26, 33, 0xFF301010);
            c.line(26, 33, 32, 30, 0xFF301010);
        } else {
            c.strokeEllipse(24, 26, 9, 7, lo);
        }
        break;
    }
}

// The picture of the item named `name` on sheet `sheet` (1 weapons ... 9 craftings).
void namedIcon(Canvas& c, int sheet, const std::string& name) {
    // The picture depends on the sheet and the name alone, with no random source. That is why the
    // quest and help pictures below, which call this with the same names, match the icons in the
    // sheets.
    const Words n = wordsOf(name);
    switch (sheet) {
    case 1: weaponIcon(c, n, name); break;
    case 2: shieldIcon(c, n, name); break;
    case 3: helmetIcon(c, n, name); break;
    case 4: bodyIcon(c, n, name); break;
    case 5: legsIcon(c, n, name); break;
    case 6: bootsIcon(c, n, name); break;
    case 7: handsIcon(c, n, name); break;
    case 8: accessoryIcon(c, n, name); break;
    // Sheet 9, and any number without a case above, is drawn as an ingredient.
    default: ingredientIcon(c, n); break;
    }
}

// The names of an item table by picture number.
std::map<int, std::string> tableNames(const std::string& tablesDir, const std::string& table) {
    // Maps picID to name. The two values have to come from attributes of the root's direct
    // children; a row without a name is skipped, and of two rows with the same picID the later one
    // stays.
    std::map<int, std::string> out;
    pugi::xml_document doc;
    // A table that cannot be read gives an empty map rather than an error. addItems then finds no
    // name for any cell and leaves that whole sheet empty.
    if (!doc.load_file((tablesDir + "/" + table + ".xml").c_str())) return out;
    for (pugi::xml_node row : doc.document_element().children())
        if (row.attribute("name")) out[row.attribute("picID").as_int()] = row.attribute("name").value();
    // as_int gives 0 for a missing or non-numeric picID, so such a row ends up in cell 0.
    return out;
}

// Pictures the consumables and spells tables fix by number: potions, wings, the pickaxe, the
// museum's question mark, crafted potions and their seals, the spell orbs.
void itemIcon(Canvas& c, int sheet, int index, std::mt19937& r) {
    // Used just for the filler books and gems at the end of the consumables branch; the indices
    // there are taken modulo 10 to match its ten colours.
    static const uint32_t metals[] = {0xFFB0B0B8, 0xFFC08040, 0xFF8A8A90, 0xFFE0C040, 0xFF60C0E0, 0xFF9040C0, 0xFF40C070, 0xFFE04030, 0xFFF0F0F0, 0xFF303038};
    // Reached for sheet 0, the consumables, and sheet 10, the spells; the sheets between them are
    // drawn by name.
    switch (sheet) {
    case 0: {  // consumables: the cells the consumables table and crafted potions name
        // Crafted-potion colour of each property's picture number 40..60 (hp, mp, att, def, mag,
        // gold, hpregen, mpregen, exp, drop, lifedrain, bleed, crit, dodge, six elements, kill).
        static const uint32_t crafted[] = {0xFFE03030, 0xFF3060E0, 0xFFE08020, 0xFF8A8A98, 0xFF9040C0, 0xFFE0C040, 0xFFF080A0,
                                           0xFF60D0F0, 0xFF40C040, 0xFF9A6A3A, 0xFF801830, 0xFFB01010, 0xFFF0F0F0, 0xFF30A090,
                                           elementColour(0), elementColour(1), elementColour(2), elementColour(3), elementColour(4),
                                           elementColour(5), 0xFF202028};
        // The three sizes of a potion grow with the index and stand on one line. Index 1 is 24
        // pixels at (12, 16), index 3 is 32 pixels at (8, 8): both end at y 40 and are centred on
        // x 24. The magic potions repeat this from 4 to 6.
        if (index == 0) Sprites::wings(c, 8, 8, 32, 0xFFF0F0FF);
        else if (index >= 1 && index <= 3) Sprites::potion(c, 8 + (3 - index) * 2, 8 + (3 - index) * 4, 32 - (3 - index) * 4, 0xFFE03030, index);
        else if (index >= 4 && index <= 6) Sprites::potion(c, 8 + (6 - index) * 2, 8 + (6 - index) * 4, 32 - (6 - index) * 4, 0xFF3060E0, index);
        else if (index == 7) { Sprites::potion(c, 8, 8, 32, 0xFFE0C040, 0); Sprites::star(c, 24, 30, 4, 0xFFFFFFFF, 4); }
        else if (index == 20) Sprites::pickaxe(c, 8, 8, 32);
        else if (index == 21) Sprites::text(c, 15, 9, "?", 0xFFF0F0F0, 6);
        else if (index >= 40 && index <= 60) Sprites::potion(c, 8, 8, 32, crafted[index - 40], 1);  // a crafted brew: the tall flask
        else if (index >= 70 && index <= 90) {  // second property: a stopper-side seal drawn over the base
            // The seal is drawn alone on an empty cell, in the upper right corner, so that it can
            // be laid over a flask from the first range.
            c.fillCircle(34, 14, 6, 0xFF101010);
            c.fillCircle(34, 14, 5, crafted[index - 70]);
        } else {
            // Cells with no fixed picture get a varied but repeatable filler. Index 8 gives 56 %
            // 10 = 6, a book in metals[8]; index 10 gives (70 + 1) % 10 = 1, a potion, blue
            // because 10 % 3 is 1. The index / 10 term shifts the pattern from row to row.
            int k = (index * 7 + index / 10) % 10;
            if (k < 6) Sprites::potion(c, 8, 8, 32, index % 3 == 0 ? 0xFFE03030 : index % 3 == 1 ? 0xFF3060E0 : 0xFF40C040, index);
            else if (k < 8) Sprites::book(c, 8, 8, 32, metals[(index + 5 * (k - 6)) % 10]);
            else if (k == 8) { c.fillCircle(24, 26, 10, 0xFFE04040); c.fillRect(23, 12, 2, 6, 0xFF3A8A30); }
            else Sprites::gem(c, 12, 12, 24, metals[(index * 3) % 10]);
        }
        break;
    }
    default:  // spells: heal, the six elements from fire to light, revealer, telekinesis, transmute
        // Spell 0 is heal, so the element number is the index less one: spell 1 is element 0,
        // fire. Each orb has a translucent disc in its own colour behind the sign.
        if (index >= 1 && index <= 6) {
            c.fillCircle(24, 24, 16, withAlpha(elementColour(index - 1), 120));
            Sprites::element(c, 12, 12, 24, index - 1);
        } else if (index == 0) {
            c.fillCircle(24, 24, 16, withAlpha(0xFF40D060, 120));
            Sprites::heart(c, 12, 12, 24, 0xFFE03040);
        } else if (index == 7) {
            c.fillCircle(24, 24, 16, withAlpha(0xFFF0F0A0, 120));
            c.fillEllipse(24, 24, 12, 7, 0xFFF8F8F8);
            c.fillCircle(24, 24, 5, 0xFF3060C0);
            c.fillCircle(24, 24, 2, 0xFF101010);
        } else if (index == 8) {
            c.fillCircle(24, 24, 16, withAlpha(0xFF9060E0, 120));
            Sprites::gem(c, 16, 8, 16, 0xFF60C0E0);
            // Three streaks under the floating gem suggest the force that lifts it.
            for (int i = 0; i < 3; ++i) c.fillRect(17 + i * 6, 28 + (i % 2) * 3, 2, 8, 0xFFE0D0FF);
        } else {
            // Index 9, transmute, and any higher index fall through to this one.
            c.fillCircle(24, 24, 16, withAlpha(0xFFE0C040, 120));
            Sprites::star(c, 24, 24, 11, 0xFFFFE060, 5);
        }
        break;
    }
    (void)r;
}

}  // namespace

// Registers the pictures with the builder: eleven icon sheets, then frames, tags, tab pictograms,
// quest items and the help pictures. The item tables are read here, while the sheets are being
// registered; the drawing itself is left to the callbacks.
void addItems(PictureBuilder& b, const std::string& tablesDir) {
    struct Sheet { const char* name; int rows; const char* what; };
    // The position in this array is the sheet number that itemIcon and namedIcon switch on, and
    // the name is both the picture's file name and, for sheets 1 to 9, the table's. Reordering the
    // entries would draw helmets on the shield sheet.
    const Sheet sheets[] = {{"consumables", 10, "escape wings 0, health potions 1-3, magic potions 4-6, ultimate potion 7, pickaxe 20, question mark 21, crafted potions 40-60 with their second-property seals 70-90, the rest potions, books, food and gems"},
                            {"weapons", 4, "knives, daggers, swords and a scythe"}, {"shields", 3, "round, kite, plank and heater shields"},
                            {"helmets", 3, "helmets, helms, hats and hoods"}, {"bodies", 3, "breastplates, mail, shirts, vests, cloaks and robes"},
                            {"legs", 3, "chausses, trousers, leggings and a skirt"}, {"boots", 3, "boots, sandals and shoes"},
                            {"hands", 3, "gloves and gauntlets"}, {"accessories", 4, "rings"},
                            {"craftings", 10, "crafting materials: minerals, plants, oddments and creature parts"},
                            {"magics", 1, "spell orbs: heal, fire, ice, earth, wind, dark, light, revealer, telekinesis, transmute"}};
    // The bound 11 is the length of the array above and has to follow it when a sheet is added.
    for (int s = 0; s < 11; ++s) {
        const Sheet& sh = sheets[s];
        // Sheets 1 to 9 are drawn from the names in their tables; 0 and 10 have pictures fixed by
        // number, so no table is loaded for them.
        const bool named = s >= 1 && s <= 9;
        const auto names = named ? tableNames(tablesDir, sh.name) : std::map<int, std::string>{};
        // Ten cells of 48 give the width of 480, and the row count gives the height: 4 rows of
        // weapons make 192 pixels and 40 cells. A picID at or above the cell count has no cell to
        // appear in.
        b.add(std::string("items/") + sh.name + ".png", 480, 48 * sh.rows, 48, 48, 10 * sh.rows,
              std::string("item icons, cell picID of the item table: ") + sh.what +
                  (named ? "; each drawn from its item's name (nouns the shape, materials the colours), unused cells empty" : ""),
              "item sheets: 480 wide, 48-pixel cells, ten per row",
              cellsOf(48, 48, 10 * sh.rows, [s, named, names](Canvas& c, int i, std::mt19937& r) {
                  // The callback holds its own copy of the names, as the local map ends with this
                  // pass of the loop. A number without a name draws nothing.
                  if (!named) return itemIcon(c, s, i, r);
                  if (auto it = names.find(i); it != names.end()) namedIcon(c, s, it->second);
              }));
    }
    // Returns a drawing callback with its two colours copied in. The frame takes its size from the
    // canvas, and clearing the four corner pixels rounds it off slightly.
    auto border = [](uint32_t line, uint32_t inner) {
        return [=](Canvas& c, std::mt19937&) {
            frameBox(c, 0, 0, c.width(), c.height(), line, inner);
            c.set(0, 0, 0);
            c.set(c.width() - 1, 0, 0);
            c.set(0, c.height() - 1, 0);
            c.set(c.width() - 1, c.height() - 1, 0);
        };
    };
    b.add("items/itemBorder.png", 48, 48, 0, 0, 1, "frame of an item icon", "item frames: 48x48", border(0xFF101010, 0xFF6A6A6A));
    b.add("items/itemBorderArtifact.png", 48, 48, 0, 0, 1, "frame of an artifact icon (gold)", "item frames: 48x48", border(0xFF101010, 0xFFE0B030));
    b.add("items/magicBorder.png", 48, 48, 0, 0, 1, "frame of a spell icon (violet)", "item frames: 48x48", border(0xFF101010, 0xFF9050D0));
    // Three nested one-pixel rings, the innermost translucent. They take 3 pixels on each side, so
    // a 54-pixel frame leaves exactly the 48 pixels of an item cell free inside.
    auto sel = [](uint32_t col) {
        return [=](Canvas& c, std::mt19937&) {
            c.strokeRect(0, 0, c.width(), c.height(), col);
            c.strokeRect(1, 1, c.width() - 2, c.height() - 2, shade(col, 0.8));
            c.strokeRect(2, 2, c.width() - 4, c.height() - 4, withAlpha(col, 120));
        };
    };
    b.add("items/itemBorderSelected.png", 54, 54, 0, 0, 1, "selection frame around an item", "selection frames: 54x54", sel(0xFFFFF080));
    b.add("items/itemBorderArtifactSelected.png", 54, 54, 0, 0, 1, "selection frame around an artifact", "chosen, like the item selection frame", sel(0xFFFFB030));
    b.add("items/magicBorderSelected.png", 54, 54, 0, 0, 1, "selection frame around a spell", "selection frames: 54x54", sel(0xFFD090FF));
    b.add("items/itemBorderValueSelected.png", 66, 62, 0, 0, 1, "selection frame around a priced item and its tag", "selection frames: 66x62", sel(0xFFFFF080));
    b.add("items/magicBorderBackUnselected.png", 46, 46, 0, 0, 1, "background of a spell slot", "spell backgrounds: 46x46",
          [](Canvas& c, std::mt19937&) { c.gradientRect(0, 0, 46, 46, 0xFF2A1A40, 0xFF140A20); });
    b.add("items/magicBorderBackSelected.png", 46, 46, 0, 0, 1, "background of a selected spell slot", "spell backgrounds: 46x46",
          [](Canvas& c, std::mt19937&) { c.gradientRect(0, 0, 46, 46, 0xFF6A3AA0, 0xFF3A1A60); });
    b.strip("items/magicQueued.png", 54, 54, 4, "pulsing ring over a queued spell", "queued spell animation: 4 cells of 54x54",
            [](Canvas& c, int i, std::mt19937&) {
                // The pulse comes from two changes: the alpha climbs through 140, 170, 200 and 230
                // over the four cells, and the rings step inwards by one pixel in cells 1 and 3.
                uint32_t col = withAlpha(0xFFC080FF, 140 + i * 30);
                c.strokeRect(i % 2, i % 2, 54 - 2 * (i % 2), 54 - 2 * (i % 2), col);
                c.strokeRect(2 + i % 2, 2 + i % 2, 50 - 2 * (i % 2), 50 - 2 * (i % 2), withAlpha(col, 100));
            }, false);
    // Two cells of 10 by 12 side by side, one per gem, each with a dark outline and a coloured one
    // inside it.
    auto ench = [](uint32_t col) {
        return [=](Canvas& c, std::mt19937&) {
            for (int k = 0; k < 2; ++k) {
                c.strokeRect(k * 10, 0, 10, 12, 0xFF101010);
                c.strokeRect(k * 10 + 1, 1, 8, 10, col);
            }
        };
    };
    b.add("items/enchantmentBorder.png", 20, 12, 10, 12, 2, "frame around an item's enchantment gems", "enchantment frames: 20x12", ench(0xFF7A7A7A));
    b.add("items/enchantmentBorderArtifact.png", 20, 12, 10, 12, 2, "frame around an artifact's gems", "enchantment frames: 20x12", ench(0xFFE0B030));
    // The coloured outline is one pixel narrower on each side but just as tall, so it covers the
    // dark one at the top and bottom and leaves it at the left and right ends. The upper corners
    // are then cleared.
    auto tag = [](uint32_t col) {
        return [=](Canvas& c, std::mt19937&) {
            c.strokeRect(0, 0, 60, 20, 0xFF101010);
            c.strokeRect(1, 0, 58, 20, col);
            c.set(0, 0, 0);
            c.set(59, 0, 0);
        };
    };
    b.add("items/itemValueBG.png", 60, 20, 0, 0, 1, "price tag frame", "tag frames: 60x20", tag(0xFF7A7A7A));
    b.add("items/itemValueBGArtifact.png", 60, 20, 0, 0, 1, "price tag frame of an artifact", "tag frames: 60x20", tag(0xFFE0B030));
    b.add("items/itemBlankIcons.png", 416, 64, 32, 32, 26,
          "inventory tab and empty slot pictograms: everything, items, weapons, shields, helmets, body, legs, boots, hands, accessories, crafting, "
          "artifacts, magic; row 1 highlighted",
          "item tabs: 416x64, 13 columns of 32", [](Canvas& c, std::mt19937& r) {
              for (int row = 0; row < 2; ++row)
                  for (int i = 0; i < 13; ++i) {
                      // Each pictogram is drawn on a canvas of its own, in coordinates that start
                      // at 0, and then copied to its place; thirteen columns of 32 make the 416
                      // pixels.
                      Canvas cell(32, 32);
                      // Both rows hold the same pictograms: grey in row 0, pale yellow for the
                      // highlighted row 1.
                      uint32_t col = row ? 0xFFFFF0A0 : 0xFF8A8A8A;
                      switch (i) {
                      // Four squares in a two-by-two grid: k % 2 picks the column and k / 2 the
                      // row, 11 pixels apart.
                      case 0: for (int k = 0; k < 4; ++k) cell.fillRect(6 + (k % 2) * 11, 6 + (k / 2) * 11, 9, 9, col); break;
                      case 1: Sprites::potion(cell, 0, 0, 32, col); break;
                      case 2: Sprites::sword(cell, 0, 0, 32, col, col); break;
                      case 3: Sprites::shield(cell, 0, 0, 32, col, shade(col, 0.7)); break;
                      case 4: Sprites::helmet(cell, 0, 0, 32, col); break;
                      case 5: Sprites::armour(cell, 0, 0, 32, col); break;
                      case 6: Sprites::legs(cell, 0, 0, 32, col); break;
                      case 7: Sprites::boots(cell, 0, 0, 32, col); break;
                      case 8: Sprites::glove(cell, 0, 0, 32, col); break;
                      case 9: Sprites::ring(cell, 0, 0, 32, col, shade(col, 1.3)); break;
                      case 10: Sprites::gem(cell, 4, 4, 24, col); break;
                      case 11: Sprites::star(cell, 16, 16, 12, col); break;
                      default: Sprites::staff(cell, 0, 0, 32, col, shade(col, 1.3)); break;
                      }
                      c.blit(cell, i * 32, row * 32);
                  }
              (void)r;
          });
    // Quest pictures: single items shown above a speech.
    struct Q { const char* n; int sheet; const char* item; };
    // The number is the sheet whose drawing rules apply, so it must suit the item: "Pearl Ring"
    // with 8 is drawn as a ring. The callback copies q, since the loop variable is gone once the
    // loop moves on.
    for (Q q : {Q{"dragonScaleMail", 4, "Dragon Scale Mail"}, Q{"eaglesTalon", 1, "Eagle's Talon"}, Q{"emeraldBoots", 6, "Emerald Boots"},
                Q{"fireDagger", 1, "Fire Dagger"}, Q{"jungleBerries", 9, "Blue Jungle Berries"}, Q{"obsidianShield", 2, "Obsidian Shield"},
                Q{"pearlRing", 8, "Pearl Ring"}, Q{"pixiePants", 5, "Pixie Pants"}, Q{"regenerationRing", 8, "Regeneration Ring"},
                Q{"wolfGloves", 7, "Wolf Gloves"}})
        b.add(std::string("quests/") + q.n + ".png", 48, 48, 0, 0, 1, std::string("the quest item ") + q.item + ", shown above a character's words",
              "chosen: the item's own picture", [q](Canvas& c, std::mt19937&) { namedIcon(c, q.sheet, q.item); c.outline(0xFF141014); });
    b.add("help/escapeWingsItemIcon.png", 48, 48, 0, 0, 1, "the escape wings item in its frame, for the help text", "chosen: one item cell",
          [](Canvas& c, std::mt19937&) {
              frameBox(c, 0, 0, 48, 48, 0xFF101010, 0xFF6A6A6A);
              Sprites::wings(c, 8, 8, 32, 0xFFF0F0FF);
          });
    // One callback maker for both help pictures: kept chooses the list of items, the gold or grey
    // frame, and whether a red line strikes the item out.
    auto row = [](bool kept) {
        return [kept](Canvas& c, std::mt19937&) {
            const std::pair<int, const char*> lost[4] = {{1, "Rusty Iron Sword"}, {2, "Oak Shield"}, {3, "Iron Helmet"}, {4, "Leather Vest"}};
            const std::pair<int, const char*> artifacts[4] = {{1, "Fire Dagger"}, {2, "Goblin Shield"}, {3, "Hide Helmet"}, {8, "Pearl Ring"}};
            for (int i = 0; i < 4; ++i) {
                // Frames of 48 stand 52 apart from x 2, so the fourth ends at 2 + 156 + 48 = 206,
                // within the 210 of the picture.
                frameBox(c, 2 + i * 52, 6, 48, 48, 0xFF101010, kept ? 0xFFE0B030 : 0xFF6A6A6A);
                // The item gets its own canvas so that outline works on its shape alone; on the
                // shared canvas the frame would already be there.
                Canvas cell(48, 48);
                const auto& [sheet, item] = kept ? artifacts[i] : lost[i];
                namedIcon(cell, sheet, item);
                cell.outline(0xFF141014);
                c.blit(cell, 2 + i * 52, 6);
                // Drawn after the item is copied in, so the strike lies on top of it.
                if (!kept) c.line(4 + i * 52, 8, 48 + i * 52, 52, 0xFFE03030, 2);
            }
        };
    };
    b.add("help/keptItems.png", 210, 60, 0, 0, 1, "a row of artifacts that stay after death", "chosen", row(true));
    b.add("help/normalItems.png", 210, 60, 0, 0, 1, "a row of ordinary items, struck through: lost on death", "chosen", row(false));
}

namespace {
}  // namespace

}  // namespace tools
