// The horizontal scroller and its item and monster strips: layout, glide, drag and tap, the
// usability rule, selection callbacks and the bestiary entry geometry.
#include "KitFixture.h"
#include "KitHooks.h"
#include "engine/EngG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "game/data/MonsterData.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/BaseScroller.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/ItemScroller.h"
#include "game/kit/MonsterScroller.h"

using game::BaseScroller;
using game::BitmapSprite;
using game::GameData;
using game::Item;
using game::ItemData;
using game::ItemScroller;
using game::MonsterScroller;
using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {
// A strip of the given width with 90 pixels of scroll per entry and callbacks that do nothing, for
// tests that look at layout and movement alone.
Ref<BaseScroller> plain(int width = 600) {
    auto none = Function::of([](runtime::Value) {});
    return make<BaseScroller>(width, 108, 0.8, 0.1, 90, none, Function::of([] {}));
}
// Each entry is its own opaque 48 x 48 square. The callers keep the returned list, so they can
// read positions after handing it to a strip.
std::vector<Ref<BitmapSprite>> entries(int n) {
    std::vector<Ref<BitmapSprite>> out;
    for (int i = 0; i < n; ++i) out.push_back(make<BitmapSprite>(make<framework::BitmapData>(48, 48, false, 0xFF808080)));
    return out;
}
// The cases below pass slot 0 for equipment and leave -1 for other things. The flags go on the
// data, which belongs to this one item, so changing them does not reach another.
Ref<Item> item(int type, int slot = -1, bool usableInBattle = false, bool spell = false) {
    auto data = make<ItemData>(type, slot, "Thing");
    data->usableInBattle = usableInBattle;
    data->spell = spell;
    data->value = 10;
    return make<Item>(data, false);
}
}  // namespace

class ScrollerTest : public KitFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, so that the game state set below is not overwritten by its
        // own preparation.
        KitFixture::SetUp();
        // Usability depends on the place: in town a consumable is refused. Tests therefore start
        // in the dungeon, and the town cases switch it off themselves.
        GameData::inCave = true;
        // The caches are built before a test creates its first item icon.
        game::ItemIcon::createNameCaches();
    }
};

TEST_F(ScrollerTest, TheWorkedLayoutSqueezesTheEndsAndScrollsTheWindow) {
    auto s = plain();
    auto list = entries(20);
    s->populateScroller(list);
    // 20 entries times 90 pixels each.
    EXPECT_EQ(s->maxScrollAmount, 1800);
    EXPECT_NEAR(s->itemWindowPercent, 0.24, 1e-9);
    // Positions are cut to whole pixels, so neighbours at an even distance may appear 87 or 88
    // apart.
    auto xs = [&](int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(static_cast<int>(list[i]->get_x()));
        return out;
    };
    // Entries 0 to 4 stand 87 or 88 pixels apart. From entry 4 on they are squeezed at the right
    // end, with steps of 16, 14, 13 and 13.
    EXPECT_EQ(xs(0, 8), (std::vector<int>{143, 230, 318, 406, 493, 509, 523, 536, 549}));
    s->scrollAmount = 900;
    // Setting `scrollAmount` moves nothing by itself; this pass places the entries. Halfway along,
    // both ends are squeezed: 10, 23, 36, 49 on the left and 503, 516, 530, 543 on the right.
    s->updateItemLocations();
    EXPECT_EQ(xs(4, 16), (std::vector<int>{10, 23, 36, 49, 102, 189, 277, 365, 452, 503, 516, 530, 543}));
    EXPECT_FALSE(list[3]->get_visible()) << "pos -0.006 is off the strip";

    // Five entries fit: fixed places, fully shown; six do not.
    auto fits = entries(5);
    s->populateScroller(fits);
    EXPECT_TRUE(s->noScroll);
    // The fifth entry stands at 510, in a fixed place that does not depend on any scroll amount.
    EXPECT_EQ(fits[4]->get_x(), 90 * 5 + 60);
    EXPECT_EQ(fits[4]->get_y(), 3);
    EXPECT_EQ(fits[4]->get_alpha(), 1);
    EXPECT_TRUE(fits[4]->get_visible());
    // `populateScroller` destroys the entries it replaces. The local list still holds references,
    // which is what makes the flag readable afterwards.
    EXPECT_TRUE(list[0]->destroyed) << "the replaced list is destroyed";
    auto other = plain();
    other->populateScroller(entries(6));
    // 6 * 90 = 540 is less than the strip's width of 600, and still the strip scrolls. The limit
    // between fixed and scrolling is therefore not a plain comparison with the width.
    EXPECT_EQ(other->maxScrollAmount, 540);
    EXPECT_FALSE(other->noScroll);

    // An empty list is a valid input: it counts as not scrolling and shows the text instead, at x
    // = 300, half of the strip's width.
    s->populateScroller({});
    EXPECT_TRUE(s->noScroll);
    EXPECT_TRUE(s->nothingText->get_visible());
    EXPECT_EQ(s->nothingText->get_x(), 300);
    EXPECT_EQ(s->nothingText->get_y(), 47);
}

