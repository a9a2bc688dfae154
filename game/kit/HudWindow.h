#pragma once
// The windows of the UI root that the HUD panels, windows and town screens open or close through
// HudLink: each closes itself (its close button, its end), and a few are opened from a panel.

namespace game {

enum class HudWindow {
    ActiveEffects,
    ChooseHero,
    Compare,
    Credits,
    Diary,
    EscapeLoot,
    GemShop,
    Map,
    MoreStats,
    Museum,
    Resize,
    Shop,
    SkillTree,
    Slot,
    UseSpecial,
};

}  // namespace game
