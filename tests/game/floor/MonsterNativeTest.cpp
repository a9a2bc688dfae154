// The monster on the map: the definition chosen by floor or id, its layout (shadow, idle and
// attack sprites, ground point, flying height), the battle pose and mirroring, and the death that
// frees the tile at once and removes the monster when the splat ends.
#include "game/floor/Monster.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/MapData.h"
#include "game/floor/MapStateLink.h"
#include "game/floor/Tile.h"
#include "game/floor/TiledMap.h"
#include "game/core/BMDCache.h"
#include "tests/game/floor/FakeMapStateLink.h"
#include "tests/game/kit/KitFixture.h"

using game::Anim;
using game::G;
using game::GameData;
using game::MapData;
using game::Monster;
using game::MonsterData;
using runtime::make;
using runtime::Ref;

namespace {

// Gives a test the real monster table and a blank 32 by 32 floor. Tests build monsters straight
// from a tile, or through place() when the floor has to hold them, and definitions from
// synthetic() join the same shared table.
class MonsterTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        MonsterData::createMonsters();
        auto blank = make<game::TiledMap>(32, 32, std::vector<Ref<game::TiledTileset>>{},
                                          std::vector<Ref<game::TiledLayer>>{}, std::vector<Ref<game::RainRect>>{});
        floor = make<MapData>(nullptr, blank);
        // The link gets a plain pointer, so the fixture's own reference must keep the floor alive
        // while a monster may still call the link.
        link.floor = floor.get();
    }
    void TearDown() override {
        // The table, the floor number and the random source are static and outlive the fixture.
        // Left alone, synthetic definitions or a fixed draw would reach the next test.
        MonsterData::MONSTERS.clear();
        GameData::currentFloor = 0;
        game::FloorRandom::setSource({});
        KitFixture::TearDown();
    }

    // A monster on tile (x, y), placed as the floor places it.
    Ref<Monster> place(int x, int y, int id = -1, bool boss = false) {
        // With id -1 the current floor decides the kind. Any other id must already be in the
        // table, so synthetic() comes first.
        auto m = make<Monster>(floor->tiles[x][y].get(), id, boss);
        // Cleared so that the tile's passability after a death depends on the monster having left
        // it, not on a wall.
        floor->tiles[x][y]->wall = false;
        floor->tiles[x][y]->tObj = m;
        floor->tileObjects.push_back(m);
        // Set before explode(), whose sound the death test reads back from this link.
        m->mapState = &link;
        return m;
    }
    // A definition of its own: a 40 x 30 attack cell whose ground point is (12, 26).
    Ref<MonsterData> synthetic(int id, bool flying) {
        auto d = make<MonsterData>("Bat", id);
        // Floors 500 to 501 lie far from the floors the tests set, so this definition stays out of
        // their random draws and is reached by id.
        d->minFloor = 500;
        d->maxFloor = 501;
        d->frameWidth = 32;
        d->frameHeight = 32;
        d->idleAnim = make<Anim>(0, 0, 32, 32, 4);
        d->attackFrameWidth = 40;
        d->attackFrameHeight = 30;
        d->attackAnim = make<Anim>(40, 0, 40, 30, 3, false);
        d->attackIdleAnim = make<Anim>(0, 0, 40, 30, 1, false);
        // Off the centre of the 40 pixel cell on purpose: mirrored, 12 becomes 40 - 12 = 28, so a
        // missing flip shows in the numbers.
        d->groundPoint = make<framework::Point>(12, 26);
        d->shadowBMD = game::BMDCache::SHADOW_M;
        d->idleShadOffsetX = 1;
        d->idleShadOffsetY = 2;
        d->attackShadOffsetX = 5;
        d->flying = flying;
        MonsterData::MONSTERS.push_back(d);
        return d;
    }
    // The pose is told by which sprite is a child of the monster; the other one is detached, not
    // merely hidden.
    static bool showing(Monster& m, const Ref<framework::DisplayObject>& child) {
        return child->get_parent().get() == &m;
    }

    Ref<MapData> floor;
    FakeMapStateLink link;
};

}  // namespace

