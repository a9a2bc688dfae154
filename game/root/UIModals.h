#pragma once
// The UI root's windows that open over the game with their open flags and covers: questions, messages, the
// loading and resize notices, more stats, active effects, the loot tab, hotkeys, special items, shop, skill
// tree, escape loot, map, gem shop, diary and comparison.
#include <deque>
#include <vector>

#include "UIPart.h"

namespace game {

class UIModals : public UIPart {
public:
    explicit UIModals(UI& ui);

    void openYesNoWin(const runtime::Ref<YesNoWindow>& win);
    // Puts a question or a message at the game area's middle, on whole pixels.
    void placeAtMiddle(const runtime::Ref<BasicWindow>& win);
    void closeYesNoWin();
    void openMessageWin(const runtime::Ref<MessageWindow>& win);
    // A window followed by another (the next waiting, or new game plus after the game's end)
    // fades out under the cover it leaves up, and the next comes in once it has gone.
    void closeMessageWin();
    // The next message window, at the end of the last one's fade-out.
    void showNextMessage();
    // A message window has closed and the next is yet to come in: the cover and the locks stay.
    bool messageHandingOver() const;
    // The message window a hand-over leads to; null when none is handing over.
    const runtime::Ref<MessageWindow>& messageComingIn() const { return nextMessage; }
    void openLoadingScreen(bool instant);
    void closeLoadingScreen(bool instant);
    void openResizeScreen();
    void closeResizeScreen();
    void openMoreStatsWin();
    void closeMoreStatsBlackClick(const EventRef& event);
    void closeMoreStatsWin();
    void openActiveEffects();
    void closeActiveEffects();
    void closeActiveEffectsClick(const EventRef& event);
    void openCurrentLoot();
    void closeCurrentLoot();
    void openHotkeyWindow();
    void hotkeyBlacknessClicked(const EventRef& event);
    void closeHotkeyWindow();
    void openUseSpecialWindow(const runtime::Ref<Item>& item);
    void useSpecialBlacknessClicked(const EventRef& event);
    void closeUseSpecialWindow();
    void openShop(bool cheat);
    void closeShop();
    void openSkillTree(bool unpauseAfter);
    // Hides what lies under the skill tree while its opaque picture covers the whole stage, and
    // shows it again when it no longer does.
    void coverUnderSkillTree();
    void closeSkillTree();
    void openEscapeLoot();
    void closeEscapeLoot();
    // The summary again, made at the game area's size, without its sound (after a re-layout).
    void reopenEscapeLoot();
    void openMap();
    void closeMapBlackClick(const EventRef& event);
    void closeMap();
    void openGemShop();
    void closeGemShop();
    void showDiaryEntry();
    void closeDiaryEntry();
    void openCompareScreen(const runtime::Ref<Item>& item);
    void closeCompareScreen();

    // The summary's window, cover and figures, as its openings share them.
    void showEscapeLoot();

    // Message windows asked for while another was open, in order.
    std::deque<runtime::Ref<MessageWindow>> waitingMessages;
    // What coverUnderSkillTree hid, to show again.
    std::vector<runtime::Ref<framework::DisplayObject>> hiddenUnderSkillTree;

private:
    // Shows a message window; coverUp: the cover is already up and is not faded in from clear.
    void showMessage(const runtime::Ref<MessageWindow>& win, bool coverUp);
    // The message cover stays up (or comes back) for the next window, at half dark.
    void keepCoverUp();

    // The window that comes in when the one closing has gone.
    runtime::Ref<MessageWindow> nextMessage;
};

}  // namespace game
