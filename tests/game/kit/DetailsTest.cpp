// The item details panel and the enchantment details window with its tooltip.
#include "KitFixture.h"
#include "KitHooks.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/EnchantmentDetailsWindow.h"
#include "game/kit/ItemDetails.h"

using game::Enchantment;
using game::EnchantmentDetailsWindow;
using game::GameData;
using game::Item;
using game::ItemData;
using game::ItemDetails;
using game::TextSprite;
using runtime::make;
using runtime::Ref;

namespace {
// Builds a weapon in the order the item needs: the callback fills in the base data, the item is
// made from it, the enchantments are added, and createEffectiveData() comes last so that it can
// count them in. Attack 10 with an "att" enchantment of 2 then shows as 12.
Ref<Item> equipment(std::function<void(ItemData&)> set, std::vector<std::pair<const char*, int>> enchantments = {}) {
    auto data = make<ItemData>(ItemData::TYPE_WEAPON, 0, "Test Sword");
    data->value = 120;
    set(*data);
    auto it = make<Item>(data, false);
    for (auto [type, value] : enchantments) it->enchantments.push_back(make<Enchantment>(type, value));
    it->createEffectiveData();
    return it;
}
// Makes an item of another kind with fixed price and magic cost. Only the magic type is marked as
// a spell, and a duration of 0 means that the item has no time limit.
Ref<Item> other(int type, int duration = 0) {
    auto data = make<ItemData>(type, -1, "Test Thing");
    data->value = 30;
    data->mpUse = 12;
    data->spell = type == ItemData::TYPE_MAGIC;
    auto it = make<Item>(data, false);
    it->duration = duration;
    return it;
}
}  // namespace

class DetailsTest : public KitFixture {
protected:
    // Magic and potion efficiency are static and enter the numbers on show. Some tests change
    // them, so they are set afresh before each test: magic 10 raises spell values by a fifth and
    // efficiency 1.0 leaves potions as they are.
    void SetUp() override {
        KitFixture::SetUp();
        GameData::magic = 10;
        GameData::potionEfficiency = 1.0;
        game::ItemIcon::createNameCaches();
    }
};

TEST_F(DetailsTest, ThePanelCentresItselfInItsWindow) {
    struct Case {
        int w, h, x, y;
    };
    // The panel keeps its own size of 280 x 176 and takes half of the space left: (400 - 280) / 2
    // = 60 and (300 - 176) / 2 = 62. An odd pixel is dropped, so 281 gives 0, and a window that is
    // too low gives a negative offset, (170 - 176) / 2 = -3.
    for (const Case& c : {Case{280, 176, 0, 0}, Case{400, 300, 60, 62}, Case{281, 177, 0, 0}, Case{300, 170, 10, -3}}) {
        auto p = make<ItemDetails>(c.w, c.h);
        EXPECT_EQ(p->get_x(), c.x) << c.w;
        EXPECT_EQ(p->get_y(), c.y) << c.w;
    }
}

