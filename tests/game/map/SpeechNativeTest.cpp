// Characters speaking in the town: choosing the speech, the bubble's pages, wrap and options, keys
// and Escape, purchases, sales and the pause before the same character speaks again.
#include <string>

#include "engine/EngG.h"
#include "engine/input/keyboard/EngKeyboard.h"
#include "game/data/ItemData.h"
#include "game/kit/BasicButton.h"
#include "game/data/SWITCH.h"
#include "game/floor/TiledMap.h"
#include "game/floor/NPC.h"
#include "game/map/Speech.h"
#include "platform/runtime/MissedCall.h"
#include "tests/game/NativeInput.h"
#include "tests/game/map/MapStateFixture.h"

using game::GameData;
using game::MapState;
using game::NPC;
using game::Speech;
using game::SpeechData;
using runtime::make;
using runtime::Ref;
using runtime::String;

namespace {

constexpr int KEY_ESCAPE = 27, KEY_Q = 81, KEY_A = 65, KEY_E = 69, KEY_SPACE = 32;
// The Escape Wings and a shield of the shipped tables.
constexpr int WINGS = 0, SHIELD = 2030;

// Runs in the town with an empty pack, no story progress and all switches off, so that which
// speech a character picks depends only on what a test sets.
class SpeechTest : public MapStateFixture {
protected:
    void SetUp() override {
        MapStateFixture::SetUp();
        NPC::makeNPCAnimArray();
        GameData::inCave = false;
        GameData::storyProgress = 0;
        GameData::gameSwitches.assign(game::SWITCH::NUM_SWITCHES, false);
        GameData::items.clear();
        state->goToMap(game::TiledMap::TOWN, nullptr);
        // Drops any movement lock left from entering the map, since the tests read this lock to
        // see whether a speech froze the hero.
        state->disableMovement.clear();
        guard = state->townGuard.cast<NPC>();
    }
    void TearDown() override {
        GameData::azerty = false;
        // Released before the base fixture takes the map down, so the test holds no character from
        // it any longer.
        guard = nullptr;
        MapStateFixture::TearDown();
    }

