#pragma once
// The UI root's full-screen transitions: the bars of a floor change, the death screen and the white flashes.
#include "UIPart.h"

namespace game {

class UITransitions : public UIPart {
public:
    explicit UITransitions(UI& ui);

    void updateFloorTransition();
    void showDeathText();
    void finishDeath(const EventRef&);
    void hideOverBlack();
    void sorcerorKilledFlash();
    void flashWhite(const runtime::Ref<runtime::Function>& onComplete, double seconds);
    void fadeWhiteFromSorceror();

    // The stage's click listener of the death screen while it waits.
    runtime::Ref<runtime::Function> deathClick;
};

}  // namespace game