TEST_F(DetailsTest, EquipmentShowsItsStatsAndTheElementGrid) {
    InstalledHooks hooks;
    auto p = make<ItemDetails>(400, 300);
    p->set_item(equipment([](ItemData& d) { d.attack = 12; }));
    EXPECT_EQ(p->attackText->text, runtime::String("12"));
    EXPECT_EQ(p->attackText->get_x(), 75);
    EXPECT_EQ(p->attackText->get_y(), 62);
    EXPECT_EQ(p->attackIcon->get_alpha(), 1);
    // A stat the item lacks keeps its place: its icon is faded to 0.2 and its text is empty. Empty
    // enchantment slots likewise stay visible at half opacity.
    EXPECT_NEAR(p->magicIcon->get_alpha(), 0.2, 1e-3);
    EXPECT_NEAR(p->defenseIcon->get_alpha(), 0.2, 1e-3);
    EXPECT_EQ(p->magicText->text, runtime::String(""));
    for (const auto& w : p->enchantWins) {
        EXPECT_TRUE(w->get_visible());
        EXPECT_EQ(w->get_y(), 146);
        EXPECT_EQ(w->get_alpha(), 0.5);
    }
    // The price is aligned by its right edge, so its x depends on the width of the text. The
    // number starts 20 pixels into the sprite and ends 10 pixels short of the window's edge,
    // whatever its length.
    EXPECT_EQ(p->get_x() + p->goldSprite->get_x() + 20 + p->goldText->textWidth, 400 - 10);
    EXPECT_TRUE(p->compareButton->get_visible());

    // Element columns: (name, values in Fire Ice Earth Wind Dark Light order, expected x of each shown).
    struct Case {
        const char* what;
        std::array<int, 6> values;
        std::vector<std::pair<int, std::pair<int, int>>> at;  // element index -> (x, y)
    };
    // Elements fill a column from y 86 to y 114, then start the next column 60 pixels to the
    // right. Missing ones leave no gap: with Fire, Earth and Dark, Earth moves up to stand right
    // below Fire. The starting x depends on which elements are present and not just on how many,
    // as Fire+Ice at 15 and Fire+Light at 50 show.
    const Case cases[] = {
        {"Fire+Ice", {5, 3, 0, 0, 0, 0}, {{0, {15, 86}}, {1, {15, 114}}}},
        {"Fire+Earth+Dark", {5, 0, 2, 0, 4, 0}, {{0, {15, 86}}, {2, {15, 114}}, {4, {75, 86}}}},
        {"Fire+Light", {5, 0, 0, 0, 0, 1}, {{0, {50, 86}}, {5, {50, 114}}}},
        {"four", {1, 2, 3, 4, 0, 0}, {{0, {-20, 86}}, {1, {-20, 114}}, {2, {40, 86}}, {3, {40, 114}}}},
    };
    for (const Case& c : cases) {
        // The same panel is used for all the cases, so each one also proves that the icons of the
        // case before it were hidden.
        p->set_item(equipment([&](ItemData& d) {
            d.attFire = c.values[0], d.attIce = c.values[1], d.attEarth = c.values[2];
            d.attWind = c.values[3], d.attDark = c.values[4], d.attLight = c.values[5];
        }));
        for (std::size_t k = 0; k < 6; ++k) {
            auto found = std::find_if(c.at.begin(), c.at.end(), [&](auto& e) { return e.first == static_cast<int>(k); });
            EXPECT_EQ(p->attIcons[k]->get_visible(), found != c.at.end()) << c.what << " " << k;
            // An element that is absent is only checked for being hidden, since its position means
            // nothing.
            if (found == c.at.end()) continue;
            EXPECT_EQ(p->attIcons[k]->get_x(), found->second.first) << c.what << " " << k;
            EXPECT_EQ(p->attIcons[k]->get_y(), found->second.second) << c.what << " " << k;
            EXPECT_EQ(p->attTexts[k]->get_x(), found->second.first + 25) << c.what << " " << k;
        }
    }
}

TEST_F(DetailsTest, EnchantedValuesShowInYellow) {
    auto p = make<ItemDetails>(280, 176);
    // Each value picks its font by itself. Attack and Fire are raised by an enchantment and turn
    // yellow, while defense and Ice on the same item keep the plain font.
    p->set_item(equipment([](ItemData& d) { d.attack = 10, d.defense = 4, d.attFire = 3, d.attIce = 2; },
                          {{"att", 2}, {"attFire", 1}}));
    EXPECT_EQ(p->attackText->font, TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW);
    EXPECT_EQ(p->attackText->text, runtime::String("12"));
    EXPECT_EQ(p->defenseText->font, TextSprite::MEDIEVAL_SANS_20_OUTLINE);
    EXPECT_EQ(p->attTexts[0]->font, TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW);
    EXPECT_EQ(p->attTexts[1]->font, TextSprite::MEDIEVAL_SANS_20_OUTLINE);
    EXPECT_EQ(p->enchantWins[0]->get_alpha(), 1);
    EXPECT_EQ(p->enchantWins[0]->valueText->text, runtime::String("2"));
}

