#pragma once
// Every cell the game cuts from a generated picture at a fixed place (tileset pieces, map
// objects, symbol and icon sheets), with what the picture must hold there. The generator writes
// the list beside the pictures (fixed-cells.txt) for the asset tests to check.
#include <string>
#include <vector>

namespace tools {

struct FixedCell {
    // What the cell must be, besides not wholly transparent:
    //   GROUND       a plain floor piece of its tileset, the ground the other pieces stand on;
    //   UNLIKE_GROUND a tileset piece that no plain floor piece equals;
    //   OWN          unlike every other cell of its set in the same picture;
    //   FULL         as OWN, and inked in every column (a book spine cut two pixels wide);
    //   SHOWN        nothing more (a frame of an animation that may come back to an earlier look).
    enum Rule { GROUND, UNLIKE_GROUND, OWN, FULL, SHOWN };
    std::string id;  // asset id, "assets/..."
    int x, y, w, h;
    Rule rule;
    std::string set;   // cells of one set are compared with each other
    std::string what;  // what the game shows there
};

class FixedCells {
public:
    static std::vector<FixedCell> all();
    // One line a cell: id, x, y, w, h, rule, set, what (tab-separated), after a header line.
    static std::string describe();
};

}  // namespace tools
