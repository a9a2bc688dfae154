/*
 * Checks game progress against each achievement's condition and passes the ids of those met to the
 * store. setupSteam connects the store and submits the progress already reached; the other
 * submissions wait for their own calls. Nothing here remembers what was sent, so a condition that
 * stays true sends its id again at each call.
 */
#include "Achievements.h"

#include "GameData.h"
#include "SWITCH.h"
#include "game/core/Game.h"
#include "platform/runtime/Trace.h"
#include "store/StoreWrap.h"

namespace game {

using store::StoreWrap;

namespace {

void unlock(const char* id) { StoreWrap::setAchievement(id); }

void unlockWhen(bool condition, const char* id) {
    if (Game::steam && condition) unlock(id);
}

// The boss rules also count once a new game plus has begun.
void unlockBoss(int killedSwitch, const char* id) {
    // A new game plus stands for all the bosses submitted through here, whatever their switches
    // say now.
    if ((Game::steam && GameData::getSwitch(killedSwitch)) || GameData::newGamePlusNum > 0) unlock(id);
}

}  // namespace

void Achievements::setupSteam() {
    StoreWrap::init();
    // The handlers are set before the submissions below, so that an answer to one of them finds
    // its handler in place.
    StoreWrap::whenAchievementStored = runtime::Function::of<&Achievements::storeWrap_onAchievementStored>();
    StoreWrap::whenLeaderboardScoreDownloaded =
        runtime::Function::of<&Achievements::storeWrap_onLeaderboardScoreDownloaded>();
    // Catches up on progress made earlier, such as a level reached before this start.
    submitYetiKilled();
    submitSorcererKilled();
    submitDemonKilled();
    submitLevel();
    submitPotionsCrafted();
    submitSecretRoomsFound();
}

void Achievements::storeWrap_onAchievementStored(const runtime::String& name) {
    RUNTIME_TRACE(runtime::Value("Achievement stored: " + name.toText()));
}

void Achievements::storeWrap_onLeaderboardScoreDownloaded(const runtime::Ref<store::LeaderboardScore>& score) {
    // A missing score is traced as "null" instead of being dereferenced.
    RUNTIME_TRACE(runtime::Value("Leaderboard score downloaded: " + (score ? score->toString() : std::string("null"))));
}

void Achievements::submitEscapedWithArtifact() {
    unlockWhen(GameData::getSwitch(SWITCH::ESCAPED_WITH_ARTIFACT), "newbieTreasureHunter");
}
void Achievements::submitGiantSpiderKilled() {}
void Achievements::submitYetiKilled() { unlockBoss(SWITCH::YETI_DEAD, "minibossSlayer"); }
void Achievements::submitSorcererKilled() { unlockBoss(SWITCH::SORCERER_DEAD, "1000Souls"); }
void Achievements::submitDemonKilled() { unlockBoss(SWITCH::DEMON_KILLED, "champion"); }
void Achievements::submitDeepestFloor() {}
// Level 25 is the first that counts.
void Achievements::submitLevel() { unlockWhen(GameData::level > 24, "seasonedWarrior"); }
void Achievements::submitPotionsCrafted() {
    // The two ranks are tested separately: 15 potions earn the novice's, and 75 or more submit
    // both, so a skipped novice rank is made up for.
    unlockWhen(GameData::potionsCrafted > 74, "adeptAlchemist");
    unlockWhen(GameData::potionsCrafted > 14, "noviceAlchemist");
}
void Achievements::submitItemsEnchanted() {}
// The tenth secret room earns it.
void Achievements::submitSecretRoomsFound() { unlockWhen(GameData::secretRoomsFound > 9, "moreThanMeetsTheEye"); }
void Achievements::submitRunsToBeatTheGame() {}
// From here on the methods test no progress: the caller must call them only once the feat is
// achieved. On Steam the id is then sent unconditionally.
void Achievements::submitFloorSweeper() { unlockWhen(true, "floorSweeper"); }
void Achievements::submitCombatFocus() { unlockWhen(true, "masterWarrior"); }
void Achievements::submitMagicFocus() { unlockWhen(true, "masterWizard"); }
void Achievements::submitCraftFocus() { unlockWhen(true, "masterEnchanter"); }
void Achievements::submitAmateurCollector() { unlockWhen(true, "amateurCollector"); }
void Achievements::submitCompletionist() { unlockWhen(true, "completionist"); }

}  // namespace game
