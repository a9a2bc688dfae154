#pragma once
// The UI root's level-up: the ring of stat gems to choose from and the skill-points button.
#include <vector>

#include "UIPart.h"
#include "tween/actuators/GenericActuator.h"

namespace game {

class UILevelUp : public UIPart {
public:
    explicit UILevelUp(UI& ui);

    void createStatChooseMenu(bool firstTime);
    // The ring placed for the present size: its texts, and its choices' start and rest points; a
    // ring up stands whole, its choices at rest.
    void placeRing();
    void showStatChooseMenu(const SpriteRef& gem);
    void closeStatChooseMenu();
    void updateChooseMenu();
    void statChooseButtonClick(const EventRef& event);
    static void showSkillPointsAnim();
    void skillPointsButtonClick(const EventRef&);
    void hideSkillPointsButton();
    // A ring fading out after a choice goes now, with its cover unless another window has taken it.
    void endFadeOut();

    std::vector<runtime::Ref<StatGemChooseButton>> chooseIcons;

private:
    // 12 frames at 60 a second, as a window's fade-out.
    static constexpr double FADE_OUT_SECONDS = 0.2;

    // A choice closes the ring by fading it and its cover out together, the ring's buttons taking
    // no clicks: the second click of a double click lands on the ring or the cover and acts
    // nowhere (on the map it would walk the hero). The menu ends the fade as it opens.
    void fadeOutStatChooseMenu();
    // Stops the ring's fade where it is and makes the ring whole (opaque, taking clicks) again;
    // the cover's fade is left to end by itself.
    void stopFadeOut();
    void ringFadedOut();
    void coverFadedOut();

    runtime::Ref<::tween::GenericActuator> ringFade;
    runtime::Ref<::tween::GenericActuator> coverFade;
};

}  // namespace game
