// The UI root's answers to the windows and town screens: each window kind reaches the root's own
// close (and open) operation, a kind not opened through the link is refused, and over no root
// every answer is empty and every call does nothing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/kit/HudWindow.h"
#include "game/root/UI.h"
#include "game/root/UIHudLink.h"
#include "tests/game/kit/FakeHudLink.h"

using game::HudWindow;
using runtime::make;

namespace {

// A root, never laid out, that logs the operations the link reaches instead of running them.
class LinkedRoot : public game::UI {
    RUNTIME_CLASS(LinkedRoot)
public:
    // A call the link makes to an operation not overridden below would run the real UI code on
    // this root, so an operation newly reached through the link needs its own logging override
    // here.
    LinkedRoot() : game::UI(runtime::NoInit{}) {}
    // One entry per call, in call order: the operation's name, then its arguments as text.
    // Comparing the whole list therefore also catches a doubled call, an extra one or a wrong
    // argument.
    std::vector<std::string> calls;

    void closeActiveEffects() override { calls.push_back("closeActiveEffects"); }
    void closeChooseHeroWin() override { calls.push_back("closeChooseHeroWin"); }
    void closeCompareScreen() override { calls.push_back("closeCompareScreen"); }
    void closeCredits() override { calls.push_back("closeCredits"); }
    void closeDiaryEntry() override { calls.push_back("closeDiaryEntry"); }
    void closeEscapeLoot() override { calls.push_back("closeEscapeLoot"); }
    void closeGemShop() override { calls.push_back("closeGemShop"); }
    void closeMap() override { calls.push_back("closeMap"); }
    void closeMoreStatsWin() override { calls.push_back("closeMoreStatsWin"); }
    void closeMuseum() override { calls.push_back("closeMuseum"); }
    void closeResizeScreen() override { calls.push_back("closeResizeScreen"); }
    void closeShop() override { calls.push_back("closeShop"); }
    void closeSkillTree() override { calls.push_back("closeSkillTree"); }
    // Both flags go into the entry: (true, false) logs "closeSlotWin title", (false, true) logs
    // "closeSlotWin - now". The table expects the first, so the link has to ask for the title and
    // for a close that is not immediate.
    void closeSlotWin(bool showTitle, bool immediately) override {
        calls.push_back(std::string("closeSlotWin ") + (showTitle ? "title" : "-") + (immediately ? " now" : ""));
    }
    void closeUseSpecialWindow() override { calls.push_back("closeUseSpecialWindow"); }
    void openActiveEffects() override { calls.push_back("openActiveEffects"); }
    void openMap() override { calls.push_back("openMap"); }
    void openMoreStatsWin() override { calls.push_back("openMoreStatsWin"); }
    // The suffix appears only for true. The table expects the bare name, so the link must pass
    // false.
    void openSkillTree(bool unpauseAfter) override {
        calls.push_back(std::string("openSkillTree") + (unpauseAfter ? " unpause" : ""));
    }
    void openWindow(int tab) override { calls.push_back("openWindow " + std::to_string(tab)); }
    // The test below expects the entry without " now", which pins the link's argument-free close
    // to instant = false.
    void closeLoadingScreen(bool instant) override { calls.push_back(instant ? "closeLoadingScreen now" : "closeLoadingScreen"); }
    void slotClicked(int slot, bool newGamePlus) override {
        calls.push_back("slotClicked " + std::to_string(slot) + (newGamePlus ? " ngp" : ""));
    }
};

struct WindowCase {
    HudWindow kind;
    // The exact log entry, arguments included, not just the method's name.
    const char* close;
    const char* open;  // null: not opened through the link
};

// Both tests walk this table, so a window kind is checked only once it has a row here.
const WindowCase kWindows[] = {
    {HudWindow::ActiveEffects, "closeActiveEffects", "openActiveEffects"},
    {HudWindow::ChooseHero, "closeChooseHeroWin", nullptr},
    {HudWindow::Compare, "closeCompareScreen", nullptr},
    {HudWindow::Credits, "closeCredits", nullptr},
    {HudWindow::Diary, "closeDiaryEntry", nullptr},
    {HudWindow::EscapeLoot, "closeEscapeLoot", nullptr},
    {HudWindow::GemShop, "closeGemShop", nullptr},
    {HudWindow::Map, "closeMap", "openMap"},
    {HudWindow::MoreStats, "closeMoreStatsWin", "openMoreStatsWin"},
    {HudWindow::Museum, "closeMuseum", nullptr},
    {HudWindow::Resize, "closeResizeScreen", nullptr},
    {HudWindow::Shop, "closeShop", nullptr},
    {HudWindow::SkillTree, "closeSkillTree", "openSkillTree"},
    {HudWindow::Slot, "closeSlotWin title", nullptr},
    {HudWindow::UseSpecial, "closeUseSpecialWindow", nullptr},
};

using Calls = std::vector<std::string>;

}  // namespace