    static Ref<SpeechData> record(std::vector<String> pages, const char* type = nullptr) {
        auto d = make<SpeechData>(std::move(pages));
        // No item is written as -1, because 0 is a real id, that of the Escape Wings.
        d->needItem = d->addItem = d->removeItem = -1;
        if (type) d->type = type;
        return d;
    }
    // The labels name the record to go to after an answer: label1 for Yes, label2 for No. Without
    // label2 the second answer has no target set here.
    static Ref<SpeechData> offer(std::vector<String> pages, const char* label1, const char* label2 = nullptr) {
        auto d = record(std::move(pages));
        d->option1Text = "Yes";
        d->option2Text = "No";
        d->label1 = label1;
        if (label2) d->label2 = label2;
        return d;
    }
    // A character at (12, 12) of the town saying these speeches.
    Ref<NPC> speaker(std::vector<Ref<SpeechData>> speeches, bool freeze = false) {
        auto npc = make<NPC>(state->mapData->tileAt(12, 12), 12);
        auto data = make<game::NPCData>(12, "normalGuy");
        data->speechDatas = std::move(speeches);
        data->freeze = freeze;
        // The character gets a data record of its own, so the speeches of a test never end up in
        // the shared tables.
        npc->npcData = data;
        // Standing in its row of the map, as the floor's builder puts a character.
        state->addToObjectRow(12, npc);
        return npc;
    }
    // Presses a key for one frame.
    void tap(int code) {
        press(code);
        step();
        release(code);
        // The second frame lets the release be seen, so the next tap is a fresh press. A tap
        // therefore costs two frames, which the waiting test counts.
        step();
    }
    // The topmost display object over the shown bubble: what stands on the stage for a press.
    Ref<framework::DisplayObject> displayOfTheSpeech() const {
        // Climbs from the bubble through its parents until there is none, which gives the root to
        // put on the stage.
        Ref<framework::DisplayObject> top = state->currentSpeech;
        while (top->get_parent()) top = top->get_parent();
        return top;
    }
    // A player's click on the shown bubble's first or second option, through a real stage's
    // dispatch with the map's display standing on it.
    void clickOption(bool first) {
        ASSERT_TRUE(state->currentSpeech);
        const auto holder = first ? state->currentSpeech->option1Sprite : state->currentSpeech->option2Sprite;
        ASSERT_TRUE(holder) << "no options shown";
        // The button is the last child of the option's holder; the key hint sits among the
        // children before it.
        auto button = holder->getChildAt(holder->get_numChildren() - 1).cast<game::BasicButton>();
        ASSERT_TRUE(button);
        const auto top = displayOfTheSpeech();
        // The options slide apart from the bubble's middle as it opens; a player clicks one at rest.
        int frames = 0;
        // The condition only counts its own calls, so the tweens run a few frames longer than the
        // opening takes and the button is at rest when clicked.
        runTweensUntil([&] { return ++frames > Speech::OPEN_FRAMES + 2; });
        withRootOnStage(top, {[&] { clickMiddleOf(button); }});
    }
    // A player's press of `key` on the keyboard: a native key event heard by a keyboard listening on
    // a real stage, then the map's frames read it, with the map's display on the stage.
    void pressNatively(SDL_Keycode key) {
        ASSERT_TRUE(state->currentSpeech);
        const auto top = displayOfTheSpeech();
        // The shared keyboard is swapped for one created while the stage is up, so that it hears
        // the native event, and is put back at the end.
        const auto keys = engine::EngG::keys;
        withRootOnStage(top, {[&] {
                                  engine::EngG::keys = make<engine::EngKeyboard>();
                                  testing_game::pushKey(key, true);
                              },
                              [&] {
                                  // The map has to read the key while it is down, so a frame runs
                                  // before the release is sent.
                                  step();
                                  testing_game::pushKey(key, false);
                              },
                              [&] { step(); }});
        engine::EngG::keys = keys;
    }
    // A placeholder stands in for a missing bubble, so a failed check prints a readable value and
    // does not touch a null speech.
    String shownType() const { return state->currentSpeech ? state->currentSpeech->speechData->type : "(none)"; }
    std::string firstPage() const {
        return state->currentSpeech ? state->currentSpeech->speechData->texts[0].str() : "(none)";
    }
    static bool holds(int id) { return GameData::findHeldItem(nullptr, id) != nullptr; }

    Ref<NPC> guard;
};

// n characters of words.
std::string chars(int n) {
    // Repeats a five-character word and cuts it to length. For n = 30 the cut falls on a space,
    // which becomes x, so the text has exactly n characters and no trailing blank. n must be at
    // least 1, since back() needs a character.
    std::string s;
    while (static_cast<int>(s.size()) < n) s += "word ";
    s.resize(static_cast<std::size_t>(n));
    if (s.back() == ' ') s.back() = 'x';
    return s;
}

}  // namespace

TEST_F(SpeechTest, APageWrapsByItsLength) {
    struct Case {
        int n;
        int width;
    };
    // The expected widths follow 120 + 2n up to a limit of 400: 30 characters give 180, 139 give
    // 398, 140 give 400, and 260 stay at 400. Below 30 characters the page is not wrapped.
    for (const Case c : {Case{29, -1}, Case{30, 180}, Case{139, 398}, Case{140, 400}, Case{260, 400}}) {
        speaker({record({chars(c.n)})})->showSpeech();
        ASSERT_TRUE(state->currentSpeech) << c.n;
        const auto& text = *state->currentSpeech->textSprite;
        if (c.width == -1) {
            EXPECT_FALSE(text.wrap) << c.n;
            EXPECT_EQ(text.textHeight, game::TextSprite::MEDIEVAL_SANS_14->height) << "one line";
        } else {
            EXPECT_TRUE(text.wrap) << c.n;
            EXPECT_EQ(text.textWidth, c.width) << c.n;
        }
        // The box is the text plus a margin on both sides, so it follows whichever width was
        // chosen.
        EXPECT_EQ(state->currentSpeech->boxWidth, text.textWidth + 2 * Speech::MARGIN) << c.n;
    }
}

