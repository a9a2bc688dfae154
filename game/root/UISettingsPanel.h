#pragma once
// The UI root's settings tab and options window: save, quit run, exit to title, change character and clearing
// the data.
#include "UIPart.h"

namespace game {

class UISettingsPanel : public UIPart {
public:
    explicit UISettingsPanel(UI& ui);

    void createSettingsWin(int width, int height, bool create);
    void createOptionsWindow();
    void openOptions();
    void closeOptions(bool force);
    void closeOptionsClick(const EventRef&);
    void clearDataClick(const EventRef&);
    void clearDataConfirm();
    void clearDataCancel();
    void fadeOutOverWhite();
    void changeCharButtonClicked(const EventRef&);
    void saveButtonClicked(const EventRef&);
    void quitButtonClicked(const EventRef&);
    void quitConfirm();
    void fadeOutQuitBlack();
    void quitCancel();
    void exitButtonClicked(const EventRef&);
    void exitConfirm();
    void fadeOutExitBlack();
    void exitCancel();

private:
    // The holds of Quit Run's and Exit To Title's black, on the menu, the hero and the map.
    void holdForLeaving(bool on);
};

}  // namespace game
