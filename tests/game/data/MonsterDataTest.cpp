// Monster definitions: the embedded monster table, the reading rules on small tables, and
// new-game-plus scaling.
#include <climits>

#include "tests/game/shell/GameFixture.h"
#include "game/data/Element.h"
#include "game/floor/Monster.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/core/BMDCache.h"
#include "game/shell/DefaultAssetLibrary.h"
#include "platform/runtime/Thrown.h"

using game::BMDCache;
using game::Element;
using game::MonsterData;
using runtime::Ref;

// The fixture loads the bitmap cache for each test, and the tests then fill the static table
// MonsterData::MONSTERS in one of two ways. createMonsters reads the embedded table, while read
// and one build a small XML text and pass it to readMonsters. Either way the old entries are
// replaced, so a test can read many tables in turn. New-game-plus scaling then changes the entries
// in place, which means that a monster fetched before the scaling shows the scaled numbers.
class MonsterDataTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The sheet is embedded before BMDCache::load runs, because the shadow tests need a bitmap
        // behind each SHADOW_ name they compare with.
        embed("assets/x2/misc/shadows.png", "shadow sheet", 32, 64);
        BMDCache::load();
    }
    void TearDown() override {
        // MONSTERS is static and outlives the fixture object, so it is emptied here; otherwise the
        // next test would start with this test's monsters.
        MonsterData::MONSTERS.clear();
        GameFixture::TearDown();
    }

    // Reads a table of the given monster elements.
    static const MonsterData::List& read(const std::string& monsters) {
        // The argument goes inside a data root, so it may hold several elements, plain text or
        // comments. The returned reference is the live table itself: the next read changes what it
        // shows.
        MonsterData::readMonsters("test.xml", "<?xml version=\"1.0\"?>\n<data>" + monsters + "</data>");
        return MonsterData::MONSTERS;
    }
    static Ref<MonsterData> one(const std::string& attributes) {
        const auto& list = read("<monster " + attributes + "/>");
        // Null unless the read left exactly one monster. Calling this repeatedly therefore also
        // depends on each read replacing the previous table.
        return list.size() == 1 ? list[0] : nullptr;
    }
    static Ref<MonsterData> named(const std::string& name) {
        // Searches in table order, so the first monster of that name is returned, and null when
        // there is none.
        for (const auto& m : MonsterData::MONSTERS)
            if (m->name == name.c_str()) return m;
        return nullptr;
    }
    // Besides the arguments this demands no back-and-forth play and no pause, so an animation that
    // has either must be checked field by field. The ASSERT on a null animation leaves only this
    // helper; the calling test carries on.
    static void expectAnim(const MonsterData::AnimRef& a, int x, int y, int w, int h, int frames, bool loop, int step) {
        ASSERT_TRUE(a);
        EXPECT_EQ(a->startX, x);
        EXPECT_EQ(a->startY, y);
        EXPECT_EQ(a->width, w);
        EXPECT_EQ(a->height, h);
        EXPECT_EQ(a->frames, frames);
        EXPECT_EQ(a->loop, loop);
        EXPECT_EQ(a->frameStep, step);
        EXPECT_FALSE(a->backAndForth);
        EXPECT_EQ(a->pauseFrames, 0);
    }
};

