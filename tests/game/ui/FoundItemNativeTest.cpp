// The found-item window: stat values and dimmed symbols, crafting property rows (one as drawn),
// replacing the item, and a click that opens the menu on the item and fades the window out of
// the tree.

#include "HudFixture.h"
#include "tests/game/kit/StagePicture.h"
#include "game/map/MapState.h"
#include "game/map/FoundItemWindow.h"
#include "game/ui/ItemInventory.h"

using game::CraftingProperty;
using game::FoundItemWindow;
using game::GameData;
using game::Item;
using game::ItemData;
using runtime::Function;
using runtime::make;
using runtime::Ref;

// Sets items on a found-item window and reads back its fields, its pixels or the calls a click
// sets off. The window is built with a raw pointer to the map state, so the fixture holds the
// state and declares it first, which releases it after the window's own reference. The helpers
// make items with chosen figures, and symbolAlphas and texts read attack, defense and magic in the
// same order, so a case can be compared as whole lists.
class FoundItemTest : public HudFixture {
protected:
    Ref<game::MapState> state = make<game::MapState>();
    Ref<FoundItemWindow> win;
    void SetUp() override {
        HudFixture::SetUp();
        win = make<FoundItemWindow>(state.get());
    }
    static Ref<Item> weapon(int attack, int defense, int magic) {
        auto it = item(ItemData::TYPE_WEAPON, 3, "Short Sword", 0);
        it->data->attack = attack;
        it->data->defense = defense;
        it->data->magic = magic;
        return it;
    }
    // A crafting material with one property: attack at `power`.
    static Ref<Item> ore(int power) {
        auto it = item(ItemData::TYPE_CRAFTING, 4, "Ore");
        auto& d = *it->data;
        // The four lists run in parallel, one entry for each slot; null, the empty label and power
        // 0 leave the second slot without a property, so its row stays hidden.
        d.craftProps = {"att", nullptr};
        d.craftPropLabels = {CraftingProperty::LABEL_ATTACK, ""};
        d.craftPropGemRects = {CraftingProperty::GEMRECT_ATTACK, nullptr};
        d.craftPropPowers = {power, 0};
        return it;
    }
    std::vector<double> symbolAlphas() {
        return {win->attackIcon->get_alpha(), win->defenseIcon->get_alpha(), win->magicIcon->get_alpha()};
    }
    std::vector<std::string> texts() {
        return {win->attackText->get_text().toText(), win->defenseText->get_text().toText(),
                win->magicText->get_text().toText()};
    }
};

TEST_F(FoundItemTest, StatsShowTheirValuesAndZerosOnlyADimmedSymbol) {
    EXPECT_EQ(win->winWidth, 320);
    EXPECT_EQ(win->winHeight, 70);
    EXPECT_EQ(win->nameText->get_x(), 70);
    EXPECT_EQ((std::vector<double>{win->attackIcon->get_x(), win->defenseIcon->get_x(), win->magicIcon->get_x()}),
              (std::vector<double>{70, 150, 230}));
    EXPECT_EQ(win->magicText->get_x(), 255);
    EXPECT_EQ(win->magicIcon->get_scrollRect()->y, 40) << "the staff";

    struct Case {
        Ref<Item> item;
        std::vector<std::string> texts;
        std::vector<double> alphas;
    } cases[] = {
        {weapon(12, 0, 0), {"12", "", ""}, {1, 0.5, 0.5}},
        {weapon(0, 0, 0), {"", "", ""}, {0.5, 0.5, 0.5}},
        {weapon(3, 4, 5), {"3", "4", "5"}, {1, 1, 1}},
    };
    // One window takes all the cases in turn, so the all-zero weapon also shows that the 12 before
    // it is wiped.
    for (const Case& c : cases) {
        win->setItem(c.item);
        EXPECT_EQ(texts(), c.texts);
        EXPECT_EQ(symbolAlphas(), c.alphas);
        EXPECT_TRUE(win->attackIcon->get_visible());
        EXPECT_FALSE(win->craftProps[0]->get_visible());
        EXPECT_EQ(win->nameText->get_text().toText(), "Short Sword");
    }
    // Each item replaces the icon of the one before.
    int icons = 0;
    // Three items have been set by now; a left-over icon would make this more than 1.
    for (int i = 0; i < win->get_numChildren(); ++i) icons += win->getChildAt(i).cast<game::ItemIcon>() ? 1 : 0;
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(win->icon->get_x(), 10);
    EXPECT_EQ(win->get_alpha(), 0.5) << "fading in";
    ASSERT_TRUE(runTweensUntil([&] { return win->get_alpha() == 1; }));
}

