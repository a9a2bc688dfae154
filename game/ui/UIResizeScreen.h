#pragma once
// The notice shown after the window was resized: a black cover saying "Screen Resized"; a click
// anywhere on it re-creates the UI for the new size and closes it.
#include "game/kit/TextSprite.h"

namespace game {

class UIResizeScreen : public BitmapSprite {
    RUNTIME_CLASS(UIResizeScreen)
public:
    UIResizeScreen();
    explicit UIResizeScreen(runtime::NoInit n) : BitmapSprite(n) {}

    // Lays the notice out for the stage's current size, at the scale that size will be laid out at.
    virtual void updateDisplay();
    // Whether the notice stands laid out for a stage of that size where it now stands.
    bool laidOutForStage(int width, int height);
    virtual void screenClicked(const runtime::Ref<framework::Event>& event = nullptr);

    runtime::Ref<framework::Bitmap> back;
    runtime::Ref<TextSprite> label;
    runtime::Ref<TextSprite> label2;

private:
    // The stage's size and the stage's pixel in the notice's units at the last layout.
    struct Laid {
        int width = -1, height = -1;
        double pixel = 0;
    };
    Laid laidOutFor;
};

}  // namespace game