// However far one pass moves the strip, it shows what a strip laid out afresh at the same scroll
// shows: the same entries at the same places and alphas, and no entry left where it stood before.
TEST_F(ScrollerTest, AStripMovedBackInBigStepsShowsWhatAFreshOneShows) {
    // The order must match the `runs` texts, which are indexed by this value.
    enum class Run { Jump, Glide, Drag };
    struct Case {
        int n;
        bool icons;
        Run run;
    };
    const char* runs[] = {"one pass from the end to the start", "the glide to the first entry",
                          "drags of 200 px a pass"};
    // Two kinds of entries, plain squares and item icons, because an icon is a composed sprite and
    // its placing and alpha should come out the same way.
    auto strip = [](int n, bool icons) {
        if (!icons) return entries(n);
        std::vector<Ref<BitmapSprite>> out;
        for (int i = 0; i < n; ++i) out.push_back(make<game::ItemIcon>(item(ItemData::TYPE_CRAFTING), true));
        return out;
    };
    struct Shown {
        int index, x;
        double alpha;
        // Alphas are compared exactly. That works because both strips reach the same scroll amount
        // and should do the same arithmetic on it, so even a tiny difference means state left over
        // from the way there.
        bool operator==(const Shown&) const = default;
    };
    // Hidden entries are left out, so an old position on one of them does no harm. The index is
    // kept, since a wrong entry could stand at a right place.
    auto shown = [](const std::vector<Ref<BitmapSprite>>& list) {
        std::vector<Shown> out;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->get_visible())
                out.push_back({static_cast<int>(i), static_cast<int>(list[i]->get_x()), list[i]->get_alpha()});
        return out;
    };
    // Turns the list into text such as " #0@143", so a failure shows which entries differ. Alphas
    // are not in it and get a check of their own.
    auto text = [](const std::vector<Shown>& v) {
        std::string out;
        for (const Shown& e : v) out += " #" + std::to_string(e.index) + "@" + std::to_string(e.x);
        return out;
    };
    std::vector<Case> cases;
    for (int n : {25, 60})
        for (bool icons : {false, true})
            for (Run run : {Run::Jump, Run::Glide, Run::Drag}) cases.push_back({n, icons, run});
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.n) + (c.icons ? " item icons, " : " entries, ") +
                                 runs[static_cast<int>(c.run)];
        auto s = plain();
        auto list = strip(c.n, c.icons);
        s->populateScroller(list);
        // Every run starts from a strip laid out at its far end, so that the entries shown there
        // have to disappear on the way back.
        s->scrollAmount = s->maxScrollAmount;
        s->updateItemLocations();
        switch (c.run) {
        case Run::Jump:
            // The whole distance in a single pass: none of the places in between is laid out.
            s->scrollAmount = 0;
            s->updateItemLocations();
            break;
        case Run::Glide:
            s->centerSelectedItem(list[0]);
            // The glide is a tween, so time has to be run for it. The condition also calls
            // `update`, which lets the strip follow the changing scroll amount, and it ends the
            // wait once the amount reaches 0.
            ASSERT_TRUE(runTweensUntil([&] {
                s->update();
                return s->scrollAmount == 0;
            })) << what;
            break;
        case Run::Drag:
            while (s->scrollAmount > 0) {
                // The clamp matters when the distance is no multiple of 200: 25 entries start at
                // 2250, eleven drags leave 50, and the twelfth stops at 0 instead of -150.
                s->scrollAmount = std::max(0, s->scrollAmount - 200);
                s->updateItemLocations();
            }
            break;
        }
        auto fresh = plain();
        auto freshList = strip(c.n, c.icons);
        // Set before the strip is filled, so that its very first layout is already at this scroll
        // amount and no earlier one can leave traces.
        fresh->scrollAmount = s->scrollAmount;
        fresh->populateScroller(freshList);
        EXPECT_EQ(text(shown(list)), text(shown(freshList))) << what;
        EXPECT_TRUE(shown(list) == shown(freshList)) << what << ": the alphas";
    }
}