TEST_F(MonsterTest, RandomMonstersComeFromTheFloorsRangeAndNeverAreItsBoss) {
    GameData::currentFloor = 25;
    std::set<int> kinds;
    for (int i = 0; i < 40; ++i) {
        const double r = i / 40.0;
        // A constant source: i = 10 makes each draw 0.25, and the 40 passes sweep from 0 to 0.975.
        game::FloorRandom::setSource([r] { return r; });
        auto m = make<Monster>(floor->tiles[1][1].get());
        ASSERT_TRUE(m->data);
        EXPECT_NE(m->data->id, Monster::GIANT_SPIDER_ID);
        EXPECT_LE(m->data->minFloor, 25);
        EXPECT_GE(m->data->maxFloor, 25);
        EXPECT_FALSE(m->isBoss);
        EXPECT_EQ(m->hp, m->data->maxHP);
        kinds.insert(m->data->id);
    }
    EXPECT_GT(kinds.size(), 1u);
    // The draw picks by index in table order: the first and the last candidate.
    std::vector<int> candidates;
    // The expected pool leaves out definitions whose first and last floor are the same, as the
    // random draw must too.
    for (const auto& d : MonsterData::MONSTERS)
        if (d->minFloor <= 25 && 25 <= d->maxFloor && d->minFloor != d->maxFloor) candidates.push_back(d->id);
    game::FloorRandom::setSource([] { return 0.0; });
    EXPECT_EQ(make<Monster>(floor->tiles[1][1].get())->data->id, candidates.front());
    // Just below 1, the top of the range: with 5 candidates 0.999999 * 5 truncates to 4, the last
    // index.
    game::FloorRandom::setSource([] { return 0.999999; });
    EXPECT_EQ(make<Monster>(floor->tiles[1][1].get())->data->id, candidates.back());

    // The boss placement makes the floor's boss.
    auto boss = make<Monster>(floor->tiles[2][2].get(), -1, true);
    EXPECT_EQ(boss->data->id, Monster::GIANT_SPIDER_ID);
    EXPECT_TRUE(boss->isBoss);
}

TEST_F(MonsterTest, ByIdTheDefinitionDecidesWhetherItIsABoss) {
    GameData::currentFloor = 3;
    struct Case {
        int id;
        bool bossFlag;
        bool isBoss;
    };
    // The first and last cases contradict the flag passed in, which shows that it is ignored once
    // an id is given.
    const Case cases[] = {{Monster::YETI_ID, false, true},
                          {MonsterData::DEMON_ID, true, true},
                          {MonsterData::MONSTERS.front()->id, true, false}};
    for (const Case& c : cases) {
        auto m = make<Monster>(floor->tiles[1][1].get(), c.id, c.bossFlag);
        EXPECT_EQ(m->data->id, c.id);
        EXPECT_EQ(m->isBoss, c.isBoss) << c.id;
        EXPECT_EQ(m->hp, m->data->maxHP);
        EXPECT_EQ(m->objType, game::TileObject::TYPE_MONSTER);
        EXPECT_TRUE(m->walkable);
    }
}

TEST_F(MonsterTest, LayoutStandsOnTheTilesReferencePointAndFlyersHover) {
    // The two definitions differ in id and flying alone, so any difference in layout comes from
    // the hovering.
    synthetic(90001, false);
    synthetic(90002, true);
    auto walker = place(4, 6, 90001);
    auto flyer = place(5, 6, 90002);
    EXPECT_EQ(walker->get_x(), 4 * 32);
    EXPECT_EQ(walker->get_y(), 6 * 32);
    // Shadow (32 x 9) centred on (16, 21) plus its offsets, under the idle sprite.
    EXPECT_EQ(walker->shadow->get_x(), 16 - 16 + 1);
    EXPECT_EQ(walker->shadow->get_y(), 21 - 4.5 + 2);
    EXPECT_LT(walker->getChildIndex(walker->shadow), walker->getChildIndex(walker->animSprite));
    EXPECT_EQ(walker->animSprite->get_x(), 0);
    // The sprite's foot sinks 6% of its height below the reference line at 21: 21 - 32 + 1.92 =
    // -9.08.
    EXPECT_DOUBLE_EQ(walker->animSprite->get_y(), 21 - 32 + 32 * 0.06);
    EXPECT_EQ(walker->attackSpriteX, 16 - 12);
    // Mirrored, the ground point is 28 from the cell's left edge, so the sprite starts at 16 - 28
    // = -12 to keep that point on x 16.
    EXPECT_EQ(walker->attackSpriteXFlipped, 16 - (40 - 12));
    EXPECT_EQ(walker->attackSprite->get_x(), 4);
    EXPECT_DOUBLE_EQ(walker->attackSprite->get_y(), 21 - 30 + 30 * 0.06);
    EXPECT_FALSE(showing(*walker, walker->attackSprite));
    // The monster's ground point is in its own coordinates, the sprite's position plus the
    // definition's point, here (16, 18.8).
    EXPECT_DOUBLE_EQ(walker->groundPoint->x, 4 + 12);
    EXPECT_DOUBLE_EQ(walker->groundPoint->y, walker->attackSprite->get_y() + 26);
    EXPECT_DOUBLE_EQ(walker->idleOriginY, walker->animSprite->get_y());
    EXPECT_FALSE(walker->get_mouseEnabled());

    // The checks below use a literal 8, so a changed height stops the test here first.
    ASSERT_EQ(Monster::FLY_HEIGHT, 8);
    EXPECT_DOUBLE_EQ(flyer->animSprite->get_y(), walker->animSprite->get_y() - 8);
    EXPECT_DOUBLE_EQ(flyer->attackSprite->get_y(), walker->attackSprite->get_y() - 8);
    EXPECT_DOUBLE_EQ(flyer->attackOriginY, walker->attackOriginY - 8);
    walker->explode();
    flyer->explode();
    EXPECT_DOUBLE_EQ(flyer->explosion->get_y(), walker->explosion->get_y() - 8);
    EXPECT_DOUBLE_EQ(walker->explosion->get_x(), 12 - 16);
    EXPECT_DOUBLE_EQ(walker->explosion->get_y(), 30 * 0.2 - 16);
}