TEST_F(MonsterDataTest, TheTableHolds45MonstersAndReadingItAgainReplacesThem) {
    // Set to 0 first, so that the 8 expected below can only come from createMonsters.
    game::Monster::FLY_HEIGHT = 0;
    MonsterData::createMonsters();
    ASSERT_EQ(MonsterData::MONSTERS.size(), 45u);
    // Holding this reference keeps the first object in being, so the monster created by the second
    // read cannot reuse its address and the pointer comparison below is meaningful.
    Ref<MonsterData> firstRat = MonsterData::MONSTERS[0];
    MonsterData::createMonsters();
    ASSERT_EQ(MonsterData::MONSTERS.size(), 45u);
    EXPECT_NE(MonsterData::MONSTERS[0].get(), firstRat.get());
    EXPECT_EQ(game::Monster::FLY_HEIGHT, 8);

    auto wyvern = named("Wyvern");
    ASSERT_TRUE(wyvern);
    EXPECT_EQ(wyvern->drops, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(wyvern->dropChances, (std::vector<int>{3, 2, 1}));
    // A monster without drops has two empty lists, not lists holding a single 0.
    EXPECT_TRUE(named("Bat")->drops.empty());
    EXPECT_TRUE(named("Bat")->dropChances.empty());

    auto yeti = MonsterData::findDataWithID(2150);
    ASSERT_TRUE(yeti);
    EXPECT_EQ(yeti->name, "Yeti");
    EXPECT_EQ(yeti->minFloor, 50);
    EXPECT_EQ(yeti->maxFloor, 50);
    // The id has to match exactly: 2150 is found, its neighbour 2151 gives null.
    EXPECT_FALSE(MonsterData::findDataWithID(2151));

    auto rat = MonsterData::findDataWithID(0);
    EXPECT_EQ(rat->maxHP, 12);
    EXPECT_EQ(rat->weak, Element::TYPE_FIRE);
    EXPECT_TRUE(rat->bleed);
    EXPECT_FALSE(named("Angry Shroom")->bleed);

    // The sorcerer's gold and experience are left empty.
    auto sorcerer = MonsterData::findDataWithID(3300);
    EXPECT_EQ(sorcerer->gold, 0);
    EXPECT_EQ(sorcerer->exp, 0);
    EXPECT_TRUE(sorcerer->randomAtack);

    // The two spiders have no shadow; the others one of the six sizes.
    for (const auto& m : MonsterData::MONSTERS) {
        // The monster with DEMON_ID belongs to the shadowless ones too. Comparing two booleans
        // checks both directions: those named here must have SHADOW_NONE, and the rest must have
        // something else.
        bool none = m->name == "Spider" || m->name == "Blood Spider" || m->id == game::MonsterData::DEMON_ID;
        EXPECT_EQ(m->shadowBMD == BMDCache::SHADOW_NONE, none) << m->name.str();
    }
}

TEST_F(MonsterDataTest, TheSummonedHasNoPictureOfItsOwn) {
    MonsterData::createMonsters();
    auto demon = MonsterData::findDataWithID(game::MonsterData::DEMON_ID);
    ASSERT_TRUE(demon);
    EXPECT_EQ(demon->name, "The Summoned");
    EXPECT_EQ(demon->maxHP, 15000);
    // Both pictures are the shared bitmap from the cache, yet the frame sizes stay 32 by 32, so
    // sizes are not taken from the bitmap.
    EXPECT_EQ(demon->bmd, BMDCache::invisPixel);
    EXPECT_EQ(demon->attackBMD, BMDCache::invisPixel);
    EXPECT_EQ(demon->frameWidth, 32);
    EXPECT_EQ(demon->frameHeight, 32);
    EXPECT_EQ(demon->attackFrameWidth, 32);
    EXPECT_EQ(demon->attackFrameHeight, 32);
    EXPECT_EQ(demon->idleAnim, MonsterData::MISSING_GRAPHIC_ANIM);
    EXPECT_EQ(demon->attackIdleAnim, MonsterData::MISSING_GRAPHIC_ANIM);
    EXPECT_EQ(demon->attackAnim, MonsterData::MISSING_GRAPHIC_ANIM);
    // The ground point lies at half the 32-pixel frame width and 4 pixels above its lower edge: 16
    // and 28.
    EXPECT_EQ(demon->groundPoint->x, 16);
    EXPECT_EQ(demon->groundPoint->y, 28);
    EXPECT_EQ(demon->shadowBMD, BMDCache::SHADOW_NONE);
    // The animation shared by all three roles is a single 1 by 1 frame at the origin that does not
    // loop.
    expectAnim(MonsterData::MISSING_GRAPHIC_ANIM, 0, 0, 1, 1, 1, false, 3);
}

TEST_F(MonsterDataTest, EveryPictureAndSoundTheTableNamesIsAnAsset) {
    MonsterData::createMonsters();
    std::set<std::string> ids;
    // The ids are gathered into a set once, so the loop below can test three paths for each
    // monster by plain lookup.
    for (const auto& e : game::DefaultAssetLibrary::embedded()) ids.insert(e.id);
    for (const auto& m : MonsterData::MONSTERS) {
        // This monster uses the shared bitmap instead of strips named after it, so there are no
        // files to look for.
        if (m->id == game::MonsterData::DEMON_ID) continue;
        std::string stem = m->name.str();
        // File names are the monster's name without its spaces: "Angry Shroom" must have
        // AngryShroomIdle.png and AngryShroomAttack.png. Renaming a monster in the table therefore
        // means renaming its pictures.
        std::erase(stem, ' ');
        EXPECT_TRUE(ids.count("assets/x2/monsters/" + stem + "Idle.png")) << stem;
        EXPECT_TRUE(ids.count("assets/x2/monsters/" + stem + "Attack.png")) << stem;
        // A null sound ends the test here, before its text is used to build a path.
        ASSERT_FALSE(m->attackSound.isNull()) << stem;
        EXPECT_TRUE(ids.count("assets/audio/oggs/" + m->attackSound.str() + ".ogg")) << m->attackSound.str();
    }
}

TEST_F(MonsterDataTest, AttributesAreReadByTheTableRules) {
    // Numbers take the leading part that can be read: "4x" gives 4 and " +9" gives 9, while "" and
    // "abc" give 0. Texts and flags are compared exactly, so "Fire" is no weakness and "True" does
    // not make a flyer.
    auto m = one(R"(name="Bat" id="7" hp="-12" att="" def="4x" gold="abc" exp=" +9" defIce="30" attDark="-1"
                    weak="Fire" flying="True" stationary="true" attSound="chomp")");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, 7);
    EXPECT_EQ(m->maxHP, -12);
    EXPECT_EQ(m->attack, 0);
    EXPECT_EQ(m->defense, 4);
    EXPECT_EQ(m->gold, 0);
    EXPECT_EQ(m->exp, 9);
    EXPECT_EQ(m->defIce, 30);
    EXPECT_EQ(m->attDark, -1);
    // The min attribute is absent here, and an absent number reads as 0.
    EXPECT_EQ(m->minFloor, 0);
    EXPECT_EQ(m->weak, Element::TYPE_NONE);
    EXPECT_FALSE(m->flying);
    EXPECT_TRUE(m->stationary);
    EXPECT_EQ(m->attackSound, "chomp");
    // Without the attribute the sound is a null string, which differs from an empty one.
    EXPECT_TRUE(one(R"(name="A" id="1")")->attackSound.isNull());

    // This flag works the other way round from flying and stationary: a monster bleeds unless the
    // text is exactly "false". Absent, empty, "False" and "no" all leave it bleeding.
    struct Bleed {
        const char* attribute;
        bool bleeds;
    };
    for (const Bleed& b : {Bleed{R"(bleed="false")", false}, Bleed{R"(bleed="False")", true},
                           Bleed{R"(bleed="")", true}, Bleed{"", true}, Bleed{R"(bleed="no")", true}})
        EXPECT_EQ(one(std::string(R"(name="A" id="1" )") + b.attribute)->bleed, b.bleeds) << b.attribute;

    // Every child element is a monster, whatever its tag; comments and text are skipped.
    const auto& list = read(R"(<monster name="A" id="1"/><!-- a note -->text<beast name="B" id="2"/>)");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->name, "B");
}