RUNTIME_DEFINE_CLASS(LinkedRoot, "LinkedRoot", game::UI, (auto&) {})

TEST(UIHudLink, EachWindowKindReachesTheRootsOwnCloseAndOpen) {
    auto root = make<LinkedRoot>();
    game::UIHudLink link(root);
    for (const WindowCase& c : kWindows) {
        // Every row runs through the same assertions, so the trace is what tells which kind
        // failed.
        SCOPED_TRACE(FakeHudLink::name(c.kind));
        root->calls.clear();
        link.closeWindow(c.kind);
        EXPECT_EQ(root->calls, Calls{c.close});
        // Cleared ahead of both branches: the open must log exactly one entry, and a refusal must
        // leave the list empty.
        root->calls.clear();
        if (c.open) {
            link.openWindow(c.kind);
            EXPECT_EQ(root->calls, Calls{c.open});
        } else {
            EXPECT_THROW(link.openWindow(c.kind), std::invalid_argument);
            // The refusal has to come before anything reaches the root, not after a partial open.
            EXPECT_TRUE(root->calls.empty());
        }
    }
    // Cleared once for the four calls that follow, so their order is checked along with their
    // arguments.
    root->calls.clear();
    link.openMenuTab(game::UI::WIN_CRAFTING);
    link.closeLoadingScreen();
    link.slotClicked(2, false);
    link.slotClicked(3, true);
    // WIN_CRAFTING arrives as tab 2, and " ngp" follows only the slot clicked with true. The outer
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(root->calls, (Calls{"openWindow 2", "closeLoadingScreen", "slotClicked 2", "slotClicked 3 ngp"}));
}

TEST(UIHudLink, OverNoRootNothingIsShownAndNothingHappens) {
    game::UIHudLink link(nullptr);
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(FakeHudLink::name(c.kind));
        EXPECT_NO_THROW(link.closeWindow(c.kind));
        if (c.open) {
            EXPECT_NO_THROW(link.openWindow(c.kind));
        } else {
            // A kind that cannot be opened is refused even with no root: the exception depends on
            // the kind alone, while the openable kinds above quietly do nothing.
            EXPECT_THROW(link.openWindow(c.kind), std::invalid_argument);
        }
    }
    EXPECT_EQ(link.mainLayer(), nullptr);
    EXPECT_EQ(link.overLayer(), nullptr);
    EXPECT_EQ(link.equipment(), nullptr);
    EXPECT_EQ(link.activeEffectsHUD(), nullptr);
    EXPECT_EQ(link.mapWindow(), nullptr);
    EXPECT_EQ(link.loadingScreen(), nullptr);
    EXPECT_EQ(link.inventory(), nullptr);
    // The shop's yes-or-no answers fall back to false, as the pointer answers above fall back to
    // null.
    EXPECT_FALSE(link.shopItemSelected());
    EXPECT_FALSE(link.shopBuyOne(0));
    EXPECT_NO_THROW(link.openMenuTab(game::UI::WIN_EQUIPMENT));
    EXPECT_NO_THROW(link.closeLoadingScreen());
    EXPECT_NO_THROW(link.slotClicked(0, true));
    // A null window is enough here, since the call must return without a root to show it on.
    EXPECT_NO_THROW(link.openYesNoWin(nullptr));
    EXPECT_NO_THROW(link.addToRoot(make<game::BitmapSprite>()));
}
