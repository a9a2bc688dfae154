#pragma once
// The exploration state's answers to the data model: the battle flag and its queued spell, the
// special-item modes, the labels and effects over the hero, and the floor a slot save writes.
// Made over the state (or none, before it exists: no battle, nothing shown, no floor).
#include "game/data/DataFloor.h"
#include "game/data/DataMap.h"

namespace game {

class MapState;

class MapStateHooks : public DataMap, public DataFloor {
public:
    explicit MapStateHooks(MapState* state) : state_(state) {}

    bool inBattle() override;
    runtime::String battleMagicEffect() override;
    void useAttackSpell(const runtime::Ref<Item>& item) override;
    void revealMap() override;
    void startChooseTileMode(const runtime::Ref<Item>& item) override;
    void useWings() override;
    void floatStatLabel(const runtime::String& text) override;
    void floatRestoreLabel(const runtime::String& text, int y) override;
    void playHealAnimation() override;
    void floatRefusal(const runtime::String& text) override;
    void addMenuEffect(const runtime::Ref<runtime::Object>& sprite) override;

    DataFloor::Tile tile(int i, int j) override;
    bool secretRevealed() override;
    int heroX() override;
    int heroY() override;
    int sorcererPhase() override;
    int numFloorObjects() override;
    int foundFloorObjects() override;

private:
    // The state, or null once it is gone (at exit the hooks may outlive it).
    MapState* st() const { return state_.get(); }
    runtime::Weak<MapState> state_;
};

}  // namespace game