TEST_F(MonsterDataTest, DropListsAreSplitAtCommas) {
    // Each piece is read like a number attribute, so "x" becomes 0 and keeps its place, leaving 15
    // third. The two lists are read independently and may differ in length: here three drops and
    // one chance.
    auto m = one(R"(name="A" id="1" drops="5,x,15" dropChances="3")");
    EXPECT_EQ(m->drops, (std::vector<int>{5, 0, 15}));
    EXPECT_EQ(m->dropChances, (std::vector<int>{3}));
    m = one(R"(name="A" id="1")");
    EXPECT_TRUE(m->drops.empty());
    EXPECT_TRUE(m->dropChances.empty());
}

TEST_F(MonsterDataTest, WeaknessTexts) {
    struct Case {
        // Held as a runtime::String so that a row can carry null as well as an empty text; both
        // must give TYPE_NONE.
        runtime::String text;
        int type;
    };
    for (const Case& c : {Case{"fire", Element::TYPE_FIRE}, Case{"ice", Element::TYPE_ICE},
                          Case{"earth", Element::TYPE_EARTH}, Case{"wind", Element::TYPE_WIND},
                          Case{"dark", Element::TYPE_DARK}, Case{"light", Element::TYPE_LIGHT},
                          Case{"Fire", Element::TYPE_NONE}, Case{"", Element::TYPE_NONE},
                          Case{nullptr, Element::TYPE_NONE}})
        EXPECT_EQ(MonsterData::getWeaknessType(c.text), c.type) << c.text.toText();
}

