// The menu's bestiary tab inside the real UI root, over the real monster table: which monsters it
// lists and in what order, the record of the one tapped (values, element rows, weakness, the
// demon's portrait, new-game-plus values), and that every opening starts from a fresh window.
#include <string>
#include <vector>

#include "framework/assets/Assets.h"
#include "game/data/Element.h"
#include "game/floor/Monster.h"
#include "game/data/MonsterData.h"
#include "game/floor/Tile.h"
#include "game/town/UIBestiary.h"
#include "game/ui/EnemyDetailsWindow.h"
#include "tests/game/ui/MenuFixture.h"

using game::GameData;
using game::MonsterData;
using game::UI;
using game::UIBestiary;
using runtime::make;
using runtime::Ref;

namespace {

class BestiaryTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        MonsterData::createMonsters();
    }
    void TearDown() override {
        GameData::bestiaryMonsterIDs.clear();
        MonsterData::createMonsters();
        MenuFixture::TearDown();
    }

    // The bestiary as the tab bar opens it.
    Ref<UIBestiary> open() {
        clickTab(UI::WIN_BESTIARY);
        return ui->bestiaryWin;
    }
    // A definition of its own, drawn with the rat's picture.
    static Ref<MonsterData> custom(int id, const char* name) {
        auto rat = MonsterData::findDataWithID(0);
        auto data = make<MonsterData>(name, id);
        data->bmd = rat->bmd;
        data->idleAnim = rat->idleAnim;
        MonsterData::MONSTERS.push_back(data);
        return data;
    }
    static std::string text(const Ref<game::TextSprite>& t) { return t->get_text().toText(); }
    // The y of each shown row, -1 for a hidden one; and the texts of the shown ones.
    static std::vector<int> rowYs(const Ref<framework::Sprite> (&rows)[6]) {
        std::vector<int> ys;
        for (const auto& row : rows) ys.push_back(row->get_visible() ? static_cast<int>(row->get_y()) : -1);
        return ys;
    }
    static std::vector<std::string> rowTexts(const Ref<framework::Sprite> (&rows)[6],
                                             const Ref<game::TextSprite> (&texts)[6]) {
        std::vector<std::string> out;
        for (int k = 0; k < 6; ++k)
            if (rows[k]->get_visible()) out.push_back(text(texts[k]));
        return out;
    }
};

TEST_F(BestiaryTest, TheTabListsExactlyTheMetMonstersByIdAndStartsFreshEachTime) {
    // Met through the enemy panel, out of order and one twice.
    game::Tile tile{3, 4};
    auto details = make<game::EnemyDetailsWindow>();
    for (int id : {200, 0, 100, 0}) details->setMonster(make<game::Monster>(&tile, id));
    ASSERT_EQ(GameData::bestiaryMonsterIDs, (std::vector<int>{0, 100, 200}));

    auto win = open();
    ASSERT_TRUE(win);
    EXPECT_TRUE(ui->bestiaryOpen);
    EXPECT_EQ(ui->selectedWindow, UI::WIN_BESTIARY);
    EXPECT_TRUE(ui->UIWinBG->get_visible());
    EXPECT_EQ(win->get_parent().get(), ui->UIWinHolder.get());
    std::vector<int> listed;
    for (const auto& data : win->monsterScroller->monsterDatas) listed.push_back(data->id);
    EXPECT_EQ(listed, (std::vector<int>{0, 100, 200}));
    EXPECT_EQ(win->monsterScroller->currentItems.size(), 3u);
    EXPECT_FALSE(win->enemyDetails->get_visible()) << "nothing selected on opening";

    // The window is 960 x 540 here; its content is laid out in 840 x 360.
    EXPECT_EQ(win->winWidth, 960);
    EXPECT_EQ(win->winHeight, 540);
    EXPECT_EQ(win->areaWidth, 840);
    EXPECT_EQ(win->areaHeight, 360);
    EXPECT_EQ(win->monsterScroller->get_x(), 20);
    EXPECT_EQ(win->monsterScroller->get_y(), 220);

    // A tap on the second entry shows the bat.
    win->monsterScroller->selectItem(win->monsterScroller->currentItems[1]);
    EXPECT_TRUE(win->enemyDetails->get_visible());
    EXPECT_EQ(text(win->nameText), "Bat");

    // Another tab destroys it; the next opening is a new window with nothing selected.
    click(ui->panel()->craftingButton);
    EXPECT_FALSE(ui->bestiaryOpen);
    EXPECT_EQ(ui->bestiaryWin, nullptr);
    EXPECT_TRUE(win->destroyed);
    auto again = open();
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), win.get());
    EXPECT_FALSE(again->enemyDetails->get_visible());
    ui->closeMenu();
    EXPECT_EQ(ui->bestiaryWin, nullptr);

    // An id the table lacks (an old or edited save) is passed over.
    GameData::bestiaryMonsterIDs = {0, 987654};
    auto partial = open();
    ASSERT_EQ(partial->monsterScroller->monsterDatas.size(), 1u);
    EXPECT_EQ(partial->monsterScroller->monsterDatas[0]->id, 0);
    ui->closeMenu();

    // No monster met: an empty strip and no record.
    GameData::bestiaryMonsterIDs.clear();
    auto empty = open();
    EXPECT_TRUE(empty->monsterScroller->currentItems.empty());
    EXPECT_FALSE(empty->enemyDetails->get_visible());
}