TEST_F(MonsterTest, BattlePoseSwapsSpritesMovesTheShadowAndMirrorsTheGroundPoint) {
    synthetic(90003, false);
    auto m = place(3, 3, 90003);
    // The resting place, 1 here. Battle moves it to 6, or to -4 when mirrored, and going idle must
    // bring it back exactly, or the shadow would drift from fight to fight.
    const double shadowX = m->shadow->get_x();
    m->setToAttack();
    EXPECT_TRUE(m->inBattle);
    EXPECT_TRUE(showing(*m, m->attackSprite));
    EXPECT_FALSE(showing(*m, m->animSprite));
    EXPECT_EQ(m->shadow->get_x(), shadowX + 5);
    // In battle only the attack sprite animates.
    m->attackSprite->setNewAnim(m->data->attackAnim);
    const int idleFrame = m->animSprite->frame;
    for (int i = 0; i < 6; ++i) {
        // No game loop runs here, so the test advances the frame counter itself before each
        // update.
        ++G::frameCount;
        m->update();
    }
    EXPECT_GT(m->attackSprite->frame, 1);
    EXPECT_EQ(m->animSprite->frame, idleFrame);
    m->setToIdle();
    EXPECT_FALSE(m->inBattle);
    EXPECT_TRUE(showing(*m, m->animSprite));
    EXPECT_FALSE(showing(*m, m->attackSprite));
    EXPECT_EQ(m->shadow->get_x(), shadowX);

    // Facing a hero on the right: mirrored, the ground point moves to the other side of the cell.
    m->setAttackSpriteFlip(true);
    EXPECT_TRUE(m->attackSprite->flipped);
    EXPECT_EQ(m->attackSprite->get_x(), m->attackSpriteXFlipped);
    EXPECT_DOUBLE_EQ(m->groundPoint->x - m->attackSprite->get_x(), 28);
    // Still 16, since -12 + 28 equals 4 + 12: turning round does not move the monster off its
    // spot.
    EXPECT_DOUBLE_EQ(m->groundPoint->x, 16);
    m->setToAttack();
    EXPECT_EQ(m->shadow->get_x(), shadowX - 5);
    m->setToIdle();
    EXPECT_EQ(m->shadow->get_x(), shadowX);
    m->setAttackSpriteFlip(false);
    EXPECT_EQ(m->attackSprite->get_x(), m->attackSpriteX);
    EXPECT_DOUBLE_EQ(m->groundPoint->x - m->attackSprite->get_x(), 12);
}

TEST_F(MonsterTest, TheDeathFreesTheTileAtOnceAndRemovesTheMonsterAfterTheSplat) {
    GameData::currentFloor = 4;
    auto m = place(6, 7);
    // A bystander, to show that the removal takes the dying monster and leaves its neighbour in
    // the list.
    auto keep = place(8, 7);
    auto holder = make<framework::Sprite>();
    holder->addChild(m);
    m->setToAttack();
    // Health is left above zero: explode() does not wait for it to run out.
    m->hp = 3;
    m->explode();
    EXPECT_TRUE(m->exploding);
    EXPECT_EQ(floor->tiles[6][7]->tObj, nullptr);
    EXPECT_TRUE(floor->tiles[6][7]->isPassable());
    EXPECT_FALSE(showing(*m, m->attackSprite));
    EXPECT_TRUE(showing(*m, m->explosion));
    EXPECT_EQ(m->explosion->anim, Monster::BLOOD_SPLAT_ANIM);
    EXPECT_EQ(link.sounds, std::vector<std::string>{"splat"});
    EXPECT_EQ(link.found, 1);

    // Nine cells of four frames: still on the floor until the last one has shown; then the floor's
    // list let go of the last reference.
    runtime::Weak<Monster> watch(m);
    // The test's own reference must go, or the weak one would never empty and the loop would run
    // to its limit of 100.
    m = nullptr;
    int frames = 0;
    while (watch && frames < 100) {
        ASSERT_EQ(floor->tileObjects.size(), 2u);
        ASSERT_EQ(holder->get_numChildren(), 1);
        ++G::frameCount;
        // The last update may destroy the monster, so it is fetched afresh each turn and not
        // touched after the call.
        watch.get()->update();
        ++frames;
    }
    // 9 cells * 4 frames = 36; the upper bound leaves four frames of slack for where the count
    // starts and ends.
    EXPECT_GE(frames, 36);
    EXPECT_LE(frames, 40);
    EXPECT_EQ(holder->get_numChildren(), 0);
    ASSERT_EQ(floor->tileObjects.size(), 1u);
    EXPECT_EQ(floor->tileObjects[0], keep);
}