TEST_F(MonsterDataTest, AnimationsOfOrdinaryFlyingAndPosedMonsters) {
    // The strip's first cell is the pose; the attack starts one cell in. Steps default to 3.
    auto m = one(R"(name="A" id="1" width="40" height="36" attWidth="56" attHeight="40" idleFrames="4"
                    backAndForth="true" pauseFrames="5" attFrames="6" groundX="30" groundY="38")");
    ASSERT_TRUE(m->idleAnim);
    // The idle animation is checked by hand because it plays back and forth and pauses for 5
    // frames, which expectAnim rejects.
    EXPECT_EQ(m->idleAnim->width, 40);
    EXPECT_EQ(m->idleAnim->height, 36);
    EXPECT_EQ(m->idleAnim->frames, 4);
    EXPECT_TRUE(m->idleAnim->loop);
    EXPECT_EQ(m->idleAnim->frameStep, 3);
    EXPECT_TRUE(m->idleAnim->backAndForth);
    EXPECT_EQ(m->idleAnim->pauseFrames, 5);
    // With neither flying nor attackHasIdleAnim the attack pose is one still frame at the origin.
    // The attack then begins at x = 56, one attWidth further, and runs for its 6 frames.
    expectAnim(m->attackIdleAnim, 0, 0, 56, 40, 1, false, 3);
    expectAnim(m->attackAnim, 56, 0, 56, 40, 6, false, 3);
    EXPECT_EQ(m->groundPoint->x, 30);
    EXPECT_EQ(m->groundPoint->y, 38);

    // A flyer without attIdleFrames gets a pose of 0 frames; its attack starts where it says.
    m = one(R"(name="A" id="1" width="32" height="32" attWidth="48" attHeight="32" flying="true" idleStep="8"
               attIdleStep="6" attStartX="0" attStartY="32" attFrames="6" attStep="4")");
    EXPECT_EQ(m->idleAnim->frameStep, 8);
    // The missing attIdleFrames reads as 0, hence no frames, but the pose still loops and takes
    // its own step of 6.
    expectAnim(m->attackIdleAnim, 0, 0, 48, 32, 0, true, 6);
    // The attack start is taken as given, not moved one cell in: x 0 and y 32, which is the second
    // row of cells 32 high.
    expectAnim(m->attackAnim, 0, 32, 48, 32, 6, false, 4);
    EXPECT_EQ(m->groundPoint->x, 0);

    m = one(R"(name="A" id="1" width="32" height="32" attWidth="48" attHeight="32" attackHasIdleAnim="true"
               attIdleFrames="3" attStartX="96" attFrames="2")");
    // attackHasIdleAnim gives a monster on foot the same looping pose as a flyer. Its 3 frames
    // start at 0, and the attack starts at the given 96, which is two cells of 48.
    expectAnim(m->attackIdleAnim, 0, 0, 48, 32, 3, true, 3);
    expectAnim(m->attackAnim, 96, 0, 48, 32, 2, false, 3);
}

TEST_F(MonsterDataTest, ShadowsAndEffectsByName) {
    struct Shadow {
        const char* size;
        // Refers to the cache's own variable; the rows are built inside the test, after SetUp has
        // loaded the cache.
        const BMDCache::BMD& bmd;
    };
    for (const Shadow& s : {Shadow{"xs", BMDCache::SHADOW_XS}, Shadow{"s", BMDCache::SHADOW_S},
                            Shadow{"m", BMDCache::SHADOW_M}, Shadow{"l", BMDCache::SHADOW_L},
                            Shadow{"xl", BMDCache::SHADOW_XL}, Shadow{"xxl", BMDCache::SHADOW_XXL},
                            Shadow{"XL", BMDCache::SHADOW_NONE}, Shadow{"", BMDCache::SHADOW_NONE}}) {
        // Guards the comparison below, where two null bitmaps would count as equal. It holds for
        // SHADOW_NONE as well, which is a real bitmap and not null.
        ASSERT_TRUE(s.bmd);
        EXPECT_EQ(one(std::string(R"(name="A" id="1" shad=")") + s.size + "\"")->shadowBMD, s.bmd) << s.size;
    }
    // If two sizes shared one bitmap, the rows above could not tell a mixed-up name from the right
    // one.
    EXPECT_NE(BMDCache::SHADOW_L, BMDCache::SHADOW_XL);
    // A monster without a picture gets its shadow all the same.
    EXPECT_EQ(one(R"(name="A" id="1" shad="m")")->shadowBMD, BMDCache::SHADOW_M);

    // The effect name leads to a picture of that name among the monsters, so the picture has to be
    // embedded before the monster is read. The width of 192 shows that this one was found.
    embed("assets/x2/monsters/plasmablast.png", "plasma", 192, 48);
    auto m = one(R"(name="A" id="1" effect="plasmablast")");
    ASSERT_TRUE(m->effectBMD);
    EXPECT_EQ(m->effectBMD->get_width(), 192);
    EXPECT_FALSE(m->randomAtack);
    // "random" sets a flag instead of naming a picture. The match is exact, so "Random" below does
    // not set it and yields no picture either.
    m = one(R"(name="A" id="1" effect="random")");
    EXPECT_TRUE(m->randomAtack);
    for (const char* other : {R"(effect="Random")", R"(effect="")", ""}) {
        m = one(std::string(R"(name="A" id="1" )") + other);
        EXPECT_FALSE(m->randomAtack) << other;
        EXPECT_FALSE(m->effectBMD) << other;
        EXPECT_FALSE(m->effectAnim) << other;
    }
    // setEffect also works on a monster already read. This one came out of the loop without an
    // effect, and "firespit" gives it the bitmap kept in the cache.
    MonsterData::setEffect(m, "firespit");
    EXPECT_EQ(m->effectBMD, BMDCache::FIRE_SPIT);
}

