#pragma once
// The sorcerer's story scene on floor 80: his columns and monsters, his treasure, the wounded
// sorcerer's sacrifice and death, the winged exits and the gems he gives.
#include "game/map/MapPart.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObject.h"

namespace game {

class Monster;

class SorcererScene : public MapPart {
public:
    using MapPart::MapPart;

    // The dying sorcerer walks out from behind the hero after the boss battle.
    void startWoundedSorcerer();
    void sorcerorFirstTrigger(TileObject& trigger);
    void sorcerorSecondTrigger(TileObject& trigger);
    void sorcerorThirdTrigger(TileObject& trigger);
    void sorcerorFourthTrigger(TileObject& trigger);
    void sorcerorSpawnMonster();
    void sorcerorSpawnMonsterPickaxe();
    void sorcerorDoneTalking();
    void sorcererSacrificeSpeech();
    void sorcererSacrifice();
    void sorcererStab();
    void updateSorcererDeath();
    void wingOutNPC(const SpriteRef& npc);
    void removeWingedNPC();
    void updateGivingGems();

    int crystalChargeTime = 0;
    std::vector<SpriteRef> dots;

private:
    void moveSorceror();
    void addMonsterToTile(Tile* tile, int monsterID);
    void spawnSorcerorTreasure();

    int gemGiveTime = 0;
    std::vector<PointRef> dotVelocities;
};

}  // namespace game