TEST_F(DetailsTest, OtherKindsShowTheirOwnLinesAndNothingOfTheEquipmentBefore) {
    InstalledHooks hooks;
    auto p = make<ItemDetails>(280, 176);
    // The equipment-only parts an item that is not equipment must not show: its stat texts, its
    // element icons and values, "Compare", and the duration line of a timed item before it.
    auto noLeftovers = [&](const char* what) {
        for (const auto& t : {p->attackText, p->defenseText, p->magicText})
            EXPECT_EQ(t->text, runtime::String("")) << what;
        // Here the stat icons must vanish altogether. An opacity of 0.2 would still say that the
        // item is equipment lacking that stat.
        for (const auto& b : {p->attackIcon, p->defenseIcon, p->magicIcon}) EXPECT_EQ(b->get_alpha(), 0) << what;
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_FALSE(p->attIcons[k]->get_visible()) << what << " " << k;
            EXPECT_FALSE(p->defIcons[k]->get_visible()) << what << " " << k;
            EXPECT_EQ(p->attTexts[k]->text, runtime::String("")) << what << " " << k;
            EXPECT_EQ(p->defTexts[k]->text, runtime::String("")) << what << " " << k;
        }
        EXPECT_FALSE(p->compareButton->get_visible()) << what;
    };
    auto sword = [] {
        return equipment([](ItemData& d) { d.attack = 12, d.defense = 3, d.magic = 2, d.attFire = 5, d.defIce = 4; });
    };
    p->set_item(sword());
    auto potion = other(ItemData::TYPE_CONSUMABLE, 1);
    potion->enchantments.push_back(make<Enchantment>("hp", 75));
    // The efficiency has to be set before the item is shown, because the number is worked out in
    // set_item(): 75 * 1.5 = 112.5, shown as 113.
    GameData::potionEfficiency = 1.5;
    p->set_item(potion);
    EXPECT_EQ(p->durationText->text, runtime::String("Duration: 1 Battle"));
    EXPECT_TRUE(p->durationText->get_visible());
    noLeftovers("a potion after a sword");
    EXPECT_EQ(p->enchantWins[0]->get_y(), 58);
    EXPECT_EQ(p->enchantWins[0]->valueText->text, runtime::String("113"));
    // Unlike equipment, which shows its empty slots faded, a potion hides the slots it does not
    // use.
    EXPECT_FALSE(p->enchantWins[1]->get_visible());
    // Setting no item is allowed and clears the panel, the item icon included. The next set_item()
    // must work from that empty state.
    p->set_item(nullptr);
    EXPECT_EQ(p->attackText->text, runtime::String(""));
    EXPECT_FALSE(p->compareButton->get_visible());
    EXPECT_EQ(p->icon, nullptr);
    p->set_item(other(ItemData::TYPE_CONSUMABLE, 5));
    EXPECT_EQ(p->durationText->text, runtime::String("Duration: 5 Battles"));

    auto spell = other(ItemData::TYPE_MAGIC);
    spell->enchantments.push_back(make<Enchantment>("attFire", 60));
    p->set_item(spell);
    EXPECT_TRUE(p->mpUseSprite->get_visible());
    EXPECT_FALSE(p->goldSprite->get_visible());
    EXPECT_EQ(p->mpUseText->text, runtime::String("12"));
    EXPECT_EQ(p->get_x() + p->mpUseSprite->get_x() + 26 + p->mpUseText->textWidth, 280 - 9);
    // The spell's 60 becomes 72 through magic 10. The potion efficiency is still 1.5 at this point
    // and must not touch it.
    EXPECT_EQ(p->enchantWins[0]->valueText->text, runtime::String("72"));

    auto material = other(ItemData::TYPE_CRAFTING);
    // The four crafting lists are read side by side, one entry per row. A null property in the
    // second place leaves the second row hidden.
    material->data->craftProps = {"att", nullptr};
    material->data->craftPropLabels = {"Attack", ""};
    material->data->craftPropGemRects = {make<framework::Rectangle>(16, 0, 8, 8), nullptr};
    material->data->craftPropPowers = {3, 0};
    // Each kind shown right after a sword, the timed potion between them.
    for (const auto& [what, next] : {std::pair{"a spell", spell}, std::pair{"an ingredient", material},
                                     std::pair{"a potion of no duration", other(ItemData::TYPE_CONSUMABLE)}}) {
        // The potion leaves a duration line and the sword leaves stats, elements and the compare
        // button, so the next item has to clear what two different kinds left behind.
        p->set_item(potion);
        p->set_item(sword());
        EXPECT_TRUE(p->compareButton->get_visible());
        p->set_item(next);
        noLeftovers(what);
        EXPECT_FALSE(p->durationText->get_visible()) << what << " after the timed potion";
    }
    p->set_item(material);
    EXPECT_TRUE(p->craftProps[0]->get_visible());
    EXPECT_TRUE(p->craftProps[0]->labelText->get_visible());
    EXPECT_EQ(p->craftProps[0]->bar->get_width(), 13);
    EXPECT_FALSE(p->craftProps[1]->get_visible());

    // A press where "Compare" stands compares the item shown, and only while the button shows.
    clickOnStage(p, p->compareButton);
    EXPECT_TRUE(hooks.ui->compared.empty()) << "no Compare for an ingredient";
    auto shown = sword();
    p->set_item(shown);
    clickOnStage(p, p->compareButton);
    // The size is asserted first, because the next line reads the first entry. A single entry also
    // shows that the earlier press, with the button hidden, was not recorded.
    ASSERT_EQ(hooks.ui->compared.size(), 1u);
    EXPECT_EQ(hooks.ui->compared[0].get(), shown.get());
}