TEST_F(BestiaryTest, TheRecordShowsTheTableRowsValues) {
    auto unknown = custom(990001, "Mystery");
    unknown->attFire = unknown->attIce = unknown->attEarth = unknown->attWind = unknown->attDark = unknown->attLight = -1;
    auto light = custom(990002, "Glow");
    light->attLight = 9;
    light->defLight = -2;
    light->weak = game::Element::TYPE_DARK;
    struct Case {
        int id;
        const char* name;
        const char* hp;
        const char* gold;
        const char* exp;
        const char* attack;
        const char* defense;
        std::vector<int> attackRows, defenseRows;
        std::vector<std::string> attackTexts, defenseTexts;
        int weakCellX, weakCellY;  // -1: "None"
    } cases[] = {
        // Rows from the monster table.
        {0, "Rat", "12", "1", "2", "18", "5", {-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}, {}, {}, 0, 0},
        {100, "Bat", "17", "1", "4", "26", "6", {-1, -1, -1, -1, 26, -1}, {-1, -1, -1, -1, 26, -1}, {"6"}, {"3"}, 38, 0},
        // Every attack unknown: six "??" rows; no weakness.
        {990001, "Mystery", "0", "0", "0", "0", "0", {26, 52, 78, 104, 130, 156}, {-1, -1, -1, -1, -1, -1},
         {"??", "??", "??", "??", "??", "??"}, {}, -1, -1},
        // Only light: its single row at the top of each column; a negative defence reads as it is.
        {990002, "Glow", "0", "0", "0", "0", "0", {-1, -1, -1, -1, -1, 26}, {-1, -1, -1, -1, -1, 26}, {"9"}, {"-2"},
         19, 20},
    };
    GameData::bestiaryMonsterIDs = {0, 100, 990001, 990002};
    auto win = open();
    ASSERT_EQ(win->monsterScroller->currentItems.size(), 4u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        win->monsterScroller->selectItem(win->monsterScroller->currentItems[i]);
        EXPECT_EQ(text(win->nameText), c.name);
        EXPECT_EQ(text(win->hpText), c.hp);
        EXPECT_EQ(text(win->goldText), c.gold);
        EXPECT_EQ(text(win->expText), c.exp);
        EXPECT_EQ(text(win->attackText), c.attack);
        EXPECT_EQ(text(win->defenseText), c.defense);
        EXPECT_EQ(rowYs(win->attHolders), c.attackRows);
        EXPECT_EQ(rowYs(win->defHolders), c.defenseRows);
        EXPECT_EQ(rowTexts(win->attHolders, win->attTexts), c.attackTexts);
        EXPECT_EQ(rowTexts(win->defHolders, win->defTexts), c.defenseTexts);
        // The element columns sit one row up, so a first row is level with the name.
        EXPECT_EQ(win->elemStatsHolder->get_y(), -26);
        EXPECT_EQ(win->weaknessNoneText->get_visible(), c.weakCellX < 0);
        EXPECT_EQ(win->weaknessIcon->get_visible(), c.weakCellX >= 0);
        if (c.weakCellX >= 0) {
            auto cell = win->weaknessIcon->get_scrollRect();
            EXPECT_EQ(std::vector<double>({cell->x, cell->y, cell->width, cell->height}),
                      (std::vector<double>{double(c.weakCellX), double(c.weakCellY), 19, 20}));
        }
    }
}

