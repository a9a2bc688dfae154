#pragma once
// The UI root's title screen and the way into a game: its buttons, credits, the save slots and the choice of
// hero.
#include "UIPart.h"

namespace game {

class UITitleFlow : public UIPart {
public:
    explicit UITitleFlow(UI& ui);

    void createTitleScreenStuff(bool create);
    void showTitleScreen(bool tween);
    void updateTitleScreenButtons();
    void startButtonClick(const EventRef&);
    void tweenAwayTitleStuff(double seconds);
    void removeTitleStuff();
    void optionsClick(const EventRef&);
    void creditsClick(const EventRef&);
    void exitClick(const EventRef&);
    void openCredits();
    void closeCredits();
    void taloranOver(const EventRef&);
    void taloranOut(const EventRef&);
    void taloranClick(const EventRef&);
    void openSlotWin();
    void closeSlotWin(bool showTitle, bool immediately);
    // A slot was chosen from the slot window: the start it leads to is under way.
    bool startUnderWay() const { return slotChosen; }
    void slotClicked(int slot, bool newGamePlus);
    void refreshTown();
    void startGameWithChosenSlot();
    void openChooseHeroWin();
    void closeChooseHeroWin();
    void setNewHeroType();

private:
    // A slot was chosen from the open slot window: the game is starting, the window goes with it.
    bool slotChosen = false;
};

}  // namespace game