TEST_F(DetailsTest, CompactAndEquipHerePanels) {
    Ref<Item> replaced;
    auto p = make<ItemDetails>(300, 170, false, true,
                               runtime::Function::of([&](runtime::Value v) { replaced = Ref<Item>(v.as<Item>()); }), true);
    EXPECT_EQ(p->compareButton, nullptr);
    EXPECT_TRUE(p->nothingText->get_visible());
    EXPECT_EQ(p->nothingText->get_x(), 150);
    EXPECT_EQ(p->nothingText->get_y(), 77);
    // The replace button starts disabled and stays so when an item is set. It needs the separate
    // call to enableReplaceButton() before a press hands the shown item to the callback.
    EXPECT_TRUE(p->replaceButton->disabled);
    EXPECT_EQ(p->replaceButton->get_x(), 190);
    EXPECT_EQ(p->replaceButton->get_y(), 136);
    EXPECT_EQ(p->nameText->get_y(), 20);
    EXPECT_EQ(p->descText->get_parent(), nullptr);
    auto sword = equipment([](ItemData& d) { d.attack = 1, d.defIce = 2; });
    p->set_item(sword);
    EXPECT_EQ(p->attackIcon->get_y(), 50);
    // Rows in this layout stand 12 pixels higher than in the full panel: elements start at y 74
    // instead of 86 and enchantment windows at 134 instead of 146.
    EXPECT_EQ(p->defIcons[1]->get_y(), 74);
    EXPECT_EQ(p->enchantWins[0]->get_y(), 134);
    EXPECT_EQ(p->goldSprite->get_y(), 20);
    EXPECT_FALSE(p->nothingText->get_visible());
    EXPECT_TRUE(p->replaceButton->disabled);
    p->enableReplaceButton();
    clickOnStage(p, p->replaceButton);
    EXPECT_EQ(replaced.get(), sword.get());
    EXPECT_EQ(make<ItemDetails>(280, 176, false, false)->compareButton, nullptr);
}