TEST_F(MonsterDataTest, ATableThatIsNotXmlStopsWithItsPosition) {
    try {
        MonsterData::readMonsters("assets/xml/monsters.xml", "<data>\n  <monster name=\"A\"\n</data>");
        FAIL() << "no error";
    } catch (const runtime::Thrown& t) {
        std::string text = t.value().toText();
        // The message must carry the name passed to readMonsters as well as the line, so that a
        // broken table can be found from the text alone.
        EXPECT_NE(text.find("assets/xml/monsters.xml"), std::string::npos) << text;
        EXPECT_NE(text.find("line 3"), std::string::npos) << text;
    }
}

TEST_F(MonsterDataTest, NewGamePlusScalesFromTheTableNumbers) {
    // Read anew for each row, so that every count scales from the same base numbers and not from
    // the previous row's results.
    auto rat = [] {
        return one(R"(name="Rat" id="0" hp="12" att="18" def="5" gold="1" exp="2" defFire="30" attIce="-1"
                      defDark="0" weak="fire" min="1" max="4")");
    };
    struct Case {
        int n;
        int hp, att, def, gold, exp, defFire, attIce;
    };
    // A count of 0 changes nothing. The zeros in the last row are not expectations: for a count of
    // 3 only the fire defence and the ice attack are compared, and the loop skips the rest.
    for (const Case& c : {Case{0, 12, 18, 5, 1, 2, 30, -1}, Case{1, 266, 175, 47, 11, 152, 31, -1},
                          Case{2, 523, 335, 89, 21, 303, 66, -2}, Case{3, 0, 0, 0, 0, 0, 104, -5}}) {
        auto m = rat();
        MonsterData::adjustForNewGamePlus(c.n);
        EXPECT_EQ(m->defFire, c.defFire) << c.n;
        EXPECT_EQ(m->attIce, c.attIce) << c.n;
        // A resistance of 0 stays 0 at each count, while 30 grows to 31, 66 and 104, and -1 moves
        // away from zero to -2 and -5.
        EXPECT_EQ(m->defDark, 0) << c.n;
        // Floors and weakness are not scaled.
        EXPECT_EQ(m->minFloor, 1);
        EXPECT_EQ(m->weak, Element::TYPE_FIRE);
        if (c.n == 3) continue;
        EXPECT_EQ(m->maxHP, c.hp) << c.n;
        EXPECT_EQ(m->attack, c.att) << c.n;
        EXPECT_EQ(m->defense, c.def) << c.n;
        EXPECT_EQ(m->gold, c.gold) << c.n;
        EXPECT_EQ(m->exp, c.exp) << c.n;
    }

    MonsterData::createMonsters();
    MonsterData::adjustForNewGamePlus(1);
    // The growth is not one plain factor: 15000 becomes 21250, less than half as much again, while
    // the rat's 12 becomes 266.
    EXPECT_EQ(MonsterData::findDataWithID(game::MonsterData::DEMON_ID)->maxHP, 21250);
    EXPECT_EQ(MonsterData::findDataWithID(0)->maxHP, 266);
    // Reading the table again starts from its own numbers; the count is the saved one.
    MonsterData::createMonsters();
    EXPECT_EQ(MonsterData::findDataWithID(0)->maxHP, 12);
    game::GameData::newGamePlusNum = 2;
    // Without an argument the count comes from GameData::newGamePlusNum. It is put back to 0
    // straight afterwards because it is static and would reach later tests.
    MonsterData::adjustForNewGamePlus();
    game::GameData::newGamePlusNum = 0;
    EXPECT_EQ(MonsterData::findDataWithID(0)->maxHP, 523);
    MonsterData::createMonsters();

    // Past the 32-bit range the numbers stay at its end.
    MonsterData::adjustForNewGamePlus(36);
    // The limit applies to each value on its own: the demon's hit points stop at INT_MAX instead
    // of wrapping to a negative number, while the rat, starting from 12, is still below it.
    EXPECT_EQ(MonsterData::findDataWithID(game::MonsterData::DEMON_ID)->maxHP, INT_MAX);
    EXPECT_LT(MonsterData::findDataWithID(0)->maxHP, INT_MAX);
}
