#include "SaveLoaderFuzzTarget.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "framework/serialization/Serializer.h"
#include "framework/serialization/Unserializer.h"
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
#include "platform/runtime/DynamicObject.h"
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

// One item as the game can have made it: enchantments of the known kinds, each at least 1 and at
// most what the tables and crafting give; a crafted potion of two at most and no price below 0.
void checkItem(const runtime::Ref<game::Item>& item) {
    check(item && item->data && item->effectiveData);
    for (const auto& e : item->enchantments)
        check(e && game::Enchantment::typeInfo(e->type) && within(e->value, 1, game::SaveRanges::mostEnchantment(e->type)));
    if (item->data->id == game::ItemData::CRAFTED_POTION_ID) check(item->enchantments.size() <= 2 && item->data->value >= 0);
}

// The hero as the game can have made him: every count far from the end of the 32-bit range, no
// number that is not finite, health above 0, and every total what the base, the equipment worn,
// the unlocked nodes, the gems and the level-ups' choices make of it.
void checkHero() {
    using G = game::GameData;
    using game::SaveRanges;
    using game::SkillCredit;
    check(within(G::level, 1, SaveRanges::MAX_COUNT) && within(G::runStartLevel, 1, G::level));
    for (int v : {G::newGamePlusNum, G::hpGems, G::mpGems, G::attGems, G::defGems, G::magGems, G::successfulRuns,
                  G::potionsCrafted, G::itemsEnchanted, G::secretRoomsFound, G::shopsFoundThisRun})
        check(within(v, 0, SaveRanges::MAX_COUNT));
    check(G::gold >= 0 && G::exp >= 0 && G::skillPoints >= 0 && G::nextLevelAt >= G::START_NEXT_LEVEL_AT);
    check(within(G::deepestFloor, 0, SaveRanges::LAST_FLOOR));
    check(G::gameSwitches.size() <= static_cast<std::size_t>(game::SWITCH::NUM_SWITCHES));
    std::set<std::string> nodes;
    for (const runtime::String& id : G::skillNodesUnlocked) check(!id.isNull() && !id.str().empty() && nodes.insert(id.str()).second);
    const long long choices = G::level - 1;
    const long long hpLowest = G::BASE_HP + 10LL * G::hpGems + SkillCredit::unlocked(&G::maxHP);
    const long long mpLowest = G::BASE_MP + 2LL * G::mpGems + SkillCredit::unlocked(&G::maxMP);
    check(within(G::maxHP, std::min<long long>(hpLowest, INT_MAX), std::min<long long>(hpLowest + 10 * choices, INT_MAX)));
    check(within(G::maxMP, std::min<long long>(mpLowest, INT_MAX), std::min<long long>(mpLowest + 2 * choices, INT_MAX)));
    check(within(G::hp, 1, G::maxHP) && within(G::mp, 0, G::maxMP));
    // What is worn: nothing or an item made for its place.
    check(G::equippedItems.size() == 10);
    for (int slot = 0; slot < 10; ++slot)
        if (const auto& worn = G::equippedItems[slot]) {
            checkItem(worn);
            check(worn->data->slot == std::min(slot, 7));
        }
    struct Total {
        int value;
        const int* stat;
        int base;
        long long gems;
    };
    for (Total t : {Total{G::attack, &G::attack, G::BASE_ATTACK, G::attGems},
                    Total{G::magic, &G::magic, G::BASE_MAGIC, G::magGems},
                    Total{G::dodgeChance, &G::dodgeChance, G::BASE_DODGE_CHANCE, -1},
                    Total{G::critChance, &G::critChance, G::BASE_CRIT_CHANCE, -1},
                    Total{G::killChance, &G::killChance, G::BASE_KILL_CHANCE, -1},
                    Total{G::dropBonus, &G::dropBonus, G::BASE_DROP_BONUS, -1},
                    Total{G::goldMultiplier, &G::goldMultiplier, G::BASE_GOLD_MULTIPLIER, -1},
                    Total{G::expMultiplier, &G::expMultiplier, G::BASE_EXP_MULTIPLIER, -1},
                    Total{G::bleed, &G::bleed, 0, -1}, Total{G::lifeDrain, &G::lifeDrain, 0, -1},
                    Total{G::attFire, &G::attFire, 0, -1}, Total{G::defDark, &G::defDark, 0, -1}}) {
        const long long lowest = t.base + G::equipmentShare(t.stat) + SkillCredit::unlocked(t.stat) + std::max(t.gems, 0LL);
        const long long highest = t.gems < 0 ? lowest : lowest + choices;
        check(within(t.value, std::clamp<long long>(lowest, INT_MIN, INT_MAX), std::clamp<long long>(highest, INT_MIN, INT_MAX)));
    }
    check(G::attackDelay == G::BASE_ATTACK_DELAY && G::critMultiplier == G::BASE_CRIT_MULTIPLIER &&
          G::sellPercent == G::BASE_SELL_PERCENT);
    check(G::potionEfficiency == SkillCredit::potionEfficiency(SkillCredit::unlockedPotionPercent()));
    check(G::potionDuration == G::BASE_POTION_DURATION + SkillCredit::unlocked(&G::potionDuration));
    for (int cost : {G::hpGemCost, G::mpGemCost, G::attGemCost, G::defGemCost, G::magGemCost})
        check(within(cost, G::START_GEM_COST, G::MAX_GEM_COST));
    // Stacks of at least one; the start floors the shop floors up to the last floor.
    for (const auto* list : {&G::items, &G::shopItems})
        for (const auto& item : *list) {
            checkItem(item);
            check(item->amount >= 1);
        }
    for (const auto* list : {&G::museumItems, &G::hotkeySlotItems})
        for (const auto& item : *list)
            if (item) checkItem(item);
    check(G::shopsUnlocked.size() == static_cast<std::size_t>(SaveRanges::NUM_START_FLOORS) && G::shopsUnlocked[0]);
    for (std::size_t i = SaveRanges::LAST_FLOOR / 10; i < G::shopsUnlocked.size(); ++i) check(!G::shopsUnlocked[i]);
}