TEST_F(ScrollerTest, AReleaseGlidesWithDecayAndTheCapAppliesAfterTheFirstMove) {
    struct Case {
        // The release speed, and the change of `scrollAmount` expected from each following
        // `update`. For 150 the first move is the full 150 and the limit of 100 holds from the
        // second on.
        double speed;
        std::vector<int> moves;
    };
    const Case cases[] = {
        {150, {150, 100, 99, 99, 98}},
        {-3, {-3, -2, -2, -1, -1, 0}},
        {1, {1, 0}},
    };
    for (const Case& c : cases) {
        auto s = plain();
        s->populateScroller(entries(20));
        // Starting mid-strip keeps the ends out of the way: the fastest case moves 150 + 100 + 99
        // + 99 + 98 = 546, which ends at 1446 of 1800.
        s->scrollAmount = 900;
        s->scrollSpeed = c.speed;
        std::vector<int> moves;
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            const int before = s->scrollAmount;
            s->update();
            // Recording differences shows the whole pixels moved in each pass. The speed itself is
            // fractional and decays further, until a pass moves nothing.
            moves.push_back(s->scrollAmount - before);
        }
        EXPECT_EQ(moves, c.moves) << c.speed;
    }
    // At 30 frames per second the speed limit doubles to 200.
    game::Game::frameRate = 30;
    auto s = plain();
    s->populateScroller(entries(20));
    // A speed of 300 is above even the doubled limit, so after one pass the limit itself can be
    // read back.
    s->scrollSpeed = 300;
    s->update();
    EXPECT_EQ(s->scrollSpeed, 200);
}

