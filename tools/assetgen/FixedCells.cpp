/*
 * Builds a flat list of rectangles, each with a rule and a comparison set, for pictures that are
 * cut at fixed pixel positions. FixedCells::all passes one local Cells collector through tilesets,
 * mapObjects, strips and symbolsAndIcons, and the order of those calls is the order of the list.
 * They turn tables and loops into calls of Cells::cell, either directly or through strip and grid,
 * which work out the positions in rows. FixedCells::describe rebuilds the list and writes it as
 * tab-separated text. No picture is opened here, so the numbers must be kept in step with the
 * pictures' layout by hand.
 */
#include "FixedCells.h"

#include <sstream>
#include <utility>

namespace tools {

namespace {

class Cells {
public:
    std::vector<FixedCell> out;

    // Records the rectangle as given: nothing is checked against the picture's size, and the same
    // rectangle may be listed twice under different sets, as the tile flash does.
    void cell(const std::string& id, int x, int y, int w, int h, FixedCell::Rule rule, const std::string& set,
              const std::string& what) {
        // Ids are passed in relative to "assets/", so a caller that adds the prefix itself would
        // double it. The braces fill FixedCell in its declared order, which a reordering of its
        // fields must follow.
        out.push_back({"assets/" + id, x, y, w, h, rule, set, what});
    }
    // `n` cells of w x h from (x0, y0), left to right, wrapping to x 0 a row lower at `sheetWidth`.
    void strip(const std::string& id, int x0, int y0, int w, int h, int n, int sheetWidth, FixedCell::Rule rule,
               const std::string& set, const std::string& what) {
        int x = x0, y = y0;
        for (int i = 0; i < n; ++i) {
            // The test comes before the cell is placed and is strict, so a cell ending exactly at
            // `sheetWidth` stays in its row. With w 32 and width 160, cells 0 to 4 fill one row
            // and cell 5 starts the next at x 0, even if the strip began at another x0.
            if (x + w > sheetWidth) x = 0, y += h;
            cell(id, x, y, w, h, rule, set, what + " " + std::to_string(i));
            x += w;
        }
    }
    // A grid of `columns` x `rows` cells of w x h from (0, 0), row by row, `n` of them.
    void grid(const std::string& id, int w, int h, int columns, int n, FixedCell::Rule rule, const std::string& set,
              const std::string& what) {
        // `%` and `*` bind equally and group from the left, so this is (i % columns) * w. For 26 x
        // 61 cells in 5 columns, cell 7 lands at x 52, y 61.
        for (int i = 0; i < n; ++i) cell(id, i % columns * w, i / columns * h, w, h, rule, set, what + " " + std::to_string(i));
    }
};

// Wall pieces by (column, row), as the wall drawing picks them from the eight neighbours.
constexpr std::pair<int, int> WALLS[] = {
    {2, 8}, {7, 6}, {2, 0}, {2, 4}, {3, 4}, {1, 4}, {2, 3}, {1, 8}, {6, 7}, {4, 8}, {5, 8}, {2, 2}, {2, 5}, {3, 5},
    {1, 5}, {2, 1}, {5, 0}, {4, 0}, {6, 2}, {5, 1}, {6, 3}, {4, 2}, {4, 5}, {4, 1}, {5, 2}, {7, 3}, {5, 5}, {6, 1},
    {4, 4}, {5, 4}, {3, 8}, {7, 7}, {3, 1}, {3, 7}, {3, 6}, {1, 6}, {3, 2}, {7, 5}, {3, 0}, {7, 4}, {3, 3}, {0, 8},
    {6, 6}, {1, 1}, {2, 7}, {2, 6}, {1, 7}, {1, 2}, {6, 5}, {1, 0}, {6, 4}, {1, 3}, {7, 1}, {7, 2}, {7, 0}, {6, 0}};
// Hole pieces, on the deepest zone's tileset only.
constexpr std::pair<int, int> HOLES[] = {{7, 8}, {4, 3}, {5, 3}, {6, 9}, {1, 9}, {4, 9}, {7, 9}, {2, 9}, {3, 9}, {5, 9}, {0, 9}};

// Lists the same layout for five zones, then the one sheet of secret-room pieces. Except for the
// 16 x 16 ground details, the zone pieces sit on a 32-pixel grid and are named by column and row.
void tilesets(Cells& c) {
    using R = FixedCell;
    // The loop variable is a std::string and not a const char*, so that the concatenation and the
    // comparison with "demonTiles" below work on text and not on pointers.
    for (std::string zone : {"cave", "jungleRuins", "iceCave", "forest", "demonTiles"}) {
        const std::string id = "x2/tilesets/" + zone + ".png";
        // Converts grid positions to pixels: column 7, row 6 becomes x 224, y 192.
        auto piece = [&](int col, int row, R::Rule rule, const std::string& set, const std::string& what) {
            c.cell(id, col * 32, row * 32, 32, 32, rule, set, what);
        };
        for (int v = 0; v < 4; ++v) piece(0, v, R::GROUND, "floor", "floor variant " + std::to_string(v));
        // UNLIKE_GROUND measures a piece against the plain floor variants above and not against
        // its own set, so two wall pieces may look alike without breaking the rule.
        piece(0, 6, R::UNLIKE_GROUND, "pieces", "base under a chest");
        piece(0, 7, R::UNLIKE_GROUND, "pieces", "stairs down");
        piece(4, 7, R::UNLIKE_GROUND, "secret floor", "secret-room floor");
        piece(5, 6, R::UNLIKE_GROUND, "secret floor", "secret-room floor");
        piece(5, 7, R::UNLIKE_GROUND, "secret floor", "secret-room floor");
        for (auto [col, row] : WALLS) piece(col, row, R::UNLIKE_GROUND, "walls", "wall piece");
        if (zone == "demonTiles")
            for (auto [col, row] : HOLES) piece(col, row, R::UNLIKE_GROUND, "holes", "hole piece");
        // Eight quarter tiles, two to a row, fill column 0 of the grid at rows 4 and 5, between
        // the floor variants and the chest base. Detail 5 is at x 16, y 160.
        for (int i = 0; i < 8; ++i) c.cell(id, i % 2 * 16, 128 + i / 2 * 16, 16, 16, R::OWN, "details", "ground detail " + std::to_string(i));
    }
    const std::string secret = "x2/tilesets/secretStuff.png";
    c.cell(secret, 64, 0, 32, 32, R::OWN, "cobwebs", "cobweb, rule 1");
    c.cell(secret, 32, 0, 32, 48, R::OWN, "cobwebs", "tall cobweb, rule 1");
    c.cell(secret, 0, 0, 32, 32, R::OWN, "cobwebs", "cobweb, rule 2");
    c.cell(secret, 0, 32, 32, 32, R::OWN, "cobwebs", "cobweb, rule 3");
    c.cell(secret, 64, 32, 32, 32, R::OWN, "cobwebs", "cobweb, rule 4");
    c.cell(secret, 96, 0, 32, 48, R::OWN, "furniture", "empty bookshelf");
    c.cell(secret, 128, 0, 32, 48, R::OWN, "furniture", "desk");
    // Two rows of three directly below the bookshelf and the desk, which end at y 48. Ornament 4
    // is at x 112, y 64.
    for (int i = 0; i < 6; ++i) c.cell(secret, 96 + i % 3 * 16, 48 + i / 3 * 16, 16, 16, R::OWN, "ornaments", "shelf ornament " + std::to_string(i));
    c.cell(secret, 96, 80, 7, 9, R::OWN, "shelf objects", "left shelf object");
    c.cell(secret, 111, 80, 12, 9, R::OWN, "shelf objects", "right shelf object");
    // Spines are two pixels wide and step by two, so they touch without a gap. That is why they
    // take FULL: a blank column would show as a slit between books.
    for (int v = 0; v < 9; ++v) c.cell(secret, 103 + 2 * v, 80, 2, 9, R::FULL, "spines", "book spine " + std::to_string(v));
}

void mapObjects(Cells& c) {
    using R = FixedCell;
    // Each row is a strip of its own, although one long strip would wrap onto the same cells, so
    // that the label names the chest kind and the frame number restarts at 0.
    for (int row = 0; row < 4; ++row) c.strip("x2/treasure/chests.png", 0, row * 22, 20, 22, 4, 80, R::OWN, "chests", "chest kind " + std::to_string(row) + ", closed to open");
    c.grid("x2/treasure/goldbag.png", 20, 20, 3, 6, R::OWN, "bag", "gold bag opening");
    c.strip("x2/treasure/forge.png", 0, 0, 32, 27, 3, 96, R::OWN, "forge", "forge fire");
    // A turning gem and a turning crystal come back to earlier looks: their kinds must differ.
    const char* gems[6] = {"HP", "MP", "attack", "defence", "magic", "choice"};
    // The six gems share one set, and only frame 0 of each is OWN. With a set per gem, that frame
    // would be held against its own turning frames only, and two gems of the same look would pass.
    for (int row = 0; row < 6; ++row)
        for (int f = 0; f < 6; ++f)
            c.cell("x2/treasure/statgems.png", f * 14, row * 17, 14, 17, f ? R::SHOWN : R::OWN, "kinds", std::string(gems[row]) + " gem turning " + std::to_string(f));
    c.grid("x2/misc/soulCrystal.png", 26, 61, 5, 10, R::SHOWN, "crystal", "soul crystal");
    c.cell("x2/misc/soulCrystalBlack.png", 0, 0, 26, 61, R::SHOWN, "crystal", "the crystal's dark outline");
    c.strip("x2/misc/woodDoor.png", 0, 0, 23, 37, 5, 115, R::OWN, "door", "bar door, closed to open");
    c.grid("x2/misc/secretFlash.png", 6, 6, 3, 9, R::OWN, "sparkle", "secret entrance sparkle");
    // A flash rises and fades: its first and last frames may match; its two colours may not.
    c.strip("x2/misc/tileFlash.png", 0, 0, 32, 32, 9, 160, R::SHOWN, "flash", "white tile flash");
    c.strip("x2/misc/tileFlash.png", 0, 64, 32, 32, 9, 160, R::SHOWN, "flash", "red tile flash");
    // These two are frame 3 of the white and of the red strip, listed a second time. In a set of
    // their own, OWN compares just the two colours, while the strips above stay free to repeat
    // frames.
    c.cell("x2/misc/tileFlash.png", 96, 0, 32, 32, R::OWN, "still flash", "still white tile flash");
    c.cell("x2/misc/tileFlash.png", 96, 64, 32, 32, R::OWN, "still flash", "still red tile flash");
    const int bands[7] = {0, 20, 34, 45, 54, 60, 64};
    // `bands` holds the top edge of each shadow plus a closing edge, so seven numbers give six
    // cells of shrinking height. Shadow 2 runs from y 34 to 45 and is 11 high.
    for (int i = 0; i < 6; ++i) c.cell("x2/misc/shadows.png", 0, bands[i], 32, bands[i + 1] - bands[i], R::OWN, "shadows", "shadow, largest first " + std::to_string(i));
    c.grid("x2/npcs/missingSign.png", 37, 34, 4, 10, R::OWN, "sign", "missing sign by story progress");
}

// Strips the game plays by fixed cell sizes and frame counts: the heroes, the characters with
// fixed animations, spells, monster effects and map effects. Frames may repeat; none is empty.
void strips(Cells& c) {
    using R = FixedCell;
    for (std::string look : {"guy", "girl", "monk", "velix"}) {
        // Nine frames of 32 fill the 288 pixels exactly, so no strip wraps into the row below,
        // which the next pass of the loop lists.
        for (int row = 0; row < 3; ++row) c.strip("x2/heroes/" + look + ".png", 0, row * 48, 32, 48, 9, 288, R::SHOWN, "run", look + " standing and running, row " + std::to_string(row));
        c.strip("x2/heroes/" + look + "Attack.png", 0, 0, 38, 37, 8, 304, R::SHOWN, "attack", look + " attacking");
        c.strip("x2/heroes/" + look + "Die.png", 0, 0, 50, 37, 12, 600, R::SHOWN, "die", look + " dying");
    }
    c.strip("x2/npcs/guard.png", 0, 0, 36, 35, 3, 108, R::SHOWN, "guard", "guard idle and blocking");
    c.strip("x2/npcs/guard.png", 0, 35, 36, 35, 3, 108, R::SHOWN, "guard", "guard returning");
    c.strip("x2/npcs/sorcerorNPC.png", 0, 0, 24, 39, 4, 96, R::SHOWN, "sorcerer", "sorcerer hovering");
    c.strip("x2/npcs/sorcerorNPC.png", 0, 39, 24, 39, 4, 96, R::SHOWN, "sorcerer", "sorcerer casting");
    // Starts at x 64, and 14 frames of 32 end exactly at 512. One more frame would wrap to x 0 of
    // a second row.
    c.strip("x2/npcs/sorcerorSuicide.png", 64, 0, 32, 32, 14, 512, R::SHOWN, "sorcerer", "sorcerer's dagger drawn, then his death");
    // One sheet read from its top left corner: cell size, frame count and sheet width. In the
    // table w * n equals the width, giving a single row, except for the rain tile: 8 cells of 64
    // on a width of 256 make two rows of four.
    struct S { const char* id; int w, h, n, width; };
    for (S k : {S{"x2/magic/flamestrike.png", 32, 48, 15, 480}, S{"x2/magic/iceslash.png", 40, 48, 13, 520}, S{"x2/magic/earthspike.png", 38, 48, 16, 608},
                S{"x2/magic/windblast.png", 32, 40, 13, 416}, S{"x2/magic/darkburst.png", 48, 48, 12, 576}, S{"x2/magic/lightbeam.png", 48, 96, 10, 480},
                S{"x2/magic/healBack.png", 28, 32, 12, 336}, S{"x2/magic/healFront.png", 28, 32, 12, 336},
                S{"x2/monsters/fireSpit.png", 24, 14, 4, 96}, S{"x2/monsters/acidSpit.png", 20, 12, 4, 80}, S{"x2/monsters/plasmablast.png", 48, 48, 4, 192},
                S{"x2/monsters/pixieBlast.png", 48, 48, 4, 192}, S{"x2/monsters/darkPixieBlast.png", 48, 48, 4, 192},
                S{"x2/monsters/EmeraldBreath.png", 48, 48, 15, 720}, S{"x2/monsters/DarkFireBreath.png", 48, 48, 15, 720},
                S{"x2/monsters/darkOrb.png", 32, 32, 5, 160}, S{"x2/monsters/darkFireOrb.png", 32, 32, 5, 160}, S{"x2/monsters/darkOrbSmall.png", 16, 16, 5, 80},
                S{"x2/monsters/darkFireOrbSmall.png", 16, 16, 5, 80}, S{"x2/monsters/bloodSplat.png", 32, 32, 9, 288},
                S{"misc/demonExplodeDark.png", 48, 48, 12, 576}, S{"misc/demonExplodeBright.png", 48, 48, 12, 576},
                S{"x2/misc/wingsAnimUnder.png", 56, 45, 12, 672}, S{"x2/misc/wingsAnimOver.png", 56, 45, 12, 672}, S{"x2/misc/rainTile.png", 64, 64, 8, 256},
                S{"misc/slotFlash.png", 54, 54, 3, 162}, S{"items/magicQueued.png", 54, 54, 4, 216}})
        c.strip(k.id, 0, 0, k.w, k.h, k.n, k.width, R::SHOWN, "frames", "frame");
    for (int row = 0; row < 3; ++row) c.strip("x2/misc/poofyExplosion.png", 0, row * 18, 18, 18, 6, 108, R::SHOWN, "puffs", "puff " + std::to_string(row));
    for (int row = 0; row < 4; ++row) c.strip("x2/misc/rainSplash.png", 0, row * 8, 8, 8, 4, 32, R::SHOWN, "splashes", "splash " + std::to_string(row));
    for (int row = 0; row < 6; ++row) c.strip("misc/particles.png", 0, row * 4, 4, 4, 8, 32, R::SHOWN, "sparks", "element spark " + std::to_string(row));
}

void symbolsAndIcons(Cells& c) {
    using R = FixedCell;
    // The index is the cell's place on both symbol sheets, so reordering this list relabels the
    // cells. "stairs" is 13, at column 1, row 3: x 12, y 36 on the large sheet and x 3, y 9 on the
    // small one.
    const char* symbols[14] = {"normal chest", "artifact chest", "crafting chest", "consumable chest", "gold bag", "HP gem", "MP gem",
                               "attack gem", "defence gem", "magic gem", "gem of choice", "monster", "forge", "stairs"};
    for (auto [id, size] : {std::pair{"ui/minimapSymbols.png", 3}, {"ui/largeMapSymbols.png", 12}})
        for (int k = 0; k < 14; ++k) c.cell(id, k % 4 * size, k / 4 * size, size, size, R::OWN, "symbols", symbols[k]);
    // Cells 17 to 19 and the last two are left out, so nothing is demanded of them. The label
    // keeps the sheet's index: the number jumps from 16 to 20, and icon 20 is at x 0, y 108.
    for (int k = 0; k < 30; ++k)
        if (!(k >= 17 && k <= 19) && k < 28) c.cell("ui/skillIcons.png", k % 5 * 27, k / 5 * 27, 27, 27, R::OWN, "stats", "stat icon " + std::to_string(k));
    c.grid("ui/skillIcons50.png", 40, 40, 4, 10, R::OWN, "spells", "spell icon");
    // Defence and attack icons stand side by side with different widths, 19 and 22, which strip
    // and grid cannot express. They share a set, so the twelve are compared together.
    for (int e = 0; e < 6; ++e) {
        c.cell("ui/elemIcons.png", 0, 25 * e, 19, 25, R::OWN, "elements", "element defence " + std::to_string(e));
        c.cell("ui/elemIcons.png", 19, 25 * e, 22, 25, R::OWN, "elements", "element attack " + std::to_string(e));
    }
    c.grid("ui/elemIconsPlain.png", 19, 20, 3, 6, R::OWN, "weakness", "element weakness");
    for (auto [x, y] : {std::pair{0, 0}, {0, 30}, {0, 60}, {30, 0}, {30, 30}}) c.cell("ui/statIcons.png", x, y, 30, 30, R::OWN, "stats", "stat symbol");
    c.grid("ui/statIconsSmall.png", 20, 20, 1, 3, R::OWN, "stats", "sword, shield, staff");
    c.grid("ui/enchantmentGems.png", 8, 8, 5, 27, R::OWN, "gems", "enchantment gem");
    c.cell("ui/settingsBestiary.png", 0, 0, 46, 48, R::OWN, "icons", "settings cog");
    c.cell("ui/settingsBestiary.png", 46, 0, 45, 48, R::OWN, "icons", "bestiary book");
    c.strip("ui/skillsButtonIcon.png", 0, 0, 39, 38, 2, 78, R::OWN, "icons", "skill tree icon and its glow");
    c.grid("items/itemBlankIcons.png", 32, 32, 13, 26, R::OWN, "pictograms", "inventory tab pictogram");
    c.grid("ui/skillButtonBlack.png", 35, 35, 3, 6, R::OWN, "skins", "skill node skin");
    c.grid("ui/skillButtonGold.png", 50, 50, 3, 6, R::OWN, "skins", "gold skill node skin");
    c.grid("ui/skillButtonGreen.png", 50, 50, 3, 6, R::OWN, "skins", "green skill node skin");
    c.strip("ui/blackSliderHandle.png", 0, 0, 9, 19, 3, 27, R::OWN, "handle", "slider handle look");
    c.strip("ui/windowBorder.png", 0, 0, 13, 13, 2, 26, R::OWN, "skins", "window skin");
}

// These words go into the written list, so whatever reads it depends on their spelling. SHOWN has
// no case of its own: a new rule added without one would also be written as "shown", the loosest
// rule.
const char* ruleName(FixedCell::Rule r) {
    switch (r) {
    case FixedCell::GROUND: return "ground";
    case FixedCell::UNLIKE_GROUND: return "unlike-ground";
    case FixedCell::OWN: return "own";
    case FixedCell::FULL: return "full";
    default: return "shown";
    }
}

}  // namespace

std::vector<FixedCell> FixedCells::all() {
    Cells c;
    tilesets(c);
    mapObjects(c);
    strips(c);
    symbolsAndIcons(c);
    // `c.out` is a member of a local and not a local itself, so a plain return would copy the
    // vector; std::move hands it over instead.
    return std::move(c.out);
}

std::string FixedCells::describe() {
    std::ostringstream out;
    // The column names must keep the order of the fields written below. Nothing is escaped, so a
    // tab or line break in an id, set or label would shift the columns.
    out << "# id\tx\ty\tw\th\trule\tset\twhat\n";
    for (const auto& f : all())
        out << f.id << '\t' << f.x << '\t' << f.y << '\t' << f.w << '\t' << f.h << '\t' << ruleName(f.rule) << '\t' << f.set << '\t' << f.what << '\n';
    return out.str();
}

}  // namespace tools
