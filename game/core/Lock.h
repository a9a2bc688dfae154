#pragma once
// A lock on the menu or on the hero's movement, or the map's pause, held by name. Whoever takes it
// gives it back, and it stays shut while any other holder still holds it; readers only ask whether
// it is shut.
#include <cstdint>
#include <string>

namespace game {

class Lock {
public:
    // Who may hold a lock: the windows, sequences and scenes that shut the menu or movement, or
    // pause the map.
    enum class Holder : std::uint8_t {
        Title,           // the title screen and its slot and adventurer windows
        TownIntro,       // the camera pan and door of a start in town
        SavedRunSlide,   // the black slide before a saved floor is built again
        FloorChange,     // the black bars of a floor change, and the build behind them
        Message,         // a message window
        ChooseFloor,     // the start-floor choice
        Stairs,          // the stairs' question
        QuitOrExit,      // the black fade of Quit Run and Exit To Title
        Death,           // the hero's fall, until the town is back
        Wings,           // a winged departure, until its summary closes
        Scene,           // the sorcerer's and the demon's scenes
        Speech,          // a character's speech that freezes the hero
        ChooseTile,      // the choice of a tile for a special item
        SkillTreeFade,   // the black fade before the skill tree opens
        Inventory,       // the inventory strip of the menu or the shop
        Museum,          // the museum
        LevelUpRing,     // the level-up ring and a stat gem's choice
        SkillTree,       // the skill tree
        HotkeyEditor,    // the hotkey editor
        UseSpecial,      // the special item's window
        ActiveEffects,   // the active effects' window
        RunSummary,      // the run's summary after the wings
        MapWindow,       // the floor's map window
        GemShop,         // the gem shop
        Diary,           // a diary entry
        Question,        // a yes/no question
        Count
    };

    void hold(Holder holder) { holders_ |= bit(holder); }
    void release(Holder holder) { holders_ &= ~bit(holder); }
    // Takes or gives back holder's hold as on says.
    void set(Holder holder, bool on) { on ? hold(holder) : release(holder); }
    bool heldBy(Holder holder) const { return (holders_ & bit(holder)) != 0; }
    // Held by holder and nobody else.
    bool heldOnlyBy(Holder holder) const { return holders_ == bit(holder); }
    // Shut while anybody holds it.
    operator bool() const { return holders_ != 0; }
    // Every hold dropped: a process's fresh start, or a fresh UI root over a fresh exploration.
    void clear() { holders_ = 0; }
    // The holders by name, comma separated ("" when open).
    std::string holders() const;
    static const char* name(Holder holder);

private:
    static std::uint32_t bit(Holder holder) { return std::uint32_t{1} << static_cast<unsigned>(holder); }
    std::uint32_t holders_ = 0;
};

}  // namespace game
