// The achievement rules over the store facade: a recording store, then no store at all.
#include "DataFixture.h"
#include "game/data/Achievements.h"
#include "game/data/SWITCH.h"
#include "game/data/StoreAchievements.h"
#include "game/core/Game.h"
#include "store/StoreWrap.h"

using game::Achievements;
using game::GameData;
using store::StoreWrap;

// The store facade is static state, so it is reset both before and after each test. Ids sent to
// the store collect in sent, and the facade's own messages in storeLines.
class AchievementsTest : public DataFixture {
protected:
    // The trace hook goes in after reset(), which would otherwise clear it again.
    void SetUp() override {
        DataFixture::SetUp();
        reset();
        StoreWrap::whenTrace = runtime::Function::of([this](std::string line) { storeLines.push_back(line); });
    }
    // The hooks capture this fixture, so they have to be dropped before it is destroyed. The three
    // counters that the tests raise go back to 0 as well.
    void TearDown() override {
        reset();
        GameData::potionsCrafted = GameData::secretRoomsFound = GameData::newGamePlusNum = 0;
        DataFixture::TearDown();
    }
    static void reset() {
        StoreWrap::active = false;
        StoreWrap::whenTrace = nullptr;
        StoreWrap::whenAchievementStored = nullptr;
        StoreWrap::whenLeaderboardScoreDownloaded = nullptr;
        StoreWrap::StoreWrap_SetAchievement = nullptr;
        StoreWrap::leaderboardIds.reset();
        StoreWrap::leaderboardOps.reset();
    }
    // An active facade whose achievement calls are recorded.
    void recordingStore() {
        StoreWrap::active = true;
        // Stands in for the store's call: it notes the id and answers true.
        StoreWrap::StoreWrap_SetAchievement = runtime::Primitive(runtime::Function::of([this](std::string id) {
            sent.push_back(id);
            return true;
        }));
    }
    // Empties the record as it returns it, so each check sees just the ids sent since the one
    // before.
    std::vector<std::string> take() { return std::exchange(sent, {}); }

    std::vector<std::string> sent;
    std::vector<std::string> storeLines;
};

TEST_F(AchievementsTest, RulesSendTheirIdsWhenTheirConditionHolds) {
    recordingStore();
    using V = std::vector<std::string>;
    // One row sets a static field through its pointer, runs the rule and names the ids expected,
    // in the order they are sent.
    struct Case {
        int* field;
        int value;
        void (*rule)();
        V ids;
    };
    // The rows sit on both sides of a threshold: level 24 sends nothing and 25 does, as with 14
    // and 15 potions or 9 and 10 secret rooms. At 75 potions the rule sends both ids, the higher
    // one first. The fields keep their last value after the loop.
    for (const Case& c : {Case{&GameData::level, 24, &Achievements::submitLevel, {}},
                          Case{&GameData::level, 25, &Achievements::submitLevel, {"seasonedWarrior"}},
                          Case{&GameData::potionsCrafted, 14, &Achievements::submitPotionsCrafted, {}},
                          Case{&GameData::potionsCrafted, 15, &Achievements::submitPotionsCrafted, {"noviceAlchemist"}},
                          Case{&GameData::potionsCrafted, 75, &Achievements::submitPotionsCrafted,
                               {"adeptAlchemist", "noviceAlchemist"}},
                          Case{&GameData::secretRoomsFound, 9, &Achievements::submitSecretRoomsFound, {}},
                          Case{&GameData::secretRoomsFound, 10, &Achievements::submitSecretRoomsFound,
                               {"moreThanMeetsTheEye"}}}) {
        *c.field = c.value;
        c.rule();
        EXPECT_EQ(take(), c.ids) << c.value;
    }
    // Sent again on every call.
    Achievements::submitLevel();
    Achievements::submitLevel();
    // The level is still 25 from the table, so both calls send: the rule keeps no memory of what
    // it has sent.
    EXPECT_EQ(take(), (V{"seasonedWarrior", "seasonedWarrior"}));

    // These rules send their id at once, with no state prepared for them here.
    for (auto [rule, id] : {std::pair{&Achievements::submitFloorSweeper, "floorSweeper"},
                            std::pair{&Achievements::submitCombatFocus, "masterWarrior"},
                            std::pair{&Achievements::submitMagicFocus, "masterWizard"},
                            std::pair{&Achievements::submitCraftFocus, "masterEnchanter"},
                            std::pair{&Achievements::submitAmateurCollector, "amateurCollector"},
                            std::pair{&Achievements::submitCompletionist, "completionist"}}) {
        rule();
        EXPECT_EQ(take(), V{id});
    }
    // The empty rules send nothing whatever the state.
    GameData::setSwitch(game::SWITCH::SPIDER_DEAD, true);
    // High values, so that a threshold hidden in one of these rules would show up as a sent id.
    GameData::deepestFloor = 99;
    GameData::itemsEnchanted = 500;
    for (auto rule : {&Achievements::submitGiantSpiderKilled, &Achievements::submitDeepestFloor,
                      &Achievements::submitItemsEnchanted, &Achievements::submitRunsToBeatTheGame})
        rule();
    EXPECT_TRUE(take().empty());
    // The escape rule reads its switch.
    Achievements::submitEscapedWithArtifact();
    EXPECT_TRUE(take().empty());
    GameData::setSwitch(game::SWITCH::ESCAPED_WITH_ARTIFACT, true);
    Achievements::submitEscapedWithArtifact();
    EXPECT_EQ(take(), V{"newbieTreasureHunter"});
}

