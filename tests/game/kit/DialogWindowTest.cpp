// The yes/no question and the message windows: layout, key hints, answers through the UI root,
// the static windows and their texts.
#include "KitFixture.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/YesNoWindow.h"
#include "game/root/UI.h"

using game::BasicButton;
using game::BasicWindow;
using game::MessageWindow;
using game::TextSprite;
using game::YesNoWindow;
using runtime::make;
using runtime::Ref;

namespace {
// A stand-in UI root that logs the operations the windows ask of it.
class LoggingUIRoot : public game::UI {
    // The root calls exercised here are overridden to write a line in the log and do nothing else.
    // No window is taken off the stage by them, so a test can click the same window again after an
    // answer has "closed" it.
    RUNTIME_CLASS(LoggingUIRoot)
public:
    LoggingUIRoot() : game::UI(runtime::NoInit{}) {}
    // One log for every instance, and static, so it outlives a test; SetUp empties it. Tests push
    // their own entries into it as well, which puts the root's calls and the answer functions into
    // one sequence whose order can be compared.
    static inline std::vector<std::string> log;
    void closeYesNoWin() override { log.push_back("closeYesNoWin"); }
    void closeMessageWin() override { log.push_back("closeMessageWin"); }
};

// Walks the direct children in display order and skips whatever is no TextSprite. An index into
// the result therefore counts texts alone: the window frame, pictures and buttons do not shift it.
std::vector<std::string> texts(framework::DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.get_numChildren(); ++i)
        if (auto t = c.getChildAt(i).cast<TextSprite>()) out.push_back(t->text.str());
    return out;
}
// Keeps the display order, so for a yes/no window entry 0 is Yes and entry 1 is No.
std::vector<Ref<BasicButton>> buttons(framework::DisplayObjectContainer& c) {
    std::vector<Ref<BasicButton>> out;
    for (int i = 0; i < c.get_numChildren(); ++i)
        if (auto b = c.getChildAt(i).cast<BasicButton>()) out.push_back(b);
    return out;
}
// Starts at child 1 because child 0 is the window's own frame, which must not be taken for a hint
// box. The boxes come back in display order, the Yes box first.
std::vector<Ref<BasicWindow>> hintBoxes(framework::DisplayObjectContainer& c) {
    std::vector<Ref<BasicWindow>> out;
    for (int i = 1; i < c.get_numChildren(); ++i)
        if (auto b = c.getChildAt(i).cast<BasicWindow>()) out.push_back(b);
    return out;
}
}  // namespace

RUNTIME_DEFINE_CLASS(LoggingUIRoot, "LoggingUIRoot", game::UI, (auto&) {})

class DialogWindowTest : public KitFixture {
protected:
    // The root and the layout flag are statics that a test may leave changed: the first test below
    // ends its loop with azerty true. Both are set again here, after the base set-up, so each test
    // starts with the logging root, an empty log and the QWERTY layout.
    void SetUp() override {
        KitFixture::SetUp();
        LoggingUIRoot::log.clear();
        game::Game::ui = make<LoggingUIRoot>();
        game::GameData::azerty = false;
    }
};