TEST_F(ScrollerTest, SmallDragsNeverScrollAndAMovedPressDoesNotSelect) {
    InstalledHooks hooks;
    engine::EngG::sound = make<engine::SoundFrontEnd>();
    // The steps run later, one after another on the stage, and refer to these variables, which
    // therefore have to outlive them. The strip is created inside the first step, when the stage
    // exists.
    Ref<ItemScroller> s;
    std::vector<std::string> calls;
    std::vector<int> amounts;
    auto sel = Function::of([&](runtime::Value) { calls.push_back("select"); });
    auto desel = Function::of([&] { calls.push_back("deselect"); });
    std::vector<Ref<Item>> items;
    for (int i = 0; i < 20; ++i) items.push_back(item(ItemData::TYPE_CRAFTING));
    // The strip sits at (0, 100); entry 2 is at x 318.
    std::vector<std::function<void()>> steps = {
        [&] {
            s = make<ItemScroller>(600, sel, nullptr, desel);
            s->set_y(100);
            framework::Lib::get_stage()->addChild(s);
            s->setItems(items);
            // Starting at 100 rather than 0 leaves room in both directions, so a wrong scroll to
            // either side would show.
            s->scrollAmount = 100;
            s->updateItemLocations();
            pointer(SDL_MOUSEMOTION, 320, 120);
        },
        [&] { pointer(SDL_MOUSEBUTTONDOWN, 320, 120); },
    };
    // Twelve steps of 2 px: 24 px in all, no scroll.
    for (int i = 1; i <= 12; ++i)
        steps.push_back([&, i] {
            // One pass per pointer move: each pass sees a step of just 2 pixels. Taking several
            // moves into one pass would add them up to a drag large enough to scroll.
            s->update();
            amounts.push_back(s->scrollAmount);
            pointer(SDL_MOUSEMOTION, 320 - 2 * i, 120);
        });
    steps.push_back([&] {
        s->update();
        amounts.push_back(s->scrollAmount);
        // The release is where the last move ended, 320 - 24 = 296, so it adds no movement of its
        // own.
        pointer(SDL_MOUSEBUTTONUP, 296, 120);
    });
    steps.push_back([&] {
        EXPECT_FALSE(s->mouseIsDown);
        EXPECT_EQ(s->scrollAmount, 100);
        pointer(SDL_MOUSEMOTION, 400, 120);
        // What the first press and release called is dropped here; the check at the end concerns
        // the second press.
        calls.clear();
    });
    // A 3-px move between press and release on the same icon: scrolls 3 and selects nothing.
    steps.push_back([&] { pointer(SDL_MOUSEBUTTONDOWN, 406 + 10, 120); });
    steps.push_back([&] {
        // The pass before the move takes in the press at 416. The one in the next step then finds
        // the pointer at 413, a drag of 3 pixels.
        s->update();
        pointer(SDL_MOUSEMOTION, 413, 120);
    });
    steps.push_back([&] {
        s->update();
        pointer(SDL_MOUSEBUTTONUP, 413, 120);
    });
    // An empty step gives the stage one more frame, in which the last release is handled before
    // the results are checked.
    steps.push_back([] {});
    onStage(steps);
    for (int a : amounts) EXPECT_EQ(a, 100);
    // Dragging to the left raises the scroll amount: 100 + (416 - 413) = 103.
    EXPECT_EQ(s->scrollAmount, 103);
    EXPECT_EQ(s->selItem, nullptr);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "select") == calls.end());
    // The front end is a global, so it is taken out again and later tests start without it.
    engine::EngG::sound = nullptr;
}

TEST_F(ScrollerTest, TheBackgroundDeselectsOnlyWhenTheStripHardlyMoved) {
    int deselects = 0;
    Ref<BaseScroller> s;
    // The strip sits at (0, 100); below its entries (y 3 to 51) the pointer meets the background.
    auto press = [](int x) { pointer(SDL_MOUSEBUTTONDOWN, x, 190); };
    // Both helpers use row 190, which is 90 pixels into the strip and clear of the entries.
    auto release = [](int x) { pointer(SDL_MOUSEBUTTONUP, x, 190); };
    std::vector<std::function<void()>> steps = {
        [&] {
            s = make<BaseScroller>(600, 108, 0.8, 0.1, 90, Function::of([](runtime::Value) {}),
                                   Function::of([&] { ++deselects; }));
            s->set_y(100);
            framework::Lib::get_stage()->addChild(s);
            s->populateScroller(entries(20));
            s->scrollAmount = 10;
            pointer(SDL_MOUSEMOTION, 300, 190);
        },
        [&] { press(300); },
        [&] {
            // A pass between press and release lets the strip take note of the press before the
            // button goes up.
            s->update();
            release(300);
        },
        [&] { EXPECT_EQ(deselects, 1) << "a click on the background"; },
    };
    // A drag of 9 pixels moves the strip 9 and keeps the selection; one of 4 is still a click.
    struct Drag {
        // Both expected values are running totals, since the steps share one strip and one
        // counter.
        int from, to, scrollAfter, deselectsAfter;
    };
    // The strip starts at 10, so the first drag gives 10 + 9 = 19 and the second, which begins
    // where the first ended, 19 + 4 = 23. The 4 pixels do scroll, yet the release still counts as
    // a click.
    for (const Drag& drag : {Drag{300, 291, 19, 1}, Drag{291, 287, 23, 2}}) {
        // The drag is captured by value, because the loop variable is gone when the step runs.
        steps.push_back([&, drag] { press(drag.from); });
        steps.push_back([&, drag] {
            s->update();
            pointer(SDL_MOUSEMOTION, drag.to, 190);
        });
        steps.push_back([&, drag] {
            // The move must be taken in before the release. Otherwise the strip would not have
            // moved yet and the release would look like a click.
            s->update();
            release(drag.to);
        });
        steps.push_back([&, drag] {
            EXPECT_EQ(s->scrollAmount, drag.scrollAfter);
            EXPECT_EQ(deselects, drag.deselectsAfter) << "a drag of " << drag.from - drag.to << " pixels";
        });
    }
    onStage(steps);
}

