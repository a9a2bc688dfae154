#include "SaveLoaderFuzzTarget.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/data/Data.h"
#include "game/data/DataAchievements.h"
#include "game/data/DataMap.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/data/SaveRanges.h"
#include "game/data/SkillCredit.h"
#include "game/core/Audio.h"
#include "platform/media/fake/FakeMediaModule.h"
#include "platform/runtime/Thrown.h"
#include "platform/runtime/Trace.h"
#include "tests/game/data/FakeDataAchievements.h"
#include "tests/game/data/FakeDataMap.h"
#include "tests/game/data/FakeDataUI.h"

namespace {

std::string saves;

// Icons are the widget kit's; the loaders only keep them in their lists.
class NoIconsUI : public FakeDataUI {
public:
    runtime::Ref<game::InventoryIcon> createItemIcon(const runtime::Ref<game::Item>&, bool) override { return nullptr; }
};

std::shared_ptr<NoIconsUI> ui;
DataRecorder recorder;

void put(const std::string& name, std::string_view text) {
    std::ofstream(saves + "/" + name + ".sol", std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void check(bool inRange) {
    if (!inRange) __builtin_trap();
}

bool within(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// The hero as the game can have made him: every count far from the end of the 32-bit range, no
// number that is not finite, health above 0, and every total that equipment moves at least its
// base once the equipment is taken off and at most what the skill tree adds to that.
void checkHero() {
    using G = game::GameData;
    using game::SaveRanges;
    using game::SkillCredit;
    check(within(G::level, 1, SaveRanges::MAX_COUNT) && within(G::runStartLevel, 1, G::level));
    for (int v : {G::newGamePlusNum, G::hpGems, G::mpGems, G::attGems, G::defGems, G::magGems, G::successfulRuns,
                  G::potionsCrafted, G::itemsEnchanted, G::secretRoomsFound, G::shopsFoundThisRun})
        check(within(v, 0, SaveRanges::MAX_COUNT));
    check(G::gold >= 0 && G::exp >= 0 && G::skillPoints >= 0 && G::nextLevelAt >= G::START_NEXT_LEVEL_AT);
    const long long levels = G::level - 1;
    check(within(G::maxHP, G::BASE_HP, G::BASE_HP + 10LL * (G::hpGems + levels) + SkillCredit::most(&G::maxHP)));
    check(within(G::maxMP, G::BASE_MP, G::BASE_MP + 2LL * (G::mpGems + levels) + SkillCredit::most(&G::maxMP)));
    check(within(G::hp, 1, G::maxHP) && within(G::mp, 0, G::maxMP));
    struct Total {
        int value;
        const int* stat;
        int base;
    };
    for (Total t : {Total{G::dodgeChance, &G::dodgeChance, G::BASE_DODGE_CHANCE},
                    Total{G::critChance, &G::critChance, G::BASE_CRIT_CHANCE},
                    Total{G::killChance, &G::killChance, G::BASE_KILL_CHANCE},
                    Total{G::dropBonus, &G::dropBonus, G::BASE_DROP_BONUS},
                    Total{G::goldMultiplier, &G::goldMultiplier, G::BASE_GOLD_MULTIPLIER},
                    Total{G::expMultiplier, &G::expMultiplier, G::BASE_EXP_MULTIPLIER},
                    Total{G::bleed, &G::bleed, 0}, Total{G::lifeDrain, &G::lifeDrain, 0}, Total{G::attFire, &G::attFire, 0},
                    Total{G::defDark, &G::defDark, 0}}) {
        const long long worn = G::equipmentShare(t.stat);
        if (t.base + worn < INT_MIN || t.base + worn + SkillCredit::most(t.stat) > INT_MAX) continue;
        check(within(t.value - static_cast<int>(worn), t.base, t.base + static_cast<int>(SkillCredit::most(t.stat))));
    }
    check(G::attack - G::equipmentShare(&G::attack) >= G::BASE_ATTACK || G::equipmentShare(&G::attack) > INT_MAX / 2);
    check(G::attackDelay == G::BASE_ATTACK_DELAY && G::critMultiplier == G::BASE_CRIT_MULTIPLIER &&
          G::sellPercent == G::BASE_SELL_PERCENT);
    check(std::isfinite(G::potionEfficiency) && G::potionEfficiency >= G::BASE_POTION_EFFICIENCY &&
          G::potionEfficiency <= G::BASE_POTION_EFFICIENCY + SkillCredit::mostPotionEfficiency() + 1e-6);
    for (int cost : {G::hpGemCost, G::mpGemCost, G::attGemCost, G::defGemCost, G::magGemCost})
        check(within(cost, G::START_GEM_COST, G::MAX_GEM_COST));
}

void checkRanges() {
    using game::GameData;
    using game::SaveRanges;
    for (double v : {game::Audio::globalMusicVolume, game::Audio::globalSoundVolume}) check(v >= 0 && v <= 1);
    for (int v : GameData::slotLevel) check(within(v, 1, SaveRanges::MAX_COUNT));
    for (int v : GameData::slotHeroType) check(within(v, 0, SaveRanges::NUM_HERO_TYPES - 1));
    for (const auto* list : {&GameData::slotCurrentFloor, &GameData::slotDeepestFloor})
        for (int v : *list) check(within(v, 0, SaveRanges::LAST_FLOOR));
    for (const auto* list : {&GameData::slotSuccessfulRuns, &GameData::slotNgpNum})
        for (int v : *list) check(within(v, 0, SaveRanges::MAX_COUNT));
    for (int v : GameData::slotGameMode) check(within(v, 0, SaveRanges::LAST_GAME_MODE));
    checkHero();
    for (int v : {GameData::currentFloor, GameData::deepestFloor, GameData::runStartFloor, GameData::wingsSoldFloor})
        check(within(v, 0, SaveRanges::LAST_FLOOR));
    check(within(GameData::heroType, 0, SaveRanges::NUM_HERO_TYPES - 1));
    check(within(GameData::gameMode, 0, SaveRanges::LAST_GAME_MODE));
    check(GameData::gameSwitches.size() <= static_cast<std::size_t>(game::SWITCH::NUM_SWITCHES));
    for (const runtime::String& id : GameData::skillNodesUnlocked) check(!id.isNull() && !id.str().empty());
    // Every file that did not read was moved aside: the folder can be written.
    for (bool unreadable : game::Data::slotUnreadable) check(!unreadable);
}

}  // namespace

void setUpSaveLoaderFuzz(const std::string& folder) {
    saves = folder;
    media::FakeMediaModule::install();
    auto& fake = media::FakeMediaModule::get();
    fake.returns("media_native_filesystem_get_special_dir", runtime::Value(saves));
    runtime::Trace::setHandler([](const runtime::Value&, const runtime::Trace::Position&) {});
    game::ItemData::createItems();
    ui = std::make_shared<NoIconsUI>();
    game::DataUI::install(ui);
    game::DataMap::install(std::make_shared<FakeDataMap>(recorder));
    game::DataAchievements::install(std::make_shared<FakeDataAchievements>(recorder));
}

int fuzzSaveLoaders(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    using game::GameData;
    // The fakes record every call; over millions of runs that alone would fill the memory.
    media::FakeMediaModule::get().forgetCalls();
    ui->own.calls.clear();
    recorder.calls.clear();
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
    std::filesystem::create_directories(saves, ec);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: put("GLV2GameData", text); break;
        case 1:
            put("GLV2GameData", "oy6:existsty8:lastSlotzg");
            put("GLV2Slot0", text);
            break;
        default: put("TheGlintvault2", text); break;
    }
    game::Data::reset_();
    GameData::currentSlot = -1;
    GameData::initializeStaticStuff();
    GameData::initializeGameStuff();
    GameData::clearAllGameData();
    try {
        game::Data::loadSaveData();
    } catch (const runtime::Thrown&) {
        // Only the save folder's lock throws here, and nothing else holds it.
        __builtin_trap();
    }
    checkRanges();
    return 0;
}
