#pragma once
// The UI root's choice of a start floor (the floors whose shop is unlocked) and the developer's floor-skip
// menu.
#include <vector>

#include "UIPart.h"

namespace game {

class UIChooseFloor : public UIPart {
public:
    explicit UIChooseFloor(UI& ui);

    void createChooseFloorWindow();
    void updateChooseFloorButtons();
    void openChooseFloorWin();
    void closeChooseFloorWin(bool walkBack);
    void closeChooseFloorClick(const EventRef&);
    void floorButtonClick(const EventRef& event);
    void floorStartChosen(int floor);
    void createFloorSkipMenu();
    void showFloorSkipMenu();
    void closeFloorSkipMenu();
    void cancelFloorSkip(const EventRef&);
    void floorSkipClicked(const EventRef& event);

    std::vector<runtime::Ref<BasicButton>> chooseFloorButtons;
};

}  // namespace game