TEST_F(ScrollerTest, UsabilityFollowsTheOpenWindowsAndTheBattle) {
    InstalledHooks hooks;
    FakeDataUI& ui = *hooks.ui;
    struct Case {
        const char* what;
        // Switches on just what the case needs; the loop below clears everything first.
        std::function<void()> arrange;
        Ref<Item> item;
        bool usable;
    };
    auto artifact = item(ItemData::TYPE_WEAPON, 0);
    // Two different flags are in play: this one sits on the item and matters for the use-special
    // case, while the museum case sets the one on the item's data.
    artifact->artifact = true;
    auto museumPiece = item(ItemData::TYPE_WEAPON, 0);
    museumPiece->data->artifact = true;
    const Case cases[] = {
        {"battle, not for battle", [&] { hooks.map->battle = true; }, item(ItemData::TYPE_CRAFTING), false},
        {"battle, for battle", [&] { hooks.map->battle = true; }, item(ItemData::TYPE_CONSUMABLE, -1, true), true},
        {"use-special, artifact", [&] { ui.useSpecial = true; }, artifact, false},
        {"use-special, spell", [&] { ui.useSpecial = true; }, item(ItemData::TYPE_MAGIC, -1, false, true), false},
        {"crafting, consumable", [&] { ui.crafting = true; }, item(ItemData::TYPE_CONSUMABLE), false},
        {"crafting, spell", [&] { ui.crafting = true; ui.forge = true; }, item(ItemData::TYPE_MAGIC), false},
        {"crafting no forge, equipment", [&] { ui.crafting = true; }, item(ItemData::TYPE_WEAPON, 0), false},
        {"crafting no forge, ingredient", [&] { ui.crafting = true; }, item(ItemData::TYPE_CRAFTING), true},
        {"crafting with forge, equipment", [&] { ui.crafting = ui.forge = true; }, item(ItemData::TYPE_WEAPON, 0), true},
        {"equipment, ingredient", [&] { ui.equipment = true; }, item(ItemData::TYPE_CRAFTING), false},
        {"hotkeys, ingredient", [&] { ui.hotkeys = true; }, item(ItemData::TYPE_CRAFTING), false},
        {"hotkeys and use-special, ingredient", [&] { ui.hotkeys = ui.useSpecial = true; }, item(ItemData::TYPE_CRAFTING), true},
        {"museum, plain equipment", [&] { ui.museum = true; }, item(ItemData::TYPE_WEAPON, 0), false},
        {"museum, artifact equipment", [&] { ui.museum = true; }, museumPiece, true},
        {"town, consumable", [&] { GameData::inCave = false; }, item(ItemData::TYPE_CONSUMABLE), false},
        {"town, equipment", [&] { GameData::inCave = false; }, item(ItemData::TYPE_WEAPON, 0), true},
        {"dungeon, consumable", [] {}, item(ItemData::TYPE_CONSUMABLE), true},
    };
    for (const Case& c : cases) {
        // The fakes are shared by all cases, so each one starts from cleared flags, no battle and
        // the dungeon. A flag missing here would leak into the cases after it.
        ui.useSpecial = ui.crafting = ui.forge = ui.equipment = ui.hotkeys = ui.museum = false;
        hooks.map->battle = false;
        GameData::inCave = true;
        c.arrange();
        EXPECT_EQ(ItemScroller::usable(c.item), c.usable) << c.what;
        auto s = make<ItemScroller>(600, Function::of([](runtime::Value) {}), nullptr, Function::of([] {}));
        s->setItems({c.item});
        // The rule is checked a second time through a real strip: `setItems` has to apply the same
        // answer to the icon it builds.
        EXPECT_EQ(s->currentItems[0].cast<game::ItemIcon>()->disabled, !c.usable) << c.what;
    }
}