TEST_F(DetailsTest, EnchantmentWindowCentresItsNumberAndShowsTheTooltipOnFrameFifteen) {
    auto w = make<EnchantmentDetailsWindow>();
    EXPECT_FALSE(w->get_visible());
    auto percent = make<Enchantment>("crit", 5);
    w->setEnchantment(percent);
    EXPECT_TRUE(percent->isPercent);
    EXPECT_EQ(w->valueText->text, runtime::String("5%"));
    EXPECT_TRUE(w->icon->get_visible());
    // Icon and number are centred together around x = 45. The icon takes 27 pixels, so the pair is
    // textWidth + 27 wide, and the start is cut to a whole pixel.
    EXPECT_EQ(w->icon->get_x(), static_cast<int>(45 - (w->valueText->textWidth + 27) * 0.5));
    EXPECT_EQ(w->valueText->get_x(), w->icon->get_x() + 27);
    auto elem = make<Enchantment>("attFire", 25);
    w->setEnchantment(elem);
    // The window has two icons and shows one at a time. An element uses its own, with the number
    // 25 pixels to the right instead of 27.
    EXPECT_TRUE(w->elemIcon->get_visible());
    EXPECT_FALSE(w->icon->get_visible());
    EXPECT_EQ(w->valueText->get_x(), w->elemIcon->get_x() + 25);

    struct Case {
        int value, magic;
        double efficiency;
        bool spell, potion;
        const char* shown;
    };
    // Spells gain 2 percent per point of magic and lose the fraction: 60 * 1.06 = 63.6 shows as
    // 63. Potions are multiplied by the efficiency and rounded, so 112.5 shows as 113. With both
    // flags set the spell rule wins and the efficiency is ignored, which gives 72.
    for (const Case& c : {Case{60, 10, 1, true, false, "72"}, Case{60, 3, 1, true, false, "63"},
                          Case{75, 10, 1.5, false, true, "113"}, Case{75, 10, 1.0, false, true, "75"},
                          Case{60, 10, 1.5, true, true, "72"}}) {
        GameData::magic = c.magic;
        GameData::potionEfficiency = c.efficiency;
        w->setEnchantment(make<Enchantment>("hp", c.value), c.spell, c.potion);
        EXPECT_EQ(w->valueText->text, runtime::String(c.shown)) << c.value << " " << c.magic;
    }
    // Clearing hides the window but does not use it up: setting an enchantment again brings it
    // back at full opacity.
    w->clear();
    EXPECT_FALSE(w->get_visible());
    w->setEnchantment(elem);
    EXPECT_TRUE(w->get_visible());
    EXPECT_EQ(w->get_alpha(), 1);
    EXPECT_EQ(w->labelText->text, elem->label);

    // The pointer comes over the window and stays: the label shows on its fifteenth frame there.
    std::vector<bool> over, labelShown;
    // The first step only moves the pointer onto the window. The fifteen that follow each note one
    // frame, so the first entry is the first frame on which the window knows of the pointer.
    std::vector<std::function<void()>> steps = {[&] { pressMiddleOf(w, {SDL_MOUSEMOTION}); }};
    for (int frame = 1; frame <= 15; ++frame)
        steps.push_back([&] {
            over.push_back(w->mouseIsOver);
            labelShown.push_back(w->labelText->get_visible());
        });
    withRootOnStage(w, steps);
    EXPECT_EQ(over, std::vector<bool>(15, true));
    // Only the last entry may be true, so a label that comes a frame early or a frame late both
    // fail.
    std::vector<bool> fifteenth(15, false);
    fifteenth.back() = true;
    EXPECT_EQ(labelShown, fifteenth);

    auto disabled = make<EnchantmentDetailsWindow>();
    disabled->setEnchantment(elem);
    // Disabling comes before the window meets the pointer. It must then neither notice the hover
    // nor run a frame listener, so no tooltip count can start.
    disabled->disable();
    withRootOnStage(disabled, {[&] { pressMiddleOf(disabled, {SDL_MOUSEMOTION}); },
                               [&] {
                                   EXPECT_FALSE(disabled->mouseIsOver);
                                   EXPECT_FALSE(disabled->hasEventListener("enterFrame"));
                               }});

    // On touch the window is made without its hover listener. The flag is set first because the
    // listeners are added in the constructor.
    game::Game::mobile = true;
    EXPECT_FALSE(make<EnchantmentDetailsWindow>()->hasEventListener("mouseOver"));
}