TEST_F(SpeechTest, OptionsShowOnlyOnTheLastPageWithTheirKeys) {
    for (bool azerty : {false, true}) {
        GameData::azerty = azerty;
        // Kept in a variable so the answer can be checked as this very record and not merely by
        // its label.
        auto yes = record({"Good."}, "yes");
        speaker({offer({"one", "two", "three"}, "yes", "no"), yes, record({"Bad."}, "no")})->showSpeech();
        auto bubble = state->currentSpeech;
        EXPECT_FALSE(bubble->optionsOpen);
        // Space turns page one; the first option's key then turns page two, showing that before
        // the last page it is just another key for going on.
        tap(KEY_SPACE);
        EXPECT_FALSE(bubble->optionsOpen);
        // The key that turns to the last page does not choose on it.
        tap(azerty ? KEY_A : KEY_Q);
        ASSERT_EQ(state->currentSpeech, bubble);
        EXPECT_TRUE(bubble->optionsOpen);
        EXPECT_EQ(bubble->textSprite->text, "three");
        std::vector<std::string> hints;
        // Each holder contains a small window whose last child is the key's letter. Children of
        // other kinds fail the cast and are skipped.
        for (auto& holder : {bubble->option1Sprite, bubble->option2Sprite})
            for (int i = 0; i < holder->get_numChildren(); ++i)
                if (auto window = holder->getChildAt(i).cast<game::BasicWindow>())
                    if (auto key = window->getChildAt(window->get_numChildren() - 1).cast<game::TextSprite>())
                        hints.push_back(key->text.str());
        EXPECT_EQ(hints, (std::vector<std::string>{azerty ? "A" : "Q", "E"}));

        // Plain presses leave an option page alone; the first option's key chooses it.
        tap(KEY_SPACE);
        EXPECT_EQ(state->currentSpeech, bubble);
        // The two layouts swap Q and A for the first option, so the letter that worked in one must
        // be dead in the other.
        tap(azerty ? KEY_Q : KEY_A);
        EXPECT_EQ(state->currentSpeech, bubble) << "the other layout's key does nothing";
        tap(azerty ? KEY_A : KEY_Q);
        EXPECT_EQ(state->currentSpeech->speechData, yes);
        EXPECT_FALSE(bubble->get_parent()) << "the answered bubble is gone";
        tap(KEY_SPACE);
        EXPECT_FALSE(state->currentSpeech);
    }
    speaker({offer({"pick"}, "yes", "no"), record({"Good."}, "yes"), record({"Bad."}, "no")})->showSpeech();
    // The loop ended with the other layout still on, so this also shows that the second option
    // keeps its key there.
    tap(KEY_E);
    EXPECT_EQ(shownType(), "no");
}

TEST_F(SpeechTest, EscapeLeavesTheRemainingPages) {
    // The freeze flag makes activate lock the hero, which gives Escape a lock to release.
    auto npc = speaker({record({"one", "two", "three"})}, true);
    npc->activate();
    EXPECT_TRUE(state->disableMovement);
    tap(KEY_ESCAPE);
    EXPECT_FALSE(state->currentSpeech);
    EXPECT_FALSE(state->disableMovement);
    EXPECT_TRUE(state->speechCancelledThisFrame || !state->currentSpeech);
}

TEST_F(SpeechTest, EscapeOnAnOptionPageChoosesNothingButStillFinishesTheRecord) {
    // With an item to give: the item comes, the purchase does not happen.
    GameData::gold = 1000;
    // The record has two separate items: itemID is sold by the first option, while addItem is
    // handed over when the record finishes. Escape must skip the one and still do the other.
    auto sale = offer({"Buy it?"}, "buyItem", "no");
    sale->itemID = SHIELD;
    sale->price = 450;
    sale->addItem = WINGS;
    speaker({sale, record({"Sold."}, "buy2030"), record({"No."}, "no")})->showSpeech();
    ASSERT_TRUE(state->currentSpeech->optionsOpen);
    tap(KEY_ESCAPE);
    EXPECT_FALSE(state->currentSpeech);
    // The gold would cover the price of 450, so the untouched purse comes from Escape and not from
    // a lack of money.
    EXPECT_EQ(GameData::gold, 1000);
    EXPECT_FALSE(holds(SHIELD));
    EXPECT_TRUE(holds(WINGS));

    // With a continuation: it takes over.
    auto ask = offer({"Well?"}, "yes");
    // The continuation belongs to the record and not to an option, so it applies even though no
    // answer was given.
    ask->continueLabel = "after";
    speaker({ask, record({"Afterwards."}, "after"), record({"Yes."}, "yes")})->showSpeech();
    tap(KEY_ESCAPE);
    EXPECT_EQ(shownType(), "after");
}

