// The enemy details window: its size for each kind of content, the element rows, the weakness,
// the boss note, the met-monster list, the HP bar and the slide in and fade out.
#include <cmath>

#include "HudFixture.h"
#include "framework/assets/Assets.h"
#include "game/data/Element.h"
#include "game/floor/Monster.h"
#include "game/data/MonsterData.h"
#include "game/floor/Tile.h"
#include "game/ui/EnemyDetailsWindow.h"

using game::EnemyDetailsWindow;
using game::GameData;
using game::Monster;
using game::MonsterData;
using runtime::make;
using runtime::Ref;

// Fills a real details window from made-up monsters and checks its layout numbers, texts and
// tweens. The monster helper builds a definition, puts it in the shared MONSTERS list and returns
// a Monster made from its id; a test may then alter the definition or the monster before
// setMonster, which lays the window out from them. The list is static, so what a test adds stays
// until TearDown clears it. The last test also steps through frames, because the slide and the
// fade take time.
class EnemyDetailsTest : public HudFixture {
protected:
    // Monsters are given this tile's address, so it is a fixture member that outlives those a test
    // creates.
    game::Tile tile{3, 4};
    void TearDown() override {
        MonsterData::MONSTERS.clear();
        HudFixture::TearDown();
    }
    // A monster of a definition of its own whose idle picture is picW x picH.
    Ref<Monster> monster(int id, int picW = 32, int picH = 32, const char* name = "Rat") {
        auto data = make<MonsterData>(name, id);
        data->idleAnim = make<game::Anim>(0, 0, picW, picH, 4);
        data->maxHP = 100;
        data->attack = 12;
        data->defense = 5;
        data->gold = 7;
        data->exp = 3;
        data->weak = 0;
        // Must come before the Monster is made: the constructor gets only the id, so the
        // definition has to be in the list by then.
        MonsterData::MONSTERS.push_back(data);
        auto m = make<Monster>(&tile, id);
        m->isBoss = false;
        return m;
    }
    // Reads six rows from the pointer, so the caller must pass an array at least that long. A
    // hidden row gives -1 and a visible one its y, so one comparison checks both which rows show
    // and where they stand.
    static std::vector<int> shownRows(const Ref<framework::Sprite>* rows) {
        std::vector<int> ys;
        for (int k = 0; k < 6; ++k) ys.push_back(rows[k]->get_visible() ? static_cast<int>(rows[k]->get_y()) : -1);
        return ys;
    }
};

TEST_F(EnemyDetailsTest, TheWindowFitsItsContent) {
    auto win = make<EnemyDetailsWindow>();
    EXPECT_EQ(win->winWidth, 200);
    EXPECT_EQ(win->winHeight, 100);
    EXPECT_FALSE(win->showing);
    struct Case {
        const char* what;
        int picW, picH;
        bool boss;
        int width, height;
    } cases[] = {
        // Combat column at max(picH + 16, 56); no elements: + 54 for the weakness box, + 10 frame.
        {"small picture", 32, 32, false, 180, 56 + 54 + 10},
        {"tall picture", 32, 60, false, 180, 76 + 54 + 10},
        {"boss", 32, 32, true, 180, 56 + 18 + 54 + 10},
        {"20-wide picture: name column at 40, raised to the combat column", 20, 32, false, 180, 120},
    };
    // Raised before each use, so every monster here has a definition of its own and no case can
    // pick up an earlier picture size.
    int id = 9000;
    for (const Case& c : cases) {
        auto m = monster(++id, c.picW, c.picH);
        m->isBoss = c.boss;
        win->setMonster(m);
        EXPECT_EQ(win->winWidth, c.width) << c.what;
        EXPECT_EQ(win->winHeight, c.height) << c.what;
        EXPECT_EQ(win->bossText->get_visible(), c.boss) << c.what;
        EXPECT_EQ(win->basicDetailsHolder->get_x(), c.picW + 20) << c.what;
    }
    // A long name widens the window: 40 + name width + 10.
    auto named = monster(++id, 20, 32, "Rat");
    // Changed after the monster is made but before setMonster, which is when the window takes the
    // name in.
    named->data->name = "A Very Long Monster Name Indeed For Sure";
    win->setMonster(named);
    // Guards the next check: 40 + 130 + 10 is 180, the width of the cases above, so only a name
    // wider than 130 shows that the name sets the width.
    EXPECT_GT(win->nameText->textWidth, 130);
    EXPECT_EQ(win->winWidth, 40 + win->nameText->textWidth + 10);
    EXPECT_EQ(win->attackText->get_text().toText(), "12");
    EXPECT_EQ(win->defenseText->get_text().toText(), "5");
    EXPECT_EQ(win->goldText->get_text().toText(), "7");
    EXPECT_EQ(win->expText->get_text().toText(), "3");
    EXPECT_EQ(win->expHolder->get_x(), win->goldText->textWidth + 30);
    EXPECT_TRUE(win->weaknessNoneText->get_visible());
    EXPECT_FALSE(win->weaknessIcon->get_visible());
}

