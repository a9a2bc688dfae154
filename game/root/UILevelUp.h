#pragma once
// The UI root's level-up: the ring of stat gems to choose from and the skill-points button.
#include <vector>

#include "UIPart.h"

namespace game {

class UILevelUp : public UIPart {
public:
    explicit UILevelUp(UI& ui);

    void createStatChooseMenu(bool firstTime);
    void showStatChooseMenu(const SpriteRef& gem);
    void closeStatChooseMenu();
    void updateChooseMenu();
    void statChooseButtonClick(const EventRef& event);
    static void showSkillPointsAnim();
    void skillPointsButtonClick(const EventRef&);
    void hideSkillPointsButton();

    std::vector<runtime::Ref<StatGemChooseButton>> chooseIcons;
};

}  // namespace game