TEST_F(SpeechTest, BuyingTakesTheGoldOrAnswersThatThereIsTooLittle) {
    auto sale = offer({"Buy it?"}, "buyItem", "no");
    sale->itemID = SHIELD;
    sale->price = 450;
    // The answer to a purchase is found by a label made of buy and the item's id, here buy2030. A
    // sale uses sell and a trade uses trade in the same way.
    auto npc = speaker({sale, record({"Sold."}, "buy2030"), record({"Too poor."}, "notEnoughGold")});
    // Behind the menu (the map paused) an answer waits for the map: nothing is bought.
    GameData::gold = 450;
    npc->showSpeech();
    // The gold is already enough at this point, so only the pause can be what stops the purchase.
    game::G::pauseGame.hold(game::Lock::Holder::Title);
    clickOption(true);
    game::G::pauseGame.clear();
    EXPECT_EQ(GameData::gold, 450);
    EXPECT_FALSE(holds(SHIELD));
    EXPECT_TRUE(state->currentSpeech);
    struct Case {
        int gold;
        int left;
        const char* answer;
        bool bought;
    };
    // One coin short is refused with the purse untouched; exactly the price is accepted and leaves
    // 0.
    for (const Case c : {Case{449, 449, "notEnoughGold", false}, Case{450, 0, "buy2030", true}}) {
        // Emptied for each case, so a shield found afterwards was bought in that case.
        GameData::items.clear();
        GameData::gold = c.gold;
        npc->showSpeech();
        clickOption(true);
        EXPECT_EQ(GameData::gold, c.left) << c.gold;
        EXPECT_EQ(shownType(), c.answer) << c.gold;
        EXPECT_EQ(holds(SHIELD), c.bought) << c.gold;
    }
    EXPECT_FALSE(state->animatedItemIcons.empty()) << "the bought item flies from the speaker";
}

TEST_F(SpeechTest, SellingTheWingsRecordsTheFloorAndTradingSwapsTheItems) {
    GameData::currentFloor = 30;
    GameData::wingsFound = true;
    GameData::gold = 5;
    GameData::addItem(make<game::Item>(game::ItemData::findDataWithID(WINGS)));
    auto sell = offer({"Sell?"}, "sellItem");
    sell->itemID = WINGS;
    sell->price = 500;
    sell->needItem = WINGS;
    speaker({sell, record({"Thanks."}, "sell0")})->showSpeech();
    // Goes through the real keyboard path, with Q as the first option's key in the default layout.
    pressNatively(SDLK_q);
    EXPECT_EQ(GameData::gold, 505);
    EXPECT_FALSE(holds(WINGS));
    // Selling the wings does more than remove them: the current floor is recorded and the found
    // flag is taken back.
    EXPECT_EQ(GameData::wingsSoldFloor, 30);
    EXPECT_FALSE(GameData::wingsFound);
    EXPECT_EQ(shownType(), "sell0");

    GameData::addItem(make<game::Item>(game::ItemData::findDataWithID(8030)));
    auto trade = offer({"Trade?"}, "tradeItem");
    // itemID is what the hero gives and itemID2 is what he receives; the answer's label is built
    // from the first.
    trade->itemID = 8030;
    trade->itemID2 = 7035;
    speaker({trade, record({"Deal."}, "trade8030")})->showSpeech();
    clickOption(true);
    EXPECT_FALSE(holds(8030));
    EXPECT_TRUE(holds(7035));
    EXPECT_EQ(shownType(), "trade8030");
    EXPECT_EQ(GameData::wingsSoldFloor, 30);
}

