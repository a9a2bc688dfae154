#pragma once
// What the builders of a generated floor share: the bounded draw, the failure that makes the
// floor be drawn again, and whether the hero carries the wings.
namespace game {

class FloorGeneration {
public:
    // Thrown inside generation when a floor cannot place what it must.
    struct CannotPlace {};

    // A draw that must succeed gives up after MapData::MAX_DRAWS tries.
    static void countDraw(int& draws);
    // The hero carries the escape wings.
    static bool holdsWings();
};

}  // namespace game