// The geometry must hold for both layouts, so the same numbers are checked twice and just the
// letter in the Yes box may differ. The buttons are 100 apart and 80 wide, which leaves a gap of
// 20; the pair spans 59 to 239 in a window 300 wide.
TEST_F(DialogWindowTest, AOneLineQuestionLaysOutButtonsAndKeyHints) {
    for (bool azerty : {false, true}) {
        game::GameData::azerty = azerty;
        auto win = make<YesNoWindow>("Go down?", runtime::Function::of([] {}), runtime::Function::of([] {}));
        EXPECT_EQ(win->winWidth, 300);
        EXPECT_EQ(win->winHeight, 134);
        auto answers = buttons(*win);
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0]->get_x(), 59);
        EXPECT_EQ(answers[0]->get_y(), 54);
        EXPECT_EQ(answers[1]->get_x(), 159);
        EXPECT_EQ(answers[1]->buttonWidth, 80);
        auto boxes = hintBoxes(*win);
        ASSERT_EQ(boxes.size(), 2u);
        // Each hint box hangs off its own button by the same offset: 59 + 28 = 87 and 159 + 28 =
        // 187 across, and 54 + 37 = 91 down.
        EXPECT_EQ(boxes[0]->get_x(), 87);
        EXPECT_EQ(boxes[0]->get_y(), 91);
        EXPECT_EQ(boxes[1]->get_x(), 187);
        // The Yes key sits in a different place on the two keyboards, A for AZERTY and Q for
        // QWERTY, while the No key is E on both.
        EXPECT_EQ(texts(*boxes[0]), std::vector<std::string>{azerty ? "A" : "Q"});
        EXPECT_EQ(texts(*boxes[1]), std::vector<std::string>{"E"});
        // Behind-to-front: frame, question, yes box, Yes, no box, No.
        EXPECT_EQ(win->getChildIndex(boxes[0]) + 1, win->getChildIndex(answers[0]));
        // Child 0 is the frame, so the question is child 1, with a margin of 20 from the left and
        // the top.
        auto question = win->getChildAt(1).cast<TextSprite>();
        EXPECT_EQ(question->get_x(), 20);
        EXPECT_EQ(question->get_y(), 20);
    }
    // A touch screen has no keys to name, so the two boxes are not built at all: four children
    // remain (frame, question, Yes, No) instead of six.
    game::Game::mobile = true;
    auto touch = make<YesNoWindow>("Go down?", runtime::Function::of([] {}), runtime::Function::of([] {}));
    EXPECT_TRUE(hintBoxes(*touch).empty());
    EXPECT_EQ(touch->get_numChildren(), 4);
}

// A window built under one layout and shown under the other names the key in force: the
// wings' question is built before the settings load, and the layout may change while the
// windows are kept. The first-start hint names the move keys of the layout in force.
TEST_F(DialogWindowTest, TheKeysTheWindowsNameFollowTheLayoutInForce) {
    // SetUp has put QWERTY in force, so the cached window is built with that layout and the first
    // step below shows it under the other one.
    YesNoWindow::createCachedWindows();
    auto win = YesNoWindow::ESCAPE_WINGS_CONFIRMATION;
    ASSERT_TRUE(win);
    std::vector<std::string> shown;
    // The letters are read after addChild, because being shown is what brings them up to date.
    // Each step takes the window off again, so that the next one really shows it anew. The results
    // are gathered in a list and compared once both steps have run: "AE" for A and E, then "QE".
    onStage({[&] {
                 game::GameData::azerty = true;
                 framework::Lib::get_stage()->addChild(win);
                 shown.push_back(texts(*hintBoxes(*win)[0])[0] + texts(*hintBoxes(*win)[1])[0]);
                 framework::Lib::get_stage()->removeChild(win);
             },
             [&] {
                 game::GameData::azerty = false;
                 framework::Lib::get_stage()->addChild(win);
                 shown.push_back(texts(*hintBoxes(*win)[0])[0] + texts(*hintBoxes(*win)[1])[0]);
                 framework::Lib::get_stage()->removeChild(win);
             }});
    EXPECT_EQ(shown, (std::vector<std::string>{"AE", "QE"}));

    // Built under QWERTY again, since the last step above left azerty false. The intro getter must
    // then give the AZERTY text as soon as the flag changes, without another call to
    // createStaticWindows.
    MessageWindow::createStaticWindows();
    const std::string azerty = "Click to move to that location, or use ZQSD or the arrow keys to move.";
    const std::string qwerty = "Click to move to that location, or use WASD or the arrow keys to move.";
    game::GameData::azerty = true;
    auto first = MessageWindow::WIN_INTRO();
    // Entry 2 is the third text, after the title and the welcome paragraph.
    EXPECT_EQ(texts(*first)[2], azerty);
    EXPECT_EQ(MessageWindow::WIN_INTRO().get(), first.get()) << "kept while the layout stays";
    game::GameData::azerty = false;
    EXPECT_EQ(texts(*MessageWindow::WIN_INTRO())[2], qwerty);
    EXPECT_EQ(MessageWindow::WIN_INTRO()->winWidth, 300);
}