TEST_F(SpeechTest, TheSameCharacterWaitsBeforeSpeakingAgainAnotherDoesNot) {
    for (int rate : {60, 30}) {
        game::Game::frameRate = rate;
        const int wait = rate == 60 ? 10 : 5;
        // The wait is a stretch of time and not a fixed number of frames: 10 frames at 60 a second
        // and 5 at 30 are both a sixth of a second.
        ASSERT_EQ(MapState::END_SPEECH_TIME, wait);
        auto npc = speaker({record({"Hello."})});
        npc->activate();
        ASSERT_TRUE(state->currentSpeech);
        tap(KEY_SPACE);  // closes it on the first of its two frames, which counts
        ASSERT_FALSE(state->currentSpeech);
        npc->activate();
        EXPECT_FALSE(state->currentSpeech) << rate;
        // The tap already used two frames of the wait, so this brings the count to wait - 1. At 60
        // frames a second that is 2 + 7 = 9, and the single step below makes 10.
        step(wait - 3);
        npc->activate();
        EXPECT_FALSE(state->currentSpeech) << rate << ": one frame early";
        step();
        npc->activate();
        EXPECT_EQ(firstPage(), "Hello.") << rate;
        tap(KEY_SPACE);
        ASSERT_FALSE(state->currentSpeech);
        // The pause belongs to the character who just spoke, so a new one may answer without any
        // step in between.
        speaker({record({"Me too."})})->activate();
        EXPECT_EQ(firstPage(), "Me too.") << "another character speaks at once";
        tap(KEY_SPACE);
        ASSERT_FALSE(state->currentSpeech);
        step(wait);
    }
}

TEST_F(SpeechTest, TheGuardOffersTheTourThenStopsTheHeroOnceAndOffersToExplainAgain) {
    ASSERT_TRUE(guard);
    guard->activate();
    ASSERT_TRUE(state->currentSpeech);
    EXPECT_EQ(state->currentSpeech->speechData->maxRuns, 0);
    EXPECT_EQ(state->currentSpeech->speechData->label1, "startExplain");
    EXPECT_TRUE(state->disableMovement);
    tap(KEY_ESCAPE);
    EXPECT_FALSE(state->disableMovement);

    // The same guard speaks next, so his pause has to run out first or he would stay silent.
    step(MapState::END_SPEECH_TIME);
    state->guardStop();
    EXPECT_EQ(shownType(), "firstStop");
    EXPECT_EQ(guard->animSprite->anim, NPC::GUARD_BLOCK);
    EXPECT_TRUE(state->disableMovement);
    // The first stop has an earlier page; Space turns it so that the options open.
    tap(KEY_SPACE);
    ASSERT_TRUE(state->currentSpeech->optionsOpen);
    tap(KEY_E);  // "No"
    EXPECT_EQ(shownType(), "notPaidEnough");
    tap(KEY_SPACE);
    EXPECT_EQ(shownType(), "notPaidEnough2");
    EXPECT_EQ(guard->animSprite->anim, NPC::GUARD_RETURN_TO_IDLE);
    // The hero is released as soon as the second refusal appears, while its bubble is still open,
    // and not when it is closed.
    EXPECT_FALSE(state->disableMovement);
    EXPECT_TRUE(GameData::gameSwitches[game::SWITCH::GUARD_FIRST_STOPPED]);
    tap(KEY_SPACE);
    EXPECT_FALSE(state->currentSpeech);

    // The wait is over before the second call, so the silence that follows comes from the switch
    // and not from the pause.
    step(MapState::END_SPEECH_TIME);
    state->guardStop();
    EXPECT_FALSE(state->currentSpeech) << "the guard stops the hero once";
    guard->activate();
    ASSERT_TRUE(state->currentSpeech);
    // The guard's next speech is one that requires the switch set by the first stop.
    EXPECT_EQ(state->currentSpeech->speechData->needSwitch, game::SWITCH::GUARD_FIRST_STOPPED);
}

TEST_F(SpeechTest, ADecorCharacterNeverSpeaksAndAShopkeeperOpensTheShopAfterwards) {
    auto bar = make<NPC>(state->mapData->tileAt(12, 12), 17);
    bar->activate();
    EXPECT_FALSE(state->currentSpeech);
    EXPECT_FALSE(state->disableMovement);

    auto keeper = make<NPC>(state->mapData->tileAt(12, 12), 3);
    keeper->activate();
    ASSERT_TRUE(state->currentSpeech);
    EXPECT_TRUE(state->disableMovement);
    // The second option's key leads to the shop, so closing the bubble has to both pass the
    // request on and release the hero.
    tap(KEY_E);  // "Shop"
    EXPECT_FALSE(state->currentSpeech);
    EXPECT_FALSE(state->openShopAfterSpeech) << "handed to the UI root when the bubble closed";
    EXPECT_FALSE(state->disableMovement);
}