TEST_F(ScrollerTest, SelectionCallbacksComeDeselectFirstAndAReTapOnlyUses) {
    InstalledHooks hooks;
    engine::EngG::sound = make<engine::SoundFrontEnd>();
    std::vector<std::string> calls;
    // The text "select?" would reveal a callback that got something other than an item.
    auto sel = Function::of([&](runtime::Value v) { calls.push_back(v.as<Item>() ? "select" : "select?"); });
    auto use = Function::of([&](runtime::Value) { calls.push_back("use"); });
    auto desel = Function::of([&] { calls.push_back("deselect"); });
    std::vector<Ref<Item>> items = {item(ItemData::TYPE_CRAFTING), item(ItemData::TYPE_MAGIC, -1, false, true)};

    auto s = make<ItemScroller>(600, sel, use, desel);
    s->setItems(items);
    // Without a use callback a re-tap selects again; this strip stands below the first.
    auto plainScroller = make<ItemScroller>(600, sel, nullptr, desel, true);
    plainScroller->setItems(items);
    plainScroller->set_y(200);
    // The last constructor argument goes with another place for the selection box: x is -9 here,
    // while the first strip has it at -3.
    EXPECT_EQ(plainScroller->selectBox->get_x(), -9);
    EXPECT_EQ(plainScroller->selectBox->get_y(), -11);
    // A tap a frame: the pointer goes down and up on the middle of the icon.
    auto tap = [](const Ref<BitmapSprite>& icon) { pressMiddleOf(icon); };
    onStage({
        [&] {
            framework::Lib::get_stage()->addChild(s);
            framework::Lib::get_stage()->addChild(plainScroller);
            tap(s->currentItems[0]);
        },
        [&] {
            // The deselect callback comes first even though nothing was selected before this tap.
            EXPECT_EQ(calls, (std::vector<std::string>{"deselect", "select"}));
            // The box becomes a child of the selected icon, so its position is relative to that
            // icon and it moves along when the strip scrolls.
            EXPECT_EQ(s->selectBox->get_parent().get(), s->currentItems[0].get());
            EXPECT_EQ(s->selectBox->get_x(), -3);
            calls.clear();
            tap(s->currentItems[0]);
        },
        [&] {
            // A second tap on the selected icon calls `use` alone, with neither a deselect nor a
            // select around it.
            EXPECT_EQ(calls, (std::vector<std::string>{"use"}));
            calls.clear();
            tap(s->currentItems[1]);
        },
        [&] {
            EXPECT_EQ(calls, (std::vector<std::string>{"deselect", "select"}));
            // A spell is marked with a box of its own. The ordinary box has to leave its icon at
            // the same time, or two entries would look selected.
            EXPECT_EQ(s->selectBoxMagic->get_parent().get(), s->currentItems[1].get());
            EXPECT_EQ(s->selectBox->get_parent(), nullptr);
            calls.clear();
            // Called twice on purpose: the callback comes each time, also when nothing is selected
            // any more.
            s->deselectItem();
            s->deselectItem();
            EXPECT_EQ(calls, (std::vector<std::string>{"deselect", "deselect"}));
            tap(plainScroller->currentItems[0]);
        },
        [&] {
            // Drops the calls of the first tap on this strip, so that the next check sees the
            // second tap alone.
            calls.clear();
            tap(plainScroller->currentItems[0]);
        },
        [&] {
            EXPECT_EQ(calls, (std::vector<std::string>{"deselect", "select"}));
            // In battle a disabled icon is not selected.
            hooks.map->battle = true;
            // Whether an icon is disabled is settled when `setItems` builds it, so the strip is
            // filled again after the battle has begun.
            plainScroller->setItems(items);
            calls.clear();
            tap(plainScroller->currentItems[1]);
        },
        [&] { EXPECT_TRUE(calls.empty()); },
    });
    engine::EngG::sound = nullptr;
}