TEST_F(BestiaryTest, TheLineAndColumnsFollowTheTextsAndTheBlockIsCentred) {
    auto longName = custom(990003, "An Uncommonly Long Monster Name");
    longName->maxHP = 12345;
    longName->gold = 678;
    GameData::bestiaryMonsterIDs = {0, 990003, game::MonsterData::DEMON_ID};
    auto win = open();
    auto& entries = win->monsterScroller->currentItems;
    ASSERT_EQ(entries.size(), 3u);

    // The rat: a 32-pixel picture, then heart, hit points, coin, gold, "XP:", experience.
    win->monsterScroller->selectItem(entries[0]);
    EXPECT_EQ(win->basicDetailsHolder->get_x(), 32 + 20);
    EXPECT_EQ(win->goldHolder->get_x(), 16 + win->hpText->textWidth + 10);
    EXPECT_EQ(win->expHolder->get_x(), win->goldHolder->get_x() + win->goldText->textWidth + 30);
    EXPECT_EQ(win->weaknessHolder->get_x(), 85 + win->defenseText->textWidth + 10);
    // A short name: the columns follow the weakness box, well past 93 + 10.
    const double ratColumns = win->weaknessHolder->get_x() + 40 + 10;
    EXPECT_EQ(win->elemStatsHolder->get_x(), ratColumns);
    EXPECT_GE(win->elemStatsHolder->get_x(), 103);
    EXPECT_EQ(win->enemyDetails->get_x(), static_cast<int>(420 - (ratColumns + 120) * 0.5));
    EXPECT_EQ(win->enemyDetails->get_y(), 30);

    // A long name pushes the columns out and the block left.
    win->monsterScroller->selectItem(entries[1]);
    EXPECT_GT(win->nameText->textWidth, win->weaknessHolder->get_x() + 40);
    EXPECT_EQ(win->elemStatsHolder->get_x(), win->nameText->textWidth + 10);
    EXPECT_LT(win->enemyDetails->get_x(), static_cast<int>(420 - (ratColumns + 120) * 0.5));
    EXPECT_EQ(win->goldHolder->get_x(), 16 + win->hpText->textWidth + 10);
    EXPECT_GT(win->hpText->textWidth, 30) << "five digits";

    // The demon: the fixed portrait, 36 wide; only one picture is ever shown.
    auto previous = win->monsterPic;
    win->monsterScroller->selectItem(entries[2]);
    EXPECT_TRUE(previous->destroyed);
    ASSERT_EQ(win->picHolder->get_numChildren(), 1);
    EXPECT_EQ(win->picHolder->getChildAt(0).get(), win->monsterPic.get());
    EXPECT_EQ(win->monsterPic->anim, nullptr);
    EXPECT_EQ(win->monsterPic->bmd.get(), framework::Assets::getBitmapData("assets/ui/demonDetailsPic.png").get());
    EXPECT_EQ(win->basicDetailsHolder->get_x(), 36 + 20);

    win->deselectMonster();
    EXPECT_FALSE(win->enemyDetails->get_visible());
    EXPECT_EQ(win->picHolder->get_numChildren(), 0);
}

TEST_F(BestiaryTest, ValuesAfterANewGamePlusAreTheAdjustedOnesAndThePictureAnimatesWhilePaused) {
    MonsterData::adjustForNewGamePlus(1);
    const int adjusted = MonsterData::findDataWithID(0)->maxHP;
    ASSERT_NE(adjusted, 12);
    GameData::bestiaryMonsterIDs = {0};
    auto win = open();
    win->monsterScroller->selectItem(win->monsterScroller->currentItems[0]);
    EXPECT_EQ(text(win->hpText), std::to_string(adjusted));

    // The root's paused update drives the picture's idle animation.
    ASSERT_TRUE(win->monsterPic->anim);
    const int first = win->monsterPic->frame;
    bool moved = false;
    for (int i = 0; i < 60 && !moved; ++i) {
        ++game::G::frameCount;
        ui->updatePausedStuff();
        moved = win->monsterPic->frame != first;
    }
    EXPECT_TRUE(moved);
}

}  // namespace