TEST_F(SpeechTest, ABubbleStaysOnScreen) {
    auto npc = speaker({record({chars(100)})});
    const double scale = state->mapCanvas->get_scaleX();
    // The speaker near the right edge: the bubble moves left, the arrow still at the speaker.
    state->mapCanvas->set_x(960 - (npc->get_x() + 16) * scale - 10);
    // A point on the map shows at the canvas offset plus its position times the scale, so this
    // puts the speaker at height 300, clear of the top edge. The line before puts him 10 pixels
    // from the edge at 960.
    state->mapCanvas->set_y(300 - npc->get_y() * scale);
    npc->showSpeech();
    auto bubble = state->currentSpeech;
    EXPECT_LT(bubble->get_x(), bubble->defaultX);
    // The arrow moves by twice the distance the bubble was shifted, so that it still points at the
    // speaker: a shift of 30 gives an offset of 60.
    EXPECT_EQ(bubble->arrowOffsetX, static_cast<int>(2 * (bubble->defaultX - bubble->get_x())));
    EXPECT_TRUE(bubble->arrow->get_visible());
    EXPECT_EQ(bubble->arrow->get_x(), bubble->arrowOffsetX - 9);
    tap(KEY_ESCAPE);

    // Near the top edge: it moves down and loses its arrow.
    state->mapCanvas->set_x(480 - npc->get_x() * scale);
    state->mapCanvas->set_y(10 - npc->get_y() * scale);
    step(MapState::END_SPEECH_TIME);
    npc->showSpeech();
    // The second speech has a new bubble, so the variable must be read again.
    bubble = state->currentSpeech;
    EXPECT_GT(bubble->get_y(), bubble->defaultY);
    EXPECT_FALSE(bubble->arrow->get_visible());
}

TEST_F(SpeechTest, ASwitchIsSetWhenThePageShowsAndTheBoxOpensBeforeTheText) {
    auto ask = offer({"first", "second"}, "yes", "no");
    ask->activateSwitch = 40;
    speaker({ask, record({"ok"}, "yes"), record({"no"}, "no")})->showSpeech();
    // Checked fatally because the next line indexes the list at 40.
    ASSERT_GT(GameData::gameSwitches.size(), 40u);
    // No frame has run yet, so showing the page is what sets the switch, and not closing it or
    // answering.
    EXPECT_TRUE(GameData::gameSwitches[40]);
    auto bubble = state->currentSpeech;
    for (int frame = 1; frame <= Speech::OPEN_FRAMES; ++frame) {
        EXPECT_TRUE(bubble->opening) << frame;
        bubble->update();
        // The box grows by an eighth of its width each frame, rounded up: a width of 100 gives 13
        // on frame 1, 25 on frame 2 and 100 on frame 8.
        EXPECT_EQ(bubble->box->winWidth, static_cast<int>(std::ceil(frame * bubble->boxWidth / 8.0))) << frame;
    }
    EXPECT_FALSE(bubble->opening);
    EXPECT_EQ(bubble->textSprite->nextCharIndexToShow, 0) << "the typewriter starts after the box";
    bubble->update();
    EXPECT_GT(bubble->textSprite->nextCharIndexToShow, 0);
}

TEST_F(SpeechTest, AnEventNoOperationAnswersIsAMissedCall) {
    std::vector<std::string> missed;
    // The handler is global, so the present one is kept and put back before the list captured by
    // the replacement goes out of scope.
    const auto failing = runtime::MissedCall::handler();
    runtime::MissedCall::setHandler(
        [&](const std::string& call, const runtime::Trace::Position&) { missed.push_back(call); });
    auto said = record({"one"});
    said->event = "noSuchEvent";
    speaker({said})->showSpeech();
    // The limit of 200 taps ends the test even if the bubble never closes.
    for (int i = 0; i < 200 && state->currentSpeech; ++i) tap(KEY_SPACE);
    runtime::MissedCall::setHandler(failing);
    // The whole list is compared, so the event must be reported exactly once, however many taps it
    // took.
    EXPECT_EQ(missed, std::vector<std::string>{"the dialogue event noSuchEvent"});
}
