#include "Data.h"

#include <array>
#include <memory>
#include <string>

#include "ActiveEffect.h"
#include "DataFloor.h"
#include "DataSnapshot.h"
#include "DataUI.h"
#include "GameData.h"
#include "SWITCH.h"
#include "SaveFields.h"
#include "SaveItem.h"
#include "SaveRanges.h"
#include "framework/filesystem/File.h"
#include "framework/net/SharedObject.h"
#include "game/core/AppInfo.h"
#include "game/core/Audio.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Thrown.h"
#include "platform/runtime/Trace.h"
#include "platform/system/FileLock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FileWriter.h"

namespace game {

using runtime::Ref;
using runtime::Value;

namespace {

bool written(const Ref<runtime::Object>& obj) { return obj && !obj->getField("exists").isNull(); }

// The entry as it stands on disk; the legacy entry, which is never written, is only read.
Ref<engine::EngSave> boundAsIs(const std::string& name) {
    auto save = runtime::make<engine::EngSave>();
    save->bind(name);
    return save;
}

// An entry the game writes: a file that exists but does not read is moved aside first, so that
// no later save replaces it, and the player is told at the next chance. A file that cannot be
// moved stays in place, unreadable, and no flush replaces it either.
Ref<engine::EngSave> bound(const std::string& name, bool* didNotRead = nullptr) {
    Ref<engine::EngSave> save = boundAsIs(name);
    // Every entry the game writes carries "exists": one that holds values without it was spoilt
    // after it was written and does not read either.
    if (!save->unreadable() && save->data && !written(save->data) && !save->data->fieldNames().empty()) {
        RUNTIME_TRACE(Value("Save " + name + " holds values but no \"exists\" mark"));
        save->_sharedObject->unreadable = true;
    }
    if (didNotRead) *didNotRead = save->unreadable();
    if (save->unreadable()) {
        runtime::String kept = save->moveAside();
        if (!kept.isNull()) {
            RUNTIME_TRACE(Value("Save " + name + " could not be read; kept as " + kept.str()));
            Data::setAsideNotice = true;
        } else {
            RUNTIME_TRACE(Value("Save " + name + " could not be read and stays in place"));
            Data::leftInPlaceNotice = true;
        }
    }
    return save;
}

// The save folder's lock, held from start-up until the process ends: a second game on the same
// saves would write its own copy of the settings and slots over this one's.
std::unique_ptr<sys::FileLock>& folderLock() {
    // The writer first: its wait at exit then runs before the lock is let go.
    sys::FileWriter::get();
    static std::unique_ptr<sys::FileLock> lock;
    return lock;
}

}  // namespace

void Data::holdSaveFolder() {
    std::string folder = framework::File::get_applicationStorageDirectory()->nativePath.toText();
    std::string path = folder + "/" + Data::GAME_DATA_NAME + ".lock";
    std::unique_ptr<sys::FileLock>& lock = folderLock();
    if (lock && lock->path() == path) return;
    lock = nullptr;
    try {
        framework::SharedObject::mkdir(folder);
    } catch (const runtime::Thrown&) {
        // A folder that cannot be made cannot be shared either; the saves report their failures.
    }
    bool held = false;
    std::string why;
    lock = sys::FileLock::tryLock(path, &held, &why);
    if (held)
        runtime::Thrown::text(std::string(AppInfo::TITLE) +
                              " is already running. Close it before starting it again, so that one game "
                              "keeps the saves.");
    if (!lock) RUNTIME_TRACE(Value("Saves not locked (" + path + "): " + why));
    // Temporaries of saves cut off by a crash; those of a running writer stay.
    sys::FileSystem::removeDeadTemps(folder, ".sol");
}

namespace {

template <class T>
void put(std::vector<T>& list, int at, T v) {
    if (list.size() <= static_cast<std::size_t>(at)) list.resize(at + 1);
    list[at] = v;
}

// Slot i's summary in GameData, read from the slot's own entry (or the legacy entry, whose game
// mode is always 0); an entry never written gives an empty slot.
void summariseSlot(int i, const Ref<runtime::Object>& entry, bool legacy = false) {
    Value e(entry);
    const bool exists = written(entry);
    bool ngpAvailable = false;
    if (auto* switches = e.field("gameSwitches").as<runtime::Array>()) ngpAvailable = switches->at(SWITCH::DEMON_KILLED).toBool();
    put(GameData::slotExists, i, exists);
    put(GameData::slotHeroType, i, e.field("heroType").toInt());
    put(GameData::slotDeepestFloor, i, e.field("deepestFloor").toInt());
    put(GameData::slotCurrentFloor, i, e.field("currentFloor").toInt());
    put(GameData::slotLevel, i, exists ? e.field("level").toInt() : 1);
    put(GameData::slotInCave, i, !e.field("floorTiles").isNull());
    put(GameData::slotSuccessfulRuns, i, e.field("successfulRuns").toInt());
    put(GameData::slotNgpNum, i, runtime::Numbers::floatToInt(e.field("newGamePlusNum").toFloat()));
    put(GameData::slotNgpAvailable, i, ngpAvailable);
    put(GameData::slotGameMode, i, legacy ? 0 : runtime::Numbers::floatToInt(e.field("gameMode").toFloat()));
}

std::string slotName(int slot) { return std::string(Data::SLOT_PREFIX) + std::to_string(slot); }

// Whether the settings entry stands as the legacy's migration writes it, naming slot 0 with the
// legacy game: its settings the legacy's and slot 0 listed with the legacy's summary. A migration
// whose slot 0 is missing then has not ended (an older order of its writes put the settings
// first, and a slot's write may fail), and completing it overwrites nothing the player set.
// Settings changed since, or a slot 0 played since, say it ended.
bool settingsAsMigrated(const Ref<runtime::Object>& settingsEntry, const Ref<runtime::Object>& legacyEntry) {
    Value settings(settingsEntry), legacy(legacyEntry);
    if (settings.field("lastSlot").toInt() != 0) return false;
    for (const char* volume : {"musicVolume", "sfxVolume"})
        if (settings.field(volume).toFloat() != legacy.field(volume).toFloat()) return false;
    for (const SaveFields::Field& f : SaveFields::settingsFlags())
        if (settings.field(f.name).toBool() != legacy.field(f.name).toBool()) return false;
    auto fps60 = [](const Value& entry) { return entry.field("fps60").isNull() || entry.field("fps60").toBool(); };
    if (fps60(settings) != fps60(legacy)) return false;
    auto listed = [&settings](const char* list) {
        auto* values = settings.field(list).as<runtime::Array>();
        return values ? values->at(0) : Value();
    };
    if (!listed("slotExists").toBool()) return false;
    if (listed("slotInCave").toBool() == legacy.field("floorTiles").isNull()) return false;
    for (auto [list, key] : {std::pair{"slotHeroType", "heroType"}, std::pair{"slotDeepestFloor", "deepestFloor"},
                             std::pair{"slotCurrentFloor", "currentFloor"}, std::pair{"slotLevel", "level"},
                             std::pair{"slotSuccessfulRuns", "successfulRuns"}})
        if (listed(list).toInt() != legacy.field(key).toInt()) return false;
    return true;
}

template <class T>
Ref<runtime::Array> copyOf(const std::vector<T>& list) {
    auto out = runtime::make<runtime::Array>();
    for (const T& v : list) out->push(Value(v));
    return out;
}

void writeFields(const Ref<runtime::Object>& obj, const std::vector<SaveFields::Field>& fields) {
    for (const SaveFields::Field& f : fields)
        std::visit([&](auto* target) { obj->setField(f.name, Value(*target)); }, f.target);
}

Ref<runtime::Object> tileRecord(const DataFloor::Tile& t) {
    auto r = runtime::make<runtime::DynamicObject>();
    r->setField("wall", Value(t.wall));
    r->setField("hole", Value(t.hole));
    r->setField("hidden", Value(t.hidden));
    r->setField("fakeWall", Value(t.fakeWall));
    r->setField("visibility", Value(t.visibility));
    if (t.objType == DataFloor::NO_OBJECT) return r;
    r->setField("objType", Value(t.objType));
    switch (t.objType) {
        case DataFloor::TYPE_MONSTER:
            r->setField("monsterID", Value(t.monsterID));
            r->setField("hp", Value(t.hp));
            break;
        case DataFloor::TYPE_STAT_GEM: r->setField("statGemType", Value(t.statGemType)); break;
        case DataFloor::TYPE_CHEST:
            r->setField("chestType", Value(t.chestType));
            r->setField("activated", Value(t.activated));
            if (!t.activated) r->setField("itemID", Value(t.itemID));
            break;
        case DataFloor::TYPE_GOLD:
            r->setField("amount", Value(t.amount));
            r->setField("activated", Value(t.activated));
            break;
        case DataFloor::TYPE_SECRET_ENTRANCE: r->setField("secretRevealed", Value(t.activated)); break;
        case DataFloor::TYPE_NPC: r->setField("id", Value(t.npcID)); break;
        default: break;
    }
    return r;
}

void writeFloor(const Ref<runtime::Object>& obj) {
    if (!GameData::inCave) {
        obj->setField("floorTiles", Value());
        obj->setField("secretRevealed", Value(false));
        obj->setField("startPoint", Value());
        return;
    }
    DataFloor& floor = DataFloor::get();
    auto tiles = runtime::make<runtime::Array>();
    for (int i = 0; i < DataFloor::MAP_SIZE; ++i) {
        auto row = runtime::make<runtime::Array>();
        for (int j = 0; j < DataFloor::MAP_SIZE; ++j) row->push(Value(tileRecord(floor.tile(i, j))));
        tiles->push(Value(row));
    }
    obj->setField("floorTiles", Value(tiles));
    obj->setField("secretRevealed", Value(floor.secretRevealed()));
    auto start = runtime::make<runtime::DynamicObject>();
    start->setField("x", Value(floor.heroX()));
    start->setField("y", Value(floor.heroY()));
    obj->setField("startPoint", Value(start));
    obj->setField("sorcerorPhase", Value(floor.sorcererPhase()));
    obj->setField("numFloorObjects", Value(floor.numFloorObjects()));
    obj->setField("foundFloorObjects", Value(floor.foundFloorObjects()));
}

}  // namespace

void Data::reset_() {
    gameData = nullptr;
    slotData = nullptr;
    showSavedText = false;
    setAsideNotice = false;
    leftInPlaceNotice = false;
    slotUnreadable = {};
    slotDeleted = {};
    settingsFlushFailed = false;
    // The folder is let go once every write into it has finished.
    sys::FileWriter::get().waitFor();
    folderLock() = nullptr;
}

void Data::loadSaveData() {
    holdSaveFolder();
    gameData = bound(GAME_DATA_NAME);
    Ref<runtime::Object> settings = gameData->data;
    const bool fresh = !written(settings);
    if (fresh) {
        settings->setField("exists", Value(true));
        settings->setField("lastSlot", Value(0));
    } else {
        GameData::loadGameData(Value(settings));
    }
    // The slot files are the truth: each slot is summarised from its own file, whatever the
    // settings list (a save cut off between its two writes leaves them apart), except a slot the
    // player deleted, whose file stays on disk unlisted. Settings from before the deletion mark
    // was kept tell a deleted slot by its summary alone.
    auto* deleted = fresh ? nullptr : settings->getField("slotDeleted").as<runtime::Array>();
    auto* listed = fresh ? nullptr : settings->getField("slotExists").as<runtime::Array>();
    std::array<Ref<engine::EngSave>, NUM_SLOTS> slots;
    bool slot0DidNotRead = false;
    for (int i = 0; i < NUM_SLOTS; ++i) {
        slots[i] = bound(slotName(i), i == 0 ? &slot0DidNotRead : nullptr);
        slotUnreadable[i] = slots[i]->unreadable();
        slotDeleted[i] = false;
        if (written(slots[i]->data) && !fresh) {
            slotDeleted[i] = deleted ? deleted->at(i).toBool() : listed && !listed->at(i).toBool();
            if (slotDeleted[i]) {
                put(GameData::slotExists, i, false);
                continue;
            }
        }
        summariseSlot(i, slots[i]->data);
    }
    SaveRanges::settings();
    // The legacy entry goes into slot 0 once: with no settings entry, or while its migration has
    // not ended. Cut off between its writes, it left slot 0 without the settings (then only its
    // settings are taken again), or by an older order of the writes the settings as it wrote them
    // without slot 0. Once it has ended, a slot 0 lost, kept aside or deleted is reported as any
    // other slot, and the player's settings stay.
    Ref<engine::EngSave> legacy;
    const bool slot0Missing = !written(slots[0]->data) && !slot0DidNotRead;
    if (fresh || slot0Missing) legacy = boundAsIs(LEGACY_NAME);
    const bool legacyWritten = legacy && written(legacy->data);
    if (legacyWritten && !written(slots[0]->data) && (fresh || settingsAsMigrated(settings, legacy->data))) {
        migrateToSlotSaves(legacy->data);
        return;
    }
    if (fresh && legacyWritten) {
        GameData::loadGameData(Value(legacy->data));
        slotData = slots[0];
        GameData::currentSlot = 0;
        GameData::loadSlotData(Value(slotData->data));
        saveGameDataToObject(settings);
        return;
    }
    if (fresh) {
        GameData::setupFirstPlay();
        saveAllData(false);
        return;
    }
    int last = settings->getField("lastSlot").toInt();
    const bool real = last >= 0 && last < NUM_SLOTS;
    // A slot becomes the current one only with its game loaded. One with no entry (its file gone
    // or kept aside) or deleted stays unbound, as at a first start: a save at the title would
    // otherwise list it with the summary of a game never loaded.
    if (real && (!written(slots[last]->data) || slotDeleted[last])) {
        slotData = nullptr;
        GameData::currentSlot = -1;
        return;
    }
    slotData = real ? slots[last] : bound(slotName(last));
    GameData::currentSlot = last;
    if (written(slotData->data)) GameData::loadSlotData(Value(slotData->data));
}

void Data::migrateToSlotSaves(const Ref<runtime::Object>& legacy) {
    Value l(legacy);
    GameData::loadGameData(l);
    summariseSlot(0, legacy, true);
    GameData::loadSlotData(l);
    slotData = bound(slotName(0));
    GameData::currentSlot = 0;
    // The slot before the settings that name it: cut off in between, the next start finds slot 0
    // without the settings and takes the legacy's settings again.
    showSavedText = false;
    Ref<runtime::Object> slot = slotData->data;
    saveSlotDataToObject(slot);
    // No hotkey bar stands yet to be written from: the legacy game's, just loaded, is kept.
    slot->setField("hotkeyItems", Value(SaveItem::createList(GameData::hotkeySlotItems)));
    for (const char* key : {"floorTiles", "secretRevealed", "startPoint"}) slot->setField(key, l.field(key));
    slot->setField("sorcerorPhase", l.field("sorcererPhase"));
    for (const char* key : {"numFloorObjects", "foundFloorObjects"}) slot->setField(key, l.field(key));
    bool slotSaved = flushEntry(slotData);
    if (betweenMigrationWrites_) betweenMigrationWrites_();
    saveGameDataToObject(gameData->data);
    if (!slotSaved || settingsFlushFailed) DataUI::get().showSaveFailedText();
}

void Data::bindSlotData(int slot) {
    slotData = bound(slotName(slot));
    GameData::currentSlot = slot;
}

void Data::saveAllData(bool showText) {
    showSavedText = showText;
    settingsFlushFailed = false;
    if (gameData && gameData->data) saveGameDataToObject(gameData->data);
    if (slotData && slotData->checkBinding()) {
        saveSlotDataToObject(slotData->data);
        // The outcome so far is known now; a file that fails to write later says so then.
        if (!flushEntry(slotData) || settingsFlushFailed) DataUI::get().showSaveFailedText();
        else if (showSavedText) DataUI::get().showSaveText();
    } else if (settingsFlushFailed) {
        DataUI::get().showSaveFailedText();
    }
}

namespace {

// The settings, the slot summaries as they stand and the current slot into obj; flushes gameData.
void writeSettings(const Ref<runtime::Object>& obj) {
    obj->setField("musicVolume", Value(Audio::globalMusicVolume));
    obj->setField("sfxVolume", Value(Audio::globalSoundVolume));
    writeFields(obj, SaveFields::settingsFlags());
    obj->setField("fps60", Value(GameData::fps60));
    for (const SaveFields::Summary& s : SaveFields::summaries()) {
        std::visit(
            [&](auto* list) {
                using T = typename std::decay_t<decltype(*list)>::value_type;
                auto out = runtime::make<runtime::Array>();
                for (std::size_t i = 0; i < Data::NUM_SLOTS; ++i)
                    out->push(Value(i < list->size() ? static_cast<T>((*list)[i]) : T{}));
                obj->setField(s.name, Value(out));
            },
            s.list);
    }
    auto deleted = runtime::make<runtime::Array>();
    for (bool d : Data::slotDeleted) deleted->push(Value(d));
    obj->setField("slotDeleted", Value(deleted));
    obj->setField("lastSlot", Value(GameData::currentSlot));
    Data::settingsFlushFailed = Data::gameData && !Data::flushEntry(Data::gameData);
}

}  // namespace

void Data::saveGameDataToObject(const Ref<runtime::Object>& obj) {
    int current = GameData::currentSlot;
    if (current >= 0 && current < NUM_SLOTS) {
        put(GameData::slotExists, current, true);
        put(GameData::slotHeroType, current, GameData::heroType);
        put(GameData::slotDeepestFloor, current, GameData::deepestFloor);
        put(GameData::slotCurrentFloor, current, GameData::currentFloor);
        put(GameData::slotLevel, current, GameData::level);
        put(GameData::slotInCave, current, GameData::floorSaveExists);
        put(GameData::slotSuccessfulRuns, current, GameData::successfulRuns);
        put(GameData::slotNgpNum, current, GameData::newGamePlusNum);
        put(GameData::slotNgpAvailable, current, GameData::getSwitch(SWITCH::DEMON_KILLED));
        put(GameData::slotGameMode, current, GameData::gameMode);
        slotDeleted[current] = false;
    }
    writeSettings(obj);
}

void Data::saveSettings() {
    showSavedText = false;
    settingsFlushFailed = false;
    if (!gameData || !gameData->data) return;
    writeSettings(gameData->data);
    if (settingsFlushFailed) DataUI::get().showSaveFailedText();
}

void Data::saveSlotDataToObject(const Ref<runtime::Object>& obj) {
    obj->setField("exists", Value(true));
    writeFields(obj, SaveFields::slotScalars());
    obj->setField("items", Value(SaveItem::createList(GameData::items)));
    obj->setField("museumItems", Value(SaveItem::createList(GameData::museumItems)));
    obj->setField("shopItems", Value(SaveItem::createList(GameData::shopItems)));
    obj->setField("equippedItems", Value(SaveItem::createList(GameData::equippedItems)));
    obj->setField("hotkeyItems", Value(SaveItem::createList(DataUI::get().hotkeyBarItems().value_or(GameData::ItemList{}))));
    obj->setField("skillNodesUnlocked", Value(copyOf(GameData::skillNodesUnlocked)));
    writeFloor(obj);
    auto effects = runtime::make<runtime::Array>();
    for (const Ref<ActiveEffect>& effect : GameData::activeEffects) {
        if (!effect || !effect->enchantment) continue;
        auto r = runtime::make<runtime::DynamicObject>();
        r->setField("type", Value(effect->enchantment->type));
        r->setField("value", Value(effect->enchantment->value));
        r->setField("duration", Value(effect->duration));
        effects->push(Value(r));
    }
    obj->setField("activeEffects", Value(effects));
    obj->setField("shopsUnlocked", Value(copyOf(GameData::shopsUnlocked)));
    Ref<DataSnapshot> snapshot = GameData::beforeRunSnapshot;
    obj->setField("snapshotData", snapshot ? Value(snapshot->dynamicSaveObject) : Value());
    obj->setField("gameSwitches", Value(copyOf(GameData::gameSwitches)));
    obj->setField("artifactsThisRun", Value(copyOf(GameData::artifactsThisRun)));
    obj->setField("bestiaryMonsterIDs", Value(copyOf(GameData::bestiaryMonsterIDs)));
    obj->setField("messageWins", Value(copyOf(GameData::messageWins)));
    writeFields(obj, SaveFields::slotTail());
}

Ref<runtime::Object> Data::createSaveItem(const Ref<Item>& item) { return SaveItem::create(item); }

bool Data::flushEntry(const Ref<engine::EngSave>& save) {
    flushing_ = true;
    const bool accepted = save->flush(0, runtime::Function::of<&Data::flushComplete>());
    flushing_ = false;
    return accepted;
}

void Data::flushComplete(bool success) {
    // A failure answered by the flush itself is its caller's to show; the data stays in memory
    // for the next try.
    if (!success && !flushing_) DataUI::get().showSaveFailedText();
}

}  // namespace game

using game::Data;

RUNTIME_DEFINE_CLASS(Data, "Data", runtime::Object, (auto& b) {
    b.template staticField<&Data::gameData>("gameData")
        .template staticField<&Data::slotData>("slotData")
        .template staticField<&Data::showSavedText>("showSavedText")
        .template staticMethod<&Data::loadSaveData>("loadSaveData")
        .template staticMethod<&Data::migrateToSlotSaves>("migrateToSlotSaves")
        .template staticMethod<&Data::bindSlotData>("bindSlotData")
        .template staticMethod<&Data::saveAllData>("saveAllData")
        .template staticMethod<&Data::saveGameDataToObject>("saveGameDataToObject")
        .template staticMethod<&Data::saveSettings>("saveSettings")
        .template staticMethod<&Data::saveSlotDataToObject>("saveSlotDataToObject")
        .template staticMethod<&Data::createSaveItem>("createSaveItem")
        .template staticMethod<&Data::flushComplete>("flushComplete");
})