TEST_F(AchievementsTest, StartUpSendsWhatTheLoadedSlotEarnedAndTheBossRulesCountNewGamePlus) {
    recordingStore();
    using V = std::vector<std::string>;
    // Level 30 is past the 25 needed, and 20 potions lie between 15 and 75, so just the novice id
    // is due. The yeti's switch alone earns the miniboss id.
    GameData::level = 30;
    GameData::potionsCrafted = 20;
    GameData::setSwitch(game::SWITCH::YETI_DEAD, true);
    Achievements::setupSteam();
    EXPECT_EQ(take(), (V{"minibossSlayer", "seasonedWarrior", "noviceAlchemist"}));
    // Asserted, because the next step calls through this hook.
    ASSERT_TRUE(StoreWrap::whenAchievementStored);
    ASSERT_TRUE(StoreWrap::whenLeaderboardScoreDownloaded);
    (*StoreWrap::whenAchievementStored)(runtime::Value("champion"));
    EXPECT_EQ(tracesContaining("Achievement stored: champion"), 1);

    // New game plus: every boss, even with the switches off; 19 switches leave "champion" to it.
    GameData::level = 1;
    // With level and potions back below their thresholds, the ids that follow can come from the
    // boss rules alone.
    GameData::potionsCrafted = 0;
    GameData::gameSwitches.assign(19, false);
    GameData::newGamePlusNum = 1;
    Achievements::setupSteam();
    EXPECT_EQ(take(), (V{"minibossSlayer", "1000Souls", "champion"}));
    // The opposite case: with new game plus at 0, nineteen switches that are all on still make the
    // demon rule send nothing.
    GameData::newGamePlusNum = 0;
    GameData::gameSwitches.assign(19, true);
    Achievements::submitDemonKilled();
    EXPECT_TRUE(take().empty());

    // The data model's level-up reaches the rule through the hook.
    game::DataAchievements::install(std::make_shared<game::StoreAchievements>());
    // Experience equal to nextLevelAt is enough to rise from 24 to 25, the level at which the rule
    // sends. The store-backed hook installed above replaces the fixture's recording fake until
    // TearDown removes it.
    GameData::level = 24;
    GameData::exp = GameData::nextLevelAt;
    GameData::checkForLevelUp();
    EXPECT_EQ(take(), V{"seasonedWarrior"});
}

TEST_F(AchievementsTest, WithoutAStoreEveryRuleRunsAndNothingMoreIsPrinted) {
    // Each value is past its threshold, so the rules get beyond their conditions and meet the
    // inactive store.
    GameData::level = 30;
    GameData::potionsCrafted = 80;
    GameData::secretRoomsFound = 12;
    GameData::newGamePlusNum = 2;
    // Drops what the set-up printed, so that the check for no traces covers the calls below alone.
    traces.clear();
    Achievements::setupSteam();
    EXPECT_FALSE(StoreWrap::active);
    // Asserted, because the line is indexed next.
    ASSERT_EQ(storeLines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the line free.
    EXPECT_EQ(storeLines[0].rfind("Running non-Steam version (", 0), 0u);
    for (auto rule : {&Achievements::submitLevel, &Achievements::submitPotionsCrafted,
                      &Achievements::submitCompletionist, &Achievements::submitDemonKilled})
        rule();
    // The single line came from setupSteam; the rules called since have added none.
    EXPECT_EQ(storeLines.size(), 1u);
    EXPECT_TRUE(traces.empty());
    EXPECT_TRUE(sent.empty());
}
