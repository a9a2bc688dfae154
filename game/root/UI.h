#pragma once
// The UI root: one sprite owning every HUD element and window of the game as fields, with one
// open flag per window instead of a window stack. Layers from bottom to top: transitionLayer,
// rainLayer, caveLayer (the dungeon HUD), mainLayer, overLayer. Every window is held by its own class.
#include <memory>
#include <optional>
#include <vector>

#include "CoverFades.h"
#include "game/ui/ActiveEffectsWindow.h"
#include "game/ui/DiaryEntry.h"
#include "game/ui/EnemyDetailsWindow.h"
#include "game/ui/HPMPHud.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/StairsShortcutButton.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/ui/UIActiveEffectsHUD.h"
#include "game/ui/UIChooseHeroWindow.h"
#include "game/ui/UIMoreStatsWindow.h"
#include "game/ui/UISlotWindow.h"
#include "game/ui/UseSpecialWindow.h"
#include "game/ui/LootDetails.h"
#include "game/ui/UIEscapeLoot.h"
#include "game/ui/UIButtonPanel.h"
#include "game/ui/ItemCallbacks.h"
#include "game/ui/MenuSize.h"
#include "game/ui/UIEquipment.h"
#include "game/ui/UILoadingScreen.h"
#include "game/ui/UILoot.h"
#include "game/ui/UICompareEquipped.h"
#include "game/ui/UIResizeScreen.h"
#include "framework/display/Bitmap.h"
#include "framework/display/Sprite.h"
#include "framework/events/Event.h"
#include "game/data/Item.h"
#include "game/floor/MapData.h"
#include "game/kit/BasicButton.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/BitmapSprite.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextSprite.h"
#include "game/kit/YesNoWindow.h"
#include "game/ui/MapWindow.h"
#include "game/ui/MiniMap.h"
#include "game/ui/FPSCounter.h"
#include "game/town/SkillTreeMenu.h"
#include "game/town/UIBestiary.h"
#include "game/town/UICrafting.h"
#include "game/town/UICredits.h"
#include "game/town/UIGemShop.h"
#include "game/town/UIMuseum.h"
#include "game/town/UISettingsDetails.h"
#include "game/town/UIShop.h"
#include "game/core/FrameTiming.h"

namespace game {

class UIChooseFloor;
class UIHud;
class UILayout;
class UILevelUp;
class UIMenu;
class UIModals;
class UISettingsPanel;
class UITitleFlow;
class UITransitions;

class UI : public BitmapSprite {
    RUNTIME_CLASS(UI)
public:
    using EventRef = runtime::Ref<framework::Event>;
    using SpriteRef = runtime::Ref<BitmapSprite>;