// The order matters because an answer may itself open another window: if the close came second, it
// would hit that new window instead of the question.
TEST_F(DialogWindowTest, AnAnswerClosesTheWindowBeforeItsFunctionRuns) {
    auto& log = LoggingUIRoot::log;
    // Both answers write to the log that the fake root writes to, so a wrong order shows up as
    // swapped entries.
    auto win = make<YesNoWindow>("Go down?", runtime::Function::of([&] { log.push_back("yes"); }),
                                 runtime::Function::of([&] { log.push_back("no"); }));
    auto answers = buttons(*win);
    // Yes is clicked first and No second on the same window. The direct yes() call that follows
    // must leave the same pair of entries as a click, so the keyboard and the mouse can share it.
    withRootOnStage(win, {[&] { clickMiddleOf(answers[0]); }, [&] { clickMiddleOf(answers[1]); }});
    win->yes();
    EXPECT_EQ(log, (std::vector<std::string>{"closeYesNoWin", "yes", "closeYesNoWin", "no", "closeYesNoWin", "yes"}));

    YesNoWindow::createCachedWindows();
    ASSERT_TRUE(YesNoWindow::ESCAPE_WINGS_CONFIRMATION);
    auto question = YesNoWindow::ESCAPE_WINGS_CONFIRMATION->getChildAt(1).cast<TextSprite>();
    EXPECT_EQ(question->text.str(), "Use the wings to escape the cave?");
    // Drops the six entries of the first half, so that what follows is the work of this one
    // answer. Declining the wings closes the question and leaves no other entry.
    log.clear();
    YesNoWindow::ESCAPE_WINGS_CONFIRMATION->no();
    EXPECT_EQ(log, std::vector<std::string>{"closeYesNoWin"});
}

// Elements are stacked from y 20 with 10 after each one, then come the 30 high button and a margin
// of 20. For one text of height h that gives the button at 20 + h + 10 = h + 30 and a window of h
// + 30 + 30 + 20 = h + 80.
TEST_F(DialogWindowTest, AMessageWindowStacksItsElementsAboveItsOKButton) {
    // The text width of 260 is the window's 300 less a margin of 20 on both sides.
    auto text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "One line", true, 260, 2, true);
    auto win = make<MessageWindow>(MessageWindow::Contents{text});
    EXPECT_EQ(win->winWidth, 300);
    EXPECT_EQ(win->winHeight, text->textHeight + 80);
    EXPECT_EQ(text->get_x(), 20);
    EXPECT_EQ(text->get_y(), 20);
    auto ok = buttons(*win);
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0]->get_x(), 100);
    EXPECT_EQ(ok[0]->get_y(), text->textHeight + 30);
    EXPECT_EQ(ok[0]->buttonHeight, 30);
    withRootOnStage(win, {[&] { clickMiddleOf(ok[0]); }});
    EXPECT_EQ(LoggingUIRoot::log, std::vector<std::string>{"closeMessageWin"});

    // The icon takes its background from the current UI colour, so the colour has to be set before
    // an icon is made.
    game::GameData::uiColor = game::UIColor::DARK_PURPLE_GRAY;
    game::ItemIcon::createNameCaches();
    auto icon = make<game::ItemIcon>(make<game::Item>(make<game::ItemData>(0, -1, "Potion"), false));
    auto withIcon = make<MessageWindow>(MessageWindow::Contents{icon});
    // The fixed part is 70 (margin 20, button 30, margin 20) and an element adds its height plus
    // 10, here 48 + 10 = 58. The icon is centred: half of 300 less half of 48.
    EXPECT_EQ(withIcon->winHeight, 70 + 58);
    EXPECT_EQ(icon->get_x(), 150 - 24);
    EXPECT_EQ(icon->get_y(), 20);
}

