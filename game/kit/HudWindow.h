#pragma once
// Every window of the game, by name. The UI root declares each one once (`GameWindows`): what says
// it is open, what it draws, its pause, its keys and its owner. The HUD panels, windows and town
// screens close themselves through HudLink by these names, and a few are opened from a panel.

namespace game {

enum class HudWindow {
    ActiveEffects,
    ChooseFloor,
    ChooseHero,
    Compare,
    Credits,
    DeathText,
    Diary,
    EscapeLoot,
    FloorSkip,
    GemShop,
    HotkeyEditor,
    Junk,
    LevelUp,
    Loading,
    Map,
    Menu,
    Message,
    MessageHandOver,
    MoreStats,
    Museum,
    Options,
    Question,
    Resize,
    Shop,
    SkillTree,
    Slot,
    TileChoice,
    UseSpecial,
};

}  // namespace game