// The running potion effects: one of a kind, each as a potion makes it, summed without wrapping.
void checkEffects() {
    std::set<std::string> kinds;
    for (const auto& e : game::GameData::activeEffects) {
        check(e && e->enchantment && e->duration >= 1 && game::ActiveEffect::sumFor(e->enchantment->type));
        check(kinds.insert(e->enchantment->type.str()).second);
        check(within(e->enchantment->value, 1, game::SaveRanges::mostEnchantment(e->enchantment->type)));
    }
}

// The slot as the game writes it now.
std::string written() {
    auto entry = runtime::make<runtime::DynamicObject>();
    game::Data::saveSlotDataToObject(entry);
    return framework::Serializer::run(runtime::Value(entry));
}

// A slot the game wrote comes back unchanged: loaded onto a cleared game and written again, it
// is the same text.
void checkWrittenComesBack() {
    const std::string first = written();
    game::GameData::clearAllGameData();
    game::GameData::loadSlotData(framework::Unserializer::run(first));
    check(written() == first);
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
    checkEffects();
    for (int v : {GameData::currentFloor, GameData::deepestFloor, GameData::runStartFloor, GameData::wingsSoldFloor})
        check(within(v, 0, SaveRanges::LAST_FLOOR));
    check(within(GameData::heroType, 0, SaveRanges::NUM_HERO_TYPES - 1));
    check(within(GameData::gameMode, 0, SaveRanges::LAST_GAME_MODE));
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
    checkWrittenComesBack();
    // A death rolls the hero back to the run's snapshot as the save held it, then saves.
    GameData::youDied();
    checkHero();
    checkWrittenComesBack();
    return 0;
}