TEST_F(DialogWindowTest, TheStaticWindowsHoldTheirTexts) {
    MessageWindow::createStaticWindows();
    // The expected lists hold the whole text of a window in display order, so a missing, extra or
    // moved paragraph fails. The intro names WASD because SetUp has put QWERTY in force.
    const std::pair<Ref<MessageWindow>, std::vector<std::string>> windows[] = {
        {MessageWindow::WIN_INTRO(),
         {"Welcome, Explorer!",
          "After a day of travel and a restful night at the inn, you're ready to explore the glintvault you've heard so "
          "much about.",
          "Click to move to that location, or use WASD or the arrow keys to move.",
          "Feel free to go into the cave now, or talk to the citizens of the town first!"}},
        {MessageWindow::WIN_RUN_AWAY(),
         {"Running Away", "Want to run away? Click on any open tile during a battle."}},
        {MessageWindow::WIN_NEW_GAME_PLUS(),
         {"New Game+ Unlocked!", "Keep all your stuff and play through again, but with much tougher monsters!",
          "(Available from the save slot screen)"}},
        {MessageWindow::WIN_NEW_GAME_PLUS_FINISH_RUN_FIRST(), {"You must finish or quit your current run first!"}},
        {MessageWindow::WIN_SAVE_SET_ASIDE(),
         {"Save Not Readable",
          "A save file could not be read. It was kept aside, next to your saves, with \".corrupt\" added to its name.",
          "The game goes on with the saves that could be read."}},
    };
    for (auto& [win, expected] : windows) {
        ASSERT_TRUE(win);
        EXPECT_EQ(texts(*win), expected);
        EXPECT_EQ(win->winWidth, 300);
    }
    // These windows are checked for being there, not for their wording; a getter that gives an
    // empty Ref fails here.
    Ref<MessageWindow> all[] = {MessageWindow::WIN_WINGS(),         MessageWindow::WIN_LOW_HEALTH(),
                                MessageWindow::WIN_NEW_SHOP(),      MessageWindow::WIN_LOTSA_ITEMS(),
                                MessageWindow::WIN_BATTLE_SPEED(),  MessageWindow::WIN_CRAFTING(),
                                MessageWindow::WIN_BEAT_THE_SORCEROR(), MessageWindow::WIN_BEAT_THE_DEMON(),
                                MessageWindow::WIN_MUSEUM(),        MessageWindow::WIN_ENEMY_DETAILS()};
    for (auto& w : all) EXPECT_TRUE(w);
    // Built once: a later use gets the same window (the root compares the one it shows with it).
    EXPECT_EQ(MessageWindow::WIN_WINGS().get(), all[0].get());
    // Fonts are compared by identity, as they are shared objects. Child 1 is the first text above
    // the frame, the title: plain for the demon window, outlined for the wings.
    EXPECT_EQ(MessageWindow::WIN_BEAT_THE_DEMON()->getChildAt(1).cast<TextSprite>()->font.get(),
              TextSprite::MEDIEVAL_SANS_20.get());
    EXPECT_EQ(MessageWindow::WIN_WINGS()->getChildAt(1).cast<TextSprite>()->font.get(),
              TextSprite::MEDIEVAL_SANS_20_OUTLINE.get());

    // Battle speed: title, text, the 46 x 48 settings picture centred, text.
    auto& speed = *MessageWindow::WIN_BATTLE_SPEED();
    auto t1 = speed.getChildAt(1).cast<TextSprite>(), t2 = speed.getChildAt(2).cast<TextSprite>(),
         t3 = speed.getChildAt(4).cast<TextSprite>();
    auto picture = speed.getChildAt(3);
    // The picture is centred: (300 - 46) / 2 = 127.
    EXPECT_EQ(picture->get_x(), 127);
    EXPECT_EQ(picture->get_y(), 20 + t1->textHeight + 10 + t2->textHeight + 10);
    // The stacking rule with four elements: the fixed 70, the three text heights, the 48 of the
    // picture and 4 x 10 of spacing.
    EXPECT_EQ(speed.winHeight, 70 + t1->textHeight + t2->textHeight + t3->textHeight + 48 + 40);
    EXPECT_EQ(MessageWindow::WIN_NEW_GAME_PLUS_FINISH_RUN_FIRST()->getChildAt(1)->get_y(), 20);

    // The wording depends on the platform flag, so the windows are created again once it is set.
    // The move hint then drops the keys, and "Click" becomes "Tap".
    game::Game::mobile = true;
    MessageWindow::createStaticWindows();
    EXPECT_EQ(texts(*MessageWindow::WIN_INTRO())[2], "Tap to move to that location.");
    EXPECT_EQ(texts(*MessageWindow::WIN_RUN_AWAY())[1], "Want to run away? Tap on any open tile during a battle.");
}
