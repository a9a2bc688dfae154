/*
 * Stands in for the exploration state by turning calls from floor code into plain public data that
 * a test can read. Path results, their targets and sound names pile up in call order, and
 * found-object calls are counted. In the other direction, a test sets the hero's cell and the
 * floor, which the getters hand back unchanged. The remaining overrides do nothing or return an
 * empty result, apart from two lists lent out by reference. Nothing here clears the logs, so a
 * reused instance keeps adding to them.
 */
#pragma once
// The tests' one fake of the exploration state as a floor and its objects see it: the hero's cell,
// the floor, and a log of path results, found objects and sounds.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/floor/MapStateLink.h"
#include "game/floor/StatGem.h"

class FakeMapStateLink : public game::MapStateLink {
public:
    using DisplayRef = runtime::Ref<framework::DisplayObject>;
    using SpriteRef = runtime::Ref<game::BitmapSprite>;

    // Adds one entry to results and one to targets on each call, so the same index in both belongs
    // to the same search. An empty path still adds an empty list, which keeps the two in step and
    // tells such a result apart from no call.
    void setFoundMovePath(const std::vector<runtime::Ref<framework::Point>>& path,
                          const runtime::Ref<framework::Point>& target) override {
        std::vector<std::pair<int, int>> cells;
        // Copies the coordinates out as whole numbers, so tests can compare cells by value; the
        // cast drops any fraction, so 3.7 becomes 3. Each point is dereferenced and must not be
        // null.
        for (const auto& p : path) cells.emplace_back(static_cast<int>(p->x), static_cast<int>(p->y));
        results.push_back(cells);
        targets.push_back(target);
    }
    std::optional<std::pair<int, int>> heroCell() const override { return hero; }
    // Stays empty even when hero is set; only the cell is faked.
    std::optional<std::pair<double, double>> heroPosition() const override { return std::nullopt; }
    game::MapData* currentMapData() override { return floor; }
    void setShopInventory() override {}
    void startMapTransition() override {}
    void sorcerorFirstTrigger(game::TileObject&) override {}
    void sorcerorSecondTrigger(game::TileObject&) override {}
    void sorcerorThirdTrigger(game::TileObject&) override {}
    void sorcerorFourthTrigger(game::TileObject&) override {}
    void activateDemonTrigger(game::TileObject&) override {}
    void findFloorObject() override { ++found; }
    void openStatChooseMenuThisTile(const runtime::Ref<game::StatGem>&) override {}
    void showFoundItemWindow(const runtime::Ref<game::Item>&) override {}
    void addToObjectRow(int, const DisplayRef&) override {}
    void addToMapCanvas(const DisplayRef&) override {}
    void addMenuEffect(const DisplayRef&) override {}
    void addMapEffect(const DisplayRef&) override {}
    runtime::Ref<game::TextSprite> sharedText(const runtime::String&) override { return nullptr; }
    void addAnimatedItemIcon(const DisplayRef&) override {}
    void drawWall(const runtime::Ref<framework::BitmapData>&, int, int, int, int, bool) override {}
    // Logs repeated sounds again and ignores the second argument.
    void playSound(const runtime::String& name, double) override { sounds.push_back(name.toText()); }
    SpriteRef heroSprite() const override { return nullptr; }
    void replaceHero(const SpriteRef&) override {}
    SpriteRef mapCanvasSprite() const override { return nullptr; }
    SpriteRef overSpriteLayer() const override { return nullptr; }
    SpriteRef objectRowSprite(int) const override { return nullptr; }
    // Returns the member itself, so changes made by the caller stay visible to the test.
    std::vector<SpriteRef>& menuEffectList() override { return menuEffects; }
    std::vector<runtime::Ref<game::StatGem>>& boughtGemList() override { return boughtGems; }
    runtime::Ref<runtime::Object> runningBattle() const override { return nullptr; }
    SpriteRef demonHand(bool, bool) const override { return nullptr; }
    void markSorcererDied() override {}
    game::TileObject* lastSpeaker() const override { return nullptr; }
    SpriteRef openSpeech(const runtime::Ref<game::NPC>&, const runtime::Ref<game::SpeechData>&, double, double,
                         bool) override {
        return nullptr;
    }
    void setShopDialogue(const game::NPCData&) override {}
    void correctHeroPostion() override {}
    void endBattle(bool) override {}
    void demonDie() override {}
    void releaseBattleLocks() override {}
    void goToNextFloor(bool) override {}
    void prepareNextFloor() override {}
    void goToMap(const runtime::Ref<game::TiledMap>&, const runtime::Ref<framework::Point>&) override {}
    void goToTitle() override {}
    void leaveFloor() override {}
    void startNewRun() override {}
    void titleStartGame() override {}
    // Hands out a callable that does nothing instead of null, so invoking it has no effect.
    runtime::Ref<runtime::Function> startBuildFromSaveListener() override { return runtime::Function::of([] {}); }
    void exitCave() override {}
    void useStairsShortcut() override {}
    void playTownTheme() override {}
    void closeFreeShop() override {}
    void endChooseTileMode() override {}
    void updateCamera() override {}
    void createCachedRainSplashes() override {}
    void setPixelFilter(bool, bool) override {}
    void changeGUISize() override {}

    // One list of (x, y) cells per call: a path through (1, 1) and (2, 1) is stored as {{1, 1},
    // {2, 1}}.
    std::vector<std::vector<std::pair<int, int>>> results;
    std::vector<runtime::Ref<framework::Point>> targets;
    // Empty until a test sets it, and heroCell then reports no cell.
    std::optional<std::pair<int, int>> hero;
    // Not owned: the test must keep the floor alive while this points to it.
    game::MapData* floor = nullptr;
    int found = 0;
    std::vector<std::string> sounds;
    std::vector<SpriteRef> menuEffects;
    std::vector<runtime::Ref<game::StatGem>> boughtGems;
};