    static constexpr int UI_WIN_MAX_WIDTH = MenuSize::MAX_WIDTH;
    static constexpr int UI_WIN_MAX_HEIGHT = MenuSize::MAX_HEIGHT;
    static constexpr int INVENTORY_HEIGHT = 180;
    static constexpr int PANEL_WIDTH = 120;
    static constexpr int TITLE_BUTTONS_WIDTH = 136;
    static constexpr int HOTKEYS_HEIGHT = 60;
    // Above every other listener of a cover's click, of the stage's keys.
    static constexpr int FIRST_TO_HEAR = 1000;
    static constexpr int SKILL_POINTS_BUTTON_TIME_60FPS = 600;
    static inline const FrameTiming<int> SKILL_POINTS_BUTTON_TIME{"UI.SKILL_POINTS_BUTTON_TIME",
        SKILL_POINTS_BUTTON_TIME_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int NUM_TRANSITION_BARS_60FPS = 40;
    static inline const FrameTiming<int> NUM_TRANSITION_BARS{"UI.NUM_TRANSITION_BARS",
        NUM_TRANSITION_BARS_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int WIN_EQUIPMENT = UIButtonPanel::WIN_EQUIPMENT;
    static constexpr int WIN_CRAFTING = UIButtonPanel::WIN_CRAFTING;
    static constexpr int WIN_LOOT = UIButtonPanel::WIN_LOOT;
    static constexpr int WIN_SETTINGS = UIButtonPanel::WIN_SETTINGS;
    static constexpr int WIN_BESTIARY = UIButtonPanel::WIN_BESTIARY;

    UI();
    explicit UI(runtime::NoInit n);
    ~UI() override;

    static constexpr auto& nullItemSelectUse = ItemCallbacks::nullItemSelectUse;
    static constexpr auto& nullItemDeselect = ItemCallbacks::nullItemDeselect;
    static void showSkillPointsAnim();
    static void adjustConstantsFor30FPS();
    static void adjustConstantsFor60FPS();
    // The transition bars' thickness for the screen size and the live number of bars.
    static int barThickness();

    // Construction and layout.
    virtual void initialize(bool firstTime);
    virtual void createSettingsWin(int width, int height, bool firstTime);
    virtual void createTitleScreenStuff(bool firstTime);
    virtual void createOptionsWindow();
    virtual void createChooseFloorWindow();
    virtual void updateChooseFloorButtons();
    virtual void createFloorSkipMenu();
    virtual void createRain(bool cacheSplashes = true);
    virtual void flashLightning();
    virtual void flashLightningSecondary();
    virtual void flashLightningTertiary();
    virtual void flashLightningEnd();

    // Frame drive.
    virtual void update();
    // Every press (down, up, click) on the stage, before its target (the map's, the root's): the
    // double-click count and the press's one judgement (UIHud::pressComing), heard from the stage
    // while the root stands on it.
    void pressComing(const EventRef& event);
    // Every key pressed: a window that comes up after it is the key's, not the last click's.
    void keyComing(const EventRef& event);
    void addedToStage(const EventRef& event);
    void removedFromStage(const EventRef& event);
    virtual void updatePausedStuff();
    virtual void updateRain();
    // Hides the hotkey bar and its items button while a centred window reaches down over them.
    virtual void showHotkeysUnlessCovered();

    // Menu, tabs and museum.
    virtual void itemsClick(const EventRef& event = nullptr);
    virtual void disableButtons();
    virtual void enableButtons();
    virtual void openInventory();
    virtual void closeInventory();
    virtual void openMenu();
    virtual void closeMenu();
    // A tile choice waiting on the map is given up: a window opening over the map ends it.
    void giveUpTileChoice();
    virtual void closeCurrentWindow();
    virtual void openWindow(int tabId);
    virtual void openEquipment();
    virtual void closeEquipment();
    virtual void openCrafting();
    virtual void closeCrafting();
    virtual void openSettings();
    virtual void closeSettings();
    virtual void setInCaveSettingsButtons();
    virtual void setInTownSettingsButtons();
    virtual void openBestiary();
    virtual void closeBestiary();
    virtual void openMuseum();
    virtual void closeMuseum();
    virtual void openOptions();
    // Unless forced, does nothing while a window fades out.
    virtual void closeOptions(bool force = false);
    virtual void closeOptionsClick(const EventRef& event = nullptr);

    // Modal windows and notices.
    virtual void openYesNoWin(const runtime::Ref<YesNoWindow>& win);
    virtual void closeYesNoWin();
    virtual void openMessageWin(const runtime::Ref<MessageWindow>& win);
    virtual void closeMessageWin();
    virtual void openLoadingScreen(bool instant = false);
    virtual void closeLoadingScreen(bool instant = false);
    virtual void openResizeScreen();
    virtual void closeResizeScreen();

    // Side windows.
    virtual void openMoreStatsWin();
    virtual void closeMoreStatsBlackClick(const EventRef& event = nullptr);
    virtual void closeMoreStatsWin();
    virtual void openSlotWin();
    virtual void closeSlotWin(bool showTitle = true, bool immediately = false);
    virtual void openActiveEffects();
    virtual void closeActiveEffects();
    virtual void closeActiveEffectsClick(const EventRef& event = nullptr);
    virtual void openChooseHeroWin();
    virtual void closeChooseHeroWin();
    virtual void setNewHeroType();
    virtual void openCurrentLoot();
    virtual void closeCurrentLoot();

    // HUD figures.
    virtual void updateGold();
    virtual void showGoldAnim(int amount);
    virtual void showExpAnim(int amount);
    virtual void updateFloor();
    virtual void updateHPMPExp(std::optional<int> hpChange = std::nullopt, std::optional<int> mpChange = std::nullopt,
                               std::optional<int> expChange = std::nullopt);
    virtual void updateGoldPosition();
    virtual void updateFloorPosition();
    virtual void drawMiniMap(const runtime::Ref<MapData>& mapData);

    virtual void openHotkeyWindow();
    virtual void hotkeyBlacknessClicked(const EventRef& event = nullptr);
    virtual void closeHotkeyWindow();
    virtual void openUseSpecialWindow(const runtime::Ref<Item>& item);
    virtual void useSpecialBlacknessClicked(const EventRef& event = nullptr);
    virtual void closeUseSpecialWindow();
    virtual void updateFloorTransition();
    virtual void openShop(bool cheat = false);
    virtual void closeShop();
    // The shop's junk window, when it is open.
    void closeJunkWindow();

    // Title screen and game start.
    virtual void showTitleScreen(bool tween = false);
    virtual void updateTitleScreenButtons();
    virtual void optionsClick(const EventRef& event = nullptr);
    virtual void creditsClick(const EventRef& event = nullptr);
    virtual void openCredits();
    virtual void closeCredits();
    virtual void exitClick(const EventRef& event = nullptr);

    // Level-up stat choice and skill points.
    virtual void createStatChooseMenu(bool firstTime);
    virtual void statChooseButtonClick(const EventRef& event = nullptr);
    virtual void showStatChooseMenu(const SpriteRef& gem = nullptr);
    virtual void closeStatChooseMenu();
    virtual void updateChooseMenu();
    virtual void skillPointsButtonClick(const EventRef& event = nullptr);
    virtual void hideSkillPointsButton();

    virtual void openSkillTree(bool unpauseAfter = false);
    virtual void closeSkillTree();
    virtual void startButtonClick(const EventRef& event = nullptr);
    virtual void slotClicked(int slot, bool newGamePlus = false);
    virtual void startGameWithChosenSlot();
    virtual void refreshTown();
    virtual void tweenAwayTitleStuff(double seconds = 0.5);
    virtual void removeTitleStuff();
    virtual void openEscapeLoot();
    virtual void closeEscapeLoot();
    virtual void openMap();
    virtual void closeMapBlackClick(const EventRef& event = nullptr);
    virtual void closeMap();
    virtual void openGemShop();
    virtual void closeGemShop();
    virtual void showSaveText();
    virtual void showSaveFailedText();
    virtual void fadeOutSaveText();
    // Opens the notice that a save did not read and was kept aside, when there is one.
    virtual void showSetAsideNotice();
    virtual void showDiaryEntry();
    virtual void closeDiaryEntry();
    virtual void showChooseTileStuff();
    virtual void closeChooseTileStuff();
    virtual void cancelChooseTileClick(const EventRef& event = nullptr);
    virtual void showFloorSkipMenu();
    virtual void closeFloorSkipMenu();
    virtual void cancelFloorSkip(const EventRef& event = nullptr);
    virtual void floorSkipClicked(const EventRef& event = nullptr);
    virtual void openCompareScreen(const runtime::Ref<Item>& item);
    virtual void closeCompareScreen();
    virtual void openChooseFloorWin();
    virtual void closeChooseFloorWin(bool walkBack = false);
    virtual void closeChooseFloorClick(const EventRef& event = nullptr);
    // Escape or I over the start-floor choice: as its Cancel.
    virtual void cancelChooseFloor();
    virtual void floorButtonClick(const EventRef& event = nullptr);
    virtual void floorStartChosen(int floor);
    virtual void showDeathText();
    virtual void finishDeath(const EventRef& event = nullptr);
    // Hides the black cover once it has faded out, so it no longer catches clicks.
    virtual void hideOverBlack();

    // Fades.
    virtual void tweenInSprite(const runtime::Ref<framework::DisplayObject>& sprite, bool overlay = true,
                               double alpha = 1, double overlayAlpha = 0.5, double seconds = 0.2,
                               const runtime::Ref<runtime::Function>& onComplete = nullptr);
    virtual void tweenOutSprite(const runtime::Ref<framework::DisplayObject>& sprite, bool overlay = true,
                                double seconds = 0.2);
    virtual void removeSpriteAfterTween(const runtime::Ref<framework::DisplayObject>& sprite);
    // Puts sprite on top of the over layer; the resize notice, while up, stays above it (it is the
    // one to click).
    void addOver(const runtime::Ref<framework::DisplayObject>& sprite);
    // A window is fading out (tweenOutSprite's fade still runs).
    bool tweeningOutWindow();

    // Settings, quit and exit.
    virtual void clearDataClick(const EventRef& event = nullptr);
    virtual void clearDataConfirm();
    virtual void clearDataCancel();
    virtual void fadeOutOverWhite();
    virtual void setStartButtonText();
    virtual void changeCharButtonClicked(const EventRef& event = nullptr);
    virtual void saveButtonClicked(const EventRef& event = nullptr);
    virtual void quitButtonClicked(const EventRef& event = nullptr);
    virtual void quitConfirm();
    virtual void fadeOutQuitBlack();
    virtual void quitCancel();
    virtual void exitButtonClicked(const EventRef& event = nullptr);
    virtual void exitConfirm();
    virtual void fadeOutExitBlack();
    virtual void exitCancel();
    virtual void sorcerorKilledFlash();
    // Fades the white cover in over `seconds`, then calls onComplete; it stays until faded out.
    virtual void flashWhite(const runtime::Ref<runtime::Function>& onComplete = nullptr, double seconds = 0.2);
    virtual void fadeWhiteFromSorceror();
    virtual void taloranOver(const EventRef& event = nullptr);
    virtual void taloranOut(const EventRef& event = nullptr);
    virtual void taloranClick(const EventRef& event = nullptr);
    virtual void reCreateUI();

    // Windows made at their first use, laid out for the game area of then. The menu's panels (tab
    // bar, equipment and crafting tabs, inventory strip, loot tab and its details) are made
    // together; a re-layout drops them and the shop, to be made again at the new size when next
    // used, and moves the others that were made.
    const runtime::Ref<ItemInventory>& inventory();
    const runtime::Ref<UIButtonPanel>& panel();
    const runtime::Ref<UIEquipment>& equipment();
    const runtime::Ref<UICrafting>& crafting();
    const runtime::Ref<UILoot>& currentLootWindow();
    const runtime::Ref<LootDetails>& lootDetails();
    const runtime::Ref<UIShop>& shop();
    const runtime::Ref<UISettingsDetails>& settingsDetails();
    const runtime::Ref<ActiveEffectsWindow>& activeEffectsWindow();
    const runtime::Ref<UICompareEquipped>& compareScreen();
    const runtime::Ref<BasicWindow>& chooseFloorWin();
    const runtime::Ref<UIGemShop>& gemShop();
    // Whether the menu's panels or the shop exist yet (a refresh of a panel not made yet has
    // nothing to do: it is made from the data of then).
    bool menuPanelsMade() const { return panel_ != nullptr; }
    bool shopMade() const { return shop_ != nullptr; }
    // Their storage, null until made (a test may put a window of its own there).
    runtime::Ref<ItemInventory> inventory_;
    runtime::Ref<UIButtonPanel> panel_;
    runtime::Ref<UIEquipment> equipment_;
    runtime::Ref<UICrafting> crafting_;
    runtime::Ref<UILoot> currentLootWindow_;
    runtime::Ref<LootDetails> lootDetails_;
    runtime::Ref<UIShop> shop_;
    runtime::Ref<UISettingsDetails> settingsDetails_;
    runtime::Ref<ActiveEffectsWindow> activeEffectsWindow_;
    runtime::Ref<UICompareEquipped> compareScreen_;
    runtime::Ref<BasicWindow> chooseFloorWin_;
    runtime::Ref<UIGemShop> gemShop_;

    int transitionBarThickness = 0;
    runtime::Ref<HotkeyWindow> hotkeys;
    runtime::Ref<UseSpecialWindow> useSpecialWin;
    runtime::Ref<UIEscapeLoot> escapeLootWindow;
    bool inventoryOpen = false;
    bool shopOpen = false;
    bool menuOpen = false;
    bool hotkeysOpen = false;
    bool useSpecialOpen = false;
    bool currentLootOpen = false;
    bool escapeLootOpen = false;
    bool equipmentOpen = false;
    bool craftingOpen = false;
    bool creditsOpen = false;
    bool museumOpen = false;
    bool moreStatsOpen = false;
    bool slotWinOpen = false;
    bool diaryOpen = false;
    bool compareOpen = false;
    bool yesNoWinOpen = false;
    bool gemShopOpen = false;
    bool messageWinOpen = false;
    bool chooseFloorOpen = false;
    runtime::Ref<MiniMap> miniMap;
    int transitionProgress = 0;
    SpriteRef mainLayer;
    SpriteRef caveLayer;
    SpriteRef overLayer;
    SpriteRef overBlack;
    SpriteRef overBlack2;
    SpriteRef overWhite;
    runtime::Ref<framework::Sprite> rainLayer;
    runtime::Ref<framework::DisplayObject> lightningFlash;
    runtime::Ref<FPSCounter> fps;
    runtime::Ref<EnemyDetailsWindow> enemyDetailsWindow;
    runtime::Ref<HPMPHud> hpmpHud;
    bool atForge = false;
    runtime::Ref<BasicWindow> settingsWin;
    bool settingsOpen = false;
    runtime::Ref<UIActiveEffectsHUD> activeEffectsHUD;
    runtime::Ref<BasicWindow> optionsWindow;
    runtime::Ref<BasicWindow> clearDataWindow;
    runtime::Ref<TextSprite> deathText;
    runtime::Ref<TextSprite> deathText2;
    runtime::Ref<SkillTreeMenu> skillTreeMenu;
    bool skillTreeOpen = false;
    bool mapOpen = false;
    runtime::Ref<MapWindow> mapWindow;
    // Made at each opening, dropped at each closing.
    runtime::Ref<UIMuseum> museum;
    runtime::Ref<YesNoWindow> yesNoWin;
    runtime::Ref<StairsShortcutButton> stairsShortcutWindow;
    runtime::Ref<UILoadingScreen> loadingScreen;
    runtime::Ref<UIResizeScreen> resizeScreen;
    bool resizeScreenOpen = false;
    bool activeEffectsOpen = false;
    bool rainCreated = false;
    runtime::Ref<BasicButton> itemsButton;
    SpriteRef goldSprite;
    runtime::Ref<framework::Bitmap> goldIcon;
    runtime::Ref<TextSprite> goldText;
    runtime::Ref<TextSprite> floorText;
    int selectedWindow = -1;
    runtime::Ref<framework::Sprite> transitionLayer;
    SpriteRef logo;
    SpriteRef titleButtons;
    SpriteRef statChooseMenu;
    SpriteRef chooseGem;
    bool chooseMenuOpen = false;
    runtime::Ref<TextSprite> chooseMenuInstructions;
    runtime::Ref<TextSprite> chooseMenuLevelUpText;
    runtime::Ref<TextSprite> welcomeToLevelText;
    bool unpauseAfterSkillTreeCloses = false;
    runtime::Ref<TextSprite> gameSavedText;
    runtime::Ref<TextSprite> saveFailedText;
    runtime::Ref<DiaryEntry> diaryEntry;
    bool cheatShopOpen = false;
    runtime::Ref<TextSprite> chooseTileText;
    runtime::Ref<BasicButton> chooseTileCancel;
    SpriteRef floorSkipMenu;
    runtime::Ref<BasicButton> skillPointsButton;
    int skillPointsShowTime = 0;
    runtime::Ref<YesNoWindow> clearDataYesNoWin;
    runtime::Ref<TextSprite> startText;
    runtime::Ref<UIBestiary> bestiaryWin;
    runtime::Ref<YesNoWindow> quitYesNoWin;
    runtime::Ref<YesNoWindow> exitYesNoWin;
    runtime::Ref<BasicButton> quitButton;
    runtime::Ref<BasicButton> settingsExitButton;
    bool bestiaryOpen = false;
    runtime::Ref<MessageWindow> messageWindow;
    runtime::Ref<UICredits> creditsScreen;
    bool exitingToTitle = false;
    SpriteRef taloranSprite;
    SpriteRef taloran;
    SpriteRef taloranOverSprite;
    runtime::Ref<UIMoreStatsWindow> moreStatsWindow;
    runtime::Ref<UISlotWindow> slotWindow;
    bool loadingScreenOpen = false;
    bool titleShowing = false;
    bool chooseHeroWinOpen = false;
    runtime::Ref<UIChooseHeroWindow> chooseHeroWin;
    runtime::Ref<framework::Sprite> UIWinHolder;
    SpriteRef UIWinBG;
    runtime::Ref<BasicButton> changeCharButton;
    runtime::Ref<BasicButton> saveButton;
    runtime::Ref<TextSprite> charText;
    runtime::Ref<TextSprite> saveText;
    runtime::Ref<TextSprite> saveText2;
    int titleButtonsHeight = 0;
    runtime::Ref<YesNoWindow> ngPlusYesNoWin;
    runtime::Ref<BasicButton> startButton;
    runtime::Ref<BasicButton> optionsButton;
    runtime::Ref<BasicButton> creditsButton;
    runtime::Ref<BasicButton> exitButton;
    runtime::Ref<BasicButton> newGamePlusButton;
    runtime::Ref<framework::Bitmap> rainBG;
    bool startingNewGame = false;

    // A window that keeps the in-game menu shut is up (GameWindows: slot or hero choice, level-up
    // ring, death screen, question, message, loading or resize notice).
    bool modalWindowOpen() const;

    // The parts the root's work is split into, made with it.
    UILayout& layout() { return *layout_; }
    UIMenu& menu() { return *menu_; }
    UIModals& modals() { return *modals_; }
    const UIModals& modals() const { return *modals_; }
    UIHud& hud() { return *hud_; }
    const UIHud& hud() const { return *hud_; }
    UITransitions& transitions() { return *transitions_; }
    UILevelUp& levelUp() { return *levelUp_; }
    UIChooseFloor& chooseFloor() { return *chooseFloor_; }
    UISettingsPanel& settingsPanel() { return *settingsPanel_; }
    UITitleFlow& titleFlow() { return *titleFlow_; }
    const UITitleFlow& titleFlow() const { return *titleFlow_; }
    // The fades of the covers and windows that carry a follow-up.
    CoverFades& coverFades() { return coverFades_; }

private:
    void makeParts();

    std::unique_ptr<UILayout> layout_;
    std::unique_ptr<UIMenu> menu_;
    std::unique_ptr<UIModals> modals_;
    std::unique_ptr<UIHud> hud_;
    std::unique_ptr<UITransitions> transitions_;
    std::unique_ptr<UILevelUp> levelUp_;
    std::unique_ptr<UIChooseFloor> chooseFloor_;
    std::unique_ptr<UISettingsPanel> settingsPanel_;
    std::unique_ptr<UITitleFlow> titleFlow_;
    CoverFades coverFades_;
    // The stage pressComing and keyComing listen on.
    runtime::Weak<framework::DisplayObject> inputStage_;
};

}  // namespace game
