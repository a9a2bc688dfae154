#include "SaveLoaderFuzzTarget.h"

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

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

void checkRanges() {
    using game::GameData;
    using game::SaveRanges;
    for (double v : {game::Audio::globalMusicVolume, game::Audio::globalSoundVolume}) check(v >= 0 && v <= 1);
    for (int v : GameData::slotLevel) check(v >= 1);
    for (int v : GameData::slotHeroType) check(within(v, 0, SaveRanges::NUM_HERO_TYPES - 1));
    for (const auto* list : {&GameData::slotCurrentFloor, &GameData::slotDeepestFloor})
        for (int v : *list) check(within(v, 0, SaveRanges::LAST_FLOOR));
    for (const auto* list : {&GameData::slotSuccessfulRuns, &GameData::slotNgpNum})
        for (int v : *list) check(v >= 0);
    for (int v : GameData::slotGameMode) check(within(v, 0, SaveRanges::LAST_GAME_MODE));
    check(GameData::maxHP >= 1 && within(GameData::hp, 0, GameData::maxHP));
    check(GameData::maxMP >= 0 && within(GameData::mp, 0, GameData::maxMP));
    check(GameData::level >= 1 && GameData::nextLevelAt >= 1 && GameData::attackDelay >= 1);
    for (int v : {GameData::currentFloor, GameData::deepestFloor, GameData::runStartFloor, GameData::wingsSoldFloor})
        check(within(v, 0, SaveRanges::LAST_FLOOR));
    check(within(GameData::heroType, 0, SaveRanges::NUM_HERO_TYPES - 1));
    check(within(GameData::gameMode, 0, SaveRanges::LAST_GAME_MODE));
    check(GameData::gold >= 0 && GameData::exp >= 0 && GameData::skillPoints >= 0 && GameData::newGamePlusNum >= 0);
    for (int v : {GameData::dodgeChance, GameData::critChance, GameData::killChance}) check(within(v, 0, 100));
    for (double v : {GameData::critMultiplier, GameData::potionEfficiency, GameData::sellPercent})
        check(std::isfinite(v) && v >= 0);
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
