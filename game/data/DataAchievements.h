#pragma once
// The achievement reports the data model makes; the game answers them with the store's
// achievement rules (StoreAchievements).
#include "game/core/Installable.h"

namespace game {

class DataAchievements : public Installable<DataAchievements> {
public:
    virtual ~DataAchievements() = default;


    // After every level-up.
    virtual void submitLevel() = 0;
    // When a run ends by escape with at least one artifact found.
    virtual void submitEscapedWithArtifact() = 0;
    // After a secret room was found.
    virtual void submitSecretRoomsFound() = 0;
};

}  // namespace game