TEST_F(ScrollerTest, BestiaryEntriesDoubleThePictureAndFrameIt) {
    auto data = make<game::MonsterData>(runtime::String("Test Slime"), 990001);
    // One frame of 30 x 20 cut from a picture 60 wide. Doubled, the entry should show 60 x 40, not
    // the whole sheet.
    data->idleAnim = make<game::Anim>(0, 0, 30, 20, 1);
    data->bmd = make<framework::BitmapData>(60, 20, true, 0xFF00FF00);
    auto demon = make<game::MonsterData>(runtime::String("Test Demon"), game::MonsterData::DEMON_ID);
    // The strip is given ids and finds the monsters in this global list, so both have to be in it
    // before `setMonsters`.
    game::MonsterData::MONSTERS = {data, demon};
    std::vector<std::string> calls;
    auto s = make<MonsterScroller>(560, Function::of([&](runtime::Value v) {
                                       calls.push_back(std::string("select ") + v.as<game::MonsterData>()->name.str());
                                   }),
                                   Function::of([&] { calls.push_back("deselect"); }));
    s->setMonsters({990001, game::MonsterData::DEMON_ID});
    ASSERT_EQ(s->currentItems.size(), 2u);
    auto pic = s->currentItems[0]->getChildAt(0);
    // The doubled picture is centred on x = 60 and stands on y = 80: 60 - 60 / 2 = 30 and 80 - 40
    // = 40.
    EXPECT_EQ(pic->get_x(), 30);
    EXPECT_EQ(pic->get_y(), 40);
    EXPECT_EQ(pic->get_scaleX(), 2);
    auto demonPic = s->currentItems[1]->getChildAt(0);
    // The same centre and ground line hold for the larger picture of 72 x 114: 60 - 36 = 24 and 80
    // - 114 = -34, so it reaches above the strip's top.
    EXPECT_EQ(demonPic->get_x(), 24);
    EXPECT_EQ(demonPic->get_y(), -34);

    s->selectItem(s->currentItems[0]);
    // The frame leaves 6 pixels around the picture on each side: 30 - 6 = 24, 40 - 6 = 34, 60 + 12
    // = 72 and 40 + 12 = 52.
    EXPECT_EQ(s->selectBox->get_x(), 24);
    EXPECT_EQ(s->selectBox->get_y(), 34);
    EXPECT_EQ(s->selectBox->get_width(), 72);
    EXPECT_EQ(s->selectBox->get_height(), 52);
    s->selectItem(s->currentItems[1]);
    // The one frame is moved and resized for each entry, so nothing of the smaller size may
    // remain.
    EXPECT_EQ(s->selectBox->get_x(), 18);
    EXPECT_EQ(s->selectBox->get_y(), -40);
    EXPECT_EQ(s->selectBox->get_width(), 84);
    EXPECT_EQ(s->selectBox->get_height(), 126);
    EXPECT_EQ(calls, (std::vector<std::string>{"deselect", "select Test Slime", "deselect", "select Test Demon"}));
    s->deselectItem();
    EXPECT_EQ(s->selItem, nullptr);
    EXPECT_EQ(s->selectBox->get_parent().get(), s->currentItems[1].get()) << "the frame stays";
    // The list is global, so it is emptied for the tests that follow.
    game::MonsterData::MONSTERS.clear();
}
