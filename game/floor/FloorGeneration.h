#pragma once
// What the builders of a generated floor share: the floor's random source, the story switches,
// the bounded draw and the failure that makes the floor be drawn again.
namespace game {

class FloorGeneration {
public:
    // Thrown inside generation when a floor cannot place what it must.
    struct CannotPlace {};

    static double random();
    // A story switch is set (an index beyond the row reads as not set).
    static bool switchSet(int index);
    // A draw that must succeed gives up after MapData::MAX_DRAWS tries.
    static void countDraw(int& draws);
    // The hero carries the escape wings.
    static bool holdsWings();
};

}  // namespace game