TEST_F(FoundItemTest, CraftingMaterialsShowTheirPropertyRowsInsteadOfStats) {
    auto ore = this->ore(3);
    // A reference to the data of this same item, so the lists changed below must be read again by
    // the second setItem.
    auto& d = *ore->data;
    win->setItem(ore);
    EXPECT_FALSE(win->attackIcon->get_visible());
    EXPECT_FALSE(win->magicIcon->get_visible());
    EXPECT_TRUE(win->craftProps[0]->get_visible());
    EXPECT_FALSE(win->craftProps[1]->get_visible());
    EXPECT_EQ(win->craftProps[0]->labelText->get_text().toText(), "Attack");

    d.craftProps = {"att", "def"};
    d.craftPropLabels = {CraftingProperty::LABEL_ATTACK, CraftingProperty::LABEL_DEFENSE};
    d.craftPropGemRects = {CraftingProperty::GEMRECT_ATTACK, CraftingProperty::GEMRECT_DEFENSE};
    d.craftPropPowers = {3, 2};
    win->setItem(ore);
    EXPECT_TRUE(win->craftProps[1]->get_visible());
    EXPECT_EQ(win->craftProps[0]->get_x(), 100);
    EXPECT_EQ(win->craftProps[1]->get_x(), 220);
    EXPECT_EQ(win->craftProps[1]->get_y(), 34);

    // An ordinary item afterwards shows its stats again.
    win->setItem(weapon(1, 0, 0));
    EXPECT_TRUE(win->attackIcon->get_visible());
    EXPECT_FALSE(win->craftProps[0]->get_visible());
    EXPECT_FALSE(win->craftProps[1]->get_visible());
}

// A property row as drawn: its frame, the gem and the power bar cut from the bar picture (green
// to gold), not a white block.
TEST_F(FoundItemTest, ACraftingPropertyShowsItsPowerAsACutOfTheBar) {
    auto material = ore(4);
    std::vector<std::function<void()>> steps = {[&] {
        framework::Lib::get_stage()->addChild(win);
        win->setItem(material);
        // setItem leaves the window at half alpha with a tween towards 1. The tween is stopped
        // before alpha is set, or it could go on changing it and the pixel colours would vary.
        tween::Tweener::stop(Ref<runtime::Object>(win.get()));
        win->set_alpha(1);
    }};
    for (int i = 0; i < 4; ++i) steps.push_back([] {});
    auto picture = testing_game::StagePicture::of("found-item-craft.png", [&] { onStage(steps); });
    ASSERT_TRUE(picture.loaded()) << picture.path;
    const auto& row = win->craftProps[0];
    EXPECT_EQ(row->bar->get_scrollRect()->width, 17) << "power 4: 4 x 4 + 1 pixels";
    // The row stands at (100, 34); its bar at (12, 18) in it, its frame at (0, 16).
    const int barX = 100 + 12, barY = 34 + 18 + 4;
    // One pixel inside the bar's left end, at (113, 56); the bytes are read as red, green, blue.
    const unsigned char* left = picture.at(barX + 1, barY);
    EXPECT_GT(left[1], left[0] + 60) << "the bar starts green";
    EXPECT_LT(left[2], 150) << "not white";
    // The cut bar covers x 112 to 128 for power 4, so x 132 lies past it and should be dark.
    const unsigned char* end = picture.at(barX + 20, barY);
    EXPECT_LT(end[0] + end[1] + end[2], 120) << "nothing past the power";
    // The frame's corner is at (100, 34 + 16), so the region begins at (100, 50).
    EXPECT_GT(picture.brighter(100, 50, 101, 62, 300), 6) << "the frame's left side";
}

TEST_F(FoundItemTest, AClickOpensTheMenuOnTheItemAndTheWindowIsGoneASecondLater) {
    auto none = Function::of([](runtime::Value) {});
    std::vector<Ref<Item>> selected;
    auto panel = make<game::ItemInventory>(
        Function::of([&](runtime::Value v) { selected.push_back(Ref<Item>(v.as<Item>())); }), none,
        Function::of([] {}));
    root->inventoryPanel = panel;
    auto held = hold(weapon(12, 0, 0));
    // Run after hold, so the panel can list the item before the click selects it.
    panel->updateItems();

    auto layer = make<framework::Sprite>();
    // A sibling at index 0 puts the window at 1; without it the later check for index 0 would pass
    // even if nothing moved.
    layer->addChild(make<framework::Sprite>());
    layer->addChild(win);
    win->setItem(held);
    // Set by hand because the window is filled directly here; it must be true for its clearing to
    // show.
    state->foundItemWinShowing = true;

    withRootOnStage(layer, {[&] { pressMiddleOf(win); }});
    EXPECT_EQ(layer->getChildIndex(win), 0) << "moved below its siblings";
    EXPECT_EQ(root->calls, (std::vector<std::string>{"openMenu"}));
    // Pointers are compared, so an equal copy of the item would not do.
    EXPECT_EQ(panel->getSelectedItem().get(), held.get());
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_FALSE(state->foundItemWinShowing) << "cleared as the fade starts";
    EXPECT_EQ(win->get_parent().get(), layer.get());

    // The window keeps its parent during the fade, so losing it marks the end; 60 frames make one
    // second at 60 frames per second.
    const int frames = framesUntil([&] { return !win->get_parent(); });
    EXPECT_NEAR(frames, 60, 1) << "a one-second fade";
    EXPECT_EQ(win->get_alpha(), 0);
}
