#pragma once
// The "OK" window: a framed panel stacking texts, pictures and item icons in a centred column,
// closed through the UI root by its "OK" button; and the hint, story and notice windows, each
// built at its first use (the intro, which names the move keys, again under another keyboard layout).
// A hint's id indexes GameData::messageWins (saved): the values are kept as they are.
#include <vector>

#include "BasicWindow.h"

namespace game {

class MessageWindow : public BasicWindow {
    RUNTIME_CLASS(MessageWindow)
public:
    using Contents = std::vector<runtime::Ref<framework::DisplayObject>>;

    static constexpr int NUM_WINS = 50;
    static constexpr int ID_INTRO = 0;
    static constexpr int ID_WINGS = 1;
    static constexpr int ID_LOW_HEALTH = 2;
    static constexpr int ID_NEW_SHOP = 3;
    static constexpr int ID_LOTSA_ITEMS = 5;
    static constexpr int ID_BATTLE_SPEED = 6;
    static constexpr int ID_CRAFTING = 7;
    static constexpr int ID_BEAT_THE_SORCEROR = 8;
    static constexpr int ID_MUSEUM = 9;
    static constexpr int ID_ENEMY_DETAILS = 10;
    static constexpr int ID_RUN_AWAY = 11;

    // The hint, story and notice windows, each built at its first use and kept.
    static const runtime::Ref<MessageWindow>& WIN_INTRO();
    static const runtime::Ref<MessageWindow>& WIN_WINGS();
    static const runtime::Ref<MessageWindow>& WIN_LOW_HEALTH();
    static const runtime::Ref<MessageWindow>& WIN_NEW_SHOP();
    static const runtime::Ref<MessageWindow>& WIN_LOTSA_ITEMS();
    static const runtime::Ref<MessageWindow>& WIN_BATTLE_SPEED();
    static const runtime::Ref<MessageWindow>& WIN_CRAFTING();
    static const runtime::Ref<MessageWindow>& WIN_BEAT_THE_SORCEROR();
    static const runtime::Ref<MessageWindow>& WIN_BEAT_THE_DEMON();
    static const runtime::Ref<MessageWindow>& WIN_MUSEUM();
    static const runtime::Ref<MessageWindow>& WIN_ENEMY_DETAILS();
    static const runtime::Ref<MessageWindow>& WIN_RUN_AWAY();
    static const runtime::Ref<MessageWindow>& WIN_NEW_GAME_PLUS();
    static const runtime::Ref<MessageWindow>& WIN_NEW_GAME_PLUS_FINISH_RUN_FIRST();
    // A save file did not read and was kept aside.
    static const runtime::Ref<MessageWindow>& WIN_SAVE_SET_ASIDE();
    static const runtime::Ref<MessageWindow>& WIN_SAVE_LEFT_IN_PLACE();

    // contents: TextSprites, ItemIcons and BitmapSprites holding bitmap data, top to bottom.
    explicit MessageWindow(const Contents& contents);
    explicit MessageWindow(runtime::NoInit n) : BasicWindow(n) {}

    // Forgets the static windows built so far, so that each is built anew (with the fonts and
    // settings of then) at its next use.
    static void createStaticWindows();
    enum class Static { Intro, Wings, LowHealth, NewShop, LotsaItems, BattleSpeed, Crafting, BeatTheSorceror,
        BeatTheDemon, Museum, EnemyDetails, RunAway, NewGamePlus, NewGamePlusFinishRunFirst, SaveSetAside,
        SaveLeftInPlace, Count };
    // Puts window in the place of a static one, built or not (a test without fonts).
    static void setStaticWindow(Static which, const runtime::Ref<MessageWindow>& window);
    // The "OK" button's handler: the UI root closes the message window.
    virtual void closeClick(const runtime::Ref<framework::Event>& event);

private:
    struct Size {
        int width, height;
    };
    static const runtime::Ref<MessageWindow>& staticWindow(Static which);
    static runtime::Ref<MessageWindow> buildStatic(Static which);
    static Size measure(const Contents& contents);
    MessageWindow(const Contents& contents, Size size);
};

}  // namespace game
