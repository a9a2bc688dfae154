// A headless scene of an inventory-like window on a real stage, written to kit-scene-details.png
// among the pictures for looking at: filter tabs, an item scroller with a selected icon, the
// item details panel of that item, a slider, a meter and a progress bar with a flash.
#include <cstdio>
#include <cstdlib>

#include "tests/support/StbImage.h"

#include "KitFixture.h"
#include "KitHooks.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/BasicMeter.h"
#include "game/kit/BasicProgressBar.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/ItemDetails.h"
#include "game/kit/ItemScroller.h"
#include "game/kit/ItemTab.h"
#include "game/kit/UISlider.h"
#include "tests/support/MainFrameRound.h"
#include "tween/Tweener.h"
#include "tests/support/TestPictures.h"

using game::ItemData;
using runtime::make;
using runtime::Ref;

namespace {
// Passed both to Lib::create and to the stage's own colour, so the area around the window has one
// colour from the first frame.
constexpr uint32_t BACKDROP = 0x2E4A62;

std::string scenePath() {
    return testing_support::pictureFile("kit-scene-details.png");
}
}  // namespace

using KitDetailsSceneTest = KitFixture;

// The scene is built inside onLoaded, shown for three frames and closed. Only then is the written
// picture loaded, so the checks read what was really drawn, not the state of the widgets.
TEST_F(KitDetailsSceneTest, TabsAScrollerAndADetailsPanelAreDrawn) {
    // Goes over the fakes the fixture installed in SetUp. As a local it is destroyed before
    // TearDown, so the fixture's set is back in place when that one is reset.
    InstalledHooks hooks;
    game::GameData::inCave = true;
    game::GameData::magic = 10;
    game::ItemIcon::createNameCaches();
    std::vector<Ref<game::Item>> items;
    // One row for each item. A null enchantment means the item gets none, and slot is -1 in the
    // consumable, magic and crafting rows.
    const struct {
        int type, slot;
        const char* name;
        int attack, defense, attFire, defIce;
        const char* enchantment;
    } rows[] = {
        {ItemData::TYPE_WEAPON, 0, "Ember Blade", 12, 0, 5, 0, "att"},
        {ItemData::TYPE_WEAPON, 0, "Frost Edge", 18, 2, 4, 3, "attFire"},
        {ItemData::TYPE_SHIELD, 1, "Oak Buckler", 0, 9, 0, 6, "def"},
        {ItemData::TYPE_CONSUMABLE, -1, "Red Tonic", 0, 0, 0, 0, "hp"},
        {ItemData::TYPE_MAGIC, -1, "Spark", 0, 0, 0, 0, "attFire"},
        {ItemData::TYPE_CRAFTING, -1, "Ruby Dust", 0, 0, 0, 0, nullptr},
        {ItemData::TYPE_HELMET, 2, "Iron Cap", 0, 5, 0, 0, nullptr},
        {ItemData::TYPE_ACCESSORY, 7, "Moon Ring", 0, 0, 0, 2, "crit"},
        {ItemData::TYPE_BOOTS, 5, "Swift Boots", 0, 3, 0, 0, "dodge"},
        {ItemData::TYPE_BODY, 3, "Chain Coat", 0, 14, 0, 4, nullptr},
        {ItemData::TYPE_LEGS, 4, "Greaves", 0, 6, 0, 0, nullptr},
        {ItemData::TYPE_HANDS, 6, "Gauntlets", 2, 4, 0, 0, "att"},
    };
    int pic = 0;
    for (const auto& r : rows) {
        auto data = make<ItemData>(r.type, r.slot, r.name);
        data->description = "A fine thing found deep below, worth a look.";
        // The picture numbers cycle through 0 to 3. The increment happens here, so the value below
        // sees the raised count: the first row gets picID 0 and value 55, the twelfth picID 3 and
        // value 220.
        data->picID = pic++ % 4;
        data->value = 40 + 15 * pic;
        data->attack = r.attack, data->defense = r.defense, data->attFire = r.attFire, data->defIce = r.defIce;
        data->spell = r.type == ItemData::TYPE_MAGIC;
        data->mpUse = 8;
        auto it = make<game::Item>(data, false);
        // Enchantments go in before createEffectiveData, so that call works on the finished item.
        if (r.enchantment) it->enchantments.push_back(make<game::Enchantment>(r.enchantment, 3));
        it->createEffectiveData();
        items.push_back(it);
    }
    ASSERT_GE(items.size(), 8u);

    const std::string png = scenePath();
    // A picture left by an earlier run would otherwise be loaded below and could pass the checks
    // although this run wrote none.
    std::remove(png.c_str());
    setenv("MEDIA_NATIVE_SNAPSHOT", png.c_str(), 1);
    int frames = 0;
    // Declared outside the callback because its lambdas capture them by reference, and details is
    // still read after the stage has closed.
    Ref<game::ItemScroller> scroller;
    Ref<game::ItemDetails> details;
    auto onLoaded = runtime::Function::of([&] {
        auto stage = framework::Lib::get_stage();
        stage->set_color(BACKDROP);
        auto window = make<game::BasicWindow>(640, 500, true);
        window->set_x(160);
        window->set_y(20);
        stage->addChild(window);
        int x = 20;
        for (int type : {game::ItemTab::ALL, ItemData::TYPE_WEAPON, ItemData::TYPE_SHIELD, ItemData::TYPE_CONSUMABLE,
                         ItemData::TYPE_MAGIC, ItemData::TYPE_CRAFTING, game::ItemTab::ARTIFACTS}) {
            auto tab = make<game::ItemTab>(50, 40, type);
            tab->set_x(x);
            tab->set_y(10);
            if (type == game::ItemTab::ALL) tab->select();
            window->addChild(tab);
            // Tabs are 50 wide, so a step of 54 leaves a gap of 4; the seventh starts at 344.
            x += 54;
        }
        details = make<game::ItemDetails>(600, 200);
        // Both offsets are added to the position the constructor gave the panel, so they move it
        // rather than place it.
        details->set_y(details->get_y() + 50);
        details->set_x(details->get_x() + 20);
        window->addChild(details);
        // The scroller drives the panel only through these callbacks: one hands over an item, the
        // other clears it. The panel is made first because both use it.
        scroller = make<game::ItemScroller>(600, runtime::Function::of([&](runtime::Value v) {
                                                details->set_item(Ref<game::Item>(v.as<game::Item>()));
                                            }),
                                            nullptr, runtime::Function::of([&] { details->set_item(nullptr); }));
        scroller->set_x(20);
        scroller->set_y(250);
        window->addChild(scroller);
        scroller->setItems(items);
        // Must follow setItems, which fills the list indexed here. The test later expects items[1]
        // in the panel, so the scroller has to keep the given order.
        scroller->selectItem(scroller->currentItems[1].cast<game::ItemIcon>());
        auto slider = make<game::UISlider>();
        slider->set_x(20);
        slider->set_y(400);
        slider->setPercent(0.7, true);
        window->addChild(slider);
        auto meter = make<game::BasicMeter>(150, 8, static_cast<int>(0xFF40C040));
        meter->setPercent(0.4);
        meter->set_x(260);
        meter->set_y(400);
        window->addChild(meter);
        auto bar = make<game::BasicProgressBar>(make<framework::BitmapData>(200, 15, true, static_cast<int>(0xFFC03030)));
        bar->update(std::nullopt, 100, 80);
        // The value drops from 80 to 50 of 100. On a bar 200 wide the fill then ends at 100, and
        // the stretch from there to 160 is what was just lost.
        bar->update(-30.0, 100, 50);
        // The flash fades over two seconds of real time; held still, a slow frame cannot miss it.
        ::tween::Tweener::pauseAll();
        bar->set_x(420);
        bar->set_y(397);
        window->addChild(bar);
        stage->addEventListener("enterFrame", runtime::Function::of([&](runtime::Value) {
            if (++frames >= 3) framework::Lib::close();
        }));
    });
    {
        MainFrameRound round;
        framework::Lib::create(onLoaded, 960, 540, 60, BACKDROP, 0, "kit details scene");
    }
    // The variable and the tweener's pause outlast this test, so both are undone before an
    // assertion can leave the function early.
    unsetenv("MEDIA_NATIVE_SNAPSHOT");
    ::tween::Tweener::resumeAll();
    ASSERT_TRUE(details->item);
    EXPECT_TRUE(details->item->equals(items[1]));

    int w = 0, h = 0, n = 0;
    // The last argument forces four channels, which the step of 4 bytes a pixel below relies on; n
    // receives the file's own count.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << png;
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (y * w + x) * 4;
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    };
    // The scroller's black strip, left of its first entry, and the bar's fill and its flash.
    EXPECT_EQ(at(160 + 20 + 5, 20 + 250 + 100), 0x000000u);
    // Each coordinate adds the window's origin, the widget's place in it and an offset: x is 160 +
    // 420 + 20 = 600. Row 7 is the middle of the bar's 15.
    EXPECT_EQ(at(160 + 420 + 20, 20 + 397 + 7), 0xC03030u);
    // Offset 110 lies just past the fill's end at 100, inside the part emptied by the second
    // update.
    const uint32_t flash = at(160 + 420 + 110, 20 + 397 + 7);
    EXPECT_GT(flash & 0xFF, 0x30u) << "the flash whitens the emptied part";
    stbi_image_free(pixels);
}