TEST_F(EnemyDetailsTest, ElementRowsStackPerColumnAndUnknownAttacksShowQuestionMarks) {
    auto win = make<EnemyDetailsWindow>();
    auto m = monster(1200);
    auto& d = *m->data;
    d.attFire = 4;
    d.attWind = -1;
    d.attLight = 9;
    d.defIce = -1;
    d.weak = game::Element::TYPE_WIND;
    win->setMonster(m);
    // Fire, ice, earth, wind, dark, light.
    EXPECT_EQ(shownRows(win->attHolders), (std::vector<int>{26, -1, -1, 52, -1, 78}));
    EXPECT_EQ(shownRows(win->defHolders), (std::vector<int>{-1, 26, -1, -1, -1, -1}));
    EXPECT_EQ(win->attTexts[0]->get_text().toText(), "4");
    EXPECT_EQ(win->attTexts[3]->get_text().toText(), "??");
    EXPECT_EQ(win->defTexts[1]->get_text().toText(), "-1");
    // Three attack rows: 56 + 3 x 26 + 26 - 5 = 155 beats the weakness box's 110.
    EXPECT_EQ(win->winHeight, 155 + 10);
    EXPECT_FALSE(win->weaknessNoneText->get_visible());
    ASSERT_TRUE(win->weaknessIcon->get_visible());
    auto cell = win->weaknessIcon->get_scrollRect();
    EXPECT_EQ(std::vector<double>({cell->x, cell->y, cell->width, cell->height}), (std::vector<double>{0, 20, 19, 20}));
    EXPECT_EQ(win->combatStatsHolder->get_x(), 10);
    EXPECT_EQ(win->weaknessHolder->get_x(), 120);
}

TEST_F(EnemyDetailsTest, ShowingAMonsterRecordsItOnceInAscendingOrder) {
    auto win = make<EnemyDetailsWindow>();
    // Starts with a gap so that order matters: 2000 has to go between the two, then 500 in front
    // of them all.
    GameData::bestiaryMonsterIDs = {1000, 3000};
    win->setMonster(monster(2000));
    win->setMonster(monster(500));
    // A second monster of an id already recorded, which must leave the list unchanged. It is made
    // directly because the helper would add another definition for 2000.
    win->setMonster(make<Monster>(&tile, 2000));
    EXPECT_EQ(GameData::bestiaryMonsterIDs, (std::vector<int>{500, 1000, 2000, 3000}));
}

TEST_F(EnemyDetailsTest, TheDemonShowsItsFixedPortrait) {
    auto win = make<EnemyDetailsWindow>();
    // The 80 x 80 idle picture is a decoy. Laid out from it, the name column would be at 80 + 20 =
    // 100 and the combat column at 80 + 16 = 96; the 56 and 73 expected below come from a 36 x 57
    // portrait instead.
    auto demon = monster(MonsterData::DEMON_ID, 80, 80, "Demon");
    win->setMonster(demon);
    EXPECT_EQ(win->monsterPic->anim.get(), nullptr);
    EXPECT_EQ(win->monsterPic->bmd.get(), framework::Assets::getBitmapData("assets/ui/demonDetailsPic.png").get());
    EXPECT_EQ(win->basicDetailsHolder->get_x(), 36 + 20);
    EXPECT_EQ(win->combatStatsHolder->get_y(), 57 + 16);
}

TEST_F(EnemyDetailsTest, TheHPBarFlashesTheLossOnly) {
    auto win = make<EnemyDetailsWindow>();
    auto m = monster(1300);
    win->setMonster(m);
    auto& bar = *win->hpBar;
    EXPECT_EQ(bar.barWidth, 91);
    EXPECT_EQ(bar.barHeight, 4);
    EXPECT_EQ(bar.stuff->get_scrollRect()->width, 91);
    EXPECT_NE(bar.whiteBitmap->get_parent().get(), &bar) << "filled without a flash";
    m->hp = 50;
    // The argument is the change, not the new value, so the test lowers hp itself first. Half of
    // 91 is 45.5, shown as a fill 46 wide; the white piece is also 46 wide but starts at 45, so it
    // ends exactly at 91 and overlaps the fill by one pixel.
    win->updateHP(-50);
    EXPECT_EQ(bar.stuff->get_scrollRect()->width, 46);
    EXPECT_EQ(bar.whiteBitmap->get_parent().get(), &bar);
    EXPECT_EQ(bar.whiteBitmap->get_width(), 46);
    EXPECT_EQ(bar.whiteBitmap->get_x(), 45);
    auto picture = bar.stuff->get_bitmapData();
    // Column 10 lies well inside the 46 pixels still filled; the rows sampled differ in shade from
    // top to bottom.
    EXPECT_EQ(static_cast<uint32_t>(picture->getPixel32(10, 0)), 0xFFD40000u);
    EXPECT_EQ(static_cast<uint32_t>(picture->getPixel32(10, 1)), 0xFFF82D2Du);
    EXPECT_EQ(static_cast<uint32_t>(picture->getPixel32(10, 3)), 0xFF9B000Au);
}

TEST_F(EnemyDetailsTest, ShowSlidesInAndHideFadesOutOnce) {
    auto win = make<EnemyDetailsWindow>();
    win->setMonster(monster(1400));
    win->set_x(-EnemyDetailsWindow::WIDTH);
    win->set_alpha(0);
    win->show();
    EXPECT_TRUE(win->showing);
    // No frame has run since show, so x is still at the start of the slide, while the alpha has
    // already jumped to 1.
    EXPECT_EQ(win->get_x(), -200);
    EXPECT_EQ(win->get_alpha(), 1);
    const int frames = framesUntil([&] { return win->get_x() == 5; });
    EXPECT_NEAR(frames, 30, 1) << "a half-second slide";
    win->hide();
    // The flag drops at once, before the fade has run a single frame.
    EXPECT_FALSE(win->showing);
    ASSERT_TRUE(runTweensUntil([&] { return win->get_alpha() == 0; }));
    EXPECT_EQ(win->get_x(), 5) << "it stays where it was, transparent";
    // A value that is neither end of the fade: had the second hide started a tween, the one frame
    // stepped by hand below would move the alpha off 0.7.
    win->set_alpha(0.7);
    win->hide();
    tween::SimpleActuator::stage_onEnterFrame(runtime::make<framework::Event>("enterFrame"));
    EXPECT_EQ(win->get_alpha(), 0.7) << "hiding a hidden window does nothing";
}
