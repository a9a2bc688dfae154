#pragma once
// The game's progress on disk, all static: the settings entry "GLV2GameData" (settings, the four
// slot summaries, the last slot), one entry per slot "GLV2Slot<n>" (a hero and run, with the floor
// while a run is under way), and the older single entry "TheGlintvault2", read into slot 0 and
// never written. Every write goes through an EngSave flush, so it is atomic; an entry that does
// not read is moved aside, never written over; the save folder is held by one game at a time.
#include <array>

#include "Item.h"
#include "engine/util/EngSave.h"

namespace game {

class Data : public runtime::Object {
    RUNTIME_CLASS(Data)
public:
    static constexpr int NUM_SLOTS = 4;
    static inline const char* const GAME_DATA_NAME = "GLV2GameData";
    static inline const char* const SLOT_PREFIX = "GLV2Slot";
    static inline const char* const LEGACY_NAME = "TheGlintvault2";

    // Bound to the settings entry by loadSaveData, for the rest of the process.
    static inline runtime::Ref<engine::EngSave> gameData;
    // Bound to the current slot's entry; each binding makes a new one.
    static inline runtime::Ref<engine::EngSave> slotData;
    // Whether the next slot flush shows the "Game Saved" notice.
    static inline bool showSavedText = false;
    // A save that did not read was moved aside and the player has not been told yet.
    static inline bool setAsideNotice = false;
    // A save that did not read could not be moved aside either and stays in place, unwritten.
    static inline bool leftInPlaceNotice = false;
    // Per slot, since start-up: its file did not read and stays in place (the slot window shows
    // it as not readable and never starts a game there).
    static inline std::array<bool, NUM_SLOTS> slotUnreadable{};
    // Per slot: the player deleted it and no save has been made in it since; its file, left on
    // disk, is not listed. Kept in the settings entry under "slotDeleted".
    static inline std::array<bool, NUM_SLOTS> slotDeleted{};

    // Takes the save folder for this process until it ends (again only when the folder has
    // changed); throws "... is already running ..." while another game holds it.
    static void holdSaveFolder();
    // Start-up: the settings and the last slot, a first start, or the legacy entry's migration.
    static void loadSaveData();
    // Copies the legacy entry's data object into slot 0 and a new settings entry.
    static void migrateToSlotSaves(const runtime::Ref<runtime::Object>& legacy);
    // Binds slotData to that slot's entry and makes it the current slot; loads and writes nothing.
    static void bindSlotData(int slot);
    // Writes and flushes the settings entry, then the slot entry when one is bound.
    static void saveAllData(bool showText = true);
    // The settings and slot summaries into obj, the current slot's summary taken from the game
    // state first; flushes gameData.
    static void saveGameDataToObject(const runtime::Ref<runtime::Object>& obj);
    // Writes and flushes the settings entry alone, without the "Game Saved" notice, the slot
    // summaries as the last save left them: at the title the game state may still hold a run
    // left without a save.
    static void saveSettings();
    // The whole hero and run into obj; does not flush.
    static void saveSlotDataToObject(const runtime::Ref<runtime::Object>& obj);
    static runtime::Ref<runtime::Object> createSaveItem(const runtime::Ref<Item>& item);
    // Flushes one entry; answers whether its write was accepted (it may still fail on the
    // writer thread, which flushComplete then reports).
    static bool flushEntry(const runtime::Ref<engine::EngSave>& save);
    // An entry's write finished: "Save failed" when it failed after its flush had answered.
    static void flushComplete(bool success);

    // Forgets both bindings and lets go of the save folder (a fresh process).
    static void reset_();
    // Whether the last flush of the settings entry failed (a slot's deletion writes it alone).
    static inline bool settingsFlushFailed = false;
    // While an entry's flush runs (its immediate failure is answered to the caller).
    static inline bool flushing_ = false;
    // Runs between the migration's two writes (a test stops the process there).
    static inline void (*betweenMigrationWrites_)() = nullptr;
};

}  // namespace game
