/*
 * Turns a lock's bit mask into readable text by walking the holders in their declared order and
 * naming those whose bit is set.
 */
#include "Lock.h"

namespace game {

const char* Lock::name(Holder holder) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point at
    // a Holder added without a name.
    switch (holder) {
        case Holder::Title: return "title";
        case Holder::TownIntro: return "town intro";
        case Holder::SavedRunSlide: return "saved run's slide";
        case Holder::FloorChange: return "floor change";
        case Holder::Message: return "message";
        case Holder::ChooseFloor: return "start-floor choice";
        case Holder::Stairs: return "stairs question";
        case Holder::QuitOrExit: return "quit or exit";
        case Holder::Death: return "death";
        case Holder::Wings: return "wings";
        case Holder::Scene: return "scene";
        case Holder::Speech: return "speech";
        case Holder::ChooseTile: return "tile choice";
        case Holder::SkillTreeFade: return "skill tree's fade";
        case Holder::Inventory: return "inventory";
        case Holder::Museum: return "museum";
        case Holder::LevelUpRing: return "level-up ring";
        case Holder::SkillTree: return "skill tree";
        case Holder::HotkeyEditor: return "hotkey editor";
        case Holder::UseSpecial: return "special item";
        case Holder::ActiveEffects: return "active effects";
        case Holder::RunSummary: return "run summary";
        case Holder::MapWindow: return "map window";
        case Holder::GemShop: return "gem shop";
        case Holder::Diary: return "diary";
        case Holder::Question: return "question";
        case Holder::Count: break;
    }
    // Reached for Count and for a value outside the enumeration.
    return "?";
}

std::string Lock::holders() const {
    std::string out;
    // Count ends this walk, so it must stay last in the enum; the mask has 32 bits, which limits
    // how many holders may stand before it.
    for (unsigned i = 0; i < static_cast<unsigned>(Holder::Count); ++i) {
        const auto holder = static_cast<Holder>(i);
        if (!heldBy(holder)) continue;
        // Title and Message together give "title, message", whichever was taken first.
        if (!out.empty()) out += ", ";
        out += name(holder);
    }
    return out;
}

}  // namespace game
